/*
 * Logs a lock-order breach found by the per-thread bookkeeping as a soft-assert warning.
 */
#include "LockOrder.h"

#include "Diag.h"

namespace LockOrder::detail {

void reportOrder(Rank taking, Rank holding)
{
    // Ranks print as numbers, e.g. taking 1 while holding 3.
    qCWarning(lcPlatform, "soft assert failed: lock of rank %d taken while holding one of rank %d", int(taking),
              int(holding));
}

}  // namespace LockOrder::detail

/*
 * Bounds-checked lookup: any index outside the list yields null.
 */
#include "CDrvLst.h"

CDriver* CDrvLst::GtDrv(int idx) const
{
    if (idx < 0 || idx >= GtArrCnt()) return nullptr;
    return m_drvs[static_cast<std::size_t>(idx)];
}

#pragma once
// Diagnostics for developers, apart from the program's own log (whose texts are fixed): one
// logging category per layer, switched on with QT_LOGGING_RULES (for example
// "talentra.stores.debug=true"), and a soft assert for invariants that logs and carries on.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcCore)
Q_DECLARE_LOGGING_CATEGORY(lcStores)
Q_DECLARE_LOGGING_CATEGORY(lcProcessing)
Q_DECLARE_LOGGING_CATEGORY(lcControls)
Q_DECLARE_LOGGING_CATEGORY(lcGrid)
Q_DECLARE_LOGGING_CATEGORY(lcPreview)
Q_DECLARE_LOGGING_CATEGORY(lcOptions)
Q_DECLARE_LOGGING_CATEGORY(lcMainwnd)

namespace Diag {
// Writes "soft assert failed: <condition> (<file>:<line>)" as a warning of the category.
void softAssertFailed(const QLoggingCategory& cat, const char* cond, const char* file, int line);
}  // namespace Diag

// An invariant that must hold but whose failure is no reason to stop the program: in every
// build it is checked, reported in the layer's category, and the program goes on.
#define TL_SOFT_ASSERT(cat, cond)                                                 \
    do {                                                                          \
        if (!(cond)) [[unlikely]]                                                 \
            Diag::softAssertFailed(cat(), #cond, __FILE__, __LINE__);             \
    } while (false)

#include "Diag.h"

Q_LOGGING_CATEGORY(lcPlatform, "talentra.platform")
Q_LOGGING_CATEGORY(lcCore, "talentra.core")
Q_LOGGING_CATEGORY(lcStores, "talentra.stores")
Q_LOGGING_CATEGORY(lcProcessing, "talentra.processing")
Q_LOGGING_CATEGORY(lcControls, "talentra.controls")
Q_LOGGING_CATEGORY(lcGrid, "talentra.grid")
Q_LOGGING_CATEGORY(lcPreview, "talentra.preview")
Q_LOGGING_CATEGORY(lcOptions, "talentra.options")
Q_LOGGING_CATEGORY(lcMainwnd, "talentra.mainwnd")

namespace Diag {

void softAssertFailed(const QLoggingCategory& cat, const char* cond, const char* file, int line)
{
    // Only the file's own name: the build's absolute paths say nothing to the reader.
    const char* base = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/') base = p + 1;
    qCWarning(cat, "soft assert failed: %s (%s:%d)", cond, base, line);
}

}  // namespace Diag

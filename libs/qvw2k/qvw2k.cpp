// The working folder of a product is the user's data folder for it, as desktop programs keep
// their files on this system: $XDG_DATA_HOME/<product>/, else ~/.local/share/<product>/.
#include "qvw2k.h"

#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#define QVW2K_EXPORT __attribute__((visibility("default")))

namespace {

// A product name names one folder: no separators, no dot names, no control characters.
bool isFolderName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString dataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return {};
    return home + QStringLiteral("/.local/share");
}

// The working folder holds candidates' contact data and the recruiter's comments: only the
// user may enter it. A folder left open by an earlier version is closed too; one the user
// links elsewhere is left as it is.
bool MkPrvtDir(const QString& base, const QString& folder)
{
    if (!QDir().mkpath(base)) return false;
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) != 0)
        ::chmod(path.constData(), 0700);
    return QFileInfo(folder).isDir();
}

}  // namespace

extern "C" QVW2K_EXPORT int QvGetWorkingDirectory(const char* productName, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    const QString product = Win1252::fromCString(productName).trimmed();
    if (!isFolderName(product)) return 0;
    const QString base = dataHome();
    if (base.isEmpty()) return 0;
    const QString folder = QDir::cleanPath(base + QLatin1Char('/') + product) + QLatin1Char('/');
    // A folder that does not fit would name the wrong place.
    const QByteArray bytes = QFile::encodeName(folder);
    if (bytes.size() >= size) return 0;
    if (!MkPrvtDir(base, folder)) return 0;
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    return 1;
}

extern "C" QVW2K_EXPORT int QvIsWin2k(void) { return 1; }

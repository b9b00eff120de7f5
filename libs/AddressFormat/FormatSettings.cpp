/*
 * Finds and reads the options file. folder() resolves the folder once and caches it under a lock:
 * the folder given to setFolder, else the working folder a helper library reports for the product
 * named in Product.ini, else the folder holding this library. load and save both go through
 * filePath, so setFolder moves where both read and write.
 */
#include "FormatSettings.h"

#include "platform/IniFile.h"
#include "platform/Win1252.h"
#include "qvw2k/qvw2k.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <dlfcn.h>
#include <mutex>

namespace AddressFormat {
namespace {

const QString kSection = QStringLiteral("Format");

struct FolderState {
    std::mutex mutex;
    QString folder;
};
FolderState& folderState()
{
    static FolderState s;
    return s;
}

QString libraryFolder()
{
    Dl_info info{};
    // dladdr on one of this library's own functions names the shared object it was loaded from; on
    // failure the current folder is used.
    if (!dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) || !info.dli_fname) return QDir::currentPath();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// The same rule the program uses for its working folder: the product name of "Product.ini"
// handed to the working-folder library beside the program.
QString productWorkingFolder(const QString& programFolder)
{
    // The product name falls back to a built-in default when the file or key is missing, and is
    // cut to 260 characters.
    const QString product = IniFile(programFolder + QStringLiteral("/Product.ini"))
                                .readString(QStringLiteral("VERSION"), QStringLiteral("Name"), QStringLiteral("Talentra Pro 5.0"))
                                .left(260);
    void* lib = dlopen(QFile::encodeName(programFolder + QStringLiteral("/qvw2k.so")).constData(), RTLD_NOW | RTLD_LOCAL);
    // No helper library beside the program, or no such function in it, gives an empty folder and
    // so the fallback.
    if (!lib) return {};
    QString folder;
    if (auto fn = reinterpret_cast<QvGetWorkingDirectoryFn>(dlsym(lib, "QvGetWorkingDirectory"))) {
        std::array<char, QVW2K_FOLDER_SIZE> buf{};
        fn(Win1252::fromUnicode(product).constData(), buf.data(), static_cast<int>(buf.size()));
        // The last byte is set to NUL so a helper that fills the whole buffer still leaves a
        // terminated string.
        buf.back() = '\0';
        folder = QFile::decodeName(buf.data());
    }
    dlclose(lib);
    return folder;
}

}  // namespace

QString FormatSettings::folder()
{
    FolderState& s = folderState();
    const std::lock_guard lock(s.mutex);
    // An empty cache means unresolved, so resolution runs on the first call and again after
    // setFolder with an empty string; the lock is held across the library load.
    if (s.folder.isEmpty()) {
        const QString program = libraryFolder();
        s.folder = productWorkingFolder(program);
        if (s.folder.isEmpty()) s.folder = program;
    }
    return s.folder;
}

void FormatSettings::setFolder(const QString& folder)
{
    FolderState& s = folderState();
    const std::lock_guard lock(s.mutex);
    s.folder = folder;
}

QString FormatSettings::filePath() { return QDir(folder()).filePath(QStringLiteral("AddressFormat.ini")); }

Options FormatSettings::load()
{
    const IniFile ini(filePath());
    Options o;
    o.capitalise = ini.readInt(kSection, QStringLiteral("Capitalize"), 1) != 0;
    o.stateCodes = ini.readInt(kSection, QStringLiteral("StateCodes"), 1) != 0;
    o.phoneStyle = ini.readInt(kSection, QStringLiteral("PhoneStyle"), 1);
    // An out-of-range PhoneStyle falls back to national (1), which also keeps the page's combo
    // index valid.
    if (o.phoneStyle < 0 || o.phoneStyle > 2) o.phoneStyle = 1;
    o.phoneCountry = ini.readString(kSection, QStringLiteral("PhoneCountry"), QStringLiteral("US")).toUpper();
    o.lowerCaseEmail = ini.readInt(kSection, QStringLiteral("LowerCaseEmail"), 1) != 0;
    return o;
}

bool FormatSettings::save(const Options& o)
{
    IniFile ini(filePath());
    // The && chain stops at the first failed write, leaving later keys as they were, and returns
    // false.
    return ini.writeInt(kSection, QStringLiteral("Capitalize"), o.capitalise ? 1 : 0) &&
           ini.writeInt(kSection, QStringLiteral("StateCodes"), o.stateCodes ? 1 : 0) &&
           ini.writeInt(kSection, QStringLiteral("PhoneStyle"), o.phoneStyle) &&
           ini.writeString(kSection, QStringLiteral("PhoneCountry"), o.phoneCountry) &&
           ini.writeInt(kSection, QStringLiteral("LowerCaseEmail"), o.lowerCaseEmail ? 1 : 0);
}

}  // namespace AddressFormat

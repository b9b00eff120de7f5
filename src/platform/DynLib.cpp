/*
 * Owns at most one dlopen handle: load turns a library name into a program-folder path through
 * fileFor, loadFile opens it, and symbol or ordinal resolve entries from it. The handle is closed
 * by unload, the destructor and move assignment; a move leaves the source empty.
 */
#include "DynLib.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <string>
#include <utility>

DynLib::~DynLib() { unload(); }

DynLib::DynLib(DynLib&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error))
{
}

DynLib& DynLib::operator=(DynLib&& other) noexcept
{
    if (this != &other) {
        unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

QString DynLib::fileFor(const QString& name) { return fileFor(name, Paths::programDir()); }

QString DynLib::fileFor(const QString& name, const QString& folder)
{
    // Names with a path part, "." and ".." give "", so the file stays inside folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..") ||
        name == QLatin1String("."))
        return {};
    QString file = name;
    // Case-insensitive: "Foo.DLL" becomes "Foo.so"; other names such as "Spreadsheet.prd" are
    // kept.
    if (file.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) file = file.left(file.size() - 4) + QLatin1String(".so");
    return Paths::join(folder, file);
}

bool DynLib::load(const QString& name)
{
    const QString path = fileFor(name);
    if (path.isEmpty()) {
        m_error = QStringLiteral("not a library name: ") + name;
        return false;
    }
    return loadFile(path);
}

bool DynLib::loadFile(const QString& absolutePath)
{
    // The old library is closed first, so a failed load leaves nothing loaded while filePath still
    // names the refused file.
    unload();
    m_path = absolutePath;
    if (!QFileInfo(absolutePath).isAbsolute()) {
        m_error = QStringLiteral("relative library path refused");
        return false;
    }
    if (!QFileInfo::exists(absolutePath)) {
        m_error = QStringLiteral("no such file");
        return false;
    }
    // RTLD_NOW resolves every symbol now, so a missing dependency fails here; RTLD_LOCAL keeps the
    // library's symbols from later loads.
    m_handle = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* e = dlerror();
        m_error = QString::fromLocal8Bit(e ? e : "dlopen failed");
        return false;
    }
    m_error.clear();
    return true;
}

void DynLib::unload()
{
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

void* DynLib::symbol(const char* name) const
{
    if (!m_handle || !name) return nullptr;
    return dlsym(m_handle, name);
}

void* DynLib::ordinal(int n) const
{
    const std::string name = "ordinal_" + std::to_string(n);
    return symbol(name.c_str());
}

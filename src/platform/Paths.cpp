/*
 * Finds the program folder, preferring a folder set by setProgramDir, then the application's
 * folder, and without a QCoreApplication the working folder. The override is read and written
 * under a mutex, so any thread may call these. The other functions only edit '/' path texts.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <mutex>

namespace {
std::mutex gMutex;
QString gOverride;
}  // namespace

namespace Paths {

QString programDir()
{
    {
        std::lock_guard lock(gMutex);
        if (!gOverride.isEmpty()) return gOverride;
    }
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramDir(const QString& dir)
{
    std::lock_guard lock(gMutex);
    gOverride = QDir::cleanPath(QDir(dir).absolutePath());
}

QString join(const QString& dir, const QString& name)
{
    if (dir.isEmpty()) return name;
    if (name.isEmpty()) return dir;
    const bool dirSlash = dir.endsWith(QLatin1Char('/'));
    const bool nameSlash = name.startsWith(QLatin1Char('/'));
    // When both sides carry a slash, one is dropped, so "a/" and "/b" give "a/b".
    if (dirSlash && nameSlash) return dir + name.mid(1);
    if (dirSlash || nameSlash) return dir + name;
    return dir + QLatin1Char('/') + name;
}

QString fromWinRel(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString withSlash(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/'))) return dir;
    return dir + QLatin1Char('/');
}

}  // namespace Paths

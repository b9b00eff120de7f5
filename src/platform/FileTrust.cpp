/*
 * Decides by lstat and stat whether a path may hold the program's private state or code, answering
 * the first fault found.
 */
#include "FileTrust.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool lstatOf(const QString& path, struct stat& st) { return ::lstat(QFile::encodeName(path).constData(), &st) == 0; }
bool statOf(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

QString ownerOrWriteFault(const struct stat& st, uid_t uid)
{
    // Root may own the file besides uid; any group or other write bit is refused.
    if (st.st_uid != 0 && st.st_uid != uid) return QStringLiteral("owned by another user");
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return QStringLiteral("writable by other users");
    return {};
}

}  // namespace

QString FileTrust::privateFolderFault(const QString& path, uid_t uid)
{
    struct stat st {};
    if (path.isEmpty() || !lstatOf(path, st)) return QStringLiteral("missing");
    // lstat sees the link itself, so a link to a private folder is refused, not followed.
    if (S_ISLNK(st.st_mode)) return QStringLiteral("a symbolic link");
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("not a folder");
    if (st.st_uid != uid) return QStringLiteral("owned by another user");
    // Any group or other bit, even read or search, fails the test.
    if (st.st_mode & (S_IRWXG | S_IRWXO)) return QStringLiteral("open to other users");
    return {};
}

QString FileTrust::loadableFault(const QString& path, const QString& folder, uid_t uid)
{
    struct stat st {};
    if (!lstatOf(path, st)) return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode)) {
        // A link may only name another file of the same folder (a versioned library name).
        const QString target = QFileInfo(path).canonicalFilePath();
        const QString home = QFileInfo(folder).canonicalFilePath();
        // canonicalFilePath resolves every link and gives "" when the target is missing; libx.so
        // pointing to libx.so.1 in the same folder passes.
        if (target.isEmpty() || home.isEmpty() || QFileInfo(target).path() != home)
            return QStringLiteral("a symbolic link out of the program folder");
        // The resolved target's stat replaces the link's, so the type and owner tests below check
        // the real file.
        if (!statOf(target, st)) return QStringLiteral("missing");
    }
    if (!S_ISREG(st.st_mode)) return QStringLiteral("not a regular file");
    if (const QString fault = ownerOrWriteFault(st, uid); !fault.isEmpty()) return fault;
    struct stat dir {};
    if (!statOf(folder, dir)) return QStringLiteral("program folder missing");
    if (const QString fault = ownerOrWriteFault(dir, uid); !fault.isEmpty()) return QStringLiteral("program folder ") + fault;
    return {};
}

#pragma once
// Checks on the files and folders the program trusts with its code or its private state:
// who owns them, who else may write them, and where a symbolic link really leads. Each check
// answers an empty text when the path passes, else a short reason for the log.
#include <QString>

#include <sys/types.h>

class FileTrust {
public:
    // A folder only `uid` can enter: a real folder (not a symbolic link), owned by uid, with
    // no access for group or others.
    static QString privateFolderFault(const QString& path, uid_t uid);

    // A file whose code may be run: a regular file, or a symbolic link that resolves to one
    // inside `folder`; owned by root or `uid` and writable by nobody else. The folder itself
    // must pass the same owner and write test, or anyone could swap the file.
    static QString loadableFault(const QString& path, const QString& folder, uid_t uid);
};

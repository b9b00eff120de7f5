#pragma once
// An archived store brought to the store's current form where the import unpacked it, before it
// takes the place of the working folder's store: the table upgrade of a store made before the
// store's own text order and the record history's contact index, which its first open would
// otherwise make in place. The work is held to what the archive may still write (its entry's
// ratio and what is left of the allowance) and to the room on the disk, so that an archive of a
// few megabytes costs the disk no more than its rule allows and the open after the import finds
// nothing left to do. The store leaves it with no log or journal beside it.
#include <QString>

class CStrPrp {
public:
    // Prepares the unpacked store pth, which may grow by grwth bytes at most. true when it is in
    // the current form (or, a table whose names clash under the store's text order, as the
    // store's own open would leave it); false with the reason in why, the file then to be
    // thrown away.
    static bool Prp(const QString& pth, long long grwth, QString& why);
};

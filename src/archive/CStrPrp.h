#pragma once
// An archived store brought to the store's current form where the import unpacked it, before it
// takes the place of the working folder's store: the table upgrade of a store made before the
// store's own text order and the record history's contact index, which its first open would
// otherwise make in place. The work is held to one room: what the archive may still write (its
// entry's ratio and what is left of the allowance) and what the disk has free, counting the
// store's growth, its journal and SQLite's temporary files (kept in the import's "Temp"
// folder) together, so that an archive of a few megabytes costs the disk no more than its rule
// allows and the open after the import finds nothing left to do. The store leaves it with no
// log or journal beside it.
#include <QString>

#include <atomic>

class CStrPrp {
public:
    // Prepares the unpacked store pth, its temporary files in tmpDir: its work may take rtoRm
    // bytes by the archive's rule and dskFr bytes free on the disk (-1 unknown) less the
    // import's margin. true when it is in the current form; false with the reason in why (what
    // ran out, with the figures, or the names the store's order cannot tell apart), the file
    // then to be thrown away. Once cncl (when given) is raised the work stops: false, the
    // file to be thrown away.
    static bool Prp(const QString& pth, const QString& tmpDir, long long rtoRm, long long dskFr, QString& why,
                    const std::atomic<bool>* cncl = nullptr);
};

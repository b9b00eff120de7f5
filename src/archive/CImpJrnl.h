#pragma once
// The record on disk of an import putting its files in place of the user's: for each file,
// the file that takes its place by one rename, where the file it replaces is kept (a second
// name or a copy in the import's "Temp"), and the hidden name beside it the import may use.
// Written whole into "Temp" (a new file, synced, renamed over the last one, the folder synced)
// before the first file of the user's changes; removed once the new set is whole on disk and
// the store opens on it, which is the import's point of no return. A journal still in "Temp"
// is an import that did not end: Rlbck puts every file of the user's back, removes what the
// import added and every hidden copy it made, and only then may "Temp" go.
#include <QByteArray>

#include <vector>

class CImpJrnl {
public:
    static constexpr const char* kNme = "ImpJrnl";

    struct CEnt {
        QByteArray dst;  // the user's file
        QByteArray frm;  // what takes its place, by a rename
        QByteArray bak;  // the replaced file kept in "Temp"; empty where dst was free
        QByteArray bsd;  // the hidden name beside dst the import may use (".<name>.tlnew")
        bool bakCpy = false;  // bak is a copy (no second name could be made): put back by a copy
        bool str = false;     // dst is the store: the logs beside it go with a roll-back
        quint64 dev = 0;  // frm's file once it is made (stage 2): what a roll-back
        quint64 ino = 0;  // may remove from a place that was free
    };
    std::vector<CEnt> ents;
    // 1: copies are being made beside their places, no file of the user's has changed yet;
    // 2: every file that takes a place is on disk, and files may take their places.
    int stg = 0;

    // Writes the journal into the open folder tmp, on disk before it returns; false when it
    // could not be (an older journal then stays as it was).
    bool Wrt(int tmp) const;
    // The journal of the open folder tmp: 1 read, 0 there is none, -1 there is one that cannot
    // be read whole (its "Temp" must stay).
    static int Rd(int tmp, CImpJrnl& out);
    // Puts back every file of the user's and removes what the import added and every hidden
    // copy it made beside the user's files; the folders touched on disk. Each step may run
    // again after an end half-way. false when a file could not be put back.
    bool Rlbck() const;
    // Removes the journal of the open folder tmp, on disk: what it records is settled.
    static bool Rm(int tmp);
    // Copies the file src to dst (made or emptied, with mode md), on disk; false on any error.
    static bool CpyOnDsk(const QByteArray& src, const QByteArray& dst, unsigned md);
};

#pragma once
// The record on disk of an import putting its files in place of the user's: for each file,
// the file that takes its place by one rename, where the file it replaces is kept (a second
// name or a copy in the import's "Temp", under its own name relative to its folder), and the
// hidden name beside it the import may use.
// Written whole into "Temp" (a new file, synced, renamed over the last one, the folder synced)
// before the first file of the user's changes; removed once the new set is whole on disk and
// the store opens on it, which is the import's point of no return. A journal still in "Temp"
// is an import that did not end: Rlbck puts every file of the user's back, moves what the
// import added into "Temp" and removes every hidden copy it made, and only then may "Temp" go.
// A journal is read only when every path it names is one an import of these folders writes:
// it may be carried in a copied working folder, or put there by someone else.
#include <QByteArray>

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

class CImpJrnl {
public:
    static constexpr const char* kNme = "ImpJrnl";
    // The folder of "Temp" that keeps the replaced files, and its folders for the files of the
    // working folder (the saved pages in their own folder below it) and of the program folder.
    static constexpr const char* kBakNme = "bak";
    static constexpr const char* kBakWrk = "Working folder";
    static constexpr const char* kBakPrg = "Program folder";

    // The folders an import writes in, each with its trailing slash: the places of its files
    // lie directly in prg, wrk or pgs; what it keeps lies in tmp, its "Temp". str is the store's
    // file name in wrk, whose logs go with it.
    struct CPlcs {
        QByteArray prg;
        QByteArray wrk;
        QByteArray pgs;
        QByteArray tmp;
        QByteArray str;
    };

    struct CEnt {
        QByteArray dst;  // the user's file
        QByteArray frm;  // what takes its place, by a rename
        QByteArray bak;  // the replaced file kept in "Temp"; empty where dst was free
        QByteArray bsd;  // the hidden name beside dst the import may use (".<name>.tlnew")
        bool bakCpy = false;  // bak is a copy (no second name could be made): put back by a copy
        bool str = false;     // dst is the store: the logs beside it go with a roll-back
        quint64 dev = 0;  // frm's file once it is made (stage 2): what a roll-back
        quint64 ino = 0;  // takes out of dst's place
    };
    std::vector<CEnt> ents;
    // 1: copies are being made beside their places, no file of the user's has changed yet;
    // 2: every file that takes a place is on disk, and files may take their places.
    int stg = 0;

    // The rename call (renameat2's arguments and answer), replaceable to answer as a file
    // system that refuses rename flags does.
    using CRnm = std::function<int(int, const char*, int, const char*, unsigned)>;
    // Where the first step a roll-back could not take failed, and the system's error.
    struct CFlt {
        QByteArray pth;
        int err = 0;
    };

    // Writes the journal into the open folder tmp, on disk before it returns; false when it
    // could not be (an older journal then stays as it was).
    bool Wrt(int tmp) const;
    // The journal of the open folder tmp, whose paths plcs names: 1 read, 0 there is none, -1
    // there is one that cannot be read whole or names a path an import of plcs never writes
    // (why says which, for the log).
    static int Rd(int tmp, const CPlcs& plcs, CImpJrnl& out, QByteArray* why = nullptr);
    // Where the file dst of plcs is kept while an import replaces it: below "Temp/bak", in the
    // folder of its place (kBakWrk or kBakPrg) under its own name relative to that place's
    // folder; empty when dst is no place of plcs.
    static QByteArray BakPth(const CPlcs& plcs, const QByteArray& dst);
    // Makes the folders of a backup's path below "Temp/bak"; false, with errno, when one
    // could not be made.
    static bool MkBakDirs(const CPlcs& plcs, const QByteArray& bak);
    // Puts back every file of the user's and removes every hidden copy the import made beside
    // the user's files; the folders touched on disk. A file of the user's and the one that took
    // its place trade places in one step (a rename with exchange, where the file system has
    // it): the import's files are left in "Temp" (open folder tmp) with those it added to free
    // places, and go with it, so a roll-back frees no file while the user waits. Each step may
    // run again after an end half-way. dn counts the files done. false, with the first failure
    // in flt, when a file could not be put back.
    bool Rlbck(int tmp, const CRnm& rnm, std::atomic<std::size_t>* dn = nullptr, CFlt* flt = nullptr) const;
    // Removes the journal of the open folder tmp, on disk: what it records is settled.
    static bool Rm(int tmp);
    // Copies the file src to dst (made or emptied, with mode md), on disk; false on any error.
    static bool CpyOnDsk(const QByteArray& src, const QByteArray& dst, unsigned md);
};

#pragma once
// Moves the program's settings and data files between installations as one zip archive: the
// one class the Import/Export dialog and the program's start call. Each step lives in a file
// of its own: Export (CImpExpExprt.cpp); Import's plan and checks (CImpExpPln.cpp); the
// unpacking (CImpExpExtrct.cpp); the replacement of the user's files with its journal, the
// staging folder "Temp" and the settling of an ended run at the start (CImpExpRplc.cpp); the
// run itself, its boxes and its work off the window's thread here (CImpExp.cpp). The names
// and limits they share are CArcLmts. An import lands whole or not at all, and what Import
// restores the next Export carries.
#include "CArcLmts.h"
#include "platform/IniFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

class CTlStrAcc;
class CZipWrp;
class QWidget;

class CImpExp : public CArcLmts {
public:
    static constexpr const char* kCptn = "Talentra Pro v5.0";
    // An import's unpacking and checks, and an export's staging, packing and check, run off the
    // window's thread; a progress window with Cancel shows once they take longer than this.
    static constexpr int kPrgsMs = 400;

    // prgDir and wrkDir replace the program folder and the working folder (tests); st the
    // application's store.
    explicit CImpExp(QString prgDir = {}, QString wrkDir = {}, CTlStrAcc* st = nullptr);
    virtual ~CImpExp();
    CImpExp(const CImpExp&) = delete;
    CImpExp& operator=(const CImpExp&) = delete;

    // 0 import, 1 export, else 0. 1 on success; 0 on failure, told to the user, with nothing
    // changed (an export for a new e-mail whose hand-over failed says where the archive is).
    // Refused while a run or a transfer is open, and, with nothing told, while an import or
    // export of this object still works or ends its Cancel (the window takes input meanwhile).
    int Run(int md);
    // Whether an import or export is under way.
    bool IsRng() const { return m_Rng; }
    // 1 hands the archive to a new e-mail and writes it into the working folder; 0 leaves it
    // in the archive folder.
    void StMlMd(int opt);
    int GtMlMd() const { return m_nMlMd; }

    // Set by the dialog.
    QWidget* m_pOwnr = nullptr;
    QString m_ZpNme;
    QString m_ZpFldr;
    int m_nInclSvdRs = 0;

    // The archive name "ImpExp.ini" gives (ZIPNAME), "TLSettings.zip" when it gives none.
    QString GtOfrdZpNme() const;

    const QString& GtPrgDir() const { return m_PrgDir; }
    const QString& GtWrkDir() const { return m_WrkDir; }
    const QStringList& GtInstMsks() const { return m_InstMsks; }
    const QStringList& GtWrkMsks() const { return m_WrkMsks; }

    // A LOCATION list into its names: each piece after a 0xA7, trimmed, when not empty; no
    // more than maxNms of them (ovr, when given, then says that the list named more).
    static QStringList SpltLst(const QString& txt, qsizetype maxNms = -1, bool* ovr = nullptr);
    // Whether a name comes back whole from a LOCATION list: Windows-1252 can spell it, and
    // it holds no 0xA7, no control character and no blank at either end. Other names travel
    // only as their list folder's entries.
    static bool IsLstbl(const QString& nme);
    // Where a list's files are restored: the program folder, from which the program loads and
    // runs code; the working folder, whose files it only reads as its data (drivers and
    // libraries load from the program folder alone); the saved pages, which it only shows.
    enum class Dst { Prg, Wrk, Pgs };
    // Whether an archived name may be restored: always a bare file name (no '/', backslash or
    // control character, not "." or ".."). Into the program folder or the working folder one
    // that one of the masks msks matches, never the settings file (merged instead) or
    // "ImpExp.ini"; into the program folder, also never a library, driver, program or script,
    // by its name or by the first bytes of src. Saved pages come back whatever their names and
    // bytes: they are never loaded or run, and restored files are never executable.
    static bool IsRstrbl(const QString& nme, const QStringList& msks, const QString& src = {}, Dst dst = Dst::Prg);
    // Why Export cannot carry a file of this name in an archive, empty when it can: a tab, a
    // line break, another control character, DEL or a backslash, which no entry name holds.
    static QString NoArcNme(const QString& nme);
    // Settles what an import or export the system ended left in the working folder wrkDir,
    // then removes its "Temp". An import that had begun to put its files in place (its journal
    // is in "Temp") is rolled back first, off the window's thread behind a window of its own
    // shown before anything else: every file of the user's back, what it added and every
    // hidden copy it made gone; an export's hidden archive beside its place goes. A journal
    // that cannot be read, or names a path an import of the program's folders never writes,
    // is told in a box: the files it replaced are moved, under their own names, to a folder of
    // their own in the working folder that the program never removes. Then "Temp" and what
    // earlier runs left to remove go, on a thread of their own, never through a link (a link
    // is removed, not what it names); nothing else of the folder. For the program's start,
    // before the store or the settings are read. False, with "Temp" kept (it may hold the only
    // copy of a file of the user's), when the roll-back could not be done or the replaced files
    // could not be moved; logged with the system's error.
    static bool RmLftTmp(const QString& wrkDir);
    // Waits until the removals of staging folders begun so far have ended (tests, benchmarks).
    // The program's end stops them where they are: what is left goes at the next start.
    static void WtBgRm();
    // Shows txt in a box of the settings archive with an OK button, owned by ownr, and waits for
    // its answer with the plain pointer: a busy pointer the work set is lifted while it waits.
    static void ShBx(int icn, const QString& txt, QWidget* ownr);

protected:
    virtual int Exprt();
    virtual int Imprt();
    // The boxes that tell the user (tests record them).
    virtual void MsgBx(int icn, const QString& txt);
    // Hands the archive to a new e-mail through the mail library: true when the mail program
    // took it; false when the library is missing or the mail program could not be opened
    // with it attached (a new message without it is then asked for through a mailto address;
    // why that failed too is kept for the one box that tells where the archive is).
    // A mail program still running when the library's wait ends is watched on (CMlWtch): when
    // it then fails, the same log line and box follow, without holding the window meanwhile.
    virtual bool SndStngsMl(const QString& zpPth);
    // The last step of an import before it counts: the store opens again. A false answer
    // puts everything back.
    virtual bool FnlChk();
    // Copies src to dst through a new file beside it, not yet synced to disk; false when any
    // step failed, and dst is then as it was.
    virtual bool CpyFl(const QString& src, const QString& dst);
    // The rename with which the staging folder is cleared and moved aside, and a restored file
    // takes a free place: renameat2, whose flags some file systems refuse; replaceable to
    // answer as such a file system does.
    virtual int RnmAt(int from, const char* nme, int to, const char* nw, unsigned flgs) const;
    // Asked before each step of an import's replacement of files that changes the disk
    // (counted from 1): false ends the program's work there as the system ending it would:
    // nothing more runs, no roll-back, "Temp" stays. Asked too before an export reads back the
    // archive it wrote beside its place. True in the program; tests end runs there.
    virtual bool ChkStp(int stp);
    // The bytes free for the user in the file system of the folder, -1 when unknown.
    virtual long long FrByts(const QString& dir) const;
    // The files (inodes) the user may still make in the file system of the folder, -1 when
    // unknown or unlimited.
    virtual long long FrFls(const QString& dir) const;

private:
    struct CRplc {
        QString src;  // in "Temp"; empty for the settings file until its merge is made
        QString dst;
    };
    // The file entries of the archive, as the extraction read them.
    struct CTmpIdx {
        QHash<QString, QSet<QString>> dirs;             // folder ("" the top) -> its names
        QHash<QString, QHash<QString, QString>> fldd;   // folder -> folded name -> the first such name
        QStringList fls;                                // every file, relative to the archive's folder
        QStringList lft;                                // files no list names: read, not unpacked
        void Add(const QString& rel);
        // The entry of the name in the folder: the name itself, else the first that differs
        // from it in case alone (lists of archives written where case did not count).
        QString Fnd(const QString& dir, const QString& nme) const;
    };
    // What an import of an archive does, worked out in "Temp" before anything else changes.
    struct CImpPln {
        std::vector<CRplc> pln;
        QStringList skpd;                  // left out, and why
        int lst = 0;                       // of those, files the lists and the entries disagree on
        std::vector<IniFile::Entry> mrg;   // the settings merge
        QString why;                       // the box of a refusal
        QString lgWhy;                     // and its reason as the log gives it
    };
    // Why the archive could not be written: the zip library's error (QVZIP_ERR_*), the system's,
    // the staged file it failed on, and the entry that file's name clashed with.
    struct CZpFlt {
        int err = 0;
        int sys = 0;
        QString bad;
        QByteArray othr;
    };

    // The end of a run through ChkStp, as the system's end would leave it.
    struct CEnd {};

    // The run (CImpExp.cpp).
    bool RdImpExpIni();
    void ExpndMsks(const QStringList& msks, const QString& dir, QStringList& nms) const;
    bool IsStrFl(const QString& pth) const;
    // Runs wrk on a thread of its own while the window's thread goes on, with the progress
    // window (saying lbl) and its Cancel; false when it was cancelled (wrk then stopped at its
    // next look at m_Cncl). Once files an import replaced go back (after a Cancel once they
    // began to take their places, or a failure), the window names that, counts them and stays
    // until wrk has ended. An exception of wrk is thrown again here.
    bool PlnOffUi(const std::function<void()>& wrk, const QString& lbl);
    // An import's journal that cannot be read in "Temp", told in a box and its backups kept for
    // the user, on the window's thread before work off it makes a new "Temp".
    void StlUnrd();
    // true, told in a box, while a run or a transfer is open.
    bool Bsy();
    CTlStrAcc* Str() const;

    // Export (CImpExpExprt.cpp).
    bool Stg(const QString& src, const QString& sub, const QString& nme);
    // Packs the staged files into the archive fldr + nme, every entry that would expand past
    // the import's ratio stored uncompressed; flt says why it failed.
    bool ZpFlsFrmTmp(const QStringList& fls, const QString& fldr, const QString& nme, CZpFlt& flt);
    // Puts the archive src in dst's place, whole or not at all.
    bool PlcArc(const QString& src, const QString& dst);
    // A box an export's work leaves for the window's thread to show.
    struct CBx {
        int icn = 0;
        QString txt;
    };
    // Export's work off the window's thread: stages the files, writes the archive beside its
    // place, checks it as Import would and puts it in its place. true, with its path in zpPth,
    // once it is there; false, with the box that says why in bx (none when it was cancelled).
    bool ExpArc(QString& zpPth, CBx& bx);

    // Import's plan and checks (CImpExpPln.cpp).
    // The import's checks of the archive fldr + nme, in the "Temp" made for the run: read and
    // planned, nothing outside "Temp" changed. false, logged and with the box's text, when
    // Import refuses it. Import runs it first; Export runs it on what it wrote, the entries
    // it reads then being its staged files.
    bool PlnImp(const QString& fldr, const QString& nme, CImpPln& p);
    // Restore plan of one list: its archived files and where they go. used gets each file the
    // list accounts for (relative to the archive's folder), skpd what it leaves out and why;
    // nLst counts the names it lists that the archive lacks.
    void PlnLst(const CTmpIdx& idx, const QStringList& lstd, const QString& sub, const QString& dstDir, const QStringList& msks,
                std::vector<CRplc>& pln, QSet<QString>& dsts, QSet<QString>& used, QStringList& skpd, int& nLst) const;
    // Whether the import leaves the folders with no more files than Export carries; false, with
    // the box in why, when the next Export would refuse them.
    bool ChkExpLmts(const std::vector<CRplc>& pln, QString& why) const;
    bool ChkStrs(const std::vector<CRplc>& pln, QString& why) const;
    bool PrpMrg(const IniIndex& arc, std::vector<IniFile::Entry>& out) const;

    // The unpacking (CImpExpExtrct.cpp).
    // Reads the archive fldr + nme within the import's limits, every entry through the
    // import's checks, into idx: unpacked into "Temp", or, for Export's check (m_ChkOnly),
    // only read. false, with the box's text in why, when it is refused.
    bool ExtFls2Tmp(const QString& fldr, const QString& nme, CTmpIdx& idx, QString& why);
    // The reason for a refusal of the zip library (QVZIP_ERR_*), naming the entry nme it failed
    // on, for the box; empty where there is none to give.
    QString ZpRfsl(int err, const QByteArray& nme) const;
    // The path of a file of the archive: unpacked, or, for Export's check, staged.
    QString ArcPth(const QString& rel) const;

    // The replacement of the user's files, the staging folder "Temp" and the start's settling
    // (CImpExpRplc.cpp).
    bool MkTmp();
    void RmTmp();
    // Puts the planned files in place of the user's, off the window's thread: backups, a
    // journal on disk, the renames, the store opened on the new set, then the journal removed
    // (the point of no return). false, with the reason for the log in why, after a roll-back
    // (why empty: it was cancelled). An end through ChkStp leaves everything as it was then.
    bool Rplc(CImpPln& plan, QString& why);
    // The next step of Rplc, asked of ChkStp; ends the run there when it says so.
    void Stp();

    QStringList m_InstMsks;
    QStringList m_WrkMsks;
    QString m_PrgDir;
    QString m_WrkDir;
    QString m_TmpDir;
    QString m_IniZpNme;
    int m_nMlMd = 0;
    QString m_MlFllbck;  // why the last mail hand-over's new message without the archive failed
    bool m_ChkOnly = false;  // Export's check of its archive: entries are read, not unpacked
    int m_StgErr = 0;        // the system's error of the file that could not be staged
    // What each unpacked store may still grow by within the archive's ratio rule, by its path.
    QHash<QString, long long> m_StrRm;
    CTlStrAcc* m_pStr = nullptr;
    // Raised by the progress window's Cancel; the unpacking and the store's checks and
    // preparation look at it as they go.
    std::atomic<bool> m_Cncl{false};
    bool m_Rng = false;  // an import or export is under way
    int m_nStp = 0;      // the steps of the replacement so far
    bool m_Endd = false; // a run ended through ChkStp: nothing more of it runs
    bool m_KpTmp = false; // "Temp" holds what a roll-back could not put back: it stays
    bool m_BgRm = false;  // "Temp" holds backups of replaced files: it is removed off the window's thread
    // What the progress window shows of a replacement: files may have taken their places (a
    // Cancel then puts them back behind the window), and, while they go back, how many of how
    // many are back.
    std::atomic<bool> m_Rnmng{false};
    std::atomic<std::size_t> m_BckAll{0};
    std::atomic<std::size_t> m_BckDn{0};
    int m_RplcErr = 0;  // the system's error that ended the last replacement, 0 for none
};

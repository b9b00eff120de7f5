#pragma once
// The destination list shared by the grab bar's destination menu and the main window's
// destination combo: "Show in Grid" (the bar only), the transfer actions the current
// destination product driver offers, or for the system folders "Default Folder" and the
// user's destination folders. It also settles the current destination driver index.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class CDriver;
class CDrvLst;

// The selected destination options and the business logic's folder list the builder uses.
class CDstOpts {
public:
    virtual ~CDstOpts() = default;
    virtual int GtSelDstOptCnt() const = 0;
    virtual void LdSelDstOpts() = 0;
    virtual int IsSelDstOpt(const QString& opt) const = 0;
    virtual void ClrDstFldrs() = 0;
    virtual void AddDstFldr(const QString& fldr) = 0;
};

struct CDstAct {
    int act;   // destination index of the action
    int bits;  // capability bits that must all be set
    const char* txt;
};

class CDstLstBldr {
public:
    static constexpr int kNoAct = 15700;      // no destination action
    static constexpr int kShwGrd = 15720;     // "Show in Grid"
    static constexpr int kDefFldr = 15721;    // "Default Folder"; user folder k is kDefFldr + k
    static constexpr int kShwGrdIdx = kShwGrd - kNoAct;
    static constexpr int kFldrOff = kDefFldr - kNoAct;
    static constexpr int kImgShwGrd = 155;
    static constexpr int kImgFldr = 165;
    static constexpr int kImgDrv = 0;         // the destination driver's own image
    static constexpr const char* kFldrDst = "System Folders";

    static constexpr std::array<CDstAct, 7> kActs{{
        {1, 2, "Add Contact + Resume (Biz)"},
        {2, 2, "Add Contact (Biz)"},
        {4, 1, "Add Contact + Resume (Home)"},
        {8, 1, "Add Contact (Home)"},
        {16, 4, "Add Notes"},
        {32, 8, "Add Links"},
        {64, 4 | 8, "Add Links + Notes"},
    }};

    struct Itm {
        int id = 0;
        QString txt;
        int img = kImgDrv;
        QString pth;   // a user folder's full path
    };
    struct Rslt {
        bool ok = true;            // false when the destination driver list is missing
        bool fldrs = false;        // the system folders are listed
        int cap = 1;               // capability word of the listed driver
        CDriver* drv = nullptr;    // the listed driver, null for the folders or no match
        // Whose small icon the actions show: the listed driver, else the first destination
        // driver; null for the folders or with no destination driver at all.
        CDriver* imgDrv = nullptr;
        QList<Itm> itms;
    };

    // The text of action a; empty when a is no action.
    static QString ActTxt(int act);
    // 1 when the capability word offers action a.
    static int IsActOffrd(int act, int cap);
    // The first action the capability word offers, in list order; 0 when it offers none.
    static int FrstActOf(int cap);
    // Whether drv is the saved destination driver: its file name, trimmed, equals the saved
    // name trimmed, ignoring case. Only that driver's own actions are listed.
    static bool IsSvdDrv(const CDriver* drv, const QString& svdNme);
    // The actions offered for a driver of the capability word and file name, in list order:
    // a file name containing "excel" in any case never offers "Add Notes".
    static QList<int> OfrdActs(int cap, const QString& flNme);
    // "Default Folder", then each user folder that has a display path, with their codes
    // (folders without one take no code).
    static QList<Itm> FldrItms(const QStringList& usrFldrs);

    // Builds the list from the destination drivers, the saved destination driver's file
    // name and the user's destination folders; sets CurDstDrvIdx as the list requires. The
    // saved name is matched trimmed and ignoring case, and a name containing "excel" in any
    // case never offers "Add Notes".
    static Rslt Bld(const CDrvLst* dst, CDstOpts& opts, const QString& svdNme, const QStringList& usrFldrs,
                    bool shwGrd);

    // The position a list built without "Show in Grid" settles on; -1 for an empty list.
    // Actions: the one whose destination index is curDst, else the first. Folders: the item
    // whose text is prvTxt (ignoring case), else the folder whose code stands for curDst, else
    // the item at position curDst, else the first.
    static int SelPos(const Rslt& r, int curDst, const QString& prvTxt);
    // The destination index an item's code stands for in that list.
    static int DstOf(const Rslt& r, int id) { return id - (r.fldrs ? kDefFldr : kNoAct); }
};

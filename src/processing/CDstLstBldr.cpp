/*
 * Builds the destination menu's items and reads back what they stand for. Bld picks one of two
 * lists, the saved driver's actions or the system folders, and uses the static helpers to test
 * capability words against kActs and to number the folders. SelPos and DstOf then map a built
 * list's codes back to destination indexes. Bld also writes CurDstDrvIdx and refills the options'
 * folder list, so it has to run again after the drivers, the saved name or the folders change.
 */
#include "CDstLstBldr.h"

#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDrvLst.h"

QString CDstLstBldr::ActTxt(int act)
{
    for (const CDstAct& a : kActs)
        if (a.act == act) return QString::fromLatin1(a.txt);
    return {};
}

int CDstLstBldr::IsActOffrd(int act, int cap)
{
    for (const CDstAct& a : kActs)
        if (a.act == act) return (cap & a.bits) == a.bits ? 1 : 0;
    return 0;
}

int CDstLstBldr::FrstActOf(int cap)
{
    // Scans in kActs order, so cap 12 gives 16, the first action whose bits fit, and cap 1 gives
    // 4.
    for (const CDstAct& a : kActs)
        if ((cap & a.bits) == a.bits) return a.act;
    return 0;
}

bool CDstLstBldr::IsSvdDrv(const CDriver* drv, const QString& svdNme)
{
    return drv && drv->GtFlNme().trimmed().compare(svdNme.trimmed(), Qt::CaseInsensitive) == 0;
}

QList<int> CDstLstBldr::OfrdActs(int cap, const QString& flNme)
{
    const bool xcl = flNme.contains(QLatin1String("excel"), Qt::CaseInsensitive);
    QList<int> acts;
    for (const CDstAct& a : kActs)
        if ((cap & a.bits) == a.bits && !(a.act == 16 && xcl)) acts << a.act;
    return acts;
}

QList<CDstLstBldr::Itm> CDstLstBldr::FldrItms(const QStringList& usrFldrs)
{
    QList<Itm> itms{{kDefFldr, QStringLiteral("Default Folder"), kImgFldr, {}}};
    int k = 0;
    for (const QString& f : usrFldrs) {
        const QString shrt = CUtls::GtShrtPth(f);
        // k grows only when a folder is listed, so when the second of three folders has no display
        // path, the third takes kDefFldr + 2.
        if (!shrt.isEmpty()) itms.push_back({kDefFldr + ++k, shrt, kImgFldr, f});
    }
    return itms;
}

CDstLstBldr::Rslt CDstLstBldr::Bld(const CDrvLst* dst, CDstOpts& opts, const QString& svdNme,
                                   const QStringList& usrFldrs, bool shwGrd)
{
    Rslt r;
    const QString nme = svdNme.trimmed();
    // When no options are selected every item is shown; the options are loaded once below before
    // this is settled.
    int shwAll = opts.GtSelDstOptCnt() < 1 ? 1 : 0;
    if (shwGrd) r.itms.push_back({kShwGrd, QStringLiteral("Show in Grid"), kImgShwGrd, {}});
    const int drvCnt = dst ? dst->GtArrCnt() : 0;

    // A CurDstDrvIdx equal to the driver count marks the folders as chosen, so the folder list is
    // built when it was the last one built or when the saved name is the folders' name.
    if (GlblSt::CurDstDrvIdx.load() != drvCnt && nme.compare(QLatin1String(kFldrDst), Qt::CaseInsensitive) != 0) {
        if (!dst) {
            r.ok = false;
            return r;
        }
        for (int i = 0; i < drvCnt; ++i) {
            CDriver* drv = dst->GtDrv(i);
            if (IsSvdDrv(drv, nme)) {
                r.drv = drv;
                r.cap = drv->GtSpprtOpts();
                GlblSt::CurDstDrvIdx = i;
                break;
            }
        }
        // When no driver matches, cap keeps its default of 1, so only the two Home actions are
        // listed, and CurDstDrvIdx keeps its old value.
        r.imgDrv = r.drv ? r.drv : dst->GtDrv(0);
        if (shwAll == 1) {
            opts.LdSelDstOpts();
            if (opts.GtSelDstOptCnt() > 0) shwAll = 0;
        }
        for (const int act : OfrdActs(r.cap, nme)) {
            const QString txt = ActTxt(act);
            if (shwAll == 1 || opts.IsSelDstOpt(txt) == 1) r.itms.push_back({kNoAct + act, txt, kImgDrv, {}});
        }
        return r;
    }

    r.fldrs = true;
    GlblSt::CurDstDrvIdx = drvCnt;
    if (shwAll == 1) {
        opts.LdSelDstOpts();
        if (opts.GtSelDstOptCnt() > 0) shwAll = 0;
    }
    opts.ClrDstFldrs();
    for (const Itm& it : FldrItms(usrFldrs)) {
        // Every counted folder joins the business logic's list, shown or not, so that the
        // transfer's position (code - 15722) names the folder the code stands for.
        if (it.id != kDefFldr) opts.AddDstFldr(it.pth);
        if (shwAll == 1 || opts.IsSelDstOpt(it.txt) == 1) r.itms.push_back(it);
    }
    return r;
}

int CDstLstBldr::SelPos(const Rslt& r, int curDst, const QString& prvTxt)
{
    const auto fnd = [&r](auto pred) -> int {
        for (int i = 0; i < r.itms.size(); ++i)
            if (pred(r.itms[i])) return i;
        return -1;
    };
    if (r.itms.isEmpty()) return -1;
    int pos = -1;
    if (!r.fldrs) {
        // An action item's code minus kNoAct is its destination index: the item for action 32 has
        // code 15732.
        pos = fnd([&](const Itm& it) { return DstOf(r, it.id) == curDst; });
    } else {
        if (!prvTxt.isEmpty()) pos = fnd([&](const Itm& it) { return it.txt.compare(prvTxt, Qt::CaseInsensitive) == 0; });
        // Codes stay with their folders when options hide some, positions do not.
        if (pos < 0) pos = fnd([&](const Itm& it) { return DstOf(r, it.id) == curDst; });
        if (pos < 0 && curDst >= 0 && curDst < r.itms.size()) pos = curDst;
    }
    // When nothing matches, the first item is chosen.
    return pos < 0 ? 0 : pos;
}

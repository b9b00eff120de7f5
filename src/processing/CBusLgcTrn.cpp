// The transfer of grid rows to the current destination: a folder or a destination product
// driver, for the Transfer command and for the direct transfer of a run's new rows.
#include "CBusLgc.h"
#include "CQueueMgr.h"
#include "CRunSink.h"
#include "CTrnWnds.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CPRDDll.h"
#include "core/plugins/CPRDDriver.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "res/MsgIds.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr int kClFlNme = 36;
constexpr int kClFlPth = 37;
constexpr int kClMlIdx = 61;
constexpr int kTrnOptAdNts = 16;
constexpr int kTrnOptAdLnks = 32;
constexpr int kTrnOptAdLnksNts = 64;

// A transfer the user watches: the Transfer command, or any transfer while the results go
// to the grid first. Every other transfer is a run's direct transfer.
int IsUsrTrn(int usrCmd) { return (usrCmd == 1 || GtShwGrdBfrTrnsfr(0) == 1) ? 1 : 0; }
}  // namespace

// ---- Row table and files ---------------------------------------------------------------------

QString CBusLgc::CpyToUnq(const QString& src, const QString& dir, const QString& nme, QString* why)
{
    const auto fl = [why](const QString& rsn) {
        if (why) *why = rsn;
        return QString();
    };
    const QString fl0 = ClnFlNme(nme);
    if (fl0.isEmpty() || dir.isEmpty()) return fl(QStringLiteral("no usable file name"));
    if (!QFileInfo::exists(src)) return fl(QStringLiteral("the resume file is gone"));
    const QString unq = CUtls::GtUnqFlNme(Paths::join(dir, fl0));
    // The final name must stay in the folder it was meant for.
    if (unq.isEmpty() || QDir::cleanPath(CUtls::GtFldrPth(unq)) != QDir::cleanPath(dir))
        return fl(QStringLiteral("no usable file name"));
    if (CUtls::CpyToRsrvdFl(src, unq, why) == 1) return unq;
    // Give back the empty file that reserved the name; never a file someone else wrote.
    if (QFileInfo(unq).size() == 0) QFile::remove(unq);
    return QString();
}

QString CBusLgc::TrnFldr(int opt) const
{
    const QString fldr = opt > 0 ? GtDstFldrByIdx(opt - 1) : Paths::join(GtUtls()->GtExeDir(), QString::fromLatin1(kDefTrnDir));
    if (fldr.trimmed().isEmpty()) return QString();
    if (!QFileInfo(fldr).isDir()) QDir().mkpath(fldr);
    return QFileInfo(fldr).isDir() ? fldr : QString();
}

int CBusLgc::IsSrcEqDstFldr(const QString& pth, const QString& fldr)
{
    // Folder names differ by case here: /data/resumes and /data/Resumes are two folders.
    const auto nrml = [](const QString& p) { return QDir::cleanPath(QDir::fromNativeSeparators(p)); };
    if (pth.isEmpty() || fldr.isEmpty()) return 0;
    return nrml(QFileInfo(pth).absolutePath()) == nrml(QFileInfo(fldr).absoluteFilePath()) ? 1 : 0;
}

// ---- Status dialog and message boxes ----------------------------------------------------------

void CBusLgc::ErrBx(const QString& txt, int ownr, int mdl)
{
    if (!m_pTrnWnds) return;
    if (mdl) GlblSt::MdlDlgOpnFlg = 1;
    m_pTrnWnds->ErrBx(txt, ownr);
    if (mdl) GlblSt::MdlDlgOpnFlg = 0;
}

void CBusLgc::ShTrnStsDlg(const QImage& icn, int rng)
{
    RunGrdVoid("ShTrnStsDlg", [&] {
        CTrnWnds* w = m_pTrnWnds;
        if (!w || !w->HsStsDlg()) return;
        GlblSt::TrnBsyFlg = 1;
        if (rng == 0) rng = 10;
        w->RstPrgs();
        w->StDstIcn(icn);
        w->StPrgsRng(0, rng);
        w->ShStsDlg(true);
        if (rng == 10 && w->IsStsDlgVsbl()) {
            w->StStsTxt(QStringLiteral("Processing..."));
            w->PkPmpMsg();
        }
    });
}

int CBusLgc::ShTrnStsDlg(const QImage& icn, int rng, std::uint64_t run)
{
    if (run == CQueueMgr::kNoRun || !m_pQueMgr) {
        ShTrnStsDlg(icn, rng);
        return 1;
    }
    return m_pQueMgr->CllInRun(run, [this, icn, rng] {
        if (GlblSt::TrnAbrtFlg == 1) return false;
        ShTrnStsDlg(icn, rng);
        return true;
    }) ? 1 : 0;
}

void CBusLgc::StTrnStsTxt(const QString& txt)
{
    RunGrdVoid("StTrnStsTxt", [&] {
        CTrnWnds* w = m_pTrnWnds;
        if (!w || !w->HsStsDlg() || !w->IsStsDlgVsbl()) return;
        w->StStsTxt(txt);
        w->StpPrgs();
        w->PkPmpMsg();
        w->FcsStsDlg();
    });
}

void CBusLgc::HdTrnStsDlg()
{
    RunGrdVoid("HdTrnStsDlg", [&] {
        CTrnWnds* w = m_pTrnWnds;
        if (!w || !w->HsStsDlg()) return;
        GlblSt::TrnBsyFlg = 0;
        w->EnblMnWnd(false);
        w->RstPrgs();
        w->ShStsDlg(false);
        w->EnblMnWnd(true);
    });
}

QString CBusLgc::TrnStsTxt(int pos, int cnt, int usr)
{
    if (!usr) {
        pos = ++GlblSt::DrctTrnIdx;
        cnt = GlblSt::ExpItmCnt ? GlblSt::ExpItmCnt.load() : pos;
    }
    return QStringLiteral("Transferring resume(s) %1 of %2...").arg(pos).arg(cnt);
}

// ---- The transfer ---------------------------------------------------------------------------

int CBusLgc::TrnRec(const QList<int>& rows, int usrCmd) { return TrnRec(rows, usrCmd, nullptr, CQueueMgr::kNoRun); }

int CBusLgc::TrnRec(const QList<int>& rows, int usrCmd, CGrdDbStr* setRws, std::uint64_t run)
{
    const int usr = IsUsrTrn(usrCmd);
    // A direct run's send: whatever ends the run meanwhile leaves its driver transfer to the
    // send's end.
    if (!usr) MrkDrctSnd();
    const int res = RunGrd("TrnRec", -1, [&]() -> int {
        WrtLg(QStringLiteral(" -- TrnRec -- TransferRecords - Begin -- "));
        if (rows.isEmpty()) {
            ErrBx(QStringLiteral("No resumes selected for Transfer. Please select resumes and try again."),
                  CTrnWnds::kOwnrMnWnd, 0);
            WrtLg(QStringLiteral("TransferRecords - No Records to Transfer - Ended"));
            return 0;
        }
        const int idx = GlblSt::CurDstDrvIdx;
        const int opt = GtCurrDst();
        if (idx < 0) {
            WrtLg(QStringLiteral(" -- TrnRec -- INVALID Dest index -- "));
            return 0;
        }
        // The Transfer command starts afresh; a direct run keeps an Abort pressed at any time
        // since its Grab, which cleared the flag.
        if (usr) GlblSt::TrnAbrtFlg = 0;
        const int hm = (opt == 4 || opt == 8) ? 1 : 0;
        const CDrvLst* lst = GtDrvFctry()->GtDstLst();
        if (!lst) {
            WrtLg(QStringLiteral(" -- TrnRec -- INVALID Dest itr -- "));
            return 0;
        }
        CGrdDbStr* rws = setRws ? setRws : GtTLGrdDBPtr();
        if (!rws) {
            WrtLg(QStringLiteral(" -- TrnRec -- Grid db ptr INVALID -- "));
            return 0;
        }
        WrtLg(QStringLiteral("No of Records Selected to Transfer - %1").arg(rows.size()));
        GlblSt::TrnRsltFlg = 1;

        if (idx == lst->GtArrCnt()) {
            const int r = TrnFldStup(opt, rows, rws, usrCmd, run);
            if (r == 1 && m_pTrnWnds) m_pTrnWnds->PstGrdVwMsg(MsgIds::WM_TL_TRNCHK, 0, 0);
            if (usr) HdTrnStsDlg();
            return r;
        }

        WrtLg(QStringLiteral("TransferRecords - PRD Processing - Started"));
        if (opt <= 0) {
            WrtLg(QStringLiteral(" -- TrnRec -- Invalid Destination option index -- "));
            return 0;
        }
        CDriver* drv = lst->GtDrv(idx);
        if (!drv) {
            WrtLg(QStringLiteral(" -- TrnRec -- Driver pointer is INVALID -- "));
            return 0;
        }
        // Stop or Abort ended the run before its row came here: no transfer starts for it.
        if (!usr && IsRunEndd(run)) {
            DltRcdAdd4DrtTrans(usrCmd, rws);
            return 0;
        }
        // A direct run starts the driver's transfer with its first row and keeps it open.
        if (usr || !HsDrctTrn(run)) {
            drv->Prpr();
            drv->StTrnCnt(int(rows.size()));
            WrtLg(QStringLiteral(" -- TrnRec -- DriverFactory - StartTransfer Being Called"));
            if (drv->ChkApp() == -1) {
                WrtLg(QStringLiteral(" -- TrnRec -- Start transfer failed -- "));
                DltRcdAdd4DrtTrans(usrCmd, rws);
                if (usr) {
                    HdTrnStsDlg();
                    return 0;
                }
                // A direct run ends once, and only the row's own: Stop or an Abort may have
                // ended it meanwhile, and another run may be open by now.
                if (ClmRun(run) == 1) {
                    HdTrnStsDlg();
                    GlblSt::AbrtFlg = 1;
                    CmpltRun(run);
                }
                return 0;
            }
            if (!usr) {
                std::lock_guard lck(m_DrctTrnMtx);
                m_DrctTrn = CDrctTrn{run, idx};
            }
            if (ShTrnStsDlg(drv->GtLrgIcn(), usr ? int(rows.size()) : GlblSt::ExpItmCnt.load(),
                            usr ? CQueueMgr::kNoRun : run) == 0) {
                // Stop or Abort came as the row was handed over.
                DltRcdAdd4DrtTrans(usrCmd, rws);
                return 0;
            }
        }

        int ans = 0;
        int rslt = 1;
        // Resumes the document setup copies and could not, reported as a folder transfer's.
        CTrnFls fls{0, int(rows.size()), QString(), QString()};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const int rw = rows[i];
            if (rw >= rws->GtRwCnt()) {
                WrtLg(QStringLiteral(" -- TrnRec -- Iterator is greator than Grid Db Record Count -- 2 -- "));
                break;
            }
            if (GlblSt::TrnAbrtFlg == 1) {
                WrtLg(QStringLiteral("Transfer Aborted Called...Terminating "));
                HdTrnStsDlg();
                break;
            }
            // A direct run's rows go only while the run is open (Stop may end it at any moment).
            if (!usr && IsRunEndd(run)) break;
            StTrnStsTxt(TrnStsTxt(int(i) + 1, int(rows.size()), usr));
            QStringList cells;
            if (rws->GtRw(rw, cells) != 1 || cells.isEmpty()) continue;
            if (opt == 1 || opt == 2 || opt == 4 || opt == 8)
                ans = FillDataWrapperNTransfer(drv, cells, rw, hm, &fls);
            else if (opt == kTrnOptAdNts || opt == kTrnOptAdLnks || opt == kTrnOptAdLnksNts)
                ans = ProcessTransferOfNotesLinks(rw, drv, cells, hm, &fls);
            if (ans == 1) {
                if (m_pTrnWnds) m_pTrnWnds->StRowTrnSts(rw, drv->GtLnkNme(), QString());
            } else if (ans == -5) {
                GlblSt::TrnAbrtFlg = 1;
                rslt = 0;
                GlblSt::TrnRsltFlg = 0;
                HdTrnStsDlg();
                break;
            }
        }
        DltRcdAdd4DrtTrans(usrCmd, rws);
        if (usr) {
            HdTrnStsDlg();
            WrtLg(QStringLiteral(" -- TrnRec -- DriverFactory - EndTransfer Being Called"));
            drv->EndTrn(rslt);
        }
        RptTrnFls(fls, usr);
        if (m_pTrnWnds) m_pTrnWnds->PstGrdVwMsg(MsgIds::WM_TL_TRNCHK, 0, 0);
        WrtLg(QStringLiteral(" -- TrnRec -- TransferRecords - End -- "));
        return 1;
    });
    if (!usr) EndStpdSnd(run);
    if (res != -1) return res;
    HdTrnStsDlg();
    return 0;
}

void CBusLgc::ShTrnFlBx(int fld, int ttl, const QString& fldr, const QString& rsn)
{
    if (fld <= 0) return;
    const QString txt = QStringLiteral("%1 of %2 resumes could not be copied to %3: %4")
                            .arg(fld)
                            .arg(std::max(ttl, fld))
                            .arg(QDir::toNativeSeparators(fldr), rsn.isEmpty() ? QStringLiteral("the copy failed") : rsn);
    WrtLg(QStringLiteral(" -- TrnFldStup -- %1 -- ").arg(txt));
    ErrBx(txt, CTrnWnds::kOwnrMnWnd, 1);
}

void CBusLgc::RptTrnFls(const CTrnFls& fls, int usr)
{
    if (usr) {
        ShTrnFlBx(fls.fld, fls.ttl, fls.fldr, fls.rsn);
        return;
    }
    std::lock_guard lck(m_TrnFlsMtx);
    CTrnFls& d = m_DrctTrnFls;
    if (d.fld == 0) {
        d.fldr = fls.fldr;
        d.rsn = fls.rsn;
    }
    d.fld += fls.fld;
    d.ttl += fls.ttl;
}

void CBusLgc::InvEdTrnNClsStsDlg(int rslt)
{
    RunGrdVoid("InvEdTrnNClsStsDlg", [&] {
        HdTrnStsDlg();
        CTrnFls fls;
        {
            std::lock_guard lck(m_TrnFlsMtx);
            fls = std::exchange(m_DrctTrnFls, CTrnFls{});
        }
        ShTrnFlBx(fls.fld, fls.ttl, fls.fldr, fls.rsn);
        EndOpnDrctTrn(rslt, "InvEdTrnNClsStsDlg");
        if (m_pTrnWnds && m_pTrnWnds->HsStsDlg()) m_pTrnWnds->StPrgsPos(100);
    });
}

int CBusLgc::TrnFldStup(int opt, const QList<int>& rows, CGrdDbStr* rws, int usrCmd, std::uint64_t run)
{
    return RunGrd("TrnFldStup", 0, [&]() -> int {
        WrtLg(QStringLiteral(" -- TrnFldStup -- Transfer to Dest FOLDER - Begin -- "));
        const bool mv = GtTrnsfrFldrOpt() != 0;
        const int usr = IsUsrTrn(usrCmd);
        if (!rws) return 0;
        const QString fldr = TrnFldr(opt);
        if (fldr.isEmpty()) {
            ErrBx(QStringLiteral("Destination folder not accessible."), CTrnWnds::kOwnrMnWnd, 0);
            return 0;
        }
        if (m_pTrnWnds && !m_pTrnWnds->IsStsDlgVsbl() &&
            ShTrnStsDlg(QImage(), usr ? int(rows.size()) : GlblSt::ExpItmCnt.load(), usr ? CQueueMgr::kNoRun : run) == 0) {
            // Stop or Abort came as the row was handed over.
            DltRcdAdd4DrtTrans(usrCmd, rws);
            return 0;
        }

        bool fnd = false;
        int cpd = 0;
        CTrnFls fls{0, int(rows.size()), fldr, QString()};
        QStringList lstCells;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const int rw = rows[i];
            if (rw >= rws->GtRwCnt()) {
                WrtLg(QStringLiteral(" -- TrnFldStup -- Iterator is greator than Grid Db Record Count -- 1 -- "));
                break;
            }
            if (GlblSt::TrnAbrtFlg == 1) {
                WrtLg(QStringLiteral(" -- Busn -- TrnFldStup -- Transfer Aborted Called...Terminating -- "));
                HdTrnStsDlg();
                break;
            }
            // A direct run's rows go only while the run is open (Stop may end it at any moment).
            if (!usr && IsRunEndd(run)) break;
            QStringList cells;
            if (rws->GtRw(rw, cells) != 1 || cells.isEmpty()) continue;
            lstCells = cells;
            const QString src = cells.value(kClFlPth).trimmed();
            const QString nme = cells.value(kClFlNme);
            if (!QFileInfo::exists(src)) {
                ErrBx(QStringLiteral("The resume file \"%1\" moved or deleted.").arg(src), CTrnWnds::kOwnrToolWnd, 1);
                if (m_pTrnWnds) m_pTrnWnds->SelCurRw();
                continue;
            }
            fnd = true;
            if (src.isEmpty() || nme.compare(QStringLiteral("0"), Qt::CaseInsensitive) == 0 || IsSrcEqDstFldr(src, fldr) == 1)
                continue;
            // The copy takes a name of its own, so two rows of the same name never meet.
            QString why;
            const QString trgt = CpyToUnq(src, fldr, nme, &why);
            if (trgt.isEmpty()) {
                WrtLg(QStringLiteral(" -- TrnFldStup -- Could not copy -- %1").arg(src));
                if (fls.rsn.isEmpty()) fls.rsn = why;
                ++fls.fld;
                continue;
            }
            ++cpd;
            // A move takes the source away only once its copy is in place.
            if (mv) QFile::remove(src);
            if (m_pTrnWnds) m_pTrnWnds->StRowTrnSts(rw, trgt, QString());
            StTrnStsTxt(TrnStsTxt(int(i) + 1, int(rows.size()), usr));
        }
        DltRcdAdd4DrtTrans(usrCmd, rws);
        // Copies that failed were shown as nothing at all, with the empty folder opened.
        const bool allFld = fls.fld > 0 && cpd == 0;
        RptTrnFls(fls, usr);
        if (fnd && !allFld) {
            if (m_pTrnWnds) m_pTrnWnds->OpnFldr(fldr, false);
            QStringList attchs;
            SetAttachmentsForTheRecord(lstCells, attchs, 0);
        }
        WrtLg(QStringLiteral(" -- TrnFldStup -- Transfer to Dest folder - End -- "));
        return allFld ? 0 : 1;
    });
}

// ---- A direct run's driver transfer -----------------------------------------------------------
// Started by the worker's send of the run's first row and ended once: by the send that finds
// its run ended, else by whatever ends the run while no send is under way, else by the next
// run's first send.

void CBusLgc::MrkDrctSnd()
{
    std::lock_guard lck(m_DrctTrnMtx);
    m_bInDrctSnd = true;
}

bool CBusLgc::HsDrctTrn(std::uint64_t run)
{
    CDrctTrn lft;
    {
        std::lock_guard lck(m_DrctTrnMtx);
        if (m_DrctTrn.idx < 0) return false;
        if (m_DrctTrn.run == run) return true;
        lft = std::exchange(m_DrctTrn, CDrctTrn{});
    }
    EndDrvTrn(lft, 0, "TrnRec");
    return false;
}

void CBusLgc::EndStpdSnd(std::uint64_t run)
{
    {
        std::lock_guard lck(m_DrctTrnMtx);
        m_bInDrctSnd = false;
    }
    // Read after the mark is gone: a run ended before this is ours to end, one ended after it
    // is its ender's.
    if (!IsRunEndd(run)) return;
    GlblSt::DrctTrnIdx = 0;
    CDrctTrn trn;
    {
        std::lock_guard lck(m_DrctTrnMtx);
        if (m_DrctTrn.idx < 0 || m_DrctTrn.run != run) return;
        trn = std::exchange(m_DrctTrn, CDrctTrn{});
    }
    EndDrvTrn(trn, 0, "EndStpdSnd");
}

int CBusLgc::EndOpnDrctTrn(int rslt, const char* who)
{
    CDrctTrn trn;
    {
        std::lock_guard lck(m_DrctTrnMtx);
        if (m_bInDrctSnd || m_DrctTrn.idx < 0) return 0;
        trn = std::exchange(m_DrctTrn, CDrctTrn{});
    }
    EndDrvTrn(trn, rslt, who);
    return 1;
}

void CBusLgc::EndDrvTrn(const CDrctTrn& trn, int rslt, const char* who)
{
    const QString tag = QString::fromLatin1(who);
    CDriver* drv = CDriverFactory::GtDrv(GtDrvFctry()->GtDstLst(), trn.idx);
    if (!drv) {
        WrtLg(QStringLiteral(" -- %1 -- Invalid driver pointer -- ").arg(tag));
        return;
    }
    WrtLg(QStringLiteral(" -- %1 -- DriverFactory - EndTransfer Being Called").arg(tag));
    drv->EndTrn(rslt);
}

void CBusLgc::DltRcdAdd4DrtTrans(int usrCmd) { DltRcdAdd4DrtTrans(usrCmd, nullptr); }

void CBusLgc::DltRcdAdd4DrtTrans(int usrCmd, CGrdDbStr* setRws)
{
    RunGrdVoid("DltRcdAdd4DrtTrans", [&] {
        if (IsUsrTrn(usrCmd)) return;
        CGrdDbStr* rws = setRws ? setRws : GtTLGrdDBPtr();
        if (!rws) {
            WrtLg(QStringLiteral(" -- DltRcdAdd4DrtTrans -- Grid db ptr INVALID -- "));
            return;
        }
        if (rws->GtRwCnt() > 0 && rws->DelRw(0) == 1) DecGrdResCnt();
    });
}

// ---- Destination ----------------------------------------------------------------------------

namespace {
// The current destination product driver, when it has its table; each missing piece logs
// its line under the operation's tag.
CPRDDriver* CurPrdDrv(const QString& tag)
{
    const auto bad = [&](const char* what) {
        WrtLg(QStringLiteral(" -- %1 -- %2 -- ").arg(tag, QString::fromLatin1(what)));
        return nullptr;
    };
    const CDrvLst* lst = GtDrvFctry()->GtDstLst();
    if (!lst) return bad("INVALID driver iterator pointer");
    const int idx = GlblSt::CurDstDrvIdx;
    if (idx < 0 || idx >= lst->GtArrCnt()) return bad("INVALID Dest index");
    auto* drv = dynamic_cast<CPRDDriver*>(lst->GtDrv(idx));
    if (!drv) return bad("INVALID driver pointer");
    if (!drv->GtPRDDll()) return bad("INVALID prd data class pointer");
    return drv;
}
}  // namespace

int CBusLgc::OpnDest(int chkOnly)
{
    return RunGrd("OpnDest", 0, [&]() -> int {
        const CDrvLst* lst = GtDrvFctry()->GtDstLst();
        if (lst && GlblSt::CurDstDrvIdx == lst->GtArrCnt()) {
            const QString fldr = TrnFldr(GtCurrDst());
            // A folder that cannot be made is said as a transfer to it says it.
            if (fldr.isEmpty()) {
                ErrBx(QStringLiteral("Destination folder not accessible."), CTrnWnds::kOwnrToolWnd, 1);
                return 0;
            }
            if (m_pTrnWnds) m_pTrnWnds->OpnFldr(fldr, true);
            return 1;
        }
        CPRDDriver* drv = CurPrdDrv(QStringLiteral("OpnDest"));
        if (!drv) return 0;
        CPRDDll* dll = drv->GtPRDDll();
        if (dll->IsInstalled() == 0) {
            ErrBx(QString::fromLatin1(kPrdNtInstldMsg), CTrnWnds::kOwnrMnWnd, 1);
            return 0;
        }
        if (chkOnly == 1) return 1;
        dll->RunApp();
        return 1;
    });
}

CPRDDll* CBusLgc::GtPrdClsPtr(QString& flNme)
{
    return RunGrd("GtPrdClsPtr", static_cast<CPRDDll*>(nullptr), [&]() -> CPRDDll* {
        CPRDDriver* drv = CurPrdDrv(QStringLiteral("GtPrdClsPtr"));
        if (!drv) return nullptr;
        flNme = drv->GtFlNme();
        drv->nvShSetAction(9, Win1252::fromUnicode(drv->GtClngAppNme()).constData(), 0);
        drv->GtPRDDll()->TxEnd();
        return drv->GtPRDDll();
    });
}

CPRDDll* CBusLgc::GtPrdClsPtr()
{
    return RunGrd("GtPrdClsPtr 1", static_cast<CPRDDll*>(nullptr), [&]() -> CPRDDll* {
        CPRDDriver* drv = CurPrdDrv(QStringLiteral("GtPrdClsPtr 1"));
        return drv ? drv->GtPRDDll() : nullptr;
    });
}

int CBusLgc::GtDstFldsInMap(CDstFldMap& mp)
{
    return RunGrd("GtDstFldsInMap", 0, [&]() -> int {
        QString flNme;
        CPRDDll* dll = GtPrdClsPtr(flNme);
        if (!dll) {
            WrtLg(QStringLiteral(" -- GtDstFldsInMap -- Prd class pointer invalid -- "));
            return 0;
        }
        mp.clear();
        std::array<char, 260> buf{};
        for (int id = 0; id < TL_PRD_MAX_FIELDS; ++id) {
            buf.fill('\0');
            dll->getTagDetails(id, buf.data(), int(buf.size()));
            if (buf[0] != '\0') mp.insert(id, Win1252::toUnicode(QByteArrayView(buf.data())));
        }
        return 1;
    });
}

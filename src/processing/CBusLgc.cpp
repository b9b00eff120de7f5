/*
 * Prepares a grab run, publishes its settings and hands each worker record on to the grid or to a
 * direct transfer. StrtPrcResms and AllGrdStrGrbPrc run on the Grab command; AllGrdStrGrbPrc
 * creates or reuses the result set and ends in PblshRunCtx, which snapshots keyword, mode and
 * destination settings into a new CRunCtx shared with the queue manager under m_ctxMtx.
 * SndMsgToRfsGrd reads each record's own snapshot rather than the live globals, and settles run
 * ends with the queue manager through ClmRun, IsRunEndd and CmpltRun so that a run is ended once.
 * Most entry points wrap their bodies in RunGrd with a fallback answer.
 */
#include "CBusLgc.h"

#include "CBusStps.h"
#include "CBusWnds.h"
#include "CDstTplMnu.h"
#include "CQueueMgr.h"
#include "CQueueRec.h"
#include "CRunSink.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "platform/Paths.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>

CBusLgc::CBusLgc() : m_pMnCtx(std::make_unique<QObject>())
{
    // The context object moves to the application's thread so that calls queued through it run
    // there even when this object is made on another thread; without an application it stays where
    // it was made.
    if (QCoreApplication* app = QCoreApplication::instance()) m_pMnCtx->moveToThread(app->thread());
    m_RcrtStsUse.clear();
    m_JbCtgUse.clear();
    m_FrstNmePrt.clear();
    m_LstNmePrt.clear();
    // Loads the captions file only when none is loaded yet (frc 0).
    LdUsrFldsUISts(0);
    m_SrchrDll.Ld();
}

CBusLgc::~CBusLgc()
{
    // The context object is released first, so calls still queued through it die before the rest
    // is torn down.
    m_pMnCtx.reset();
    m_RcrtStsUse.clear();
    m_JbCtgUse.clear();
    m_FrstNmePrt.clear();
    m_LstNmePrt.clear();
    SvFldUiSts();
    m_SrchrDll.Free();
    m_SelDstOpts.clear();
    // The menu is destroyed explicitly; the unique_ptr still deletes the object when the members
    // go.
    if (m_pDstTplMnu) m_pDstTplMnu->DstryMnu();
}

void CBusLgc::StDstTplMnu(std::unique_ptr<CDstTplMnu> mnu) { m_pDstTplMnu = std::move(mnu); }

// ---- The grab run ----------------------------------------------------------------------

int CBusLgc::CurGrdDbEmpt() const
{
    const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
    const CGrdDbStr* str = db ? db->GtGrdDbStr() : nullptr;
    // A missing set or row store counts as empty, just as zero rows do.
    return (!str || str->GtRwCnt() <= 0) ? 1 : 0;
}

void CBusLgc::ShBlnkPrvw()
{
    m_pWnds->ShEmptRes(1, QString());
    m_pWnds->ClrKwdCmb(0);
}

int CBusLgc::StrtPrcResms()
{
    return RunGrd("StrtPrcResms", 0, [&] {
        const int src = GtGrbSrc();
        if (m_pWnds && m_pWnds->HsPrvw() && CurGrdDbEmpt()) ShBlnkPrvw();
        GlblSt::SvdResLdFlg = 0;
        const int ppd = IsPpdSrc(src);
        if (m_pStps) m_pStps->SveLstSelRwInfInGrdStr();
        GlblSt::PpdGrdFlg = 0;
        // A direct transfer to a product driver shows its status dialog from the start; the
        // folder destination has no driver and a page parser shows it later.
        if (GtShwGrdBfrTrnsfr(0) == 0 && !ppd) {
            CDriverFactory* fct = GtDrvFctry();
            const CDriver* drv = CDriverFactory::GtDrv(fct->GtDstLst(), GlblSt::CurDstDrvIdx);
            if (drv && m_pStps) m_pStps->ShTrnStsDlg(drv->GtLrgIcn(), 0);
        }
        if (m_pStps) m_pStps->BgEnuPrc();
        return 1;
    });
}

int CBusLgc::AllGrdStrGrbPrc(int wthnRes, int noAccm)
{
    return RunGrd("AllGrdStrGrbPrc", 0, [&] {
        CGrddbFctry* fct = GtGrdDbFctryPtr();
        // Only a plain grab (not within results, accumulation allowed) shown in the grid first may
        // reuse the current set.
        if (wthnRes == 0 && noAccm == 0 && GtShwGrdBfrTrnsfr(0) == 1) {
            if (CurGrdDbEmpt()) {
                GlblSt::NwRsFlg = 0;
                // An empty current set loses its temporary files and the new-results flag before
                // reuse is decided.
                fct->DelGrdDbTmpFls(fct->GtCurIdx());
            }
            // When results may accumulate, the found count so far becomes the base and the current
            // set is reused without creating one; the context is still published so that queued
            // records target that set.
            if (m_pStps && m_pStps->CnAccmlteRslts() == 1) {
                GlblSt::PrvFndCnt = GlblSt::GrdResCnt.load();
                PblshRunCtx();
                return 1;
            }
        }
        if (m_pWnds && m_pWnds->HsPrvw() && GtShwGrdBfrTrnsfr(1) == 1)
            ShBlnkPrvw();
        else
            m_nPrvGrdDbIdx = fct->GtCurIdx();
        if (m_pWnds && m_pWnds->HsMnWnd()) {
            m_pWnds->PrpGrd4NwRsts(0);
            if (!GlblSt::SvdResLdFlg) m_pWnds->HndNvgBtn(GlblSt::RunKnd == kGrbMdWthnRes ? 2 : 1);
            m_pWnds->StFndCntTxt(QString(), 1);
        }
        const QString kwd = ChkKwdStr() == 1 ? GtKwdStr() : QString();
        // Reset before creation, so a failed creation leaves no count from the previous run.
        GlblSt::SrchTrmCnt = 0;
        CGrdDb* db = fct->CrtGrdDB(kwd, wthnRes);
        if (GtShwGrdBfrTrnsfr(0) == 1) StSvdSrchResNme(QString());
        if (!db) {
            WrtLg(QStringLiteral(" -- AllGrdStrGrbPrc -- Could not get GridDb Store Pointer So returning"));
            return -1;
        }
        // Search terms are built when a keyword search is on or keyword columns are shown; three
        // found keywords give SrchTrmCnt 3.
        if ((ChkKwdStr() == 1 || GlblSt::KwdColFlg) && db->GtKwdDta()) {
            QStringList kwds;
            db->GtKwdDta()->GtFndKwds(kwds);
            m_KwdSrchr.BldTrms(kwds, int(kwds.size()));
            GlblSt::SrchTrmCnt = int(kwds.size());
        }
        GtFtrMgrPtr()->IntClmnValMap();
        if (m_pWnds && m_pWnds->HsGrdVw()) m_pWnds->StNwRsVals(10, -1, -1);
        // Published last, so the context sees the new set as current and the final term count.
        PblshRunCtx();
        return 1;
    });
}

void CBusLgc::PblshRunCtx()
{
    // A new context each time; records already queued keep the one they were given.
    auto ctx = std::make_shared<CRunCtx>();
    ctx->kwdActv = ChkKwdStr();
    ctx->kwdTxt = ctx->kwdActv ? GtKwdStr() : QString();
    ctx->kwdColFlg = GlblSt::KwdColFlg;
    ctx->grbMd = GlblSt::RunKnd;
    ctx->shwGrdFrst = GtShwGrdBfrTrnsfr(0);
    ctx->dstIdx = GlblSt::CurDstDrvIdx;
    ctx->currDst = GtCurrDst();
    CGrddbFctry* fct = GtGrdDbFctryPtr();
    ctx->trgtIdx = fct->GtCurIdx();
    ctx->trgt = fct->GtGrdDbRef(ctx->trgtIdx);
    if (ctx->trgt && ctx->trgt->GtKwdDta() && (ctx->kwdActv || ctx->kwdColFlg))
        ctx->trgt->GtKwdDta()->GtFndKwds(ctx->srchTrms);
    ctx->srchTrmCnt = GlblSt::SrchTrmCnt;
    CRunCtxPtr pub = std::move(ctx);
    {
        // The pointer is swapped under the lock that GtRunCtx takes; the context itself is built
        // outside it.
        std::lock_guard lock(m_ctxMtx);
        m_RunCtx = pub;
    }
    if (m_pQueMgr) m_pQueMgr->StRunCtx(pub);
}

CRunCtxPtr CBusLgc::GtRunCtx() const
{
    std::lock_guard lock(m_ctxMtx);
    // Returns a copy of the shared pointer, so the caller keeps the context alive after the lock
    // is released.
    return m_RunCtx;
}

// ---- The worker's steps --------------------------------------------------------------------

int CBusLgc::SndMsgToRfsGrd(int cnt, const CQueueRec& rec)
{
    return RunGrd("SndMsgToRfsGrd", 0, [&] {
        const CRunCtx* ctx = rec.GtRunCtx().get();
        // A record without a context falls back on the live settings.
        const int shwGrdFrst = ctx ? ctx->shwGrdFrst : GtShwGrdBfrTrnsfr(0);
        const int grbMd = ctx ? ctx->grbMd : GlblSt::RunKnd.load();
        // Grid-first and within-results runs only refresh the grid by the count; the
        // direct-transfer path below serves the rest.
        if (shwGrdFrst != 0 || grbMd == kGrbMdWthnRes) {
            if (m_pSnk) m_pSnk->RfrshGrd(cnt);
            return 1;
        }
        // The record's own result set: the current one may be another by now (an aborted run
        // drops its empty set, a new grab makes one).
        CGrdDbStr* rws = ctx && ctx->trgt ? ctx->trgt->GtGrdDbStr() : nullptr;
        const std::uint64_t run = rec.GtRunId();
        if (m_sndHk) m_sndHk(kSndRowAdded);
        // A row that does not go to the destination goes with its run.
        const auto drop = [&] {
            if (rws)
                DltRcdAdd4DrtTrans(0, rws);
            else if (m_pStps)
                m_pStps->DltRcdAdd4DrtTrans(0);
        };
        if (GlblSt::TrnAbrtFlg == 1) {
            // The run's end is taken once: Stop, or the Abort itself, may have ended it.
            if (ClmRun(run) != 1) {
                // A caller that loses the claim only drops its row and returns 0, leaving the
                // abort flag and the dialog alone.
                drop();
                return 0;
            }
            GlblSt::AbrtFlg = 1;
            // The dialog is closed and the row dropped before CmpltRun, so the run completes with
            // nothing of it left.
            if (m_pStps) m_pStps->InvEdTrnNClsStsDlg(1);
            drop();
            CmpltRun(run);
            WrtLg(QStringLiteral(" -- SndMsgToRfsGrd -- Transfer Aborted Called...Terminating -- "));
            return 0;
        }
        // A run that ended while its record was converted sends nothing to the destination.
        if (IsRunEndd(run)) {
            drop();
            return 0;
        }
        if (m_sndHk) m_sndHk(kSndToDst);
        // With a known set the transfer is tied to the run and goes on only while that run is
        // open; otherwise the steps object transfers on the current set and 1 is returned.
        if (rws) return TrnRec({0}, 0, rws, run);
        if (m_pStps) m_pStps->TrnRec({0}, 0);
        return 1;
    });
}

void CBusLgc::EndDrctTrn(const CRunCtx*)
{
    if (!m_pStps) return;
    m_pStps->InvEdTrnNClsStsDlg(1);
    // The context is not used: the transfer is ended and the current set is dropped if the run
    // left it empty.
    m_pStps->DelCurEmptGrdDb(0);
}

int CBusLgc::EndAbrtdRun()
{
    return RunGrd("EndAbrtdRun", 0, [&] {
        if (GlblSt::GrbBsyFlg != 1) return 0;
        // The queue manager must grant the end as well, so a run whose record is still with the
        // worker is left to SndMsgToRfsGrd.
        if (m_pQueMgr && m_pQueMgr->ClmIdlRunEnd() != 1) return 0;
        GlblSt::AbrtFlg = 1;
        EndDrctTrn(nullptr);
        if (m_pSnk) m_pSnk->OnGrbCmplt();
        WrtLg(QStringLiteral(" -- EndAbrtdRun -- Transfer Aborted -- "));
        return 1;
    });
}

bool CBusLgc::IsRunEndd(std::uint64_t run) const
{
    // kNoRun never counts as ended, and without a queue manager no run does.
    return run != CQueueMgr::kNoRun && m_pQueMgr && !m_pQueMgr->IsRunOpn(run);
}

int CBusLgc::ClmRun(std::uint64_t run)
{
    if (!m_pQueMgr) return 1;
    // kNoRun claims the current run's end; any other id claims that run's.
    return run == CQueueMgr::kNoRun ? m_pQueMgr->ClmRunEnd() : m_pQueMgr->ClmRunEnd(run);
}

void CBusLgc::CmpltRun(std::uint64_t run)
{
    // The worker's sink completes run only while it is the run the main window shows open.
    if (m_pQueMgr && m_pSnk && m_pSnk == m_pQueMgr->GtSnk()) {
        m_pQueMgr->CmpltRun(run);
        return;
    }
    // Otherwise the sink is told directly that the grab completed.
    if (m_pSnk) m_pSnk->OnGrbCmplt();
}

// ---- Services of the application object ------------------------------------------------

void CBusLgc::IntAddrFmtNDstOpts()
{
    RunGrdVoid("IntAddrFmtNDstOpts", [&] {
        m_AddrFmtDll.FrInit(0);
        LdSelDstOpts();
    });
}

void CBusLgc::LdSelDstOpts()
{
    RunGrdVoid("LdSelDstOpts", [&] {
        m_SelDstOpts.clear();
        QString drv = GtLnkNme();
        // The ".prd" extension is stripped, ignoring case, before the name looks up its
        // destination list: "Crm.PRD" becomes "Crm".
        drv.replace(QStringLiteral(".prd"), QString(), Qt::CaseInsensitive);
        GtAddHdDstLst(drv, m_SelDstOpts);
    });
}

int CBusLgc::IsPpdSpsBlkDta(const CDriver* drv)
{
    // Only page-parser drivers qualify; a null driver gives 0.
    return drv && drv->GtKnd() == CDriver::kPpd && drv->IsSpsBlkDta() == 1 ? 1 : 0;
}

void CBusLgc::DltAllTmpFls()
{
    RunGrdVoid("DltAllTmpFls", [&] {
        const QString wrk = GtUtls()->GtWrkDir();
        // Without a working folder nothing is deleted, rather than joining the subfolder onto an
        // empty path.
        if (wrk.isEmpty()) return;
        CUtls::DelAllFls(Paths::join(wrk, QString::fromLatin1(kTmpCnvDir)));
    });
}

int CBusLgc::LdUsrFldsUISts(int frc)
{
    return RunGrd("LdUsrFldsUISts", 0, [&] {
        // The lock covers the check and the load together, so two threads cannot both load the
        // file.
        std::lock_guard lock(m_UsrFldMtx);
        if (m_UsrFldMgr.IsStsFleLdd() && frc != 1) return 1;
        return m_UsrFldMgr.CrtNLdStFle(Paths::join(GtUtls()->GtWrkDir(), QString::fromLatin1(kUsrFldStsFl)));
    });
}

int CBusLgc::SvFldUiSts()
{
    return RunGrd("SvFldUiSts", 0, [&] {
        std::lock_guard lock(m_UsrFldMtx);
        return m_UsrFldMgr.SvFldUiSts();
    });
}

QString CBusLgc::GtLnkNme() const
{
    return RunGrd("Busn", "GtLnkNme", QString(), [&] {
        const CDrvLst* lst = GtDrvFctry()->GtDstLst();
        const int cnt = lst ? lst->GtArrCnt() : 0;
        const int idx = GlblSt::CurDstDrvIdx;
        // The folder destination sits one past the last driver, so an index equal to the count
        // names it; an index with no driver found gives "".
        if (idx == cnt) return QString::fromLatin1(kFldrDstNme);
        const CDriver* drv = CDriverFactory::GtDrv(lst, idx);
        return drv ? drv->GtFlNme() : QString();
    });
}

CKwdEnv CBusLgc::GtKwdEnv() const
{
    CKwdEnv env;
    // Only the searcher pointer is set; it points into this object and is valid while the object
    // lives.
    env.srchr = &m_SrchrDll;
    return env;
}

// Run control of the main window: opening and completing runs, the status display and the
// messages of the driver threads, the worker and other processes.
#include "CMainFrame.h"
#include "preview/CTLPreviewView.h"

#include "CTlDlg.h"
#include "core/CLogFile.h"
#include "core/CTlAppBs.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CEmlHldr.h"
#include "core/plugins/CPPDDriver.h"
#include "grid/CTLGridView.h"
#include "platform/Desktop.h"
#include "processing/CBusLgc.h"
#include "processing/CBusStps.h"
#include "processing/CQueueMgr.h"
#include "processing/CSrcEnu.h"
#include "processing/CSrcWndHldr.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScopedValueRollback>

#include <unistd.h>

namespace {
bool IsCls(const QString& cls, const char* nme) { return cls.compare(QLatin1String(nme), Qt::CaseInsensitive) == 0; }
}  // namespace

LRESULT CMainFrame::OnMsg(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case MsgIds::WM_CLOSE: OnClose(); return 0;
    case MsgIds::WM_COMMAND: {
        const int id = int(wParam & 0xFFFF);
        if (id == kCmdGrb) {
            OnGrbCmd();
            return 1;
        }
        return RunCmd(id) ? 1 : 0;
    }
    case MsgIds::WM_SYSCOMMAND:
        // The desktop's close of this window only hides it, as its close button does.
        if ((wParam & 0xFFF0) == MsgIds::SC_CLOSE) close();
        return 0;
    case MsgIds::WM_TL_GRBSTRT:
        OnGrbStrt();
        // The run opened, for the driver to name in its end messages.
        return m_pQueMgr ? LRESULT(m_pQueMgr->GtOpnRun()) : 1;
    case MsgIds::WM_TL_GRBCMPLT: OnRunCmpltMsg(std::uint64_t(wParam)); return 1;
    case MsgIds::WM_TL_DRVDN: OnChkNStpPrcs(std::uint64_t(wParam)); return 1;
    case MsgIds::WM_TL_RFRSGRD: RfrshGrd(int(lParam)); return 1;
    case MsgIds::WM_TL_EPNEML: return OnEpnPrsng(std::uint64_t(wParam), lParam);
    case MsgIds::WM_TL_EPNSTS: {
        // lParam: the address of the status text, valid while the sender waits.
        const auto* txt = reinterpret_cast<const QString*>(lParam);
        return OnEpnSts(txt ? *txt : QString());
    }
    case kMsgPpdSts: {
        const auto* txt = reinterpret_cast<const QString*>(lParam);
        return OnPpdSts(txt ? *txt : QString());
    }
    case kMsgPpdRec: return OnPpdRec(std::uint64_t(wParam), lParam);
    case kMsgRlyt:
        move(pos() + QPoint(1, 0));
        move(pos() - QPoint(1, 0));
        return 0;
    case kMsgExt: OnExt(); return 0;
    default: return 0;
    }
}

// ---- Display operations ----------------------------------------------------------------------

void CMainFrame::StFndCntTxt(const QString& txt, int flg)
{
    m_FndCntTxt = txt;
    if (!m_pCntLbl) return;
    if (flg == 0) m_pCntLbl->setUpdatesEnabled(false);
    m_pCntLbl->setText(txt);
    if (flg == 0) m_pCntLbl->setUpdatesEnabled(true);
    m_pCntLbl->update();
}

QString CMainFrame::GtFndCntTxt() { return m_FndCntTxt; }

void CMainFrame::UpdPrvNxtBtns()
{
    if (m_pPrvwVw) m_pPrvwVw->UpdPrvNxtBtns();
}

void CMainFrame::StStsTxt(const QString& txt, int flg)
{
    m_StsTxt = txt.trimmed();
    if (!m_pStsLbl) return;
    m_pStsLbl->setText(m_StsTxt);
    if (flg == 1) m_pStsLbl->repaint();
}

void CMainFrame::StPrgsFlTxt(const QString& txt)
{
    m_PrgsTxt = txt.trimmed();
    if (m_pPrgsLbl) m_pPrgsLbl->setText(m_PrgsTxt);
    if (m_pPrgsBr && m_nPrgsStp > 0) {
        // The bar goes round: past its end it starts again, so it always moves.
        int v = m_pPrgsBr->value() + m_nPrgsStp;
        if (v > m_pPrgsBr->maximum()) v = m_pPrgsBr->minimum();
        m_pPrgsBr->setValue(v);
    }
}

void CMainFrame::RstStsTxts(const QString& prgs, const QString& sts)
{
    StPrgsFlTxt(prgs);
    StStsTxt(sts, 0);
    if (CBusLgc* bus = m_pBus) bus->UpdPrcFleCntr(QString());
}

void CMainFrame::RstPrgsBr()
{
    if (!m_pPrgsBr) return;
    m_pPrgsBr->setRange(0, 100);
    m_pPrgsBr->setValue(0);
    m_nPrgsStp = 1;
    StPrgsFlTxt(m_PrgsTxt);
}

void CMainFrame::ClrPrgsBr()
{
    if (m_pPrgsBr) m_pPrgsBr->setValue(0);
    m_nPrgsStp = 0;
}

int CMainFrame::StRowTrnSts(int row, const QString& t1, const QString& t2)
{
    return m_pGrdVw ? m_pGrdVw->StTranStsBmp(row, t1, t2) : 0;
}

int CMainFrame::IsEmlSrc() const
{
    const int src = GtGrbSrc();
    return src >= CSrcEnu::kEpnFrst && src <= CSrcEnu::kEpnLst ? 1 : 0;
}

void CMainFrame::RfrshGrd(int cnt)
{
    if (m_pGrdVw) m_pGrdVw->AddNewRecordInGrid(cnt);
}

// ---- Opening and completing a run ----------------------------------------------------------

std::uintptr_t CMainFrame::FndTrgtWnd()
{
    if (!m_pDsk || !m_pDsk->available()) return 0;
    // Our own windows (the tool and main windows, dialogs) are known by their process.
    const long ownPid = long(::getpid());
    for (const WndId w : m_pDsk->stackingOrder()) {
        if (!m_pDsk->exists(w) || !m_pDsk->isShown(w)) continue;
        if (m_pDsk->windowPid(w) == ownPid) continue;
        const QString cls = GtWndCls(*m_pDsk, w);
        // The desktop itself: its icon view is the target (its class reads as the icon view's).
        if (IsCls(cls, "Progman") || IsCls(cls, "SHELLDLL_DefView")) {
            GlblSt::TrgtWnd = w;
            return w;
        }
        if (IsCls(cls, "TL Busy(Dialog)") || IsCls(cls, "BaseBar")) continue;
        const QSize sz = m_pDsk->clientSize(w);
        if (sz.width() <= 0 || sz.height() <= 0) continue;
        GlblSt::TrgtWnd = w;
        return w;
    }
    return 0;
}

void CMainFrame::OnGrbCmd()
{
    // The start owns its run until its driver has started: a Grab handled while it waits would
    // open a run of its own under it.
    if (m_bGrbStrtng) {
        WrtLg(QStringLiteral(" -- OnGrbCmd -- a Grab is still starting; refused -- "));
        return;
    }
    const QScopedValueRollback strtng(m_bGrbStrtng, true);
    FndTrgtWnd();
    StSrchKwdTxt(QString());
    OnGrbStrt();
    const std::uint64_t run = m_pQueMgr ? m_pQueMgr->GtOpnRun() : CQueueMgr::kNoRun;
    // Without the business logic nothing would ever complete the run just opened; a failed
    // start completes that run only.
    if (!m_pBus || m_pBus->StrtPrcResms() == 0) OnRunCmpltMsg(run);
}

void CMainFrame::OnGrbStrt()
{
    // Free before the run shows open: the worker never finds it open with its end taken.
    if (m_pQueMgr) m_pQueMgr->OpnRunEnd();
    GlblSt::GrbBsyFlg = 1;
    GlblSt::PrcsdFlCnt = 0;
    GlblSt::ScndFlCnt = 0;
    StPrgsFlTxt(QString());
    StStsTxt(QStringLiteral("Processing..."), 0);
    GlblSt::RsPrpdFlg = 0;
    GlblSt::RsltsAvlFlg = 0;
    GlblSt::AbrtFlg = 0;
    GlblSt::TrnAbrtFlg = 0;
    GlblSt::PpdItmFlg = 0;
    GlblSt::NoVldtFlg = 0;
    StDrvAbrtFlg(0);
    RstPrgsBr();
    StMnFrmTtl(QString());
    GlblSt::EmlSrcHitFlg = 0;
    GlblSt::RunKnd = 0;
    GlblSt::FrstRecFlg = 0;
    UpdCmdUI();
    WrtLg(QStringLiteral(" -- GRAB LOCK RESOURCE -- "));
}

void CMainFrame::OnGrbCmplt()
{
    // Whatever completes the run takes its end: a worker or transfer on its way to end it
    // leaves it alone.
    if (m_pQueMgr) m_pQueMgr->ClmRunEnd();
    // A driver call still running belongs to the run that ends here: its callbacks are answered
    // as after a Stop, and its return changes nothing of a run opened later.
    EndDrvRuns();
    const int cnt = GlblSt::GrdResCnt.load();
    if (cnt <= 0) ShEmptRes(2, QString());
    ClrPrgsBr();
    GlblSt::DrctTrnIdx = 0;
    // A direct run's driver transfer ends with the run (Stop between its rows leaves it open).
    if (CBusLgc* bus = m_pBus) bus->EndOpnDrctTrn(0, "OnGrbCmplt");
    GlblSt::GrbBsyFlg = 0;
    GlblSt::PrcsdFlCnt = 0;
    GlblSt::ScndFlCnt = 0;
    if (cnt > 0) GlblSt::RsltsAvlFlg = 1;
    StPrgsFlTxt(QString());
    StStsTxt(QString(), 0);
    if (CBusLgc* bus = m_pBus) bus->UpdPrcFleCntr(QString());
    GlblSt::RsPrpdFlg = 0;
    GlblSt::PpdItmFlg = 0;
    GlblSt::AutoSrcTrckFlg = 1;
    StMnFrmTtl(GtSvdSrchResNme());
    if (isVisible()) {
        raise();
        activateWindow();
    }
    if (GtShwGrdBfrTrnsfr(0) == 1) {
        const int accm = m_pStps ? m_pStps->CnAccmlteRslts() : 0;
        const int prv = GlblSt::PrvFndCnt.load();
        if (accm == 1 && cnt == prv && prv > 0 && (!IsEmlSrc() || GlblSt::EmlSrcHitFlg)) {
            QWidget* own = m_pTlDlg ? static_cast<QWidget*>(m_pTlDlg.data()) : this;
            QMessageBox::critical(own, QString::fromLatin1(kCptn), QString::fromLatin1(kNoResMsg));
            GlblSt::PrvFndCnt = 0;
        }
    }
    GlblSt::RunKnd = 0;
    GlblSt::FrstRecFlg = 0;
    if (GtShwGrdBfrTrnsfr(0) == 0) m_pSvcs->HdTrnStsDlg();
    UpdCmdUI();
    WrtLg(QStringLiteral(" -- GRAB COMPLETE RESOURCE -- "));
}

void CMainFrame::OnRunCmpltMsg(std::uint64_t run)
{
    if (run != CQueueMgr::kNoRun && m_pQueMgr && m_pQueMgr->ClmRunEnd(run) != 1) {
        WrtLg(QStringLiteral(" -- OnRunCmpltMsg -- the run %1 has ended already -- ").arg(run));
        return;
    }
    OnGrbCmplt();
}

int CMainFrame::PrpGrd4NwRsts(int frc)
{
    const int accm = m_pStps ? m_pStps->CnAccmlteRslts() : 0;
    if (frc == 0 && accm == 1) {
        GlblSt::PrvFndCnt = GlblSt::GrdResCnt.load();
        return 1;
    }
    GlblSt::GrdResCnt = 0;
    ClrGrdNPrvw(0);
    // A new result set: the hot words changed for the old one no longer bar accumulating.
    if (frc == 0) {
        GlblSt::AccmKwdFlg = 0;
        GlblSt::HtWrdChgdFlg = 0;
    }
    return 1;
}

void CMainFrame::ClrGrdNPrvw(int keepCmts)
{
    if (!m_pGrdVw) return;
    if (keepCmts != 1 && m_pPrvwVw) m_pPrvwVw->SvPndngCmts(1);
    m_pGrdVw->DelAllGrdRws();
}

int CMainFrame::OnChkNStpPrcs(std::uint64_t run)
{
    if (!m_pQueMgr || !m_pQueMgr->IsThrdQEmpty() || GlblSt::GrbBsyFlg != 1 || GlblSt::AbrtFlg != 0) return 0;
    // The worker's last pass took the run's end (it ends the transfer and completes the run),
    // or the driver's run ended before and this is another run.
    if ((run == CQueueMgr::kNoRun ? m_pQueMgr->ClmRunEnd() : m_pQueMgr->ClmRunEnd(run)) == 0) return 0;
    // This completes the run the worker may still count as pending; left set, the worker would
    // complete the next run as soon as it opens.
    m_pQueMgr->ClrPndCmpl();
    WrtLg(QStringLiteral(" -- OnChkNStpPrcs -- Queue empty so stopping process -- "));
    if (GlblSt::PpdThrdBsyFlg == 0 && GtShwGrdBfrTrnsfr(0) == 0 && GlblSt::RunKnd != 2) {
        WrtLg(QStringLiteral(" -- OnChkNStpPrcs -- calling End Transfer -- "));
        if (m_pStps) {
            m_pStps->InvEdTrnNClsStsDlg(1);
            m_pStps->DelCurEmptGrdDb(0);
        }
    }
    if (GlblSt::PpdGrdFlg == 1 && GlblSt::GrdResCnt == 0)
        GlblSt::PpdGrdFlg = 0;
    else if (GlblSt::GrdResCnt > 0)
        GlblSt::RsltsAvlFlg = 1;
    OnGrbCmplt();
    return 1;
}

void CMainFrame::OnStpBtnClk()
{
    WrtLg(QStringLiteral(" -- OnStpBtnClk -- STOP BUTTON CLICK PROCESS STARTED -- "));
    GlblSt::AbrtFlg = 1;
    RunGrdVoid("OnStpBtnClk", [&] {
        if (m_pGrdVw) m_pGrdVw->update();
        if (m_pQueMgr) m_pQueMgr->ClrAll();
        OnGrbCmplt();
        StStsTxt(QStringLiteral("Process Aborted"), 0);
        if (CBusLgc* bus = m_pBus) bus->GtSrchrDll().Stp();
        // Every capture driver's callbacks refuse from now on, and a page parser is told to
        // abort its parse; its own thread is never waited for here.
        StDrvAbrtFlg(1);
        if (const CDrvLst* lst = GtDrvFctry()->GtCapSrcLst()) {
            for (int i = 0; i < lst->GtArrCnt(); ++i) {
                if (auto* ppd = dynamic_cast<CPPDDriver*>(lst->GtDrv(i))) ppd->AbrtPpd();
            }
        }
    });
    WrtLg(QStringLiteral(" -- OnStpBtnClk -- STOP BUTTON CLICK PROCESS END -- "));
}

// ---- Driver messages ---------------------------------------------------------------------------

int CMainFrame::OnPpdSts(const QString& txt)
{
    const QString sts = txt.isEmpty() ? QStringLiteral("Processing...") : txt;
    if (ChkKwdStr() == 1 && !GlblSt::RsPrpdFlg && !GlblSt::AbrtFlg) {
        if (CBusLgc* bus = m_pBus) bus->AllGrdStrGrbPrc(0, 0);
        GlblSt::RsPrpdFlg = 1;
    }
    StStsTxt(sts, 0);
    return 1;
}

int CMainFrame::OnEpnSts(const QString& txt)
{
    StStsTxt(txt, 0);
    return 1;
}

int CMainFrame::OnPpdRec(std::uint64_t run, LPARAM lParam)
{
    if (lParam == 0) return 1;
    // A record that arrives after Stop must not open the stopped run's result set again.
    if (GlblSt::AbrtFlg) return 1;
    // A stopped parser still running hands over records of its ended run: dropped, never
    // taken into the run open now.
    if (run != CQueueMgr::kNoRun && m_pQueMgr && m_pQueMgr->IsRunOpn(run) == 0) {
        WrtLg(QStringLiteral(" -- OnPpdRec -- a page record of the ended run %1 dropped -- ").arg(run));
        return 1;
    }
    CBusLgc* bus = m_pBus;
    if (ChkKwdStr() == 1 && !GlblSt::RsPrpdFlg) {
        if (bus) bus->AllGrdStrGrbPrc(0, 0);
        GlblSt::RsPrpdFlg = 1;
    }
    const auto* dta = reinterpret_cast<const CPpdDta*>(lParam);
    if (GlblSt::PpdBlkFlg == 1) {
        if (m_pSrcEnu) m_pSrcEnu->PrcPpdBlkDta(dta);
        return 1;
    }
    if (!GlblSt::RsPrpdFlg) {
        if (bus) bus->AllGrdStrGrbPrc(0, 0);
        GlblSt::RsPrpdFlg = 1;
    }
    if (GlblSt::PpdSnglFlg == 1 && m_pTlDlg) m_pTlDlg->StKwdTxt(QString());
    if (m_pSrcEnu) m_pSrcEnu->PrcPpdLPDta(dta);
    return 1;
}

int CMainFrame::OnEpnPrsng(std::uint64_t run, LPARAM lParam)
{
    if (lParam == 0) return 1;
    if (GlblSt::AbrtFlg) return 1;
    // A stopped driver still fetching hands over e-mails of its ended run: dropped, never
    // queued into the run open now.
    if (run != CQueueMgr::kNoRun && m_pQueMgr && m_pQueMgr->IsRunOpn(run) == 0) {
        WrtLg(QStringLiteral(" -- OnEpnPrsng -- an e-mail of the ended run %1 dropped -- ").arg(run));
        return 1;
    }
    return RunGrd("OnEpnPrsng", 0, [&] {
        return PrcEmlMsg(lParam, [this, run](const QString& hdr, const QString& body, const QStringList& atts) {
            return m_pSrcEnu ? m_pSrcEnu->StrtPrcEmlNFllpDta(hdr, body, atts, run) : 0;
        });
    });
}

// ---- CBusWnds ------------------------------------------------------------------------------------

bool CMainFrame::HsPrvw() const { return m_pPrvwVw != nullptr; }
bool CMainFrame::HsGrdVw() const { return m_pGrdVw != nullptr; }
void CMainFrame::ShEmptRes(int knd, const QString& txt)
{
    if (m_pPrvwVw) m_pPrvwVw->ShEmptRes(knd, txt, 0);
}

void CMainFrame::ClrKwdCmb(int flg)
{
    if (m_pPrvwVw) m_pPrvwVw->ClrKwdCmb(flg);
}

void CMainFrame::StNwRsVals(int a, int b, int c)
{
    if (m_pGrdVw) m_pGrdVw->StNwRsVals(a, b, c);
}

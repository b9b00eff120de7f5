/*
 * Implements the host that the source enumerator and the business logic's run steps call back
 * into. Window calls go through guarded pointers to the main and tool windows that StWnds sets, so
 * each does nothing once its window is gone. Business-logic calls go through GtBusLgc and return a
 * fixed fallback when it yields null. The constructor builds the enumerator from the owned
 * desktop, this host, the queue manager and the detection table, so StWnds must run before any
 * window call has an effect.
 */
#include "CAppHst.h"
#include <QApplication>
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CEPNDriver.h"
#include "core/plugins/CPPDDriver.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "platform/Desktop.h"
#include "processing/CBusLgc.h"
#include "platform/PlnMsgBx.h"

#include <QMessageBox>

#include <type_traits>

// dsk must not be null. The initializer dereferences m_pDsk and passes m_Det, which works only
// because both are declared before m_pSrcEnu.
CAppHst::CAppHst(std::unique_ptr<Desktop> dsk, CQueueMgr& queMgr)
    : m_pDsk(std::move(dsk)), m_pSrcEnu(std::make_unique<CSrcEnu>(*m_pDsk, *this, queMgr, m_Det))
{
}

// Members are destroyed in reverse declaration order, so the enumerator goes before the detection
// table and desktop it refers to.
CAppHst::~CAppHst() = default;

void CAppHst::StWnds(CMainFrame* mn, CTlDlg* tl)
{
    m_pMn = mn;
    m_pTl = tl;
}

bool CAppHst::HsMnWnd() { return m_pMn != nullptr; }
bool CAppHst::HsToolWnd() { return m_pTl != nullptr; }

void CAppHst::BrngToolWndFrnt()
{
    if (CTlDlg* tl = m_pTl) {
        tl->show();
        tl->raise();
        tl->activateWindow();
    }
}

void CAppHst::BrngMnWndFrnt()
{
    CMainFrame* mn = m_pMn;
    if (!mn || !mn->isVisible()) return;
    mn->raise();
    mn->activateWindow();
}

void CAppHst::MsgBx(const QString& txt, int own)
{
    // Any owner value other than kOwnTl picks the main window. A window that is gone yields a null
    // parent.
    QWidget* par = own == kOwnTl ? static_cast<QWidget*>(m_pTl.data()) : static_cast<QWidget*>(m_pMn.data());
    PlnMsgBx(QMessageBox::Critical, QString::fromLatin1(CMainFrame::kCptn), txt, QMessageBox::Ok, par);
}

void CAppHst::OnGrbCmplt()
{
    if (CMainFrame* mn = m_pMn) mn->OnGrbCmplt();
}

void CAppHst::StStsTxt(const QString& txt, int flg)
{
    if (CMainFrame* mn = m_pMn) mn->StStsTxt(txt, flg);
}

// -1 marks a missing business logic, apart from whatever the business logic itself returns.
int CAppHst::AllGrdStrGrbPrc(int wthnRes, int noAccm)
{
    CBusLgc* bus = GtBusLgc();
    return bus ? bus->AllGrdStrGrbPrc(wthnRes, noAccm) : -1;
}

int CAppHst::GtDstDrvCnt()
{
    const CDrvLst* lst = GtDrvFctry()->GtDstLst();
    return lst ? lst->GtArrCnt() : 0;
}

QString CAppHst::GtDstFldrByIdx(int idx)
{
    // The folders are stored as one string joined by a fixed separator character, and empty pieces
    // are dropped. For example, "A", empty, "B" gives index 1 = "B" and index 2 = an empty string.
    const QStringList fldrs = RdDstFldrs().split(QChar(0xBB), Qt::SkipEmptyParts);
    return idx >= 0 && idx < fldrs.size() ? fldrs[idx] : QString();
}

// The grab bar numbers the e-mail items in the business logic's map.
int CAppHst::IsEpnFldrItm(int pos)
{
    const CBusLgc* bus = GtBusLgc();
    return bus ? bus->IsEpnFldrItm(pos) : 0;
}

int CAppHst::GtEpnDrvIdx(int pos)
{
    const CBusLgc* bus = GtBusLgc();
    return bus ? bus->GtEpnDrvIdx(pos) : 0;
}

QString CAppHst::GtPpdWndNme(CDriver& drv)
{
    // Only page-parser drivers have a window name; any other driver type gives an empty string.
    auto* ppd = dynamic_cast<CPPDDriver*>(&drv);
    return ppd ? ppd->GtWndNme() : QString();
}

// The page parsers send their records and status texts to the main window.
QObject* CAppHst::GtDrvDtaWnd() { return m_pMn; }

WndId CAppHst::GtMnWndHnd() { return m_pMn ? WndId(m_pMn->winId()) : 0; }

void CAppHst::ShWtCrsr(bool on)
{
    // Each call with on stacks another override cursor. The restore is skipped when none is set,
    // so calls should pair.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void CAppHst::ShMnWndFrmTl()
{
    // Needs both windows: the main window is hidden first, then the tool window's ShRHMnFrm runs.
    if (!m_pMn || !m_pTl) return;
    m_pMn->hide();
    m_pTl->ShRHMnFrm();
}

void CAppHst::ClrTlKwdNFcsMn()
{
    if (m_pTl) m_pTl->StKwdTxt(QString());
    if (m_pMn) m_pMn->activateWindow();
}

void CAppHst::ShCurGrdDb()
{
    CBusLgc* bus = GtBusLgc();
    // Navigates only when a current result set exists, passing its index with flag 1.
    if (bus && GtGrdDbFctryPtr()->GtCurGrdDb()) bus->HndBckBtn(CBusLgc::kNvgIdx, GtGrdDbFctryPtr()->GtCurIdx(), 1);
}

int CAppHst::StrtEpnDrv(CDriver& drv)
{
    auto* epn = dynamic_cast<CEPNDriver*>(&drv);
    if (!epn) return 0;
    return epn->StrtPrcEmls();
}

CDrvLst* CAppHst::GtCapSrcLst() { return GtDrvFctry()->GtCapSrcLst(); }

int CAppHst::BgEnuPrc() { return m_pSrcEnu->BgEnuPrc(); }

namespace {
// A step of the business logic: 0 while there is none, else the step's answer (1 for a step
// that answers nothing).
template <class F>
int WthBus(F&& step)
{
    CBusLgc* bus = GtBusLgc();
    if (!bus) return 0;
    // Chosen at compile time from the step's return type, so steps without a return value still
    // compile.
    if constexpr (std::is_void_v<std::invoke_result_t<F, CBusLgc&>>) {
        step(*bus);
        return 1;
    } else {
        return step(*bus);
    }
}
}  // namespace

// The result-set bookkeeping of the business logic.
int CAppHst::CnAccmlteRslts()
{
    return WthBus([](CBusLgc& b) { return b.CnAccmlteRslts(); });
}
int CAppHst::SveLstSelRwInfInGrdStr()
{
    // A step without a return value: 1 means it ran, 0 that there is no business logic.
    return WthBus([](CBusLgc& b) { b.SveLstSelRwInfInGrdStr(); });
}
int CAppHst::DelCurEmptGrdDb(int flg)
{
    return WthBus([flg](CBusLgc& b) { b.DelCurEmptGrdDb(flg); });
}

// The transfer: the Transfer commands and a run's direct transfer (from the worker thread).
int CAppHst::ShTrnStsDlg(const QImage& icn, int rng)
{
    return WthBus([&](CBusLgc& b) { b.ShTrnStsDlg(icn, rng); });
}
int CAppHst::TrnRec(const QList<int>& rows, int usrCmd)
{
    // Capturing by reference is enough because WthBus calls the step before it returns.
    return WthBus([&](CBusLgc& b) { return b.TrnRec(rows, usrCmd); });
}
int CAppHst::InvEdTrnNClsStsDlg(int rslt)
{
    return WthBus([rslt](CBusLgc& b) { b.InvEdTrnNClsStsDlg(rslt); });
}
int CAppHst::DltRcdAdd4DrtTrans(int usrCmd)
{
    return WthBus([usrCmd](CBusLgc& b) { b.DltRcdAdd4DrtTrans(usrCmd); });
}

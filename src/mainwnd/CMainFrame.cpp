#include "CMainFrame.h"

#include "CTlDlg.h"
#include "core/CLogFile.h"
#include "core/CSplashWnd.h"
#include "core/CTalentraApp.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/AppObjs.h"
#include "grid/CTLGridView.h"
#include "platform/WinMsg.h"
#include "platform/WindowPlacement.h"
#include "preview/CTLPreviewView.h"
#include "res/MsgIds.h"
#include "stores/CTlStrAcc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSplitter>
#include <QThread>

namespace {
const char kCptn[] = "Talentra Pro v5.0";
}

CMainFrame::CMainFrame()
{
    setObjectName(QString::fromLatin1(CTalentraApp::kMnFrmCls));
    TlApp()->StMnFrm(this);
    StMnFrmTtl(QString());
    setMinimumSize(kMinW, kMinH);
    resize(900, 650);
}

CMainFrame::~CMainFrame()
{
    if (TlApp()->GtMnFrm() == this) TlApp()->StMnFrm(nullptr);
}

bool CMainFrame::Crt()
{
    if (GtShwSplshScrn() == 0) {
        ShSplshWnd(this);
        const CSplashWnd* splsh = TlApp()->GtCurSplsh();
        if (splsh && splsh->HsWnd()) {
            // The splash stays at least this long; its own timer fires after the wait.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(kSplshWtMs);
        }
    }
    // Menu bar, command bars, status bar and the foreground tracker: CMainFrame bars.
    GlblSt::AutoSrcTrckFlg = 1;
    const int frstStrt = GtIntlUiLnch();
    if (frstStrt == 1) {
        // A store left in the program folder is dropped on the first start, but never the
        // user's own store: when the working folder falls back to the program folder they
        // are the same file.
        const QString exeDir = QDir::cleanPath(GtUtls()->GtExeDir());
        if (exeDir != QDir::cleanPath(GtUtls()->GtWrkDir()))
            QFile::remove(GtUtls()->GtExeDir() + QStringLiteral("TlStore.mdb"));
        GtTlStrAccPtr()->CrtTlStrDb();
    }
    GtTlStrAccPtr()->ChkNCrtTlStrDb();
    GtTlStrAccPtr()->OpnTlStr();
    // Converter's temporary files: CBusLgc::DltAllTmpFls.
    CUtls::DelAllFls(GtUtls()->GtWrkDir() + QStringLiteral("TempTransFolder/"));
    const int lstDst = GtLstAccsDst();
    if (lstDst > 0) StCurrDst(lstDst);
    if (frstStrt == 1) StIntlUiLnch(0);
    // Pane layout settings: ACTIVE_ALTERNATE_VIEW, GRID_HIDDEN and PREVIEW_HIDDEN.
    if (!OnCrtClnt()) return false;
    hide();
    return true;
}

bool CMainFrame::OnCrtClnt()
{
    m_pSpltr = new QSplitter(Qt::Vertical, this);
    m_pSpltr->setObjectName(QStringLiteral("MnSpltr"));
    m_pGrdVw = new CTLGridView(m_pSpltr);
    m_pPrvwVw = new CTLPreviewView(m_pSpltr);
    m_pSpltr->addWidget(m_pGrdVw);
    m_pSpltr->addWidget(m_pPrvwVw);
    setCentralWidget(m_pSpltr);
    m_nFrstPnWdth = GtVrtVwWdthOfRw0();
    m_nFrstPnHght = GtVrtVwHghtOfRw0();
    m_pSpltr->setSizes({m_nFrstPnHght, CTLPreviewView::kInitH});
    return true;
}

int CMainFrame::StMnFrmTtl(const QString& name)
{
    const QString cptn = QString::fromLatin1(kCptn);
    setWindowTitle(name.isEmpty() ? cptn : QStringLiteral("%1 - [%2]").arg(cptn, name));
    return 1;
}

void CMainFrame::RstrMnFrmPlcmnt()
{
    const QString txt = TlApp()->GtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry));
    if (auto wp = WindowPlacement::parse(txt)) {
        wp->clampTo(WindowPlacement::screenSize());
        wp->applyTo(this);
        GlblSt::FrstPlcmntFlg = 0;
    } else {
        GlblSt::FrstPlcmntFlg = 1;
        WindowPlacement::centre(this);
    }
}

void CMainFrame::SvMnFrmPlcmnt()
{
    const WindowPlacement wp = WindowPlacement::of(this);
    TlApp()->WrtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry), wp.format());
}

void CMainFrame::OnClose()
{
    // A second close request (a repeated Alt+F4, the desktop's quit) finds shut-down begun.
    if (TlApp()->IsClsng()) return;
    if (GlblSt::GrbBsyFlg) {
        CTlDlg* tl = TlApp()->GtToolDlg();
        if (tl) tl->setEnabled(false);
        QMessageBox::warning(this, QString::fromLatin1(kCptn),
                             QStringLiteral("Talentra is currently processing resumes. Please wait for the current process to "
                                            "complete or Hit on \"Stop / Abort\" button and try again!"));
        if (tl) tl->setEnabled(true);
        return;
    }
    // Saved result set: ChkNSvSvdResChngs.
    OnDstry();
    hide();
    TlApp()->EndLp();
}

void CMainFrame::OnDstry()
{
    if (m_bDstryd) return;
    m_bDstryd = true;
    GlblSt::AppRunFlg = 0;
    // Pane sizes (UpdPnSzs) and the grid rows.
    GlblSt::TrckThrdRunFlg = 0;
    // Destination combo: LAST_ACCESS_DEST.
    SvMnFrmPlcmnt();
    // Capture hooks: CActvWndDet::Rst.
}

bool CMainFrame::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_CLOSE) {
            OnClose();
            m->setResult(0);
        }
        return true;
    }
    return QMainWindow::event(ev);
}

void CMainFrame::closeEvent(QCloseEvent* ev)
{
    if (TlApp()->IsClsng()) {
        ev->accept();
        return;
    }
    // The close button only hides the window; the program ends from the tool window.
    ev->ignore();
    if (m_bDstryd) return;
    if (CTlDlg* tl = TlApp()->GtToolDlg())
        tl->ShRHMnFrm();
    else
        hide();
    // Comments window of the preview: CTLPreviewView::ShCmntsWnd(0).
}

#include "CMainFrame.h"

#include "CTlDlg.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CSplashWnd.h"
#include "core/CTlAppBs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/PrgFls.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDrvGlbls.h"
#include "grid/CGrdPrvwSvc.h"
#include "grid/CTLGridView.h"
#include "platform/WindowPlacement.h"
#include "preview/CPrvwMnWnd.h"
#include "preview/CTLPreviewView.h"
#include "controls/CMnSpltr.h"
#include "controls/IcnTbl.h"
#include "processing/CActvWndDet.h"
#include "res/CtrlIds.h"
#include "res/MsgIds.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// Status-bar panes: progress bar, status text, second status text, result count.
constexpr int kPnPrgs = 118;
constexpr int kPnSts = 61453;
constexpr int kPnPrgsTxt = 61452;
constexpr int kPnCnt = 61451;
// How often the command states are brought up to date while the window is shown.
constexpr int kUpdMs = 250;

}  // namespace

CMainFrame::CMainFrame()
{
    setObjectName(QString::fromLatin1(CTlAppBs::kMnFrmCls));
    StMnFrmTtl(QString());
    setMinimumSize(kMinW, kMinH);
    resize(900, 650);
}

CMainFrame::~CMainFrame()
{
    if (qApp) qApp->removeEventFilter(this);
    // The grid view outlives this window's members for a moment.
    if (m_pGrdVw) {
        m_pGrdVw->StMnWndSvc(nullptr);
        m_pGrdVw->StPrvwSvc(nullptr);
    }
    if (m_pPrvwVw) m_pPrvwVw->StMnWnd(nullptr);
    // The bars go with the base class, after the paint manager they use.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->style() == &m_PntMgr) w->setStyle(nullptr);
    // Driver threads must not post to a window that is going.
    if (GtDrvTrgtWnd() == this) StDrvTrgtWnd(nullptr);
    if (GtDrvStsWnd() == this) StDrvStsWnd(nullptr);
}

void CMainFrame::StTlDlg(CTlDlg* tl) { m_pTlDlg = tl; }

void CMainFrame::StSvcs(CMnFrmSvcs* svcs) { m_pSvcs = svcs ? svcs : &m_DfltSvcs; }

void CMainFrame::StBusLgc(CBusLgc* bus)
{
    m_pBus = bus;
    if (m_pPrvwVw) m_pPrvwVw->StBusLgc(bus);
}

bool CMainFrame::Crt()
{
    if (GtShwSplshScrn() == 0) {
        ShSplshWnd(this);
        const CSplashWnd* splsh = TlAppBs()->GtCurSplsh();
        if (splsh && splsh->HsWnd()) {
            // The splash stays at least this long; its own timer fires after the wait.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(kSplshWtMs);
        }
    }
    CrtCmds();
    CrtMnus();
    CrtBars();
    CrtStsBr();
    for (QWidget* w : std::initializer_list<QWidget*>{menuBar(), m_pStdBar, m_pLgoBar, m_pHdrBar, statusBar()}) {
        w->setStyle(&m_PntMgr);
        w->setAutoFillBackground(false);
    }
    // The foreground tracker may choose the grab source from now on.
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
    // The converter's temporary files go with the business logic's DltAllTmpFls at start-up.
    CUtls::DelAllFls(GtUtls()->GtWrkDir() + QStringLiteral("TempTransFolder/"));
    const int lstDst = GtLstAccsDst();
    if (lstDst > 0) StCurrDst(lstDst);
    if (frstStrt == 1) StIntlUiLnch(0);
    if (!OnCrtClnt()) return false;
    IntDstCmb();
    IntPnLyt();
    // The e-mail drivers deliver their records and status texts to this window.
    StDrvTrgtWnd(this);
    StDrvStsWnd(this);
    // The message pre-filter sees the keys and clicks of every window of the program.
    qApp->installEventFilter(this);
    auto* tmr = new QTimer(this);
    connect(tmr, &QTimer::timeout, this, [this] {
        if (isVisible()) UpdCmdUI();
    });
    tmr->start(kUpdMs);
    UpdCmdUI();
    update();
    hide();
    return true;
}

void CMainFrame::CrtBars()
{
    // One top row with the Standard and logo bars, the Header bar across the window below.
    m_pStdBar = addToolBar(QStringLiteral("Standard"));
    m_pStdBar->setObjectName(QStringLiteral("StdBar"));
    m_pStdBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pStdBar->setIconSize(QSize(kBarIcnSz, kBarIcnSz));
    m_pStdBar->addAction(GtCmdAct(32834));
    m_pStdBar->addSeparator();
    m_pStdBar->addAction(GtCmdAct(32902));
    m_pStdBar->addAction(GtCmdAct(32877));
    m_pStdBar->addAction(GtCmdAct(32912));
    m_pStdBar->addSeparator();
    AddLbl(m_pStdBar, 32849, QStringLiteral("Transfer To : "));
    m_pDstCmb = new QComboBox(m_pStdBar);
    m_pDstCmb->setObjectName(QStringLiteral("DstCmb"));
    m_pDstCmb->setProperty("ctrlId", CtrlIds::IDC_MN_DSTCMB);
    m_pDstCmb->setMinimumWidth(200);
    QAction* cmbAct = m_pStdBar->addWidget(m_pDstCmb);
    AdCmd(32850, QString(), {},
          [] { return GlblSt::GrbBsyFlg ? GlblSt::RsltsAvlFlg != 0 : GlblSt::GrdResCnt > 0; });
    m_Cmds[m_CmdIdx.value(32850)].act = cmbAct;
    m_pStdBar->addAction(GtCmdAct(32855));
    m_pStdBar->addAction(GtCmdAct(32856));
    // The Save button shows its icon only.
    if (QWidget* w = m_pStdBar->widgetForAction(GtCmdAct(32834)))
        if (auto* b = qobject_cast<QToolButton*>(w)) b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_pLgoBar = addToolBar(QStringLiteral("Norvane Logo Toolbar"));
    m_pLgoBar->setObjectName(QStringLiteral("LgoBar"));
    m_pLgoBar->setMovable(false);
    m_pLgoBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QAction* lgo = GtCmdAct(32932);
    lgo->setIcon(IcnTbl::LgoIcn());
    m_pLgoBar->setIconSize(QSize(52, 16));
    m_pLgoBar->addAction(lgo);

    addToolBarBreak();
    m_pHdrBar = addToolBar(QStringLiteral("Header Toolbar"));
    m_pHdrBar->setObjectName(QStringLiteral("HdrBar"));
    m_pHdrBar->setMovable(false);
    m_pHdrBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pHdrBar->setIconSize(QSize(kBarIcnSz, kBarIcnSz));
    m_pHdrBar->addAction(GtCmdAct(32831));
    m_pHdrBar->addAction(GtCmdAct(32832));
    m_pHdrBar->addAction(GtCmdAct(32833));
    m_pHdrBar->addSeparator();
    AddLbl(m_pHdrBar, 32845, QStringLiteral(" Search  For : "));
    m_pKwdEdt = new QLineEdit(m_pHdrBar);
    m_pKwdEdt->setObjectName(QStringLiteral("SrchKwdEdt"));
    m_pKwdEdt->setProperty("ctrlId", CtrlIds::IDC_MN_KWDEDT);
    m_pKwdEdt->setFixedWidth(150);
    QFont kwdFnt(QStringLiteral("Verdana"));
    kwdFnt.setPixelSize(13);
    kwdFnt.setWeight(QFont::Medium);
    m_pKwdEdt->setFont(kwdFnt);
    connect(m_pKwdEdt, &QLineEdit::returnPressed, this, [this] { RunCmd(32846); });
    QAction* edtAct = m_pHdrBar->addWidget(m_pKwdEdt);
    m_Cmds[m_CmdIdx.value(32846)].act = edtAct;
    m_pHdrBar->addAction(GtCmdAct(32847));
}

QAction* CMainFrame::AddLbl(QToolBar* bar, int id, const QString& txt)
{
    auto* lbl = new QLabel(txt, bar);
    lbl->setObjectName(QStringLiteral("Lbl%1").arg(id));
    lbl->setMinimumHeight(22);
    QAction* act = bar->addWidget(lbl);
    AdCmd(id, txt, {}).act = act;
    return act;
}

void CMainFrame::CrtStsBr()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StsBr"));
    m_pPrgsBr = new QProgressBar(sb);
    m_pPrgsBr->setObjectName(QStringLiteral("Pn%1").arg(kPnPrgs));
    m_pPrgsBr->setFixedWidth(180);
    m_pPrgsBr->setTextVisible(false);
    m_pPrgsBr->setRange(0, 100);
    m_pPrgsBr->setValue(0);
    m_pStsLbl = new QLabel(sb);
    m_pStsLbl->setObjectName(QStringLiteral("Pn%1").arg(kPnSts));
    m_pStsLbl->setFixedWidth(350);
    m_pPrgsLbl = new QLabel(sb);
    m_pPrgsLbl->setObjectName(QStringLiteral("Pn%1").arg(kPnPrgsTxt));
    m_pPrgsLbl->setFixedWidth(210);
    m_pCntLbl = new QLabel(sb);
    m_pCntLbl->setObjectName(QStringLiteral("Pn%1").arg(kPnCnt));
    m_pCntLbl->setFixedWidth(180);
    QFont cntFnt(QStringLiteral("Tahoma"));
    cntFnt.setPixelSize(13);
    cntFnt.setBold(true);
    m_pCntLbl->setFont(cntFnt);
    sb->addWidget(m_pPrgsBr);
    sb->addWidget(m_pStsLbl);
    sb->addWidget(m_pPrgsLbl);
    sb->addWidget(m_pCntLbl, 1);
}

bool CMainFrame::OnCrtClnt()
{
    m_pSpltr = new CMnSpltr();
    m_pSpltr->setObjectName(QStringLiteral("MnSpltr"));
    if (!m_pSpltr->CrtSpltr(this, 2, 1)) return false;
    m_pGrdVw = new CTLGridView(m_pSpltr);
    m_pPrvwVw = new CTLPreviewView(m_pSpltr);
    if (!m_pSpltr->CrtVw(0, 0, m_pGrdVw, QSize(CTLGridView::kInitW, CTLGridView::kInitH)) ||
        !m_pSpltr->CrtVw(1, 0, m_pPrvwVw, QSize(CTLPreviewView::kInitW, CTLPreviewView::kInitH)))
        return false;
    setCentralWidget(m_pSpltr);
    // The grid and the preview reach each other: rows shown, focus handed back.
    m_pGrdVw->StPrvwSvc(m_pPrvwVw);
    m_pPrvwVw->StGrdVw(m_pGrdVw);
    m_pPrvwVw->StBusLgc(m_pBus);
    m_DfltPrvwHdr.StVw(m_pPrvwVw);
    GlblSt::PrvwShwnFlg = 1;
    m_nFrstPnWdth = GtVrtVwWdthOfRw0();
    m_nFrstPnHght = GtVrtVwHghtOfRw0();
    m_pSpltr->StFrstPnSz(m_nFrstPnWdth, m_nFrstPnHght);
    return true;
}

void CMainFrame::RszCntPn()
{
    if (!m_pCntLbl) return;
    const QStyle* st = style();
    const int brdr = st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int arrw = st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int w = width() - 2 * brdr - kCntPnRsrv - arrw;
    if (w > 0) m_pCntLbl->setFixedWidth(w);
}

int CMainFrame::StMnFrmTtl(const QString& name)
{
    const QString cptn = QString::fromLatin1(kCptn);
    setWindowTitle(name.isEmpty() ? cptn : QStringLiteral("%1 - [%2]").arg(cptn, name));
    return 1;
}

void CMainFrame::StSrchKwdTxt(const QString& txt)
{
    if (m_pKwdEdt) m_pKwdEdt->setText(txt);
}

QString CMainFrame::GtSrchKwdTxt() const { return m_pKwdEdt ? m_pKwdEdt->text() : QString(); }

void CMainFrame::StMnFrmCntrlTxt(int id, const QString& txt)
{
    if (!m_pStdBar) return;
    QAction* act = GtCmdAct(id);
    if (!act || !m_pStdBar->actions().contains(act)) return;
    if (auto* lbl = qobject_cast<QLabel*>(m_pStdBar->widgetForAction(act)))
        lbl->setText(txt);
    else
        act->setText(txt);
}

QString CMainFrame::GtMnFrmCntrlTxt(int id)
{
    if (!m_pStdBar) return {};
    QAction* act = GtCmdAct(id);
    if (!act || !m_pStdBar->actions().contains(act)) return {};
    if (auto* lbl = qobject_cast<QLabel*>(m_pStdBar->widgetForAction(act))) return lbl->text();
    return act->text();
}

void CMainFrame::RstrMnFrmPlcmnt()
{
    const QString txt = TlAppBs()->GtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry));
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
    TlAppBs()->WrtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry), wp.format());
}

// ---- The one gate for every end of the program ---------------------------------------------

int CMainFrame::ReqExt(int ask)
{
    // A second request (a repeated Alt+F4, the desktop's quit, a request while the question
    // is open) finds shut-down begun or the gate busy.
    if (TlAppBs()->IsClsng() || m_bInGt) return 0;
    m_bInGt = true;
    struct Lv {
        bool& f;
        ~Lv() { f = false; }
    } lv{m_bInGt};
    if (GlblSt::GrbBsyFlg || GlblSt::TrnBsyFlg) {
        CTlDlg* tl = m_pTlDlg;
        if (tl) tl->setEnabled(false);
        QMessageBox::warning(this, QString::fromLatin1(kCptn), QString::fromLatin1(kBsyMsg));
        if (tl) tl->setEnabled(true);
        return 0;
    }
    if (ask) AskSvRslts();
    m_pSvcs->ChkNSvSvdResChngs();
    GlblSt::AppRunFlg = 0;
    OnDstry();
    hide();
    TlAppBs()->EndLp();
    return 1;
}

void CMainFrame::OnClose() { ReqExt(1); }

void CMainFrame::OnExt() { ReqExt(1); }

void CMainFrame::OnDstry()
{
    if (m_bDstryd) return;
    m_bDstryd = true;
    if (m_pPrvwVw) m_pPrvwVw->HdPopUpBar();
    GlblSt::AppRunFlg = 0;
    // Pane sizes are kept while the preview shows beside a visible grid.
    UpdPnSzs();
    if (GlblSt::PrvwShwnFlg && !GlblSt::GrdHddnFlg) WrtPnSzs();
    if (m_pGrdVw) m_pGrdVw->DelAllGrdRws();
    StpFrgrndTrckr();
    if (m_pDstCmb && m_pDstCmb->currentIndex() >= 0) StLstAccsDst(DstIdx());
    SvMnFrmPlcmnt();
}

// ---- Window events ----------------------------------------------------------------------------

bool CMainFrame::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        m->setResult(OnMsg(m->msg(), m->wParam(), m->lParam()));
        return true;
    }
    return QMainWindow::event(ev);
}

bool CMainFrame::IsOwnEvt(QObject* obj) const
{
    auto* w = qobject_cast<QWidget*>(obj);
    return w && w->window() == this;
}

bool CMainFrame::eventFilter(QObject* obj, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
        if (IsOwnEvt(obj)) if (m_pPrvwVw) m_pPrvwVw->HdPopUpBar();
        break;
    case QEvent::KeyPress: {
        if (!IsOwnEvt(obj)) break;
        auto* k = static_cast<QKeyEvent*>(ev);
        // Key presses only: the release of the same keys must not act a second time.
        if (k->modifiers().testFlag(Qt::AltModifier) && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
            if (m_pPrvwVw) m_pPrvwVw->HdPopUpBar();
            if (!GlblSt::NvgBsyFlg) RunCmd(k->key() == Qt::Key_Left ? 32831 : 32832);
            return true;
        }
        if (k->key() == Qt::Key_F6) {
            // F6 and Shift+F6: the next and the previous pane.
            if (m_pSpltr && m_pSpltr->count() > 1) {
                const bool back = k->modifiers().testFlag(Qt::ShiftModifier);
                int cur = 0;
                for (int i = 0; i < m_pSpltr->count(); ++i)
                    if (m_pSpltr->widget(i)->isAncestorOf(QApplication::focusWidget()) ||
                        m_pSpltr->widget(i) == QApplication::focusWidget())
                        cur = i;
                const int n = m_pSpltr->count();
                // A hidden pane is passed over.
                int nxt = (cur + (back ? n - 1 : 1)) % n;
                if (m_pSpltr->widget(nxt)->isHidden()) nxt = cur;
                m_pSpltr->widget(nxt)->setFocus(Qt::ShortcutFocusReason);
            }
            return true;
        }
        if (k->key() == Qt::Key_F1 && !k->isAutoRepeat()) {
            // A key cannot be greyed: without help it says so.
            if (!RunCmd(32837) && !GlblSt::GrbBsyFlg && !PrgFls::IsMnHlpAvl()) PrgFls::ShNoHlpBx(this);
            return true;
        }
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(obj, ev);
}

void CMainFrame::closeEvent(QCloseEvent* ev)
{
    if (TlAppBs()->IsClsng()) {
        ev->accept();
        return;
    }
    // The close button only hides the window; the program ends from the tool window or
    // File Exit.
    ev->ignore();
    if (m_bDstryd) return;
    if (CTlDlg* tl = m_pTlDlg)
        tl->ShRHMnFrm();
    else
        hide();
    if (m_pPrvwVw) m_pPrvwVw->ShCmntsWnd(0);
}

void CMainFrame::resizeEvent(QResizeEvent* ev)
{
    QMainWindow::resizeEvent(ev);
    if (m_pPrvwVw) m_pPrvwVw->HdPopUpBar();
    RszCntPn();
}

void CMainFrame::moveEvent(QMoveEvent* ev)
{
    if (m_pPrvwVw) m_pPrvwVw->HdPopUpBar();
    QMainWindow::moveEvent(ev);
}

void CMainFrame::showEvent(QShowEvent* ev)
{
    if (m_pPrvwVw) m_pPrvwVw->HdPopUpBar();
    QMainWindow::showEvent(ev);
    m_bEvrShwn = true;
    RszCntPn();
    UpdCmdUI();
}

/*
 * Runs the floating tool window: a frameless window holding the grab bar, the caption-button bar,
 * the menu bar and, in the full layout, a keyword row. Commands from the bars, the menu, the tray,
 * the keys and the posted messages arrive at OnCmd, which drops disabled ones through IsCmdEnbld
 * and hands unknown ones to the grab bar. Crt, called after construction, restores the placement,
 * builds the bars and tray, and picks the saved layout. Hiding and minimising go to the tray when
 * there is one, otherwise to a task-list entry. The global grab, transfer and modal-dialog flags
 * gate Grab, closing and several menu commands.
 */
#include "CTlDlg.h"

#include "CMainFrame.h"
#include "TlRes.h"
#include "controls/CBmpStc.h"
#include "controls/IcnTbl.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTlAppBs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/PrgFls.h"
#include "core/SttngsAcc.h"
#include "grid/CTLGridView.h"
#include "preview/CTLPreviewView.h"
#include "platform/Diag.h"
#include "platform/Paths.h"
#include "platform/SystemTray.h"
#include "platform/Win1252.h"
#include "platform/WindowPlacement.h"
#include "processing/CBusLgc.h"
#include "stores/CFtrMgr.h"
#include "stores/StrObjs.h"
#include "res/CtrlIds.h"
#include "res/DlgIds.h"
#include "res/MsgIds.h"
#include "platform/PlnMsgBx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace {
const QColor kGry(0x80, 0x80, 0x80);
constexpr int kCrnr = 8;                  // 16 x 16 corner ellipses
const char kDsplyTxt[] = "Talentra Pro v5.0";
constexpr int kFllBmp = 213;     // the full layout's picture
constexpr int kGrbBrRes = 131;   // the grab bar's toolbar resource
const char kCptn[] = "Talentra Pro v5.0";
const char kPrcsTxt[] = "Talentra is currently processing resumes. Please wait for the current process to complete "
                        "and try again!";
const char kTrnsTxt[] = "Talentra is currently transfering resumes. Please wait for the current process to complete "
                        "and try again!";
const char kMdlTxt[] = "Some window is open . Please close the window and try again!";
const char kExtBsyTxt[] = "Talentra is currently processing resumes. Please wait for the current process to complete "
                          "or Hit on \"Stop / Abort\" button and try again!";

// The tool menu: the second pop-up of menu 153.
constexpr CMnItm kTlMnu[] = {
    {CTlDlg::kOptns, "&Options ..."},
    {CTlDlg::kOpnDst, "Open &Destination..."},
    {CTlDlg::kShGrd, "Show &Grid"},
    {CTlDlg::kAlwysInFrnt, "&Toolbar always in front"},
    {-1, "Sample"},
    {CTlDlg::kSmplRtf, "Rich Text Resume"},
    {CTlDlg::kSmplHtm, "HTML Resume"},
    {CTlDlg::kSmplMr, "More Samples..."},
    {-2, nullptr},
    {-1, "Settings"},
    {CTlDlg::kImp, "&Import"},
    {CTlDlg::kExp, "&Export"},
    {-2, nullptr},
    {0, nullptr},
    {CTlDlg::kRptBg, "Report as &Bug..."},
    {CTlDlg::kHlp, "&Help..."},
    {CTlDlg::kDmo, "Talentra De&mo..."},
    {CTlDlg::kLvUpd, "&Live Update..."},
    {0, nullptr},
    {CTlDlg::kAbt, "&About Talentra..."},
    {CTlDlg::kExt, "E&xit Talentra"},
};


// Calls a slot that a neighbouring window offers once its own work lands; nothing until then.
void callIfOffered(QObject* obj, const char* name, int arg)
{
    if (!obj) return;
    // The signature is the name plus "(int)", e.g. "StGrdRwCnt(int)"; a method with another
    // parameter type is not found and nothing is called.
    const QByteArray sig = QByteArray(name) + "(int)";
    if (obj->metaObject()->indexOfMethod(sig.constData()) < 0) return;
    // A direct call: the slot runs before this returns.
    QMetaObject::invokeMethod(obj, name, Qt::DirectConnection, Q_ARG(int, arg));
}
}  // namespace

CTlDlg::CTlDlg(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    // The name a second copy asks the first copy for.
    setObjectName(QString::fromLatin1(CTlAppBs::kToolDlgCls));
    setProperty("dlgId", DlgIds::IDD_TLDLG);
    setWindowTitle(QString::fromLatin1(CTlAppBs::kPrvInstTtl));

    m_pKwdLbl = new QLabel(QStringLiteral("Keywords :"), this);
    m_pKwdLbl->setObjectName(QStringLiteral("KwdLbl"));
    m_pKwdLbl->setProperty("ctrlId", CtrlIds::IDC_TL_KWDLBL);
    m_pKwdEdt = new QLineEdit(this);
    m_pKwdEdt->setObjectName(QStringLiteral("KwdEdt"));
    m_pKwdEdt->setProperty("ctrlId", CtrlIds::IDC_TL_KWDEDT);
    m_acEdt.SbclsCtl(m_pKwdEdt);
    // Enter in the keyword edit calls OnGrb directly, without the enabled check that OnCmd makes
    // for the Grab button.
    m_acEdt.StEntrActn([this] { OnGrb(); });

    m_pCmpctLnk = new QLabel(QString::fromLatin1(kCmpctLnk), this);
    m_pCmpctLnk->setObjectName(QStringLiteral("CmpctLnk"));
    m_pCmpctLnk->setProperty("ctrlId", int(kLnkCmpct));
    m_pCmpctLnk->setToolTip(QString::fromLatin1(kCmpctLnk));
    m_pCmpctLnk->setCursor(Qt::PointingHandCursor);
    {
        QFont f = m_pCmpctLnk->font();
        f.setUnderline(true);
        m_pCmpctLnk->setFont(f);
        QPalette pl = m_pCmpctLnk->palette();
        pl.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));  // COLORREF 0xFF0000
        m_pCmpctLnk->setPalette(pl);
    }
    // The filter turns a left-button release on the link into the kLnkCmpct command.
    m_pCmpctLnk->installEventFilter(this);
    // Shown by LytKwdCtrls when the full layout is entered.
    m_pCmpctLnk->hide();
    // The full layout's picture.
    InitTlRes();
    m_pFllBmp = new CBmpStc(this);
    m_pFllBmp->setObjectName(QStringLiteral("FllBmp"));
    m_pFllBmp->setProperty("ctrlId", 1010);
    m_pFllBmp->LdBmp(kFllBmp);
    // The same picture for hover, so the picture does not change under the mouse.
    m_pFllBmp->LdHvrBmp(kFllBmp);
    m_pFllBmp->hide();

    // Single-shot and restarted by moves and drag ends, so it fires kKpOnScrnMs after the last of
    // them.
    m_kpOnScrn.setSingleShot(true);
    m_kpOnScrn.setInterval(kKpOnScrnMs);
    connect(&m_kpOnScrn, &QTimer::timeout, this, [this] {
        // While a drag is on or the left button is held, it waits another interval instead of
        // pulling the window.
        if (m_bDrg || QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
            m_kpOnScrn.start();
            return;
        }
        if (!isVisible()) return;
        // The server's position is read first, so the window is pulled from where it really
        // stands.
        SyncPos();
        GtUtls()->KpWndOnScrn(this);
    });
    // Focus changes decide whether the caption is drawn active.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &CTlDlg::OnFcsWndChg);
    BldTlMnu();
}

CTlDlg::~CTlDlg()
{
    // Stops the keep-on-screen timer and clears AppRunFlg before the bars are deleted.
    OnDstry();
    // The bars go before the paint manager they are drawn with.
    delete m_pGrbBr;
    m_pGrbBr = nullptr;
    delete m_pOptnsBr;
    m_pOptnsBr = nullptr;
    delete m_pMnBr;
    m_pMnBr = nullptr;
}

void CTlDlg::StMnFrm(CMainFrame* mn)
{
    m_pMnFrm = mn;
    // The grab bar's host gets the same main window.
    m_grbHst.StMnFrm(mn);
}

void CTlDlg::Crt()
{
    // The saved size and place come first; the layout toggles below resize around the top-left
    // this sets.
    LdTlPlcmnt();
    // Set here; cleared by close, exit and destruction.
    GlblSt::AppRunFlg = 1;
    if (windowIcon().isNull()) setWindowIcon(IcnTbl::PrgIcn());
    // The colours are set before CrtTlBrs attaches the bars to the paint manager.
    m_pntMgr.StFrmClrs(CFrmPnt::kLghtClr, CFrmPnt::kDrkClr);
    CrtTlBrs();
    // Reduced first; the toggle below opens the full layout.
    FtTlToGrbBr();
    InitTray();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_wndOwnr.Strt();
    // The flag is forced to reduced so the first toggle opens the full layout; the saved value is
    // the layout flag as written on close (1 full, 0 reduced), and a saved 0 makes the second
    // toggle shrink back.
    m_nLytFlg = 0;
    m_pGrbBr->StFllLyt(0);
    OnCmpctTgl();
    if (m_nLytFlg != GtTbarIsCmpct()) OnCmpctTgl();

    // Posted, so the grab bar handles it once the event loop runs after Crt returns.
    PostMsg(m_pGrbBr, MsgIds::WM_COMMAND, WPARAM(GtShwGrdBfrTrnsfr(0) == 1 ? CDstLstBldr::kShwGrd : CDstLstBldr::kNoAct));
    const int cur = GtCurrDst();
    // With the grid-before-transfer setting off and a current destination, e.g. 3, the command
    // kNoAct + 3 is posted.
    if (cur != 0 && GtShwGrdBfrTrnsfr(0) == 0) PostMsg(m_pGrbBr, MsgIds::WM_COMMAND, WPARAM(CDstLstBldr::kNoAct + cur));
    m_acEdt.Init(QStringLiteral("Keywords"), QString::fromLatin1(kDsplyTxt), 50);
}

void CTlDlg::CrtTlBrs()
{
    // Makes CrtTlBrs run once; later calls change nothing.
    if (m_pGrbBr) return;
    m_pGrbBr = new CLocastraBar(m_grbHst, this);
    m_pntMgr.Attch(m_pGrbBr, kGrbBrRes);
    m_pGrbBr->CrtGrbBrCtrls();
    m_pGrbBr->move(kBarX, kBarY);
    // The Grab button goes through OnCmd, so a disabled Grab does nothing.
    connect(m_pGrbBr, &CLocastraBar::GrbClckd, this, [this] { OnCmd(kGrb); });

    // This window is the command target, so the bar's WM_COMMAND messages reach event() and OnCmd.
    m_pOptnsBr = new COptionsBar(this, this);
    m_pntMgr.Attch(m_pOptnsBr, COptionsBar::kTlbrRes);
    // Enabled once, at creation, from whether the help path is empty; it is not re-checked later.
    if (QToolButton* hlp = m_pOptnsBr->BtnOf(COptionsBar::kHlp)) hlp->setEnabled(IsCmdEnbld(kHlpBtn));
    // The menu was filled by BldTlMnu in the constructor; this window is its command target.
    m_pMnBr = new CTlMnBr(m_tlMnu.Mnu(), this, this);
    m_pntMgr.Attch(m_pMnBr, CTlMnBr::kTlbrRes);
    // Places the new bars at once.
    OnTlSz();
}

void CTlDlg::BldTlMnu()
{
    QMenu* root = m_tlMnu.Mnu();
    root->setObjectName(QStringLiteral("TlMnu"));
    AdMnItms(root, kTlMnu);
    m_tlMnu.CnvrtToOwnrDrw(root);
}

void CTlDlg::ShTlMnu()
{
    // The menu button drops the menu down and brings its items up to date.
    if (m_pMnBr) m_pMnBr->Btn()->showMenu();
}

void CTlDlg::FtTlToGrbBr()
{
    // The window holds the bar with its margins; the full layout adds the keyword row.
    m_pGrbBr->adjustSize();
    // The window is the bar plus 6 wide and 19 high, e.g. a 300 x 40 bar gives 306 x 59; the
    // top-left stays where it was.
    const QSize bar = m_pGrbBr->sizeHint();
    const QPoint at = pos();
    resize(bar.width() + 6, bar.height() + 19);
    move(at);
}

void CTlDlg::OnTlSz()
{
    if (!m_pGrbBr) return;
    m_pGrbBr->move(kBarX, kBarY);
    if (m_pOptnsBr && m_pMnBr) {
        const QSize s2 = m_pOptnsBr->sizeHint();
        // The caption-button bar ends 9 pixels from the right edge; the menu bar sits left of it
        // with a 2-pixel gap. For a width of 400, an options bar 52 wide starts at 339 and a menu
        // bar 44 wide at 293.
        m_pOptnsBr->setGeometry(width() - s2.width() - 9, 0, s2.width(), s2.height());
        const QSize s3 = m_pMnBr->sizeHint();
        m_pMnBr->setGeometry(width() - s3.width() - s2.width() - 11, 0, s3.width(), s3.height());
    }
    // The mask is in pixels, so it is rebuilt at every resize to keep the rounded corners at the
    // new size.
    QPainterPath pth;
    pth.addRoundedRect(QRectF(rect()), kCrnr, kCrnr);
    setMask(QRegion(pth.toFillPolygon().toPolygon()));
}

void CTlDlg::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    OnTlSz();
}

void CTlDlg::OnCmpctTgl()
{
    // The window grows or shrinks by kCmpctDW x kCmpctDH from its fixed top-left, and the flag
    // flips between 1 (full) and 0 (reduced).
    const QPoint at = pos();
    if (m_nLytFlg == 1) {
        resize(width() - kCmpctDW, height() - kCmpctDH);
        m_nLytFlg = 0;
    } else {
        resize(width() + kCmpctDW, height() + kCmpctDH);
        m_nLytFlg = 1;
    }
    move(at);
    m_pntMgr.StFllLyt(m_nLytFlg);
    // The compact button shows the full-layout image while full and the reduced one while reduced.
    if (m_pOptnsBr) m_pOptnsBr->StCmpctImg(m_nLytFlg == 1 ? COptionsBar::kFllImg : COptionsBar::kCmpct);
    if (m_pGrbBr) {
        m_pGrbBr->StFllLyt(m_nLytFlg);
        m_pGrbBr->RlytGrbBr();
        m_pGrbBr->update();
    }
    // The keyword row is placed and shown when the full layout is entered.
    if (m_nLytFlg == 1) LytKwdCtrls();
    update();
}

void CTlDlg::LytKwdCtrls()
{
    // Without a grab bar the row is placed under a zero-width box of the bar's height at its usual
    // spot.
    const QRect g = m_pGrbBr ? m_pGrbBr->geometry() : QRect(kBarX, kBarY, 0, CLocastraBar::kBxH);
    m_pKwdLbl->adjustSize();
    // Rows hang from the bar's bottom: label +16, edit +15 and 20 high, link +19, picture +5 at x
    // 6 and 31 wide, so the label at x 44 clears the picture.
    m_pKwdLbl->setGeometry(44, g.bottom() + 16, m_pKwdLbl->width(), 15);
    m_pKwdLbl->show();
    m_pKwdEdt->setGeometry(m_pKwdLbl->geometry().right() + 1, g.bottom() + 15, 330, 20);
    m_pKwdEdt->show();
    m_pCmpctLnk->adjustSize();
    // It ends at the bar's right edge, whatever the font makes of its width.
    m_pCmpctLnk->setGeometry(std::min(g.right() - 130, g.right() - m_pCmpctLnk->width()), g.bottom() + 19,
                             m_pCmpctLnk->width(), 15);
    m_pCmpctLnk->show();
    m_pFllBmp->setGeometry(6, g.bottom() + 5, 31, 31);
    m_pFllBmp->show();
}

void CTlDlg::StKwdTxt(const QString& text)
{
    if (!m_pKwdEdt) return;
    if (GlblSt::GrbBsyFlg) m_pKwdEdt->setFocus();
    // The text is stored trimmed; GtKwdTxt trims again on reading.
    m_pKwdEdt->setText(text.trimmed());
}

QString CTlDlg::GtKwdTxt() const { return m_pKwdEdt ? m_pKwdEdt->text().trimmed() : QString(); }

void CTlDlg::StKwdFcs()
{
    // The edit takes focus in the full layout; in the reduced one the window itself does.
    if (m_nLytFlg == 1 && m_pKwdEdt)
        m_pKwdEdt->setFocus();
    else
        setFocus();
}

bool CTlDlg::IsTpMst() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void CTlDlg::StTpMst(bool on)
{
    // No change, no work: the flags are not touched.
    if (IsTpMst() == on) return;
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::WindowStaysOnTopHint, on);
    // A shown window changes its stacking in place: re-creating it would give the desktop a
    // new window and lose its place.
    if (QWindow* w = windowHandle()) {
        // The widget's record of its flags is updated without re-creating the native window, and
        // the native window gets the same flags.
        overrideWindowFlags(f);
        w->setFlags(f);
        // Set on top, it goes above the windows it does not own: those the user must answer go
        // above it again.
        m_wndOwnr.KpAbv();
        return;
    }
    // Not yet created: setting the flags re-creates nothing that has a place to lose.
    setWindowFlags(f);
}

void CTlDlg::RldGrbDstLst()
{
    if (m_pGrbBr) m_pGrbBr->RldDstLst();
}

void CTlDlg::StGrbDst(int n)
{
    if (m_pGrbBr) m_pGrbBr->SlDst(n);
}

int CTlDlg::SlSrcByCmd(int id)
{
    // Three source ranges count, 15502 left out of the first and the third's upper bound excluded;
    // the command is posted only when it differs from the current source, and the result is 1
    // either way.
    const bool src = (id >= CLocastraBar::kSelTxt && id <= CLocastraBar::kSelFldr && id != 15502) ||
                     (id >= CEpnMnuMp::kFrstId && id <= CLocastraBar::kEpnLst) ||
                     (id >= CLocastraBar::kPpdFrst && id < CLocastraBar::kPpdLst);
    if (src && m_pGrbBr && id != m_pGrbBr->GtSrcId()) PostMsg(m_pGrbBr, MsgIds::WM_COMMAND, WPARAM(id));
    return 1;
}

void CTlDlg::MsgBx(const QString& txt, bool wrn)
{
    PlnMsgBx(wrn ? QMessageBox::Warning : QMessageBox::Information, QString::fromLatin1(kCptn), txt, QMessageBox::Ok,
             this);
}

int CTlDlg::OnGrb()
{
    // Returns -1 when refused and 1 once the grab has been handed to the main window.
    WrtLg(QStringLiteral("Grab Button is Clicked"));
    // A Grab still starting (its driver waiting for an earlier one) counts as in progress,
    // even once Stop has ended its run.
    const bool strtng = m_pMnFrm && m_pMnFrm->IsGrbStrtng();
    // The busy text depends on the grid-before-transfer setting; with it on, the grid's row count
    // is refreshed too.
    if (GlblSt::GrbBsyFlg || GlblSt::TrnBsyFlg || strtng) {
        if (GtShwGrdBfrTrnsfr(0) == 1) {
            MsgBx(QString::fromLatin1(kPrcsTxt), false);
            RfrshGrdRwCnt();
        } else {
            MsgBx(QString::fromLatin1(kTrnsTxt), false);
        }
        return -1;
    }
    if (GlblSt::MdlDlgOpnFlg) {
        MsgBx(QString::fromLatin1(kMdlTxt), false);
        return -1;
    }
    // Saved-result changes are checked and saved before a new grab replaces them.
    if (CMainFrame* mn = m_pMnFrm) mn->Svcs().ChkNSvSvdResChngs();
    // Without a grab bar the source defaults to kSelTxt.
    StGrbSrc(m_pGrbBr ? m_pGrbBr->GtSrcId() : CLocastraBar::kSelTxt);
    const QString kwd = GtKwdTxt();
    StKwdStr(kwd);
    WrtLg(QStringLiteral("KEYWORDS: %1").arg(kwd));
    GlblSt::AutoSrcTrckFlg = 0;
    CMainFrame* mn = m_pMnFrm;
    // With the setting on, the main window is brought up; ShRHMnFrm toggles visibility, so it is
    // called here only when the window is hidden.
    if (mn && GtShwGrdBfrTrnsfr(1) == 1) {
        if (!mn->isVisible()) ShRHMnFrm();
        if (mn->isMinimized()) mn->showNormal();
        mn->raise();
        mn->activateWindow();
    }
    // With the setting off, a shown main window is hidden by the toggle.
    if (mn && mn->isVisible() && GtShwGrdBfrTrnsfr(1) == 0) ShRHMnFrm();
    // Sent, not posted: the main window starts the grab before this returns; the destination index
    // is 0 without a grab bar.
    SendMsg(mn, MsgIds::WM_COMMAND, WPARAM(kGrbToMn), LPARAM(m_pGrbBr ? m_pGrbBr->GtDstIdx() : 0));
    return 1;
}

void CTlDlg::ShRHMnFrm()
{
    // Toggles the main window: shown becomes hidden, hidden becomes shown and active.
    RunGrdVoid("ShRHMnFrm", [&] {
        CMainFrame* mn = m_pMnFrm;
        if (!mn) return;
        // The title is set from the saved result's name on both paths.
        mn->StMnFrmTtl(GtSvdSrchResNme());
        if (mn->isVisible()) {
            mn->hide();
            // The preview's comments window goes with it (the preview's own window).
            return;
        }
        // The first placement opens maximised; otherwise a maximised window stays maximised and
        // any other is shown normal.
        if (GlblSt::FrstPlcmntFlg)
            mn->showMaximized();
        else if (mn->isMaximized())
            mn->show();
        else
            mn->showNormal();
        mn->raise();
        mn->activateWindow();
        // The row count is refreshed only when the window is shown.
        RfrshGrdRwCnt();
    });
}

void CTlDlg::ChkEmtyRecds()
{
    RunGrdVoid("ChkEmtyRecds", [&] {
        CMainFrame* mn = m_pMnFrm;
        if (!mn || !mn->GtPrvwVw()) return;
        // Nothing happens while the bus is missing or the current grid has records.
        if (!m_pBus || m_pBus->GtCurrGridDbRecCnt() > 0) return;
        mn->GtPrvwVw()->ShEmptRes(2, QString(), 0);
    });
}

void CTlDlg::RfrshGrdRwCnt()
{
    CMainFrame* mn = m_pMnFrm;
    if (!mn || !mn->GtGrdVw()) return;
    if (!m_pBus) return;
    // The grid view takes the row count once it offers it.
    callIfOffered(mn->GtGrdVw(), "StGrdRwCnt", m_pBus->GtCurrGridDbRecCnt());
}

void CTlDlg::OnShGrd()
{
    RunGrdVoid("OnShGrd", [&] {
        // During a grab with the setting off, the grid is refused with the transfer text.
        if (GlblSt::GrbBsyFlg && GtShwGrdBfrTrnsfr(0) == 0) {
            MsgBx(QString::fromLatin1(kTrnsTxt), false);
            return;
        }
        // An empty current result set is dropped by the main window's business steps.
        ChkEmtyRecds();
        ShRHMnFrm();
    });
}

void CTlDlg::OnAlwysInFrnt()
{
    // The stored setting and the stacking change together; a stored 1 means in front.
    if (GtTbarAlwysOnFrnt() == 1) {
        StTpMst(false);
        StTbarAlwysOnFrnt(0);
    } else {
        StTpMst(true);
        StTbarAlwysOnFrnt(1);
    }
}

void CTlDlg::OnShTlbr()
{
    // Hidden or minimised: shown and activated; shown with the in-front setting on: hidden; shown
    // otherwise: raised.
    if (!isVisible() || isMinimized()) {
        if (isMinimized())
            showNormal();
        else
            show();
        raise();
        activateWindow();
    } else if (GtTbarAlwysOnFrnt() != 0) {
        HdTl();
    } else {
        raise();
        activateWindow();
    }
}

void CTlDlg::ShAbtBx()
{
    CMainFrame* mn = m_pMnFrm;
    // The main window stays disabled and MdlDlgOpnFlg set from before the library's box until
    // qvAbout returns.
    if (mn) mn->setEnabled(false);
    GlblSt::MdlDlgOpnFlg = 1;
    m_abtDll.Load(Paths::join(Paths::programDir(), QStringLiteral("about.dll")));
    // The box describes this program file, whatever its name.
    const QByteArray flNme = Win1252::fromUnicode(GtUtls()->GtExeNme());
    // Lengths are passed without a terminator: sizeof minus 1 for the array.
    m_abtDll.qvSetFileName(flNme.constData(), static_cast<int>(flNme.size()));
    m_abtDll.qvSetDisplayText(kDsplyTxt, static_cast<int>(sizeof kDsplyTxt - 1));
    m_abtDll.qvShowSysInfo(1);
    m_abtDll.qvAbout();
    GlblSt::MdlDlgOpnFlg = 0;
    if (mn) mn->setEnabled(true);
}

// Returns true when a grab or transfer is running, after the warning; the main window is disabled
// while the warning is up.
bool CTlDlg::RfsWhlBsy()
{
    if (!GlblSt::GrbBsyFlg && !GlblSt::TrnBsyFlg) return false;
    CMainFrame* mn = m_pMnFrm;
    if (mn) mn->setEnabled(false);
    MsgBx(QString::fromLatin1(kExtBsyTxt), true);
    if (mn) mn->setEnabled(true);
    return true;
}

void CTlDlg::OnTlCls()
{
    // Once shut-down has begun, closing adds nothing.
    if (TlAppBs()->IsClsng()) return;
    // A run or a transfer keeps the program open, as Exit does, before anything changes.
    if (RfsWhlBsy()) return;
    // The layout is written before the modal check, so a close refused for an open dialog still
    // records it; OnTlExt checks first and writes nothing when refused.
    StTbarIsCmpct(m_nLytFlg);
    if (GlblSt::MdlDlgOpnFlg) return;
    SvTlPlcmnt();
    // The main window's exit gate asks the save question.
    GlblSt::AppRunFlg = 0;
    // The main window's close ends the program; without one there is nothing to ask.
    if (!PostMsg(m_pMnFrm, MsgIds::WM_CLOSE)) TlAppBs()->EndLp();
}

void CTlDlg::OnTlExt()
{
    if (TlAppBs()->IsClsng()) return;
    if (GlblSt::MdlDlgOpnFlg) return;
    if (RfsWhlBsy()) return;
    GlblSt::AppRunFlg = 0;
    SvTlPlcmnt();
    StTbarIsCmpct(m_nLytFlg);
    if (!PostMsg(m_pMnFrm, MsgIds::WM_CLOSE)) TlAppBs()->EndLp();
}

void CTlDlg::OnDstry()
{
    // Cleared whichever path destroys the window.
    GlblSt::AppRunFlg = 0;
    m_kpOnScrn.stop();
}

void CTlDlg::OnOptns()
{
    RunGrdVoid("CTlDlg--  OnOptns", [&] {
        CMainFrame* mn = m_pMnFrm;
        if (!mn) return;
        // The main window is disabled while the options sheet is up.
        mn->setEnabled(false);
        if (m_pBus) m_pBus->ShOptSht(this);
        mn->setEnabled(true);
    });
}

void CTlDlg::OnImpExp(int exp)
{
    RunGrdVoid("CTlDlg--  OnImpExp", [&] {
        // Only a result of 1 reloads; an export (exp 1) that returns 1 reloads as an import does.
        if (!m_pOptsDlgs || m_pOptsDlgs->ShImpExp(exp, this) != 1) return;
        // The imported files replace what the lists, the user columns and the destinations
        // were read from.
        if (CFtrMgr* ftr = GtFtrMgrPtr()) {
            ftr->RldAllFtrs();
            ftr->LdJbCtgs();
            ftr->LdRcrtSts();
        }
        if (m_pBus) {
            m_pBus->LdUsrFlds(1);
            m_pBus->LdUsrFldsUISts(1);
        }
        if (CMainFrame* mn = m_pMnFrm) {
            mn->RldDstItmMnNTb();
            if (CTLGridView* vw = mn->GtGrdVw()) vw->RstUsrClmnHdngs();
        }
    });
}

void CTlDlg::OnHlpKy()
{
    // F1 opens help when its path is not empty, otherwise the no-help box.
    if (IsCmdEnbld(kHlp))
        OnCmd(kHlp);
    else
        PrgFls::ShNoHlpBx(this);
}

std::optional<QString> CTlDlg::GtCmdFl(int id)
{
    // Commands without a file give no value and stay enabled; a command whose path comes back
    // empty is disabled by IsCmdEnbld.
    switch (id) {
    case kHlpBtn:
    case kHlp:
    case kLnkHlp: return PrgFls::GtHlpPth(QString::fromLatin1(PrgFls::kMnHlpFl));
    case kDmo:
    case kLnkDmo: return PrgFls::GtDmoPth();
    case kLvUpd: return PrgFls::GtLvUpdPth();
    case kSmplRtf: return PrgFls::GtPth(QString::fromLatin1(PrgFls::kSmplRtf));
    case kSmplHtm: return PrgFls::GtPth(QString::fromLatin1(PrgFls::kSmplHtm));
    case kSmplMr: return PrgFls::GtPth(QString::fromLatin1(PrgFls::kSmplDir));
    default: return std::nullopt;
    }
}

bool CTlDlg::IsCmdEnbld(int id)
{
    // These four are also disabled while a grab, a transfer or a modal dialog is on.
    switch (id) {
    case kOptns:
    case kLvUpd:
    case kAbt:
    case kExt:
        if (GlblSt::GrbBsyFlg || GlblSt::TrnBsyFlg || GlblSt::MdlDlgOpnFlg) return false;
        break;
    default: break;
    }
    const std::optional<QString> fl = GtCmdFl(id);
    return !fl || !fl->isEmpty();
}

bool CTlDlg::OnUpdCmdUI(CCmdUI& ui)
{
    const int id = ui.Id();
    switch (id) {
    // Not handled here.
    case kNop1:
    case kNop2: return false;
    case kAlwysInFrnt:
        ui.Enable(true);
        // The check mark follows the stored setting.
        ui.SetCheck(GtTbarAlwysOnFrnt() == 1 ? 1 : 0);
        return true;
    case kShGrd:
        ui.Enable(true);
        // The text follows the main window's visibility, as the toggle in ShRHMnFrm does.
        ui.SetText(m_pMnFrm && m_pMnFrm->isVisible() ? QStringLiteral("Hide &Grid") : QStringLiteral("Show &Grid"));
        return true;
    default: break;
    }
    // Other tool-menu items take their state from IsCmdEnbld.
    for (const CMnItm& it : kTlMnu)
        if (it.id == id) {
            ui.Enable(IsCmdEnbld(id));
            return true;
        }
    // Commands only enabled here.
    if ((id >= 32796 && id <= 32825) || id == 15000 || id == 15001) {
        ui.Enable(true);
        return true;
    }
    // Not handled here.
    return false;
}

bool CTlDlg::OnCmd(int id)
{
    // A disabled command does nothing, whichever way it arrives.
    if (!IsCmdEnbld(id)) return true;
    switch (id) {
    case kGrb: OnGrb(); return true;
    case kOptns: OnOptns(); return true;
    case kOpnDst:
        if (m_pBus) m_pBus->OpnDest(0);
        return true;
    case kShGrd: OnShGrd(); return true;
    case kAlwysInFrnt: OnAlwysInFrnt(); return true;
    case kSmplRtf:
    case kSmplHtm:
    case kSmplMr:
    case kDmo:
    case kLnkDmo:
    // Each of these ids has a path in GtCmdFl, and one with an empty path was stopped above.
    case kLvUpd: PrgFls::Opn(GtCmdFl(id).value_or(QString())); return true;
    case kImp:
    case kExp:
        OnImpExp(id == kExp ? 1 : 0);
        return true;
    // Sent to the main window as its own command.
    case kRptBg: SendMsg(m_pMnFrm, MsgIds::WM_COMMAND, WPARAM(kMnRptBg)); return true;
    case kHlpBtn:
    case kHlp:
    case kLnkHlp:
        // Help opens from the program's folder; GtCmdFl's path only decides whether help is
        // enabled.
        GtUtls()->ShHlp(Paths::programDir(), QString::fromLatin1(PrgFls::kMnHlpFl), QString());
        return true;
    case kAbt: ShAbtBx(); return true;
    case kExt: OnTlExt(); return true;
    case kHdBtn: HdTl(); return true;
    case kCmpctBtn:
    case kLnkCmpct: OnCmpctTgl(); return true;
    case kClsBtn: OnTlCls(); return true;
    case kShTlbr: OnShTlbr(); return true;
    case kNop1:
    case kNop2: return true;
    default: break;
    }
    // Anything else goes to the grab bar; false without one.
    return m_pGrbBr && m_pGrbBr->OnCmd(id);
}

void CTlDlg::StActvLk(int on)
{
    // Normalised to 0 or 1, so a nonzero argument equal in meaning causes no repaint.
    on = on ? 1 : 0;
    if (on == m_nActvLk) return;
    m_nActvLk = on;
    update();
}

void CTlDlg::OnFcsWndChg(QWindow* w)
{
    QWidget* top = nullptr;
    // Finds the top-level widget of the window that has focus; null when the program loses focus.
    for (QWidget* tw : QApplication::topLevelWidgets())
        if (tw->windowHandle() == w) top = tw;
    // Menus and boxes of the program keep the look of the window they belong to.
    while (top && top->parentWidget()) top = top->parentWidget()->window();
    // Active when focus is in this window, the main window or anything parented under them, e.g. a
    // menu popped from the tool window; otherwise the caption turns grey.
    StActvLk(top && (top == this || top == m_pMnFrm.data()) ? 1 : 0);
}

void CTlDlg::LdTlPlcmnt()
{
    const QString txt = TlAppBs()->GtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry));
    // A saved placement is clamped to the screen; without one the window opens at full size,
    // centred.
    if (auto wp = WindowPlacement::parse(txt)) {
        wp->clampTo(WindowPlacement::screenSize());
        wp->applyTo(this);
    } else {
        resize(kFllW, kFllH);
        WindowPlacement::centre(this);
    }
}

void CTlDlg::SvTlPlcmnt()
{
    // The server's real position is read first, so the saved placement is where the window stands.
    SyncPos();
    const WindowPlacement wp = WindowPlacement::of(this);
    TlAppBs()->WrtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry), wp.format());
}

LRESULT CTlDlg::OnClsHdMsg(WPARAM wParam)
{
    // wParam 0 closes both windows; m_bPlnCls lets the next closeEvent through once. wParam 1
    // hides the tool window; other values do nothing but still return 1.
    if (wParam == 0) {
        m_bPlnCls = true;
        PostMsg(this, MsgIds::WM_CLOSE);
        PostMsg(m_pMnFrm, MsgIds::WM_CLOSE);
    } else if (wParam == 1) {
        HdTl();
    }
    return 1;
}

void CTlDlg::StTray(std::unique_ptr<Tray> tray)
{
    // The icon holds the old tray, so it is released before the tray is replaced.
    m_pTrayIcn.reset();
    m_pTray = std::move(tray);
}

void CTlDlg::InitTray()
{
    // A tray handed in by StTray is kept; otherwise the platform's tray is made.
    if (!m_pTray) m_pTray = std::make_unique<SystemTray>();
    m_pTrayIcn = std::make_unique<CTrayIcon>(*m_pTray, CTrayMnu::kMnuId);
    m_pTrayIcn->StNtfyWnd(this, MsgIds::WM_TL_TRAY);
    m_pTrayIcn->StIcn(windowIcon(), QString::fromLatin1(kDsplyTxt));
    m_pTrayIcn->StTip(QStringLiteral("Click to show Talentra Pro toolbar"));
    // Desktops that report no right click show the same menu themselves.
    m_pTray->setMenu(m_trayMnu.Mnu());
    // Before each showing, the entries are updated with the tool window's and main window's
    // visibility.
    connect(m_trayMnu.Mnu(), &QMenu::aboutToShow, this,
            [this] { m_trayMnu.Upd(isVisible() && !isMinimized(), m_pMnFrm && m_pMnFrm->isVisible()); });
    if (!HsTray()) qCInfo(lcMainwnd) << "no notification area: hiding the tool window minimises it instead";
}

void CTlDlg::ShTrayMnu()
{
    QMenu* m = m_trayMnu.Mnu();
    raise();
    activateWindow();
    m_trayMnu.Upd(isVisible() && !isMinimized(), m_pMnFrm && m_pMnFrm->isVisible());
    // A desktop that shows the icon's menu itself on a right click has shown it already.
    if (!m->isVisible()) m->popup(QCursor::pos());
}

LRESULT CTlDlg::OnTrayNtfy(WPARAM wParam, LPARAM lParam)
{
    // A left press shows or toggles the tool window, a right press opens the menu; the icon's own
    // handler still runs and its result is returned, 1 without an icon.
    if (lParam == LPARAM(MsgIds::WM_LBUTTONDOWN))
        OnShTlbr();
    else if (lParam == LPARAM(MsgIds::WM_RBUTTONDOWN))
        ShTrayMnu();
    return m_pTrayIcn ? m_pTrayIcn->OnTrayNtfy(wParam, lParam) : 1;
}

void CTlDlg::HdTl()
{
    // With a tray icon the window just hides; without one it becomes a normal window with a
    // task-list entry and minimises, so it can be restored from there.
    if (HsTray()) {
        hide();
        return;
    }
    StTskLstEntry(true);
    showMinimized();
}

void CTlDlg::StTskLstEntry(bool on)
{
    // On makes a normal window, off a tool window.
    const Qt::WindowType type = on ? Qt::Window : Qt::Tool;
    if (windowType() == type) return;
    // The window type is several bits: replace it whole, or the window stops being one.
    const Qt::WindowFlags f = (windowFlags() & ~Qt::WindowType_Mask) | type;
    // Changed in place, as the topmost state is: re-creating the window would lose its place.
    if (QWindow* w = windowHandle()) {
        overrideWindowFlags(f);
        w->setFlags(f);
        return;
    }
    setWindowFlags(f);
}

bool CTlDlg::event(QEvent* ev)
{
    // Every WinMsgEvent is consumed here, unknown message ids included, and none reaches
    // QWidget::event.
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        switch (m->msg()) {
        case MsgIds::WM_TL_CLSHIDE: m->setResult(OnClsHdMsg(m->wParam())); break;
        case MsgIds::WM_COMMAND: m->setResult(OnCmd(int(m->wParam())) ? 1 : 0); break;
        case MsgIds::WM_TL_TRAY: m->setResult(OnTrayNtfy(m->wParam(), m->lParam())); break;
        case MsgIds::WM_CLOSE:
            // A plain close of the modeless dialog only hides it.
            hide();
            break;
        default: break;
        }
        return true;
    }
    return QWidget::event(ev);
}

bool CTlDlg::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_pCmpctLnk && ev->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        OnCmd(kLnkCmpct);
        return true;
    }
    return QWidget::eventFilter(obj, ev);
}

void CTlDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the antialiased outline lies on pixel centres.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(kGry);
    p.setBrush(kGry);
    // The grey fill under everything is left as a 1-pixel border by the clip 1 pixel in.
    p.drawRoundedRect(r, kCrnr, kCrnr);

    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCrnr, kCrnr);
    p.setClipPath(clip);
    // The caption strip is flat light down to row 17; below it a light-to-dark gradient starts at
    // row 18.
    p.fillRect(QRect(1, 1, width() - 1, 17), m_pntMgr.GtLghtClr());
    CFrmPnt::FllGrdnt(p, QRect(1, 18, width() - 1, height() - 18), m_pntMgr.GtLghtClr(), m_pntMgr.GtDrkClr());

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kGry);
    if (m_nLytFlg == 1 && m_pGrbBr) {
        const QRect g = m_pGrbBr->geometry();
        // In the full layout a separator runs 3 pixels below the grab bar, from beyond the left
        // edge to 5 pixels past the bar's right.
        p.drawLine(-2, g.bottom() + 3, g.right() + 5, g.bottom() + 3);
    }
    // Two grey lines at rows 15 and 17 frame the caption's base.
    p.drawLine(0, 15, width(), 15);
    p.drawLine(0, 17, width(), 17);

    p.setFont(GtUtls()->GtBldFnt());
    // The caption text is black while the window group is active, grey otherwise.
    p.setPen(m_nActvLk ? QColor(Qt::black) : kGry);
    p.drawText(QRect(24, 0, 176, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromLatin1(CTlAppBs::kPrvInstTtl));
}

void CTlDlg::closeEvent(QCloseEvent* ev)
{
    // Once shut-down has begun every close is let through, or the framework's own closing of
    // the windows would ask for the end of the program once more.
    if (m_bPlnCls || TlAppBs()->IsClsng()) {
        // Reset so the flag lets one close through.
        m_bPlnCls = false;
        ev->accept();
        return;
    }
    // Refused here; OnTlCls decides and ends the program through the main window.
    ev->ignore();
    OnTlCls();
}

void CTlDlg::keyPressEvent(QKeyEvent* ev)
{
    // Escape never closes the tool window.
    if (ev->key() == Qt::Key_Escape) {
        ev->accept();
        return;
    }
    // Alt+F4 goes the way of the close button.
    if (ev->key() == Qt::Key_F4 && ev->modifiers().testFlag(Qt::AltModifier)) {
        ev->accept();
        OnTlCls();
        return;
    }
    if (ev->key() == Qt::Key_F1) {
        ev->accept();
        OnHlpKy();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void CTlDlg::mousePressEvent(QMouseEvent* ev)
{
    // A left press above kCptnH starts a drag of the window.
    if (ev->button() == Qt::LeftButton && ev->position().y() < kCptnH) {
        ev->accept();
        SyncPos();
        // The window manager moves the window where it can; otherwise it follows the mouse.
        if (windowHandle() && windowHandle()->startSystemMove()) return;
        m_bDrg = true;
        // A press at (500,300) with the frame at (450,290) keeps an offset of (50,10); the mouse
        // at (600,400) then moves the frame to (550,390).
        m_drgOff = ev->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QWidget::mousePressEvent(ev);
}

void CTlDlg::mouseMoveEvent(QMouseEvent* ev)
{
    if (m_bDrg) {
        move(ev->globalPosition().toPoint() - m_drgOff);
        ev->accept();
        return;
    }
    QWidget::mouseMoveEvent(ev);
}

void CTlDlg::mouseReleaseEvent(QMouseEvent* ev)
{
    if (m_bDrg && ev->button() == Qt::LeftButton) {
        m_bDrg = false;
        // The drag's end starts the keep-on-screen wait.
        m_kpOnScrn.start();
    }
    QWidget::mouseReleaseEvent(ev);
}

void CTlDlg::mouseDoubleClickEvent(QMouseEvent* ev)
{
    // A double-click on the caption toggles the layout through OnCmd.
    if (ev->button() == Qt::LeftButton && ev->position().y() < kCptnH) {
        ev->accept();
        OnCmd(kCmpctBtn);
        return;
    }
    QWidget::mouseDoubleClickEvent(ev);
}

void CTlDlg::moveEvent(QMoveEvent* ev)
{
    QWidget::moveEvent(ev);
    // Moves of a hidden window start no pull.
    if (!isVisible()) return;
    m_kpOnScrn.start();
    // Under some window managers the toolkit hears of the first placement relative to the
    // window's frame and believes the window stands at (0,0) while it is shown elsewhere; a
    // drag would then jump to the corner and a close would save it. Ask the server.
    if (!m_bDrg && pos() == QPoint(0, 0)) QTimer::singleShot(0, this, &CTlDlg::SyncPos);
}

void CTlDlg::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // Queued, so the position is checked once the server has placed the shown window.
    QTimer::singleShot(0, this, &CTlDlg::SyncPos);
}

void CTlDlg::SyncPos()
{
    // During a manual drag the position follows the mouse and is left alone.
    if (m_bDrg) return;
    const auto at = WindowPlacement::serverPos(this);
    // The server's client position is compared with the widget's; the frame moves by the same
    // step. With pos (10,10), client top-left (12,40) and a server position (112,140), the window
    // moves to (110,110).
    if (at && *at != geometry().topLeft()) move(*at + (pos() - geometry().topLeft()));
}

void CTlDlg::changeEvent(QEvent* ev)
{
    // Minimising hides the tool window; without a tray icon it stays minimised, with a
    // task-list entry, and becomes a tool window again when it is restored.
    if (ev->type() == QEvent::WindowStateChange) {
        // With a tray, minimising is undone and the window hidden; without one it keeps a
        // task-list entry while minimised and loses it once restored.
        if (isMinimized() && HsTray()) {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            hide();
        } else {
            StTskLstEntry(isMinimized());
        }
    }
    QWidget::changeEvent(ev);
}

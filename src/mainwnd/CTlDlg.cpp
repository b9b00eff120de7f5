#include "CTlDlg.h"

#include "CMainFrame.h"
#include "core/AppObjs.h"
#include "core/CTlAppBs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "platform/WindowPlacement.h"
#include "res/CtrlIds.h"
#include "res/DlgIds.h"
#include "res/MsgIds.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kLghtClr(0xF6, 0xF5, 0xF4);  // COLORREF 0xF4F5F6
const QColor kDrkClr(0xD4, 0xD0, 0xC8);   // COLORREF 0xC8D0D4
const QColor kGry(0x80, 0x80, 0x80);
constexpr int kCrnr = 8;                  // 16 x 16 corner ellipses
const char kDsplyTxt[] = "Talentra Pro v5.0";
constexpr int kDfltGrbSrc = 15500;  // Selected Text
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
    connect(m_pKwdEdt, &QLineEdit::returnPressed, this, [this] { OnGrb(); });
}

CTlDlg::~CTlDlg() { OnDstry(); }

void CTlDlg::StMnFrm(CMainFrame* mn) { m_pMnFrm = mn; }

void CTlDlg::Crt()
{
    LdTlPlcmnt();
    GlblSt::AppRunFlg = 1;
    // Paint manager, grab bar, caption-button bar, menu bar and tray icon: tool bars.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Foreground watcher thread: WtchFrgrndThrd.

    m_nLytFlg = GtTbarIsCmpct() == 1 ? 1 : 0;
    const QPoint pos = geometry().topLeft();
    if (m_nLytFlg == 1)
        resize(kFllW, kFllH);
    else
        resize(kFllW - kCmpctDW, kFllH - kCmpctDH);
    move(pos);

    m_pKwdLbl->adjustSize();
    m_pKwdLbl->setGeometry(44, 56, m_pKwdLbl->width(), 15);
    m_pKwdEdt->setGeometry(m_pKwdLbl->geometry().right() + 2, 55, 330, 20);
    // Keyword history: CAcEdt::Init("Talentra Pro v5.0", "Keywords", 50).
}

void CTlDlg::StKwdTxt(const QString& text)
{
    if (!m_pKwdEdt) return;
    if (GlblSt::GrbBsyFlg) m_pKwdEdt->setFocus();
    m_pKwdEdt->setText(text.trimmed());
}

QString CTlDlg::GtKwdTxt() const { return m_pKwdEdt ? m_pKwdEdt->text().trimmed() : QString(); }

void CTlDlg::StKwdFcs()
{
    if (m_nLytFlg == 1 && m_pKwdEdt)
        m_pKwdEdt->setFocus();
    else
        setFocus();
}

bool CTlDlg::IsTpMst() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void CTlDlg::StTpMst(bool on)
{
    if (IsTpMst() == on) return;
    const bool vis = isVisible();
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(at);
    if (vis) show();
}

void CTlDlg::ShRHMnFrm()
{
    CMainFrame* mn = m_pMnFrm;
    if (!mn) return;
    mn->StMnFrmTtl(GtSvdSrchResNme());
    if (mn->isVisible()) {
        mn->hide();
        // Tool menu "Show &Grid"; the preview's comments window is hidden.
        return;
    }
    if (GlblSt::FrstPlcmntFlg)
        mn->showMaximized();
    else if (mn->isMaximized())
        mn->show();
    else
        mn->showNormal();
    mn->raise();
    mn->activateWindow();
    // Tool menu "Hide &Grid"; the preview's comments window; RfrshGrdRwCnt.
}

int CTlDlg::OnGrb()
{
    WrtLg(QStringLiteral("Grab Button is Clicked"));
    const QString cptn = QString::fromLatin1(kDsplyTxt);
    if (GlblSt::GrbBsyFlg || GlblSt::TrnBsyFlg) {
        QMessageBox::information(this, cptn,
                                 GtShwGrdBfrTrnsfr(0) == 1
                                     ? QStringLiteral("Talentra is currently processing resumes. Please wait for the "
                                                      "current process to complete and try again!")
                                     : QStringLiteral("Talentra is currently transfering resumes. Please wait for the "
                                                      "current process to complete and try again!"));
        return -1;
    }
    if (GlblSt::MdlDlgOpnFlg) {
        QMessageBox::information(this, cptn, QStringLiteral("Some window is open . Please close the window and try again!"));
        return -1;
    }
    // The grab bar's source; Selected Text until the bar chooses another.
    if (GtGrbSrc() == 0) StGrbSrc(kDfltGrbSrc);
    const QString kwd = GtKwdTxt();
    StKwdStr(kwd);
    WrtLg(QStringLiteral("KEYWORDS: %1").arg(kwd));
    GlblSt::AutoSrcTrckFlg = 0;
    CMainFrame* mn = m_pMnFrm;
    if (mn && GtShwGrdBfrTrnsfr(1) == 1) {
        if (!mn->isVisible()) ShRHMnFrm();
        if (mn->isMinimized()) mn->showNormal();
        mn->raise();
        mn->activateWindow();
    }
    if (mn && mn->isVisible() && GtShwGrdBfrTrnsfr(1) == 0) ShRHMnFrm();
    SendMsg(mn, MsgIds::WM_COMMAND, WPARAM(CMainFrame::kCmdGrb), 0);
    return 1;
}

void CTlDlg::ShAbtBx()
{
    CMainFrame* mn = m_pMnFrm;
    if (mn) mn->setEnabled(false);
    GlblSt::MdlDlgOpnFlg = 1;
    m_abtDll.Load(Paths::join(Paths::programDir(), QStringLiteral("about.dll")));
    // The box describes this program file, whatever its name.
    const QByteArray flNme = Win1252::fromUnicode(GtUtls()->GtExeNme());
    m_abtDll.qvSetFileName(flNme.constData(), static_cast<int>(flNme.size()));
    m_abtDll.qvSetDisplayText(kDsplyTxt, static_cast<int>(sizeof kDsplyTxt - 1));
    m_abtDll.qvShowSysInfo(1);
    m_abtDll.qvAbout();
    GlblSt::MdlDlgOpnFlg = 0;
    if (mn) mn->setEnabled(true);
}

void CTlDlg::OnTlCls()
{
    if (TlAppBs()->IsClsng()) return;
    StTbarIsCmpct(m_nLytFlg);
    if (GlblSt::MdlDlgOpnFlg) return;
    SvTlPlcmnt();
    // The main window's exit gate asks the save question.
    GlblSt::AppRunFlg = 0;
    // The main window's close ends the program; without one there is nothing to ask.
    if (!PostMsg(m_pMnFrm, MsgIds::WM_CLOSE)) TlAppBs()->EndLp();
}

void CTlDlg::OnDstry()
{
    GlblSt::AppRunFlg = 0;
    // Foreground watcher: wait for WtchThrdAlvFlg to fall.
}

void CTlDlg::LdTlPlcmnt()
{
    const QString txt = TlAppBs()->GtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry));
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
    const WindowPlacement wp = WindowPlacement::of(this);
    TlAppBs()->WrtPrflStr(QString::fromLatin1(kPlcmntSctn), QString::fromLatin1(kPlcmntEntry), wp.format());
}

LRESULT CTlDlg::OnClsHdMsg(WPARAM wParam)
{
    if (wParam == 0) {
        m_bPlnCls = true;
        PostMsg(this, MsgIds::WM_CLOSE);
        PostMsg(m_pMnFrm, MsgIds::WM_CLOSE);
    } else if (wParam == 1) {
        hide();
    }
    return 1;
}

bool CTlDlg::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        switch (m->msg()) {
        case MsgIds::WM_TL_CLSHIDE: m->setResult(OnClsHdMsg(m->wParam())); break;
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

void CTlDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(kGry);
    p.setBrush(kGry);
    p.drawRoundedRect(r, kCrnr, kCrnr);

    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCrnr, kCrnr);
    p.setClipPath(clip);
    p.fillRect(QRect(1, 1, width() - 1, 17), kLghtClr);
    QLinearGradient grd(0, 18, 0, height());
    grd.setColorAt(0, kLghtClr);
    grd.setColorAt(1, kDrkClr);
    p.fillRect(QRect(1, 18, width() - 1, height() - 18), grd);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kGry);
    p.drawLine(0, 15, width(), 15);
    p.drawLine(0, 17, width(), 17);

    p.setFont(GtUtls()->GtBldFnt());
    p.setPen(isActiveWindow() ? QColor(Qt::black) : kGry);
    p.drawText(QRect(24, 0, 176, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromLatin1(CTlAppBs::kPrvInstTtl));
}

void CTlDlg::closeEvent(QCloseEvent* ev)
{
    // Once shut-down has begun every close is let through, or the framework's own closing of
    // the windows would ask for the end of the program once more.
    if (m_bPlnCls || TlAppBs()->IsClsng()) {
        m_bPlnCls = false;
        ev->accept();
        return;
    }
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
    if (ev->key() == Qt::Key_F4 && ev->modifiers().testFlag(Qt::AltModifier)) {
        ev->accept();
        OnTlCls();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void CTlDlg::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton && ev->position().y() < kCptnH) {
        m_bDrg = true;
        m_drgOff = ev->globalPosition().toPoint() - frameGeometry().topLeft();
        ev->accept();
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
        // Keep on screen: CUtls::KpWndOnScrn.
        GtUtls()->KpWndOnScrn(this);
    }
    QWidget::mouseReleaseEvent(ev);
}

void CTlDlg::changeEvent(QEvent* ev)
{
    // Minimising hides the tool window.
    if (ev->type() == QEvent::WindowStateChange && isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        hide();
    }
    QWidget::changeEvent(ev);
}

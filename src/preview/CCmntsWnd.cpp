/*
 * Builds the comments tool window around a plain-text edit with a size grip in its bottom-right
 * corner, tracks which record the text belongs to and whether it changed, and places the window.
 * The placement is read from the application profile at construction and written back on close or
 * in OnDstry; without a saved placement the first show puts the window along the page's right
 * side. Any move or resize that leaves part of the frame outside the main window's frame starts a
 * poll timer, and once the left mouse button is up a single-shot Shft moves the window back
 * inside. m_bPlcng keeps the window's own geometry changes from starting that check, and m_bKpInsd
 * lets only one shift wait at a time.
 */
#include "CCmntsWnd.h"

#include "CTLPreviewView.h"
#include "controls/CDlgUnts.h"
#include "controls/CKbdEdt.h"
#include "core/CTlAppBs.h"
#include "grid/CTLGridView.h"
#include "platform/WindowPlacement.h"
#include "res/CtrlIds.h"
#include "res/DlgIds.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QStyle>

// The view is the Qt parent, so the window is destroyed with the view; the reference is kept for
// the main window, the grid view and the save-back on close.
CCmntsWnd::CCmntsWnd(CTLPreviewView& vw)
    : QWidget(&vw, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint),
      m_vw(vw)
{
    // A tool window of the view's window: no minimise or maximise, only Move and Close.
    setObjectName(QStringLiteral("CCmntsWnd"));
    setProperty("dlgId", DlgIds::IDD_CMNTSWND);
    setWindowTitle(QString::fromLatin1(kCptn));
    m_pEdt = new QPlainTextEdit(this);
    m_pEdt->setObjectName(QStringLiteral("CmntsEdt"));
    m_pEdt->setProperty("ctrlId", CtrlIds::IDC_CMNTS_EDT);
    m_pEdt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus out of the edit instead of inserting a tab character.
    m_pEdt->setTabChangesFocus(true);
    m_pKbd = new CKbdEdt(this);
    m_pKbd->SbclsCtl(m_pEdt);
    m_pGrp = new QSizeGrip(this);
    // The grip is as large as a scroll bar is wide, so in the bottom-right corner it lies over the
    // end of the always-shown vertical scroll bar.
    const int gs = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_pGrp->resize(gs, gs);
    // The starting size comes from the template's dialog units converted to pixels; a restored
    // placement replaces it in the next steps.
    resize(CDlgUnts().Sz(kDlgW, kDlgH));
    // The timer runs only while a shift back inside the main window waits; ChkKpInsd starts it and
    // OnPll stops it.
    m_PllTmr.setInterval(kPllMs);
    connect(&m_PllTmr, &QTimer::timeout, this, &CCmntsWnd::OnPll);
    RstrPlcmnt();
    // FtEdt runs last so the edit and the grip match whatever size the restored placement gave.
    FtEdt();
}

CCmntsWnd::~CCmntsWnd() = default;

void CCmntsWnd::StCptnNTxt(const QString& cand, const QString& txt)
{
    setWindowTitle(QString::fromLatin1(kCptn) + cand);
    // Comparing first leaves the edit untouched when the text is the same, since setPlainText
    // would also reset the cursor and the undo history.
    if (m_pEdt->toPlainText() != txt) m_pEdt->setPlainText(txt);
}

QString CCmntsWnd::GtTxt() const { return m_pEdt->toPlainText(); }

// ---- The record ---------------------------------------------------------------------------------

void CCmntsWnd::StRec(int rec, const void* str)
{
    m_nRec = rec;
    m_pRecStr = str;
    // The text now in the edit becomes the baseline IsChngd compares against, so the record's text
    // must already be filled in when this is called.
    m_FllTxt = GtTxt();
}

// With no record (m_nRec -1, before any StRec or after DrpRec) nothing counts as changed, whatever
// the edit holds.
bool CCmntsWnd::IsChngd() const { return m_nRec >= 0 && GtTxt() != m_FllTxt; }

void CCmntsWnd::MrkSvd() { m_FllTxt = GtTxt(); }

void CCmntsWnd::DrpRec()
{
    m_nRec = -1;
    m_pRecStr = nullptr;
    m_FllTxt.clear();
}

// ---- Placement ----------------------------------------------------------------------------------

QRect CCmntsWnd::DfltRct(const QRect& pg, int w)
{
    // Example: page (100, 50, 800, 600) and w 300 give a right edge of 100 + 800 - 20 = 880, so
    // the rectangle is (580, 50, 300, 600).
    const int rgt = pg.x() + pg.width() - kDfltGp;
    return {rgt - w, pg.y(), w, pg.height()};
}

QPoint CCmntsWnd::KpInsd(const QRect& wnd, const QRect& mn)
{
    // Each axis is clamped on its own, left and top first, then right and bottom; wnd (50, 40,
    // 200, 100) in mn (100, 0, 800, 600) gives x 100 and y 40. A window wider than mn ends flush
    // with mn's right edge and still sticks out on the left.
    int x = wnd.x();
    int y = wnd.y();
    if (x < mn.x()) x = mn.x();
    if (y < mn.y()) y = mn.y();
    if (x + wnd.width() > mn.x() + mn.width()) x = mn.x() + mn.width() - wnd.width();
    if (y + wnd.height() > mn.y() + mn.height()) y = mn.y() + mn.height() - wnd.height();
    return {x, y};
}

void CCmntsWnd::RstrPlcmnt()
{
    // A missing or unparsable entry leaves the constructor's size and m_bRstrd false, so the first
    // ShwCmntsWnd uses the default place.
    const auto wp = WindowPlacement::parse(TlAppBs()->GtPrflStr(QString::fromLatin1(kSctn), QString::fromLatin1(kEntry)));
    m_bRstrd = wp.has_value();
    if (!wp) return;
    WindowPlacement p = *wp;
    p.clampTo(WindowPlacement::screenSize());
    // The window is never shown minimised or maximised.
    m_bPlcng = true;
    // m_bPlcng keeps the move and resize events this causes from starting ChkKpInsd.
    setGeometry(p.normalRect());
    m_bPlcng = false;
}

void CCmntsWnd::DfltPlcmnt()
{
    // The window is shown before it is placed; without a page window it stays wherever it shows.
    show();
    if (!m_pPg) return;
    m_bPlcng = true;
    // The page's rectangle in global coordinates, since a top-level window's geometry is global.
    const QRect pg(m_pPg->mapToGlobal(QPoint(0, 0)), m_pPg->size());
    setGeometry(DfltRct(pg, width()));
    m_bPlcng = false;
}

void CCmntsWnd::ShwCmntsWnd()
{
    QWidget* mn = m_vw.window();
    // A minimised main window is restored first, because the tool window belongs to it.
    if (mn && mn != this && mn->isMinimized()) mn->showNormal();
    const bool was = isVisible();
    // Only the first show without a saved placement goes to the default place; later shows keep
    // where the window was last put.
    if (m_bRstrd || m_bShwn)
        show();
    else
        DfltPlcmnt();
    m_bShwn = true;
    FtEdt();
    // Showing an already visible window hands the focus back to the grid instead of taking it.
    if (was) {
        if (m_vw.GtGrdVw()) m_vw.GtGrdVw()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A window that opens takes the keys, so what the user types at once lands in the text.
    activateWindow();
    m_pEdt->setFocus(Qt::ActiveWindowFocusReason);
}

void CCmntsWnd::SvPlcmnt()
{
    WindowPlacement wp = WindowPlacement::of(this);
    // Clearing the flags stores the placement as a plain normal window, which is how RstrPlcmnt
    // restores it.
    wp.flags = 0;
    TlAppBs()->WrtPrflStr(QString::fromLatin1(kSctn), QString::fromLatin1(kEntry), wp.format());
}

void CCmntsWnd::OnDstry()
{
    m_PllTmr.stop();
    // A window never shown has no place of its own: the next run starts at the default one.
    if (m_bShwn) SvPlcmnt();
    hide();
}

void CCmntsWnd::FtEdt()
{
    // The edit fills the whole client area; the grip then goes to the bottom-right corner and is
    // raised so the edit does not cover it.
    m_pEdt->setGeometry(rect());
    m_pGrp->move(width() - m_pGrp->width(), height() - m_pGrp->height());
    m_pGrp->raise();
}

// ---- Events -------------------------------------------------------------------------------------

void CCmntsWnd::closeEvent(QCloseEvent* ev)
{
    // The place is kept while the window still shows; then the text becomes the row's comments
    // and the header's comments image returns to normal (which hides the window).
    SvPlcmnt();
    // The view saves the text and updates its header; the accepted close then hides the window.
    m_vw.SvCmntNUpdUI();
    ev->accept();
}

void CCmntsWnd::keyPressEvent(QKeyEvent* ev)
{
    // Escape does not close the window.
    if (ev->key() == Qt::Key_Escape) {
        // Accepting the key stops it from propagating to the view and the main window.
        ev->accept();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void CCmntsWnd::moveEvent(QMoveEvent* ev)
{
    QWidget::moveEvent(ev);
    // Also runs for the window's own moves, which ChkKpInsd filters out through m_bPlcng and
    // m_bKpInsd.
    ChkKpInsd();
}

void CCmntsWnd::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    FtEdt();
    ChkKpInsd();
}

// ---- Keeping inside the main window -------------------------------------------------------------

QRect CCmntsWnd::MnRct() const
{
    const QWidget* mn = m_vw.window();
    // An empty rectangle turns keeping inside off: when the view has no separate top-level window
    // or that window is hidden.
    return mn && mn != &m_vw && mn->isVisible() ? mn->frameGeometry() : QRect();
}

void CCmntsWnd::ChkKpInsd()
{
    // Nothing happens while the window places itself, while a shift already waits, or while it is
    // hidden.
    if (m_bPlcng || m_bKpInsd || !isVisible()) return;
    const QRect mn = MnRct();
    // contains tests the whole frame, so even one pixel outside starts the wait.
    if (mn.isEmpty() || mn.contains(frameGeometry())) return;
    m_bKpInsd = true;
    m_PllTmr.start();
}

void CCmntsWnd::OnPll()
{
    // While the left button is down the timer keeps running and this check repeats every kPllMs
    // (100 ms).
    if (WindowPlacement::leftButtonDown()) return;
    m_PllTmr.stop();
    // After the release the shift waits one more interval: 100 ms, or 150 ms for a hidden window.
    QTimer::singleShot(isVisible() ? kPllMs : kPllMs + kHdnWtMs, this, &CCmntsWnd::Shft);
}

void CCmntsWnd::Shft()
{
    // The main window's frame is read again, since it can have moved or been hidden during the
    // wait.
    const QRect mn = MnRct();
    if (!m_bPlcng && !mn.isEmpty()) {
        const QRect fr = frameGeometry();
        const QPoint to = KpInsd(fr, mn);
        // This move calls moveEvent and ChkKpInsd, but m_bKpInsd is still true here, so it starts
        // no further wait.
        if (to != fr.topLeft()) move(to);
    }
    m_bKpInsd = false;
}

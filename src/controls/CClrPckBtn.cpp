/*
 * A single palette object, created on first use, holds 20 colours with use ranks. A click on the
 * button runs a modal popup with one cell per entry and a More Colors button. The popup places
 * itself beside the button and grabs the mouse, so it can route presses to its children and close
 * on a press outside. A chosen cell, or a colour from QColorDialog, becomes most recent and its
 * index comes back through ChsnIdx; the button copies that palette colour into m_clrCur and
 * repaints its bevel, arrow and swatch.
 */
#include "CClrPckBtn.h"

#include "platform/ColorRef.h"
#include "res/CtrlIds.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>

namespace {

constexpr std::array<quint32, ClrPckPltt::kCnt> kInitClrs = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
    0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// Each rank 1..kCnt appears once, and Chs keeps it that way. So the entry holding rank 20 (index
// 10 at start) is the one a new dialog colour overwrites.
constexpr std::array<std::uint8_t, ClrPckPltt::kCnt> kInitRnks = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                                                  20, 18, 16, 14, 12, 10, 8,  6,  4,  2};
// Twenty cells make four rows of five; the More button takes row four.
constexpr int kClmns = 5;

QColor qc(quint32 v) { return ColorRef::toQColor(v); }

}  // namespace

// ---- palette -------------------------------------------------------------------------------

ClrPckPltt::ClrPckPltt() { Rst(); }

void ClrPckPltt::Rst()
{
    clrs = kInitClrs;
    rnks = kInitRnks;
}

void ClrPckPltt::Chs(int k)
{
    if (k < 0 || k >= kCnt) return;
    // Example: with ranks a=1, b=2, k=3, Chs(k) gives a=2, b=3, k=1, and entries ranked after k
    // keep their rank.
    for (auto& r : rnks)
        if (r < rnks[k]) ++r;
    rnks[k] = 1;
}

int ClrPckPltt::AdClr(quint32 clr)
{
    int k = -1;
    // A colour already present is reused rather than overwriting another entry.
    for (int i = 0; i < kCnt && k < 0; ++i)
        if (clrs[i] == clr) k = i;
    for (int i = 0; i < kCnt && k < 0; ++i)
        if (rnks[i] == kCnt) k = i;
    if (k < 0) return -1;
    clrs[k] = clr;
    Chs(k);
    return k;
}

ClrPckPltt& GtClrPckPltt()
{
    static ClrPckPltt pltt;
    return pltt;
}

// ---- cell ----------------------------------------------------------------------------------

CClrCll::CClrCll(int idx, QWidget* parent) : QAbstractButton(parent), m_nIdx(idx)
{
    // The id is the base plus the index; OnClrCll subtracts the base again.
    setProperty("ctrlId", CtrlIds::IDC_CLR_CELL0 + idx);
    setFocusPolicy(Qt::TabFocus);
}

void CClrCll::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qc(GtClrPckPltt().clrs[size_t(m_nIdx)]));
    if (hasFocus()) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

// ---- popup ---------------------------------------------------------------------------------

CClrPckDlg::CClrPckDlg(CClrPckBtn* btn)
    : QDialog(btn, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_pBtn(btn)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(2);
    for (int i = 0; i < ClrPckPltt::kCnt; ++i) {
        auto* c = new CClrCll(i, this);
        g->addWidget(c, i / kClmns, i % kClmns);
        connect(c, &QAbstractButton::clicked, this, [this, i] { OnClrCll(CtrlIds::IDC_CLR_CELL0 + i); });
    }
    m_pMr = new QPushButton(QStringLiteral("More Colors..."), this);
    m_pMr->setProperty("ctrlId", CtrlIds::IDC_CLR_MORE);
    m_pMr->setAutoDefault(false);
    g->addWidget(m_pMr, ClrPckPltt::kCnt / kClmns, 0, 1, kClmns);
    connect(m_pMr, &QPushButton::clicked, this, &CClrPckDlg::OnMrClrs);
}

CClrPckDlg::~CClrPckDlg() = default;

CClrCll* CClrPckDlg::Cll(int idx) const
{
    const auto cells = findChildren<CClrCll*>();
    for (CClrCll* c : cells)
        if (c->Idx() == idx) return c;
    return nullptr;
}

void CClrPckDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs once, on the first show, when the popup's size and the button's screen position are
    // known.
    if (!m_bInitDn) {
        m_bInitDn = true;
        OnInitDlg();
    }
}

void CClrPckDlg::OnInitDlg()
{
    adjustSize();
    if (m_pBtn) {
        // Under the button; above it when the screen ends below; left when it ends right.
        const QPoint btnTl = m_pBtn->mapToGlobal(QPoint(0, 0));
        QRect r(QPoint(btnTl.x(), btnTl.y() + m_pBtn->height()), size());
        const QScreen* s = m_pBtn->screen();
        const QRect scr = s ? s->geometry() : QRect();
        // Example: with the button's top at 700, a height of 22 and a popup 120 high, the popup
        // spans 722..841. If the screen ends at 767, it moves up 142 to 580..699, ending just
        // above the button.
        if (s && r.bottom() + 1 > scr.bottom() + 1) r.translate(0, -(r.bottom() + 1 - btnTl.y()));
        // Moved left just far enough for its right edge to meet the screen's.
        if (s && r.right() + 1 > scr.right() + 1) r.translate(-(r.right() + 1 - (scr.right() + 1)), 0);
        move(r.topLeft());
    }
    // With the grab, every press reaches the popup even outside it, which is how a click elsewhere
    // closes it.
    grabMouse();
}

void CClrPckDlg::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (!rect().contains(pt)) {
        releaseMouse();
        reject();
        return;
    }
    // The popup holds the mouse: the child under the point gets the press.
    m_pPrsd = childAt(pt);
    // setDown shows the child as pressed, since the grab keeps the press from reaching it.
    if (auto* b = qobject_cast<QAbstractButton*>(m_pPrsd)) b->setDown(true);
    QDialog::mousePressEvent(e);
}

void CClrPckDlg::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget* prsd = m_pPrsd;
    m_pPrsd = nullptr;
    if (auto* b = qobject_cast<QAbstractButton*>(prsd)) {
        b->setDown(false);
        // A click counts only if released over the child it was pressed on. The click may accept
        // the popup and hide it, so the base handler runs only while the popup is still visible.
        if (childAt(e->position().toPoint()) == prsd) b->click();
    }
    if (isVisible()) QDialog::mouseReleaseEvent(e);
}

void CClrPckDlg::OnClrCll(int cmd)
{
    const int k = cmd - CtrlIds::IDC_CLR_CELL0;
    if (k < 0 || k >= ClrPckPltt::kCnt) return;
    m_nChsn = k;
    GtClrPckPltt().Chs(k);
    releaseMouse();
    accept();
}

void CClrPckDlg::OnMrClrs()
{
    // The grab would keep the mouse from the colour dialog; it is restored if that dialog is
    // cancelled.
    releaseMouse();
    QColorDialog dlg(qc(kInitMrClr), this);
    dlg.setWindowTitle(QStringLiteral("Color"));
    if (dlg.exec() == QDialog::Accepted) {
        // AdClr returns -1 when it finds no entry, and OnClck treats that as no choice.
        m_nChsn = GtClrPckPltt().AdClr(ColorRef::fromQColor(dlg.selectedColor()));
        accept();
        return;
    }
    if (isVisible()) grabMouse();
}

void CClrPckDlg::done(int r)
{
    // Accept and reject both end here, so the grab is released whichever way the popup ends.
    releaseMouse();
    QDialog::done(r);
}

// ---- button --------------------------------------------------------------------------------

CClrPckBtn::CClrPckBtn(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &CClrPckBtn::OnClck);
}

CClrPckBtn::~CClrPckBtn() = default;

void CClrPckBtn::OnClck()
{
    CClrPckDlg dlg(this);
    if (dlg.exec() != QDialog::Accepted || dlg.ChsnIdx() < 0) return;
    m_clrCur = GtClrPckPltt().clrs[size_t(dlg.ChsnIdx())];
    update();
}

void CClrPckBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor blk(Qt::black), gry(qc(0x808080)), wht(Qt::white);
    const int l = 0, t = 0, r = width(), b = height();
    auto ln = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    auto px = [&p](const QColor& c, int x, int y) {
        p.setPen(c);
        p.drawPoint(x, y);
    };
    p.fillRect(rect(), qc(ColorRef::sys(ColorRef::Sys::BtnFace)));
    int o = 0;
    // Raised: black outer and grey inner edges on the bottom and right, white on the top and left.
    // Pressed: grey and black on the top and left, white on the bottom and right, and everything
    // inside moves 1 px.
    if (!isDown()) {
        ln(blk, l, b - 1, r - 1, b - 1);
        ln(blk, r - 1, b - 1, r - 1, t);
        ln(gry, l + 1, b - 2, r - 2, b - 2);
        ln(gry, r - 2, b - 2, r - 2, t + 1);
        ln(wht, l + 1, t + 1, r - 2, t + 1);
        ln(wht, l + 1, t + 1, l + 1, b - 2);
    } else {
        ln(gry, l, t, r - 1, t);
        ln(gry, l, t, l, b - 1);
        ln(wht, r - 1, t, r - 1, b - 1);
        ln(wht, l, b - 1, r - 1, b - 1);
        ln(blk, l + 1, t + 1, r - 2, t + 1);
        ln(blk, l + 1, t + 1, l + 1, b - 2);
        o = 1;
    }
    p.translate(o, o);
    // The etched separator before the arrow.
    ln(gry, r - 11, t + 4, r - 11, b - 5);
    ln(wht, r - 10, t + 4, r - 10, b - 5);
    const bool on = isEnabled();
    // The enabled arrow is 5, 3 and 1 pixels wide on rows m-1, m and m+1; with a height of 22, m =
    // 11 gives rows 10 to 12.
    const int m = b / 2;
    const QColor arw = on ? blk : gry;
    ln(arw, r - 8, m - 1, r - 4, m - 1);
    ln(arw, r - 7, m, r - 5, m);
    if (on) {
        px(blk, r - 6, m + 1);
        // The swatch.
        const QRect sw(QPoint(l + 5, t + 4), QPoint(r - 16, b - 5));
        p.fillRect(sw, qc(m_clrCur));
        p.setPen(blk);
        p.setBrush(Qt::NoBrush);
        p.drawRect(sw.adjusted(0, 0, -1, -1));
    } else {
        px(wht, r - 6, m + 1);
        px(wht, r - 4, m - 1);
        px(wht, r - 5, m);
    }
    if (hasFocus()) {
        // A dotted focus frame, drawn on every other pixel, 3 px inside the edges.
        for (int x = l + 3; x < r - 4; x += 2) {
            px(blk, x, t + 3);
            px(blk, x, b - 4);
        }
        for (int y = t + 3; y < b - 4; y += 2) {
            px(blk, l + 3, y);
            px(blk, r - 4, y);
        }
    }
}

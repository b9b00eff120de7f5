/*
 * Provides the grid's built-in cell types besides the normal one: a check box, a drop list, a pen
 * marker and a sort arrow. Each Drw begins with the base type's DrwBkBrdr and Clrs and, where
 * there is text, ends with DrwTxt in the space left beside its glyph. The check box flips its
 * number through the grid and notifies kEvtTgl. The drop list tracks which cell's list is open and
 * whether its button is pressed, builds its items from the cell's label and shows a reused
 * CGrdDropListBox over the cell area. The anonymous helpers supply the scroll-bar width, system
 * colours and small shapes.
 */
#include "CGrdCellTypes.h"

#include "CGrdDropListBox.h"
#include "CGrdWnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>

namespace {

int SysVScrlWdth()
{
    // The style is asked only when the application is a QApplication; otherwise 16 is used. This
    // width sizes both the drop button and the arrow box.
    const QStyle* st = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    return st ? st->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

QColor SysClr(ColorRef::Sys s) { return ColorRef::toQColor(ColorRef::sys(s)); }

void Trngl(QPainter& dc, const QColor& c, QPoint a, QPoint b, QPoint d)
{
    const QPoint pts[3] = {a, b, d};
    dc.setPen(c);
    dc.setBrush(c);
    dc.drawPolygon(pts, 3);
    // The brush is reset so that later rectangles and lines drawn with this painter are not
    // filled.
    dc.setBrush(Qt::NoBrush);
}

// Top-left and bottom-right edges of a frame in two colours.
void Edgs(QPainter& dc, const QColor& tl, const QColor& br, const QRect& r)
{
    dc.setPen(tl);
    dc.drawLine(r.topLeft(), r.topRight());
    dc.drawLine(r.topLeft(), r.bottomLeft());
    dc.setPen(br);
    dc.drawLine(r.bottomLeft(), r.bottomRight());
    dc.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

// Check box.

CGrdChkBoxType::CGrdChkBoxType()
{
    // With m_canOvrflw 0, OvrflwWdth returns 0 and CanTkOvrflw returns false, so text never spills
    // out of or into a check box.
    m_typFlg = 0;
    m_canOvrflw = 0;
}

void CGrdChkBoxType::Drw(QPainter& dc, const QRect& rct, int, int, const CGrdCell& cell, int sel, int)
{
    const QRect cnt = DrwBkBrdr(dc, rct, cell, sel);
    // BxSz is height - 6 capped at 12, so a 20-pixel row gets a 12-pixel box. A 10-pixel row gets
    // 4, which is too small: only the cleared strip and the caption are drawn.
    const int g = BxSz(rct.height());
    QColor tc, bk;
    Clrs(cell, sel, tc, bk);
    dc.fillRect(QRect(rct.left(), cnt.top(), std::max(g, 0) + 6, cnt.height()), bk);
    const QRect bx(rct.left() + 3, rct.top() + (rct.height() - g) / 2, g, g);
    if (g > 5) {
        const int prm = cell.GtCellTypPrm();
        dc.fillRect(bx, SysClr(ColorRef::Sys::Window));
        const QColor shdw = SysClr(ColorRef::Sys::BtnShadow);
        const QColor lght = ColorRef::toQColor(ColorRef::rgb(0xE1, 0xE1, 0xE1));
        const QColor face = SysClr(ColorRef::Sys::BtnFace);
        const QRect ob = bx.adjusted(0, 0, -1, -1);
        // A sunken or raised parameter draws a two-edge 3D frame; otherwise a plain black outline
        // is drawn.
        if (prm & kPrmSnkn) {
            Edgs(dc, shdw, lght, ob);
            Edgs(dc, Qt::black, face, ob.adjusted(1, 1, -1, -1));
        } else if (prm & kPrmRsd) {
            Edgs(dc, lght, shdw, ob);
            Edgs(dc, face, Qt::black, ob.adjusted(1, 1, -1, -1));
        } else {
            dc.setPen(Qt::black);
            dc.setBrush(Qt::NoBrush);
            dc.drawRect(ob);
        }
        // A positive number means checked and draws a tick with kPrmTck, else a cross. Boxes
        // larger than 9 pixels use a 2-pixel pen.
        if (cell.GtNum() > 0) {
            dc.setPen(QPen(Qt::black, g > 9 ? 2 : 1));
            const QRect in = bx.adjusted(2, 2, -3, -3);
            if (prm & kPrmTck) {
                const QPoint md(in.left() + in.width() / 3, in.bottom());
                dc.drawLine(QPoint(in.left(), in.center().y()), md);
                dc.drawLine(md, in.topRight());
            } else {
                dc.drawLine(in.topLeft(), in.bottomRight());
                dc.drawLine(in.topRight(), in.bottomLeft());
            }
        }
    }
    QRect rst = cnt;
    rst.setLeft(rct.left() + std::max(g, 0) + 6);
    // The caption is the cell's label.
    m_drwLbl = 1;
    DrwTxt(dc, rst, cell, sel, cell.GtLbl() ? *cell.GtLbl() : QString());
    m_drwLbl = 0;
}

int CGrdChkBoxType::Tgl(int col, int row)
{
    CGrdWnd* g = GtGrd();
    if (!g) return 0;
    CGrdCell shwn;
    // The shown cell from GtCellIndrct decides read-only and the current state. The new number is
    // written into the cell from GtCell and stored with StCell. The result is 1 when toggled and 0
    // when there is no grid or the cell is read-only.
    g->GtCellIndrct(col, row, shwn);
    if (shwn.GtRdOnly()) return 0;
    CGrdCell cell;
    g->GtCell(col, row, cell);
    const int nw = shwn.GtBool() ? 0 : 1;
    cell.StNum(nw);
    g->StCell(col, row, cell);
    g->RdrwCell(col, row);
    g->NfyCellTypeEvt(GtId(), col, row, kEvtTgl, nw);
    return 1;
}

int CGrdChkBoxType::OnLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt)
{
    // Only a release (dn 0) inside the box can toggle, edges included, using the same box position
    // as Drw.
    if (dn) return 0;
    const int g = BxSz(rct.height());
    const int top = rct.top() + (rct.height() - g) / 2;
    if (pt.x() < rct.left() + 3 || pt.x() > rct.left() + g + 3 || pt.y() < top || pt.y() > top + g) return 0;
    return Tgl(col, row);
}

// The double click is passed as a press (dn 1), so OnLClk returns 0 here.
int CGrdChkBoxType::OnDblClk(int col, int row, const QRect& rct, const QPoint& pt) { return OnLClk(col, row, 1, rct, pt); }

int CGrdChkBoxType::OnChr(int col, int row, unsigned& ch)
{
    // Of the characters, only a space toggles.
    if (ch != ' ') return 0;
    return Tgl(col, row);
}

// Drop list.

CGrdDropListType::CGrdDropListType() { m_canOvrflw = 0; }

CGrdDropListType::~CGrdDropListType() = default;

int CGrdDropListType::BtnWdth() const { return SysVScrlWdth(); }

QStringList CGrdDropListType::Itms(const QString& lbl)
{
    // For example, "a\nb\n" gives a and b, "a\nb" gives only a, and an empty label gives no items.
    QStringList itms = lbl.split(QLatin1Char('\n'));
    // Text after the last line feed is no item.
    itms.removeLast();
    return itms;
}

void CGrdDropListType::Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int sel, int cur)
{
    CGrdWnd* g = GtGrd();
    const bool isCur = g && col == g->GtCurCol() && row == g->GtCurRw();
    // With kPrmCurOnly, every cell except the current one is drawn as the normal type, without a
    // button.
    if ((cell.GtCellTypPrm() & kPrmCurOnly) && !isCur) {
        CGrdCellType::Drw(dc, rct, col, row, cell, sel, cur);
        return;
    }
    QRect cnt = DrwBkBrdr(dc, rct, cell, sel);
    const int bw = BtnWdth();
    const QRect btn(cnt.right() - bw + 1, cnt.top(), bw, cnt.height());
    const QColor face = SysClr(ColorRef::Sys::BtnFace);
    dc.fillRect(btn, face);
    // The button looks pressed only while m_prssd is set and this is the current cell; then the
    // edges swap and the arrow moves 1 pixel down and right.
    const bool dn = m_prssd && isCur;
    const QColor hl = SysClr(ColorRef::Sys::BtnHighlight);
    const QColor sh = SysClr(ColorRef::Sys::BtnShadow);
    Edgs(dc, dn ? sh : hl, dn ? hl : sh, btn.adjusted(0, 0, -1, -1));
    dc.setPen(face);
    dc.drawLine(btn.topLeft() - QPoint(1, 0), btn.bottomLeft() - QPoint(1, 0));
    const QPoint c = btn.center() + (dn ? QPoint(1, 1) : QPoint());
    dc.setPen(Qt::black);
    for (int i = 0; i < 3; ++i) dc.drawLine(c.x() - 2 + i, c.y() - 1 + i, c.x() + 2 - i, c.y() - 1 + i);
    cnt.setRight(btn.left() - 2);
    DrwTxt(dc, cnt, cell, sel, cell.GtTxt());
}

int CGrdDropListType::AdjEdtRct(QRect& rct)
{
    // The edit rectangle ends one pixel before the button.
    rct.setRight(rct.right() - BtnWdth() - 1);
    return 1;
}

int CGrdDropListType::OnLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt)
{
    CGrdWnd* g = GtGrd();
    if (!g) return 0;
    const QRect btn(rct.right() - BtnWdth() + 1, rct.top(), BtnWdth(), rct.height());
    if (dn) {
        // A press outside the button turns the (-2, -2) mark into none and is not taken.
        if (!btn.contains(pt)) {
            if (m_opnCol == -2) m_opnCol = m_opnRw = -1;
            return 0;
        }
        // A press on the button opens the list, unless this cell's list is marked open or the mark
        // is (-2, -2). In that case the mark is cleared and any open list is closed. Either way
        // the press is taken.
        const bool isOpn = (col == m_opnCol && row == m_opnRw) || m_opnCol == -2;
        if (!isOpn) {
            m_btnRct = btn;
            m_prssd = true;
            g->RdrwCell(col, row);
            Opn(col, row);
        } else {
            m_opnCol = m_opnRw = -1;
            if (m_lst && m_lst->IsOpn()) m_lst->Cls();
        }
        return 1;
    }
    // A release clears the pressed look and redraws the cell.
    if (m_prssd) {
        m_prssd = false;
        g->RdrwCell(col, row);
        return 1;
    }
    return 0;
}

int CGrdDropListType::OnDblClk(int col, int row, const QRect& rct, const QPoint& pt) { return OnLClk(col, row, 1, rct, pt); }

int CGrdDropListType::OnKyDn(int col, int row, unsigned& key)
{
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    // Return, Enter or Ctrl+Down opens the list and zeroes the key so it is consumed.
    if (key == unsigned(Qt::Key_Return) || key == unsigned(Qt::Key_Enter) || (ctrl && key == unsigned(Qt::Key_Down))) {
        Opn(col, row);
        key = 0;
        return 1;
    }
    return 0;
}

int CGrdDropListType::OnChr(int, int, unsigned& ch) { return ch == '\r' || ch == 0x28 ? 1 : 0; }

int CGrdDropListType::OnMsMv(int col, int row, const QPoint& pt, unsigned kyFlgs)
{
    // Without the left button it returns 1 at once. While the button is held, the pressed look
    // follows whether the pointer is inside the button rectangle saved at the press, and the cell
    // is redrawn only when that changes.
    if (!(kyFlgs & Qt::LeftButton)) return 1;
    const bool in = m_btnRct.contains(pt);
    if (in != m_prssd) {
        m_prssd = in;
        if (CGrdWnd* g = GtGrd()) g->RdrwCell(col, row);
    }
    return 0;
}

// Losing focus resets the open mark to none.
void CGrdDropListType::OnKllFcs(int, int, const CGrdCell&) { m_opnCol = m_opnRw = -1; }

void CGrdDropListType::Opn(int col, int row)
{
    CGrdWnd* g = GtGrd();
    CGrdPrt* ca = g ? g->GtPrt(CGrdPrtKnd::CellArea) : nullptr;
    if (!ca) return;
    // The open mark records the grid's current cell rather than col and row.
    m_opnCol = g->GtCurCol();
    m_opnRw = g->GtCurRw();
    CGrdCell cell;
    g->GtCellIndrct(col, row, cell);
    QStringList itms = Itms(cell.GtLbl() ? *cell.GtLbl() : QString());
    // The items are added to the list only after this notification, which receives their address.
    g->NfyCellTypeEvt(GtId(), col, row, kEvtOpn, qintptr(&itms));
    const QFont fnt = cell.GtFnt() ? *cell.GtFnt() : g->GtSht().dfltFnt ? *g->GtSht().dfltFnt : ca->Wdgt()->font();
    // The line height comes from the font when the cell or the sheet sets one, else it is 12.
    const int fh = cell.GtFnt() || g->GtSht().dfltFnt ? QFontMetrics(fnt).height() : 12;
    QRect cr;
    g->GtCellRct(col, row, cr);
    // The list starts 10 pixels right of the cell and just below it, as wide as the cell and tall
    // enough for the items plus one line, up to 16 lines. For example, 3 items at 15 pixels give 4
    // × 15 + 2 = 62. It is then shifted up or left to stay in the cell area, but never past 0.
    QRect lr(cr.left() + 10, cr.bottom() + 1, cr.width(), (std::min(int(itms.size()) + 1, 16)) * fh + 2);
    const QRect area = ca->Wdgt()->rect();
    if (lr.bottom() > area.bottom()) lr.moveTop(std::max(0, lr.top() - (lr.bottom() - area.bottom())));
    if (lr.right() > area.right()) lr.moveLeft(std::max(0, lr.left() - (lr.right() - area.right())));
    // The box is created once as a child of the cell area and then reused. The QPointer empties
    // m_lst if the box is deleted.
    if (!m_lst) m_lst = new CGrdDropListBox(*g, *this, ca->Wdgt());
    m_lst->clear();
    m_lst->setFont(fnt);
    m_lst->addItems(itms);
    int wdst = 0;
    const QFontMetrics fm(m_lst->font());
    for (const QString& s : itms) wdst = std::max(wdst, fm.horizontalAdvance(s));
    if (wdst > lr.width()) {
        const QStyle* st = m_lst->style();
        lr.setWidth(wdst + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth) - 18 - SysVScrlWdth());
        // When the widest item is wider than the cell, the list ends up at least that width plus
        // the scroll-bar width.
        lr.setWidth(std::max(lr.width(), wdst + SysVScrlWdth()));
    }
    m_lst->setGeometry(lr);
    m_lst->show();
    m_lst->raise();
    m_lst->setFocus();
    // The button is drawn released once the list is up.
    m_prssd = false;
    g->RdrwCell(col, row);
}

// Pen.

void CGrdPenCellType::Drw(QPainter& dc, const QRect& rct, int, int, const CGrdCell& cell, int sel, int)
{
    const QRect cnt = DrwBkBrdr(dc, rct, cell, sel);
    // Cells 3 pixels wide or less get only their background and borders.
    if (rct.width() <= 3) return;
    QColor tc, bk;
    Clrs(cell, sel, tc, bk);
    // Without a set parameter the value 0x10 applies: one right-pointing triangle at the centre.
    // 0x20 draws one left-pointing triangle, 0x40 and 0x80 draw two of these 5 pixels apart, and
    // any other value draws no triangle.
    const int prm = cell.IsPrpSt(CGrdCell::kTypPrm) ? cell.GtCellTypPrm() : 0x10;
    const QPoint c = cnt.center();
    auto rght = [&](int x) { Trngl(dc, tc, QPoint(x, c.y() - 3), QPoint(x, c.y() + 3), QPoint(x + 3, c.y())); };
    auto lft = [&](int x) { Trngl(dc, tc, QPoint(x + 3, c.y() - 3), QPoint(x + 3, c.y() + 3), QPoint(x, c.y())); };
    switch (prm) {
    case 0:
    case 0x10: rght(c.x() - 1); break;
    case 0x20: lft(c.x() - 2); break;
    case 0x40:
        rght(c.x() - 4);
        rght(c.x() + 1);
        break;
    case 0x80:
        lft(c.x() - 5);
        lft(c.x());
        break;
    default: break;
    }
}

// Sort arrow.

void CGrdArrowCellType::Drw(QPainter& dc, const QRect& rct, int, int, const CGrdCell& cell, int sel, int)
{
    QRect cnt = DrwBkBrdr(dc, rct, cell, sel);
    QColor tc, bk;
    Clrs(cell, sel, tc, bk);
    const int bw = SysVScrlWdth();
    const QRect bx(cnt.right() - bw + 1, cnt.top(), bw, cnt.height());
    dc.fillRect(bx, bk);
    // The half-size m is the box width / 4, capped at height - 1. For example, a width of 16 gives
    // m = 4 and an arrow 8 pixels wide and 8 high, centred on the row. Without kPrmUp it points
    // down, and the text ends before the box.
    const int m = std::min(bw / 4, rct.height() - 1);
    const int top = rct.top() + rct.height() / 2 - m;
    const int l = bx.left() + m;
    if (cell.GtCellTypPrm() & kPrmUp) {
        // Upward: apex at the top, light bottom and right edge, dark left edge.
        const QPoint apx(l + m, top), bl(l, top + 2 * m), br(l + 2 * m, top + 2 * m);
        dc.setPen(Qt::white);
        dc.drawLine(bl, br);
        dc.drawLine(apx, br);
        dc.setPen(Qt::black);
        dc.drawLine(apx, bl);
    } else {
        const QPoint tl(l, top), tr(l + 2 * m, top), apx(l + m, top + 2 * m);
        dc.setPen(Qt::black);
        dc.drawLine(tl, tr);
        dc.drawLine(tl, apx);
        dc.setPen(Qt::white);
        dc.drawLine(tr, apx);
    }
    cnt.setRight(bx.left() - 1);
    DrwTxt(dc, cnt, cell, sel, cell.GtTxt());
}

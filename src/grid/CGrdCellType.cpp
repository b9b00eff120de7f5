/*
 * Draws and sizes a cell of the normal type. Drw paints the background and borders through
 * DrwBkBrdr, then an optional bitmap, then the text or label through DrwTxt, and each step takes
 * its colours from Clrs according to the selection. OvrflwWdth and CanTkOvrflw decide whether text
 * may spill into empty neighbours, and DrwOvrflw draws a cell whose text spills. DrwScld rescales
 * the font against the grid height that UnsclHght reports. Sheet settings such as the grid pen,
 * the text margin and the default font are read only once StGrd has attached a grid; otherwise
 * fixed fallbacks are used.
 */
#include "CGrdCellType.h"

#include "CGrdCell.h"
#include "CGrdWnd.h"

#include <QFontMetrics>
#include <QPainter>

QString CGrdCellType::GtNm() const { return QStringLiteral("Normal Cell Type (default)"); }
QUuid CGrdCellType::GtGuid() const { return QUuid(QStringLiteral("{78A705C1-F3E9-11D0-9C7B-0080C83F712F}")); }
// Each of these handlers of the normal type does nothing and returns 0, and for AdjEdtRct a 0
// means the rectangle was not handled.
int CGrdCellType::AdjEdtRct(QRect&) { return 0; }
int CGrdCellType::OnSysClrChng() { return 0; }
int CGrdCellType::OnLClk(int, int, int, const QRect&, const QPoint&) { return 0; }
int CGrdCellType::OnRClk(int, int, int, const QRect&, const QPoint&) { return 0; }
int CGrdCellType::OnDblClk(int, int, const QRect&, const QPoint&) { return 0; }
int CGrdCellType::OnKyDn(int, int, unsigned&) { return 0; }
int CGrdCellType::OnChr(int, int, unsigned&) { return 0; }
int CGrdCellType::OnMsMv(int, int, const QPoint&, unsigned) { return 0; }
void CGrdCellType::OnStFcs(int, int, const CGrdCell&) {}
void CGrdCellType::OnKllFcs(int, int, const CGrdCell&) {}

// A non-zero sel picks the highlight pair of colours instead of the normal pair.
void CGrdCellType::Clrs(const CGrdCell& cell, int sel, QColor& txt, QColor& bk) const
{
    txt = ColorRef::toQColor(sel ? cell.GtHlTxtClr() : cell.GtTxtClr());
    bk = ColorRef::toQColor(sel ? cell.GtHlBkClr() : cell.GtBkClr());
}

QRect CGrdCellType::DrwBkBrdr(QPainter& dc, const QRect& rct, const CGrdCell& cell, int sel) const
{
    QColor txt, bk;
    Clrs(cell, sel, txt, bk);
    dc.fillRect(rct, bk);
    const int brdr = cell.GtBrdr();
    const CGrdSheet* sht = m_grd ? &m_grd->GtSht() : nullptr;
    const QPen grdPn = sht ? sht->grdPn : QPen(QColor(220, 220, 220));
    const QPen* cp = cell.GtBrdrPn();
    const QPen pn = cp ? *cp : grdPn;
    // Edges in (left, top, right, bottom) order; each side takes its widest line.
    int l = 0, t = 0, r = 0, b = 0;
    // The border bits hold one 4-bit group per width w from 1 to 3, and the bits 1, 2, 4 and 8 of
    // a group mark the left, top, right and bottom edges. Because w rises, the widest group that
    // sets an edge wins. For example, brdr 0x201 gives l = 1 from group 1 and t = 3 from group 3.
    for (int w = 1; w <= 3; ++w) {
        const int bits = (brdr >> ((w - 1) * 4)) & 0xF;
        if (bits & 1) l = w;
        if (bits & 2) t = w;
        if (bits & 4) r = w;
        if (bits & 8) b = w;
    }
    const bool frm3d = brdr & (kBrdrSnkn | kBrdrRsd);
    // Each cell draws only its right and bottom grid line, at least 1 pixel wide, so a line
    // between two neighbours is not drawn twice.
    if (!frm3d && sht && sht->grdLns) {
        r = std::max(r, 1);
        b = std::max(b, 1);
    }
    auto fll = [&](const QRect& band) { dc.fillRect(band, pn.color()); };
    if (l) fll(QRect(rct.left(), rct.top(), l, rct.height()));
    if (t) fll(QRect(rct.left(), rct.top(), rct.width(), t));
    // The grid lines come in the grid pen whatever the cell's pen is.
    const QColor rc = (brdr & 0x444) ? pn.color() : grdPn.color();
    const QColor bc = (brdr & 0x888) ? pn.color() : grdPn.color();
    // The right and bottom bands lie inside rct and end at its right() and bottom(). The content
    // rectangle is rct minus all four widths.
    if (r) dc.fillRect(QRect(rct.right() - r + 1, rct.top(), r, rct.height()), rc);
    if (b) dc.fillRect(QRect(rct.left(), rct.bottom() - b + 1, rct.width(), b), bc);
    QRect cnt = rct.adjusted(l, t, -r, -b);
    // A sunken or raised frame draws a 1-pixel edge over the bands and shrinks the content by
    // exactly 1 on each side. Sunken puts the shadow colour top-left and the highlight
    // bottom-right; raised swaps them.
    if (frm3d && m_grd) {
        const bool snkn = brdr & kBrdrSnkn;
        const QColor tl = (snkn ? m_grd->GtShdwPn() : m_grd->GtHlPn()).color();
        const QColor br = (snkn ? m_grd->GtHlPn() : m_grd->GtShdwPn()).color();
        dc.fillRect(QRect(rct.left(), rct.top(), rct.width(), 1), tl);
        dc.fillRect(QRect(rct.left(), rct.top(), 1, rct.height()), tl);
        dc.fillRect(QRect(rct.left(), rct.bottom(), rct.width(), 1), br);
        dc.fillRect(QRect(rct.right(), rct.top(), 1, rct.height()), br);
        cnt = rct.adjusted(1, 1, -1, -1);
    }
    return cnt;
}

void CGrdCellType::DrwTxt(QPainter& dc, const QRect& rct, const CGrdCell& cell, int sel, const QString& txt) const
{
    if (txt.isEmpty() || rct.width() <= 0 || rct.height() <= 0) return;
    QColor tc, bk;
    Clrs(cell, sel, tc, bk);
    if (const QFont* f = cell.GtFnt()) dc.setFont(*f);
    dc.setPen(tc);
    // A centre bit (0x4 horizontally, 0x20 vertically) wins over a right or bottom bit (0x2,
    // 0x10); with neither, the text goes left and top.
    const int algn = cell.GtAlgn();
    const int prm = cell.GtCellTypPrm();
    const int mrgn = m_grd ? m_grd->GtSht().txtMrgn : 4;
    int hf = Qt::AlignLeft;
    if (algn & 0x4) hf = Qt::AlignHCenter;
    else if (algn & 0x2) hf = Qt::AlignRight;
    int vf = Qt::AlignTop;
    if (algn & 0x20) vf = Qt::AlignVCenter;
    else if (algn & 0x10) vf = Qt::AlignBottom;
    // The font and pen were set before save(), so they stay on the caller's painter after
    // restore(). Only the clip is undone.
    dc.save();
    dc.setClipRect(rct, Qt::IntersectClip);
    // Wrapped text uses the whole rectangle, with no margin and no ellipsis.
    if (prm & kPrmWrp) {
        dc.drawText(rct, hf | vf | Qt::TextWordWrap, txt);
        dc.restore();
        return;
    }
    QRect tr = rct;
    // The margin applies only on the side the text is aligned to, and top or bottom text keeps 1
    // pixel off its edge.
    if (hf == Qt::AlignLeft) tr.setLeft(rct.left() + mrgn);
    else if (hf == Qt::AlignRight) tr.setRight(rct.right() - mrgn);
    if (vf == Qt::AlignTop) tr.setTop(rct.top() + 1);
    else if (vf == Qt::AlignBottom) tr.setBottom(rct.bottom() - 1);
    QString shwn = txt;
    if (prm & kPrmElps) {
        const QFontMetrics fm = dc.fontMetrics();
        // Suppose rct runs from 0 to 99, the margin is 4 (so tr starts at 4) and "..." is 9 pixels
        // wide. Then avl = 99 - 9 - 3 - 4 = 83, and the longest prefix no wider than 83 pixels is
        // kept. That text is drawn left-aligned from tr.left() whatever the alignment was.
        if (fm.horizontalAdvance(txt) > rct.width() - 6) {
            // Cut to what fits before the right edge less "..." and 3 pixels.
            const int avl = rct.right() - fm.horizontalAdvance(QStringLiteral("...")) - 3 - tr.left();
            int n = int(txt.size());
            while (n > 0 && fm.horizontalAdvance(txt.left(n)) > avl) --n;
            shwn = txt.left(n) + QStringLiteral("...");
            tr.setRight(rct.right());
            hf = Qt::AlignLeft;
        }
    }
    dc.drawText(tr, hf | vf | Qt::TextSingleLine, shwn);
    dc.restore();
}

// A bitmap taller than the content height less 4 is scaled down with its aspect kept; for example,
// 32 x 32 in a 20-pixel content becomes 16 x 16. Its width is capped at the content width less 4.
// It is drawn 2 pixels in and centred vertically, and the text starts 4 pixels past its width.
void CGrdCellType::Drw(QPainter& dc, const QRect& rct, int, int, const CGrdCell& cell, int sel, int)
{
    QRect cnt = DrwBkBrdr(dc, rct, cell, sel);
    if (const QPixmap* bmp = cell.GtBmp()) {
        QColor tc, bk;
        Clrs(cell, sel, tc, bk);
        QSize sz = bmp->size();
        const int mxH = cnt.height() - 4;
        if (sz.height() > mxH && mxH > 0) sz = QSize(sz.width() * mxH / std::max(sz.height(), 1), mxH);
        sz.setWidth(std::min(sz.width(), std::max(cnt.width() - 4, 0)));
        dc.fillRect(QRect(cnt.left(), cnt.top(), sz.width() + 4, cnt.height()), bk);
        const QRect br(cnt.left() + 2, cnt.top() + (cnt.height() - sz.height()) / 2, sz.width(), sz.height());
        dc.drawPixmap(br, *bmp);
        cnt.setLeft(cnt.left() + sz.width() + 4);
    }
    const QString* lbl = cell.GtLbl();
    // The label replaces the text when the type draws labels or the parameter is exactly kPrmLbl;
    // a cell without a label then shows nothing.
    const bool useLbl = m_drwLbl || cell.GtCellTypPrm() == kPrmLbl;
    DrwTxt(dc, cnt, cell, sel, useLbl ? (lbl ? *lbl : QString()) : cell.GtTxt());
}

int CGrdCellType::OvrflwWdth(const QFont& dfltFnt, const CGrdCell& cell) const
{
    if (!m_canOvrflw || m_drwLbl || cell.GtTxtLen() == 0 || (cell.GtAlgn() & 0x6) || cell.IsPrpSt(CGrdCell::kJn) ||
        cell.GtCellTypPrm() != 0 || cell.GtBmp())
        return 0;
    const int mrgn = m_grd ? m_grd->GtSht().txtMrgn : 4;
    const QFontMetrics fm(cell.GtFnt() ? *cell.GtFnt() : dfltFnt);
    // Example: a margin of 4 and text 50 pixels wide give a width of 55.
    return mrgn + fm.horizontalAdvance(cell.GtTxt()) + 1;
}

bool CGrdCellType::CanTkOvrflw(const CGrdCell& cell) const
{
    return m_canOvrflw && !m_drwLbl && cell.GtTxtLen() == 0 && !cell.IsPrpSt(CGrdCell::kJn) && !cell.GtBmp() &&
           cell.GtCellTypPrm() != kPrmLbl;
}

void CGrdCellType::DrwOvrflw(QPainter& dc, const QRect& rct, const QRect& runRct, const CGrdCell& cell, int sel)
{
    // One pixel wider than the cell: its right grid line falls outside the clip, so the text
    // runs on into the next cell without a line through it.
    dc.save();
    dc.setClipRect(rct, Qt::IntersectClip);
    const QRect cnt = DrwBkBrdr(dc, rct.adjusted(0, 0, 1, 0), cell, sel);
    dc.restore();
    dc.save();
    dc.setClipRect(runRct, Qt::IntersectClip);
    // The text runs from the content's top-left to one pixel short of the run's right edge,
    // clipped to the run.
    DrwTxt(dc, QRect(cnt.topLeft(), QPoint(runRct.right() - 1, cnt.bottom())), cell, sel, cell.GtTxt());
    dc.restore();
}

int CGrdCellType::UnsclHght(int col, int row, const CGrdCell& cell) const
{
    if (!m_grd) return 0;
    const CGrdSheet& s = m_grd->GtSht();
    int r0 = row, r1 = row;
    int oc = 0, orw = 0, lc = 0, lr = 0;
    // A joined cell whose block is found (GtJnBlk returns 0) counts all rows of its block.
    // Negative rows are heading rows, with row -1 read from topHdgRwHghts[0]. The sum is kept in
    // long long and capped at 2^30.
    if (cell.IsPrpSt(CGrdCell::kJn) && m_grd->GtJnBlk(col, row, oc, orw, lc, lr) == 0) {
        r0 = orw;
        r1 = lr;
    }
    long long h = 0;
    for (int r = r0; r <= r1; ++r) {
        if (r >= 0) h += s.RwHght(r);
        else if (r >= -s.nTopHdgRws) h += s.topHdgRwHghts[std::size_t(-r - 1)];
    }
    return int(std::min<long long>(h, 1 << 30));
}

void CGrdCellType::DrwScld(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell)
{
    const CGrdSheet* s = m_grd ? &m_grd->GtSht() : nullptr;
    QFont f = cell.GtFnt() ? *cell.GtFnt() : s && s->dfltFnt ? *s->dfltFnt : dc.font();
    const int uh = UnsclHght(col, row, cell);
    // Scale is the drawn height over the grid height, times m_prntScl. For example, a 20-pixel row
    // drawn 60 high at print scale 1 turns a 9-point font into 27 points. A pixel-sized font is
    // rounded to whole pixels, at least 1.
    const double scl = (uh > 0 ? double(rct.height()) / uh : 1.0) * m_prntScl;
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, int(f.pixelSize() * scl + 0.5)));
    else f.setPointSizeF(std::max(1.0, f.pointSizeF() * scl));
    // A copy carries the scaled font and is drawn unselected, so the caller's cell keeps its own
    // font.
    CGrdCell c = cell;
    c.StFnt(f);
    Drw(dc, rct, col, row, c, 0, 0);
}

void CGrdCellType::BstSz(const QFont& dfltFnt, QSize& sz, const CGrdCell& cell) const
{
    if (cell.GtTxtLen() == 0) {
        sz = QSize(3 + 6, 3 + 2);
        return;
    }
    const QFont* f = cell.GtFnt();
    const QFontMetrics fm(f ? *f : dfltFnt);
    // Example: text 40 pixels wide in a font 14 pixels high gives 46 x 16.
    sz = QSize(fm.horizontalAdvance(cell.GtTxt()) + 6, fm.height() + 2);
}

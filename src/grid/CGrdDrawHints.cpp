/*
 * Turns sheet geometry into pixels. XOf and YOf find a column's or row's shown edge by summing the
 * locked sizes and then the scrolled ones from the first shown. RwDstnc and ColDstnc measure how
 * far the view moves between two scroll positions. BlkRct clips a block to the sheet, takes the
 * edges of its first cell and of the cell after its last, and cuts the result to the cell area.
 * Every sum stops just past its limit, so a far cell costs only a few additions.
 */
#include "CGrdDrawHints.h"

#include "CGrdSheet.h"

#include <algorithm>

namespace {

// Locked ones first, then from the first scrolled one; a scrolled-out one sits at the
// locked edge. Summing stops past lmt so a far row costs nothing.
template <class SzOf>
int Edge(int i, int lckd, int frst, int lmt, SzOf szOf)
{
    int e = 0;
    // Example: lckd 2, frst 5, each size 20. For i 7 the locked rows give 40 and rows 5 and 6 add
    // 40, so the edge is 80. For i 3 the second loop runs from 5 to 3, does nothing, and leaves
    // the row at the locked edge of 40.
    for (int k = 0; k < std::min(i, lckd); ++k) e += szOf(k);
    if (i <= lckd) return std::min(e, lmt + 1);
    for (int k = frst; k < i && e <= lmt; ++k) e += szOf(k);
    return std::min(e, lmt + 1);
}

template <class SzOf>
int Dstnc(int frm, int to, int lmt, SzOf szOf)
{
    int d = 0;
    const int lo = std::min(frm, to), hi = std::max(frm, to);
    // The loop stops once d passes lmt, so the result is at most lmt plus one cell's size.
    for (int k = lo; k < hi && d <= lmt; ++k) d += szOf(k);
    return to >= frm ? d : -d;
}

}  // namespace

int CGrdDrawHints::RwDstnc(const CGrdSheet& s, int frm, int to, int lmt)
{
    if (frm == to) return 0;
    if (s.unfrmRwHght) {
        // The product is formed in long long and then clamped to plus or minus lmt+1, matching
        // what the summing branch caps at.
        const long long d = (long long)(to - frm) * s.dfltRwHght;
        return int(std::clamp<long long>(d, -(lmt + 1LL), lmt + 1LL));
    }
    return Dstnc(frm, to, lmt, [&s](int r) { return s.RwHght(r); });
}

int CGrdDrawHints::ColDstnc(const CGrdSheet& s, int frm, int to, int lmt)
{
    return frm == to ? 0 : Dstnc(frm, to, lmt, [&s](int c) { return s.ColWdth(c); });
}

int CGrdDrawHints::XOf(const CGrdSheet& s, int col, int lmt)
{
    return Edge(col, s.lckdCols, s.lftCol, lmt, [&s](int c) { return s.ColWdth(c); });
}

int CGrdDrawHints::YOf(const CGrdSheet& s, int row, int lmt)
{
    if (s.unfrmRwHght) {
        const long long h = s.dfltRwHght;
        // Rows up to the locked count stack from 0. Later rows start below the locked block, and a
        // row scrolled above topRw counts 0 rows, so it sits at the locked edge as in Edge.
        const long long y = row <= s.lckdRws ? row * h : s.lckdRwsHght + std::max(row - s.topRw, 0) * h;
        return int(std::min<long long>(y, lmt + 1));
    }
    return Edge(row, s.lckdRws, s.topRw, lmt, [&s](int r) { return s.RwHght(r); });
}

QRect CGrdDrawHints::BlkRct(const CGrdSheet& s, int left, int top, int right, int bottom)
{
    const int w = s.cellAreaWdth, h = s.cellAreaHght;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, s.nCols - 1);
    bottom = std::min(bottom, s.nRws - 1);
    if (left > right || top > bottom) return {};
    // The far edges come from right+1 and bottom+1, so the last cell's full size is inside the
    // rectangle. With the limits at the area size, the edges cap at w+1 and h+1 before the
    // intersection trims them.
    const int l = XOf(s, left, w), r = XOf(s, right + 1, w);
    const int t = YOf(s, top, h), b = YOf(s, bottom + 1, h);
    return QRect(l, t, r - l, b - t).intersected(QRect(0, 0, w, h));
}

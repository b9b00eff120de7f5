/*
 * Computes the rectangles of the grid's seven parts from the sheet's heading, bar and tab sizes
 * and the client size, deciding along the way whether each scroll bar is needed. Column widths and
 * row heights are summed only until they exceed the available space, because all that matters is
 * whether they fit.
 */
#include "CGrdLyt.h"

#include "CGrdSheet.h"

#include <algorithm>

namespace {

// (left, top, right, bottom) as the parts are placed: right and bottom exclusive.
QRect Ltrb(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

}  // namespace

CGrdLyt CalcLyt(const CGrdSheet& sht, QSize client)
{
    CGrdLyt lyt;
    int v = sht.vScrlWdth;
    int h = sht.hScrlHght;
    int t = sht.tabWdth;
    const int w = client.width();
    const int hc = client.height();
    const int s = sht.sdHdgWdth;
    const int tp = sht.topHdgHght;
    const int avlW = w - s;
    // The tab strip leaves 30 pixels for the horizontal bar and is never under 4. Example: avlW =
    // 200 and t = 250 give 170.
    if (t > 0) t = std::max(std::min(t, avlW - 30), 4);

    long long colExt = 0;
    for (int c = 0; c < sht.nCols && colExt <= avlW; ++c) colExt += sht.ColWdth(c);
    const int avlH = hc - tp;
    long long rwExt = 0;
    if (sht.unfrmRwHght) {
        // With uniform heights the product is capped at one row past the space, which is enough to
        // decide the fit and keeps the value small.
        rwExt = std::min<long long>(static_cast<long long>(sht.nRws) * sht.dfltRwHght,
                                    static_cast<long long>(std::max(avlH, 0)) + sht.dfltRwHght);
    } else {
        for (int r = 0; r < sht.nRws && rwExt <= avlH; ++r) rwExt += sht.RwHght(r);
    }

    if (rwExt < avlH) {
        // The vertical bar goes when the rows fit and either the columns fit with no tabs or the
        // rows would still fit beside a horizontal bar.
        if ((colExt < avlW && t <= 0) || rwExt < avlH - h) v = 0;
    }
    // The horizontal bar goes only with no tabs and fitting columns, and only if the rows fit or
    // the columns would still fit beside the sheet's vertical bar.
    if (colExt < avlW && t <= 0 && (rwExt < avlH || colExt < avlW - sht.vScrlWdth)) h = 0;

    lyt.rcts[CGrdSheet::kRctCellArea] = Ltrb(s, tp, w - v, hc - h);
    lyt.rcts[CGrdSheet::kRctTopHdg] = Ltrb(s, 0, w - v, tp);
    lyt.rcts[CGrdSheet::kRctSdHdg] = Ltrb(0, tp, s, hc - h);
    lyt.rcts[CGrdSheet::kRctCrnr] = Ltrb(0, 0, s, tp);
    lyt.rcts[CGrdSheet::kRctTabs] = Ltrb(0, hc - h, t, hc);
    lyt.rcts[CGrdSheet::kRctVScrl] = Ltrb(w - v, 0, w, hc - h);
    lyt.rcts[CGrdSheet::kRctHScrl] = Ltrb(t, hc - h, w - v, hc);
    lyt.vScrlWdth = v;
    lyt.hScrlHght = h;
    lyt.tabWdth = t;
    return lyt;
}

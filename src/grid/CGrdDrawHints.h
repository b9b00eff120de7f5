#pragma once
// Which cells of a part must be drawn again, as blocks of cells turned into the widget
// region Qt repaints: the paint then draws every cell that meets that region.
#include <QRect>
#include <QRegion>
#include <functional>

class CGrdSheet;

class CGrdDrawHints {
public:
    // The left edge of a column (top edge of a row) as shown, held at the area's size.
    static int XOf(const CGrdSheet& s, int col, int lmt);
    static int YOf(const CGrdSheet& s, int row, int lmt);
    // The area a block of body cells covers in the cell area; empty when none is shown.
    // The pixel distance the view moves between two first scrolled rows (columns); negative
    // going back, and past lmt (but not far past) when it is further.
    static int RwDstnc(const CGrdSheet& s, int frm, int to, int lmt);
    static int ColDstnc(const CGrdSheet& s, int frm, int to, int lmt);
    static QRect BlkRct(const CGrdSheet& s, int left, int top, int right, int bottom);
};

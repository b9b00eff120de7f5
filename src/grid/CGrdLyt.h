#pragma once
// The layout of the grid's parts, computed without touching any widget.
#include <QRect>
#include <QSize>
#include <array>

class CGrdSheet;

struct CGrdLyt {
    // In the order of CGrdSheet::Rct: cell area, top heading, side heading, corner, tabs,
    // vertical bar, horizontal bar.
    std::array<QRect, 7> rcts{};
    int vScrlWdth = 0;  // as used by this layout (0 = hidden)
    int hScrlHght = 0;
    int tabWdth = 0;
};

// The sheet's bar sizes and tab width are inputs only; this layout may hide a bar or narrow
// the tab strip without changing what the sheet keeps.
CGrdLyt CalcLyt(const CGrdSheet& sht, QSize client);

/*
 * Wraps QSplitter to hold at most two panes, arranged 2x1 or 1x2. CrtSpltr fixes the arrangement
 * and parents the splitter, and CrtVw then places a window in each pane. Aply gives the first pane
 * m_nIdeal and the second a huge size that QSplitter cuts down to what is left. A hidden pane
 * keeps its window in m_pns, and its index stays in m_nHddn so that ShwPn can bring it back.
 */
#include "CMnSpltr.h"

#include "res/CtrlIds.h"

#include <algorithm>

namespace {
// Room for the hidden or collapsed second pane; QSplitter shrinks it to what is left.
constexpr int kRst = 1 << 20;
}  // namespace

CMnSpltr::CMnSpltr()
{
    setHandleWidth(kSpltrW);
    setContentsMargins(kBrdr, kBrdr, kBrdr, kBrdr);
    // A pane may be dragged down to nothing, as there is no minimum pane size.
    setChildrenCollapsible(true);
    setOrientation(Qt::Horizontal);
}

CMnSpltr::~CMnSpltr() = default;

bool CMnSpltr::CrtSpltr(QWidget* parent, int rows, int cols)
{
    if (!parent) return false;
    if (!((rows == 2 && cols == 1) || (rows == 1 && cols == 2))) return false;
    m_nRws = rows;
    m_nCols = cols;
    setOrientation(IsStckd() ? Qt::Vertical : Qt::Horizontal);
    setParent(parent);
    setProperty("ctrlId", CtrlIds::AFX_IDW_PANE_FIRST);
    setVisible(true);
    return true;
}

// Maps a cell to a pane index. (1,0) in 2x1 and (0,1) in 1x2 both give 1, (0,0) gives 0, and cells
// outside the arrangement give -1.
int CMnSpltr::Idx(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_nRws || col >= m_nCols) return -1;
    return row + col;  // one of them is always 0
}

// Each pane takes one window, so a second call for the same pane fails. The first pane gets
// stretch 0, so resizing the window grows only the second. Only the first pane's sz is kept, as
// the ideal size.
bool CMnSpltr::CrtVw(int row, int col, QWidget* vw, const QSize& sz)
{
    const int i = Idx(row, col);
    if (i < 0 || !vw || m_pns[i]) return false;
    m_pns[i] = vw;
    vw->setProperty("ctrlId", PnId(row, col));
    insertWidget(i, vw);
    setStretchFactor(i, i == 0 ? 0 : 1);
    if (i == 0) m_nIdeal = IsStckd() ? sz.height() : sz.width();
    Aply();
    return true;
}

QWidget* CMnSpltr::GtPn(int row, int col) const
{
    const int i = Idx(row, col);
    return i < 0 ? nullptr : m_pns[i];
}

// Only the second pane's id changes; side by side 0xE901 becomes stacked 0xE910. m_nIdeal keeps
// its number, which is now measured along the other direction.
void CMnSpltr::TglLyt()
{
    const bool wasStckd = IsStckd();
    std::swap(m_nRws, m_nCols);
    if (m_pns[1]) m_pns[1]->setProperty("ctrlId", wasStckd ? PnId(0, 1) : PnId(1, 0));
    setOrientation(IsStckd() ? Qt::Vertical : Qt::Horizontal);
}

void CMnSpltr::StFrstPnSz(int width, int height)
{
    m_nIdeal = std::max(0, IsStckd() ? height : width);
    Aply();
}

// Returns 0 while the first pane is hidden or absent; otherwise it returns QSplitter's current
// size at index 0.
int CMnSpltr::CurFrstPnSz() const
{
    if (!m_pns[0] || m_pns[0]->isHidden()) return 0;
    return sizes().value(0);
}

void CMnSpltr::Aply()
{
    if (count() < 2) return;
    setSizes({m_nIdeal, kRst});
}

void CMnSpltr::HdPn(int idx, bool asRw)
{
    // Only one pane can be hidden at a time, and asRw must match the arrangement, so HdRw in a
    // side-by-side layout does nothing.
    if (m_nHddn >= 0 || asRw != IsStckd() || idx < 0 || idx > 1 || !m_pns[idx]) return;
    m_nHddn = idx;
    m_pns[idx]->hide();
    refresh();
}

void CMnSpltr::ShwPn()
{
    if (m_nHddn < 0) return;
    QWidget* w = m_pns[m_nHddn];
    m_nHddn = -1;
    if (w) w->show();
    // Showing the pane again reapplies the ideal size, since QSplitter gave the hidden pane's
    // space to the other pane.
    Aply();
}

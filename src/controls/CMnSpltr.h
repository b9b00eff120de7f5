#pragma once
// The main window's static two-pane splitter: the panes lie one above the other (2 rows x 1
// column, "stacked") or side by side (1 row x 2 columns). The first pane keeps the size it is
// given; the second takes the rest. Either pane can be hidden and shown again without losing
// its window. Pane ids: 0xE900 + 16 x row + column; the second pane's id follows the layout.
#include <QSplitter>

class CMnSpltr : public QSplitter {
    Q_OBJECT
public:
    static constexpr int kMxRwsCols = 2;
    static constexpr int kSpltrW = 4;   // splitter bar width and height
    static constexpr int kBrdr = 2;

    CMnSpltr();
    ~CMnSpltr() override;

    // Makes the splitter a visible child of the parent (id 0xE900) with the given arrangement
    // (2 x 1 or 1 x 2); false without a parent or with another arrangement.
    bool CrtSpltr(QWidget* parent, int rows, int cols);
    // Puts the caller's window into a pane with its ideal size; false for a pane that does not
    // exist in the arrangement or a missing window.
    bool CrtVw(int row, int col, QWidget* vw, const QSize& sz);

    bool IsStckd() const { return m_nRws > m_nCols; }
    int Rws() const { return m_nRws; }
    int Cols() const { return m_nCols; }
    // Switches between stacked and side by side; the second pane keeps its window.
    void TglLyt();
    // The first pane's ideal size in the current arrangement: the height when stacked, the
    // width when side by side (below 0 counts as 0); the layout follows at once.
    void StFrstPnSz(int width, int height);
    // The first pane's current height (stacked) or width (side by side).
    int CurFrstPnSz() const;

    // Hide a row (stacked) or a column (side by side) by index; show the hidden one again.
    // Hiding a second pane while one is hidden, or across the arrangement, does nothing.
    void HdRw(int row) { HdPn(row, true); }
    void HdCol(int col) { HdPn(col, false); }
    void ShwRw() { ShwPn(); }
    void ShwCol() { ShwPn(); }
    // The index of the hidden pane (0 first, 1 second), -1 while both show.
    int HddnPn() const { return m_nHddn; }

    // The window of a pane; null for an empty or missing pane.
    QWidget* GtPn(int row, int col) const;
    static int PnId(int row, int col) { return 0xE900 + 16 * row + col; }

private:
    int Idx(int row, int col) const;
    void HdPn(int idx, bool asRw);
    void ShwPn();
    void Aply();

    int m_nRws = 1;
    int m_nCols = 2;
    int m_nIdeal = 0;   // the first pane's ideal size along the splitter's direction
    int m_nHddn = -1;
    QWidget* m_pns[2] = {nullptr, nullptr};
};

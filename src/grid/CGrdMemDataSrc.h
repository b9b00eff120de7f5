#pragma once
// The data source each sheet makes for itself: keeps only the cells written to it, heading
// cells (negative numbers) included. Rows and each row's cells are contiguous ranges with
// an offset, so every cell is reached in O(1); a node may hold no cell. Numbering follows
// the rules of a list walked from a cursor: deleting or inserting a row renumbers the rows
// after it, and inside a row column 0 is the anchor the other columns count from.
#include "CGrdDataSrc.h"

#include <memory>
#include <vector>

class CGrdMemDataSrc : public CGrdDataSrc {
public:
    CGrdMemDataSrc() = default;
    ~CGrdMemDataSrc() override;

    int InsRw(int row) override;
    int InsCol(int col) override;
    int DelRw(int row) override;
    int DelCol(int col) override;
    int DelCell(int col, int row) override;
    int Empty() override;
    int GtCell(int col, int row, CGrdCell& cell) override;
    int StCell(int col, int row, const CGrdCell& cell) override;
    int FndFrst(const QString& txt, int& col, int& row, int flags) override;
    int FndNxt(const QString& txt, int& col, int& row, int flags) override;
    int Srt(const std::vector<int>& cols, int flags) override;
    int SrtByCol(int col, int flags) override;
    int GtPrvNonBlnkCol(int& col, int row) override;

    // The numbers of the first and last row node (first > last when there are none).
    int GtFrstRw() const { return m_rwBase; }
    int GtLstRw() const { return m_rwBase + int(m_rws.size()) - 1; }
    bool HasRw(int row) const { return RwIdx(row) >= 0; }

private:
    struct Rw {
        int base = 0;  // number of cells[0]
        std::vector<std::unique_ptr<CGrdCell>> cells;
    };

    int RwIdx(int row) const;
    const CGrdCell* CellAt(const Rw& rw, int col) const;
    Rw& MkRw(int row);
    std::unique_ptr<CGrdCell>& MkCell(Rw& rw, int col);
    void RnmbrDtaCols(int frm, int dlt);

    std::vector<Rw> m_rws;
    int m_rwBase = 0;
    // Where the last find stopped.
    int m_fndCol = -1;
    int m_fndRw = -1;
};

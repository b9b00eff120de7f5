#pragma once
// Where the grid reads and writes every cell. Results: 0 done, 1 nothing found or not
// possible, -1 not supported (the interface's answer to everything a source does not do).
// The grid passes data columns (a moved column keeps its data) and heading cells with their
// negative numbers.
#include <QString>
#include <vector>

class CGrdCell;
class CGrdWnd;
class QWidget;

class CGrdDataSrc {
public:
    // Find flags.
    static constexpr int kFndPart = 1;   // the text may stand anywhere in the cell
    static constexpr int kFndNoCase = 2;
    static constexpr int kFndBack = 4;
    static constexpr int kFndAllCols = 8;
    // Sort flags.
    static constexpr int kSrtDesc = 2;

    CGrdDataSrc() = default;
    virtual ~CGrdDataSrc() = default;
    CGrdDataSrc(const CGrdDataSrc&) = delete;
    CGrdDataSrc& operator=(const CGrdDataSrc&) = delete;

    virtual int InsRw(int row);
    virtual int InsCol(int col);
    virtual int DelRw(int row);
    virtual int DelCol(int col);
    virtual int DelCell(int col, int row);
    virtual int Empty();
    virtual int GtCell(int col, int row, CGrdCell& cell);
    virtual int StCell(int col, int row, const CGrdCell& cell);
    virtual int FndFrst(const QString& txt, int& col, int& row, int flags);
    virtual int FndNxt(const QString& txt, int& col, int& row, int flags);
    virtual int Srt(const std::vector<int>& cols, int flags);
    virtual int SrtByCol(int col, int flags);
    virtual int AppndRws(int curCnt, int wanted, int& added);
    virtual void OnRwChg(int oldRow, int newRow);
    virtual void OnColChg(int oldCol, int newCol);
    virtual int CanMv(int oldCol, int oldRow, int newCol, int newRow);
    virtual int EdtStrt(int col, int row, QWidget*& edt);
    virtual int EdtKey(int col, int row, QWidget* edt, unsigned& key);
    virtual int EdtFnsh(int col, int row, QWidget* edt, const QString& txt, bool cancelled);
    virtual int EdtNxt(int col, int row, int& newCol, int& newRow);
    virtual int GtPrvNonBlnkCol(int& col, int row);

    void StGrd(CGrdWnd* grd) { m_grd = grd; }
    CGrdWnd* GtGrd() const { return m_grd; }
    void StId(int id) { m_id = id; }
    int GtId() const { return m_id; }

private:
    CGrdWnd* m_grd = nullptr;
    int m_id = -1;
};

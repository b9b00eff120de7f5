#pragma once
// The settings and positions of one grid sheet. A plain record: the grid keeps the rules.
#include "CGrdCell.h"
#include "CGrdMemDataSrc.h"
#include "CGrdMultiSel.h"

#include <QPen>
#include <QRect>
#include <Qt>
#include <array>
#include <vector>

class CGrdDataSrc;
class CGrdWnd;
class QFont;
class QWidget;

struct CGrdColRec {
    int wdth = 75;
    CGrdDataSrc* dtaSrc = nullptr;
    CGrdCell dfltCell;
    int dtaCol = 0;  // the column number handed to the data source
};

// Per-row heights, grown and shrunk in place: one more row writes one height. Counts its
// writes so that a test can see no height is written twice.
class CGrdRwHghts {
public:
    void Rsz(int n, int dflt);
    void St(int row, int h)
    {
        m_hs[std::size_t(row)] = h;
        ++m_wrts;
    }
    int Gt(int row) const { return m_hs[std::size_t(row)]; }
    int GtSz() const { return int(m_hs.size()); }
    bool IsEmpty() const { return m_hs.empty(); }
    void Clr() { std::vector<int>().swap(m_hs); }
    long long GtWrts() const { return m_wrts; }

private:
    std::vector<int> m_hs;
    long long m_wrts = 0;
};

class CGrdSheet {
public:
    // The part rectangles, in the order of the layout.
    enum Rct { kRctCellArea, kRctTopHdg, kRctSdHdg, kRctCrnr, kRctTabs, kRctVScrl, kRctHScrl, kRctCnt };

    explicit CGrdSheet(CGrdWnd* grd);
    CGrdSheet(const CGrdSheet&) = delete;
    CGrdSheet& operator=(const CGrdSheet&) = delete;

    // 0 outside the sheet; the default height while heights are uniform.
    int RwHght(int row) const;
    // 0 outside the sheet.
    int ColWdth(int col) const;
    CGrdDataSrc* ColDtaSrc(int col) const;
    int DtaCol(int col) const { return col >= 0 && col < nCols ? cols[std::size_t(col)].dtaCol : col; }

    int nCols = 0;
    int curCol = -1;
    int prvCurCol = -1;
    int lftCol = 0;
    int prvLftCol = 0;
    int maxLftCol = 0;
    int dfltColWdth = 75;
    int rghtCol = 0;
    int drgCol = -1;
    std::vector<CGrdColRec> cols;

    int nRws = 0;
    int curRw = -1;
    int prvCurRw = -1;
    int topRw = 0;
    int prvTopRw = 0;
    int maxTopRw = 0;
    CGrdRwHghts rwHghts;
    int dfltRwHght = 20;
    int unfrmRwHght = 0;
    int btmRw = 0;
    int drgRw = -1;

    int nTopHdgRws = 1;
    std::vector<int> topHdgRwHghts{20};
    int nSdHdgCols = 1;
    std::vector<int> sdHdgColWdths{25};
    CGrdCell grdDfltCell;
    CGrdCell hdgDfltCell;
    int topHdgHght = 20;
    int sdHdgWdth = 40;
    int vScrlWdth = 0;
    int hScrlHght = 0;
    int tabWdth = 0;
    int cellAreaWdth = 0;
    int cellAreaHght = 0;
    std::array<QRect, kRctCnt> prtRcts{};

    int rwSelMd = 0;
    int mltSel = 0;
    int popupMnu = 0;
    int hnts = 0;
    int vThmbHnts = 0;
    int hThmbHnts = 0;
    int hdgSzMd = 1;
    int bstFtDblClk = 1;
    int jns = 1;
    int colDrgMv = 0;
    int txtOvrflw = 1;
    int grdLns = 1;
    int vThmbTrk = 0;
    int hThmbTrk = 0;
    int scrlAccl = 0;
    int scrlDly = 200;
    int kyRptDiv = 0;
    int kyRptDly = 0;
    int lckdCols = 0;
    int lckdRws = 0;
    int lckdColsWdth = 0;
    int lckdRwsHght = 0;
    const QFont* dfltFnt = nullptr;  // one of the grid's fonts

    CGrdMemDataSrc memDtaSrc;
    CGrdDataSrc* dtaSrc = &memDtaSrc;
    int msMd = 0;
    Qt::KeyboardModifiers msKyFlgs;
    CGrdMultiSel sel;
    Qt::CursorShape arrwCrsr = Qt::ArrowCursor;
    Qt::CursorShape weCrsr = Qt::SizeHorCursor;
    Qt::CursorShape nsCrsr = Qt::SizeVerCursor;
    QWidget* edtCtrl = nullptr;
    int txtMrgn = 4;
    QPen grdPn;
    int trkWndMd = 0;
    int cnclEdtOnFcsLss = 1;
};

// The grid control with a result-sized sheet: 100,000 rows of 36 columns; and the result grid
// view over a real 100,000-row table of 73 cells.
#include "GuiBench.h"
#include "grid/CGrdBusSvc.h"
#include "grid/CGrdWnd.h"
#include "grid/CTLGridView.h"
#include "core/GlblSt.h"
#include "stores/CGrdDbStr.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include <QWindow>

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 36;

// Supplies every body cell, as the result grid does.
class RowGrd : public CGrdWnd {
public:
    void NfyGetCell(int col, int row, CGrdCell& cell) override
    {
        if (row >= 0 && col >= 0) cell.StTxt(QString::number(row * kCols + col));
    }
};

// Every other column long and the next empty: each text spills over its neighbour.
class SprsGrd : public CGrdWnd {
public:
    void NfyGetCell(int col, int row, CGrdCell& cell) override
    {
        if (row >= 0 && col >= 0 && col % 2 == 0) cell.StTxt(QStringLiteral("A rather long cell text %1").arg(row));
    }
};

// Rows arrive one at a time while a run adds results.
void BM_GrowRowByRow(benchmark::State& st)
{
    for (auto _ : st) {
        RowGrd g;
        g.StNumCols(kCols, 0);
        for (int n = 1; n <= kRows; ++n) g.StNumRws(n, 0);
        benchmark::DoNotOptimize(g.GtNumRws());
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}
BENCHMARK(BM_GrowRowByRow)->Unit(benchmark::kMillisecond);

// Reading every cell as shown: column default, memory source, derived grid.
void BM_ReadCellsAsShown(benchmark::State& st)
{
    RowGrd g;
    g.StNumCols(kCols, 0);
    g.StNumRws(kRows, 0);
    CGrdCell h;
    for (int c = 0; c < kCols; ++c) {
        h.StTxt(QStringLiteral("Column %1").arg(c));
        g.GtSht().memDtaSrc.StCell(c, -1, h);
    }
    CGrdCell cell;
    for (auto _ : st) {
        long long len = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                g.GtCellIndrct(c, r, cell);
                len += cell.GtTxtLen();
            }
        benchmark::DoNotOptimize(len);
    }
    st.SetItemsProcessed(st.iterations() * kRows * kCols);
}
BENCHMARK(BM_ReadCellsAsShown)->Unit(benchmark::kMillisecond);

// The selected rows of a row-mode selection of every row: by cells, and by rows.
void SelectAll(CGrdWnd& g)
{
    g.StNumCols(kCols, 0);
    g.StNumRws(kRows, 0);
    g.StMltSel(1);
    g.StRwSelMd(1);
    g.GtSht().sel.StrtBlk(0, 0);
    g.GtSht().sel.EndBlk(0, kRows - 1);
}

void BM_EnumSelByCells(benchmark::State& st)
{
    CGrdWnd g;
    SelectAll(g);
    for (auto _ : st) {
        int c = 0, r = 0, prv = -1, n = 0;
        for (int res = g.EnumFrstSel(c, r); res == 0; res = g.EnumNxtSel(c, r))
            if (r != prv) {
                prv = r;
                ++n;
            }
        benchmark::DoNotOptimize(n);
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}
BENCHMARK(BM_EnumSelByCells)->Unit(benchmark::kMillisecond);

void BM_EnumSelByRows(benchmark::State& st)
{
    CGrdWnd g;
    SelectAll(g);
    for (auto _ : st) {
        int r = 0, n = 0;
        for (int res = g.EnumFrstSelRw(r); res == 0; res = g.EnumNxtSelRw(r)) ++n;
        benchmark::DoNotOptimize(n);
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}
BENCHMARK(BM_EnumSelByRows)->Unit(benchmark::kMillisecond);

// Sorting the memory source by one text column.
void BM_SortMemorySource(benchmark::State& st)
{
    CGrdWnd g;
    g.StNumCols(2, 0);
    g.StNumRws(kRows, 0);
    CGrdMemDataSrc& src = g.GtSht().memDtaSrc;
    CGrdCell cell;
    for (auto _ : st) {
        st.PauseTiming();
        for (int r = 0; r < kRows; ++r) {
            cell.StTxt(QString::number((r * 7919) % kRows));
            src.StCell(0, r, cell);
        }
        st.ResumeTiming();
        src.SrtByCol(0, 0);
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}
BENCHMARK(BM_SortMemorySource)->Unit(benchmark::kMillisecond);

// A shown result-sized grid: the whole cell area painted, and one row scrolled with the
// paint that follows. Both must stay within a frame (16 ms).
template <class Grd>
struct ShwnGrd {
    ShwnGrd()
    {
        g.resize(1600, 900);
        g.StNumCols(kCols, 0);
        g.StNumRws(kRows, 0);
        g.show();
        for (int i = 0; i < 50 && !(g.windowHandle() && g.windowHandle()->isExposed()); ++i) QApplication::processEvents();
        g.AdjLyt();
        QApplication::processEvents();
    }
    QWidget& Ca() { return *g.GtPrt(CGrdPrtKnd::CellArea)->Wdgt(); }
    Grd g;
};

void BM_FullRepaint(benchmark::State& st)
{
    ShwnGrd<RowGrd> sg;
    for (auto _ : st) {
        sg.Ca().repaint();
        // Whatever the paint queued runs inside the frame too.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The same with text spilling over every other cell: the text widths are measured.
void BM_FullRepaintSpill(benchmark::State& st)
{
    ShwnGrd<SprsGrd> sg;
    for (auto _ : st) {
        sg.Ca().repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FullRepaintSpill)->Unit(benchmark::kMillisecond);

void BM_ScrollOneRow(benchmark::State& st)
{
    ShwnGrd<RowGrd> sg;
    for (auto _ : st) {
        if (sg.g.GtTopRw() + 1 >= sg.g.GtSht().maxTopRw) sg.g.StTopRw(0);
        sg.g.StTopRw(sg.g.GtTopRw() + 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMillisecond);

// ---- The result grid view over a real row table -----------------------------------------------

// The current result set of the bench: one table, no keyword data.
class BnchBus : public CGrdBusSvc {
public:
    explicit BnchBus(CGrdDbStr& t) : tbl(t) {}
    CGrdRwTbl* GtTLGrdDBPtr() override { return &tbl; }
    int GtKwdDtaPtr(CKwdDta*& k) override
    {
        k = nullptr;
        return 0;
    }
    int GtCurrGridDbRecCnt() override { return tbl.GtRwCnt(); }
    void RfrsGrdVw(int) override {}
    int GtFldUiSts(int, QString& c, int& t) override
    {
        c.clear();
        t = 0;
        return 0;
    }
    int ShTmpMnu(int, QWidget*, int, int) override { return 0; }
    int GtTgIdByNm(const QString&) override { return 0; }
    int AssgnNwClmnMp(const QHash<int, int>&) override { return 0; }
    QString GtSelTgTxt() override { return {}; }
    int GtSelTgId() override { return 0; }
    int AssgnNwClmnDtaInGrdDb(int, int) override { return 0; }
    int StFldUiSts(int, const QString&, int) override { return 0; }
    int RmvFldUiSts(int, const QString&, int) override { return 0; }
    void UpdPrcFleCntr(const QString&) override {}
    void UpdCurRsmUsrFlds(int) override {}
    void IncRcrtStsUse(const QString&) override {}
    void DecRcrtStsUse(const QString&) override {}
    void IncJbCtgUse(const QString&) override {}
    void DecJbCtgUse(const QString&) override {}
    void SndRptAsEmal2(const QString&, const QString&, const QString&, const QString&) override {}
    int RunOptSht(int, const QString&, QWidget*) override { return -1; }
    int UpdRecrtStsInTlDb(int) override { return 1; }
    void StSvdResMdfdFlg(int) override {}
    void StMdfdRecInfo(int, int, const QString&, int) override {}
    CGrdDbStr& tbl;
};

// A shown view at 1600 x 900 over 100,000 rows as a run leaves them.
struct ShwnVw {
    ShwnVw() : tbl(73, dir.filePath(QStringLiteral("TlGridDB1.tmp"))), bus(tbl)
    {
        // Settings the grid reads and writes go to a private home.
        setenv("HOME", qPrintable(home.path()), 1);
        setenv("XDG_DATA_HOME", qPrintable(home.path()), 1);
        for (int r = 0; r < kRows; ++r) {
            QStringList f(73, QString());
            f[0] = QString::number(r);
            f[4] = QString::number(r % 3 == 0 ? 1 : 0);
            f[7] = QStringLiteral("2");
            f[8] = QString::number(r % 100);
            for (int c = 9; c <= 35; ++c) f[c] = QStringLiteral("value %1 %2").arg(c).arg(r);
            tbl.AddRw(f);
        }
        tbl.Flsh();
        CGrdVwSvcs s;
        s.bus = &bus;
        s.chkRecInTlDB = [](int) { return 1; };
        s.clrUsrFldFlg = [] { return 0; };
        s.usrSts = [] { return QStringList{QStringLiteral("Hired")}; };
        s.usrJbs = [] { return QStringList{QStringLiteral("Welder")}; };
        s.defBrw = [] { return QStringLiteral("firefox"); };
        GlblSt::RsltsAvlFlg = 1;
        vw = std::make_unique<CTLGridView>(nullptr, s);
        vw->resize(1600, 900);
        vw->show();
        for (int i = 0; i < 50 && !(vw->windowHandle() && vw->windowHandle()->isExposed()); ++i)
            QApplication::processEvents();
        vw->AddNewRecordInGrid(kRows);
        QApplication::processEvents();
    }
    CGrdCtl& G() { return vw->GtGrd(); }
    QWidget& Ca() { return *G().GtPrt(CGrdPrtKnd::CellArea)->Wdgt(); }
    QTemporaryDir home;
    QTemporaryDir dir;
    CGrdDbStr tbl;
    BnchBus bus;
    std::unique_ptr<CTLGridView> vw;
};

// Made by the first benchmark that needs it, deleted before the application.
std::unique_ptr<ShwnVw>& ShrdVw()
{
    static std::unique_ptr<ShwnVw> v;
    return v;
}

ShwnVw& Vw()
{
    if (!ShrdVw()) ShrdVw() = std::make_unique<ShwnVw>();
    return *ShrdVw();
}

void BM_VwFullRepaint(benchmark::State& st)
{
    ShwnVw& v = Vw();
    for (auto _ : st) {
        v.Ca().repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_VwFullRepaint)->Unit(benchmark::kMillisecond);

void BM_VwScrollOneRow(benchmark::State& st)
{
    ShwnVw& v = Vw();
    for (auto _ : st) {
        if (v.G().GtTopRw() + 1 >= v.G().GtSht().maxTopRw) v.G().StTopRw(0);
        v.G().StTopRw(v.G().GtTopRw() + 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_VwScrollOneRow)->Unit(benchmark::kMillisecond);

// A page down shows rows that were never decoded: every one is read from the row file.
void BM_VwPageDown(benchmark::State& st)
{
    ShwnVw& v = Vw();
    for (auto _ : st) {
        if (v.G().GtTopRw() + 200 >= v.G().GtSht().maxTopRw) v.G().StTopRw(0);
        v.G().MvTopRw(CGrdDefs::kMvPgFwd);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_VwPageDown)->Unit(benchmark::kMillisecond);

}  // namespace

void guibench::DropShared() { ShrdVw().reset(); }

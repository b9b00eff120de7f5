// Test needs: QvSearcher
// The result grid view: rows arriving by 2705, the widths of the relevance and keyword
// columns, the Keywords text, the sort table, its messages and keys, and what a paint, a
// scroll and a long run of 2705 read from a 100,000-row table.
#include "GrdFakes.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CSearcherDll.h"
#include "grid/CGrdCellTypes.h"
#include "grid/CGrdDropListBox.h"
#include "grid/CGrdEdit.h"
#include "grid/CGrdFndDlg.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "stores/CGrdDbStr.h"
#include "stores/CKwdDta.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace grdtest;

namespace {

// Counts what the view hands to the row commands.
class CntVw : public CTLGridView {
public:
    using CTLGridView::CTLGridView;
    // Actions the view handed to RejRNvrShwSelRms, in call order; the key tests compare it with
    // the keys that should reach the row commands.
    QStringList rejs;
    int selAlls = 0;
    // Records the action and returns 1 without calling the base, so a Delete press never removes
    // rows from the fake table.
    int RejRNvrShwSelRms(const QString& act) override
    {
        rejs << act;
        return 1;
    }
    // Counts each call, then runs the base, so Ctrl+A really selects: the F5 test expects
    // GtSeltRws to report 9 rows afterwards.
    int SelAllGrdCels() override
    {
        ++selAlls;
        return CTLGridView::SelAllGrdCels();
    }
};

// Counts paint events on the object it is installed on; returning false lets every paint still
// reach the widget.
class PntCnt : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::Paint) ++n;
        return false;
    }
};

struct GrdVwTest : testing::Test {
    QTemporaryDir dir;
    FakeSvcs fk;
    // Ten rows built by PlnRw, so record numbers 100 to 109; a count of 11 is more than this table
    // holds.
    FakeRwTbl tbl{10};
    std::unique_ptr<CntVw> vw;

    void SetUp() override
    {
        // Global flags such as RsltsAvlFlg and KwdColFlg are reset first so one test's run state
        // cannot leak into the next.
        GlblSt::Rst();
        // Stored view 2 is the preview mode the first-row test expects when no keyword search is
        // active.
        StLstSvdVw(2);
        // The log goes into the temporary directory, so Log() reads only what this test wrote.
        StLgFlPth(dir.filePath("Talentra.log"));
        fk.bus.tbl = &tbl;
        // The view is built without a parent, on the fakes' services; tests swap fk.bus.tbl to
        // null to take the missing-table path.
        vw = std::make_unique<CntVw>(nullptr, fk.Svcs());
        vw->resize(900, 420);
    }
    void TearDown() override
    {
        // The view is destroyed before DelLgPtr, the reverse of the SetUp order.
        vw.reset();
        DelLgPtr();
    }
    CGrdCtl& G() { return vw->GtGrd(); }
    QWidget* CellArea() { return G().GtPrt(CGrdPrtKnd::CellArea)->Wdgt(); }
    QString Log() const
    {
        QFile f(dir.filePath("Talentra.log"));
        // An unreadable or absent log reads as an empty string, so the contains checks fail
        // instead of crashing.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    void Shw()
    {
        // Key clicks go to the focus widget and paints need an exposed window, so the keyboard and
        // paint tests call this first.
        vw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vw.get()));
        QApplication::processEvents();
    }
};

TEST_F(GrdVwTest, FirstRowsOfARunRestoreTheWindowAndShowTheNewestRowLaterOnesOnlyGrow)
{
    // Minimized first, to show that the first rows of a run bring the window back.
    vw->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(vw->AddNewRecordInGrid(5), 1);
    EXPECT_FALSE(vw->isMinimized());
    EXPECT_EQ(GlblSt::RsltsAvlFlg, 1);
    EXPECT_EQ(G().GtNumRws(), 5);
    ASSERT_EQ(fk.prvw.shwn.size(), 1);
    // Five rows are 0 to 4, so the newest is row 4, and its record number is 4 + 100 = 104.
    EXPECT_EQ(fk.prvw.shwn[0].row, 4);
    EXPECT_EQ(fk.prvw.shwn[0].mode, 2) << "the last stored view without a keyword search";
    EXPECT_EQ(fk.prvw.lyts, 1);
    EXPECT_EQ(fk.mn.shwn, 1);
    EXPECT_EQ(G().GtCurRw(), 4);
    EXPECT_EQ(G().GtCurCol(), 10);
    EXPECT_EQ(G().GtVstRecNo(), 104);
    EXPECT_TRUE(G().IsVstTmrActv());

    // After the user moves to row 1, a larger count only grows the grid: no second preview and the
    // current row is kept.
    G().GotoRw(1);
    EXPECT_EQ(vw->AddNewRecordInGrid(8), 1);
    EXPECT_EQ(G().GtNumRws(), 8);
    EXPECT_EQ(fk.prvw.shwn.size(), 1);
    EXPECT_EQ(G().GtCurRw(), 1) << "the user stays on the row";
    EXPECT_EQ(vw->AddNewRecordInGrid(8), 1) << "the same count again is fine";
}

TEST_F(GrdVwTest, AKeywordSearchShowsTheFirstRowsInSnippetViewAndStoresIt)
{
    // A non-blank keyword string makes the preview use mode 1, and 1 replaces the 2 stored in
    // SetUp.
    StKwdStr("java");
    EXPECT_EQ(vw->AddNewRecordInGrid(3), 1);
    ASSERT_EQ(fk.prvw.shwn.size(), 1);
    EXPECT_EQ(fk.prvw.shwn[0].mode, 1);
    EXPECT_EQ(GtLstSvdVw(), 1);
}

TEST_F(GrdVwTest, CountsThatDoNotFitAreLoggedAndChangeNothing)
{
    ASSERT_EQ(vw->AddNewRecordInGrid(4), 1);
    // Zero, a negative count and 11, which exceeds the 10-row table, each return -1, log one line
    // and leave the 4 rows.
    for (int n : {0, -3, 11}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(vw->AddNewRecordInGrid(n), -1);
        EXPECT_EQ(G().GtNumRws(), 4);
    }
    EXPECT_EQ(Log().count("AddNewRecordInGrid - Cannot Add record"), 3);
    // A missing table has its own log message and still leaves the grid and the preview as they
    // were.
    fk.bus.tbl = nullptr;
    EXPECT_EQ(vw->AddNewRecordInGrid(2), -1);
    EXPECT_TRUE(Log().contains(" -- AddNwRecInGrd -- Could Not get Grid db Pointer -- "));
    EXPECT_EQ(G().GtNumRws(), 4);
    EXPECT_EQ(fk.prvw.shwn.size(), 1);
}

TEST_F(GrdVwTest, RelevanceAndKeywordsWidthsFollowTheSearch)
{
    struct Case {
        const char* name;
        const char* kwd;
        int kwdCols;
        int rel, kw;
    };
    // Whitespace alone counts as no search; KwdColFlg by itself widens only the Keywords column
    // 21, while a keyword search widens the relevance column 8 as well.
    const Case cases[] = {{"no search", "", 0, 0, 0},
                          {"blank text is no search", "   ", 0, 0, 0},
                          {"keyword search", "java", 0, 40, 150},
                          {"keyword columns only", "", 1, 0, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StKwdStr(c.kwd);
        GlblSt::KwdColFlg = c.kwdCols;
        // Each case calls AddNewRecordInGrid again on the same view, so the widths must follow the
        // current search on every call, not only on a run's first rows.
        ASSERT_EQ(vw->AddNewRecordInGrid(3), 1);
        EXPECT_EQ(G().GtColWdth(8), c.rel);
        EXPECT_EQ(G().GtColWdth(21), c.kw);
    }
}

TEST_F(GrdVwTest, KeywordsTextListsTheHitsOfTheRowInKeywordOrder)
{
    CSearcherDll lib;
    // Loads the real searcher library that the header line names as a test need.
    ASSERT_EQ(lib.Ld(), 1);
    CKwdDta kd;
    // Three comma-separated keywords give a count of 3, and their order here is the order the
    // Keywords text keeps.
    ASSERT_EQ(kd.GtKyCnt("java, sql, Project Manager", 0, CKwdEnv{&lib, {}, {}}), 3);
    fk.bus.kwd = &kd;
    struct Case {
        const char* name;
        QStringList cnts;  // columns 68, 69, 70
        QString txt;
    };
    const Case cases[] = {{"all three", {"3", "1", "12"}, "java (3), sql (1), Project Manager (12)"},
                          {"zero left out", {"2", "0", "1"}, "java (2), Project Manager (1)"},
                          {"only the last", {"0", "", "4"}, "Project Manager (4)"},
                          {"no hits", {"0", "0", "0"}, ""},
                          {"blanks and junk", {" 5 ", "x", "-2"}, "java (5)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites row 0, so the last case leaves the counts that give "java (5)" in
        // the cell check below.
        QStringList f = PlnRw(0);
        for (int j = 0; j < 3; ++j) f[68 + j] = c.cnts[j];
        tbl.Put(0, f);
        EXPECT_EQ(vw->GtFrmKwdStrCnt(0), c.txt);
    }
    // The Keywords cell shows it while a keyword search is active.
    StKwdStr("java");
    CGrdCell cell;
    G().NfyGetCell(21, 0, cell);
    EXPECT_EQ(cell.GtTxt(), "java (5)");
    // A row shorter than the keyword columns lists what it has.
    tbl.Put(1, QStringList{"101", "", "", "", "0"});
    EXPECT_EQ(vw->GtFrmKwdStrCnt(1), "");

    // Without keyword data the text is empty and the log names the missing store pointer.
    fk.bus.kwd = nullptr;
    EXPECT_EQ(vw->GtFrmKwdStrCnt(0), "");
    EXPECT_TRUE(Log().contains(" -- GtFrmKwdStrCnt -- Could Not Get One of The Grid Store Pointers -- "));
}

TEST_F(GrdVwTest, SortTableMapsGridColumnsToFieldsOrdersAndComparisons)
{
    struct Case {
        int col, dsc;
        int fld, ord, cmp;  // fld -1: no sort
    };
    // Columns 18 and 19 both sort field 41. Column 6 with dsc 1 passes order 0 but column 7 passes
    // 1, so the order depends on the column. Columns 0, 28 and 35 sort nothing yet still return 1.
    const Case cases[] = {{1, 0, 1, 1, 0},   {6, 1, 6, 0, 0},   {7, 1, 7, 1, 0},   {8, 0, 8, 0, 0},
                          {9, 0, 9, 0, 1},   {14, 1, 14, 1, 1}, {15, 0, 15, 0, 0}, {16, 1, 16, 1, 1},
                          {17, 0, 17, 0, 0}, {18, 1, 41, 1, 0}, {19, 1, 41, 1, 0}, {20, 0, 20, 0, 1},
                          {23, 1, 23, 1, 1}, {24, 0, 24, 0, 1}, {25, 0, 25, 0, 1}, {27, 1, 27, 1, 1},
                          {0, 0, -1, 0, 0},  {28, 0, -1, 0, 0}, {35, 1, -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Cleared for each case, so srts holds only this call's sort.
        tbl.srts.clear();
        EXPECT_EQ(vw->SrtIntenGrdDb(c.col, c.dsc), 1);
        if (c.fld < 0) {
            EXPECT_TRUE(tbl.srts.empty());
            continue;
        }
        ASSERT_EQ(tbl.srts.size(), 1u);
        EXPECT_EQ(tbl.srts[0].cl, c.fld);
        EXPECT_EQ(tbl.srts[0].dsc, c.ord);
        EXPECT_EQ(tbl.srts[0].kyTyp, c.cmp);
    }
    fk.bus.tbl = nullptr;
    EXPECT_EQ(vw->SrtIntenGrdDb(9, 0), -1);
    EXPECT_TRUE(Log().contains(" -- SrtIntenGrdDb -- Could Not get Grid db Pointer -- "));
}

TEST_F(GrdVwTest, AgeAndDateSortAlikeOnARealRowTableAndTheGridRereadsIt)
{
    // A real row store with 73 fields per row, kept in a file in the temporary directory.
    CGrdDbStr db(73, dir.filePath("rows.tmp"));
    // Field 41 holds the date and field 18 an age text; the later the date, the smaller the age.
    const char* dts[][2] = {{"20200105", "5 Yrs"}, {"20240101", "1 Yr"}, {"20180312", "7 Yrs"}};
    for (int i = 0; i < 3; ++i) {
        QStringList f = PlnRw(i);
        f[41] = dts[i][0];
        f[18] = dts[i][1];
        ASSERT_EQ(db.AddRw(f), 1);
    }
    fk.bus.tbl = &db;
    ASSERT_EQ(vw->AddNewRecordInGrid(3), 1);
    CGrdCell c;
    // Before any sort, row 0 shows record 100, the first row added.
    G().NfyGetCell(0, 0, c);
    EXPECT_EQ(c.GtTxt(), "100");
    auto order = [&] {
        QStringList o;
        for (int r = 0; r < 3; ++r) {
            CGrdCell k;
            G().NfyGetCell(0, r, k);
            o << k.GtTxt();
        }
        return o;
    };
    // Age column 18 sorts date field 41 ascending: 20180312, 20200105, 20240101, which are records
    // 102, 100 and 101, so the oldest entry comes first.
    vw->SrtIntenGrdDb(18, 0);
    const QStringList byAge = order();
    EXPECT_EQ(byAge, (QStringList{"102", "100", "101"}));
    // The date column sorted descending and then ascending must end in the age order, which holds
    // only if the grid rereads the store after each sort.
    vw->SrtIntenGrdDb(19, 1);
    vw->SrtIntenGrdDb(19, 0);
    EXPECT_EQ(order(), byAge);
}

TEST_F(GrdVwTest, DeleteOutsideAnEditAsksTheRowCommandsInsideItEditsTheText)
{
    Shw();
    ASSERT_EQ(vw->AddNewRecordInGrid(5), 1);
    CellArea()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // Delete on the cell area reaches the row commands as "Delete", which CntVw records without
    // deleting.
    EXPECT_EQ(vw->rejs, QStringList{"Delete"});

    // While the edit is open the key is the edit's.
    ASSERT_EQ(G().StrtEdt(10, 1, 0), 0);
    // The open-edit flag is set by hand next to StrtEdt.
    GlblSt::EdtOpnFlg = 1;
    auto* ed = dynamic_cast<CGrdEdit*>(G().GtPrt(CGrdPrtKnd::Edt));
    ASSERT_NE(ed, nullptr);
    // The editor's length limit is the grid's kEdtLmt.
    EXPECT_EQ(ed->GtMaxLen(), CGrdCtl::kEdtLmt);
    ed->setFocus();
    ed->setPlainText("Anna");
    // With the cursor at the start, Delete removes the "A", leaving "nna".
    ed->moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // Still one entry: the second Delete belonged to the editor.
    EXPECT_EQ(vw->rejs.size(), 1);
    EXPECT_EQ(ed->toPlainText(), "nna");
}

TEST_F(GrdVwTest, F5TakesTheTableCountAndCtrlASelectsEverything)
{
    Shw();
    ASSERT_EQ(vw->AddNewRecordInGrid(4), 1);
    CellArea()->setFocus();
    QApplication::processEvents();
    // The table grows to 9 without the grid knowing; F5 must take the new count.
    tbl.Rsz(9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(G().GtNumRws(), 9);
    EXPECT_EQ(fk.bus.rfrs, 1) << "once, though the key passes its parents";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(vw->selAlls, 1);
    QList<int> rws;
    // Ctrl+A selected all 9 rows the refresh brought in.
    EXPECT_EQ(G().GtSeltRws(rws), 9);
}

TEST_F(GrdVwTest, CtrlCCopiesTheHighlightedRowAsThePopUpsCopyButAnOpenEditCopiesItsOwnText)
{
    Shw();
    ASSERT_EQ(vw->AddNewRecordInGrid(4), 1);
    QClipboard* clp = QApplication::clipboard();
    // Ctrl+C and Ctrl+Insert must both copy the same row.
    for (const Qt::Key k : {Qt::Key_C, Qt::Key_Insert}) {
        SCOPED_TRACE(k == Qt::Key_C ? "Ctrl+C" : "Ctrl+Insert");
        clp->clear();
        CellArea()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier);
        const QStringList cls = clp->text().split(QLatin1Char('\t'));
        // Four rows leave row 3 current; its copy is tab-joined with one entry per kNumCols
        // column, and column 10 holds PlnRw's "First3".
        ASSERT_EQ(cls.size(), CGrdCtl::kNumCols) << "the current row, every column";
        EXPECT_EQ(cls[10], QStringLiteral("First3"));
    }

    // In the cell editor the keys copy its selected text, not the row.
    G().StrtEdtIfEdtbl(10, 3);
    auto* ed = qobject_cast<QPlainTextEdit*>(G().GtEdtCtrl());
    ASSERT_NE(ed, nullptr);
    ed->setPlainText(QStringLiteral("typed"));
    ed->selectAll();
    clp->clear();
    QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clp->text(), QStringLiteral("typed"));
    // Cancels the edit so the editor is not left open when the fixture tears down.
    vw->CnclEdt();
}

TEST_F(GrdVwTest, KeysInTheFindDialogOrTheDropListAreNotTheGrids)
{
    Shw();
    ASSERT_EQ(vw->AddNewRecordInGrid(5), 1);
    ASSERT_EQ(G().ShFndDlg(), 0);
    CGrdFndDlg* fnd = G().GtFndDlg();
    ASSERT_NE(fnd, nullptr);
    CGrdDropListType typ;
    // The drop list is a child of the cell area and is deleted by hand at the end.
    auto* lst = new CGrdDropListBox(G(), typ, CellArea());
    lst->addItems({"Open", "Hired"});
    lst->show();
    const struct {
        const char* name;
        QWidget* rcvr;
        bool grids;
    } cases[] = {
        {"Find dialog's text box", fnd->TxtEdt(), false},
        {"Status drop list", lst, false},
        {"cell area", CellArea(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vw->rejs.clear();
        vw->selAlls = 0;
        c.rcvr->activateWindow();
        c.rcvr->setFocus();
        // Focus moves to another window asynchronously, so the test waits up to 30 seconds for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.rcvr; }, 30000));
        QTest::keyClick(c.rcvr, Qt::Key_Delete);
        EXPECT_EQ(vw->rejs.size(), c.grids ? 1 : 0);
        QTest::keyClick(c.rcvr, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(vw->selAlls, c.grids ? 1 : 0);
        // F2 is tried only where the grid must not react: it must not start an edit there.
        if (!c.grids) {
            QTest::keyClick(c.rcvr, Qt::Key_F2);
            EXPECT_FALSE(G().IsEdtng());
        }
    }
    delete lst;
}

TEST_F(GrdVwTest, MessagesFromTheGridThePreviewAndTheTransfer)
{
    MsgSpy spy;
    fk.prvw.wnd.installEventFilter(&spy);
    ASSERT_EQ(vw->AddNewRecordInGrid(5), 1);
    // The current-row message passes lParam 3 on to chkRecInTlDB.
    PostMsg(vw.get(), MsgIds::WM_TL_CURRWCHG, 0, 3);
    QApplication::processEvents();
    EXPECT_EQ(fk.chkd, QList<int>{3});

    QStringList f = PlnRw(4);
    // Field 2 set to "1" marks row 4 as checked, the same test GtChkdRwCnt counts with.
    f[2] = "1";
    tbl.Put(4, f);
    // The handler posts on: two rounds of the queue.
    auto pump = [] {
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // Checked row 4 must send WM_TL_CHKSTS to the preview window with 1, and unchecked row 2 with
    // 0.
    G().GotoRw(4);
    PostMsg(vw.get(), MsgIds::WM_TL_TRNCHK);
    pump();
    G().GotoRw(2);
    PostMsg(vw.get(), MsgIds::WM_TL_TRNCHK);
    pump();
    ASSERT_EQ(spy.msgs.size(), 2);
    EXPECT_EQ(spy.msgs[0].first, MsgIds::WM_TL_CHKSTS);
    EXPECT_EQ(spy.msgs[0].second, 1);
    EXPECT_EQ(spy.msgs[1].second, 0);

    Shw();
    PntCnt pc;
    CellArea()->installEventFilter(&pc);
    // The focus message from the preview must lead to at least one paint of the cell area.
    PostMsg(vw.get(), MsgIds::WM_TL_PRVWFCS);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pc.n >= 1; }, 30000));
}

TEST_F(GrdVwTest, NextAndPreviousFromThePreviewMoveTheRow)
{
    Shw();
    ASSERT_EQ(vw->AddNewRecordInGrid(6), 1);
    G().GotoRw(2);
    // From row 2, the step given with this value moves to row 3.
    vw->MvGrdRecNxtRPrv(0x28);
    // The grid's key handler took the step as the preview's: grey highlight, flag consumed.
    EXPECT_EQ(GlblSt::PrvwStpFlg, 0);
    EXPECT_EQ(G().GtInactHl(), 1);
    EXPECT_EQ(G().GtCurRw(), 3);
    // Two steps with this value move from row 3 back to row 1.
    vw->MvGrdRecNxtRPrv(0x26);
    vw->MvGrdRecNxtRPrv(0x26);
    EXPECT_EQ(G().GtCurRw(), 1);
    // Any other value leaves the row where it is.
    vw->MvGrdRecNxtRPrv(0x41);
    EXPECT_EQ(G().GtCurRw(), 1);
}

TEST_F(GrdVwTest, ServicesOfTheCurrentRow)
{
    // Field 9 holds the status and field 20 the job; both are read back from the current row 2.
    QStringList f = PlnRw(2);
    f[9] = "Interested";
    f[20] = "Welder";
    tbl.Put(2, f);
    ASSERT_EQ(vw->AddNewRecordInGrid(5), 1);
    G().GotoRw(2);
    QString sts, job;
    EXPECT_EQ(vw->GtCurrRsmRecrtStsNJbCtg(sts, job), 1);
    EXPECT_EQ(sts, "Interested");
    EXPECT_EQ(job, "Welder");
    // Row 2 has record number 2 + 100 = 102.
    EXPECT_EQ(vw->GtCurRecNo(), 102);
    QStringList arr;
    // Column 9 appends the user statuses and column 20 the jobs; column 7 adds nothing.
    vw->GtAlRecrtRJbCtgInArr(9, arr);
    vw->GtAlRecrtRJbCtgInArr(20, arr);
    vw->GtAlRecrtRJbCtgInArr(7, arr);
    EXPECT_EQ(arr, (QStringList{"Hired", "On Hold", "Welder"}));
    // A count of 0 leaves the five rows, while 7 sets seven.
    vw->StGrdRwCnt(0);
    EXPECT_EQ(G().GtNumRws(), 5);
    vw->StGrdRwCnt(7);
    EXPECT_EQ(G().GtNumRws(), 7);
    EXPECT_EQ(vw->DelAllGrdRws(), 1);
    EXPECT_EQ(G().GtNumRws(), 0);
    // With no rows there is no current row, so the call returns 0.
    EXPECT_EQ(vw->GtCurrRsmRecrtStsNJbCtg(sts, job), 0);
}

// ---- What a paint, a scroll and a run of 2705 read from a large table ----------------------

struct BigVwTest : GrdVwTest {
    // 100,000 rows are made on demand by PlnRw; SetUp hands this table to the bus in place of the
    // 10-row one.
    FakeRwTbl big{100000};
    void SetUp() override
    {
        GrdVwTest::SetUp();
        fk.bus.tbl = &big;
    }
};

TEST_F(BigVwTest, AFullPaintReadsTheVisibleRowsOnceAScrollOnlyTheNewOnes)
{
    Shw();
    ASSERT_EQ(vw->AddNewRecordInGrid(100000), 1);
    QApplication::processEvents();
    // Rows on screen: cell-area height over row 0's height, plus one for a part row; 400 pixels of
    // 20-pixel rows give 21.
    const int vis = CellArea()->height() / G().GtRwHght(0) + 1;
    big.RstCnts();
    G().RdrwAll();
    QApplication::processEvents();
    // Everything on screen may already sit in the cache; nothing beyond the screen is read.
    EXPECT_LE(big.rwReads, vis);
    // Each row that was read lies within the visible rows below the top row.
    for (int r : big.rdRws) EXPECT_LT(r, vis + G().GtTopRw()) << r;

    big.RstCnts();
    // Jumping to row 5000 makes every visible row new, so between vis - 1 and vis rows are read.
    G().StTopRw(5000);
    QApplication::processEvents();
    EXPECT_LE(big.rwReads, vis);
    EXPECT_GE(big.rwReads, vis - 1) << "a new place is read once per row";
    big.RstCnts();
    G().RdrwAll();
    QApplication::processEvents();
    EXPECT_EQ(big.rwReads, 0) << "a repaint of the same place reads nothing";

    big.RstCnts();
    // A one-row scroll brings in one or two new rows.
    G().StTopRw(G().GtTopRw() + 1);
    QApplication::processEvents();
    EXPECT_GE(big.rwReads, 1);
    EXPECT_LE(big.rwReads, 2);
}

TEST_F(BigVwTest, ARunOf2705ReadsNoRowWritesEachHeightOnceAndPaintsOnce)
{
    Shw();
    GlblSt::RsltsAvlFlg = 1;  // rows of a run that already showed its first ones
    PntCnt pc;
    CellArea()->installEventFilter(&pc);
    // Baseline of row-height writes before the run starts.
    const long long wrts0 = G().GtSht().rwHghts.GtWrts();
    // The grid's first current cell tells its cell type it has the focus (one row read).
    ASSERT_EQ(vw->AddNewRecordInGrid(1), 1);
    EXPECT_LE(big.rwReads, 1);
    big.RstCnts();
    // Each call grows the grid by one row; none of them may read a row.
    for (int n = 2; n <= 100000; ++n) ASSERT_EQ(vw->AddNewRecordInGrid(n), 1);
    EXPECT_EQ(big.rwReads, 0);
    // At most one height write for each added row.
    EXPECT_LE(G().GtSht().rwHghts.GtWrts() - wrts0, 100000);
    EXPECT_EQ(G().GtNumRws(), 100000);
    pc.n = 0;
    big.RstCnts();
    QApplication::processEvents();
    // The whole run is painted only once, after the event queue is processed.
    EXPECT_EQ(pc.n, 1);
    // That single paint reads at most the rows on screen.
    EXPECT_LE(big.rwReads, CellArea()->height() / G().GtRwHght(0) + 1);
}

}  // namespace

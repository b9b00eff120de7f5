// The result grid under the user's hands (offscreen, real mouse and key events): telling the
// preview, the pop-up menu, Tab between the runs of editable columns, sorting, the mapping of
// user columns, and what one click costs on a 100,000-row table.
#include "../controls/BoxAnswrr.h"
#include "GrdFakes.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CGrdCellTypes.h"
#include "grid/CGrdDefs.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "stores/CGrdDbStr.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace grdtest;

namespace {

struct GrdIntTest : testing::Test {
    QTemporaryDir dir;
    FakeSvcs fk;
    std::unique_ptr<FakeRwTbl> tbl;
    std::unique_ptr<CTLGridView> vw;
    MsgSpy prvwMsgs;

    void SetUp() override
    {
        GlblSt::Rst();
        StSvdSrchResNme(QString());
        StLgFlPth(dir.filePath("Talentra.log"));
        fk.prvw.wnd.installEventFilter(&prvwMsgs);
        Mk(8);
    }
    void Mk(int n, std::function<QStringList(int)> mk = PlnRw)
    {
        vw.reset();
        tbl = std::make_unique<FakeRwTbl>(n, std::move(mk));
        fk.bus.tbl = tbl.get();
        vw = std::make_unique<CTLGridView>(nullptr, fk.Svcs());
        vw->resize(900, 420);
        G().StNumRws(n, 0);
        vw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vw.get()));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        vw.reset();
        DelLgPtr();
    }
    CGrdCtl& G() { return vw->GtGrd(); }
    QWidget* Prt(CGrdPrtKnd k) { return G().GtPrt(k)->Wdgt(); }
    QPoint CellPt(int col, int row)
    {
        G().GotoCell(col, row);
        QApplication::processEvents();
        QRect r;
        G().GtCellRct(col, row, r);
        return r.center();
    }
    QPoint HdgPt(int col)
    {
        G().GotoCol(col);
        QApplication::processEvents();
        QRect r;
        G().GtPrt(CGrdPrtKnd::TopHdg)->CellRct(col, -1, r);
        return r.center();
    }
    void Clk(int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPoint pt = CellPt(col, row);
        QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), b, {}, pt);
        QApplication::processEvents();
    }
    void Key(int key)
    {
        QTest::keyClick(Prt(CGrdPrtKnd::CellArea), Qt::Key(key));
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(GrdIntTest, UpOnTheFirstRowTellsThePreviewNothingButTheNextClickThereDoes)
{
    Clk(10, 0);
    EXPECT_EQ(prvwMsgs.Cnt(MsgIds::WM_TL_SHWRES), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(prvwMsgs.Cnt(MsgIds::WM_TL_SHWRES), 1) << "nothing above the first row";
    EXPECT_EQ(G().GtCurRw(), 0);
    Clk(10, 0);
    EXPECT_EQ(prvwMsgs.Cnt(MsgIds::WM_TL_SHWRES), 2);
    EXPECT_EQ(prvwMsgs.msgs.back(), qMakePair(MsgIds::WM_TL_SHWRES, LPARAM(0)));
    Key(Qt::Key_Down);
    EXPECT_EQ(prvwMsgs.Cnt(MsgIds::WM_TL_SHWRES), 3);
    EXPECT_EQ(G().GtCurRw(), 1);
    EXPECT_EQ(GlblSt::LstClkRw, 0);
    EXPECT_EQ(GlblSt::PopupRw, 0);
}

TEST_F(GrdIntTest, EveryKeyThatMovesTheRowTellsThePreviewWhereItLandsAndLeavesOnlyThatRowHighlighted)
{
    Mk(40);
    const struct {
        const char* name;
        int frm;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int dir;  // where the row goes: -1 up, 1 down, 0 nowhere
        int to;   // the row it lands on, -1 for somewhere that way
    } cases[] = {
        {"Ctrl+End", 3, Qt::Key_End, Qt::ControlModifier, 1, 39},
        {"Ctrl+Home", 30, Qt::Key_Home, Qt::ControlModifier, -1, 0},
        {"Page Down", 0, Qt::Key_PageDown, Qt::NoModifier, 1, -1},
        {"Page Up", 39, Qt::Key_PageUp, Qt::NoModifier, -1, -1},
        {"Down", 5, Qt::Key_Down, Qt::NoModifier, 1, 6},
        {"Ctrl+Home on the first row", 0, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {"Page Down on the last row", 39, Qt::Key_PageDown, Qt::NoModifier, 0, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The user's click on the row, scrolled into view first (a scroll moves nothing).
        G().StTopRw(std::max(0, c.frm - 2));
        QApplication::processEvents();
        QRect r;
        ASSERT_EQ(G().GtCellRct(10, c.frm, r), 0);
        QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        ASSERT_EQ(G().GtCurRw(), c.frm);
        prvwMsgs.msgs.clear();
        fk.chkd.clear();
        QTest::keyClick(Prt(CGrdPrtKnd::CellArea), c.key, c.mods);
        QApplication::processEvents();
        const int cur = G().GtCurRw();
        if (c.to >= 0) {
            EXPECT_EQ(cur, c.to);
        }
        EXPECT_TRUE(c.dir > 0 ? cur > c.frm : c.dir < 0 ? cur < c.frm : cur == c.frm) << cur;
        QList<LPARAM> told;
        for (const auto& m : prvwMsgs.msgs) {
            if (m.first == MsgIds::WM_TL_SHWRES) told << m.second;
        }
        if (c.dir) {
            EXPECT_EQ(told, QList<LPARAM>{cur});
            EXPECT_EQ(fk.chkd, QList<int>{cur}) << "the record history hears of the row";
        } else {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_TRUE(fk.chkd.isEmpty());
        }
        QList<int> hl;
        G().GtSeltRws(hl);
        EXPECT_EQ(hl, QList<int>{cur}) << "only the current row is highlighted";
    }
}

TEST_F(GrdIntTest, AfterSelectAllAScrollKeepsTheCurrentRowAndAClickOnItLeavesItAloneHighlighted)
{
    Mk(40);
    Clk(10, 3);
    vw->SelAllGrdCels();
    QList<int> hl;
    EXPECT_EQ(G().GtSeltRws(hl), 40);
    EXPECT_EQ(fk.bus.cntrs.back(), "(40 Selected)") << "the count follows the highlight at once";
    // A scroll of the rows is no move: the current row and the highlight stay.
    G().MvTopRw(CGrdDefs::kMvFwd);
    QApplication::processEvents();
    EXPECT_EQ(G().GtTopRw(), 1);
    EXPECT_EQ(G().GtCurRw(), 3);
    EXPECT_EQ(G().GtSeltRws(hl), 40);
    // The same cell clicked again: its row alone, and counted so.
    QRect r;
    ASSERT_EQ(G().GtCellRct(10, 3, r), 0);
    QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(G().GtCurRw(), 3);
    G().GtSeltRws(hl);
    EXPECT_EQ(hl, QList<int>{3});
    EXPECT_EQ(fk.bus.cntrs.back(), "(1 Selected)");
}

TEST_F(GrdIntTest, TickingABoxStoresItAndTellsThePreview)
{
    const QPoint pt = CellPt(2, 3);
    QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), Qt::LeftButton, {}, pt);
    QApplication::processEvents();
    EXPECT_EQ(tbl->GtClTxt(3, 2), "1");
    EXPECT_EQ(prvwMsgs.msgs.back(), qMakePair(MsgIds::WM_TL_CHKSTS, LPARAM(1)));
    EXPECT_EQ(fk.bus.cntrs.back(), "(1 Selected)");
}

TEST_F(GrdIntTest, TheRightClickMenuHidesTheRemovalTheRowAlreadyHasAndSendsTheChoiceToTheMainWindow)
{
    struct Case {
        const char* name;
        const char* sts;
        int cmnts;
        bool rjct, nvr;
        const char* cmntsTxt;
    };
    const Case cases[] = {
        {"plain row", "", 0, true, true, "32869 &Add Comments..."},
        {"rejected row", "Rejected - Remove from grid", 0, false, true, "32869 &Add Comments..."},
        {"never-show row", "Never Show - Remove from grid permanently", 1, true, false, "32869 &Hide Comments..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList f = PlnRw(2);
        f[9] = c.sts;
        tbl->Put(2, f);
        fk.prvw.cmntsVis = c.cmnts;
        fk.mnuChc = 32898;
        fk.mn.cmds.clear();
        Clk(11, 2, Qt::RightButton);
        EXPECT_EQ(fk.mnuItms.contains("32896 &Reject Selected Resume(s)"), c.rjct);
        EXPECT_EQ(fk.mnuItms.contains("32897 &Never Show Selected Resume(s)"), c.nvr);
        EXPECT_TRUE(fk.mnuItms.contains(c.cmntsTxt));
        EXPECT_EQ(fk.mnuItms.first(), "32876 V&iew Resume...");
        EXPECT_EQ(fk.mnuItms.last(), "32872 &Copy");
        EXPECT_EQ(fk.mnuItms.count("-"), 5);
        EXPECT_EQ(fk.mn.cmds, QList<int>({32898})) << "the chosen command reaches the main window";
        EXPECT_EQ(GlblSt::PopupRw, 2);
    }
    fk.mnuChc = 0;
    fk.mn.cmds.clear();
    Clk(11, 1, Qt::RightButton);
    EXPECT_TRUE(fk.mn.cmds.isEmpty()) << "a dismissed menu runs nothing";
}

TEST_F(GrdIntTest, ARightClickBelowTheLastRowOpensNoMenuAndTellsNothing)
{
    fk.mnuChc = 32867;
    Clk(11, 2, Qt::RightButton);
    ASSERT_FALSE(fk.mnuItms.isEmpty());
    ASSERT_EQ(GlblSt::PopupRw, 2);
    fk.mnuItms.clear();
    fk.mn.cmds.clear();
    prvwMsgs.msgs.clear();
    QRect lst;
    G().GtCellRct(11, 7, lst);
    const QPoint below = lst.center() + QPoint(0, 3 * lst.height());
    ASSERT_LT(below.y(), Prt(CGrdPrtKnd::CellArea)->height()) << "the grid shows space below its rows";
    QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), Qt::RightButton, {}, below);
    QApplication::processEvents();
    EXPECT_TRUE(fk.mnuItms.isEmpty());
    EXPECT_TRUE(fk.mn.cmds.isEmpty());
    EXPECT_TRUE(prvwMsgs.msgs.isEmpty());
    EXPECT_EQ(GlblSt::PopupRw, 2);
}

TEST_F(GrdIntTest, TabJumpsBetweenTheRunsOfEditableColumnsInTheSameRow)
{
    struct Case {
        const char* name;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
    };
    const Case cases[] = {
        {"35 to 10", 35, Qt::Key_Tab, Qt::NoModifier, 10},
        {"10 back to 35", 10, Qt::Key_Backtab, Qt::ShiftModifier, 35},
        {"17 to 22", 17, Qt::Key_Tab, Qt::NoModifier, 22},
        {"26 to 28", 26, Qt::Key_Tab, Qt::NoModifier, 28},
        {"22 back to 17", 22, Qt::Key_Backtab, Qt::ShiftModifier, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbl->RstCnts();
        CellPt(c.from, 4);
        G().StrtEdtIfEdtbl(c.from, 4);
        ASSERT_TRUE(G().IsEdtng());
        EXPECT_EQ(GlblSt::EdtOpnFlg, 1);
        auto* ed = qobject_cast<QPlainTextEdit*>(G().GtEdtCtrl());
        ASSERT_NE(ed, nullptr);
        ed->setPlainText("typed");
        QTest::keyClick(ed, c.key, c.mods);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(G().IsEdtng());
        EXPECT_EQ(G().GtEdtCol(), c.to);
        EXPECT_EQ(G().CGrdWnd::GtEdtRw(), 4) << "the same row, not the next";
        EXPECT_EQ(G().GtCurRw(), 4);
        ASSERT_EQ(tbl->writes.size(), 1u) << "only the left cell is stored";
        EXPECT_EQ(tbl->writes[0].cl, c.from);
        EXPECT_EQ(tbl->writes[0].val, "typed");
        G().EdtFnsh(QString(), 1, 0, 0, 0);
        EXPECT_EQ(GlblSt::EdtOpnFlg, 0) << "a cancelled edit lets Delete act again";
    }
}

TEST_F(GrdIntTest, EditingTheEmailColumnAlsoWritesTheMailAddressAndReadOnlyColumnsRefuse)
{
    QWidget* ed = nullptr;
    for (int col : {0, 9, 18, 21, 27}) EXPECT_EQ(G().NfyCanEdit(col, 1, ed), 0) << col;
    EXPECT_EQ(G().NfyCanEdit(12, 1, ed), 1);
    EXPECT_EQ(G().NfyEditFinish(12, 1, nullptr, "ann@example.com", 0), 1);
    EXPECT_EQ(tbl->GtClTxt(1, 12), "ann@example.com");
    EXPECT_EQ(tbl->GtClTxt(1, 45), "ann@example.com");
    EXPECT_EQ(G().NfyEditFinish(10, 1, nullptr, " ann ", 0), 1);
    EXPECT_EQ(fk.prvw.cmntsCptns, QStringList({"ANN"}));
    EXPECT_EQ(G().NfyEditFinish(18, 1, nullptr, "x", 0), 0);
    EXPECT_EQ(G().NfyEditFinish(15, 1, nullptr, "x", 1), 1);
    EXPECT_EQ(fk.prvw.rfrshd, QList<int>({1, 1})) << "each stored edit, and only those, reaches the preview";
}

TEST_F(GrdIntTest, MappingAUserColumnChecksTheNameAndADismissedMenuKeepsTheMap)
{
    BoxAnswrr bx;
    auto map = [&](int col, const QString& nm, int tg) {
        fk.bus.selTxt = nm;
        fk.bus.selId = tg;
        QTest::mouseClick(Prt(CGrdPrtKnd::TopHdg), Qt::RightButton, {}, HdgPt(col));
        QApplication::processEvents();
    };
    map(28, "Title", 7);
    EXPECT_EQ(G().QckGtTxt(28, -1), "Title");
    EXPECT_EQ(fk.bus.assgnd.back(), qMakePair(28, 7));
    EXPECT_TRUE(fk.bus.fldSts.contains("+28 Title 7"));

    map(28, "Title", 7);
    map(29, "Title", 7);
    EXPECT_EQ(bx.txts, std::vector<QString>(2, "\"Title\" Field is already selected.  Please select a different field."));
    EXPECT_EQ(G().QckGtTxt(29, -1), CGrdCtl::kUnmpd);

    const int asgn = int(fk.bus.assgnd.size());
    map(28, "", 0);
    EXPECT_EQ(G().QckGtTxt(28, -1), "Title") << "dismissed: the heading stays";
    EXPECT_EQ(int(fk.bus.assgnd.size()), asgn) << "and no row is rewritten";

    map(28, "ignore", 0);
    EXPECT_EQ(G().QckGtTxt(28, -1), CGrdCtl::kUnmpd);
    EXPECT_TRUE(fk.bus.fldSts.contains("-28 Title 0"));
    map(29, "Title", 7);
    EXPECT_EQ(G().QckGtTxt(29, -1), "Title") << "Ignore freed the name";
    EXPECT_EQ(bx.txts.size(), 2u);
}

// Six rows of a real row table, records 100 to 105, rows 1 and 4 marked hot (column 6).
struct GrdIntSrt : testing::Test {
    QTemporaryDir dir;
    FakeSvcs fk;
    MsgSpy prvw;
    CGrdDbStr tbl{CGrdDbStr::kFxdClCnt, dir.filePath("rows.tmp")};
    std::unique_ptr<CTLGridView> vw;

    void SetUp() override
    {
        GlblSt::Rst();
        fk.prvw.wnd.installEventFilter(&prvw);
        const int hot[] = {0, 1, 0, 0, 1, 0};
        for (int r = 0; r < 6; ++r) {
            QStringList f(CGrdDbStr::kFxdClCnt, QString());
            f[0] = QString::number(100 + r);
            f[6] = QString::number(hot[r]);
            tbl.AddRw(f);
        }
        fk.bus.tbl = &tbl;
        vw = std::make_unique<CTLGridView>(nullptr, fk.Svcs());
        vw->resize(900, 420);
        vw->GtGrd().StNumRws(6, 0);
        vw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vw.get()));
    }
};

TEST_F(GrdIntSrt, SortingAMarkColumnPutsMarkedRowsFirstThenReversesAndKeepsTheCurrentRecord)
{
    CGrdCtl& g = vw->GtGrd();
    g.GotoCell(10, 2);
    QWidget* hdg = g.GtPrt(CGrdPrtKnd::TopHdg)->Wdgt();
    QRect r;
    g.GtPrt(CGrdPrtKnd::TopHdg)->CellRct(6, -1, r);
    auto marks = [&] {
        QString s;
        for (int i = 0; i < tbl.GtRwCnt(); ++i) s += tbl.GtClTxt(i, 6);
        return s;
    };
    QTest::mouseClick(hdg, Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(marks(), "110000");
    EXPECT_EQ(g.GtSrtCol(), 6);
    EXPECT_EQ(g.GtSrtAsc(), 1);
    EXPECT_EQ(g.GtCurRcGrdDbRowNo(nullptr, -1), 102) << "the record stays current";
    QTest::mouseClick(hdg, Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(marks(), "000011");
    EXPECT_EQ(g.GtSrtAsc(), 0);
    EXPECT_EQ(g.GtCurRcGrdDbRowNo(nullptr, -1), 102);
}

TEST_F(GrdIntSrt, TheRowLastToldToThePreviewFollowsItsRecord)
{
    CGrdCtl& g = vw->GtGrd();
    const auto clk = [&](CGrdPrtKnd knd, int col, int row) {
        QRect r;
        ASSERT_EQ(g.GtPrt(knd)->CellRct(col, row, r), 0);
        QTest::mouseClick(g.GtPrt(knd)->Wdgt(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    };
    // The rows the preview was told of since the last look.
    const auto told = [&] {
        QList<LPARAM> rws;
        for (const auto& m : prvw.msgs)
            if (m.first == MsgIds::WM_TL_SHWRES) rws << m.second;
        prvw.msgs.clear();
        return rws;
    };
    clk(CGrdPrtKnd::CellArea, 10, 2);
    EXPECT_EQ(told(), QList<LPARAM>{2});

    // A sort moves record 102 to row 3; row 2 now holds another record.
    clk(CGrdPrtKnd::TopHdg, 6, -1);
    ASSERT_EQ(g.GtCurRcGrdDbRowNo(nullptr, -1), 102);
    EXPECT_EQ(g.GtLstPrvwRw(), 3);
    clk(CGrdPrtKnd::CellArea, 10, 2);
    EXPECT_EQ(told(), QList<LPARAM>{2}) << "the record at the old index is news";

    // A row-number click always makes its row current, telling the preview only of news.
    clk(CGrdPrtKnd::SdHdg, -1, 4);
    EXPECT_EQ(g.GtCurRw(), 4);
    EXPECT_EQ(told(), QList<LPARAM>{4});
    g.GotoRw(1);
    clk(CGrdPrtKnd::SdHdg, -1, 4);
    EXPECT_EQ(g.GtCurRw(), 4);
    EXPECT_TRUE(told().isEmpty()) << "the preview shows that record already";

    // A new result set: whatever row is clicked first is news.
    vw->DelAllGrdRws();
    EXPECT_EQ(g.GtLstPrvwRw(), -1);
    g.StNumRws(6, 0);
    clk(CGrdPrtKnd::CellArea, 10, 4);
    EXPECT_EQ(told(), QList<LPARAM>{4});
}

TEST_F(GrdIntTest, ALeftClickOnAHundredThousandRowsReadsAFewRows)
{
    for (const int tckd : {-1, 99990}) {
        SCOPED_TRACE(tckd < 0 ? "no ticked row" : "a ticked row near the end");
        Mk(100000, [tckd](int r) {
            QStringList f = PlnRw(r);
            if (r == tckd) f[2] = QStringLiteral("1");
            return f;
        });
        tbl->RstCnts();
        Clk(10, 50);
        QApplication::processEvents();
        EXPECT_EQ(fk.bus.cntrs.back(), "(1 Selected)") << "the count was taken";
        EXPECT_EQ(prvwMsgs.msgs.back().first, MsgIds::WM_TL_SHWRES);
        EXPECT_LT(tbl->rwReads, 100) << "press, release and count read only rows on screen";
        EXPECT_LT(int(tbl->rdRws.size()), 60);
        EXPECT_LT(tbl->clReads, 100) << "no cell-by-cell walk over the table either";
    }
}

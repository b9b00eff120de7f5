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
#include "grid/CGrdFndDlg.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "stores/CGrdDbStr.h"

#include <QApplication>
#include <QClipboard>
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
        NoMods();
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
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(Prt(CGrdPrtKnd::CellArea), Qt::Key(key), mods);
        // The test's last modifier release leaves the application's modifiers held: let go of
        // them, as the user's keyboard does, before the grid is moved by anything else.
        if (mods) NoMods();
        QApplication::processEvents();
    }
    void NoMods() { QTest::keyRelease(Prt(CGrdPrtKnd::CellArea), Qt::Key_Shift, Qt::NoModifier); }
    // Ctrl+C in the focused grid, as the user presses it: the clipboard's text.
    QString Cpy()
    {
        QWidget* area = Prt(CGrdPrtKnd::CellArea);
        vw->activateWindow();
        area->setFocus();
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == area; }, 10000)) return QStringLiteral("no focus");
        QApplication::clipboard()->clear();
        Key(Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }
    // The rows the preview was told to show, in order.
    QList<LPARAM> Told() const
    {
        QList<LPARAM> told;
        for (const auto& m : prvwMsgs.msgs)
            if (m.first == MsgIds::WM_TL_SHWRES) told << m.second;
        return told;
    }
    QList<int> Hl()
    {
        QList<int> hl;
        G().GtSeltRws(hl);
        return hl;
    }
    // The status bar's count once the queued recount has run.
    QString Cnt()
    {
        QApplication::processEvents();
        return fk.bus.cntrs.isEmpty() ? QString() : fk.bus.cntrs.back();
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

// Find's row, reached through the find dialog, copies as the same row reached with the
// arrow keys: the same cells in the same order, no side heading in front of them; and after
// the dialog a key that keeps the row (Right) still highlights and copies the whole row.
TEST_F(GrdIntTest, AfterFindCtrlCCopiesTheFoundRowAsTheArrowKeysDo)
{
    Clk(10, 2);
    Key(Qt::Key_Down);
    ASSERT_EQ(G().GtCurRw(), 3);
    const QString byKeys = Cpy();
    ASSERT_EQ(byKeys.split(QLatin1Char('\t')).size(), CGrdCtl::kNumCols);
    ASSERT_TRUE(byKeys.startsWith(QStringLiteral("103\t"))) << qPrintable(byKeys);

    Clk(10, 0);
    prvwMsgs.msgs.clear();
    vw->ShFndInGrdDlg();
    CGrdFndDlg* dlg = G().GtFndDlg();
    ASSERT_NE(dlg, nullptr);
    dlg->TxtEdt()->setText(QStringLiteral("First3"));
    dlg->FndBtn()->click();
    QApplication::processEvents();
    ASSERT_EQ(G().GtCurRw(), 3);
    EXPECT_EQ(Told(), QList<LPARAM>{3});
    dlg->reject();
    // The grid highlights the found row once it sees the dialog closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Hl() == QList<int>{3} && G().GtSht().rwSelMd; }, 10000));
    EXPECT_EQ(Cpy(), byKeys);
    EXPECT_EQ(Hl(), QList<int>{3});
    EXPECT_EQ(Cnt(), QStringLiteral("(1 Selected)"));

    // Right moves the current cell along the row: the whole row stays highlighted.
    Key(Qt::Key_Right);
    EXPECT_EQ(G().GtCurRw(), 3);
    EXPECT_EQ(Cpy(), byKeys);
}

// Shift with Up and Down grows and shrinks the highlight from the row it started on; the row
// moved to is current and shown, and the status bar and Ctrl+C take the highlighted rows.
TEST_F(GrdIntTest, ShiftUpAndDownGrowTheHighlightAndMoveTheCurrentRowWithIt)
{
    Clk(10, 2);
    prvwMsgs.msgs.clear();
    const struct {
        Qt::Key key;
        int cur;
        QList<int> hl;
    } stps[] = {
        {Qt::Key_Down, 3, {2, 3}},
        {Qt::Key_Down, 4, {2, 3, 4}},
        {Qt::Key_Up, 3, {2, 3}},
        {Qt::Key_Up, 2, {2}},
        {Qt::Key_Up, 1, {1, 2}},
    };
    QList<LPARAM> told;
    for (const auto& s : stps) {
        SCOPED_TRACE(s.cur);
        Key(s.key, Qt::ShiftModifier);
        told << s.cur;
        EXPECT_EQ(G().GtCurRw(), s.cur);
        EXPECT_EQ(Hl(), s.hl);
        EXPECT_EQ(Told(), told);
        EXPECT_EQ(Cnt(), QStringLiteral("(%1 Selected)").arg(s.hl.size()));
    }
    const QStringList lns = Cpy().split(QLatin1Char('\n'));
    ASSERT_EQ(lns.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lns[i].split(QLatin1Char('\t')).size(), CGrdCtl::kNumCols);
        EXPECT_TRUE(lns[i].startsWith(QString::number(101 + i) + QLatin1Char('\t'))) << qPrintable(lns[i]);
    }
    // The copy leaves the current row alone highlighted, and counted so.
    EXPECT_EQ(Hl(), QList<int>{1});
    EXPECT_EQ(Cnt(), QStringLiteral("(1 Selected)"));
    // Shift+Ctrl+End grows to the last row; a plain Down from there highlights one row again.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(G().GtCurRw(), 7);
    EXPECT_EQ(Hl(), QList<int>({1, 2, 3, 4, 5, 6, 7}));
    Key(Qt::Key_Up);
    EXPECT_EQ(G().GtCurRw(), 6);
    EXPECT_EQ(Hl(), QList<int>{6});
    EXPECT_EQ(Cnt(), QStringLiteral("(1 Selected)"));
}

// After Select All, a click with Shift ends the highlight at the clicked row and a right click
// inside the highlight keeps it: either way the clicked row is the current one, the one the
// preview shows.
TEST_F(GrdIntTest, AfterSelectAllShiftAndRightClicksMakeTheClickedRowCurrent)
{
    Clk(10, 2);
    vw->SelAllGrdCels();
    ASSERT_EQ(Hl().size(), 8);
    prvwMsgs.msgs.clear();
    QRect r;
    ASSERT_EQ(G().GtCellRct(10, 6, r), 0);
    QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), Qt::RightButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(G().GtCurRw(), 6);
    EXPECT_EQ(Told(), QList<LPARAM>{6});
    EXPECT_EQ(Hl().size(), 8) << "a right click inside the highlight keeps it";
    EXPECT_EQ(Cnt(), QStringLiteral("(8 Selected)"));

    ASSERT_EQ(G().GtCellRct(10, 5, r), 0);
    QTest::mouseClick(Prt(CGrdPrtKnd::CellArea), Qt::LeftButton, Qt::ShiftModifier, r.center());
    NoMods();
    QApplication::processEvents();
    EXPECT_EQ(G().GtCurRw(), 5);
    EXPECT_EQ(Told(), QList<LPARAM>({6, 5}));
    EXPECT_EQ(Hl(), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Cnt(), QStringLiteral("(6 Selected)"));
    EXPECT_EQ(Cpy().split(QLatin1Char('\n')).size(), 6);

    // A click on a row's heading, Shift held or not, makes that row current and alone
    // highlighted, also when it is the current row already.
    for (const int rw : {4, 4}) {
        SCOPED_TRACE(rw);
        vw->SelAllGrdCels();
        ASSERT_EQ(G().GtPrt(CGrdPrtKnd::SdHdg)->CellRct(-1, rw, r), 0);
        QTest::mouseClick(Prt(CGrdPrtKnd::SdHdg), Qt::LeftButton, Qt::ShiftModifier, r.center());
        NoMods();
        QApplication::processEvents();
        EXPECT_EQ(G().GtCurRw(), rw);
        EXPECT_EQ(Told().back(), rw);
        EXPECT_EQ(Hl(), QList<int>{rw});
        EXPECT_EQ(Cnt(), QStringLiteral("(1 Selected)"));
    }
}

// Enter in a cell's edit takes the edit, the edit row's colour and the highlight to the next
// row; once the edit ends there, Ctrl+C copies that row whole.
TEST_F(GrdIntTest, EnterInAnEditTakesTheHighlightToTheRowTheEditMovesTo)
{
    Clk(16, 2);
    G().StrtEdtIfEdtbl(16, 2);
    ASSERT_TRUE(G().IsEdtng());
    EXPECT_EQ(G().GtEdtRw(), 2);
    EXPECT_EQ(Hl(), QList<int>{2});
    auto* ed = qobject_cast<QPlainTextEdit*>(G().GtEdtCtrl());
    ASSERT_NE(ed, nullptr);
    ed->setPlainText(QStringLiteral("555-0100"));
    prvwMsgs.msgs.clear();
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(G().IsEdtng());
    ASSERT_EQ(G().CGrdWnd::GtEdtRw(), 3);
    EXPECT_EQ(tbl->GtClTxt(2, 16), QStringLiteral("555-0100"));
    EXPECT_EQ(G().GtCurRw(), 3);
    EXPECT_EQ(G().GtEdtRw(), 3) << "the row drawn as the edit row";
    EXPECT_EQ(Hl(), QList<int>{3});
    EXPECT_EQ(Told(), QList<LPARAM>{3});
    QTest::keyClick(G().GtEdtCtrl(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(G().IsEdtng());
    EXPECT_EQ(Hl(), QList<int>{3});
    EXPECT_EQ(Cnt(), QStringLiteral("(1 Selected)"));
    const QString cpy = Cpy();
    EXPECT_EQ(cpy.split(QLatin1Char('\t')).size(), CGrdCtl::kNumCols);
    EXPECT_TRUE(cpy.startsWith(QStringLiteral("103\t"))) << qPrintable(cpy);
}

// Keys the user types after Tab or Enter in a cell's edit go into the edit of the cell moved
// to, also when they are already waiting (a program lagging behind the typist) before the
// event loop turns again: the next edit is open once the key that moved on is handled.
TEST_F(GrdIntTest, WhatIsTypedAfterTabOrEnterGoesIntoTheCellMovedTo)
{
    Clk(15, 2);
    G().StrtEdtIfEdtbl(15, 2);
    ASSERT_TRUE(G().IsEdtng());
    // Keys one after the other to whatever has the focus, with no turn of the event loop.
    const auto typ = [](const QString& t) {
        for (const QChar ch : t) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    };
    typ(QStringLiteral("98101"));
    const struct {
        const char* name;
        Qt::Key key;
        int col, row;  // the cell the edit goes on in
        QString txt;   // typed there at once
    } stps[] = {
        {"Tab to the next cell", Qt::Key_Tab, 16, 2, QStringLiteral("5550100")},
        {"Tab again", Qt::Key_Tab, 17, 2, QStringLiteral("7")},
        {"Tab from the end of a run of editable columns", Qt::Key_Tab, 22, 2, QStringLiteral("1 Main St")},
        {"Enter to the row below", Qt::Key_Return, 22, 3, QStringLiteral("2 Elm St")},
    };
    for (const auto& s : stps) {
        SCOPED_TRACE(s.name);
        QTest::keyClick(QApplication::focusWidget(), s.key);
        ASSERT_TRUE(G().IsEdtng());
        EXPECT_EQ(std::pair(G().GtEdtCol(), G().CGrdWnd::GtEdtRw()), std::pair(s.col, s.row));
        EXPECT_EQ(QApplication::focusWidget(), G().GtEdtCtrl());
        typ(s.txt);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tbl->GtClTxt(2, 15), QStringLiteral("98101"));
    EXPECT_EQ(tbl->GtClTxt(2, 16), QStringLiteral("5550100"));
    EXPECT_EQ(tbl->GtClTxt(2, 17), QStringLiteral("7"));
    EXPECT_EQ(tbl->GtClTxt(2, 22), QStringLiteral("1 Main St"));
    EXPECT_EQ(tbl->GtClTxt(3, 22), QStringLiteral("2 Elm St"));
    if (G().IsEdtng()) QTest::keyClick(G().GtEdtCtrl(), Qt::Key_Escape);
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

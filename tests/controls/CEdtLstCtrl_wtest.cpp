/*
 * Tests the editable list control inside a MsgRcvr dialog, which records every message the list
 * sends. A click on an empty cell opens an editor, while a click on a filled cell only selects it.
 * Enter or a navigation key writes the trimmed text back and sends WM_LST_EDTDN to the dialog,
 * with m_nNtfyId as wParam. Esc or leaving an empty editor closes it with no message. Other tests
 * cover editor growth, cutting long text at write-back, selection messages, sort types and column
 * sizing by m_nLstKnd.
 */
#include "MsgRcvr.h"
#include "controls/CEdtLstCtrl.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class EdtLstTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The layout makes the list fill the dialog, so resizing the dialog resizes the list's
        // viewport. ColumnSizingByKind relies on this.
        auto* lay = new QVBoxLayout(&dlg);
        lst = new CEdtLstCtrl(&dlg);
        // Every edit message must carry this value as its wParam.
        lst->m_nNtfyId = 1381;
        lst->setColumnCount(2);
        lay->addWidget(lst);
        // Builds row 0 {"Java", ""}, row 1 {"", "x"} and row 2 {"C", "y"}. Cells (0,1) and (1,0)
        // are the empty ones.
        for (const auto& [a, b] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("Java"), QString()}, {QString(), QStringLiteral("x")}, {QStringLiteral("C"), QStringLiteral("y")}})
            new QTreeWidgetItem(lst, QStringList{a, b});
        dlg.resize(400, 300);
        dlg.show();
        // The dialog must be active because the editors depend on keyboard focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    QPoint cll(int row, int col) const
    {
        // x is 5 pixels inside the column's left edge and y is the row's centre, so the point
        // always falls inside the cell.
        const QRect r = lst->visualItemRect(lst->topLevelItem(row));
        return {lst->header()->sectionViewportPosition(col) + 5, r.center().y()};
    }
    void clk(int row, int col) { QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, cll(row, col)); }
    // Counts the edit messages the dialog has received so far.
    int edtDn() const { return dlg.Cnt(MsgIds::WM_LST_EDTDN); }

    MsgRcvr dlg;
    CEdtLstCtrl* lst = nullptr;
};

TEST_F(EdtLstTest, ClickOnAnEmptyCellOpensAnEditorOnAFilledOneOnlySelects)
{
    // Cell (0,0) holds "Java", so the click only selects row 0.
    clk(0, 0);
    EXPECT_FALSE(lst->IsEdtng());
    EXPECT_EQ(lst->GtSelItm(), 0);
    clk(0, 1);
    ASSERT_TRUE(lst->IsEdtng());
    EXPECT_EQ(lst->CurEdt()->Row(), 0);
    EXPECT_EQ(lst->CurEdt()->Col(), 1);
    // While an editor is open, EdtCll returns null for any other cell.
    EXPECT_EQ(lst->EdtCll(2, 0), nullptr);  // one editor at a time
}

TEST_F(EdtLstTest, EnterWritesBackAndSendsTheNoticeOnce)
{
    clk(0, 1);
    ASSERT_TRUE(lst->IsEdtng());
    // The spaces around the word are removed at write-back.
    QTest::keyClicks(lst->CurEdt(), QStringLiteral("  Senior  "));
    QTest::keyClick(lst->CurEdt(), Qt::Key_Return);
    // Lets the queued message reach the dialog before it is counted.
    QApplication::processEvents();
    EXPECT_EQ(lst->CllTxt(0, 1), QStringLiteral("Senior"));
    EXPECT_FALSE(lst->IsEdtng());
    ASSERT_EQ(edtDn(), 1);
    EXPECT_EQ(dlg.msgs.back().wParam, 1381u);
    // Leaving afterwards sends nothing more.
    dlg.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edtDn(), 1);
}

TEST_F(EdtLstTest, EditorsOfEmptyCellsCanBeLeftAndEscDiscards)
{
    clk(1, 0);
    ASSERT_TRUE(lst->IsEdtng());
    // Moving focus out of an editor that is still empty closes it without writing anything. QTRY
    // waits for the close to happen.
    lst->setFocus();  // leave it empty
    QTRY_VERIFY(!lst->IsEdtng());
    EXPECT_EQ(edtDn(), 0);
    EXPECT_TRUE(lst->CllTxt(1, 0).isEmpty());

    clk(1, 0);
    ASSERT_TRUE(lst->IsEdtng());
    QTest::keyClicks(lst->CurEdt(), QStringLiteral("typed"));
    QTest::keyClick(lst->CurEdt(), Qt::Key_Escape);
    QTRY_VERIFY(!lst->IsEdtng());
    EXPECT_TRUE(lst->CllTxt(1, 0).isEmpty());
    EXPECT_EQ(edtDn(), 0);
}

TEST_F(EdtLstTest, NavigationKeysCommitAndMoveTheEditor)
{
    struct Row {
        const char* name;
        int row, col;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int toRow, toCol;
    };
    // Each row gives the cell an editor opens on, a key, and the cell where the editor must
    // reopen. Tab after column 1 wraps to column 0 of the next row, Shift+Tab before column 0 goes
    // back to the previous row's last column, and Ctrl+End jumps to the last row (2) in the same
    // column.
    const std::vector<Row> rows = {
        {"Tab: next column", 1, 0, Qt::Key_Tab, Qt::NoModifier, 1, 1},
        {"Tab after the last column: next row", 0, 1, Qt::Key_Tab, Qt::NoModifier, 1, 0},
        {"Shift+Tab before column 0: previous row", 1, 0, Qt::Key_Backtab, Qt::ShiftModifier, 0, 1},
        {"Down", 0, 1, Qt::Key_Down, Qt::NoModifier, 1, 1},
        {"Up", 1, 0, Qt::Key_Up, Qt::NoModifier, 0, 0},
        {"Ctrl+End", 0, 1, Qt::Key_End, Qt::ControlModifier, 2, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(lst->IsEdtng());
        // EdtCll opens an editor on the given cell directly, without a click.
        CLstCellEdt* e = lst->EdtCll(r.row, r.col);
        ASSERT_NE(e, nullptr);
        const int before = edtDn();
        QTest::keyClick(e, r.key, r.mods);
        ASSERT_TRUE(lst->IsEdtng());
        EXPECT_EQ(lst->CurEdt()->Row(), r.toRow);
        EXPECT_EQ(lst->CurEdt()->Col(), r.toCol);
        // The left cell's text (trimmed, not empty) was written back once.
        EXPECT_EQ(edtDn() - before, lst->CllTxt(r.row, r.col).trimmed().isEmpty() ? 0 : 1);
        // Cancels the new editor, so the next row starts with none open, as the ASSERT at the top
        // of the loop requires.
        lst->CurEdt()->Cncl();
        QApplication::processEvents();
    }
}

TEST_F(EdtLstTest, TypingWidensTheEditorUpToTheListEdge)
{
    // A 60-pixel column forces the editor to grow as 200 characters are typed.
    lst->setColumnWidth(0, 60);
    clk(1, 0);
    ASSERT_TRUE(lst->IsEdtng());
    const int w0 = lst->CurEdt()->width();
    QTest::keyClicks(lst->CurEdt(), QString(200, QLatin1Char('m')));
    EXPECT_GT(lst->CurEdt()->width(), w0);
    EXPECT_LE(lst->CurEdt()->x() + lst->CurEdt()->width(), lst->viewport()->width());
}

TEST_F(EdtLstTest, LongTextsAreCutWhenWrittenBack)
{
    CLstCellEdt* e = lst->EdtCll(1, 0);
    ASSERT_NE(e, nullptr);
    // Raising the editor's own limit stops it from cutting the 1300 characters itself, so the cut
    // to 1299 comes from the write-back.
    e->setMaxLength(5000);
    e->setText(QString(1300, QLatin1Char('k')));
    // Commits directly, without any key.
    e->CmmtEdt();
    EXPECT_EQ(lst->CllTxt(1, 0).size(), 1299);
}

TEST_F(EdtLstTest, SelectionKeysTellTheDialog)
{
    lst->setFocus();
    lst->SelItm(0);
    // Down and End each move the selection and send one message, while A sends none, which gives
    // the count of 2. End leaves row 2 selected.
    QTest::keyClick(lst, Qt::Key_Down);
    QTest::keyClick(lst, Qt::Key_End);
    QTest::keyClick(lst, Qt::Key_A);
    EXPECT_EQ(dlg.Cnt(MsgIds::WM_LST_SELMVD), 2);
    EXPECT_EQ(lst->GtSelItm(), 2);
    // With three rows, index 3 is out of range and SelItm returns -1. -1 is not a valid item
    // either.
    EXPECT_EQ(lst->SelItm(3), -1);
    EXPECT_EQ(lst->IsVldItm(-1), 0);
}

TEST_F(EdtLstTest, SortTypesAndRowSwapsCarryTheCheckState)
{
    lst->clear();
    for (const char* t : {"9", "10", "apple", "Banana"}) new QTreeWidgetItem(lst, QStringList{QString::fromLatin1(t)});
    lst->topLevelItem(0)->setCheckState(0, Qt::Checked);
    lst->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    auto col0 = [&] {
        QStringList r;
        for (int i = 0; i < lst->topLevelItemCount(); ++i) r << lst->CllTxt(i, 0);
        return r;
    };
    // Sort type 2 puts digits before uppercase before lowercase, and compares "10" before "9".
    // Type 3 ignores case. Passing false for the second argument reverses type 3's order.
    lst->SrtItms(0, true, 2);
    EXPECT_EQ(col0(), (QStringList{"10", "9", "Banana", "apple"}));
    lst->SrtItms(0, true, 3);
    EXPECT_EQ(col0(), (QStringList{"10", "9", "apple", "Banana"}));
    lst->SrtItms(0, false, 3);
    EXPECT_EQ(col0(), (QStringList{"Banana", "apple", "9", "10"}));
    lst->clear();
    for (const char* t : {"10", "9", "100"}) new QTreeWidgetItem(lst, QStringList{QString::fromLatin1(t)});
    lst->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Type 0 orders by number, giving 9, 10, 100.
    lst->SrtItms(0, true, 0);
    EXPECT_EQ(col0(), (QStringList{"9", "10", "100"}));
    // "9" was checked in row 1 and keeps its check state after moving to row 0.
    EXPECT_EQ(lst->topLevelItem(0)->checkState(0), Qt::Checked);
}

TEST_F(EdtLstTest, RightClickWithoutPopupDoesNothing)
{
    lst->SelItm(2);
    // With no popup menu set, a right-click on (0,0) leaves row 2 selected and sends nothing.
    QTest::mouseClick(lst->viewport(), Qt::RightButton, {}, cll(0, 0));
    EXPECT_EQ(lst->GtSelItm(), 2);
    EXPECT_TRUE(dlg.msgs.empty());
}

TEST_F(EdtLstTest, ColumnSizingByKind)
{
    // With kind 2, column 1 is fixed at 30 pixels and column 0 takes the rest. With kind 1, column
    // 0 takes half the viewport. QTRY waits for the layout to update after each resize.
    lst->m_nLstKnd = 2;
    dlg.resize(500, 300);
    QTRY_COMPARE(lst->columnWidth(1), 30);
    EXPECT_EQ(lst->columnWidth(0), lst->viewport()->width() - 30);
    lst->m_nLstKnd = 1;
    dlg.resize(420, 300);
    QTRY_COMPARE(lst->columnWidth(0), lst->viewport()->width() / 2);
}

}  // namespace

/*
 * Tests for CAcCmbBx's completion as the user types into its edit. Typing completes the text to
 * the first item that starts with it, ignoring case, and selects the added part, so the next key
 * replaces that part and completes again. Text that no item starts with is left as typed, with the
 * caret where it was. Backspace, Delete and cutting never complete. The dropped list is widened to
 * its widest item. A last test checks the starting values of CItmDtaCmbBx.
 */
#include "controls/CAcCmbBx.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AcCmbBxTest : public testing::Test {
protected:
    // Each test types into an empty, shown box: there is no current item, the edit is cleared, and
    // the window is waited on until it is exposed.
    void SetUp() override
    {
        cb.addItems({QStringLiteral("Program Files"), QStringLiteral("Projects"), QStringLiteral("Music")});
        cb.setCurrentIndex(-1);
        cb.lineEdit()->clear();
        cb.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cb));
    }
    void type(const QString& s) { QTest::keyClicks(cb.lineEdit(), s); }
    QString txt() const { return cb.lineEdit()->text(); }
    QString sel() const { return cb.lineEdit()->selectedText(); }

    CAcCmbBx cb;
};

// "pro" matches both "Program Files" and "Projects", and the earlier item wins, leaving "gram
// Files" selected; "j" then replaces that selection, giving "proj", which completes to "Projects"
// (index 1) with "ects" selected.
TEST_F(AcCmbBxTest, TypingCompletesToTheFirstItemAndSelectsTheAddedPart)
{
    type(QStringLiteral("pro"));
    EXPECT_EQ(txt(), QStringLiteral("Program Files"));
    EXPECT_EQ(sel(), QStringLiteral("gram Files"));
    // The next key replaces the completed part and completes again.
    type(QStringLiteral("j"));
    EXPECT_EQ(txt(), QStringLiteral("Projects"));
    EXPECT_EQ(sel(), QStringLiteral("ects"));
    EXPECT_EQ(cb.currentIndex(), 1);
}

// In the second part, "u" typed at position 1 of "Mic" gives "Muic", which no item starts with, so
// the caret only moves on by the one typed character, to 2.
TEST_F(AcCmbBxTest, NoItemStartingWithTheTextLeavesItAndItsCaret)
{
    type(QStringLiteral("Mx"));
    EXPECT_EQ(txt(), QStringLiteral("Mx"));
    EXPECT_FALSE(cb.lineEdit()->hasSelectedText());
    EXPECT_EQ(cb.lineEdit()->cursorPosition(), 2);
    // Typed in the middle, the caret stays where it was.
    cb.lineEdit()->setText(QStringLiteral("Mic"));
    cb.lineEdit()->setCursorPosition(1);
    type(QStringLiteral("u"));
    EXPECT_EQ(txt(), QStringLiteral("Muic"));
    EXPECT_EQ(cb.lineEdit()->cursorPosition(), 2);
}

// CmpltFlg reads 0 after each deleting key, which is what keeps the remaining "Mu" and then "u"
// from being completed again.
TEST_F(AcCmbBxTest, BackspaceAndDeleteNeverComplete)
{
    type(QStringLiteral("mu"));
    EXPECT_EQ(txt(), QStringLiteral("Music"));
    QTest::keyClick(cb.lineEdit(), Qt::Key_Backspace);  // removes the selected "sic"
    EXPECT_EQ(txt(), QStringLiteral("Mu"));
    EXPECT_EQ(cb.CmpltFlg(), 0);
    QTest::keyClick(cb.lineEdit(), Qt::Key_Home);
    QTest::keyClick(cb.lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(txt(), QStringLiteral("u"));
    EXPECT_EQ(cb.CmpltFlg(), 0);
    // Cutting the whole text leaves it empty rather than taking the first item.
    cb.lineEdit()->selectAll();
    QTest::keyClick(cb.lineEdit(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(txt(), QString());
}

// The expected width is measured on the trimmed text, so the spaces around the item's name add
// nothing to the list's minimum width.
TEST_F(AcCmbBxTest, TheDroppedListIsAsWideAsTheWidestItem)
{
    const QString lng = QStringLiteral("   A very long destination option name indeed   ");
    cb.addItem(lng);
    cb.showPopup();
    const int wdst = QFontMetrics(cb.view()->font()).horizontalAdvance(lng.trimmed());
    EXPECT_EQ(cb.view()->minimumWidth(), wdst);
    cb.hidePopup();
}

// Unlike the box after a deletion, a new CItmDtaCmbBx starts with CmpltFlg at 1.
TEST(ItmDtaCmbBx, StartsWithItsDefaults)
{
    CItmDtaCmbBx cb;
    EXPECT_EQ(cb.m_sDfltTxt, QStringLiteral("Default"));
    EXPECT_TRUE(cb.m_arrItmDta.isEmpty());
    EXPECT_EQ(cb.m_nVal1, 0);
    EXPECT_EQ(cb.m_nVal2, 2);
    EXPECT_EQ(cb.CmpltFlg(), 1);
}

}  // namespace

/*
 * Tests for CAcEdt, which attaches an autocomplete list to a line edit or to the edit of an
 * editable combo box. Its history is read from the values Item0, Item1 and so on under a Keywords
 * key in the registry file, and new texts are written under the next index when the user presses
 * Enter or leaves the box. The fixture deletes that file before and after each test, so only the
 * values that seed writes exist. attach must run after seed, because Init loads the history. The
 * notices CAcEdt sends are collected by the MsgRcvr dialog and counted. A final test checks the
 * path rules of the registry string helpers.
 */
#include "MsgRcvr.h"
#include "controls/CAcEdt.h"
#include "controls/RegStrAcc.h"
#include "platform/Registry.h"
#include "res/CtrlIds.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// kKy already ends in a backslash, so itm builds paths with a doubled separator before "Item"; the
// registry helpers accept that, as the last test shows by writing with a doubled one and reading
// with a single one.
const QString kKy = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Norvane\\Talentra Pro v5.0\\Common\\Keywords\\");

QString itm(int i) { return kKy + QStringLiteral("\\Item") + QString::number(i); }

class AcEdtTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(Registry::filePath());
        lay = new QVBoxLayout(&dlg);
        edt = new QLineEdit(&dlg);
        other = new QLineEdit(&dlg);
        lay->addWidget(edt);
        lay->addWidget(other);
    }
    void TearDown() override { QFile::remove(Registry::filePath()); }

    void seed(const QStringList& items)
    {
        for (int i = 0; i < items.size(); ++i) ASSERT_EQ(WrtRegStr(itm(i), items.at(i), false), 0);
    }
    // SbclsCtl comes before Init, and mx caps how many stored values Init loads. The dialog is
    // made active and the edit focused so that key clicks and focus changes reach the attached
    // edit.
    void attach(int mx = 50)
    {
        ac.SbclsCtl(edt);
        ac.Init(QStringLiteral("Keywords"), QStringLiteral("Talentra Pro v5.0"), mx);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        edt->setFocus();
        QTRY_VERIFY(edt->hasFocus());
    }
    CAcLstWnd* lst() { return ac.LstWnd(); }

    MsgRcvr dlg;
    QVBoxLayout* lay = nullptr;
    QLineEdit* edt = nullptr;
    QLineEdit* other = nullptr;
    CAcEdt ac;
};

// "ora" matches "ORACLE DBA" and "Oracle" but not "java"; sorted without case, "Oracle" comes
// first as the shorter text. With two matches the list is 2 rows plus 2 pixels high, as wide as
// the edit, and placed just below it.
TEST_F(AcEdtTest, TypingShowsEveryEntryThatBeginsWithTheTextSortedWithoutCase)
{
    seed({QStringLiteral("ORACLE DBA"), QStringLiteral("java"), QStringLiteral("Oracle")});
    attach();
    EXPECT_EQ(ac.RgKy(), kKy);
    EXPECT_EQ(lst()->FllLst().size(), 3);
    QTest::keyClicks(edt, QStringLiteral("ora"));
    ASSERT_TRUE(lst()->isVisible());
    EXPECT_EQ(lst()->MtchLst(), (QStringList{QStringLiteral("Oracle"), QStringLiteral("ORACLE DBA")}));
    EXPECT_EQ(lst()->height(), 2 * lst()->RowHght() + 2);
    EXPECT_EQ(lst()->width(), edt->width());
    EXPECT_EQ(lst()->pos(), edt->mapToGlobal(QPoint(0, edt->height())));
    EXPECT_GE(dlg.Cnt(MsgIds::WM_AC_SEL), 3);  // one text change notice per key
    EXPECT_EQ(dlg.msgs.back().wParam, MsgIds::AC_TXT_CHNGD);
    // No match, or no text: the list goes.
    QTest::keyClicks(edt, QStringLiteral("x"));
    EXPECT_FALSE(lst()->isVisible());
}

// 12 entries all match "sk", but the list stops at 8 rows plus 2 pixels and shows its scroll bar
// for the remaining 4.
TEST_F(AcEdtTest, ListHeightStopsAtEightRowsAndThenScrolls)
{
    QStringList many;
    for (int i = 0; i < 12; ++i) many << QStringLiteral("skill %1").arg(i, 2, 10, QLatin1Char('0'));
    seed(many);
    attach();
    QTest::keyClicks(edt, QStringLiteral("sk"));
    ASSERT_TRUE(lst()->isVisible());
    EXPECT_EQ(lst()->height(), 8 * lst()->RowHght() + 2);
    EXPECT_TRUE(lst()->ScrlBr()->isVisible());
}

// With three matches, Up from the first row goes to the third and Down from the third goes back to
// the first. Each move puts the entry into the edit with the caret at its end and the edit marked
// as modified.
TEST_F(AcEdtTest, NavigationKeysWrapAndPutTheEntryIntoTheBox)
{
    seed({QStringLiteral("c++"), QStringLiteral("c#"), QStringLiteral("cobol")});
    attach();
    QTest::keyClicks(edt, QStringLiteral("c"));
    ASSERT_TRUE(lst()->isVisible());
    const QStringList m = lst()->MtchLst();
    QTest::keyClick(edt, Qt::Key_Down);
    EXPECT_EQ(edt->text(), m.at(0));
    EXPECT_EQ(dlg.msgs.back().wParam, MsgIds::AC_SEL_TKN);
    EXPECT_TRUE(lst()->isVisible());  // its own change does not filter again
    QTest::keyClick(edt, Qt::Key_Up);  // first row: Up wraps to the last
    EXPECT_EQ(edt->text(), m.at(2));
    QTest::keyClick(edt, Qt::Key_Down);  // last row: Down wraps to the first
    EXPECT_EQ(edt->text(), m.at(0));
    EXPECT_EQ(edt->cursorPosition(), edt->text().size());
    EXPECT_TRUE(edt->isModified());
}

// The first Return only closes the open list; the grab action runs on the second one. "nu" is
// stored as Item1 because the seeded "nurse" holds Item0.
TEST_F(AcEdtTest, EnterClosesTheOpenListAndRunsTheGrabOnlyWhenClosed)
{
    edt->setProperty("ctrlId", CtrlIds::IDC_TL_KWDEDT);
    int grabs = 0;
    ac.StEntrActn([&] { ++grabs; });
    seed({QStringLiteral("nurse")});
    attach();
    QTest::keyClicks(edt, QStringLiteral("nu"));
    ASSERT_TRUE(lst()->isVisible());
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_FALSE(lst()->isVisible());
    EXPECT_EQ(grabs, 0);
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(grabs, 1);
    // The text was remembered on that Enter.
    QString v;
    EXPECT_EQ(RdRegStr(itm(1), v), 0);
    EXPECT_EQ(v, QStringLiteral("nu"));
}

// "  java " is trimmed to the stored "java", so nothing new is written; "welder" is new and goes
// under Item1, the next free index. A 100-character text is refused, although the edit itself
// accepts up to 100 characters.
TEST_F(AcEdtTest, LeavingTheBoxStoresOnlyNewTextsUnderTheNextIndex)
{
    seed({QStringLiteral("java")});
    attach();
    edt->setText(QStringLiteral("  java "));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    EXPECT_FALSE(Registry::contains(kKy, QStringLiteral("Item1")));
    edt->setFocus();
    edt->setText(QStringLiteral("welder"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QString v;
    EXPECT_EQ(RdRegStr(itm(1), v), 0);
    EXPECT_EQ(v, QStringLiteral("welder"));
    EXPECT_EQ(lst()->FllLst().size(), 2);  // the history stays in memory
    // 100 characters are never kept (the box itself takes no more than 100).
    EXPECT_EQ(edt->maxLength(), 100);
    ac.AdSrchStr(QString(100, QLatin1Char('a')), 1);
    EXPECT_FALSE(Registry::contains(kKy, QStringLiteral("Item2")));
}

// With a maximum of 3, only Item0 to Item2 are read: the 100-character Item1 is skipped and Item3
// ("a4") lies beyond the maximum, which leaves "a1" and "a3". The next index is the count of
// loaded entries, 2, so "a5" is written as Item2.
TEST_F(AcEdtTest, LoadsAtMostTheMaximumAndSkipsLongOrMissingValues)
{
    seed({QStringLiteral("a1"), QString(100, QLatin1Char('x')), QStringLiteral("a3"), QStringLiteral("a4")});
    attach(3);
    EXPECT_EQ(lst()->FllLst(), (QStringList{QStringLiteral("a1"), QStringLiteral("a3")}));
    // A new text at the maximum is still added, under the next index (not read next start).
    ac.AdSrchStr(QStringLiteral("a5"), 1);
    QString v;
    EXPECT_EQ(RdRegStr(itm(2), v), 0);
    EXPECT_EQ(v, QStringLiteral("a5"));  // after the two loaded entries
}

// Closing the list follows the move events, so the check waits for it instead of testing at once.
TEST_F(AcEdtTest, MovingTheWindowClosesTheList)
{
    seed({QStringLiteral("driver")});
    attach();
    QTest::keyClicks(edt, QStringLiteral("dr"));
    ASSERT_TRUE(lst()->isVisible());
    dlg.move(dlg.pos() + QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(!lst()->isVisible(), 30000);
}

// The click's y is 1 plus one row height plus 2, which lands in the second row, "plumber". In the
// second part the grip is dragged 50 by 30 pixels, and that size is kept when the list opens again
// for "pi".
TEST_F(AcEdtTest, ClickTakesAnEntryAndTheGripSizeIsKept)
{
    seed({QStringLiteral("pilot"), QStringLiteral("plumber")});
    attach();
    QTest::keyClicks(edt, QStringLiteral("p"));
    ASSERT_TRUE(lst()->isVisible());
    QTest::mouseClick(lst(), Qt::LeftButton, {}, QPoint(10, 1 + lst()->RowHght() + 2));
    EXPECT_EQ(edt->text(), QStringLiteral("plumber"));
    QTRY_VERIFY_WITH_TIMEOUT(!lst()->isVisible(), 30000);

    // The offscreen platform activates the clicked list window; a desktop does not.
    dlg.activateWindow();
    edt->setFocus();
    QTRY_VERIFY(edt->hasFocus());
    edt->clear();
    QTest::keyClicks(edt, QStringLiteral("p"));
    ASSERT_TRUE(lst()->isVisible());
    const QPoint g = lst()->GrpRct().center();
    QTest::mousePress(lst(), Qt::LeftButton, {}, g);
    QMouseEvent mv(QEvent::MouseMove, QPointF(g + QPoint(50, 30)), lst()->mapToGlobal(QPointF(g + QPoint(50, 30))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lst(), &mv);
    QTest::mouseRelease(lst(), Qt::LeftButton, {}, g + QPoint(50, 30));
    const QSize chsn = lst()->size();
    EXPECT_GT(chsn.width(), edt->width());
    edt->clear();
    QTest::keyClicks(edt, QStringLiteral("pi"));
    ASSERT_TRUE(lst()->isVisible());
    EXPECT_EQ(lst()->size(), chsn);
}

// Attached to an editable combo box, CAcEdt reports kKndCmb and works on the combo's edit, so Down
// sets the combo's current text. A plain QWidget gives kKndNone.
TEST_F(AcEdtTest, WorksOnTheEditOfAComboBoxAndLeavesOtherWidgetsPlain)
{
    seed({QStringLiteral("accountant")});
    auto* cmb = new QComboBox(&dlg);
    cmb->setEditable(true);
    lay->addWidget(cmb);
    CAcEdt acC;
    acC.SbclsCtl(cmb);
    acC.Init(QStringLiteral("Keywords"), QStringLiteral("Talentra Pro v5.0"), 50);
    EXPECT_EQ(acC.Knd(), CAcEdt::kKndCmb);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    cmb->setFocus();
    QTest::keyClicks(cmb->lineEdit(), QStringLiteral("acc"));
    ASSERT_TRUE(acC.LstWnd()->isVisible());
    QTest::keyClick(cmb->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(cmb->currentText(), QStringLiteral("accountant"));

    QWidget plain;
    CAcEdt acP;
    acP.SbclsCtl(&plain);
    acP.Init(QStringLiteral("Keywords"), QString(), 50);
    EXPECT_EQ(acP.Knd(), CAcEdt::kKndNone);
}

// Deleting the focused edit while its list is open clears Edt(), and CmtTxt afterwards has no text
// to store.
TEST_F(AcEdtTest, AFocusedBoxCanBeDestroyedWhileAttached)
{
    seed({QStringLiteral("chef")});
    attach();
    QTest::keyClicks(edt, QStringLiteral("ch"));
    ASSERT_TRUE(lst()->isVisible());
    delete edt;
    edt = nullptr;
    EXPECT_EQ(ac.Edt(), nullptr);
    ac.CmtTxt();  // nothing left to remember; no crash
}

// A bare root or a value directly under a root gives -1, and an unknown root fails. A root in
// lower case is accepted. Reading a missing value fails and leaves the output empty.
TEST(RegStrAcc, FullValuePathsAndTheirFaults)
{
    QString v;
    EXPECT_EQ(RdRegStr(QStringLiteral("HKEY_CURRENT_USER"), v), -1);
    EXPECT_EQ(WrtRegStr(QStringLiteral("HKEY_CURRENT_USER\\Item0"), QStringLiteral("x"), false), -1);
    EXPECT_NE(WrtRegStr(QStringLiteral("HKEY_NOWHERE\\K\\Item0"), QStringLiteral("x"), false), 0);
    EXPECT_EQ(WrtRegStr(QStringLiteral("hkey_current_user\\SOFTWARE\\T\\\\Item0"), QStringLiteral("x"), false), 0);
    EXPECT_EQ(RdRegStr(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\T\\Item0"), v), 0);
    EXPECT_EQ(v, QStringLiteral("x"));
    EXPECT_NE(RdRegStr(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\T\\Item9"), v), 0);
    EXPECT_TRUE(v.isEmpty());
}

}  // namespace

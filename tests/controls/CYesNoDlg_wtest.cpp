/*
 * Drives the modal yes/no dialog from inside its own event loop and checks the answer each action
 * gives: IDOK for yes, IDCANCEL for no, the close box or Escape. The tests also follow the global
 * modal flag. It is 1 while a dialog with the check box shows and afterwards holds its earlier
 * value. Further checks cover the stored setting written on each tick of the box and the delayed
 * move of the focus to No. The flag is global, so the fixture clears it before and after each test
 * to keep one test's leftovers out of another's result.
 */
#include "controls/CYesNoDlg.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "res/CtrlIds.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the dialog modally; `drive` acts on it from inside its event loop.
int runDlg(CYesNoDlg& dlg, const std::function<void(CYesNoDlg&)>& drive)
{
    // RunMdl blocks, so the drive has to be queued first. The zero delay runs it once the dialog's
    // loop has started, and the &dlg context drops it if the dialog is gone.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        drive(dlg);
    });
    return dlg.RunMdl();
}

class YesNoDlgTest : public testing::Test {
protected:
    void SetUp() override { GlblSt::MdlDlgOpnFlg = 0; }
    void TearDown() override { GlblSt::MdlDlgOpnFlg = 0; }
};

TEST_F(YesNoDlgTest, AnswersAndTheModalFlagTheyLeaveBehind)
{
    struct Row {
        const char* name;
        int prvFlg;
        int chkBx;
        std::function<void(CYesNoDlg&)> act;
        int answer;
    };
    const std::vector<Row> rows = {
        {"Yes with the box", 0, 1, [](CYesNoDlg& d) { d.YesBtn()->click(); }, CtrlIds::IDOK},
        {"No with the box", 0, 1, [](CYesNoDlg& d) { d.NoBtn()->click(); }, CtrlIds::IDCANCEL},
        {"close box", 0, 1, [](CYesNoDlg& d) { d.close(); }, CtrlIds::IDCANCEL},
        {"Escape", 0, 1, [](CYesNoDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, CtrlIds::IDCANCEL},
        // Asked over another modal dialog: that dialog's flag survives the answer.
        {"Yes over another modal dialog", 1, 1, [](CYesNoDlg& d) { d.YesBtn()->click(); }, CtrlIds::IDOK},
        {"No without the box over another", 1, 0, [](CYesNoDlg& d) { d.NoBtn()->click(); }, CtrlIds::IDCANCEL},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A prior flag of 1 stands for another modal dialog already open when this one is asked.
        GlblSt::MdlDlgOpnFlg = r.prvFlg;
        CYesNoDlg dlg;
        dlg.StDlgInf(QStringLiteral("Delete the selected records?"), QStringLiteral("Talentra Pro v5.0"), 369, r.chkBx);
        int flgWhileShown = -1;
        const int res = runDlg(dlg, [&](CYesNoDlg& d) {
            flgWhileShown = GlblSt::MdlDlgOpnFlg;
            r.act(d);
        });
        EXPECT_EQ(res, r.answer);
        // With the box the flag reads 1 while the dialog shows. Without the box the earlier value
        // stays: prvFlg 1 with chkBx 0 reads 1.
        EXPECT_EQ(flgWhileShown, r.chkBx ? 1 : r.prvFlg);
        // After every answer the flag is back to its earlier value, so an outer dialog's 1
        // survives.
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), r.prvFlg);
    }
}

TEST_F(YesNoDlgTest, TickingAndClearingTheBoxStoresEachStateAtOnce)
{
    // Starting from 0 tells the first click's stored 1 apart from a leftover value.
    StDntShwInFtr(0);
    CYesNoDlg dlg;
    dlg.StDlgInf(QStringLiteral("Reject the record?"), QStringLiteral("Talentra Pro v5.0"), 369, 1);
    std::vector<int> seen;
    const int res = runDlg(dlg, [&](CYesNoDlg& d) {
        EXPECT_EQ(d.ChkBx()->text(), QStringLiteral("Don't show me this again"));
        EXPECT_TRUE(d.ChkBx()->isVisible());
        QTest::mouseClick(d.ChkBx(), Qt::LeftButton);
        seen.push_back(GtDntShwInFtr());
        QTest::mouseClick(d.ChkBx(), Qt::LeftButton);
        seen.push_back(GtDntShwInFtr());
        d.YesBtn()->click();
    });
    EXPECT_EQ(res, CtrlIds::IDOK);
    // Each click is stored at once, before the dialog is answered: 1 after the first click, 0
    // after the second.
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(YesNoDlgTest, NoTakesTheFocusAfterAMomentSoEnterAnswersNo)
{
    for (int chk : {1, 0}) {
        SCOPED_TRACE(chk);
        CYesNoDlg dlg;
        dlg.StDlgInf(QStringLiteral("Hide the record?"), QStringLiteral("Talentra Pro v5.0"), 369, chk);
        QWidget* first = nullptr;
        const int res = runDlg(dlg, [&](CYesNoDlg& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            // This is read before the focus timer fires: the focus is on the box when it shows,
            // otherwise on Yes.
            first = d.focusWidget();
            QTRY_VERIFY_WITH_TIMEOUT(d.NoBtn()->hasFocus(), 30000);
            // Return on the now focused No answers no, hence IDCANCEL below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(first, chk ? static_cast<QWidget*>(dlg.ChkBx()) : dlg.YesBtn());
        EXPECT_EQ(res, CtrlIds::IDCANCEL);
        // The box is hidden when the dialog is set up without it.
        EXPECT_EQ(dlg.ChkBx()->isHidden(), chk == 0);
    }
}

// The buttons' letters alone answer, whichever control has the focus (the check box, Yes, or No
// once the timer moved it there); with Ctrl a letter answers nothing.
TEST_F(YesNoDlgTest, APlainYOrNAnswers)
{
    struct Row {
        const char* name;
        int chkBx;
        bool wtNo;  // after No took the focus
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int answer;
    };
    const Row rows[] = {
        {"Y on the check box", 1, false, Qt::Key_Y, Qt::NoModifier, CtrlIds::IDOK},
        {"Y on No", 1, true, Qt::Key_Y, Qt::NoModifier, CtrlIds::IDOK},
        {"N on Yes", 0, false, Qt::Key_N, Qt::NoModifier, CtrlIds::IDCANCEL},
        {"Shift+Y", 0, true, Qt::Key_Y, Qt::ShiftModifier, CtrlIds::IDOK},
        {"Ctrl+Y, then Escape", 1, false, Qt::Key_Y, Qt::ControlModifier, CtrlIds::IDCANCEL},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CYesNoDlg dlg;
        dlg.StDlgInf(QStringLiteral("Delete the selected records?"), QStringLiteral("Talentra Pro v5.0"), 369, r.chkBx);
        bool opn = false;
        const int res = runDlg(dlg, [&](CYesNoDlg& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            if (r.wtNo) QTRY_VERIFY_WITH_TIMEOUT(d.NoBtn()->hasFocus(), 30000);
            QTest::keyClick(QApplication::focusWidget(), r.key, r.mods);
            // A letter that answered has already closed the dialog. One that did not leaves it
            // open, and Escape then ends the run so that RunMdl returns.
            opn = d.isVisible();
            if (opn) QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(res, r.answer);
        // Only the Ctrl row leaves the dialog open; Shift+Y still answers yes.
        EXPECT_EQ(opn, r.mods == Qt::ControlModifier);
    }
}

TEST_F(YesNoDlgTest, EnterOnAFocusedYesAnswersYes)
{
    CYesNoDlg dlg;
    dlg.StDlgInf(QStringLiteral("Delete?"), QStringLiteral("Talentra Pro v5.0"), 369, 1);
    const int res = runDlg(dlg, [&](CYesNoDlg& d) {
        QTRY_VERIFY_WITH_TIMEOUT(d.NoBtn()->hasFocus(), 30000);
        // The focus is moved back to Yes after the timer has run, so Enter answers with whichever
        // button holds the focus.
        d.YesBtn()->setFocus();
        QTest::keyClick(d.YesBtn(), Qt::Key_Return);
    });
    EXPECT_EQ(res, CtrlIds::IDOK);
}

TEST_F(YesNoDlgTest, FillsCaptionTextAndIconOrLeavesTheTemplateForAnEmptyQuestion)
{
    {
        CYesNoDlg dlg;
        // Per the check below, icon 9999 does not load, so its label is hidden.
        dlg.StDlgInf(QStringLiteral("Delete?"), QStringLiteral("Talentra Pro v5.0"), 9999, 1);
        runDlg(dlg, [](CYesNoDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Talentra Pro v5.0"));
            EXPECT_EQ(d.TxtLbl()->text(), QStringLiteral("Delete?"));
            EXPECT_TRUE(d.IcnLbl()->isHidden());  // an icon that does not load
            d.NoBtn()->click();
        });
    }
    {
        CYesNoDlg dlg;
        // An empty question leaves the template as it is. The caption is the template's own rather
        // than the one passed, no flag is set and no focus timer starts.
        dlg.StDlgInf(QString(), QStringLiteral("Other"), 369, 1);
        QWidget* fcs = nullptr;
        runDlg(dlg, [&](CYesNoDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Talentra Pro"));
            EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
            // The focus timer, had one started with the dialog, is due before this wait ends.
            EXPECT_TRUE(tltest::letPass(2 * CYesNoDlg::kFcsDly));
            fcs = d.focusWidget();
            d.NoBtn()->click();
        });
        EXPECT_NE(fcs, dlg.NoBtn());  // no timer moved the focus
    }
}

TEST_F(YesNoDlgTest, TheUtilityCallRunsTheBox)
{
    QTimer::singleShot(0, [] {
        // The utility call builds its dialog itself, so the test polls for the active modal widget
        // before pressing Yes.
        QTRY_VERIFY(qobject_cast<CYesNoDlg*>(QApplication::activeModalWidget()));
        static_cast<CYesNoDlg*>(QApplication::activeModalWidget())->YesBtn()->click();
    });
    EXPECT_EQ(RunYesNoDlg(nullptr, QStringLiteral("Q?"), QStringLiteral("C"), 369, 1), CtrlIds::IDOK);
}

}  // namespace

// The transfer status dialog and the Add Links/Notes dialog offscreen: "Always on top" by
// label and by box, showing outside a run, Abort in both kinds of transfer, Esc, the
// progress; the contact line, Add Notes, Cancel and the save-as name check.
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "controls/CLblStatic.h"
#include "mainwnd/CAdLnkNtsDlg.h"
#include "mainwnd/CTrnStsDlg.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "MdlBx.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TrnDlg : public testing::Test {
protected:
    // SetUp resets the global state first and then zeroes three stored settings: the dialog's
    // top-most choice, the grid-before-transfer option and the current destination. Every test
    // therefore starts with the dialog not top-most and a direct transfer. TearDown resets again,
    // so busy and abort flags raised by a test do not reach the next one.
    void SetUp() override
    {
        GlblSt::Rst();
        StTrnsfrDlgTp(0);
        StShwGrdBfrTrnsfr(0);
        StCurrDst(0);
    }
    void TearDown() override { GlblSt::Rst(); }
    CTlAppBs app;
};

}  // namespace

// Clicking the label does three things at once: it checks the box, makes the window top-most and
// stores 1. Clicking the box only writes the setting (back to 0). The window stays top-most until
// StPrgsRng is next called, which is what the last two checks trace.
TEST_F(TrnDlg, TheLabelTogglesBoxAndWindowOrderTheBoxOnlyTheSetting)
{
    // The grab flag is raised before show() because, as the next test shows, show() keeps the
    // dialog hidden while only the transfer flag is set.
    GlblSt::GrbBsyFlg = 1;
    CTrnStsDlg dlg;
    dlg.show();
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.IsTpMst());
    QTest::mouseClick(dlg.GtTpLbl(), Qt::LeftButton);
    EXPECT_TRUE(dlg.GtTpChk()->isChecked());
    EXPECT_TRUE(dlg.IsTpMst());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(GtTrnsfrDlgTp(), 1);
    // The box itself: the setting follows, the window order waits for the next range.
    QTest::mouseClick(dlg.GtTpChk(), Qt::LeftButton);
    EXPECT_FALSE(dlg.GtTpChk()->isChecked());
    EXPECT_EQ(GtTrnsfrDlgTp(), 0);
    EXPECT_TRUE(dlg.IsTpMst());
    dlg.StPrgsRng(0, 5);
    EXPECT_FALSE(dlg.IsTpMst());
}

// With only TrnBsyFlg at 1, show() leaves the dialog hidden and does not touch the transfer flag.
// The same dialog appears on the second show() once GrbBsyFlg is 1.
TEST_F(TrnDlg, OutsideARunTheDialogStaysHiddenAndTheTransferKeepsItsFlag)
{
    CTrnStsDlg dlg;
    GlblSt::TrnBsyFlg = 1;
    dlg.show();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 1);
    GlblSt::GrbBsyFlg = 1;
    dlg.show();
    EXPECT_TRUE(dlg.isVisible());
}

// Esc and close() are both swallowed: close() returns false and the dialog stays visible. Neither
// the busy flag nor the abort flag moves, and the title bar offers no close button.
TEST_F(TrnDlg, EscAndCloseChangeNothing)
{
    GlblSt::GrbBsyFlg = 1;
    GlblSt::TrnBsyFlg = 1;
    CTrnStsDlg dlg;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 1);
    EXPECT_EQ(GlblSt::TrnAbrtFlg.load(), 0);
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// The same Abort runs once for a direct transfer (grd 0) and once for a grid transfer (grd 1).
// Both hide the dialog, set TrnAbrtFlg, and clear TrnBsyFlg and DrctTrnTtl (3 to 0). Only the
// direct run also zeroes PrvFndCnt (4 to 0) and empties the queues; the grid run keeps 4 and its
// one record.
TEST_F(TrnDlg, AbortStopsTheTransferAndADirectRunEmptiesTheQueues)
{
    for (int grd : {0, 1}) {
        SCOPED_TRACE(grd ? "grid transfer" : "direct transfer");
        StShwGrdBfrTrnsfr(grd);
        GlblSt::GrbBsyFlg = 1;
        GlblSt::TrnBsyFlg = 1;
        GlblSt::DrctTrnTtl = 3;
        GlblSt::PrvFndCnt = 4;
        GlblSt::TrnAbrtFlg = 0;
        // The one added record makes IsAllEmpty start false, so an emptying can be seen. que is
        // declared before dlg, so it is destroyed after the dialog that holds its pointer.
        CQueueMgr que;
        CQueueRec rec;
        que.Add(rec);
        CTrnStsDlg dlg;
        dlg.StQueMgr(&que);
        dlg.show();
        QTest::mouseClick(dlg.GtAbrtBtn(), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(GlblSt::TrnAbrtFlg.load(), 1);
        EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 0);
        EXPECT_EQ(GlblSt::DrctTrnTtl.load(), 0);
        EXPECT_EQ(GlblSt::PrvFndCnt.load(), grd ? 4 : 0);
        EXPECT_EQ(que.IsAllEmpty(), grd ? 0 : 1);
    }
}

// The range is 0..2. One step gives 1, and StPrgsPos(0) leaves that 1 in place. Two more steps
// stop at the top, 2, not 3. RstPrgs sets the position back to 0 and clears the status text.
TEST_F(TrnDlg, ProgressStepsWithinItsRangeAndPositionZeroChangesNothing)
{
    CTrnStsDlg dlg;
    dlg.StPrgsRng(0, 2);
    dlg.StpPrgs();
    dlg.StPrgsPos(0);
    EXPECT_EQ(dlg.GtPrgsPos(), 1);
    dlg.StpPrgs();
    dlg.StpPrgs();
    EXPECT_EQ(dlg.GtPrgsPos(), 2);
    dlg.StStsTxt(QStringLiteral("Transferring resume(s) 2 of 2..."));
    EXPECT_EQ(dlg.GtStsTxt(), "Transferring resume(s) 2 of 2...");
    dlg.RstPrgs();
    EXPECT_EQ(dlg.GtPrgsPos(), 0);
    EXPECT_TRUE(dlg.GtStsTxt().isEmpty());
}

TEST_F(TrnDlg, AddLinksNotesShowsTheContactAndConfirmsTheName)
{
    // dst is the current destination. With 16 (Add Notes) the save-as and extension boxes are
    // hidden and the given name "resume" comes back even after OK. With 32 and 64 the boxes show
    // and the typed text is returned. The first and last names are joined by a space and trimmed,
    // so "  Ann " and "Lee" give "Ann Lee".
    struct Row {
        const char* name;
        int dst;
        QString frst, lst, typed;
        bool ok;             // OK rather than Cancel
        QString cntct, nme;  // contact line shown, name returned
        bool svAsShwn;
    };
    const Row rows[] = {
        {"empty names", 32, "", "", "cv", true, "", "cv", true},
        {"names trimmed", 64, "  Ann ", "Lee", "Ann Lee cv", true, "Ann Lee", "Ann Lee cv", true},
        {"Add Notes hides the name", 16, "Ann", "Lee", "typed", true, "Ann Lee", "resume", false},
        {"Cancel keeps the given name", 32, "Ann", "", "typed", false, "Ann", "resume", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StCurrDst(r.dst);
        CAdLnkNtsDlg dlg;
        dlg.StCntctInf(r.frst, r.lst, QStringLiteral("Acme"), QStringLiteral("resume"), QStringLiteral(".doc"), 1, 2);
        dlg.StDlgTtl(QStringLiteral("Talentra - Add Links"));
        QString cntct;
        bool shwn = false;
        bool top = false;
        // exec() runs its own event loop, so the checks and the OK or Cancel answer run from a
        // zero-delay timer that fires once the dialog is up. Values are copied into locals and
        // compared only after exec() returns.
        QTimer::singleShot(0, &dlg, [&] {
            cntct = dlg.GtCntctEdt()->text();
            shwn = dlg.GtSvAsEdt()->isVisible() && dlg.GtExtEdt()->isVisible();
            top = dlg.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            EXPECT_EQ(dlg.windowTitle(), "Talentra - Add Links");
            EXPECT_EQ(dlg.GtCmpnyEdt()->text(), "Acme");
            dlg.GtSvAsEdt()->setText(r.typed);
            if (r.ok)
                dlg.OnOK();
            else
                dlg.reject();
        });
        EXPECT_EQ(dlg.exec(), r.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(cntct, r.cntct);
        EXPECT_EQ(shwn, r.svAsShwn);
        // Every row expects the dialog to be top-most whatever the destination.
        EXPECT_TRUE(top);
        EXPECT_EQ(dlg.GtSvAsNme(), r.nme);
    }
}

// Each bad name (a parent step, either slash, or a tab) makes OnOK show one message box with
// kBdNmeMsg. The dialog stays open and the returned name stays the given "resume".
TEST_F(TrnDlg, AddLinksNotesRefusesANameThatLeavesItsFolder)
{
    StCurrDst(32);
    for (const char* bad : {"../evil", "a/b", "a\\b", "bad\tname"}) {
        SCOPED_TRACE(bad);
        CAdLnkNtsDlg dlg;
        dlg.StCntctInf("Ann", "Lee", "", "resume", ".doc", 0, 0);
        QString box;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.GtSvAsEdt()->setText(QString::fromLatin1(bad));
            // closeModalOf polls every 20 ms for the active modal window while OnOK runs, records
            // its text and closes it, so the box does not block the test.
            box = tltest::closeModalOf(tltest::MsgBox(), [&] { dlg.OnOK(); }).text;
            EXPECT_TRUE(dlg.isVisible());
            dlg.reject();
        });
        dlg.exec();
        EXPECT_EQ(box, QString::fromLatin1(CAdLnkNtsDlg::kBdNmeMsg));
        EXPECT_EQ(dlg.GtSvAsNme(), "resume");
    }
}

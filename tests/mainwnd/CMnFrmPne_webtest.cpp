// The main window's pane layout and destination combo offscreen: the first pane's sizes, the
// grid's leftmost column across a layout switch, Hide/Show Snip, the layout restored at
// start-up, the commands' enabling, and the combo rebuilt from folders and driver actions and
// kept in step with the grab bar.
#include "DstFakes.h"
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "controls/CMnSpltr.h"
#include "grid/CTLGridView.h"
#include "mainwnd/CGrbBox.h"
#include "mainwnd/CMainFrame.h"
#include "preview/CPrevwHdrBar.h"
#include "mainwnd/CTlDlg.h"
#include "preview/CTLPreviewView.h"
#include "core/AppObjs.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using tltest::FakeDrv;
using tltest::FakeOpts;

// The preview's header bar as it will behave: it owns the grid-hidden flag and its setting.
class FakeHdr : public CPrvwHdrGrd {
public:
    // Set by Mk before the frame is created, so a press during Crt can already call back into the
    // frame under test.
    CMainFrame* mn = nullptr;
    // Counts presses, so tests can check that Hide Grid and the start-up restore went through the
    // header bar rather than around it.
    int prsd = 0;
    void PrsGrdBtn() override
    {
        ++prsd;
        // The flag is flipped before the frame is called. ShPne leaves the grid hidden while
        // GrdHddnFlg is 1, so the flag must already read 0 when ShPne is meant to show it again.
        GlblSt::GrdHddnFlg = GlblSt::GrdHddnFlg ? 0 : 1;
        StGrdHddn(GlblSt::GrdHddnFlg);
        if (GlblSt::GrdHddnFlg)
            mn->HdGrdPne();
        else
            mn->ShPne();
    }
};

// Each test starts from reset globals and stored settings, so a layout left by an earlier test
// cannot leak in. Alternative view 2 is stacked and 1 is side by side: the switch test reads 1
// after going side by side and 2 after coming back. Zero first-pane sizes make UpdPnSzs fall back
// to its defaults.
class PneTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        for (auto st : {&StGrdHddn, &StPrvwHddn}) st(0);
        StActvAltVw(2);
        StVrtVwHghtOfRw0(0);
        StVrtVwWdthOfRw0(0);
    }
    void TearDown() override
    {
        // The frame is destroyed first, then the grid stores it was shown over, then the globals.
        mn.reset();
        GtGrdDbFctryPtr()->DelAllGrdStr();
        GlblSt::Rst();
    }
    // The fake header is wired in before Crt because Crt restores a stored hidden grid by pressing
    // the header's button: the "grid hidden" start-up row expects one press right after Mk.
    void Mk()
    {
        mn = std::make_unique<CMainFrame>();
        hdr.mn = mn.get();
        mn->StPrvwHdrGrd(&hdr);
        ASSERT_TRUE(mn->Crt());
    }
    // A shown window over a result set with rows.
    void MkShwn()
    {
        Mk();
        // Three rows with "1" in every column, so the grid has rows to scroll and the pane
        // commands are offered once RsltsAvlFlg is set.
        GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
        CGrdDbStr* str = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
        for (int r = 0; r < 3; ++r) str->AddRw(QStringList(str->GtClCnt(), QStringLiteral("1")));
        GlblSt::RsltsAvlFlg = 1;
        // Showing the frame at a fixed size and pumping events gives the splitter real pane sizes
        // for UpdPnSzs to read.
        mn->resize(1000, 700);
        mn->show();
        QApplication::processEvents();
    }
    QString Cptn(int id) { return mn->GtMnFrmCntrlTxt(id); }
    CMnSpltr& Sp() { return *mn->GtMnSpltr(); }

    CTlAppBs app;
    FakeHdr hdr;
    std::unique_ptr<CMainFrame> mn;
};

}  // namespace

TEST_F(PneTest, FirstPaneSizesFallBackToTheirDefaultsAndAreKeptAtTheEnd)
{
    MkShwn();
    // Both stored sizes are 0 here, so the expected values 205 and 184 come from the fallback.
    mn->UpdPnSzs();
    EXPECT_EQ(mn->GtFrstPnHght(), 205);
    EXPECT_EQ(mn->GtFrstPnWdth(), 184);
    EXPECT_EQ(Sp().CurFrstPnSz(), 205);
    // A first pane dragged to nothing comes back at the default.
    Sp().setSizes({0, 5000});
    mn->UpdPnSzs();
    EXPECT_EQ(mn->GtFrstPnHght(), 205);
    Sp().setSizes({250, 5000});
    // Stacked layout: the splitter's first pane is the height, so 250 is stored as the height
    // while the width keeps its default of 184.
    mn->OnDstry();
    EXPECT_EQ(GtVrtVwHghtOfRw0(), 250);
    EXPECT_EQ(GtVrtVwWdthOfRw0(), 184);
}

// The frame is created but never shown, in both arrangements, and UpdPnSzs must keep the stored
// 600 and 700 instead of reading the unshown splitter.
TEST_F(PneTest, ASessionThatNeverShowsTheMainWindowKeepsTheStoredSizes)
{
    for (const int alt : {2, 1}) {
        SCOPED_TRACE(alt == 2 ? "stacked" : "side by side");
        StActvAltVw(alt);
        StVrtVwHghtOfRw0(600);
        StVrtVwWdthOfRw0(700);
        Mk();
        ASSERT_FALSE(mn->isVisible());
        // If the unshown splitter already held the stored size, the test could not tell where the
        // sizes came from, so the case must differ first.
        ASSERT_NE(Sp().CurFrstPnSz(), alt == 2 ? 600 : 700) << "the splitter has its construction size";
        mn->UpdPnSzs();
        EXPECT_EQ(mn->GtFrstPnHght(), 600);
        EXPECT_EQ(mn->GtFrstPnWdth(), 700);
        mn->OnDstry();
        EXPECT_EQ(GtVrtVwHghtOfRw0(), 600);
        EXPECT_EQ(GtVrtVwWdthOfRw0(), 700);
        // Each pass builds a new frame with Mk, and this one is gone before the next pass's
        // settings are written.
        mn.reset();
    }
}

TEST_F(PneTest, SideBySideOpensTheGridAtColumnTenAndStackedGivesTheColumnBack)
{
    MkShwn();
    CGrdCtl& grd = mn->GtGrdVw()->GtGrd();
    struct Row {
        const char* nme;
        int lft, sdBySd, stckd;
    };
    // Each row runs the switch twice, so it starts and ends stacked. Column 3 moves to 10 side by
    // side and comes back as 3, while column 12 is already past 10 and is left alone.
    const Row rows[] = {{"narrow column moves to 10 and back", 3, 10, 3}, {"column past 10 stays", 12, 12, 12}};
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        grd.StLftCol(rw.lft);
        ASSERT_EQ(grd.GtLftCol(), rw.lft);
        ASSERT_TRUE(mn->RunCmd(32912));
        EXPECT_EQ(mn->IsPnsSdBySd(), 1);
        EXPECT_EQ(Cptn(32912), "Hori&zontal");
        EXPECT_EQ(GtActvAltVw(), 1);
        EXPECT_EQ(grd.GtLftCol(), rw.sdBySd);
        ASSERT_TRUE(mn->RunCmd(32912));
        EXPECT_EQ(mn->IsPnsSdBySd(), 0);
        EXPECT_EQ(Cptn(32912), "Verti&cal");
        EXPECT_EQ(GtActvAltVw(), 2);
        EXPECT_EQ(grd.GtLftCol(), rw.stckd);
    }
}

TEST_F(PneTest, HideSnipSideBySideHidesTheColumnAndShowSnipBringsItBack)
{
    MkShwn();
    ASSERT_TRUE(mn->RunCmd(32912));
    ASSERT_TRUE(mn->RunCmd(32877));
    EXPECT_EQ(GlblSt::PrvwShwnFlg.load(), 0);
    EXPECT_EQ(GlblSt::HddnAsRowFlg.load(), 0);
    // HddnPn 1 is the preview's pane, 0 the grid's (see the Hide Grid test) and -1 neither.
    EXPECT_EQ(Sp().HddnPn(), 1);
    EXPECT_TRUE(mn->GtPrvwVw()->isHidden());
    EXPECT_EQ(GtPrvwHddn(), 1);
    EXPECT_EQ(Cptn(32877), "Show &Snip");
    EXPECT_EQ(mn->GtCmdAct(32877)->text(), "Show &Snip");  // the menu item reads the same
    // No switch of arrangement and no Hide Grid with the preview hidden.
    EXPECT_FALSE(mn->RunCmd(32912));
    EXPECT_FALSE(mn->RunCmd(32902));
    ASSERT_TRUE(mn->RunCmd(32877));
    EXPECT_EQ(Sp().HddnPn(), -1);
    EXPECT_FALSE(mn->GtPrvwVw()->isHidden());
    // Showing the preview again keeps the side-by-side arrangement chosen before it was hidden.
    EXPECT_EQ(mn->IsPnsSdBySd(), 1);
    EXPECT_EQ(GtPrvwHddn(), 0);
    EXPECT_EQ(Cptn(32877), "Hide &Snip");
}

TEST_F(PneTest, HideGridGoesThroughTheHeaderBarAndARunsRowsLeaveAHiddenGridHidden)
{
    MkShwn();
    ASSERT_TRUE(mn->RunCmd(32902));
    EXPECT_EQ(hdr.prsd, 1);
    EXPECT_EQ(Sp().HddnPn(), 0);
    EXPECT_EQ(GlblSt::HddnAsRowFlg.load(), 1);
    EXPECT_EQ(Cptn(32902), "Show &Grid");
    // Hide Snip is refused while the grid is hidden, so at most one pane is ever hidden.
    EXPECT_FALSE(mn->RunCmd(32877));
    // The grid view's call when rows arrive shows nothing and keeps the caption.
    mn->ShPne();
    EXPECT_EQ(Sp().HddnPn(), 0);
    EXPECT_EQ(Cptn(32902), "Show &Grid");
    ASSERT_TRUE(mn->RunCmd(32902));
    EXPECT_EQ(Sp().HddnPn(), -1);
    EXPECT_EQ(Cptn(32902), "Hide &Grid");
}

// Mk is not used here, so no fake header is wired in. The presses reach the preview's own header
// bar, whose record area is still empty.
TEST_F(PneTest, HideGridPressesThePreviewsOwnGridButtonEvenWithNoRecordShown)
{
    struct Row {
        const char* nme;
        int strd;  // GRID_HIDDEN at start-up
    };
    const Row rows[] = {{"started shown, pressed twice", 0}, {"started hidden by the setting", 1}};
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        // Each row resets the globals, because the previous row's presses left the grid flags
        // changed.
        GlblSt::Rst();
        StGrdHddn(rw.strd);
        mn = std::make_unique<CMainFrame>();
        ASSERT_TRUE(mn->Crt());
        mn->resize(1000, 700);
        mn->show();
        QApplication::processEvents();
        // The command is offered over results; no row has been shown yet.
        GlblSt::RsltsAvlFlg = 1;
        // The preview shows no record: the start-up press must still act.
        ASSERT_EQ(mn->GtPrvwVw()->GtHdrBar()->IsEmpt(), 1);
        // In the row started hidden, Crt itself has already pressed the button, so the same checks
        // hold without a RunCmd.
        if (rw.strd == 0) {
            ASSERT_TRUE(mn->RunCmd(32902));
        }
        EXPECT_EQ(GlblSt::GrdHddnFlg.load(), 1);
        EXPECT_EQ(GtGrdHddn(), 1);
        EXPECT_EQ(Sp().HddnPn(), 0);
        EXPECT_EQ(Cptn(32902), "Show &Grid");
        // The command's icon resource changes together with the caption on each press.
        EXPECT_EQ(mn->GtCurCmdIcnRes(32902), 364);
        ASSERT_TRUE(mn->RunCmd(32902));
        EXPECT_EQ(GlblSt::GrdHddnFlg.load(), 0);
        EXPECT_EQ(GtGrdHddn(), 0);
        EXPECT_EQ(Sp().HddnPn(), -1);
        EXPECT_EQ(Cptn(32902), "Hide &Grid");
        EXPECT_EQ(mn->GtCurCmdIcnRes(32902), 365);
        mn.reset();
    }
}

TEST_F(PneTest, CommandsFollowTheResultsAndTheOtherPane)
{
    Mk();
    struct Row {
        const char* nme;
        int rslts, grdHddn, prvwShwn;
        bool snp, grd, vrt;
    };
    // The rows bear out the rule: Snip needs results and a shown grid, Grid needs results and a
    // shown preview, and the layout switch needs results and both panes shown.
    const Row rows[] = {
        {"no results", 0, 0, 1, false, false, false},
        {"both panes", 1, 0, 1, true, true, true},
        {"grid hidden", 1, 1, 1, false, true, false},
        {"preview hidden", 1, 0, 0, true, false, false},
    };
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        GlblSt::RsltsAvlFlg = rw.rslts;
        GlblSt::GrdHddnFlg = rw.grdHddn;
        GlblSt::PrvwShwnFlg = rw.prvwShwn;
        // UpdCmdUI reads the flags directly, so this test needs no shown window.
        mn->UpdCmdUI();
        EXPECT_EQ(mn->GtCmdAct(32877)->isEnabled(), rw.snp);
        EXPECT_EQ(mn->GtCmdAct(32902)->isEnabled(), rw.grd);
        EXPECT_EQ(mn->GtCmdAct(32912)->isEnabled(), rw.vrt);
    }
}

TEST_F(PneTest, StoredLayoutIsRestoredAtStartUp)
{
    struct Row {
        const char* nme;
        int alt, grd, prvw;
        bool sdBySd;
        int hddnPn, prsd, grdAftr;
        const char* vrt;
    };
    const Row rows[] = {
        {"side by side", 1, 0, 0, true, -1, 0, 0, "Hori&zontal"},
        {"stacked", 2, 0, 0, false, -1, 0, 0, "Verti&cal"},
        {"grid hidden", 2, 1, 0, false, 0, 1, 1, "Verti&cal"},
        {"preview hidden side by side", 1, 0, 1, true, 1, 0, 0, "Hori&zontal"},
        // Both would leave nothing to show them again: the grid stays.
        {"both hidden", 1, 1, 1, true, 1, 0, 0, "Hori&zontal"},
    };
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        // Both the globals and the press count are reset per row, since Mk builds a new frame that
        // restores from the settings just written.
        GlblSt::Rst();
        StActvAltVw(rw.alt);
        StGrdHddn(rw.grd);
        StPrvwHddn(rw.prvw);
        hdr.prsd = 0;
        Mk();
        EXPECT_EQ(mn->IsPnsSdBySd(), rw.sdBySd ? 1 : 0);
        EXPECT_EQ(Sp().HddnPn(), rw.hddnPn);
        EXPECT_EQ(hdr.prsd, rw.prsd);
        EXPECT_EQ(GtGrdHddn(), rw.grdAftr);
        EXPECT_EQ(GlblSt::PrvwShwnFlg.load(), rw.prvw ? 0 : 1);
        EXPECT_EQ(Cptn(32912), rw.vrt);
        EXPECT_EQ(Cptn(32877), rw.prvw ? "Show &Snip" : "Hide &Snip");
        mn.reset();
    }
}

TEST_F(PneTest, DestinationComboListsFoldersAndFollowsTheGrabBar)
{
    const QString sep(QChar(0xBB));
    const QStringList fl{QStringLiteral("/home/u/Alpha/"), QStringLiteral("/home/u/Beta/"), QStringLiteral("/home/u/Gamma/")};
    // Each folder is followed by the separator, including the last.
    ASSERT_EQ(WrtDstFldrs(fl.join(sep) + sep), 1);
    FakeOpts opts;
    Mk();
    mn->StDstOpts(&opts);
    CTlDlg tl;
    tl.StMnFrm(mn.get());
    tl.Crt();
    mn->StTlDlg(&tl);
    StCurrDst(2);
    // The combo holds Default Folder at index 0 and then one entry per folder. Entry i carries
    // data 15721 + i, so Gamma at index 3 carries 15724. Each entry shows the folder shortened to
    // "/.../Name/" with the full path as its tooltip. StCurrDst(2) selects index 2, which is Beta.
    mn->RldDstCmb();
    QComboBox* cmb = mn->GtDstCmb();
    ASSERT_EQ(cmb->count(), 4);
    EXPECT_EQ(cmb->itemText(0), "Default Folder");
    EXPECT_EQ(cmb->itemData(0).toInt(), 15721);
    EXPECT_EQ(cmb->itemText(3), "/.../Gamma/");
    EXPECT_EQ(cmb->itemData(3).toInt(), 15724);
    EXPECT_EQ(cmb->itemData(3, Qt::ToolTipRole).toString(), fl[2]);
    EXPECT_FALSE(cmb->itemIcon(3).isNull());
    EXPECT_EQ(cmb->currentText(), "/.../Beta/");
    EXPECT_EQ(opts.fldrs, fl);

    // The user's choice goes to the grab bar, which stores it as the current destination.
    cmb->setCurrentIndex(3);
    // QComboBox::setCurrentIndex does not emit activated, which comes only from user interaction,
    // so the signal is emitted by hand.
    emit cmb->activated(3);
    const auto* bx = tl.findChild<CGrbBox*>(QStringLiteral("DstBx"));
    ASSERT_NE(bx, nullptr);
    EXPECT_EQ(bx->GtTxt(), "/.../Gamma/");
    EXPECT_EQ(GtCurrDst(), 3);
    // A new folder ahead of it: the reload keeps Gamma selected.
    ASSERT_EQ(WrtDstFldrs((QStringList{QStringLiteral("/home/u/Aardvark/")} + fl).join(sep) + sep), 1);
    mn->RldDstItmMnNTb();
    EXPECT_EQ(cmb->currentText(), "/.../Gamma/");
    EXPECT_EQ(cmb->currentData().toInt(), 15725);
    // The grab bar's choice comes back to the combo.
    mn->SlDstCmbItm(0);
    EXPECT_EQ(cmb->currentText(), "Default Folder");
    // After the insert, index 2 is Alpha: 0 is Default Folder and 1 is Aardvark.
    mn->SlDstCmbItm(2);
    EXPECT_EQ(cmb->currentText(), "/.../Alpha/");
    // A choice in the grab bar's own menu moves the combo too.
    auto* bar = tl.findChild<CLocastraBar*>();
    ASSERT_NE(bar, nullptr);
    // 15724 is now index 3, which is Beta in the reloaded list.
    ASSERT_TRUE(bar->OnCmd(15724));
    EXPECT_EQ(cmb->currentText(), "/.../Beta/");
}

TEST_F(PneTest, DestinationComboOffersTheDriversActionsAndKeepsTheDestinationWhenNoneIsLeft)
{
    FakeDrv drv(CDriver::kPrd, QStringLiteral("Contacts"), QStringLiteral("Contacts.prd"), 15);
    CDrvLst* dst = GtDrvFctry()->GtDstLst();
    ASSERT_NE(dst, nullptr);
    // The destination list starts empty, so the combo offers only this driver's actions.
    ASSERT_EQ(dst->GtArrCnt(), 0);
    dst->Ad(&drv);
    FakeOpts opts;
    Mk();
    mn->StDstOpts(&opts);
    QComboBox* cmb = mn->GtDstCmb();
    struct Row {
        const char* nme;
        const char* svd;
        QStringList sel;
        int cur;
        int cnt;
        const char* shwn;
        int curAftr;
    };
    // The first row's saved name differs from the driver's file only in case and still matches.
    // The third row asks for an action the combo lacks and ends on its first entry, so the current
    // destination becomes 4. The last row filters out every entry: the combo is empty and the
    // current destination stays 8.
    const Row rows[] = {
        {"saved driver, current action", "contacts.PRD", {}, 32, 7, "Add Links", 32},
        {"only Home without a matching driver", "Excel.prd", {}, 8, 2, "Add Contact (Home)", 8},
        {"unknown action: the first", "Excel.prd", {}, 64, 2, "Add Contact + Resume (Home)", 4},
        {"everything filtered out: destination kept", "Excel.prd", {QStringLiteral("Add Notes")}, 8, 0, "", 8},
    };
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        StLstSvdDstPrdNme(QString::fromLatin1(rw.svd));
        opts.sel = QSet<QString>(rw.sel.begin(), rw.sel.end());
        StCurrDst(rw.cur);
        // Cleared per row so each reload picks its driver afresh.
        GlblSt::CurDstDrvIdx = 0;
        mn->RldDstCmb();
        EXPECT_EQ(cmb->count(), rw.cnt);
        EXPECT_EQ(cmb->currentText(), rw.shwn);
        EXPECT_EQ(GtCurrDst(), rw.curAftr);
    }
    // The frame goes first, then the driver is taken out of the factory's list, which outlives the
    // test while drv is a local.
    mn.reset();
    dst->RmvAll();
}

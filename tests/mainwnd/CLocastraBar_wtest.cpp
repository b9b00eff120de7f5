// The grab bar against drivers of its own: the e-mail numbering, the destination menu built
// from the capability word, the selected options and the user's folders, and the destination
// commands with their busy refusal.
#include "DstFakes.h"
#include "MdlBx.h"
#include "TestSupport.h"
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDrvLst.h"
#include "controls/CBmpStc.h"
#include "mainwnd/CLocastraBar.h"
#include "processing/CEpnMnuMp.h"

#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tltest::FakeDrv;
using tltest::FakeOpts;

// Implements CGrbBrHst over two driver lists, fake options and an e-mail map, and records each
// SlDstCmbItm argument in cmb.
class FakeHst : public CGrbBrHst {
public:
    std::vector<std::unique_ptr<FakeDrv>> own;
    CDrvLst cap;
    CDrvLst dst;
    FakeOpts opts;
    CEpnMnuMp epn;
    QList<int> cmb;
    CDrvLst* GtCapSrcLst() override { return &cap; }
    CDrvLst* GtDstLst() override { return &dst; }
    CDstOpts* GtDstOpts() override { return &opts; }
    CEpnMnuMp* GtEpnMnuMp() override { return &epn; }
    void SlDstCmbItm(int n) override { cmb << n; }
    // Empties the lists before own, whose drivers they point at, so each row starts clean.
    void Rst()
    {
        cap.RmvAll();
        dst.RmvAll();
        own.clear();
        opts.sel.clear();
        opts.fldrs.clear();
        epn.Clr();
        cmb.clear();
    }
    // A capture-source driver of kind knd with link text lnk.
    void AdCap(int knd, const QString& lnk) { cap.Ad(keep(std::make_unique<FakeDrv>(knd, lnk))); }
    // A kPrd destination driver named fl, with capability word c.
    void AdDst(const QString& fl, int c) { dst.Ad(keep(std::make_unique<FakeDrv>(CDriver::kPrd, fl, fl, c))); }

private:
    // The lists get raw pointers; own keeps each driver alive until Rst.
    FakeDrv* keep(std::unique_ptr<FakeDrv> d)
    {
        own.push_back(std::move(d));
        return own.back().get();
    }
};

// Keeps only the ids, in menu order, so rows compare against plain id lists.
QList<int> ids(const CBoxMnu& m)
{
    QList<int> r;
    for (const auto& [id, txt] : m.Itms()) r << id;
    return r;
}

class GrabBar : public testing::Test {
protected:
    // Grid setting 0, current destination 0 and no saved folders, so every test starts from the
    // same settings.
    void SetUp() override
    {
        GlblSt::Rst();
        StShwGrdBfrTrnsfr(0);
        StCurrDst(0);
        WrtDstFldrs(QString());
    }
    // The bar built over the host's drivers, the saved destination driver named.
    std::unique_ptr<CLocastraBar> bar(const QString& svd)
    {
        StLstSvdDstPrdNme(svd);
        auto b = std::make_unique<CLocastraBar>(hst, nullptr);
        b->CrtGrbBrCtrls();
        return b;
    }
    CTlAppBs app;
    FakeHst hst;
};

}  // namespace

TEST_F(GrabBar, EmailItemsAreNumberedByCaptureSourcePositionAndReadBack)
{
    struct Row {
        const char* name;
        std::vector<int> kinds;
        QList<int> srcIds;  // after the four fixed sources
        int cmd;            // an e-mail command and what the box then shows
        QString shown;
    };
    // In PageParserBetween, the e-mail ids run 15625 and 15626 for D0, skip 15627, then go on with
    // 15628 and 15629 for D2. The page parser between them uses up one position, and its own item
    // is 15552.
    const Row rows[] = {
        {"TwoDrivers", {CDriver::kEpn, CDriver::kEpn}, {15625, 15626, 15627, 15628}, 15627, "D1 Email"},
        {"PageParserBetween", {CDriver::kEpn, CDriver::kPpd, CDriver::kEpn}, {15625, 15626, 15628, 15629, 15552}, 15629,
         "D2 Folder"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hst.Rst();
        for (std::size_t i = 0; i < r.kinds.size(); ++i) hst.AdCap(r.kinds[i], QStringLiteral("D%1").arg(i));
        auto b = bar(QStringLiteral("x.prd"));
        // The four fixed sources always come first.
        EXPECT_EQ(ids(b->SrcBx()->Mnu()), (QList<int>{15500, 15501, 15503, 15504} + r.srcIds));
        EXPECT_TRUE(b->OnCmd(r.cmd));
        EXPECT_EQ(b->SrcBx()->GtTxt(), r.shown);
        EXPECT_EQ(b->SrcBx()->GtTpTxt(), "Grab Source: " + r.shown);
        EXPECT_EQ(b->GtSrcId(), r.cmd);
    }
    // The numbering is what the tracker reads back: position 3 is the second driver's Email.
    EXPECT_EQ(hst.epn.GtDrvIdx(3), 2);
    // Position 4 is a Folder item; position 2, the page parser's, maps to no driver.
    EXPECT_EQ(hst.epn.IsFldrItm(4), 1);
    EXPECT_EQ(hst.epn.GtDrvIdx(2), -1);
}

TEST_F(GrabBar, DestinationActionsFollowTheCapabilityWordAndTheSelectedOptions)
{
    struct Row {
        const char* name;
        QString drv;
        int cap;
        QSet<QString> sel;
        QList<int> dstIds;
    };
    // 15720 leads every list. Capability 2 adds 15701 and 15702, capability 4 adds 15716, and 15
    // adds all seven. A driver named excel.prd never gets 15716, and a non-empty selection keeps
    // only the actions it names.
    const Row rows[] = {
        {"Everything", "Csv.prd", 15, {}, {15720, 15701, 15702, 15704, 15708, 15716, 15732, 15764}},
        {"BizOnly", "Csv.prd", 2, {}, {15720, 15701, 15702}},
        {"NotesWithoutLinks", "Csv.prd", 4, {}, {15720, 15716}},
        {"ExcelNeverAddsNotes", "excel.prd", 15, {}, {15720, 15701, 15702, 15704, 15708, 15732, 15764}},
        {"SelectedOptionsOnly", "Csv.prd", 15, {"Add Contact (Home)", "Add Links"}, {15720, 15708, 15732}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hst.Rst();
        hst.AdDst(QStringLiteral("Other.prd"), 1);
        hst.AdDst(r.drv, r.cap);
        hst.opts.sel = r.sel;
        GlblSt::CurDstDrvIdx = 0;
        auto b = bar(r.drv);
        EXPECT_EQ(ids(b->DstBx()->Mnu()), r.dstIds);
        // The bar moves the index from 0 to 1, the saved driver's place after Other.prd.
        EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), 1);
    }
}

TEST_F(GrabBar, FoldersWithoutADisplayPathTakeNoNumber)
{
    hst.AdDst(QStringLiteral("Csv.prd"), 15);
    const QChar sep(0xBB);
    // Folder paths are joined with the character 0xBB, with one more after the last.
    WrtDstFldrs(QStringList{"/home/u/a", "plain", "/home/u/b", "/home/u/c"}.join(sep) + sep);
    GlblSt::CurDstDrvIdx = 1;  // the folders
    auto b = bar(QStringLiteral("System Folders"));
    EXPECT_EQ(ids(b->DstBx()->Mnu()), (QList<int>{15720, 15721, 15722, 15723, 15724}));
    // The display path shortens "/home/u/c" to "/.../u/c".
    EXPECT_EQ(b->DstBx()->Mnu().Itms().last().second, "/.../u/c");
    // Choosing the third folder shows it and stores its number.
    EXPECT_TRUE(b->OnCmd(15724));
    EXPECT_EQ(b->DstBx()->GtTxt(), "/.../u/c");
    EXPECT_EQ(GtCurrDst(), 3);
    EXPECT_EQ(b->GtDstIdx(), 3);
    // Choosing a folder leaves the grid setting at 0.
    EXPECT_EQ(GtShwGrdBfrTrnsfr(1), 0);
}

TEST_F(GrabBar, ABusyRefusalChangesNothingAndAHandOverLetsExactlyOneChangeThrough)
{
    hst.AdDst(QStringLiteral("Csv.prd"), 15);
    auto b = bar(QStringLiteral("Csv.prd"));
    ASSERT_TRUE(b->OnCmd(15708));
    ASSERT_EQ(b->DstBx()->GtTxt(), "Add Contact (Home)");
    // While busy, a command shows the message box and changes nothing: the box text stays, and the
    // current destination stays 8, from 15708.
    GlblSt::GrbBsyFlg = 1;
    const tltest::ModalSeen seen = tltest::closeModalOf(tltest::MsgBox(), [&] { b->OnCmd(15720); });
    EXPECT_EQ(seen.title, "Talentra Pro v5.0");
    EXPECT_EQ(seen.text, "Talentra is currently processing resumes. Please wait for the current process to complete or "
                         "Hit on \"Stop / Abort\" button and try again!");
    EXPECT_EQ(GtShwGrdBfrTrnsfr(1), 0);
    EXPECT_EQ(b->DstBx()->GtTxt(), "Add Contact (Home)");
    EXPECT_EQ(GtCurrDst(), 8);

    // The hand-over flag lets one change through and is then cleared, so 15704 right after it is
    // refused again.
    GlblSt::GrbHndOvrFlg = 1;
    const tltest::ModalSeen none = tltest::closeModalOf(tltest::MsgBox(), [&] { b->OnCmd(15702); });
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_EQ(b->DstBx()->GtTxt(), "Add Contact (Biz)");
    EXPECT_EQ(GlblSt::GrbHndOvrFlg.load(), 0);
    const tltest::ModalSeen again = tltest::closeModalOf(tltest::MsgBox(), [&] { b->OnCmd(15704); });
    EXPECT_FALSE(again.text.isEmpty());
    EXPECT_EQ(b->DstBx()->GtTxt(), "Add Contact (Biz)");
    GlblSt::GrbBsyFlg = 0;
}

TEST_F(GrabBar, ShowInGridSetsOnlyTheGridSetting)
{
    hst.AdDst(QStringLiteral("Csv.prd"), 15);
    auto b = bar(QStringLiteral("Csv.prd"));
    // 15716 stores 16, and Show in Grid must leave that number alone.
    ASSERT_TRUE(b->OnCmd(15716));
    ASSERT_EQ(GtCurrDst(), 16);
    EXPECT_TRUE(b->OnCmd(15720));
    EXPECT_EQ(GtShwGrdBfrTrnsfr(1), 1);
    EXPECT_EQ(GtCurrDst(), 16);
    EXPECT_EQ(b->GtDstIdx(), 16);
    EXPECT_EQ(b->DstBx()->GtTxt(), "Show in Grid");
    EXPECT_EQ(b->DstBx()->GtTpTxt(), "Grab Destination: Show in Grid");
    // The main window's combo is told 20, the id less 15700.
    EXPECT_EQ(hst.cmb.last(), 20);
}

TEST_F(GrabBar, AnActionTheListLacksFallsBackToItsFirstAndIsStoredAsShown)
{
    struct Row {
        const char* name;
        int cap;
        QString svd;
        QString txt;
        int stored;
    };
    const Row rows[] = {
        {"BizOnly", 2, "Csv.prd", "Add Contact + Resume (Biz)", 1},
        {"HomeOnly", 1, "Csv.prd", "Add Contact + Resume (Home)", 4},
        {"LinksOnly", 8, "Csv.prd", "Add Links", 32},
        // The list of a saved name no driver has offers the Home actions only, and so does the
        // box, whatever the current driver could do (a fresh working folder's default).
        {"NoDriverOfTheSavedName", 15, "Excel.prd", "Add Contact + Resume (Home)", 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hst.Rst();
        hst.AdDst(QStringLiteral("Csv.prd"), r.cap);
        GlblSt::CurDstDrvIdx = 0;
        auto b = bar(r.svd);
        // As start-up posts it for a stored destination the list does not offer.
        StCurrDst(16);
        // 15716 is absent from these lists, so the bar takes the list's first action. With
        // capability 2, the list 15720, 15701, 15702 gives 15701 and stores 1.
        EXPECT_TRUE(b->OnCmd(15716));
        EXPECT_EQ(b->DstBx()->GtTxt(), r.txt);
        EXPECT_TRUE(b->DstBx()->Mnu().Itms().contains({15700 + r.stored, r.txt}));
        EXPECT_EQ(GtCurrDst(), r.stored);
        EXPECT_EQ(b->GtDstIdx(), r.stored);
        // The main window's combo is told what the box shows, not what was asked.
        EXPECT_EQ(hst.cmb, QList<int>{r.stored});
        StCurrDst(16);
        // SlDst applies the same fallback and returns the number it stored.
        EXPECT_EQ(b->SlDst(16), r.stored);
        EXPECT_EQ(GtCurrDst(), r.stored);
    }
}

TEST_F(GrabBar, BoxesWidenAndNarrowWithTheLayout)
{
    auto b = bar(QStringLiteral("Csv.prd"));
    // The reduced layout widens the source box and collapses the destination box; LytDstExpnd
    // swaps them, and the full layout expands both.
    b->StFllLyt(0);
    b->RlytGrbBr();
    EXPECT_EQ(b->SrcBx()->width(), CLocastraBar::kBxW);
    EXPECT_EQ(b->DstBx()->width(), CLocastraBar::kBxCllpsW);
    EXPECT_EQ(b->sizeHint(), QSize(CLocastraBar::kRdcdW, CLocastraBar::kBxH));
    b->LytDstExpnd();
    EXPECT_EQ(b->SrcBx()->width(), CLocastraBar::kBxCllpsW);
    EXPECT_EQ(b->DstBx()->width(), CLocastraBar::kBxW);
    EXPECT_EQ(b->SrcBx()->IsExpnd(), 0);
    b->StFllLyt(1);
    b->RlytGrbBr();
    EXPECT_EQ(b->sizeHint(), QSize(CLocastraBar::kFllW, CLocastraBar::kBxH));
    EXPECT_EQ(b->SrcBx()->IsExpnd() + b->DstBx()->IsExpnd(), 2);
    // The tips: each box's own, the logo's fixed text, nothing elsewhere.
    EXPECT_EQ(b->TpTxtAt(b->SrcBx()->geometry().center()), "Grab Source: Selected Text");
    EXPECT_EQ(b->TpTxtAt(b->Logo()->geometry().center()), CLocastraBar::kLogoTp);
    EXPECT_TRUE(b->TpTxtAt(b->GrbBtn()->geometry().center()).isEmpty());
}

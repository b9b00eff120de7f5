// The one destination list of the grab bar and the main window's combo: which actions a
// destination driver offers, the selected options, the folder codes and the business logic's
// folder list behind them, and where a rebuilt list settles.
#include "DstFakes.h"
#include "TestSupport.h"
#include "app/CTalentraApp.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDrvLst.h"
#include "processing/CBusLgc.h"
#include "processing/CDstLstBldr.h"

#include <QSet>
#include <gtest/gtest.h>

#include <memory>
#include <vector>


namespace {

using tltest::FakeDrv;
using tltest::FakeOpts;

// The fixture owns each fake driver in own and registers only its raw pointer in dst, so the two
// lists must be cleared together, as each row does.
class DstLstBldrTest : public testing::Test {
protected:
    void SetUp() override { GlblSt::Rst(); }
    void TearDown() override { GlblSt::Rst(); }
    FakeDrv* AdDrv(const QString& fl, int cap)
    {
        own.push_back(std::make_unique<FakeDrv>(CDriver::kPrd, fl, fl, cap));
        dst.Ad(own.back().get());
        return own.back().get();
    }
    // Collects the item texts in list order.
    static QStringList Txts(const CDstLstBldr::Rslt& r)
    {
        QStringList l;
        for (const auto& it : r.itms) l << it.txt;
        return l;
    }
    // Collects the item ids in list order.
    static QList<int> Ids(const CDstLstBldr::Rslt& r)
    {
        QList<int> l;
        for (const auto& it : r.itms) l << it.id;
        return l;
    }
    std::vector<std::unique_ptr<FakeDrv>> own;
    CDrvLst dst;
    FakeOpts opts;
};

const QString kBzR = QStringLiteral("Add Contact + Resume (Biz)");
const QString kBz = QStringLiteral("Add Contact (Biz)");
const QString kHmR = QStringLiteral("Add Contact + Resume (Home)");
const QString kHm = QStringLiteral("Add Contact (Home)");
const QString kNts = QStringLiteral("Add Notes");
const QString kLnks = QStringLiteral("Add Links");
const QString kLnNt = QStringLiteral("Add Links + Notes");

}  // namespace

TEST_F(DstLstBldrTest, ActionsFollowCapabilityOptionsAndTheSavedDriverName)
{
    struct Row {
        const char* nme;
        const char* drvFl;
        int cap;
        const char* svd;
        QStringList sel;
        QStringList want;
        bool mtch;
    };
    const Row rows[] = {
        {"biz and home", "Contacts.prd", 3, "Contacts.prd", {}, {kBzR, kBz, kHmR, kHm}, true},
        {"every bit", "Contacts.prd", 15, "Contacts.prd", {}, {kBzR, kBz, kHmR, kHm, kNts, kLnks, kLnNt}, true},
        {"notes without links", "Contacts.prd", 4, "Contacts.prd", {}, {kNts}, true},
        {"excel drops notes only", "Excel.prd", 12, "Excel.prd", {}, {kLnks, kLnNt}, true},
        {"EXCEL in capitals", "MYEXCEL.PRD", 12, "MYEXCEL.PRD", {}, {kLnks, kLnNt}, true},
        {"saved name trimmed, other case", "Contacts.prd", 2, "  contacts.PRD ", {}, {kBzR, kBz}, true},
        {"selected options, in list order", "Contacts.prd", 15, "Contacts.prd", {kLnks, kHm, QStringLiteral("Nope")},
         {kHm, kLnks}, true},
        {"no driver of that name: Home only", "Contacts.prd", 2, "Excel.prd", {}, {kHmR, kHm}, false},
        {"default name matches no sample driver", "Spreadsheet.prd", 15, "Excel.prd", {}, {kHmR, kHm}, false},
    };
    // Each row adds Other.prd first, so a matched driver always sits at index 1. The capability
    // bits decide the actions: 4 alone gives only Add Notes, and Add Links + Notes appears only
    // when bits 4 and 8 are both set (12 or 15). Excel names drop Notes whatever their case.
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        own.clear();
        dst.RmvAll();
        AdDrv(QStringLiteral("Other.prd"), 1);
        FakeDrv* drv = AdDrv(QString::fromLatin1(rw.drvFl), rw.cap);
        // Selected options only narrow the list and come back in list order; an unknown option
        // such as "Nope" is ignored.
        opts.sel = QSet<QString>(rw.sel.begin(), rw.sel.end());
        // The index is reset first, so the check below proves that Bld set it to 1 on a match or
        // left it at 0 when nothing matched.
        GlblSt::CurDstDrvIdx = 0;
        const auto r = CDstLstBldr::Bld(&dst, opts, QString::fromLatin1(rw.svd), {}, false);
        EXPECT_FALSE(r.fldrs);
        EXPECT_EQ(Txts(r), rw.want);
        // Each action id is kNoAct plus its capability bit, and ActTxt of that bit gives the
        // item's text.
        for (const auto& it : r.itms) EXPECT_EQ(CDstLstBldr::ActTxt(it.id - CDstLstBldr::kNoAct), it.txt);
        EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), rw.mtch ? 1 : 0);
        // The actions show the named driver's image, else the first driver's.
        EXPECT_EQ(r.imgDrv, rw.mtch ? drv : dst.GtDrv(0));
    }
}

TEST_F(DstLstBldrTest, FolderCodesCountEveryNonEmptyFolderAndTheTransferListKeepsThemAll)
{
    const QStringList usr{QStringLiteral("/home/u/Alpha/"), QStringLiteral("nofolder"), QStringLiteral("/home/u/Beta/"),
                          QStringLiteral("/home/u/Gamma/")};
    AdDrv(QStringLiteral("Contacts.prd"), 3);
    // An index equal to the driver count, 1 here, selects the folder list.
    GlblSt::CurDstDrvIdx = 1;  // the driver count: the system folders
    const auto all = CDstLstBldr::Bld(&dst, opts, QStringLiteral("Contacts.prd"), usr, false);
    EXPECT_TRUE(all.fldrs);
    // "nofolder" gets no item, so Alpha, Beta and Gamma take 15722 to 15724 after the default
    // folder's 15721.
    EXPECT_EQ(Ids(all), (QList<int>{15721, 15722, 15723, 15724}));
    EXPECT_EQ(Txts(all).first(), QStringLiteral("Default Folder"));
    EXPECT_EQ(all.itms[2].txt, CUtls::GtShrtPth(usr[2]));
    EXPECT_EQ(all.itms[2].pth, usr[2]);
    // "System Folders" saved chooses the folders whatever the driver index says.
    GlblSt::CurDstDrvIdx = 0;
    // Saved "system folders" is matched regardless of case, and it moves the index to the driver
    // count.
    EXPECT_TRUE(CDstLstBldr::Bld(&dst, opts, QStringLiteral("system folders"), usr, false).fldrs);
    EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), 1);

    // Options that hide Alpha: Beta and Gamma keep their codes, and a transfer to the code of
    // Beta reaches Beta through the business logic's list.
    CBusLgc* bus = GtBusLgc();
    ASSERT_NE(bus, nullptr);
    bus->ClrSelDstOpts();
    for (const QString& o : {QStringLiteral("Default Folder"), CUtls::GtShrtPth(usr[2]), CUtls::GtShrtPth(usr[3])})
        bus->AddSelDstOpt(o);
    const auto hid = CDstLstBldr::Bld(&dst, *bus, QStringLiteral("System Folders"), usr, false);
    // Hiding Alpha leaves a gap at 15722; the codes are never renumbered.
    EXPECT_EQ(Ids(hid), (QList<int>{15721, 15723, 15724}));
    for (const auto& it : hid.itms) {
        if (it.id == CDstLstBldr::kDefFldr) continue;
        SCOPED_TRACE(it.txt.toStdString());
        // The business logic's folder index is the code minus kDefFldr minus 1. For Beta that is
        // 15723 − 15721 − 1 = 1.
        EXPECT_EQ(bus->GtDstFldrByIdx(it.id - CDstLstBldr::kDefFldr - 1), it.pth);
    }
    // The business logic object comes from GtBusLgc, not from the fixture, so its options and
    // folders are cleared here to keep them from later tests.
    bus->ClrSelDstOpts();
    bus->ClrDstFldrs();
}

TEST_F(DstLstBldrTest, RebuiltListSettlesOnTheDestinationOrKeepsIt)
{
    CDstLstBldr::Rslt act;
    // Action items carry ids kNoAct + 1, 2, 4 and 8, so a current destination of 4 is found at
    // position 2.
    for (int a : {1, 2, 4, 8}) act.itms.push_back({CDstLstBldr::kNoAct + a, CDstLstBldr::ActTxt(a), 0, {}});
    CDstLstBldr::Rslt fld;
    fld.fldrs = true;
    fld.itms = {{15721, QStringLiteral("Default Folder"), 165, {}},
                {15723, QStringLiteral("/.../Beta/"), 165, QStringLiteral("/u/Beta/")},
                {15724, QStringLiteral("/.../Gamma/"), 165, QStringLiteral("/u/Gamma/")}};
    const CDstLstBldr::Rslt none;
    struct Row {
        const char* nme;
        const CDstLstBldr::Rslt& r;
        int cur;
        const char* prv;
        int want;
    };
    const Row rows[] = {
        {"action of the current destination", act, 4, "", 2},
        {"unknown action: the first", act, 16, "", 0},
        {"no action at all: nothing, destination kept", none, 4, "", -1},
        {"folder selected before, other case", fld, 0, "/.../GAMMA/", 2},
        {"folder by its code when one is hidden", fld, 2, "", 1},
        {"default folder", fld, 0, "", 0},
        {"code gone, position in range", fld, 1, "", 1},
        {"nothing fits: the first", fld, 9, "/.../Gone/", 0},
    };
    for (const Row& rw : rows) {
        SCOPED_TRACE(rw.nme);
        // For folders, cur is an offset from kDefFldr, so 2 finds 15723 at position 1. The
        // previous text is matched regardless of case first. When neither fits but cur is in
        // range, cur is used as the position; otherwise position 0. An empty list gives -1.
        EXPECT_EQ(CDstLstBldr::SelPos(rw.r, rw.cur, QString::fromLatin1(rw.prv)), rw.want);
    }
}

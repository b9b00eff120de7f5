// The Add/Remove Destination Options page: the actions a destination driver's capability bits
// and file name offer, the system folders' entries, the first-refresh rule, Add and Remove
// (one action always stays), OK storing the choice and Cancel putting it back.
#include "OptFx.h"

#include "DstFakes.h"
#include "controls/CIcnLstBx.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "options/CAddHideDestinationOptions.h"

#include <QPushButton>

using namespace opttest;

namespace {

class AddHdTest : public OptFx {
protected:
    // The list is emptied and the current index set back to 0 before the base TearDown, because
    // the list was handed raw pointers to the fakes that m_drvs owns and destroys with the
    // fixture.
    void TearDown() override
    {
        GtDrvFctry()->GtDstLst()->RmvAll();
        GlblSt::CurDstDrvIdx = 0;
        OptFx::TearDown();
    }
    // The drivers become the destination list; cur is the current one.
    void Drvs(std::vector<std::unique_ptr<tltest::FakeDrv>> drvs, int cur)
    {
        CDrvLst* lst = GtDrvFctry()->GtDstLst();
        // The list is cleared before m_drvs is replaced, so the old fakes are released only after
        // the list no longer holds them. The list only ever gets d.get(); ownership stays with
        // m_drvs.
        lst->RmvAll();
        m_drvs = std::move(drvs);
        for (auto& d : m_drvs) lst->Ad(d.get());
        GlblSt::CurDstDrvIdx = cur;
    }
    CAddHideDestinationOptions& Pg(CSlyOptionsSheet& s)
    {
        // Page index 6 is this page. A failed switch only marks the test failed and still returns
        // the page pointer.
        EXPECT_TRUE(s.StActvPg(6));
        return *s.AdHdPg();
    }
    // sel and avl join the item texts of the selected and the available list with '|', so one
    // string compare checks both content and order.
    static QString sel(const CAddHideDestinationOptions& p) { return CAddHideDestinationOptions::Txts(*p.SelLst()).join('|'); }
    static QString avl(const CAddHideDestinationOptions& p) { return CAddHideDestinationOptions::Txts(*p.AvlLst()).join('|'); }
    static QList<quint32> ids(const CIcnLstBx& l)
    {
        QList<quint32> out;
        for (int i = 0; i < l.count(); ++i) out << l.GtItmId(i);
        return out;
    }
    std::vector<std::unique_ptr<tltest::FakeDrv>> m_drvs;
};

std::unique_ptr<tltest::FakeDrv> prd(const char* fl, int cap)
{
    // The fake's file name and its second string are both fl; cap is its capability bits.
    return std::make_unique<tltest::FakeDrv>(CDriver::kPrd, QString::fromLatin1(fl), QString::fromLatin1(fl), cap);
}

}  // namespace

// Each case puts its driver at index 1 and makes it current, behind an "Other.prd" at 0, so the
// page must read the current driver, not the first one. With nothing stored, every offered action
// is selected and the available list is empty. Add is off, and Remove is on only when more than
// one action is offered. The same bits 4|8 offer "Add Notes" for "Cards.prd" but not for
// "MyExcel.PRD".
TEST_F(AddHdTest, TheDriversBitsAndNameDecideTheActionsAllSelectedWhileNothingIsStored)
{
    struct Case {
        const char* name;
        const char* fl;
        int cap;
        const char* acts;
        QList<quint32> ids;
    };
    const Case cases[] = {
        {"home and business", "Contacts.prd", 1 | 2,
         "Add Contact + Resume (Biz)|Add Contact (Biz)|Add Contact + Resume (Home)|Add Contact (Home)",
         {15701, 15702, 15704, 15708}},
        {"notes and links", "Cards.prd", 4 | 8, "Add Notes|Add Links|Add Links + Notes", {15716, 15732, 15764}},
        {"a spreadsheet never adds notes", "MyExcel.PRD", 4 | 8, "Add Links|Add Links + Notes", {15732, 15764}},
        {"links alone", "Cards.prd", 8, "Add Links", {15732}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so each case starts from the fixture's fresh state. ClrSelDstOpts
        // empties the stored choice, which is what makes the first refresh select everything.
        SetUp();
        bus.ClrSelDstOpts();
        std::vector<std::unique_ptr<tltest::FakeDrv>> d;
        d.push_back(prd("Other.prd", 1));
        d.push_back(prd(c.fl, c.cap));
        Drvs(std::move(d), 1);
        auto s = Sht();
        CAddHideDestinationOptions& p = Pg(*s);
        EXPECT_EQ(sel(p), QString::fromLatin1(c.acts));
        EXPECT_EQ(avl(p), QString());
        EXPECT_EQ(ids(*p.SelLst()), c.ids);
        EXPECT_EQ(bus.GtSelDstOptCnt(), c.ids.size()) << "the first refresh selects what it offers";
        EXPECT_FALSE(p.AddBtn()->isEnabled());
        EXPECT_EQ(p.RmvBtn()->isEnabled(), c.ids.size() > 1) << "the last action stays";
        s->reject();
    }
}

TEST_F(AddHdTest, AStoredChoiceSplitsTheListsAddAndRemoveMoveAndTheLastOneStays)
{
    std::vector<std::unique_ptr<tltest::FakeDrv>> d;
    d.push_back(prd("Cards.prd", 4 | 8));
    Drvs(std::move(d), 0);
    // The stored value is one action followed by the separator. That action is selected, and the
    // other offered actions are available in their offer order.
    stIni("ADDHIDE_SECTION", "Cards_KEY_ADD_HIDE_DEST_LIST", QStringLiteral("Add Links\u00BB"));
    bus.ClrSelDstOpts();
    auto s = Sht();
    CAddHideDestinationOptions& p = Pg(*s);
    EXPECT_EQ(sel(p), QStringLiteral("Add Links"));
    EXPECT_EQ(avl(p), QStringLiteral("Add Notes|Add Links + Notes"));
    EXPECT_FALSE(p.RmvBtn()->isEnabled());
    // With one action selected, Remove is disabled and calling it anyway changes nothing.
    p.AdHdRmv();
    EXPECT_EQ(sel(p), QStringLiteral("Add Links")) << "one action always stays selected";

    p.AvlLst()->StCurSel(1);
    // Adding available item 1 ("Add Links + Notes") appends it to the selected list and updates
    // bus at once. The available selection moves to the item before, index 0.
    p.AdHdAdd();
    EXPECT_EQ(sel(p), QStringLiteral("Add Links|Add Links + Notes"));
    EXPECT_EQ(p.AvlLst()->GtCurSel(), 0) << "the item before takes the selection";
    EXPECT_EQ(bus.IsSelDstOpt(QStringLiteral("Add Links + Notes")), 1) << "changed at once";
    p.AdHdAdd();
    EXPECT_EQ(avl(p), QString());
    EXPECT_FALSE(p.AddBtn()->isEnabled());
    EXPECT_TRUE(p.RmvBtn()->isEnabled());
    p.SelLst()->StCurSel(0);
    // Removing selected item 0 ("Add Links") leaves "Add Links + Notes|Add Notes". The removed
    // action moves to the available list and is selected there, and its id leaves with it.
    p.AdHdRmv();
    EXPECT_EQ(sel(p), QStringLiteral("Add Links + Notes|Add Notes"));
    EXPECT_EQ(avl(p), QStringLiteral("Add Links"));
    EXPECT_EQ(p.AvlLst()->GtCurSel(), 0) << "the moved action is selected";
    EXPECT_EQ(bus.IsSelDstOpt(QStringLiteral("Add Links")), 0);
    EXPECT_EQ(ids(*p.SelLst()), (QList<quint32>{15764, 15716})) << "ids travel with their actions";

    s->accept();
    EXPECT_EQ(ini("ADDHIDE_SECTION", "Cards_KEY_ADD_HIDE_DEST_LIST"), QStringLiteral("Add Links + Notes\u00BBAdd Notes\u00BB"));
}

// The bus starts with Notes, then Links. One Add and one Remove change that list. The ASSERT_NE
// checks it really differs before Cancel, so the restore is visible. After reject the list is
// Links, Notes, and the stored key stays absent.
TEST_F(AddHdTest, CancelPutsTheChoiceBackAsThePageFoundIt)
{
    std::vector<std::unique_ptr<tltest::FakeDrv>> d;
    d.push_back(prd("Cards.prd", 4 | 8));
    Drvs(std::move(d), 0);
    bus.ClrSelDstOpts();
    bus.AddSelDstOpt(QStringLiteral("Add Notes"));
    bus.AddSelDstOpt(QStringLiteral("Add Links"));
    auto s = Sht();
    CAddHideDestinationOptions& p = Pg(*s);
    p.AdHdAdd();
    p.AdHdRmv();
    ASSERT_NE(bus.GtSelDstOptLst(), (QStringList{QStringLiteral("Add Links"), QStringLiteral("Add Notes")}));
    s->reject();
    EXPECT_EQ(bus.GtSelDstOptLst(), (QStringList{QStringLiteral("Add Links"), QStringLiteral("Add Notes")}));
    EXPECT_EQ(ini("ADDHIDE_SECTION", "Cards_KEY_ADD_HIDE_DEST_LIST"), QStringLiteral("<absent>"));
}

TEST_F(AddHdTest, TheSystemFoldersOfferTheDefaultFolderAndEachFolderWithADisplayPath)
{
    std::vector<std::unique_ptr<tltest::FakeDrv>> d;
    d.push_back(prd("Cards.prd", 15));
    // With one driver, index 1 names the entry after the drivers, the system folders.
    Drvs(std::move(d), 1);
    const QChar sep(0xBB);
    // "plain" has no separators, so it gets no display path and no entry. "/home/u/Sales" is shown
    // as "/.../u/Sales", keeping its last two parts.
    ASSERT_EQ(WrtDstFldrs(QStringList{QStringLiteral("/home/u/Sales"), QStringLiteral("plain"), QStringLiteral("/srv/Out")}.join(sep) + sep), 1);
    bus.ClrSelDstOpts();
    auto s = Sht();
    CAddHideDestinationOptions& p = Pg(*s);
    EXPECT_EQ(sel(p), QStringLiteral("Default Folder|/.../u/Sales|/.../srv/Out"));
    EXPECT_EQ(ids(*p.SelLst()), (QList<quint32>{15721, 15722, 15723})) << "a folder without a display path takes no id";
    // OK stores the three entries in the reverse of the shown order, each followed by the
    // separator.
    s->accept();
    EXPECT_EQ(ini("ADDHIDE_SECTION", "System Folders_KEY_ADD_HIDE_DEST_LIST"),
              QStringLiteral("/.../srv/Out\u00BB/.../u/Sales\u00BBDefault Folder\u00BB"));
}

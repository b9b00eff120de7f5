// The options sheet: its modes, the task panel, the remembered page, the title and the help
// topics, and how OK and Cancel reach the pages (only the pages shown write anything).
#include "OptFx.h"

#include "controls/CEdtLstCtrl.h"
#include "options/CBlackListPage.h"
#include "options/COptShtRnr.h"
#include "options/CQvMiscSettingsPage.h"
#include "options/CSetupJobsranks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace opttest;

namespace {

// The task panel as "group: link, link | group: ...", the selected link marked with "*".
QString pnl(const CSlyOptionsSheet& s)
{
    // Builds the panel string group by group. Expanded groups get "+" and the current link gets
    // "*": one expanded group whose only link is current reads "Preferences+: *Setup Status/ Job
    // Categories".
    QStringList grps;
    const QTreeWidget* t = s.TskPnl();
    for (int g = 0; g < t->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* grp = t->topLevelItem(g);
        QStringList lnks;
        for (int i = 0; i < grp->childCount(); ++i)
            lnks << (t->currentItem() == grp->child(i) ? QStringLiteral("*") : QString()) + grp->child(i)->text(0);
        grps << grp->text(0) + (grp->isExpanded() ? QStringLiteral("+") : QString()) + QStringLiteral(": ") +
                    lnks.join(QStringLiteral(", "));
    }
    return grps.join(QStringLiteral(" | "));
}

// Uses OptFx's helpers (Sht, ini, stIni, wrk, bxs, wnds, bus and the box function) without adding
// any.
class SheetTest : public OptFx {};

}  // namespace

TEST_F(SheetTest, ModeZeroShowsOneGroupWithTheStatusPageAndItsHelpTopic)
{
    // GtActvIdx is a page's index in the sheet's full page set, not its position. Mode 0 holds one
    // page, yet that page reports 2, the index the Setup Status page has in mode 1's panel. A
    // remembered page of 3 is not in mode 0, so the start page stays.
    auto s = Sht(0, 3);
    EXPECT_EQ(s->GtPgCnt(), 1);
    EXPECT_EQ(s->GtActvIdx(), 2) << "a remembered page the sheet lacks leaves the start page";
    EXPECT_EQ(pnl(*s), QStringLiteral("Preferences+: *Setup Status/ Job Categories"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Talentra Options - Setup Status / Job Categories"));
    EXPECT_EQ(CSlyOptionsSheet::HlpTpc(s->GtActvIdx()), QStringLiteral("::/Add_custom_recruitment_status.htm"));
    // isVisibleTo is asked relative to the sheet, so the buttons' state is known before the sheet
    // is ever shown.
    EXPECT_FALSE(s->Btn(COrvuPropertySheet::kIdApply)->isVisibleTo(s.get()));
    EXPECT_TRUE(s->Btn(COrvuPropertySheet::kIdHlp)->isVisibleTo(s.get()));
    EXPECT_EQ(s->Btn(COrvuPropertySheet::kIdHlp)->text(), QStringLiteral("&Help"));
}

TEST_F(SheetTest, TheRememberedPageOpensUnlessTheDestinationListAsksOrTheSheetLacksIt)
{
    // curPg is the CurPage value written to the ini before the sheet is built. frmDst raises
    // GlblSt::OptsFrmDstFlg. shwn, title and panel are what Init must produce.
    struct Case {
        const char* name;
        int curPg;
        bool frmt;  // a "Format Option" page was added
        bool frmDst;
        int shwn;
        const char* title;
        const char* panel;
    };
    // An added Format Option page takes index 7, so a remembered 7 finds it. Without that page, 7
    // falls back to page 0. The destination flag overrides a remembered 3 and opens Destination
    // Setup (4).
    const Case cases[] = {
        {"Miscellaneous", 3, false, false, 3, "Miscellaneous",
         "Preferences+: Preferred State/City/Zip, Hot Resumes, Setup Status/ Job Categories, *Miscellaneous | "
         "Options: Destination Setup, Document Setup, Add / Remove Destination Options"},
        {"Format Option", 7, true, false, 7, "Address Format",
         "Preferences: Preferred State/City/Zip, Hot Resumes, Setup Status/ Job Categories, Miscellaneous | "
         "Options+: Destination Setup, Document Setup, Add / Remove Destination Options, *Format Option"},
        {"beyond the pages", 7, false, false, 0, "Preferred State/City/Zip",
         "Preferences+: *Preferred State/City/Zip, Hot Resumes, Setup Status/ Job Categories, Miscellaneous | "
         "Options: Destination Setup, Document Setup, Add / Remove Destination Options"},
        {"from the destination list", 3, true, true, 4, "Destination Setup",
         "Preferences: Preferred State/City/Zip, Hot Resumes, Setup Status/ Job Categories, Miscellaneous | "
         "Options+: *Destination Setup, Document Setup, Add / Remove Destination Options, Format Option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reruns the fixture's SetUp so each row starts from the state the fixture builds, since
        // one test body runs every row.
        SetUp();
        QWidget frmt;
        frmt.setWindowTitle(QStringLiteral("Address Format"));
        // A global the sheet reads while it initialises; it is reset at the end of the row so no
        // later row or test inherits it.
        GlblSt::OptsFrmDstFlg = c.frmDst ? 1 : 0;
        stIni("Settings", "CurPage", QString::number(c.curPg));
        // Built by hand rather than through Sht because the caller's page must be added between
        // the setters and Init.
        CSlyOptionsSheet s(1, QStringLiteral("Talentra - Setup Keywords"), nullptr, 0);
        s.StBxFn(bxFn());
        s.StWnds(&wnds);
        if (c.frmt) s.AddPg(&frmt, CSlyOptionsSheet::kFrmtPg);
        s.Init();
        EXPECT_EQ(s.GtActvIdx(), c.shwn);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Talentra Options - ") + QString::fromLatin1(c.title));
        EXPECT_EQ(pnl(s), QString::fromLatin1(c.panel));
        // Cancel must neither write CurPage nor keep the caller's page as its child.
        s.reject();
        EXPECT_EQ(ini("Settings", "CurPage"), QString::number(c.curPg)) << "Cancel keeps the remembered page";
        EXPECT_EQ(frmt.parent(), nullptr) << "the caller's page comes back unparented";
        GlblSt::OptsFrmDstFlg = 0;
    }
}

TEST_F(SheetTest, ALinkClickShowsItsPageRetitlesTheSheetAndIsRememberedOnClose)
{
    auto s = Sht(1, 0);
    // By the checks that follow, this link brings up index 3, Miscellaneous, and the help topic
    // follows the shown index.
    s->ClkLnk(61459);
    EXPECT_EQ(s->GtActvIdx(), 3);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Talentra Options - Miscellaneous"));
    EXPECT_EQ(CSlyOptionsSheet::HlpTpc(s->GtActvIdx()), QStringLiteral("::/Miscellaneous_Setup.htm"));
    // Choosing the panel's link item (click or arrow key) reaches the same road.
    s->TskPnl()->setCurrentItem(s->TskPnl()->topLevelItem(0)->child(1));
    EXPECT_EQ(s->GtActvIdx(), 1);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Talentra Options - Hot Resumes"));
    s->ClkLnk(61459);
    s->accept();
    EXPECT_EQ(s->result(), QDialog::Accepted);
    // OK writes the page shown last (3), not the one the sheet opened on.
    EXPECT_EQ(ini("Settings", "CurPage"), QStringLiteral("3"));
}

TEST_F(SheetTest, OkWritesOnlyThePagesThatWereShown)
{
    // The sheet opens on Hot Resumes (index 1) and no other page is visited. After OK, only that
    // page's list file may exist, and none of the other pages' files or keys may be written.
    auto s = Sht(1, 1);
    CBlackListPage* ht = s->HtPg();
    CBlackListPage::AdChkRw(*ht->Lst(), QStringLiteral("Java"), true);
    s->accept();
    ASSERT_EQ(s->result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(wrk(QStringLiteral("srchblacklist.ctg"))));
    for (const char* f : {"PrefStateCity.ctg", "myjobs.ctg", "myranks.ctg"})
        EXPECT_FALSE(QFileInfo::exists(wrk(QString::fromLatin1(f)))) << f;
    for (const auto& [sctn, key] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PREFF_CITY_STATE", "KEY_PREFF_CITY"}, {"OPTIONSETTINGS", "SHOW_SPLASH_SCREEN"},
             {"OPTIONSETTINGS", "Chk_FileType"}, {"OPTIONSETTINGS", "Key_Date_Filter_Criteria"}})
        EXPECT_EQ(ini(sctn, key), QStringLiteral("<absent>")) << key;
}

TEST_F(SheetTest, AMiscellaneousVetoKeepsItShownAndAppliesNoPage)
{
    auto s = Sht(1, 1);
    CBlackListPage::AdChkRw(*s->HtPg()->Lst(), QStringLiteral("Java"), true);
    s->ClkLnk(61459);
    CQvMiscSettingsPage* misc = s->MiscPg();
    // Switching the date mode while the days text is empty shows one kDysMsg box.
    misc->OnDtMd(2);
    ASSERT_EQ(bxs, QStringList{QString::fromLatin1(CQvMiscSettingsPage::kDysMsg)}) << "an empty days text in its mode";
    qobject_cast<QLineEdit*>(misc->Ctl(CQvMiscSettingsPage::kIdDysEdt))->setText(QStringLiteral("0"));

    QLineEdit* dys = qobject_cast<QLineEdit*>(misc->Ctl(CQvMiscSettingsPage::kIdDysEdt));
    // Trying to leave Miscellaneous with "0" is refused with a second box, and the page resets the
    // text to 31.
    s->TskPnl()->setCurrentItem(s->TskPnl()->topLevelItem(0)->child(1));
    EXPECT_EQ(s->GtActvIdx(), 3) << "the page is not left";
    EXPECT_EQ(s->TskPnl()->currentItem()->text(0), QStringLiteral("Miscellaneous"));
    EXPECT_EQ(dys->text(), QStringLiteral("31"));
    dys->setText(QStringLiteral("32"));
    s->accept();
    EXPECT_NE(s->result(), QDialog::Accepted);
    // Three boxes in all: the mode switch, the refused page change, and this OK with "32".
    EXPECT_EQ(bxs, (QStringList(3, QString::fromLatin1(CQvMiscSettingsPage::kDysMsg))));
    EXPECT_EQ(s->GtActvIdx(), 3);
    // A veto on one page stops every page from applying, including the Hot Resumes row added
    // before.
    EXPECT_FALSE(tltest::readBytes(wrk(QStringLiteral("srchblacklist.ctg"))).contains("Java")) << "no page applied";
    EXPECT_EQ(ini("OPTIONSETTINGS", "SHOW_SPLASH_SCREEN"), QStringLiteral("<absent>"));

    // Corrected to 31 by the refusal, the next OK goes through.
    s->accept();
    EXPECT_EQ(s->result(), QDialog::Accepted);
    EXPECT_EQ(ini("OPTIONSETTINGS", "editPrevDays"), QStringLiteral("31"));
    EXPECT_TRUE(QFileInfo::exists(wrk(QStringLiteral("srchblacklist.ctg"))));
}

TEST_F(SheetTest, AFailedSaveRefusesTheOkAndShowsThePage)
{
    // A folder where the list file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(wrk(QStringLiteral("myranks.ctg"))));
    // Opens on page 2, whose list file is myranks.ctg. The sheet then moves to Miscellaneous so
    // the failure must bring page 2 back.
    auto s = Sht(1, 2);
    s->ClkLnk(61459);
    s->accept();
    EXPECT_NE(s->result(), QDialog::Accepted);
    EXPECT_EQ(s->GtActvIdx(), 2);
    ASSERT_EQ(bxs.size(), 1);
    EXPECT_TRUE(bxs[0].contains(QStringLiteral("myranks.ctg"))) << qPrintable(bxs[0]);
    EXPECT_EQ(icns.at(0), QMessageBox::Critical);
    EXPECT_EQ(cptns.at(0), QStringLiteral("Talentra Pro v5.0"));
}

TEST_F(SheetTest, TheRunnerAddsTheCallersPageAndGivesItBack)
{
    COptShtRnr rnr;
    rnr.StWnds(&wnds);
    rnr.StBxFn(bxFn());
    auto frmt = std::make_unique<QWidget>();
    frmt->setWindowTitle(QStringLiteral("Address Format"));
    stIni("Settings", "CurPage", QStringLiteral("7"));
    QString ttl;
    // RunSht runs the sheet modally. A zero-delay timer fires inside that modal loop and finds the
    // sheet as the active modal widget. The remembered 7 makes the caller's Format page the one
    // shown, and RunSht returns 1 for OK.
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<CSlyOptionsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        ttl = s->windowTitle();
        s->accept();
    });
    EXPECT_EQ(rnr.RunSht(bus, 1, QStringLiteral("Talentra - Setup Keywords"), nullptr, frmt.get()), 1);
    EXPECT_EQ(ttl, QStringLiteral("Talentra Options - Address Format"));
    EXPECT_EQ(frmt->parent(), nullptr);
}

TEST_F(SheetTest, AfterEditListTheBusinessLogicsSheetShowsBothHalves)
{
    COptShtRnr rnr;
    rnr.StWnds(&wnds);
    rnr.StBxFn(bxFn());
    // With the runner set on the business logic, ShOptSht goes through it. The timer below
    // inspects the Setup page: after Edit List both the status list and the job list are visible,
    // and the modal flag is down again afterwards.
    bus.StOptSht(&rnr);
    stIni("Settings", "CurPage", QStringLiteral("2"));
    GlblSt::OptShwChc = 0;  // the grid's status list opened its "Edit List..." before
    QWidget own;
    bool sts = false;
    bool jb = false;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<CSlyOptionsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        sts = s->JbPg()->StsLst()->isVisibleTo(s->JbPg());
        jb = s->JbPg()->JbLst()->isVisibleTo(s->JbPg());
        s->reject();
    });
    bus.ShOptSht(&own);
    EXPECT_TRUE(sts);
    EXPECT_TRUE(jb);
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
}

// Help opens the shown page's topic (or the help file): greyed on a page with neither.
TEST_F(SheetTest, HelpIsGreyedOnAPageWhoseHelpIsNotThere)
{
    // The ini names SheetHlp.chm, and topics are looked for as files in a folder of that base name
    // beside the executable. Only the Miscellaneous topic exists there. The folder is removed
    // first so a leftover from another run cannot enable Help.
    const QString hlpDir = GtUtls()->GtExeDir() + QStringLiteral("SheetHlp");
    QDir(hlpDir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(hlpDir));
    ASSERT_TRUE(tltest::writeBytes(hlpDir + QStringLiteral("/Miscellaneous_Setup.htm"), "<html></html>"));
    stIni("HELP_FILES", "ID_MAIN_HELP_FILE", QStringLiteral("SheetHlp.chm"));
    auto s = Sht(1, 0);
    const QPushButton* hlp = s->Btn(COrvuPropertySheet::kIdHlp);
    EXPECT_FALSE(hlp->isEnabled()) << "no topic page for Preferred State/City/Zip";
    s->ClkLnk(61459);
    EXPECT_TRUE(hlp->isEnabled()) << "Miscellaneous";
    s->ClkLnk(61461);
    EXPECT_FALSE(hlp->isEnabled()) << "Hot Resumes";
    QDir(hlpDir).removeRecursively();
}

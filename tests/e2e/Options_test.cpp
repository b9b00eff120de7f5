// The options sheet as a new user meets it: the tool menu's "&Options ..." opens it, a hot word
// its list cannot keep is refused, another added and the splash box cleared with the
// keyboard, OK stores both; after a restart the
// splash shows and the sheet opens where it was left, its status page with both lists. The
// destination pages show, and an action removed from the destination lists stays removed;
// Destination Setup maps a field of the contacts driver, and a folder added in the system
// folders' transfer options is offered by the grab bar.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "core/CTlAppBs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr auto kShowLimit = 3000ms;
constexpr auto kExitLimit = 8000ms;
const QString kShtTtl = QString::fromLatin1(e2e::E2eTest::kOptsTtlPfx);

class Options : public e2e::E2eTest {
protected:
    // Ready, with its tool window in front for the keyboard.
    void waitStarted(Copy& c, e2e::ChildProcess& prog)
    {
        ASSERT_NO_FATAL_FAILURE(waitReady(c, prog, scaled(kShowLimit)));
        ASSERT_TRUE(activate(c.tool));
    }
    // A new copy ready and its sheet open at the first page, then past the four Preferences
    // links to the "Options" group, opened with Right: its pages follow.
    void opnOptsGrp(Copy& c, std::optional<e2e::WindowInfo>& sht)
    {
        ASSERT_NO_FATAL_FAILURE(waitStarted(c, startProgram()));
        sht = openOptionsSheet(c.tool);
        ASSERT_TRUE(sht);
        ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Preferred State/City/Zip")));
        ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 4));
        ASSERT_TRUE(x().key(QStringLiteral("Right")));
        std::this_thread::sleep_for(scaled(200ms));
    }
};

}  // namespace

TEST_F(Options, ToolMenuOptionsStoresAHotWordAndTheSplashChoiceAndRemembersThePage)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, startProgram()));
    auto sht = openOptionsSheet(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Preferred State/City/Zip")));
    saveScreenshot(QStringLiteral("options-sheet"), x().info(sht->id).geometry);

    // The page list has the focus: the next link is Hot Resumes; its Add button lies past
    // OK and Cancel (Help is greyed: no help ships) and the word list.
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Hot Resumes")));
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 4));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::optional<e2e::WindowInfo> nm;
    ASSERT_TRUE(waitUntil(
        [&] {
            nm = x().findOne({QStringLiteral("Enter the Keyword"), QString::fromLatin1(kWmClass), 0, true});
            return nm.has_value();
        },
        scaled(3000ms), "the name-entry dialog"));
    ASSERT_TRUE(waitUntilActive(*nm, scaled(3000ms)));
    // A word holding the list file's separator is refused with a message; the dialog stays
    // open with the word, which is then typed over.
    ASSERT_TRUE(x().type(QStringLiteral("Sales\u00BBLead")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    std::optional<e2e::WindowInfo> rfsl;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
                if (w.id != nm->id && w.id != sht->id && w.id != c.tool.id) rfsl = w;
            return rfsl.has_value();
        },
        scaled(3000ms), "the refusal of the word"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("hot-word-refused"));
    x().requestActivate(rfsl->id);
    ASSERT_TRUE(waitUntilActive(*rfsl, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(rfsl->id).viewable; }, scaled(3000ms), "the refusal closed"));
    ASSERT_TRUE(waitUntilActive(*nm, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("End")));
    ASSERT_TRUE(x().key(QStringLiteral("Shift+Home")));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().findOne({QStringLiteral("Enter the Keyword"), QString::fromLatin1(kWmClass), 0, true}); },
                          scaled(3000ms), "the name-entry dialog closed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("hot-word-added"), x().info(sht->id).geometry);

    // Back to the page list (past the Select All box, shown now that the list has a word) and
    // on to Miscellaneous; its first box is the splash's.
    ASSERT_TRUE(pressKeys(QStringLiteral("Shift+Tab"), 5));
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 2));
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Miscellaneous")));
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 3));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("miscellaneous"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    EXPECT_TRUE(workFile(QStringLiteral("srchblacklist.ctg")).startsWith("Java\xBB" "1\r\n"));
    const QByteArray ini = workFile(QStringLiteral("TLSettings.ini"));
    EXPECT_TRUE(ini.contains("SHOW_SPLASH_SCREEN=0")) << ini.constData();
    EXPECT_TRUE(ini.contains("CurPage=3")) << ini.constData();
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit), Asks::Never));

    // The next start shows the splash before the tool window.
    e2e::ChildProcess& again = startProgram();
    std::optional<e2e::WindowInfo> splsh;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                if (w.title != QLatin1String(kToolTitle)) splsh = w;
            return splsh.has_value();
        },
        scaled(kShowLimit), "the splash shown"));
    if (splsh) saveScreenshot(QStringLiteral("splash"), splsh->geometry);
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, again));
    sht = openOptionsSheet(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Miscellaneous")));
    ASSERT_TRUE(x().key(QStringLiteral("Up")));
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Setup Status / Job Categories")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("status-page-both-lists"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by Escape"));
    EXPECT_TRUE(workFile(QStringLiteral("TLSettings.ini")).contains("CurPage=2"));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit), Asks::Never));
}

TEST_F(Options, EditListOfTheStatusListOpensItsPageAloneAndTheNewStatusIsOffered)
{
    Copy c;
    std::optional<QPoint> rw;
    ASSERT_NO_FATAL_FAILURE(startWithSampleRow(c, rw));
    const e2e::WindowInfo& mn = c.mn;
    // The status cell lies right of the row number and the seven mark columns.
    const QPoint sts = mn.geometry.topLeft() + QPoint(215, rw->y());
    const QRect cell(sts - QPoint(30, 6), QSize(80, 12));

    // Return on the status cell opens its list, the first Down picks its first item: the fifth
    // is "Edit List..." (after "<Select Status>" and the three fixed statuses), and once a
    // status is added, that status.
    const auto opnLst = [&] {
        x().click(sts);
        std::this_thread::sleep_for(scaled(300ms));
        EXPECT_TRUE(x().key(QStringLiteral("Return")));
        std::this_thread::sleep_for(scaled(500ms));
        EXPECT_TRUE(pressKeys(QStringLiteral("Down"), 5));
        std::this_thread::sleep_for(scaled(300ms));
    };
    opnLst();
    saveScreenshot(QStringLiteral("status-list"), mn.geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    std::optional<e2e::WindowInfo> sht;
    ASSERT_TRUE(waitUntil(
        [&] {
            sht = x().findOne({kShtTtl + QStringLiteral("Setup Status / Job Categories"), QString::fromLatin1(kWmClass), 0, true});
            return sht.has_value();
        },
        scaled(4000ms), "the one-page sheet shown"));
    ASSERT_TRUE(waitUntilActive(*sht, scaled(3000ms)));
    ASSERT_TRUE(waitUntilPainted(sht->id, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("edit-list-sheet"), x().info(sht->id).geometry);

    // Past OK, Cancel (Help is greyed) and the status list lies the status Add button.
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 4));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::optional<e2e::WindowInfo> nm;
    ASSERT_TRUE(waitUntil(
        [&] {
            nm = x().findOne({QStringLiteral("Enter Recruitment Status"), QString::fromLatin1(kWmClass), 0, true});
            return nm.has_value();
        },
        scaled(3000ms), "the name-entry dialog"));
    ASSERT_TRUE(waitUntilActive(*nm, scaled(3000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Shortlisted")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil(
        [&] { return !x().findOne({QStringLiteral("Enter Recruitment Status"), QString::fromLatin1(kWmClass), 0, true}); },
        scaled(3000ms), "the name-entry dialog closed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("status-added"), x().info(sht->id).geometry);
    const QRect at = x().info(sht->id).geometry;
    x().click(at.topLeft() + QPoint(at.width() - 45, 20));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));
    EXPECT_TRUE(workFile(QStringLiteral("myranks.ctg")).contains("Shortlisted\xBB" "1\r\n"));

    // The list offers the new status just above "Edit List...": chosen, it is the row's.
    const QImage before = x().grab(cell);
    opnLst();
    saveScreenshot(QStringLiteral("status-list-with-new-status"), mn.geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(cell) != before; }, scaled(3000ms), "the row's status changed"));
    saveScreenshot(QStringLiteral("row-with-new-status"), mn.geometry);

    // Closing asks whether to save the grid's result: No.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit)));
}

TEST_F(Options, TheDestinationPagesShowAndRemovingAnActionIsStoredByOk)
{
    Copy c;
    std::optional<e2e::WindowInfo> sht;
    ASSERT_NO_FATAL_FAILURE(opnOptsGrp(c, sht));
    QString pg;
    for (int i = 0; i < 3 && pg != QStringLiteral("Document Setup"); ++i) {
        ASSERT_TRUE(x().key(QStringLiteral("Down")));
        std::this_thread::sleep_for(scaled(200ms));
        pg = x().info(sht->id).title.mid(kShtTtl.size());
    }
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Document Setup")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("document-setup"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Add / Remove Destination Options")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("add-remove-options"), x().info(sht->id).geometry);

    // Nothing stored: every action starts selected; "<< &Remove" moves the first one back.
    ASSERT_TRUE(x().key(QStringLiteral("Alt+r")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("action-removed"), x().info(sht->id).geometry);
    const QRect at = x().info(sht->id).geometry;
    x().click(at.topLeft() + QPoint(at.width() - 45, 20));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    const QString ini = settingsText();
    const QRegularExpression key(QStringLiteral("_KEY_ADD_HIDE_DEST_LIST=([^\r\n]*)"));
    const QRegularExpressionMatch m = key.match(ini);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(ini);
    EXPECT_FALSE(m.captured(1).contains(QStringLiteral("Add Contact + Resume (Biz)"))) << qPrintable(m.captured(1));
    EXPECT_TRUE(m.captured(1).contains(QStringLiteral("Add Contact (Biz)\u00BB"))) << qPrintable(m.captured(1));
    EXPECT_TRUE(m.captured(1).contains(QStringLiteral("Add Links + Notes\u00BB"))) << qPrintable(m.captured(1));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit), Asks::Never));
}

// Destination Setup: the sample contacts driver chosen in the destination box, one of its fields
// mapped to the job category with the keyboard, OK: the grab bar then offers the driver's
// actions; after a restart the sheet opens on the page with the mapping shown, and a user
// column of the grid takes one of the driver's fields from its heading's menu.
TEST_F(Options, DestinationSetupKeepsAContactsFieldMappedToTheJobCategoryAndTheGrabBarOffersTheDriversActions)
{
    Copy c;
    std::optional<e2e::WindowInfo> sht;
    ASSERT_NO_FATAL_FAILURE(opnOptsGrp(c, sht));
    // The group's first link.
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 1));
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Destination Setup")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("destination-setup"), x().info(sht->id).geometry);

    // The destination box lies past OK, Cancel and Help; typing picks the contacts driver.
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 4));
    ASSERT_TRUE(x().type(QStringLiteral("C")));
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("contacts-chosen"), x().info(sht->id).geometry);

    // Past Transfer Options into the list: its first row's value opens for editing; the
    // second choice down is the job category.
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 2));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 2));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("job-category-mapped"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    EXPECT_TRUE(settingsText().contains(QStringLiteral("LAST_SAVED_DESTPRDNAME=Contacts.prd"))) << settingsText().toStdString();
    // The first row is the field of the highest id in the map's first bucket ("Categories").
    const QByteArray cap = workFile(QStringLiteral("contacts.cap"));
    EXPECT_TRUE(cap.contains("Categories")) << cap.toHex(' ').constData();

    // The grab bar's destination box now lists the contacts driver's actions.
    const e2e::WindowInfo tool = x().info(c.tool.id);
    const QPoint box = tool.geometry.topLeft() + e2e::kDstBox;
    const QRect below(box + QPoint(-CLocastraBar::kBxW / 2, CLocastraBar::kBxH / 2 + 4), QSize(CLocastraBar::kBxW, 40));
    // What lies below the box once the screen holds still (the sheet has just closed).
    QImage bare;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage now = x().grab(below);
            const bool still = now == bare;
            bare = now;
            std::this_thread::sleep_for(scaled(200ms));
            return still;
        },
        scaled(3000ms), "the screen below the destination box still"));
    x().click(box);
    ASSERT_TRUE(waitUntil([&] { return x().grab(below) != bare; }, scaled(3000ms), "the destination menu shown"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("grab-bar-destinations"), QRect(tool.geometry.topLeft(), QSize(tool.geometry.width(), 260)));
    ASSERT_TRUE(waitUntil(
        [&] {
            x().key(QStringLiteral("Escape"));
            return waitUntil([&] { return x().grab(below) == bare; }, scaled(500ms), "the menu closed");
        },
        scaled(4000ms), "the destination menu closed"));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit), Asks::Never));

    // After a restart the sheet opens where it was left, the mapping shown.
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, startProgram()));
    sht = openOptionsSheet(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Destination Setup")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("mapping-after-restart"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by Escape"));

    // The main window's grid: a user column's heading offers the driver's field tags.
    const auto shwn = requestOverChannel(QByteArray("ACTIVATE ") + CTlAppBs::kMnFrmCls);
    ASSERT_TRUE(shwn && *shwn != "0");
    std::optional<e2e::WindowInfo> mn;
    ASSERT_TRUE(waitUntil([&] { return (mn = mainWindow(c.tool)).has_value(); }, scaled(5000ms), "the main window shown"));
    // The grid's pane (the preview below it may still be drawing under load), of the main
    // window found again each time: showing it may replace the window found first.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!(mn = mainWindow(c.tool))) return false;
            const QImage top = x().grab(QRect(mn->geometry.topLeft(), QSize(mn->geometry.width(), 300)));
            return e2e::blackShare(top) < 0.05 && e2e::countColours(top, 16) >= 16;
        },
        scaled(8000ms), "the grid pane painted"));
    saveScreenshot(QStringLiteral("main-window"), mn->geometry);
    // The grid scrolls a column per click on its horizontal bar's right arrow (at the foot of
    // the grid pane, 293 pixels down in a new user's main window). Scrolled to its end, the
    // headings from 240 pixels on are all user columns whatever the number of clicks taken:
    // the arrow is clicked until two clicks in a row move the headings no more.
    const QRect hdgs(mn->geometry.topLeft() + QPoint(0, 95), QSize(mn->geometry.width(), 16));
    const QPoint rghtArw = mn->geometry.topLeft() + QPoint(mn->geometry.width() - 8, 293);
    for (int i = 0; i < 30; ++i) {
        x().click(rghtArw);
        std::this_thread::sleep_for(scaled(50ms));
    }
    int stll = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage bfr = x().grab(hdgs);
            x().click(rghtArw);
            std::this_thread::sleep_for(scaled(300ms));
            stll = x().grab(hdgs) == bfr ? stll + 1 : 0;
            return stll == 2;
        },
        scaled(8000ms), "the grid scrolled to its last column"));
    saveScreenshot(QStringLiteral("user-columns"), mn->geometry);
    // A right click on a user column's heading offers "Ignore", then the contacts driver's own
    // fields: the first of them is taken. A click the grid missed while busy is given again.
    const QImage unmpd = x().grab(hdgs);
    const QRect mnuAt(mn->geometry.topLeft() + QPoint(240, 112), QSize(120, 60));
    const QImage noMnu = x().grab(mnuAt);
    ASSERT_TRUE(waitUntil(
        [&] {
            x().click(mn->geometry.topLeft() + QPoint(240, 103), 3);
            if (shownBelow(mnuAt, noMnu, "the field-tag menu shown")) return true;
            x().key(QStringLiteral("Escape"));
            return false;
        },
        scaled(8000ms), "the field-tag menu shown"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("field-tag-menu"), mn->geometry);
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 2));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return x().grab(hdgs) != unmpd; }, scaled(3000ms), "the heading changed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("user-column-mapped"), mn->geometry);
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit), Asks::Never));
    // The column's caption is kept with the driver's field.
    EXPECT_TRUE(workFile(QStringLiteral("GridUserFieldsSts.dat")).contains("Job Title"))
        << workFile(QStringLiteral("GridUserFieldsSts.dat")).toHex(' ').constData();
}

TEST_F(Options, AFolderAddedAndSavedInSystemFoldersTransferOptionsIsOfferedByTheGrabBar)
{
    const QString fldr = QDir(homeDir()).filePath(QStringLiteral("Resumes"));
    ASSERT_TRUE(QDir().mkpath(fldr));
    Copy c;
    std::optional<e2e::WindowInfo> sht;
    ASSERT_NO_FATAL_FAILURE(opnOptsGrp(c, sht));
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 1));
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Destination Setup")));

    // The destination box lies past OK and Cancel (Help is greyed); "System Folders" is its last item.
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 3));
    ASSERT_TRUE(x().key(QStringLiteral("End")));
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("system-folders-chosen"), x().info(sht->id).geometry);

    // Transfer Options opens the destination-folder dialog.
    const QString dlgTtl = QStringLiteral("Talentra Pro  - Destination Selection");
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 1));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::optional<e2e::WindowInfo> dlg;
    ASSERT_TRUE(waitForTitled(dlgTtl, dlg));
    ASSERT_TRUE(waitUntilActive(*dlg, scaled(3000ms)));
    ASSERT_TRUE(waitUntilPainted(dlg->id, scaled(3000ms)));
    saveScreenshot(QStringLiteral("folder-dialog"), x().info(dlg->id).geometry);

    // Past the list, Add opens the folder dialog: the folder typed, Tab to Open, taken.
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 1));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::optional<e2e::WindowInfo> brws;
    ASSERT_TRUE(waitForTitled(QStringLiteral("Select a folder"), brws));
    ASSERT_TRUE(waitUntilActive(*brws, scaled(3000ms)));
    // The path box's text is selected with the keys that move (Ctrl+A would count as typed).
    ASSERT_TRUE(x().key(QStringLiteral("Home")));
    ASSERT_TRUE(x().key(QStringLiteral("Shift+End")));
    ASSERT_TRUE(x().type(fldr));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("folder-typed"), x().info(brws->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Tab")));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Select a folder")); }, scaled(3000ms), "the folder dialog closed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("folder-added"), x().info(dlg->id).geometry);

    // From Add past Delete to Save.
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab"), 2));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(dlgTtl); }, scaled(3000ms), "the destination-folder dialog closed by Save"));
    EXPECT_EQ(workFile(QStringLiteral("destfolders.dat")), fldr.toLatin1() + "\xBB" + QByteArray(1, '\0'));
    EXPECT_TRUE(settingsText().contains(QStringLiteral("LAST_TRANSFER_FOLDER=") + fldr)) << settingsText().toStdString();

    const QRect at = x().info(sht->id).geometry;
    x().click(at.topLeft() + QPoint(at.width() - 45, 20));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    // The grab bar's destination box lists the folder after "Show in Grid": with "Show in
    // Grid" chosen first, choosing the second item shows the folder in the box.
    ASSERT_TRUE(showResultsInGrid(c.tool));
    std::this_thread::sleep_for(scaled(500ms));  // the menu gone from the screen
    const e2e::WindowInfo tool = x().info(c.tool.id);
    const QPoint box = tool.geometry.topLeft() + e2e::kDstBox;
    const QRect boxAt(box - QPoint(CLocastraBar::kBxW / 2, CLocastraBar::kBxH / 2), QSize(CLocastraBar::kBxW, CLocastraBar::kBxH));
    const QRect below(box + QPoint(-CLocastraBar::kBxW / 2, CLocastraBar::kBxH / 2 + 4), QSize(CLocastraBar::kBxW, 40));
    const QImage bare = x().grab(below);
    const QImage grdBox = x().grab(boxAt);
    x().click(box);
    ASSERT_TRUE(waitUntil([&] { return x().grab(below) != bare; }, scaled(3000ms), "the destination menu shown"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("grab-bar-destinations"), QRect(tool.geometry.topLeft(), QSize(tool.geometry.width(), 200)));
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 2));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(boxAt) != grdBox && x().grab(below) == bare; }, scaled(3000ms),
                          "the folder chosen in the destination box"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("folder-chosen"), QRect(tool.geometry.topLeft(), QSize(tool.geometry.width(), 120)));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit), Asks::Never));
}

// Destination Setup as a new user meets it: the options sheet's "Destination Setup" link, the
// sample contacts driver chosen in the destination box, one of its fields mapped to the job
// category with the keyboard, OK: the grab bar then offers the driver's actions; after a
// restart the sheet opens on the page with the mapping shown, and a user column of the grid
// takes one of the driver's fields from its heading's menu.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "core/CTlAppBs.h"

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr auto kShowLimit = 3000ms;
constexpr auto kExitLimit = 8000ms;

class DestinationSetup : public e2e::E2eTest {
protected:
    // Ready, with its tool window in front for the keyboard.
    void waitStarted(Copy& c, e2e::ChildProcess& prog)
    {
        ASSERT_NO_FATAL_FAILURE(waitReady(c, prog, scaled(kShowLimit)));
        ASSERT_TRUE(activate(c.tool));
    }
};

}  // namespace

TEST_F(DestinationSetup, AContactsFieldMappedToTheJobCategoryIsKeptAndTheGrabBarOffersTheDriversActions)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, startProgram()));
    auto sht = openOptionsSheet(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Preferred State/City/Zip")));

    // Past the four Preferences links to the "Options" group, opened with Right: its first
    // link is Destination Setup.
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 4));
    ASSERT_TRUE(x().key(QStringLiteral("Right")));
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
    ASSERT_TRUE(waitUntilPainted(mn->id, scaled(5000ms)));
    mn = x().info(mn->id);
    saveScreenshot(QStringLiteral("main-window"), mn->geometry);
    // The grid scrolls a column per click on its horizontal bar's right arrow (at the foot of
    // the grid pane, 293 pixels down in a new user's main window): 27 clicks bring the user
    // columns in.
    for (int i = 0; i < 27; ++i) {
        x().click(mn->geometry.topLeft() + QPoint(mn->geometry.width() - 8, 293));
        std::this_thread::sleep_for(scaled(50ms));
    }
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("user-columns"), mn->geometry);
    // The first user column follows "Link"; a right click on its heading offers "Ignore", then
    // the contacts driver's own fields: the first of them is taken.
    const QRect hdgs(mn->geometry.topLeft() + QPoint(0, 95), QSize(mn->geometry.width(), 16));
    const QImage unmpd = x().grab(hdgs);
    const QRect mnuAt(mn->geometry.topLeft() + QPoint(240, 112), QSize(120, 60));
    const QImage noMnu = x().grab(mnuAt);
    x().click(mn->geometry.topLeft() + QPoint(240, 103), 3);
    ASSERT_TRUE(waitUntil([&] { return x().grab(mnuAt) != noMnu; }, scaled(3000ms), "the field-tag menu shown"));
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

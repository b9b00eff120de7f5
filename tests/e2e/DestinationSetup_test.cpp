// Destination Setup as a new user meets it: the options sheet's "Destination Setup" link, the
// sample contacts driver chosen in the destination box, one of its fields mapped to the job
// category with the keyboard, OK: the grab bar then offers the driver's actions; after a
// restart the sheet opens on the page with the mapping shown, and a user column of the grid
// takes one of the driver's fields from its heading's menu.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "core/CTlAppBs.h"
#include "platform/InstanceChannel.h"

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr auto kShowLimit = 3000ms;
const QString kShtTtl = QStringLiteral("Talentra Options - ");

class DestinationSetup : public e2e::E2eTest {
protected:
    void waitStarted(e2e::ChildProcess& prog, std::optional<e2e::WindowInfo>& tool)
    {
        tool = waitForToolWindow(prog, scaled(kShowLimit));
        ASSERT_TRUE(tool);
        ASSERT_TRUE(waitForLog(kInitCompleted, scaled(kShowLimit)));
        ASSERT_TRUE(waitUntil(
            [&] {
                x().requestActivate(tool->id);
                return waitUntilActive(*tool, scaled(300ms));
            },
            scaled(4000ms), "the tool window active"));
    }
    // The tool menu's "&Options ...": the sheet once shown.
    std::optional<e2e::WindowInfo> opnSht(const e2e::WindowInfo& tool)
    {
        x().click(tool.geometry.topLeft() + e2e::tlMnuBtn(tool.geometry.width()));
        std::this_thread::sleep_for(scaled(300ms));
        EXPECT_TRUE(x().key(QStringLiteral("Down")));
        EXPECT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> sht;
        EXPECT_TRUE(waitUntil(
            [&] {
                for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                    if (w.title.startsWith(kShtTtl)) sht = w;
                return sht.has_value();
            },
            scaled(4000ms), "the options sheet shown"));
        if (sht) {
            EXPECT_TRUE(waitUntilActive(*sht, scaled(3000ms)));
            EXPECT_TRUE(waitUntilPainted(sht->id, scaled(3000ms)));
        }
        return sht;
    }
    testing::AssertionResult onPg(const e2e::WindowInfo& sht, const QString& pg)
    {
        return waitUntil([&] { return x().info(sht.id).title == kShtTtl + pg; }, scaled(3000ms),
                         qPrintable(QStringLiteral("the page ") + pg));
    }
    bool keys(const QString& key, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (!x().key(key)) return false;
            std::this_thread::sleep_for(scaled(100ms));
        }
        return true;
    }
    QByteArray wrkFl(const QString& name) const
    {
        QFile f(workDir() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Asks the running copy over its instance channel to show its main window.
    bool shwMnWnd()
    {
        const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", userEnv().value(QStringLiteral("XDG_RUNTIME_DIR")).toUtf8());
        InstanceChannel client(QStringLiteral("TalentraPro Map"));
        const auto answer = client.request(QByteArray("ACTIVATE ") + CTlAppBs::kMnFrmCls, 10000);
        qputenv("XDG_RUNTIME_DIR", old);
        return answer && *answer != "0";
    }
    void cls(e2e::ChildProcess& prog, const e2e::WindowInfo& tool)
    {
        const QRect at = x().info(tool.id).geometry;
        x().click(at.topLeft() + QPoint(at.width() - 9 - 8, 7));
        ASSERT_TRUE(waitForExit(prog, scaled(8000ms)));
    }
};

}  // namespace

TEST_F(DestinationSetup, AContactsFieldMappedToTheJobCategoryIsKeptAndTheGrabBarOffersTheDriversActions)
{
    e2e::ChildProcess& prog = startProgram();
    std::optional<e2e::WindowInfo> tool;
    ASSERT_NO_FATAL_FAILURE(waitStarted(prog, tool));
    auto sht = opnSht(*tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Preferred State/City/Zip")));

    // Past the four Preferences links to the "Options" group, opened with Right: its first
    // link is Destination Setup.
    ASSERT_TRUE(keys(QStringLiteral("Down"), 4));
    ASSERT_TRUE(x().key(QStringLiteral("Right")));
    ASSERT_TRUE(keys(QStringLiteral("Down"), 1));
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Destination Setup")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("destination-setup"), x().info(sht->id).geometry);

    // The destination box lies past OK, Cancel and Help; typing picks the contacts driver.
    ASSERT_TRUE(keys(QStringLiteral("Tab"), 4));
    ASSERT_TRUE(x().type(QStringLiteral("C")));
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("contacts-chosen"), x().info(sht->id).geometry);

    // Past Transfer Options into the list: its first row's value opens for editing; the
    // second choice down is the job category.
    ASSERT_TRUE(keys(QStringLiteral("Tab"), 2));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(keys(QStringLiteral("Down"), 2));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("job-category-mapped"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    EXPECT_TRUE(settingsText().contains(QStringLiteral("LAST_SAVED_DESTPRDNAME=Contacts.prd"))) << settingsText().toStdString();
    // The first row is the field of the highest id in the map's first bucket ("Categories").
    const QByteArray cap = wrkFl(QStringLiteral("contacts.cap"));
    EXPECT_TRUE(cap.contains("Categories")) << cap.toHex(' ').constData();

    // The grab bar's destination box now lists the contacts driver's actions.
    tool = x().info(tool->id);
    const QPoint box = tool->geometry.topLeft() + e2e::kDstBox;
    const QRect below(box + QPoint(-CLocastraBar::kBxW / 2, CLocastraBar::kBxH / 2 + 4), QSize(CLocastraBar::kBxW, 40));
    const QImage bare = x().grab(below);
    x().click(box);
    ASSERT_TRUE(waitUntil([&] { return x().grab(below) != bare; }, scaled(3000ms), "the destination menu shown"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("grab-bar-destinations"), QRect(tool->geometry.topLeft(), QSize(tool->geometry.width(), 260)));
    ASSERT_TRUE(waitUntil(
        [&] {
            x().key(QStringLiteral("Escape"));
            return waitUntil([&] { return x().grab(below) == bare; }, scaled(500ms), "the menu closed");
        },
        scaled(4000ms), "the destination menu closed"));
    ASSERT_NO_FATAL_FAILURE(cls(prog, *tool));

    // After a restart the sheet opens where it was left, the mapping shown.
    e2e::ChildProcess& again = startProgram();
    ASSERT_NO_FATAL_FAILURE(waitStarted(again, tool));
    sht = opnSht(*tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Destination Setup")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("mapping-after-restart"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by Escape"));

    // The main window's grid: a user column's heading offers the driver's field tags.
    ASSERT_TRUE(shwMnWnd());
    std::optional<e2e::WindowInfo> mn;
    ASSERT_TRUE(waitUntil([&] { return (mn = mainWindow(*tool)).has_value(); }, scaled(5000ms), "the main window shown"));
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
    ASSERT_TRUE(keys(QStringLiteral("Down"), 2));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return x().grab(hdgs) != unmpd; }, scaled(3000ms), "the heading changed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("user-column-mapped"), mn->geometry);
    ASSERT_NO_FATAL_FAILURE(cls(again, *tool));
    // The column's caption is kept with the driver's field.
    EXPECT_TRUE(wrkFl(QStringLiteral("GridUserFieldsSts.dat")).contains("Job Title"))
        << wrkFl(QStringLiteral("GridUserFieldsSts.dat")).toHex(' ').constData();
}

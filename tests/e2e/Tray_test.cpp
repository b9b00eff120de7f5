// The tool window's tray icon on a desktop with a notification area: a click on the icon hides
// the tool window and the next one shows it again; the caption bar's hide button hides it and
// the icon brings it back; the tool window shows its caption buttons, menu button and Grab
// button.
#include "E2eTest.h"

#include "mainwnd/COptionsBar.h"
#include "mainwnd/CTlDlg.h"

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr QSize kScreen(1280, 1024);
// The tray host's place: the icon fills its 24 x 24 pixels.
constexpr QPoint kTrayAt(kScreen.width() - 40, kScreen.height() - 40);
constexpr QPoint kIcon = kTrayAt + QPoint(12, 12);
// Longer than the desktop's double-click time.
constexpr auto kDblClk = 700ms;

class TrayIcon : public e2e::E2eTest {
protected:
    void TearDown() override
    {
        m_host.stop();
        E2eTest::TearDown();
    }
    // The notification area, before the program starts, as a desktop panel would be.
    void startTray()
    {
        e2e::ChildProcess::Options o;
        o.program = QStringLiteral(TL_TRAY_HOST);
        o.args = {QString::number(kTrayAt.x()), QString::number(kTrayAt.y())};
        o.env = userEnv();
        o.env.insert(QStringLiteral("DISPLAY"), desktop().display());
        o.outputFile = outputDir() + QStringLiteral("/tray.out");
        ASSERT_TRUE(m_host.start(o)) << qPrintable(m_host.errorString());
        std::this_thread::sleep_for(scaled(300ms));
    }
    bool docked() const
    {
        QFile f(outputDir() + QStringLiteral("/tray.out"));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("docked");
    }
    bool toolShown(const e2e::WindowInfo& tool) { return x().info(tool.id).viewable; }

    e2e::ChildProcess m_host;
};

}  // namespace

TEST_F(TrayIcon, ClickingTheIconHidesAndShowsTheToolWindow)
{
    ASSERT_NO_FATAL_FAILURE(startTray());
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(5000ms)));
    const e2e::WindowInfo& tool = c.tool;
    ASSERT_TRUE(waitUntil([&] { return docked(); }, scaled(5000ms), "the icon docked in the tray"));
    ASSERT_TRUE(waitUntilPainted(tool.id, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("tool-window"), tool.geometry);

    x().click(kIcon);
    EXPECT_TRUE(waitUntil([&] { return !toolShown(tool); }, scaled(3000ms), "the tool window hidden"));
    // Two clicks in quick succession are a double click, which the icon leaves alone.
    std::this_thread::sleep_for(kDblClk);
    x().click(kIcon);
    EXPECT_TRUE(waitUntil([&] { return toolShown(tool); }, scaled(3000ms), "the tool window shown again"));

    // The caption bar's second button hides it; the icon brings it back.
    const QRect at = x().info(tool.id).geometry;
    const int barLeft = at.width() - 9 - 4 * COptionsBar::kBtnW;
    x().click(at.topLeft() + QPoint(barLeft + COptionsBar::kBtnW + COptionsBar::kBtnW / 2, 6));
    EXPECT_TRUE(waitUntil([&] { return !toolShown(tool); }, scaled(3000ms), "hidden by its hide button"));
    saveScreenshot(QStringLiteral("hidden"));
    std::this_thread::sleep_for(kDblClk);
    x().click(kIcon);
    EXPECT_TRUE(waitUntil([&] { return toolShown(tool); }, scaled(3000ms), "shown from the tray"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("shown-again"));

    EXPECT_TRUE(closeKeepingNothing(c, scaled(5000ms), Asks::Never));
}

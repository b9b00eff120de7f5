// The program file as a user meets it on an X11 desktop: it starts with its tool window, the
// keyword box takes what the user types, a second start only brings the first copy's tool
// window forward, and closing the tool window ends the program with its shut-down log lines,
// the windows' placements and the destination shown saved.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "platform/WindowPlacement.h"

#include <QFile>

#include <iostream>
#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;
using e2e::kGrabBtn;

namespace {

// The tool window must be on screen this soon after the program file starts (stretched for
// sanitized builds and busy machines only, so it still catches a start that waits on
// something, such as a splash pause or a blocking probe).
constexpr auto kShowLimit = 2000ms;
// Ending the program is quick; the limit only keeps a hang from stalling the run.
constexpr auto kExitLimit = 5000ms;

// A point inside the keyword box: the box lies right of its label on the full layout's
// lower row, which starts 55 pixels down; the window's middle column is always inside it.
QPoint kwdBoxPoint(const e2e::WindowInfo& tool) { return tool.geometry.topLeft() + QPoint(tool.geometry.width() / 2, 65); }

class ToolWindow : public e2e::E2eTest {
protected:
    // The started program's tool window, shown, initialised and active.
    void waitStarted(e2e::ChildProcess& prog, std::optional<e2e::WindowInfo>& tool)
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(waitReady(c, prog, scaled(kShowLimit)));
        tool = c.tool;
        ASSERT_TRUE(waitUntilActive(c.tool, scaled(2000ms)));
    }
};

}  // namespace

TEST_F(ToolWindow, ShowsWithinTwoSecondsAndItsKeywordBoxTakesTypedText)
{
    const auto limit = scaled(kShowLimit);
    const auto started = std::chrono::steady_clock::now();
    e2e::ChildProcess& prog = startProgram();
    const auto tool = waitForToolWindow(prog, limit);
    ASSERT_TRUE(tool) << "no tool window within " << limit.count() << " ms";
    std::cout << "tool window shown after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()
              << " ms\n";
    EXPECT_EQ(tool->geometry.size(), QSize(CTlDlg::kFllW, CTlDlg::kFllH));
    EXPECT_TRUE(waitForLog(kInitCompleted, scaled(kShowLimit)));

    x().click(kwdBoxPoint(*tool));
    ASSERT_TRUE(waitUntilActive(*tool, scaled(2000ms)));
    // Shifted characters, punctuation and a letter outside the keyboard layout.
    const QString typed = QStringLiteral("C++ & Java, Jos\u00e9 (SQL)");
    ASSERT_TRUE(x().type(typed));
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+A")));
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+C")));
    std::optional<QString> copied;
    EXPECT_TRUE(waitUntil([&] { return (copied = x().clipboardText(200ms)) == typed; }, scaled(3000ms),
                          "the typed keywords on the clipboard"))
        << "clipboard: " << qPrintable(copied.value_or(QStringLiteral("<nothing>")));
    saveScreenshot(QStringLiteral("typed"));
}

TEST_F(ToolWindow, SecondStartBringsTheFirstCopysToolWindowForwardAndLeaves)
{
    e2e::ChildProcess& first = startProgram();
    std::optional<e2e::WindowInfo> tool;
    ASSERT_NO_FATAL_FAILURE(waitStarted(first, tool));
    // The user minimises it (which hides the tool window) and starts the program again. On a
    // loaded machine the start-up's last steps (activation, window flags) can still be on their
    // way and bring a window minimised that early back, so the request is repeated until it holds.
    auto lstReq = std::chrono::steady_clock::time_point{};
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!x().info(tool->id).viewable) return true;
            if (std::chrono::steady_clock::now() - lstReq > scaled(500ms)) {
                x().requestIconify(tool->id);
                lstReq = std::chrono::steady_clock::now();
            }
            return false;
        },
        scaled(4000ms), "the tool window to go"));

    e2e::ChildProcess& second = startProgram();
    ASSERT_TRUE(waitForExit(second, scaled(kExitLimit)));
    EXPECT_TRUE(waitUntil([&] { return x().info(tool->id).viewable && x().activeWindow() == tool->id; }, scaled(2000ms),
                          "the first copy's tool window to come back active"));
    EXPECT_TRUE(waitUntilPainted(tool->id, scaled(3000ms)));
    EXPECT_TRUE(first.running());
    // One tool window, the first copy's; the second copy never started up.
    EXPECT_EQ(x().find({QString::fromLatin1(kToolTitle), QString::fromLatin1(kWmClass), 0, true}).size(), 1u);
    EXPECT_EQ(programLog().count(QStringLiteral("#### Init Instance Called #### ")), 1);
    EXPECT_EQ(programLog().count(kExitCalled), 0);
}

TEST_F(ToolWindow, PaintsItsWindow)
{
    e2e::ChildProcess& prog = startProgram();
    const auto tool = waitForToolWindow(prog, scaled(kShowLimit));
    ASSERT_TRUE(tool);
    // The tool window draws a light gradient with its caption text and the keyword box.
    EXPECT_TRUE(waitUntilPainted(tool->id, scaled(3000ms)));
    saveScreenshot(QStringLiteral("tool"), tool->geometry);
}

// How the user closes the tool window, or another process of the user asks the program to
// end over its instance channel (chnl).
struct CloseWay {
    const char* name;
    void (*close)(e2e::XClient& x, const e2e::WindowInfo& tool);
    const char* chnl = nullptr;
};

void PrintTo(const CloseWay& w, std::ostream* os) { *os << w.name; }

class ToolWindowClose : public ToolWindow, public testing::WithParamInterface<CloseWay> {};

TEST_P(ToolWindowClose, EndsTheProgramWithItsShutDownLinesAndPlacementsSaved)
{
    e2e::ChildProcess& prog = startProgram();
    std::optional<e2e::WindowInfo> tool;
    ASSERT_NO_FATAL_FAILURE(waitStarted(prog, tool));

    // The user moves the window first: the placement saved at the end must be where it is
    // then, not where it started.
    const QPoint movedTo = tool->geometry.topLeft() + QPoint(-150, 120);
    x().requestMove(tool->id, movedTo);
    ASSERT_TRUE(waitUntil([&] { return x().info(tool->id).geometry.topLeft() == movedTo; }, scaled(2000ms),
                          "the tool window to move"));
    ASSERT_TRUE(waitUntilActive(*tool, scaled(2000ms)));
    EXPECT_TRUE(waitUntilPainted(tool->id, scaled(3000ms)));
    saveScreenshot(QStringLiteral("before-close"));

    if (GetParam().chnl) {
        const auto answer = requestOverChannel(GetParam().chnl);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, "1");
    } else {
        GetParam().close(x(), *tool);
    }
    ASSERT_TRUE(waitForExit(prog, scaled(kExitLimit)));

    const QString log = programLog();
    EXPECT_EQ(log.count(kExitCalled), 1) << qPrintable(log);
    EXPECT_EQ(log.count(kExitEnded), 1) << qPrintable(log);
    EXPECT_LT(log.indexOf(kExitCalled), log.indexOf(kExitEnded));
    EXPECT_TRUE(log.trimmed().endsWith(QString::fromLatin1(kExitEnded).trimmed())) << "nothing is logged after the end";

    EXPECT_TRUE(WindowPlacement::parse(profileValue(CMainFrame::kPlcmntSctn, CMainFrame::kPlcmntEntry)))
        << "no main window placement saved";
    // Only the tool window's own close stores where it stands.
    if (GetParam().chnl) return;
    const auto toolPlc = WindowPlacement::parse(profileValue(CTlDlg::kPlcmntSctn, CTlDlg::kPlcmntEntry));
    ASSERT_TRUE(toolPlc) << "no tool window placement saved";
    EXPECT_EQ(QPoint(toolPlc->left, toolPlc->top), movedTo);
    EXPECT_EQ(QSize(toolPlc->right - toolPlc->left, toolPlc->bottom - toolPlc->top), tool->geometry.size());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ToolWindowClose,
    testing::Values(
        // The window manager's close (its close button, a taskbar's close): WM_DELETE_WINDOW.
        CloseWay{"WindowManagerClose", [](e2e::XClient& x, const e2e::WindowInfo& t) { x.requestClose(t.id); }},
        // The keyboard: Alt+F4 typed while the tool window is active.
        CloseWay{"AltF4", [](e2e::XClient& x, const e2e::WindowInfo&) { ASSERT_TRUE(x.key(QStringLiteral("Alt+F4"))); }},
        // The tool window's close message and the main window's exit message of another process.
        CloseWay{"ToolWindowCloseMessage", nullptr, "MSG TalentraToolDlgClass 0x808 0"},
        CloseWay{"MainWindowExitMessage", nullptr, "MSG TalentraProClass 10060 0"}),
    [](const testing::TestParamInfo<CloseWay>& p) { return std::string(p.param.name); });


TEST_F(ToolWindow, GrabBarMenusGrabAndTheCompactLayout)
{
    e2e::ChildProcess& prog = startProgram();
    std::optional<e2e::WindowInfo> tool;
    ASSERT_NO_FATAL_FAILURE(waitStarted(prog, tool));
    const QPoint o = tool->geometry.topLeft();
    const QSize full = tool->geometry.size();

    // The destination box's menu: its first item is "Show in Grid".
    EXPECT_TRUE(showResultsInGrid(*tool));

    // Grab with the grid as destination shows the main window.
    x().click(o + kGrabBtn);
    EXPECT_TRUE(waitForLog(QStringLiteral("Grab Button is Clicked"), scaled(3000ms)));
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
                if (w.viewable) return true;
            return false;
        },
        scaled(3000ms), "the main window shown"));
    saveScreenshot(QStringLiteral("after-grab"));

    // Nothing is selected below: after its copy passes the grab says so in a box centred over
    // the tool window (narrower than it; the main window is maximised), and closing the box
    // ends the run. Whatever the clipboard held before may also be taken, with no box.
    bool boxSeen = false;
    EXPECT_TRUE(waitUntil(
        [&] {
            if (programLog().contains(QString::fromLatin1(kGrabDone))) return true;
            for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                if (w.id != tool->id && w.geometry.width() < full.width()) {
                    if (!boxSeen) saveScreenshot(QStringLiteral("nothing-selected"));
                    boxSeen = true;
                    x().requestClose(w.id);
                }
            return false;
        },
        scaled(30000ms), "the run's end"));
    ASSERT_TRUE(waitUntil(
        [&] {
            x().requestActivate(tool->id);
            return waitUntilActive(*tool, scaled(300ms));
        },
        scaled(4000ms), "the tool window active"));
    // The tool menu's third item hides the grid again.
    x().click(o + e2e::tlMnuBtn(full.width()));
    std::this_thread::sleep_for(scaled(300ms));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
                if (w.viewable) return false;
            return true;
        },
        scaled(3000ms), "the main window hidden"));

    // The tool menu's fourth item: "Toolbar always in front" (on by default) goes off.
    x().click(o + e2e::tlMnuBtn(full.width()));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("tool-menu"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return settingsText().contains(QStringLiteral("TOOLBAR_ALWAYS_ON_FRONT=0")); },
                          scaled(3000ms), "always in front switched off"));

    // The link below the keyword box switches to the compact layout, in place.
    x().requestActivate(tool->id);
    ASSERT_TRUE(waitUntilActive(*tool, scaled(2000ms)));
    x().click(o + QPoint(CTlDlg::kBarX + CLocastraBar::kFllW - 130 + 20, CTlDlg::kBarY + CLocastraBar::kBxH + 19 + 6));
    EXPECT_TRUE(waitUntil([&] { return x().info(tool->id).geometry.size() == full - QSize(175, 50); }, scaled(3000ms),
                          "the compact layout"));
    EXPECT_EQ(x().info(tool->id).geometry.topLeft(), o);
    EXPECT_TRUE(waitUntilPainted(tool->id, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("compact"), x().info(tool->id).geometry);

    // The close caption button ends the program; the placement saved is where the window is.
    const QRect at = x().info(tool->id).geometry;
    x().click(at.topLeft() + QPoint(at.width() - 9 - 8, 7));
    ASSERT_TRUE(waitForExit(prog, scaled(kExitLimit)));
    const auto plc = WindowPlacement::parse(profileValue(CTlDlg::kPlcmntSctn, CTlDlg::kPlcmntEntry));
    ASSERT_TRUE(plc);
    EXPECT_EQ(QPoint(plc->left, plc->top), at.topLeft());
    EXPECT_TRUE(settingsText().contains(QStringLiteral("TOOLBAR_IS_COMPACT=0")));
}

TEST_F(ToolWindow, CloseBeforeAnyMoveSavesWhereTheWindowStandsAndTheFirstDragFollowsTheMouse)
{
    // The program must know where the window manager shows its window: a close before any
    // move saves that place, not the corner, and the first drag moves the window from there.
    // The toolkit's wrong idea came in about half the starts: several starts catch it.
    // The destination box shows at every start what it showed at the first, on a fresh working
    // folder: the close stores the destination shown.
    QImage firstDst;
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        e2e::ChildProcess& prog = startProgram();
        std::optional<e2e::WindowInfo> tool;
        ASSERT_NO_FATAL_FAILURE(waitStarted(prog, tool));
        const QImage dst = destinationName(*tool);
        if (start == 1) {
            firstDst = dst;
        } else if (dst != firstDst) {
            saveScreenshot(QStringLiteral("destination-changed-%1").arg(start));
            ADD_FAILURE() << "the destination box shows another destination than at the first start";
        }
        std::this_thread::sleep_for(scaled(300ms));
        QPoint shown = x().info(tool->id).geometry.topLeft();
        ASSERT_NE(shown, QPoint(0, 0));
        if (start % 2 == 0) {
            // Dragged by the middle of its caption.
            const QPoint from = shown + QPoint(x().info(tool->id).geometry.width() / 2, 7);
            const QPoint by(-60, 45);
            x().drag(from, from + by);
            EXPECT_TRUE(waitUntil([&] { return x().info(tool->id).geometry.topLeft() == shown + by; }, scaled(3000ms),
                                  "the window to follow the drag"))
                << "it went to " << x().info(tool->id).geometry.topLeft().x() << ","
                << x().info(tool->id).geometry.topLeft().y();
            shown = x().info(tool->id).geometry.topLeft();
        }
        x().requestClose(tool->id);
        ASSERT_TRUE(waitForExit(prog, scaled(kExitLimit)));
        const auto plc = WindowPlacement::parse(profileValue(CTlDlg::kPlcmntSctn, CTlDlg::kPlcmntEntry));
        ASSERT_TRUE(plc);
        EXPECT_EQ(QPoint(plc->left, plc->top), shown);
    }
}

// The tool window moved into a corner of the screen comes back there at the next start, after
// its close (Alt+F4) and after the tool menu's Exit.
TEST_F(ToolWindow, MovedIntoACornerItComesBackThereAtTheNextStart)
{
    const QSize scr = x().screenSize();
    for (const char* way : {"Alt+F4", "Exit"}) {
        SCOPED_TRACE(way);
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        ASSERT_TRUE(waitUntilActive(c.tool, scaled(2000ms)));
        const QSize sz = c.tool.geometry.size();
        // The bottom-right corner, the window whole on the screen; for Exit the top-left one,
        // below which the tool menu drops.
        const bool ext = std::string_view(way) == "Exit";
        const QPoint crnr = ext ? QPoint(0, 0) : QPoint(scr.width() - sz.width(), scr.height() - sz.height());
        x().requestMove(c.tool.id, crnr);
        ASSERT_TRUE(waitUntil([&] { return x().info(c.tool.id).geometry.topLeft() != c.tool.geometry.topLeft(); },
                              scaled(3000ms), "the tool window moved"));
        std::this_thread::sleep_for(scaled(300ms));
        const QPoint at = x().info(c.tool.id).geometry.topLeft();
        saveScreenshot(QStringLiteral("moved-%1").arg(QLatin1String(way)));
        if (ext) {
            ASSERT_TRUE(activate(x().info(c.tool.id)));
            ASSERT_NO_FATAL_FAILURE(openToolMenu(x().info(c.tool.id), 0));
            ASSERT_TRUE(x().key(QStringLiteral("Up")));
            ASSERT_TRUE(x().key(QStringLiteral("Return")));
        } else {
            ASSERT_TRUE(activate(x().info(c.tool.id)));
            ASSERT_TRUE(x().key(QStringLiteral("Alt+F4")));
        }
        ASSERT_TRUE(waitForExit(*c.prog, scaled(kExitLimit)));

        Copy nxt;
        ASSERT_NO_FATAL_FAILURE(startReady(nxt, scaled(3000ms)));
        std::this_thread::sleep_for(scaled(300ms));
        const QPoint back = x().info(nxt.tool.id).geometry.topLeft();
        EXPECT_EQ(back, at);
        if (back != at) saveScreenshot(QStringLiteral("restarted-%1").arg(QLatin1String(way)));
        x().requestClose(nxt.tool.id);
        ASSERT_TRUE(waitForExit(*nxt.prog, scaled(kExitLimit)));
    }
}

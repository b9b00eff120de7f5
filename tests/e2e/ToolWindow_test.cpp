// The program file as a user meets it on an X11 desktop: it starts with its tool window, the
// keyword box takes what the user types, a second start only brings the first copy's tool
// window forward, and closing the tool window ends the program with its shut-down log lines
// and the windows' placements saved.
#include "E2eTest.h"

#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "platform/WindowPlacement.h"

#include <iostream>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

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

class ToolWindow : public e2e::E2eTest {};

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
    const auto tool = waitForToolWindow(first, scaled(kShowLimit));
    ASSERT_TRUE(tool);
    ASSERT_TRUE(waitForLog(kInitCompleted, scaled(kShowLimit)));
    // The user minimises it (which hides the tool window) and starts the program again.
    x().requestIconify(tool->id);
    ASSERT_TRUE(waitUntil([&] { return !x().info(tool->id).viewable; }, scaled(2000ms), "the tool window to go"));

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
    const auto tool = waitForToolWindow(prog, scaled(kShowLimit));
    ASSERT_TRUE(tool);
    ASSERT_TRUE(waitForLog(kInitCompleted, scaled(kShowLimit)));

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

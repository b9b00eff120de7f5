#pragma once
// The fixture of every end-to-end scenario: a private desktop (virtual X server and window
// manager), a private user (HOME and XDG folders) and the built program started from the
// program folder as often as the scenario asks. At the end, whether the checks passed or
// not, the screen is saved as "<output folder>/end.png", the program's log is copied beside
// it, and every program copy, the window manager and the X server are stopped.
//
// A scenario in a few lines:
//     TEST_F(E2eTest, Something)
//     {
//         e2e::ChildProcess& prog = startProgram();
//         const auto tool = waitForToolWindow(prog, e2e::scaled(2000ms));
//         ASSERT_TRUE(tool);
//         x().click(tool->geometry.center());
//         x().type(QStringLiteral("Java"));
//         ...
//         x().requestClose(tool->id);
//         ASSERT_TRUE(waitForExit(prog, e2e::scaled(5000ms)));
//     }
#include "ChildProcess.h"
#include "app/CTalentraApp.h"
#include "Desktop.h"
#include "Wait.h"
#include "XClient.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace e2e {

class E2eTest : public testing::Test {
public:
    // The program's own names and texts the scenarios look for.
    static constexpr const char* kToolTitle = CTalentraApp::kPrvInstTtl;
    // Qt names every window's class after the program file.
    static constexpr const char* kWmClass = "Talentra";
    static constexpr const char* kExitCalled = "#### Exit Instance Called #### ";
    static constexpr const char* kExitEnded = "#### Exit Instance Ended #### ";
    static constexpr const char* kInitCompleted = "#### Init Instance Completed #### ";

protected:
    void SetUp() override;
    void TearDown() override;

    Desktop& desktop() { return m_desktop; }
    XClient& x() { return m_desktop.x(); }

    // ---- The program ------------------------------------------------------------------------
    // Starts one more copy of the program file under the private user on the desktop; its
    // output goes to "program.out" in the output folder. Fails the test when it cannot start.
    ChildProcess& startProgram(const QStringList& args = {});
    // The copy's tool window once it is shown, nothing when it is not shown in time.
    std::optional<WindowInfo> waitForToolWindow(const ChildProcess& prog, milliseconds timeout);
    // Waits until the program's log holds `text`.
    testing::AssertionResult waitForLog(const QString& text, milliseconds timeout) const;
    // Waits until the window manager has made `w` the active window.
    testing::AssertionResult waitUntilActive(const WindowInfo& w, milliseconds timeout);
    // Waits until the window shows painted content where it stands now: the screen around
    // windows is black, so an unpainted window is mostly black and has few colours.
    testing::AssertionResult waitUntilPainted(XWindow w, milliseconds timeout);
    // Starts our own peer program (tests/e2e/peer/CapturePeer) with the arguments (kind, title,
    // texts or files) on the desktop; its window once shown, nothing when it is not shown in
    // time. The peer is stopped with the scenario.
    std::optional<WindowInfo> startPeer(const QStringList& args);
    // Chooses "Show in Grid" in the tool window's destination box as a user does: opens the
    // box's menu, takes its first item and waits until the program has stored the choice.
    testing::AssertionResult showResultsInGrid(const WindowInfo& tool);
    // The name of the grab source in the tool window's source box (its text only, which the
    // window's active or inactive look leaves alone), once it is painted and holds still.
    QImage sourceName(const WindowInfo& tool);
    // Waits until the source box names another source than `before` (from sourceName).
    testing::AssertionResult waitForSourceOtherThan(const WindowInfo& tool, const QImage& before, milliseconds timeout);
    // With the copy's tool window shown: its destination box's first item ("Show in Grid"),
    // then Grab with the peer's window below, so the grab copies the peer's selection; waits
    // for the run's end.
    void grabIntoGrid(const WindowInfo& tool, const WindowInfo& peer);
    // A shown window of the program with exactly this title, and the wait for one.
    std::optional<WindowInfo> windowTitled(const QString& ttl);
    testing::AssertionResult waitForTitled(const QString& ttl, std::optional<WindowInfo>& w);
    // The main window once shown: the program's window wider than the tool window that
    // carries the main window's caption.
    std::optional<WindowInfo> shownMainWindow(const WindowInfo& tool);
    // The main window while it is shown (the program's one window wider than the tool window).
    std::optional<WindowInfo> mainWindow(const WindowInfo& tool);
    // A point on the grid's one row in a picture of the main window: a third across, just above
    // the grid's empty white area (the first band of white that spans most of the window; the
    // bars' white boxes are narrow); nothing when there is none.
    static std::optional<QPoint> firstRow(const QImage& img);
    // A short resume (name, contacts, objective, experience, education) for a peer's text.
    static QString sampleCv();
    // Closes the tool window and answers No (Escape) to the question whether to save the
    // grid's results; the question is the program's one small window besides these two.
    testing::AssertionResult closeAnsweringNo(const WindowInfo& tool, const WindowInfo& mn);
    // The pixels of exactly this colour.
    static int countColour(const QImage& img, const QColor& c);
    // Waits for the copy to end; a failure says whether it still ran or how it ended.
    testing::AssertionResult waitForExit(ChildProcess& prog, milliseconds timeout, int expectedCode = 0);
    // The same while the copy may first ask whether to keep the unsaved results: each such
    // question box is answered No (Escape), as a user leaving without saving does.
    testing::AssertionResult waitForExitKeepingNothing(ChildProcess& prog, milliseconds timeout);

    // The private user's folders, and what the program keeps in them.
    QString homeDir() const { return m_home.path(); }
    QString workDir() const;              // the program's working folder
    QString programLog() const;           // "Talentra.log" in the working folder
    QString settingsText() const;         // "TLSettings.ini" in the working folder, "" without it
    // A request over the program's instance channel, as another process of the private user
    // sends it (e.g. "MSG TalentraProClass 10060 0"); the answer, nothing when none came.
    std::optional<QByteArray> requestOverChannel(const QByteArray& req);
    // A value of the program's profile in the registry file, "" when it is not there.
    QString profileValue(const QString& section, const QString& entry) const;

    // ---- Output -----------------------------------------------------------------------------
    QString outputDir() const { return m_outDir; }
    // Saves the screen (or a part of it) as "<name>.png" in the output folder.
    bool saveScreenshot(const QString& name, const QRect& rect = {});

    // The private user's environment without the real session's display, bus and settings;
    // other programs a scenario starts run under it too.
    QProcessEnvironment userEnv() const;

private:

    QTemporaryDir m_home;
    QString m_outDir;
    // The desktop outlives the copies of the program: they are stopped first.
    Desktop m_desktop;
    std::vector<std::unique_ptr<ChildProcess>> m_progs;
    std::vector<std::unique_ptr<ChildProcess>> m_peers;
};

// Distinct colours in an image, counted up to `cap`.
int countColours(const QImage& img, int cap = 256);
// The share of pure black pixels in an image, 0 to 1.
double blackShare(const QImage& img);

}  // namespace e2e

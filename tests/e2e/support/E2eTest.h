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
//         const auto peer = startPeer({"text", "Resume draft", sampleCv(), sampleCv()});
//         ASSERT_TRUE(peer);
//         Copy c;
//         ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *peer));
//         x().click(c.mn.geometry.center());
//         ...
//         ASSERT_TRUE(closeKeepingNothing(c, e2e::scaled(8000ms)));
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
    // The options sheet's caption in front of its page's.
    static constexpr const char* kOptsTtlPfx = "Talentra Options - ";
    // A run (grab, load of a saved set) has ended.
    static constexpr const char* kGrabDone = " -- GRAB COMPLETE RESOURCE -- ";
    // A result begins and ends its way into the grid.
    static constexpr const char* kRowBegun = " -- AdResDtaToGrd -- Begin -- ";
    static constexpr const char* kRowAdded = " -- AdResDtaToGrd -- End -- ";

    // A copy of the program as a scenario drives it: its process and its two windows.
    struct Copy {
        ChildProcess* prog = nullptr;
        WindowInfo tool;  // the tool window, once the copy is ready
        WindowInfo mn;    // the main window, once a step has shown it (id 0 before)
    };

protected:
    void SetUp() override;
    void TearDown() override;

    Desktop& desktop() { return m_desktop; }
    XClient& x() { return m_desktop.x(); }

    // ---- The program ------------------------------------------------------------------------
    // Starts one more copy of the program file under the private user on the desktop; its
    // output goes to "program.out" in the output folder. Fails the test when it cannot start.
    ChildProcess& startProgram(const QStringList& args = {});
    // ---- The opening steps, shared by the scenarios -----------------------------------------
    // Starts a copy and waits until it is ready: its tool window shown and "#### Init
    // Instance Completed" in its log, each within `timeout`. Fails fatally otherwise (call it
    // in ASSERT_NO_FATAL_FAILURE).
    void startReady(Copy& c, milliseconds timeout, const QStringList& args = {});
    // The same for a copy already started (a scenario that looks at it while it starts).
    void waitReady(Copy& c, ChildProcess& prog, milliseconds timeout);
    // startReady, then grabIntoGrid of the peer's selection, then waitForGrid.
    void startWithGrabbedRows(Copy& c, const WindowInfo& peer);
    // An editor peer holding the sample resume (sampleCv) selected, startWithGrabbedRows of it,
    // then waitForRow: the point of the grid's row in `rw` (a failure when it is not painted).
    void startWithSampleRow(Copy& c, std::optional<QPoint>& rw);
    // After a run into the grid: the main window once shown and painted, in c.mn.
    void waitForGrid(Copy& c);
    // The point of the grid's last row in the main window (see firstRow) once it is painted;
    // c.mn is read again meanwhile. Nothing when no row is painted in time (a failure).
    std::optional<QPoint> waitForRow(Copy& c);

    // The copy's tool window once it is shown, nothing when it is not shown in time.
    std::optional<WindowInfo> waitForToolWindow(const ChildProcess& prog, milliseconds timeout);
    // Waits until the program's log holds `text`.
    testing::AssertionResult waitForLog(const QString& text, milliseconds timeout) const;
    // Whether the program's log holds `text` exactly `want` times, more or fewer failing alike,
    // counted once after a run whose end the caller has waited for: first one round trip
    // through the program's event queue (roundTrip), then the log read once. The worker logs
    // each row before it hands the run's end to the window's thread, and whatever the window
    // had queued before the round trip is done by its answer. rowsAddedAre: the grid's rows.
    testing::AssertionResult logCountIs(const QString& text, int want);
    testing::AssertionResult rowsAddedAre(int want) { return logCountIs(QString::fromLatin1(kRowAdded), want); }
    // One round trip through the program's event queue: the request a second copy of the
    // program sends, to show the tool window, which the program handles in turn, after every
    // event posted to its window's thread before it. Fails when no answer comes.
    testing::AssertionResult roundTrip();
    // Brings `w` to the front, asking again until the window manager has made it active.
    testing::AssertionResult activate(const WindowInfo& w);
    // Waits until the window manager has made `w` the active window.
    testing::AssertionResult waitUntilActive(const WindowInfo& w, milliseconds timeout);
    // Waits until the window shows painted content where it stands now: the screen around
    // windows is black, so an unpainted window is mostly black and has few colours.
    testing::AssertionResult waitUntilPainted(XWindow w, milliseconds timeout);
    // Waits until the screen in `area` changed from `bare` and holds still (two looks in a row
    // agree): a pop-up menu shown and drawn whole.
    testing::AssertionResult shownBelow(const QRect& area, const QImage& bare, const char* what);
    // Starts our own peer program (tests/e2e/peer/CapturePeer) with the arguments (kind, title,
    // texts or files) on the desktop; its window once shown, nothing when it is not shown in
    // time. The peer is stopped with the scenario.
    std::optional<WindowInfo> startPeer(const QStringList& args);
    // The peer as an editor, "Resume draft", with `text` selected (and all it holds).
    std::optional<WindowInfo> startEditor(const QString& text);
    // Chooses "Show in Grid" in the tool window's destination box as a user does: opens the
    // box's menu, takes its first item and waits until the program has stored the choice.
    testing::AssertionResult showResultsInGrid(const WindowInfo& tool);
    // The name of the grab source in the tool window's source box (its text only, which the
    // window's active or inactive look leaves alone), once it is painted and holds still.
    QImage sourceName(const WindowInfo& tool);
    // The same of the destination box.
    QImage destinationName(const WindowInfo& tool);
    // Waits until the source box names another source than `before` (from sourceName).
    testing::AssertionResult waitForSourceOtherThan(const WindowInfo& tool, const QImage& before, milliseconds timeout);
    // With the copy's tool window shown: its destination box's first item ("Show in Grid"),
    // then Grab with the peer's window below, so the grab reads the peer's selection (its text
    // or its files); waits for the run's end.
    void grabIntoGrid(const WindowInfo& tool, const WindowInfo& peer);
    // Opens the tool window's menu and goes `downs` items down it; toolMenuItem also takes the
    // item (Return).
    void openToolMenu(const WindowInfo& tool, int downs);
    void toolMenuItem(const WindowInfo& tool, int downs);
    // With the main window shown: a command of its File menu by its mnemonic key, the main
    // window found again (showing it may have replaced the one found first) and brought to the
    // front first.
    void fileCmd(Copy& c, const QString& key);
    // Moves the tool window to the screen's top-left corner, out of the way of the dialogs and
    // boxes that open over the main window's middle; c.tool is read again.
    void moveToolAside(Copy& c);
    // The tool menu's first item, "&Options ...": the options sheet once shown, active and
    // painted; nothing (a failure) when it does not show.
    std::optional<WindowInfo> openOptionsSheet(const WindowInfo& tool);
    // Waits until the options sheet shows the page of that caption.
    testing::AssertionResult waitForOptionsPage(const WindowInfo& sht, const QString& pg);
    // Presses the key n times, a little apart.
    bool pressKeys(const QString& key, int n);
    // The bytes of a file in the working folder, empty when it cannot be read.
    QByteArray workFile(const QString& name) const;
    // A shown window of the program with exactly this title, and the wait for one.
    std::optional<WindowInfo> windowTitled(const QString& ttl);
    testing::AssertionResult waitForTitled(const QString& ttl, std::optional<WindowInfo>& w);
    // The main window once shown: the program's window wider than the tool window that
    // carries the main window's caption.
    std::optional<WindowInfo> shownMainWindow(const WindowInfo& tool);
    // The main window while it is shown (the program's one window wider than the tool window).
    std::optional<WindowInfo> mainWindow(const WindowInfo& tool);
    // The top of the grid's empty white area in a picture of the main window: the first band
    // of white that spans most of the window (the bars' white boxes are narrow); -1 when there
    // is none.
    static int blankTop(const QImage& img);
    // A point on the grid's last row in a picture of the main window: a third across, just
    // above its empty white area; nothing when there is none.
    static std::optional<QPoint> firstRow(const QImage& img);
    // A short resume (name, contacts, objective, experience, education) for a peer's text.
    static QString sampleCv();
    // The pixels of exactly this colour.
    static int countColour(const QImage& img, const QColor& c);
    // Waits for the copy to end; a failure says whether it still ran or how it ended.
    testing::AssertionResult waitForExit(ChildProcess& prog, milliseconds timeout, int expectedCode = 0);
    // Whether the end comes through a question about unsaved results: never (nothing to keep),
    // maybe, or surely.
    enum class Asks { Never, Maybe, Surely };
    // The same while the copy may first ask whether to keep the unsaved results or changes:
    // each such question box (a small window of the copy's with the main window's caption or
    // the save dialog's title) is answered No (its key N), as a user leaving without saving does.
    // It fails when the copy asks against Asks::Never or ends without asking against
    // Asks::Surely.
    testing::AssertionResult waitForExitKeepingNothing(ChildProcess& prog, milliseconds timeout, Asks asks = Asks::Maybe);
    // Closes the copy through its tool window and waits for its end as waitForExitKeepingNothing
    // does; by default the question must come (the grid holds new rows). A copy that does not
    // end leaves the screen as "not-closed.png".
    testing::AssertionResult closeKeepingNothing(const Copy& c, milliseconds timeout, Asks asks = Asks::Surely);

    // The private user's folders, and what the program keeps in them.
    QString homeDir() const { return m_home.path(); }
    QString workDir() const;              // the program's working folder
    QString programLog() const;           // "Talentra.log" in the working folder
    QString settingsText() const;         // "TLSettings.ini" in the working folder, "" without it
    // A stand-in for the desktop's opener (xdg-open first on the PATH the program starts
    // with): the file it notes each path the program asked it to open in, a line each.
    QString fakeOpener();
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
    // The text of the grab bar's box whose left edge is boxLeft from the window's corner,
    // painted and holding still.
    QImage boxName(const WindowInfo& tool, int boxLeft, const char* what);

    QTemporaryDir m_home;
    QString m_outDir;
    // The desktop outlives the copies of the program: they are stopped first.
    Desktop m_desktop;
    std::vector<std::unique_ptr<ChildProcess>> m_progs;
    std::vector<std::unique_ptr<ChildProcess>> m_peers;
    QByteArray m_savedPath;  // PATH before fakeOpener, given back at the end
};

// Distinct colours in an image, counted up to `cap`.
int countColours(const QImage& img, int cap = 256);
// The share of pure black pixels in an image, 0 to 1.
double blackShare(const QImage& img);

}  // namespace e2e

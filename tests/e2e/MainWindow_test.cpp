// The main window as the user meets it: Enter in the tool window's keyword box grabs the text
// selected in another program's window (our own peer program), the main window shows with its
// menus, bars and status bar while the run opens, the worker takes the captured text and the
// run completes; then the program ends through its one shut-down path, however it is asked to.
#include "E2eTest.h"

#include "mainwnd/CMainFrame.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr auto kShowLimit = 2000ms;
constexpr auto kExitLimit = 5000ms;
const QString kGrbOpnd = QStringLiteral(" -- GRAB LOCK RESOURCE -- ");

QPoint kwdBoxPoint(const e2e::WindowInfo& tool) { return tool.geometry.topLeft() + QPoint(tool.geometry.width() / 2, 65); }

class MainWindow : public e2e::E2eTest {
protected:
    // Results go to the grid first, so the main window shows during the run.
    void ShowGridFirst()
    {
        QDir().mkpath(workDir());
        QFile f(workDir() + QStringLiteral("TLSettings.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[OPTIONSETTINGS]\r\nShowGridBeforeTransfer=1\r\n");
    }
    void ExpectOrderlyEnd()
    {
        const QString log = programLog();
        EXPECT_EQ(log.count(kExitCalled), 1) << qPrintable(log);
        EXPECT_EQ(log.count(kExitEnded), 1) << qPrintable(log);
        EXPECT_LT(log.indexOf(kExitCalled), log.indexOf(kExitEnded));
    }
};

}  // namespace

TEST_F(MainWindow, GrabOfSelectedTextOpensAndCompletesARunThenFileExitEndsTheProgram)
{
    ShowGridFirst();
    const QString all = QStringLiteral("Jane Doe\nSenior Java Developer (2019 - present)\nBoston, MA 02110\njane.doe@example.com\n");
    const auto editor = startPeer({QStringLiteral("text"), QStringLiteral("Resume draft"), QStringLiteral("Jane Doe"), all});
    ASSERT_TRUE(editor);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(kShowLimit)));
    const e2e::WindowInfo& tool = c.tool;

    // The user types keywords into the tool window and presses Enter: the grab.
    x().click(kwdBoxPoint(tool));
    ASSERT_TRUE(waitUntilActive(tool, scaled(2000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));

    ASSERT_TRUE(waitForLog(kGrbOpnd, scaled(5000ms)));
    ASSERT_TRUE(waitForLog(kGrabDone, scaled(10000ms)));
    EXPECT_TRUE(rowsAddedAre(1));
    const QString log = programLog();
    EXPECT_LT(log.indexOf(kGrbOpnd), log.indexOf(kGrabDone));
    EXPECT_TRUE(log.contains(QStringLiteral("KEYWORDS: Java"))) << qPrintable(log);
    // The whole text of the editor window reached the record the worker took, byte for byte:
    // its last line break too, nothing after it; so did the copy the row shows.
    QFile grbd(workDir() + QStringLiteral("TLResume.txt"));
    ASSERT_TRUE(grbd.open(QIODevice::ReadOnly));
    EXPECT_EQ(grbd.readAll(), all.toLatin1());
    QFile shwn(workDir() + QStringLiteral("SelTxtFiles/JaneDoe.txt"));
    ASSERT_TRUE(shwn.open(QIODevice::ReadOnly)) << qPrintable(QDir(workDir() + QStringLiteral("SelTxtFiles")).entryList().join(' '));
    EXPECT_EQ(shwn.readAll(), all.toLatin1());
    // The worker's completion came from the queue, not from the grab failing early (the text
    // became the grid's one row, counted above).
    EXPECT_TRUE(log.contains(QStringLiteral("Q Is Empty so calling display results"))) << qPrintable(log);

    // The main window came up for the run with its bars, menus and status bar.
    const auto mn = x().findOne({QString::fromLatin1(CMainFrame::kCptn), QString::fromLatin1(kWmClass), 0, true});
    ASSERT_TRUE(mn) << "no main window shown";
    EXPECT_TRUE(waitUntilPainted(mn->id, scaled(3000ms)));
    saveScreenshot(QStringLiteral("main-window"), mn->geometry);

    // File Exit through the menu's keyboard mnemonics: the orderly end with code 0. The tool
    // window stays above the main window's middle, so the click goes to the grid pane's corner.
    x().click(mn->geometry.topLeft() + QPoint(40, 140));
    ASSERT_TRUE(waitUntilActive(*mn, scaled(2000ms)));
    // The File menu drops below the menu bar.
    const QRect menu(x().info(mn->id).geometry.topLeft() + QPoint(4, 45), QSize(120, 60));
    const QImage shut = x().grab(menu);
    ASSERT_TRUE(x().key(QStringLiteral("Alt+f")));
    ASSERT_TRUE(waitUntil([&] { return x().grab(menu) != shut; }, scaled(3000ms), "the File menu open"));
    const QImage bfr = x().grab();
    ASSERT_TRUE(x().key(QStringLiteral("x")));
    // The question whether to save the row opens where the tool window stands, above it: the
    // window manager stacks it over the tool window, which covers none of its buttons.
    std::optional<e2e::WindowInfo> qstn;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QString::fromLatin1(CMainFrame::kCptn), {}, long(c.prog->pid()), true}))
                if (w.id != mn->id && w.geometry.width() < 500) qstn = w;
            return qstn.has_value();
        },
        scaled(3000ms), "the save question"));
    EXPECT_TRUE(waitUntil([&] { return x().stackedAbove(qstn->id, tool.id); }, scaled(3000ms),
                          "the save question stacked above the tool window"));
    if (shownBelow(qstn->geometry, bfr.copy(qstn->geometry), "the save question drawn")) saveScreenshot(QStringLiteral("save-question"));
    // The row is not kept: the question whether to save it is answered No.
    ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(kExitLimit)));
    ExpectOrderlyEnd();
}

TEST_F(MainWindow, ChannelRefusesEveryOtherWindowMessage)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(kShowLimit)));
    for (const char* req : {"MSG TalentraProClass 0x0010 0", "MSG TalentraProClass 0x0111 31002",
                            "MSG TalentraToolDlgClass 0x808 2", "MSG TalentraToolDlgClass 0x0010 0",
                            "MSG QWidget 10060 0"}) {
        SCOPED_TRACE(req);
        const auto answer = requestOverChannel(req);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, "0");
    }
    EXPECT_TRUE(c.prog->running());
    EXPECT_EQ(programLog().count(kGrbOpnd), 0);
}

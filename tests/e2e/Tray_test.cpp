// The tool window's tray icon on a desktop with a notification area: a click on the icon hides
// the tool window and the next one shows it again; the caption bar's hide button hides it and
// the icon brings it back; the tool window shows its caption buttons, menu button and Grab
// button. The windows the user must answer (a direct transfer's Transfer window, Find) stay
// stacked above the tool window through a hide and show from the tray and through "Toolbar
// always in front" switched off and on again, as the window manager lists its stack.
#include "E2eTest.h"

#include "ToolWndPts.h"
#include "mainwnd/COptionsBar.h"
#include "mainwnd/CTlDlg.h"
#include "mainwnd/CTrnStsDlg.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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

    // A click on the icon hides the tool window, the next one shows it again (once its stacking
    // was switched, as a new window: c.tool follows).
    void hideAndShowFromTray(Copy& c)
    {
        x().click(kIcon);
        ASSERT_TRUE(waitUntil([&] { return !toolShown(c.tool); }, scaled(3000ms), "the tool window hidden"));
        std::this_thread::sleep_for(kDblClk);
        x().click(kIcon);
        std::optional<e2e::WindowInfo> shwn;
        const e2e::WindowQuery q{QString::fromLatin1(kToolTitle), QString::fromLatin1(kWmClass), long(c.prog->pid()), true};
        ASSERT_TRUE(waitUntil([&] { return bool(shwn = x().findOne(q)); }, scaled(3000ms), "the tool window shown again"));
        c.tool = *shwn;
    }
    // "Toolbar always in front" switched through the tool menu (its key T), as far as the setting.
    void switchAlwaysInFront(const e2e::WindowInfo& tool, bool on)
    {
        ASSERT_NO_FATAL_FAILURE(openToolMenu(tool, 0));
        ASSERT_TRUE(x().key(QStringLiteral("t")));
        const QString set = QStringLiteral("TOOLBAR_ALWAYS_ON_FRONT=%1").arg(on ? 1 : 0);
        ASSERT_TRUE(waitUntil([&] { return settingsText().contains(set); }, scaled(3000ms), qPrintable(set)));
    }
    // `w` stacked above the tool window as the window manager lists its stack, and still so once
    // the program has handled what came before.
    testing::AssertionResult stackedAboveTool(const e2e::WindowInfo& w, const e2e::WindowInfo& tool, const QString& what)
    {
        auto r = waitUntil([&] { return x().stackedAbove(w.id, tool.id); }, scaled(3000ms), qPrintable(what));
        if (r) r = roundTrip();
        if (r && !x().stackedAbove(w.id, tool.id)) r = testing::AssertionFailure() << what.toStdString() << ": back below";
        if (!r) saveScreenshot(QStringLiteral("below"));
        return r;
    }
    // n resumes that hold "experience", in a folder of the user's.
    QStringList resumes(int n)
    {
        QDir src(tltest::fixture(QStringLiteral("resumes")));
        const QString dir = homeDir() + QStringLiteral("/resumes");
        QDir().mkpath(dir);
        QStringList out;
        for (int k = 0; out.size() < n; ++k) {
            const int had = int(out.size());
            for (const QString& nm : src.entryList({QStringLiteral("r*.txt")}, QDir::Files, QDir::Name)) {
                if (out.size() == n) break;
                if (!QString::fromLatin1(tltest::readBytes(src.filePath(nm))).contains(QStringLiteral("experience"), Qt::CaseInsensitive))
                    continue;
                const QString to = QStringLiteral("%1/%2_%3").arg(dir).arg(k).arg(nm);
                if (QFile::copy(src.filePath(nm), to)) out << to;
            }
            if (out.size() == had) break;
        }
        return out;
    }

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

// A direct transfer of many resumes: its Transfer window, above the tool window from the start,
// stays above it once the tray has hidden and shown the tool window, and once "Toolbar always in
// front" was switched off and on again; Abort then ends the run.
TEST_F(TrayIcon, ADirectTransfersWindowStaysAboveTheToolWindowThroughTheTrayAndAlwaysInFront)
{
    constexpr int kFls = 120;
    const QStringList fls = resumes(kFls);
    ASSERT_EQ(fls.size(), kFls);
    ASSERT_NO_FATAL_FAILURE(startTray());
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(5000ms)));
    ASSERT_TRUE(waitUntil([&] { return docked(); }, scaled(5000ms), "the icon docked in the tray"));
    // Its menu button clear of the Transfer window.
    ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
    const e2e::WindowInfo& tool = c.tool;

    // A new user's settings: results go straight to the destination.
    const QImage src = sourceName(tool);
    const auto fm = startPeer(QStringList{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")} + fls);
    ASSERT_TRUE(fm);
    x().requestActivate(fm->id);
    ASSERT_TRUE(waitUntilActive(*fm, scaled(3000ms)));
    ASSERT_TRUE(waitForSourceOtherThan(tool, src, scaled(5000ms)));
    // Grab with the file manager in front: the source follows it within a few of the tracker's steps.
    x().requestActivate(fm->id);
    ASSERT_TRUE(waitUntilActive(*fm, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(600ms));
    x().click(tool.geometry.topLeft() + e2e::kGrabBtn);

    const QString sent = QStringLiteral(" -- TrnRec -- TransferRecords - Begin -- ");
    e2e::WindowQuery q;
    q.title = QString::fromLatin1(CTrnStsDlg::kTtl);
    std::optional<e2e::WindowInfo> trn;
    ASSERT_TRUE(waitUntil([&] { return (trn = x().findOne(q)) && programLog().count(sent) >= 2; }, scaled(30000ms),
                          "the transfer under way"));
    const auto underWay = [&] { return x().info(trn->id).viewable && !programLog().contains(QString::fromLatin1(kGrabDone)); };
    ASSERT_TRUE(stackedAboveTool(*trn, tool, QStringLiteral("the Transfer window above the tool window")));

    ASSERT_NO_FATAL_FAILURE(hideAndShowFromTray(c));
    ASSERT_TRUE(underWay()) << "the transfer ended before the tool window came back";
    EXPECT_TRUE(stackedAboveTool(*trn, tool, QStringLiteral("the Transfer window above the tool window shown from the tray")));
    saveScreenshot(QStringLiteral("shown-from-tray"));

    ASSERT_NO_FATAL_FAILURE(switchAlwaysInFront(tool, false));
    ASSERT_NO_FATAL_FAILURE(switchAlwaysInFront(tool, true));
    ASSERT_TRUE(underWay()) << "the transfer ended before always in front was on again";
    EXPECT_TRUE(stackedAboveTool(*trn, tool, QStringLiteral("the Transfer window above the tool window back in front")));

    // Abort (the window's default button) ends the run before its end.
    x().requestActivate(trn->id);
    ASSERT_TRUE(waitUntilActive(*trn, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kGrabDone), scaled(20000ms)));
    EXPECT_LT(programLog().count(sent), kFls);
    EXPECT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

// Find, opened from the grid while "Toolbar always in front" is off, goes above the tool window
// once the option is on again, and stays above it through a hide and show from the tray.
TEST_F(TrayIcon, FindGoesAboveTheToolWindowSetInFrontAndStaysAboveThroughTheTray)
{
    ASSERT_NO_FATAL_FAILURE(startTray());
    const auto peer = startEditor(sampleCv());
    ASSERT_TRUE(peer);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *peer));
    ASSERT_TRUE(waitUntil([&] { return docked(); }, scaled(5000ms), "the icon docked in the tray"));
    ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
    const e2e::WindowInfo& tool = c.tool;

    ASSERT_TRUE(activate(tool));
    ASSERT_NO_FATAL_FAILURE(switchAlwaysInFront(tool, false));
    ASSERT_TRUE(activate(c.mn));
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+f")));
    std::optional<e2e::WindowInfo> fnd;
    ASSERT_TRUE(waitUntil([&] { return bool(fnd = x().findOne({QStringLiteral("Find"), QString::fromLatin1(kWmClass), long(c.prog->pid()), true})); },
                          scaled(3000ms), "Find shown"));
    ASSERT_TRUE(waitUntilPainted(fnd->id, scaled(3000ms)));

    // The tool window in front of the grid, then on top again.
    ASSERT_TRUE(activate(tool));
    ASSERT_NO_FATAL_FAILURE(switchAlwaysInFront(tool, true));
    EXPECT_TRUE(stackedAboveTool(*fnd, tool, QStringLiteral("Find above the tool window set in front")));

    ASSERT_NO_FATAL_FAILURE(hideAndShowFromTray(c));
    EXPECT_TRUE(stackedAboveTool(*fnd, tool, QStringLiteral("Find above the tool window shown from the tray")));
    saveScreenshot(QStringLiteral("find-shown-from-tray"));

    ASSERT_TRUE(x().info(fnd->id).viewable);
    ASSERT_TRUE(activate(*fnd));
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(fnd->id).viewable; }, scaled(3000ms), "Find closed"));
    EXPECT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

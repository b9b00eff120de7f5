// Commands of the windows as a new user meets them, on a fresh working folder: a Grab with
// nothing selected to the first run's destination ends its run each time, and so does one
// whose transfer is aborted at once; Back and Forward move between the result sets of two grabs,
// the row's phone in one form on the preview's page throughout; the grid's Verify Address
// corrects a row and the row's page; the tool menu's Open Destination opens the destination's
// folder on the desktop before any transfer.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTrnStsDlg.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

class WindowCommands : public e2e::E2eTest {
protected:
    // A message box of the copy (its caption is the main window's, its size a box's).
    std::optional<e2e::WindowInfo> box(const Copy& c)
    {
        for (const auto& w : x().find({QString::fromLatin1(CMainFrame::kCptn), {}, long(c.prog->pid()), true}))
            if (w.id != c.tool.id && w.geometry.width() < 600) return w;
        return std::nullopt;
    }
    bool trnShown() { return bool(x().findOne({QString::fromLatin1(CTrnStsDlg::kTtl), {}, 0, true})); }
    // The tool window's band below the grab bar, with the keyword box.
    static QRect kwdBand(const e2e::WindowInfo& tool)
    {
        return QRect(tool.geometry.topLeft() + QPoint(0, 52), QSize(tool.geometry.width(), 30));
    }
    // The text of the preview page's contact-block cell after the label's end ("Phone:</b>").
    QByteArray pgCell(const char* lbl) const
    {
        const QByteArray p = workFile(QStringLiteral("PreviewPane.htm"));
        const QByteArray cell = "<td class = \"TabFormat\">";
        qsizetype b = p.indexOf(lbl);
        if (b < 0 || (b = p.indexOf(cell, b)) < 0) return {};
        b += cell.size();
        return p.mid(b, p.indexOf("</td>", b) - b).trimmed();
    }
    // With the peer in front, keywords into the tool window and Enter: the grab of the peer's
    // selection; waits until `runs` runs have ended.
    // The peer made active, the request given again when a busy window manager let it pass.
    bool activatePeer(const e2e::WindowInfo& peer)
    {
        for (int i = 0; i < 4; ++i) {
            x().requestActivate(peer.id);
            if (waitUntilActive(peer, scaled(3000ms))) return true;
        }
        return false;
    }

    void grabWithKeywords(const Copy& c, const e2e::WindowInfo& peer, const QString& kwd, int runs)
    {
        ASSERT_TRUE(activatePeer(peer));
        std::this_thread::sleep_for(scaled(600ms));
        x().click(c.tool.geometry.topLeft() + QPoint(c.tool.geometry.width() / 2, 65));
        ASSERT_TRUE(waitUntilActive(c.tool, scaled(2000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(kwd));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kGrabDone)) == runs; }, scaled(30000ms),
                              "the grab's end"));
    }
};

}  // namespace

TEST_F(WindowCommands, AnEmptyGrabToTheFirstDestinationEndsItsRunTwiceThenTheToolWindowCloses)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        x().click(c.tool.geometry.topLeft() + e2e::kGrabBtn);
        std::optional<e2e::WindowInfo> bx;
        ASSERT_TRUE(waitUntil([&] { return bool(bx = box(c)); }, scaled(8000ms), "the box"));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("empty-grab-%1").arg(run));
        x().requestActivate(bx->id);
        ASSERT_TRUE(waitUntilActive(*bx, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        // The run ends (a refused grab opens none) and takes its transfer window with it.
        ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kGrabDone)) == run; },
                              scaled(8000ms), "the run's end"));
        EXPECT_TRUE(waitUntil([&] { return !trnShown(); }, scaled(3000ms), "the transfer window hidden"));
    }
    EXPECT_EQ(programLog().count(QStringLiteral(" -- GRAB LOCK RESOURCE -- ")), 2) << "each grab opened its run";
    // Nothing to keep; the tool window's close ends the program.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

// A grab of an editor's text straight to the first run's destination, its "Talentra Transfer"
// Abort pressed as soon as the window shows: the run ends and the window goes, the next Grab is
// not refused and runs to its end, and the tool window's close ends the program.
TEST_F(WindowCommands, ADirectGrabAbortedAtOnceEndsItsRunAndTheNextGrabAndTheCloseFollow)
{
    const auto editor = startEditor(sampleCv());
    ASSERT_TRUE(editor);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    ASSERT_TRUE(activatePeer(*editor));
    std::this_thread::sleep_for(scaled(600ms));
    x().click(c.tool.geometry.topLeft() + QPoint(c.tool.geometry.width() / 2, 65));
    ASSERT_TRUE(waitUntilActive(c.tool, scaled(2000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    std::optional<e2e::WindowInfo> trn;
    ASSERT_TRUE(waitUntil([&] { return bool(trn = x().findOne({QString::fromLatin1(CTrnStsDlg::kTtl), {}, 0, true})); },
                          scaled(10000ms), "the transfer window"));
    // Abort is the window's default button.
    x().requestActivate(trn->id);
    ASSERT_TRUE(waitUntilActive(*trn, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kGrabDone)) == 1; }, scaled(8000ms),
                          "the aborted run's end"));
    EXPECT_TRUE(waitUntil([&] { return !trnShown(); }, scaled(3000ms), "the transfer window hidden"));
    saveScreenshot(QStringLiteral("aborted"));

    // The next Grab runs to its end (other keywords: the box offers the first ones again).
    ASSERT_NO_FATAL_FAILURE(grabWithKeywords(c, *editor, QStringLiteral("Spring"), 2));
    EXPECT_TRUE(waitUntil([&] { return !trnShown(); }, scaled(3000ms), "the transfer window hidden"));
    EXPECT_EQ(programLog().count(QStringLiteral(" -- GRAB LOCK RESOURCE -- ")), 2) << "each grab opened its run";
    // Nothing to keep (the rows went to the destination); the close is not refused.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

TEST_F(WindowCommands, BackAndForwardMoveBetweenTheResultSetsOfTwoGrabs)
{
    // The phone as typed with dashes: every road that shows the row gives it the one form.
    QString cv = sampleCv();
    cv.replace(QStringLiteral("(617) 555-0134"), QStringLiteral("617-555-0134"));
    const QByteArray phn = "(617) 555-0134";
    const auto editor = startEditor(cv);
    ASSERT_TRUE(editor);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    ASSERT_TRUE(showResultsInGrid(c.tool));
    ASSERT_NO_FATAL_FAILURE(grabWithKeywords(c, *editor, QStringLiteral("Java"), 1));
    ASSERT_NO_FATAL_FAILURE(grabWithKeywords(c, *editor, QStringLiteral("Spring"), 2));
    EXPECT_TRUE(rowsAddedAre(2));
    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    saveScreenshot(QStringLiteral("second-set"));
    EXPECT_TRUE(waitUntil([&] { return pgCell("Phone:</b>") == phn; }, scaled(5000ms), "the grabbed row's phone"))
        << pgCell("Phone:</b>").constData();

    // Each move shows its set's keywords in the tool window's keyword box.
    const auto kwds = [&] { return x().grab(kwdBand(c.tool)); };
    const auto move = [&](const char* key, const QImage& from, const char* what) {
        x().requestActivate(c.mn.id);
        if (!waitUntilActive(c.mn, scaled(3000ms))) return testing::AssertionFailure() << "main window not active";
        if (!x().key(QString::fromLatin1(key))) return testing::AssertionFailure() << "no key";
        return waitUntil([&] { return kwds() != from; }, scaled(5000ms), what);
    };
    x().requestActivate(c.mn.id);
    ASSERT_TRUE(waitUntilActive(c.mn, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(300ms));
    const QImage second = kwds();
    ASSERT_TRUE(move("Alt+Left", second, "Back to the first set"));
    std::this_thread::sleep_for(scaled(300ms));
    const QImage first = kwds();
    saveScreenshot(QStringLiteral("back"));
    EXPECT_TRUE(waitUntil([&] { return pgCell("Phone:</b>") == phn; }, scaled(3000ms), "the phone after Back"));
    ASSERT_TRUE(move("Alt+Right", first, "Forward to the second set"));
    std::this_thread::sleep_for(scaled(300ms));
    EXPECT_EQ(kwds(), second);
    EXPECT_TRUE(waitUntil([&] { return pgCell("Phone:</b>") == phn; }, scaled(3000ms), "the phone after Forward"));
    ASSERT_TRUE(move("Alt+Left", second, "Back again"));
    std::this_thread::sleep_for(scaled(300ms));
    EXPECT_EQ(kwds(), first);
    EXPECT_EQ(programLog().count(QStringLiteral(" -- HndBckBtn -- ")), 0) << "no move was refused";

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

TEST_F(WindowCommands, VerifyAddressOfTheGridMenuCorrectsTheRowAndItsPreviewPage)
{
    Copy c;
    std::optional<QPoint> rw;
    ASSERT_NO_FATAL_FAILURE(startWithSampleRow(c, rw));
    x().requestActivate(c.mn.id);
    ASSERT_TRUE(waitUntilActive(c.mn, scaled(3000ms)));
    const auto addr = [&] { return pgCell("Address:</b>"); };
    ASSERT_TRUE(waitUntil([&] { return addr().contains("02110"); }, scaled(5000ms), "the grabbed zip on the page"))
        << addr().constData();

    // The grab gave the zip its form; the user types it anew as nine digits in the row's Zip
    // cell, which verification writes "02108-1234". The cell's middle on a new user's grid: the
    // side heading (40), columns 1-6 (20 each), 7 (18), the hidden relevance column, Status
    // (100), First and Last Name (70 each), Email (140), City (90), State (40), half of Zip (70).
    constexpr int kZipX = 40 + 6 * 20 + 18 + 100 + 70 + 70 + 140 + 90 + 40 + 35;
    x().click(c.mn.geometry.topLeft() + QPoint(kZipX, rw->y()));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(x().key(QStringLiteral("F2")));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(x().type(QStringLiteral("021081234")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("zip-typed"), c.mn.geometry);

    // The grid's pop-up menu on the row, shown and drawn whole (two looks in a row agree).
    const QRect below(c.mn.geometry.topLeft() + *rw + QPoint(4, 12), QSize(200, 150));
    const QImage bare = x().grab(below);
    const auto popUp = [&] {
        x().click(c.mn.geometry.topLeft() + *rw, 3);
        return shownBelow(below, bare, "the pop-up menu shown");
    };
    // The row as it shows once the menu has been opened and left.
    const QRect row(c.mn.geometry.left(), c.mn.geometry.top() + rw->y() - 6, c.mn.geometry.width(), 12);
    ASSERT_TRUE(popUp());
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return x().grab(below) == bare; }, scaled(3000ms), "the menu closed"));
    std::this_thread::sleep_for(scaled(300ms));
    const QImage before = x().grab(row);
    // The page's contact block on the screen: below the tool window, left of the page's middle.
    const QRect& m = c.mn.geometry;
    const QRect blk(m.left(), m.top() + m.height() * 56 / 100, m.width() * 45 / 100, m.height() * 16 / 100);
    const QImage blkBefore = x().grab(blk);

    ASSERT_TRUE(popUp());
    saveScreenshot(QStringLiteral("grid-menu"));
    // "&Verify Address..." by its mnemonic: the row shows the corrected zip.
    ASSERT_TRUE(x().key(QStringLiteral("v")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(below) == bare && x().grab(row) != before; }, scaled(5000ms),
                          "the row corrected"));
    // The preview's page of the row shows the corrected zip, as the row does.
    EXPECT_TRUE(waitUntil([&] { return addr().contains("02108-1234"); }, scaled(5000ms), "the page corrected"))
        << addr().constData();
    EXPECT_TRUE(waitUntil([&] { return x().grab(blk) != blkBefore; }, scaled(5000ms), "the corrected page shown"));
    saveScreenshot(QStringLiteral("verified"), c.mn.geometry);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

TEST_F(WindowCommands, OpenDestinationBeforeAnyTransferOpensTheFolderOfTheFirstDestinationsFile)
{
    const QString note = fakeOpener();
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    // The tool menu's second item, "Open &Destination..." (the first Down takes the first item).
    ASSERT_NO_FATAL_FAILURE(toolMenuItem(c.tool, 2));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(note).size() > 0; }, scaled(10000ms), "the destination handed to the opener"));
    const QString opened = QString::fromUtf8(tltest::readBytes(note)).trimmed();
    const QString fldr = QUrl(opened).isLocalFile() ? QUrl(opened).toLocalFile() : opened;
    // Before any transfer the destination product's file is made (empty) in the working folder,
    // and that folder is opened: an empty file has no program of its own.
    EXPECT_EQ(QDir::cleanPath(fldr), QDir::cleanPath(workDir())) << qPrintable(opened);
    const QStringList made = QDir(fldr).entryList({QStringLiteral("Transferred *")}, QDir::Files);
    EXPECT_EQ(made.size(), 1) << qPrintable(made.join(QLatin1Char(' ')));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

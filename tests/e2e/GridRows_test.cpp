// The result grid's rows in the running program: a grab of another program's selected text
// puts a row into the grid, a right click on it opens the grid's pop-up menu, and its Delete
// command takes the row out again; the preview follows the current row whatever moves it.
#include "E2eTest.h"
#include "TestSupport.h"
#include "ToolWndPts.h"

#include "mainwnd/CLocastraBar.h"
#include "mainwnd/CTlDlg.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QThread>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

class GridRows : public e2e::E2eTest {};

}  // namespace

TEST_F(GridRows, RightClickOnAGrabbedRowOpensTheGridMenuAndItsDeleteRemovesTheRow)
{
    // No question before removals, as after the user's "don't show again", so the menu's
    // command acts at once. File kinds are a new user's: none chosen.
    QDir().mkpath(workDir());
    QFile ini(workDir() + QStringLiteral("TLSettings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[OTHER_SETTINGS]\r\nDONT_SHOW_IN_FUTURE=1\r\n");
    ini.close();

    Copy c;
    std::optional<QPoint> rw;
    ASSERT_NO_FATAL_FAILURE(startWithSampleRow(c, rw));
    const e2e::WindowInfo& mn = c.mn;
    saveScreenshot(QStringLiteral("grid-with-row"), mn.geometry);
    // Cells of the row left of where the menu will open: once the row is gone they show the
    // empty grid's white.
    const QRect cells(mn.geometry.left() + rw->x() - 150, mn.geometry.top() + rw->y() - 6, 130, 12);
    const auto allWhite = [&] {
        const QImage img = x().grab(cells);
        for (int y = 0; y < img.height(); ++y)
            for (int xx = 0; xx < img.width(); ++xx)
                if (img.pixelColor(xx, y) != Qt::white) return false;
        return true;
    };

    // A right click on the row opens the grid's menu, a window of the program's own.
    const QRect below(mn.geometry.topLeft() + *rw + QPoint(4, 12), QSize(200, 150));
    const QImage bare = x().grab(below);
    x().click(mn.geometry.topLeft() + *rw, 3);
    // Shown, and drawn whole: two looks in a row agree.
    QImage last;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage now = x().grab(below);
            const bool done = now != bare && now == last;
            last = now;
            return done;
        },
        scaled(3000ms), "the pop-up menu shown"));
    saveScreenshot(QStringLiteral("grid-menu"));
    ASSERT_FALSE(allWhite()) << "the row shows its cells; the click alone removes nothing";
    // "&Delete selected Resume(s)" by its mnemonic.
    ASSERT_TRUE(x().key(QStringLiteral("d")));
    EXPECT_TRUE(waitUntil(allWhite, scaled(5000ms), "the row removed"));
    saveScreenshot(QStringLiteral("grid-after-delete"), mn.geometry);

    // With its one row deleted the grid holds nothing to keep: no question before the end.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

// Four resumes grabbed from the file manager: the preview (Text View, the page of the row's
// resume) follows the current row whatever moved it, Ctrl+End, Ctrl+Home, Find in Grid,
// Shift+Down and a click after Select All, and that click leaves its row alone highlighted.
// Ctrl+C copies the row Find reached with the cells the arrow keys' copy of it has.
TEST_F(GridRows, ThePreviewFollowsCtrlEndCtrlHomeFindAndAClickAfterSelectAll)
{
    ASSERT_TRUE(QDir().mkpath(workDir()));
    QFile ini(workDir() + QStringLiteral("TLSettings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[UISETTINGS]\r\nKEY_LAST_SAVED_VIEW=2\r\n");
    ini.close();
    const QString dir = homeDir() + QStringLiteral("/resumes");
    ASSERT_TRUE(QDir().mkpath(dir));
    // The rows in this order; the third candidate lives in Seattle.
    const struct {
        const char* fx;
        const char* nme;
    } cvs[] = {{"r01_classic.txt", "Thompson"},
               {"r05_cv_labeled.txt", "Raghavan"},
               {"r17_bullets_line.txt", "Park"},
               {"r21_nurse.txt", "Mbeki"}};
    QStringList args{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")};
    for (const auto& cv : cvs) {
        const QString pth = dir + QStringLiteral("/") + QString::fromLatin1(cv.fx);
        ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/") + QString::fromLatin1(cv.fx)), pth));
        args << pth;
    }

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    const auto fm = startPeer(args);
    ASSERT_TRUE(fm);
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, *fm));
    ASSERT_TRUE(rowsAddedAre(4));
    ASSERT_TRUE(waitForRow(c));
    // The four rows painted: the grid's empty area begins below the last one and stays there.
    const std::optional<e2e::WindowInfo> mw = mainWindow(c.tool);
    ASSERT_TRUE(mw);
    const QRect g = mw->geometry;
    std::optional<QPoint> lst;
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<QPoint> now = firstRow(x().grab(g));
            const bool done = now && lst && *now == *lst;
            lst = now;
            if (!done) std::this_thread::sleep_for(scaled(300ms));
            return done;
        },
        scaled(5000ms), "the rows painted"));
    // Rows are 18 pixels tall; the last one is row 3.
    const auto rowPt = [&](int r) { return g.topLeft() + *lst - QPoint(0, (3 - r) * 18); };
    const auto shows = [&](int r) {
        return waitUntil([&] { return workFile(QStringLiteral("PreviewPane.htm")).contains(cvs[r].nme); }, scaled(5000ms),
                         cvs[r].nme);
    };
    ASSERT_TRUE(shows(0)) << "the run's first row";

    x().click(rowPt(1));
    ASSERT_TRUE(shows(1));
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+End")));
    EXPECT_TRUE(shows(3)) << "Ctrl+End";
    saveScreenshot(QStringLiteral("ctrl-end"), g);
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+Home")));
    EXPECT_TRUE(shows(0)) << "Ctrl+Home";

    // Find in Grid: "Seattle", Find Next, then the dialog closed.
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+F")));
    std::optional<e2e::WindowInfo> fnd;
    ASSERT_TRUE(waitForTitled(QStringLiteral("Find"), fnd));
    ASSERT_TRUE(activate(*fnd));
    ASSERT_TRUE(x().type(QStringLiteral("Seattle")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(shows(2)) << "Find";
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Find")); }, scaled(3000ms), "the Find dialog closed"));

    // Ctrl+C in the grid copies the found row: its cells alone, one line of the grid's 36
    // columns, the same cells in the same order as when the arrow keys reach the row.
    ASSERT_TRUE(activate(*mw));
    // Ctrl+C, then the clipboard once the program has put a copy of rows there other than
    // the one before.
    const auto copy = [&](const QString& bfr) -> QString {
        if (!x().key(QStringLiteral("Ctrl+C"))) return {};
        QString now;
        waitUntil(
            [&] {
                now = x().clipboardText(scaled(1000ms)).value_or(QString());
                return now.contains(QLatin1Char('\t')) && now != bfr;
            },
            scaled(10000ms), "a copy of rows on the clipboard");
        return now;
    };
    const QString byFind = copy(QString());
    saveScreenshot(QStringLiteral("find-closed"), g);
    EXPECT_EQ(byFind.count(QLatin1Char('\n')), 0) << qPrintable(byFind);
    EXPECT_EQ(byFind.count(QLatin1Char('\t')), 35) << qPrintable(byFind);
    EXPECT_TRUE(byFind.contains(QStringLiteral("Park"))) << qPrintable(byFind);
    // Shift+Down grows the highlight to the next row, which the preview shows: Ctrl+C copies
    // both rows.
    ASSERT_TRUE(x().key(QStringLiteral("Shift+Down")));
    EXPECT_TRUE(shows(3)) << "Shift+Down";
    const QString two = copy(byFind);
    saveScreenshot(QStringLiteral("shift-down"), g);
    const QStringList twoLns = two.split(QLatin1Char('\n'));
    ASSERT_EQ(twoLns.size(), 2) << qPrintable(two);
    EXPECT_EQ(twoLns[0], byFind);
    EXPECT_TRUE(twoLns[1].contains(QStringLiteral("Mbeki"))) << qPrintable(two);
    // The same row reached with the arrow keys copies as it did after Find.
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+Home")));
    EXPECT_TRUE(shows(0)) << "Ctrl+Home";
    ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 2));
    EXPECT_TRUE(shows(2)) << "Down twice";
    EXPECT_EQ(copy(two), byFind);

    // The row's Zip edited in its cell and stored by Tab, whose edit of the next cell (Phone)
    // takes what is typed next while the preview shows the row again with the new Zip; Enter
    // stores it and goes on in the row below, Escape leaves that cell as it was.
    ASSERT_TRUE(x().key(QStringLiteral("Home")));
    ASSERT_TRUE(pressKeys(QStringLiteral("Right"), 15));
    ASSERT_TRUE(x().key(QStringLiteral("F2")));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(x().type(QStringLiteral("98101")));
    ASSERT_TRUE(x().key(QStringLiteral("Tab")));
    ASSERT_TRUE(x().type(QStringLiteral("5550100")));
    ASSERT_TRUE(waitUntil([&] { return workFile(QStringLiteral("PreviewPane.htm")).contains("98101"); }, scaled(5000ms),
                          "the preview shows the new Zip"));
    ASSERT_TRUE(x().type(QStringLiteral("9")));
    saveScreenshot(QStringLiteral("phone-edit"), g);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(shows(3)) << "Enter";
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(x().key(QStringLiteral("Up")));
    EXPECT_TRUE(shows(2)) << "Up";
    const QStringList cls = copy(byFind).split(QLatin1Char('\t'));
    ASSERT_EQ(cls.size(), 36);
    EXPECT_EQ(cls[15], QStringLiteral("98101"));
    EXPECT_EQ(cls[16], QStringLiteral("55501009")) << "typed after Tab, before and after the preview showed the Zip";

    // Select All, then a click on the current row: that row alone stays highlighted.
    x().click(rowPt(2));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+A")));
    const QColor hl(0xA5, 0xA5, 0xD2);
    const auto hlPx = [&](int r) { return countColour(x().grab(QRect(rowPt(r) - QPoint(60, 4), QSize(120, 8))), hl); };
    ASSERT_TRUE(waitUntil([&] { return hlPx(0) > 0 && hlPx(3) > 0; }, scaled(3000ms), "every row highlighted"));
    saveScreenshot(QStringLiteral("select-all"), g);
    x().click(rowPt(2));
    EXPECT_TRUE(waitUntil([&] { return hlPx(0) == 0 && hlPx(1) == 0 && hlPx(3) == 0; }, scaled(3000ms),
                          "only the clicked row highlighted"));
    EXPECT_GT(hlPx(2), 0);
    EXPECT_TRUE(shows(2));
    saveScreenshot(QStringLiteral("click-after-select-all"), g);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

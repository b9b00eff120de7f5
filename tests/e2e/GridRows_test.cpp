// The result grid's rows in the running program: a grab of another program's selected text
// puts a row into the grid, a right click on it opens the grid's pop-up menu, and its Delete
// command takes the row out again.
#include "E2eTest.h"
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

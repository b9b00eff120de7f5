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

class GridRows : public e2e::E2eTest {
protected:
    // The one grid row: just above the grid's empty white area, the first band of white that
    // spans most of the window (the bars' white boxes are narrow).
    static std::optional<QPoint> frstRw(const QImage& img)
    {
        for (int y = 0; y < img.height() / 2; ++y) {
            int run = 0, lng = 0;
            for (int x = 0; x < img.width(); ++x) {
                run = img.pixelColor(x, y) == Qt::white ? run + 1 : 0;
                lng = std::max(lng, run);
            }
            if (lng > img.width() / 2) return QPoint(img.width() / 3, y - 9);
        }
        return std::nullopt;
    }
};

}  // namespace

TEST_F(GridRows, RightClickOnAGrabbedRowOpensTheGridMenuAndItsDeleteRemovesTheRow)
{
    ASSERT_TRUE(QDir().mkpath(workDir()));
    QFile ini(workDir() + QStringLiteral("TLSettings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Every file kind passes the filter; no question before removals, so the menu's command
    // acts at once.
    ini.write("[OPTIONSETTINGS]\r\nChk_FileType=2\xBB" "4\xBB" "8\xBB" "16\xBB" "32\xBB" "128\xBB\r\n"
              "[OTHER_SETTINGS]\r\nDONT_SHOW_IN_FUTURE=1\r\n");
    ini.close();

    const QString cv = QStringLiteral(
        "Jane Doe\njane.doe@example.com\n(617) 555-0134\n12 Main Street, Boston, MA 02110\n"
        "Objective: Senior Java developer\nExperience: 8 years of Java, Spring and SQL development\n"
        "Education: B.S. Computer Science, Boston University");
    const auto peer = startPeer({QStringLiteral("text"), QStringLiteral("Resume draft"), cv, cv});
    ASSERT_TRUE(peer);

    e2e::ChildProcess& prog = startProgram();
    const auto tool = waitForToolWindow(prog, scaled(3000ms));
    ASSERT_TRUE(tool);
    ASSERT_TRUE(waitForLog(kInitCompleted, scaled(3000ms)));
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(*tool, *peer));

    std::optional<e2e::WindowInfo> mn;
    ASSERT_TRUE(waitUntil([&] { return (mn = mainWindow(*tool)).has_value(); }, scaled(5000ms), "the main window shown"));
    ASSERT_TRUE(waitUntilPainted(mn->id, scaled(5000ms)));
    std::this_thread::sleep_for(scaled(500ms));
    mn = x().info(mn->id);
    QImage img = x().grab(mn->geometry);
    const auto rw = frstRw(img);
    ASSERT_TRUE(rw) << "the grid's headings";
    saveScreenshot(QStringLiteral("grid-with-row"), mn->geometry);
    // The row's cells left of where the menu will open.
    const QRect strip(mn->geometry.left(), mn->geometry.top() + rw->y() - 6, rw->x() - 20, 12);
    const QImage before = x().grab(strip);

    // A right click on the row opens the grid's menu, a window of the program's own.
    const QRect below(mn->geometry.topLeft() + *rw + QPoint(4, 12), QSize(200, 150));
    const QImage bare = x().grab(below);
    x().click(mn->geometry.topLeft() + *rw, 3);
    ASSERT_TRUE(waitUntil([&] { return x().grab(below) != bare; }, scaled(3000ms), "the pop-up menu shown"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("grid-menu"));
    // "&Delete selected Resume(s)" by its mnemonic.
    ASSERT_TRUE(x().key(QStringLiteral("d")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(strip) != before; }, scaled(5000ms), "the row removed"));
    saveScreenshot(QStringLiteral("grid-after-delete"), mn->geometry);

    x().requestClose(tool->id);
    ASSERT_TRUE(waitForExit(prog, scaled(8000ms)));
}

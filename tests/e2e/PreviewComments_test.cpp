// The preview's comments window and context menu in the running program, for a new user (no
// settings of ours): after a grab, the grid menu's Add Comments opens the comments window for
// the candidate; the text typed there is kept in the result set's mail store when the window's
// close box is pressed, and its place in the profile. A right click in the page opens the
// preview's own menu, whose recruitment status submenu sets the row's status.
#include "E2eTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

const QString kCmntsCptn = QStringLiteral("Add/Edit Comments - ");

class PreviewComments : public e2e::E2eTest {
protected:
    // Whether a file of the working folder's result-set folder whose name starts with `pfx`
    // holds the text.
    bool tmpFlsHold(const QString& pfx, const QByteArray& txt) const
    {
        QDirIterator it(workDir() + QStringLiteral("TLDatabase"), {pfx + QLatin1Char('*')}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(txt)) return true;
        }
        return false;
    }
    // Whether the record history (the store database and its log) holds the text.
    bool hstryHolds(const QByteArray& txt) const
    {
        for (const char* nme : {"TlStore.mdb", "TlStore.mdb-wal"}) {
            QFile f(workDir() + QLatin1String(nme));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(txt)) return true;
        }
        return false;
    }
    std::optional<e2e::WindowInfo> cmntsWnd()
    {
        for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
            if (w.viewable && w.title.startsWith(kCmntsCptn)) return w;
        return std::nullopt;
    }
    // Waits until the screen below a point changed from `bare` and holds still.
    testing::AssertionResult shownBelow(const QRect& area, const QImage& bare, const char* what)
    {
        QImage last;
        return waitUntil(
            [&] {
                const QImage now = x().grab(area);
                const bool done = now != bare && now == last;
                last = now;
                return done;
            },
            scaled(3000ms), what);
    }
};

}  // namespace

TEST_F(PreviewComments, ATypedCommentIsKeptAtTheCloseAndThePageMenuSetsTheStatus)
{
    const QString cv = sampleCv();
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
    std::optional<QPoint> rw;
    ASSERT_TRUE(waitUntil(
        [&] {
            mn = x().info(mn->id);
            return bool(rw = firstRow(x().grab(mn->geometry)));
        },
        scaled(5000ms), "the grid's row painted"));
    EXPECT_EQ(profileValue(QStringLiteral("COMMENTS_WINDOW_PLACEMENT"), QStringLiteral("CommentsWindowPosition")), QString());

    // The grid menu's "&Add Comments..." by its mnemonic: the comments window for the row.
    const QPoint at = mn->geometry.topLeft() + *rw;
    const QRect below(at + QPoint(4, 12), QSize(200, 150));
    QImage bare = x().grab(below);
    x().click(at, 3);
    ASSERT_TRUE(shownBelow(below, bare, "the grid menu shown"));
    ASSERT_TRUE(x().key(QStringLiteral("a")));
    std::optional<e2e::WindowInfo> cw;
    ASSERT_TRUE(waitUntil([&] { return (cw = cmntsWnd()).has_value(); }, scaled(5000ms), "the comments window"))
        << qPrintable(programLog());
    EXPECT_EQ(cw->title, kCmntsCptn + QStringLiteral("JANE DOE"));
    ASSERT_TRUE(waitUntilPainted(cw->id, scaled(3000ms)));
    // It opens inside the main window, over the page's right side.
    EXPECT_TRUE(mn->geometry.contains(cw->geometry.center())) << cw->geometry.x() << "," << cw->geometry.y();
    x().click(cw->geometry.center());
    ASSERT_TRUE(waitUntilActive(*cw, scaled(3000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Call back on Monday")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("1-comments-typed"));
    EXPECT_FALSE(tmpFlsHold(QStringLiteral("TlMailDB"), "Call back on Monday")) << "nothing kept while typing";

    x().requestClose(cw->id);
    ASSERT_TRUE(waitUntil([&] { return !cmntsWnd().has_value(); }, scaled(5000ms), "the comments window closed"));
    EXPECT_TRUE(waitUntil([&] { return tmpFlsHold(QStringLiteral("TlMailDB"), "Call back on Monday"); }, scaled(3000ms),
                          "the comment in the mail store"));
    const QString plc = profileValue(QStringLiteral("COMMENTS_WINDOW_PLACEMENT"), QStringLiteral("CommentsWindowPosition"));
    EXPECT_EQ(plc.split(QLatin1Char(',')).size(), 10) << qPrintable(plc);

    // A right click in the page: the preview's menu; "&Recuitment Status" by its mnemonic,
    // then "Interested", the entry below "<Select Status>".
    mn = x().info(mn->id);
    const QPoint pg(mn->geometry.left() + mn->geometry.width() / 2, mn->geometry.bottom() - 90);
    EXPECT_FALSE(tmpFlsHold(QStringLiteral("TlGridDB"), "Interested") || hstryHolds("Interested"));
    const QRect pgBelow(pg + QPoint(4, -150), QSize(200, 145));
    bare = x().grab(pgBelow);
    x().click(pg, 3);
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("2-page-menu"));
    ASSERT_TRUE(x().key(QStringLiteral("r")));
    std::this_thread::sleep_for(scaled(400ms));
    saveScreenshot(QStringLiteral("3-status-submenu"));
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return tmpFlsHold(QStringLiteral("TlGridDB"), "Interested") || hstryHolds("Interested"); },
                          scaled(5000ms), "the status kept"))
        << qPrintable(programLog());
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("4-status-set"), mn->geometry);

    ASSERT_TRUE(closeAnsweringNo(*tool, *mn));
    ASSERT_TRUE(waitForExitKeepingNothing(prog, scaled(10000ms)));
}

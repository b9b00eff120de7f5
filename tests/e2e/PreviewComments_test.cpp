// The preview's comments window and context menu in the running program, for a new user (no
// settings of ours): after a grab, the grid menu's Add Comments opens the comments window for
// the candidate; the text typed there is kept in the result set's mail store when the window's
// close box is pressed, with the record history, and its place in the profile. A right click
// in the page opens the preview's own menu, whose recruitment status submenu sets the row's
// status, which the record history keeps.
#include "E2eTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <sqlite3.h>

#include <memory>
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
    // The recruitment status the record history keeps for the candidate, "" when none.
    QString hstrySts(const QString& nme) const
    {
        sqlite3* raw = nullptr;
        const QByteArray pth = (workDir() + QStringLiteral("TlStore.mdb")).toUtf8();
        const int rc = sqlite3_open_v2(pth.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        if (rc != SQLITE_OK) return {};
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.get(), "SELECT vRecruitmentStatus FROM TBL_RECORD_HISTORY WHERE vContactName LIKE ?",
                               -1, &st, nullptr) != SQLITE_OK)
            return {};
        const QByteArray like = ('%' + nme + '%').toUtf8();
        sqlite3_bind_text(st, 1, like.constData(), int(like.size()), SQLITE_TRANSIENT);
        QString sts;
        if (sqlite3_step(st) == SQLITE_ROW)
            sts = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return sts;
    }
    // Whether a file of the working folder whose name starts with `pfx` holds the text.
    bool wrkFlsHold(const QString& pfx, const QByteArray& txt) const
    {
        for (const QFileInfo& fi : QDir(workDir()).entryInfoList({pfx + QLatin1Char('*')}, QDir::Files)) {
            QFile f(fi.filePath());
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
};

}  // namespace

TEST_F(PreviewComments, ATypedCommentIsKeptAtTheCloseAndThePageMenuSetsTheStatus)
{
    Copy c;
    std::optional<QPoint> rw;
    ASSERT_NO_FATAL_FAILURE(startWithSampleRow(c, rw));
    std::optional<e2e::WindowInfo> mn = c.mn;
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
    // It opens with the keys in its text: typed at once, without a click, the text lands there.
    ASSERT_TRUE(waitUntilActive(*cw, scaled(3000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Call back on Monday")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("1-comments-typed"));
    EXPECT_FALSE(tmpFlsHold(QStringLiteral("TlMailDB"), "Call back on Monday")) << "nothing kept while typing";

    // Dragged by its caption (right of the always-on-top tool window, left of the buttons) half
    // out of the main window, it comes back inside once the button is up.
    const QRect was = x().info(cw->id).geometry;
    const QPoint cptn(was.right() - 75, was.top() - 8);
    x().drag(cptn, cptn + QPoint(was.width() / 2 + 40, 0));
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect now = x().info(cw->id).geometry;
            return now.right() <= mn->geometry.right() && now.left() > was.left();
        },
        scaled(3000ms), "the comments window back inside"))
        << x().info(cw->id).geometry.x() << " " << x().info(cw->id).geometry.width() << " " << mn->geometry.right();
    saveScreenshot(QStringLiteral("1b-comments-back-inside"));

    x().requestClose(cw->id);
    ASSERT_TRUE(waitUntil([&] { return !cmntsWnd().has_value(); }, scaled(5000ms), "the comments window closed"));
    EXPECT_TRUE(waitUntil([&] { return tmpFlsHold(QStringLiteral("TlMailDB"), "Call back on Monday"); }, scaled(3000ms),
                          "the comment in the mail store"));
    EXPECT_TRUE(wrkFlsHold(QStringLiteral("TlStoreMailDB"), "Call back on Monday")) << "and in the record history's";
    QString plc;
    EXPECT_TRUE(waitUntil(
        [&] {
            plc = profileValue(QStringLiteral("COMMENTS_WINDOW_PLACEMENT"), QStringLiteral("CommentsWindowPosition"));
            return plc.split(QLatin1Char(',')).size() == 10;
        },
        scaled(3000ms), "the place in the profile"))
        << qPrintable(plc);

    // A right click in the page: the preview's menu; "&Recuitment Status" by its mnemonic,
    // then "Interested", the entry below "<Select Status>".
    mn = x().info(mn->id);
    const QPoint pg(mn->geometry.left() + mn->geometry.width() / 2, mn->geometry.bottom() - 90);
    EXPECT_NE(hstrySts(QStringLiteral("Jane")), QStringLiteral("Interested"));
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
    EXPECT_TRUE(waitUntil([&] { return hstrySts(QStringLiteral("Jane")) == QStringLiteral("Interested"); },
                          scaled(5000ms), "the status kept"))
        << qPrintable(programLog());
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("4-status-set"), mn->geometry);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms)));
}

// Saved result sets in the running program: a grabbed row is saved under a typed name, comes
// back after a restart through File Open with its row, a changed status makes the next Grab
// offer to save the changes, and the maintenance dialog deletes the set.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "mainwnd/CMainFrame.h"
#include "stores/CDbAcc.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <thread>

using namespace std::chrono_literals;
using e2e::kGrabBtn;
using e2e::scaled;
using e2e::waitUntil;

namespace {

const QString kSet = QStringLiteral("Java People");
const QString kGrbDn = QStringLiteral(" -- GRAB COMPLETE RESOURCE -- ");

class SavedResults : public e2e::E2eTest {
protected:
    // A File command by its mnemonic, with the main window in front.
    void fileCmd(const e2e::WindowInfo& tool, std::optional<e2e::WindowInfo>& mn, const QString& key)
    {
        // Found again: showing the window may have replaced the one found first.
        mn = shownMainWindow(tool);
        ASSERT_TRUE(mn);
        x().requestActivate(mn->id);
        ASSERT_TRUE(waitUntilActive(*mn, scaled(3000ms))) << dump();
        ASSERT_TRUE(x().key(QStringLiteral("Alt+f")));
        std::this_thread::sleep_for(scaled(300ms));
        ASSERT_TRUE(x().key(key));
    }
    std::string dump()
    {
        std::string out = "active " + std::to_string(x().activeWindow()) + ";";
        for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, false}))
            out += " " + std::to_string(w.id) + " '" + w.title.toStdString() + "' " + (w.viewable ? "v " : "- ") +
                   std::to_string(w.geometry.width()) + "x" + std::to_string(w.geometry.height()) + ";";
        return out;
    }
    // Rows of a statement on the store the program keeps (read while it runs or after).
    QList<QStringList> storeRows(const QString& sql, const QStringList& cls)
    {
        CDbAcc db;
        QList<QStringList> out;
        if (db.OpnDb(workDir() + QStringLiteral("TlStore.mdb")) != 1 || db.ExctQry(sql) != 1) return out;
        while (db.MvNxt() == 1) {
            QStringList r;
            for (const QString& c : cls) r << db.GtStr(c);
            out << r;
        }
        return out;
    }
    // The top of the grid's empty white area below its rows: the first band of white that
    // spans most of the window (the bars' white boxes are narrow); -1 when there is none.
    static int blankTop(const QImage& img)
    {
        for (int y = 0; y < img.height() / 2; ++y) {
            int run = 0, lng = 0;
            for (int xx = 0; xx < img.width(); ++xx) {
                run = img.pixelColor(xx, y) == Qt::white ? run + 1 : 0;
                lng = std::max(lng, run);
            }
            if (lng > img.width() / 2) return y;
        }
        return -1;
    }
    int grabsDone() const { return int(programLog().count(kGrbDn)); }
    // Shows the grid through the tool menu's third item.
    void showGrid(const e2e::WindowInfo& tool)
    {
        x().requestActivate(tool.id);
        ASSERT_TRUE(waitUntilActive(tool, scaled(3000ms)));
        x().click(tool.geometry.topLeft() + QPoint(tool.geometry.width() - 9 - 4 * 16 - 6, 7));
        std::this_thread::sleep_for(scaled(300ms));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(x().key(QStringLiteral("Down")));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
    }
    // A shown window of the program other than the tool and main windows (a dialog or box).
    std::optional<e2e::WindowInfo> other(const e2e::WindowInfo& tool, const e2e::WindowInfo& mn)
    {
        for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
            if (w.viewable && w.id != tool.id && w.id != mn.id) return w;
        return std::nullopt;
    }
    // A new copy with its grid shown through the tool menu and its tool window moved out of
    // the way of the dialogs, which open over the main window.
    void startWithGrid(const e2e::ChildProcess& prog, std::optional<e2e::WindowInfo>& tool,
                       std::optional<e2e::WindowInfo>& mn)
    {
        tool = waitForToolWindow(prog, scaled(3000ms));
        ASSERT_TRUE(tool);
        ASSERT_TRUE(waitForLog(kInitCompleted, scaled(3000ms)));
        showGrid(*tool);
        x().requestMove(tool->id, QPoint(0, 0));
        ASSERT_TRUE(waitUntil([&] { return x().info(tool->id).geometry.top() < 50; }, scaled(3000ms), "the tool window moved"));
        tool = x().info(tool->id);
        mn = shownMainWindow(*tool);
        ASSERT_TRUE(mn);
    }
    // Ends the copy through its tool window; a question about unsaved results is answered No.
    void close(e2e::ChildProcess& prog, const e2e::WindowInfo& tool, const e2e::WindowInfo& mn)
    {
        // Out of the way of the boxes, which open over the main window's middle.
        x().requestMove(tool.id, QPoint(0, 0));
        std::this_thread::sleep_for(scaled(300ms));
        x().requestClose(tool.id);
        ASSERT_TRUE(waitUntil(
            [&] {
                if (!prog.running()) return true;
                if (const auto q = other(tool, mn)) {
                    x().requestActivate(q->id);
                    if (waitUntilActive(*q, scaled(1000ms))) x().key(QStringLiteral("Alt+n"));
                }
                return false;
            },
            scaled(10000ms), "the program's end"))
            << dump() << saveScreenshot(QStringLiteral("not-closed"));
        ASSERT_TRUE(waitForExit(prog, scaled(1000ms)));
    }
};

}  // namespace

TEST_F(SavedResults, SaveAsRestartOpenChangeAskAndDelete)
{
    const QString cv = sampleCv();
    // A new user's settings: every file kind passes the filter.
    const auto peer = startPeer({QStringLiteral("text"), QStringLiteral("Resume draft"), cv, cv});
    ASSERT_TRUE(peer);

    // ---- A grab into the grid, saved under a typed name ------------------------------------
    {
        e2e::ChildProcess& prog = startProgram();
        auto tool = waitForToolWindow(prog, scaled(3000ms));
        ASSERT_TRUE(tool);
        ASSERT_TRUE(waitForLog(kInitCompleted, scaled(3000ms)));
        ASSERT_NO_FATAL_FAILURE(grabIntoGrid(*tool, *peer));
        auto mn = shownMainWindow(*tool);
        ASSERT_TRUE(mn);
        ASSERT_TRUE(waitUntilPainted(mn->id, scaled(5000ms)));

        fileCmd(*tool, mn, QStringLiteral("a"));
        std::optional<e2e::WindowInfo> sv;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro - Save Search Results"), sv));
        ASSERT_TRUE(waitUntilPainted(sv->id, scaled(3000ms)));
        // The proposed name has the focus: the user types over it.
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(kSet));
        ASSERT_TRUE(x().key(QStringLiteral("Tab")));
        ASSERT_TRUE(x().type(QStringLiteral("Boston")));
        std::this_thread::sleep_for(scaled(200ms));
        saveScreenshot(QStringLiteral("save-dialog"), sv->geometry);
        ASSERT_TRUE(x().key(QStringLiteral("Shift+Tab")));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> ttld;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro v5.0 - [%1]").arg(kSet), ttld));
        const auto svd = storeRows(QStringLiteral("SELECT * FROM TBL_MAP_NAME_STORE"),
                                   {QStringLiteral("vMapName"), QStringLiteral("vDescription")});
        EXPECT_EQ(svd, (QList<QStringList>{{kSet, QStringLiteral("Boston")}}));
        EXPECT_EQ(storeRows(QStringLiteral("SELECT * FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("vGUID")}).size(), 1);
        close(prog, *tool, *mn);
    }

    // ---- After a restart: Open loads it with its row; a changed status, then Grab asks -----
    {
        e2e::ChildProcess& prog = startProgram();
        std::optional<e2e::WindowInfo> tool, mn;
        ASSERT_NO_FATAL_FAILURE(startWithGrid(prog, tool, mn));
        // The preview pane of a grid without rows stays dark until a page comes.
        std::this_thread::sleep_for(scaled(1000ms));
        const int before = grabsDone();
        const int emptyTop = blankTop(x().grab(x().info(shownMainWindow(*tool)->id).geometry));
        ASSERT_GT(emptyTop, 0) << "the empty grid";
        fileCmd(*tool, mn, QStringLiteral("o"));
        std::optional<e2e::WindowInfo> opn;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro  - Open Search Results"), opn));
        ASSERT_TRUE(waitUntilPainted(opn->id, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Down")));
        std::this_thread::sleep_for(scaled(200ms));
        saveScreenshot(QStringLiteral("open-dialog"), opn->geometry);
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> ttld;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro v5.0 - [%1]").arg(kSet), ttld)) << dump();
        ASSERT_TRUE(waitUntil([&] { return grabsDone() > before; }, scaled(10000ms), "the load's end"));
        EXPECT_FALSE(windowTitled(QStringLiteral("Talentra Pro  - Open Search Results")));
        mn = x().info(mn->id);
        std::this_thread::sleep_for(scaled(500ms));
        saveScreenshot(QStringLiteral("opened"), mn->geometry);
        // The empty area now begins one row lower: the loaded row stands above it.
        const int top = blankTop(x().grab(mn->geometry));
        EXPECT_GT(top, emptyTop + 8) << "the loaded row";
        const std::optional<QPoint> rw = top > emptyTop + 8 ? std::optional(QPoint(mn->geometry.width() / 3, top - 9)) : std::nullopt;
        ASSERT_TRUE(rw) << "the loaded row";
        x().click(mn->geometry.topLeft() + *rw, 3);
        std::this_thread::sleep_for(scaled(500ms));
        ASSERT_TRUE(x().key(QStringLiteral("r")));
        ASSERT_TRUE(waitUntil([&] { return other(*tool, *mn).has_value(); }, scaled(5000ms), "the question before rejecting"));
        std::this_thread::sleep_for(scaled(300ms));
        ASSERT_TRUE(x().key(QStringLiteral("Alt+y")));
        std::this_thread::sleep_for(scaled(500ms));

        // Grab now offers to save the changed set first.
        x().requestActivate(peer->id);
        ASSERT_TRUE(waitUntilActive(*peer, scaled(3000ms)));
        x().click(tool->geometry.topLeft() + kGrabBtn);
        std::optional<e2e::WindowInfo> ask;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro - Save Search Results"), ask));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("grab-asks-to-save"));
        ASSERT_TRUE(x().key(QStringLiteral("Alt+y")));
        ASSERT_TRUE(waitUntil([&] { return grabsDone() > before + 1; }, scaled(30000ms), "the grab's end"));
        close(prog, *tool, *mn);
        // Saved with the change: the rejected row left the set.
        EXPECT_EQ(storeRows(QStringLiteral("SELECT * FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("vGUID")}).size(), 0);
    }

    // ---- Another start: the maintenance dialog deletes the set ------------------------------
    {
        e2e::ChildProcess& prog = startProgram();
        std::optional<e2e::WindowInfo> tool, mn;
        ASSERT_NO_FATAL_FAILURE(startWithGrid(prog, tool, mn));
        std::this_thread::sleep_for(scaled(1000ms));
        fileCmd(*tool, mn, QStringLiteral("d"));
        std::optional<e2e::WindowInfo> mnt;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro  - Search Results Maintenance"), mnt));
        ASSERT_TRUE(waitUntilPainted(mnt->id, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Down")));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("maintenance-dialog"), mnt->geometry);
        // The buttons' strip: "&Delete" greys once the list is empty.
        const QRect btns(mnt->geometry.left(), mnt->geometry.bottom() - mnt->geometry.height() / 8, mnt->geometry.width(),
                         mnt->geometry.height() / 8);
        const QImage enabled = x().grab(btns);
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
                    if (w.id != mn->id) return true;
                return false;
            },
            scaled(5000ms), "the question before deleting"));
        std::this_thread::sleep_for(scaled(300ms));
        ASSERT_TRUE(x().key(QStringLiteral("Alt+y")));
        EXPECT_TRUE(waitUntil(
            [&] { return storeRows(QStringLiteral("SELECT * FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vMapName")}).isEmpty(); },
            scaled(5000ms), "the set deleted"));
        EXPECT_TRUE(waitUntil([&] { return x().grab(btns) != enabled; }, scaled(3000ms), "Delete disabled"));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("after-delete"), mnt->geometry);
        ASSERT_TRUE(x().key(QStringLiteral("Escape")));
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Talentra Pro  - Search Results Maintenance")); },
                              scaled(3000ms), "the dialog closed"));
        close(prog, *tool, *mn);
    }
}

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

class SavedResults : public e2e::E2eTest {
protected:
    // The program's windows, for a failure's message (built as a QString: GCC 12's optimiser
    // takes `"text" + std::string` for an oversized copy).
    std::string dump()
    {
        QString out = QStringLiteral("active %1;").arg(x().activeWindow());
        for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, false}))
            out += QStringLiteral(" %1 '%2' %3 %4x%5;")
                       .arg(w.id)
                       .arg(w.title, w.viewable ? QStringLiteral("v") : QStringLiteral("-"))
                       .arg(w.geometry.width())
                       .arg(w.geometry.height());
        return out.toStdString();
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
    int grabsDone() const { return int(programLog().count(kGrabDone)); }
    // A shown window of the program other than the tool and main windows (a dialog or box).
    std::optional<e2e::WindowInfo> other(const e2e::WindowInfo& tool, const e2e::WindowInfo& mn)
    {
        for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
            if (w.viewable && w.id != tool.id && w.id != mn.id) return w;
        return std::nullopt;
    }
    // A new copy with its grid shown through the tool menu's third item and its tool window
    // moved out of the way of the dialogs, which open over the main window.
    void startWithGrid(Copy& c)
    {
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        ASSERT_TRUE(activate(c.tool));
        ASSERT_NO_FATAL_FAILURE(toolMenuItem(c.tool, 3));
        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
        const auto mn = shownMainWindow(c.tool);
        ASSERT_TRUE(mn);
        c.mn = *mn;
    }
    // Ends the copy through its tool window, moved out of the way of the boxes first; a
    // question about unsaved results is answered No.
    void close(Copy& c)
    {
        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
        ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Maybe)) << dump();
    }
};

}  // namespace

TEST_F(SavedResults, SaveAsRestartOpenChangeAskAndDelete)
{
    const QString cv = sampleCv();
    // A new user's settings: every file kind passes the filter.
    const auto peer = startEditor(cv);
    ASSERT_TRUE(peer);

    // ---- A grab into the grid, saved under a typed name ------------------------------------
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *peer));
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("a")));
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
        close(c);
    }

    // ---- After a restart: Open loads it with its row; a changed status, then Grab asks -----
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startWithGrid(c));
        // The preview pane of a grid without rows stays dark until a page comes.
        std::this_thread::sleep_for(scaled(1000ms));
        const int before = grabsDone();
        const int emptyTop = blankTop(x().grab(x().info(shownMainWindow(c.tool)->id).geometry));
        ASSERT_GT(emptyTop, 0) << "the empty grid";
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("o")));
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
        // The dialog closes with the load (the window manager may take a moment to unmap it).
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Talentra Pro  - Open Search Results")); },
                              scaled(3000ms), "the Open dialog closed"));
        c.mn = x().info(c.mn.id);
        std::this_thread::sleep_for(scaled(500ms));
        saveScreenshot(QStringLiteral("opened"), c.mn.geometry);
        // The empty area now begins one row lower: the loaded row stands above it.
        const int top = blankTop(x().grab(c.mn.geometry));
        EXPECT_GT(top, emptyTop + 8) << "the loaded row";
        const std::optional<QPoint> rw = top > emptyTop + 8 ? std::optional(QPoint(c.mn.geometry.width() / 3, top - 9)) : std::nullopt;
        ASSERT_TRUE(rw) << "the loaded row";
        x().click(c.mn.geometry.topLeft() + *rw, 3);
        std::this_thread::sleep_for(scaled(500ms));
        ASSERT_TRUE(x().key(QStringLiteral("r")));
        ASSERT_TRUE(waitUntil([&] { return other(c.tool, c.mn).has_value(); }, scaled(5000ms), "the question before rejecting"));
        std::this_thread::sleep_for(scaled(300ms));
        // A plain Y answers the question, as Alt+Y does.
        ASSERT_TRUE(x().key(QStringLiteral("y")));
        std::this_thread::sleep_for(scaled(500ms));

        // Grab now offers to save the changed set first.
        x().requestActivate(peer->id);
        ASSERT_TRUE(waitUntilActive(*peer, scaled(3000ms)));
        x().click(c.tool.geometry.topLeft() + kGrabBtn);
        std::optional<e2e::WindowInfo> ask;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro - Save Search Results"), ask));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("grab-asks-to-save"));
        ASSERT_TRUE(x().key(QStringLiteral("Alt+y")));
        ASSERT_TRUE(waitUntil([&] { return grabsDone() > before + 1; }, scaled(30000ms), "the grab's end"));
        close(c);
        // Saved with the change: the rejected row left the set.
        EXPECT_EQ(storeRows(QStringLiteral("SELECT * FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("vGUID")}).size(), 0);
    }

    // ---- Another start: the maintenance dialog deletes the set ------------------------------
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startWithGrid(c));
        std::this_thread::sleep_for(scaled(1000ms));
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("d")));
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
                    if (w.id != c.mn.id) return true;
                return false;
            },
            scaled(5000ms), "the question before deleting"));
        std::this_thread::sleep_for(scaled(300ms));
        ASSERT_TRUE(x().key(QStringLiteral("y")));
        EXPECT_TRUE(waitUntil(
            [&] { return storeRows(QStringLiteral("SELECT * FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vMapName")}).isEmpty(); },
            scaled(5000ms), "the set deleted"));
        EXPECT_TRUE(waitUntil([&] { return x().grab(btns) != enabled; }, scaled(3000ms), "Delete disabled"));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("after-delete"), mnt->geometry);
        ASSERT_TRUE(x().key(QStringLiteral("Escape")));
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Talentra Pro  - Search Results Maintenance")); },
                              scaled(3000ms), "the dialog closed"));
        close(c);
    }
}

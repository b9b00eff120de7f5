// Saved result sets in the running program: a grabbed row is saved under a typed name, comes
// back after a restart through File Open with its row, a changed status makes the next Grab
// offer to save the changes, and the maintenance dialog deletes the set. Rows of a set opened
// again go to the contacts file and the spreadsheet with their e-mail addresses.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"

#include "mainwnd/CMainFrame.h"
#include "stores/CDbAcc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <thread>
#include <utility>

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
    // File Open of the only saved set, up to the load's end; the empty grid's top before it
    // and the top of the empty area below the loaded rows after it, in `emptyTop` and `top`.
    void openTheSet(Copy& c, int& emptyTop, int& top)
    {
        std::this_thread::sleep_for(scaled(1000ms));
        const int before = grabsDone();
        emptyTop = blankTop(x().grab(x().info(shownMainWindow(c.tool)->id).geometry));
        ASSERT_GT(emptyTop, 0) << "the empty grid";
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("o")));
        std::optional<e2e::WindowInfo> opn;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro  - Open Search Results"), opn));
        ASSERT_TRUE(waitUntilPainted(opn->id, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Down")));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return grabsDone() > before; }, scaled(10000ms), "the load's end")) << dump();
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Talentra Pro  - Open Search Results")); },
                              scaled(3000ms), "the Open dialog closed"));
        c.mn = x().info(c.mn.id);
        std::this_thread::sleep_for(scaled(500ms));
        top = blankTop(x().grab(c.mn.geometry));
    }
    // Options from the tool menu, Destination Setup (where the sheet opens once it was left
    // there), the destination driver whose name begins with `key` chosen in its box, OK.
    void chooseDestination(Copy& c, const QString& key, bool lftThere)
    {
        const auto sht = openOptionsSheet(c.tool);
        ASSERT_TRUE(sht);
        if (!lftThere) {
            ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Preferred State/City/Zip")));
            // The destination group's first link.
            ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 4));
            ASSERT_TRUE(x().key(QStringLiteral("Right")));
            std::this_thread::sleep_for(scaled(200ms));
            ASSERT_TRUE(pressKeys(QStringLiteral("Down"), 1));
        }
        ASSERT_TRUE(waitForOptionsPage(*sht, QStringLiteral("Destination Setup")));
        // The destination box, under "Set destination application as": a click opens its list,
        // Escape closes it and leaves the box the focus; typing picks the driver.
        std::this_thread::sleep_for(scaled(300ms));
        x().click(x().info(sht->id).geometry.topLeft() + QPoint(455, 63));
        std::this_thread::sleep_for(scaled(500ms));
        ASSERT_TRUE(x().key(QStringLiteral("Escape")));
        std::this_thread::sleep_for(scaled(300ms));
        ASSERT_TRUE(x().type(key));
        std::this_thread::sleep_for(scaled(500ms));
        saveScreenshot(QStringLiteral("destination-") + key, x().info(sht->id).geometry);
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));
    }
    // The rows of a CSV text and their cells: quoted cells may hold commas, quotes ("") and
    // line breaks.
    static QList<QStringList> csvRows(const QString& txt)
    {
        QList<QStringList> out;
        QStringList rw;
        QString cell;
        bool qtd = false;
        for (qsizetype i = 0; i < txt.size(); ++i) {
            const QChar ch = txt.at(i);
            if (qtd) {
                if (ch == QLatin1Char('"') && i + 1 < txt.size() && txt.at(i + 1) == QLatin1Char('"')) {
                    cell += ch;
                    ++i;
                } else if (ch == QLatin1Char('"')) {
                    qtd = false;
                } else {
                    cell += ch;
                }
            } else if (ch == QLatin1Char('"')) {
                qtd = true;
            } else if (ch == QLatin1Char(',')) {
                rw << std::exchange(cell, QString());
            } else if (ch == QLatin1Char('\n')) {
                rw << std::exchange(cell, QString());
                out << std::exchange(rw, QStringList());
            } else if (ch != QLatin1Char('\r')) {
                cell += ch;
            }
        }
        if (!cell.isEmpty() || !rw.isEmpty()) out << (rw << cell);
        return out;
    }
    // Transfer from each row's pop-up menu, rows counted from the grid's top; waits for each.
    void transferRows(Copy& c, const QList<QPoint>& rws)
    {
        const QString end = QStringLiteral(" -- TrnRec -- TransferRecords - End -- ");
        for (const QPoint& at : rws) {
            const int done = int(programLog().count(end));
            x().click(c.mn.geometry.topLeft() + at);
            std::this_thread::sleep_for(scaled(300ms));
            x().click(c.mn.geometry.topLeft() + at, 3);
            std::this_thread::sleep_for(scaled(700ms));
            ASSERT_TRUE(x().key(QStringLiteral("t")));
            ASSERT_TRUE(waitUntil([&] { return int(programLog().count(end)) > done; }, scaled(15000ms), "the row's transfer"))
                << dump();
        }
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

// Rows grabbed into the grid, saved as a set, and the set opened again after a restart: each
// row goes to the contacts file (a vCard) and to the spreadsheet (a CSV file) with the e-mail
// address the grid shows.
TEST_F(SavedResults, ASetOpenedAgainTransfersItsEMailAddressesToContactsAndSpreadsheet)
{
    // Five resumes with an e-mail address each, selected in a file manager.
    QStringList fls;
    QStringList emls;
    const QDir fx(tltest::fixture(QStringLiteral("resumes")));
    for (const QString& ln : QString::fromLatin1(tltest::readBytes(fx.filePath(QStringLiteral("expected.txt")))).split('\n')) {
        const QStringList c = ln.trimmed().split(QLatin1Char('|'));
        if (fls.size() == 5 || c.size() < 9 || !c[0].endsWith(QStringLiteral(".txt")) || c[4].isEmpty()) continue;
        const QString to = homeDir() + QStringLiteral("/resumes/") + c[0];
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(QFile::copy(fx.filePath(c[0]), to));
        fls << to;
        emls << c[4];
    }
    ASSERT_EQ(fls.size(), 5);
    const auto fm = startPeer(QStringList{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")} + fls);
    ASSERT_TRUE(fm);

    // ---- Grabbed into the grid and saved; the program ends -----------------------------------
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *fm));
        ASSERT_TRUE(rowsAddedAre(5));
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("a")));
        std::optional<e2e::WindowInfo> sv;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro - Save Search Results"), sv));
        ASSERT_TRUE(waitUntilPainted(sv->id, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(QStringLiteral("H2 set")));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> ttld;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro v5.0 - [H2 set]"), ttld));
        // The set keeps the addresses.
        QStringList svd;
        for (const QStringList& r : storeRows(QStringLiteral("SELECT vEmail1 FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("vEmail1")}))
            svd << r.value(0);
        svd.sort();
        QStringList want = emls;
        want.sort();
        EXPECT_EQ(svd, want);
        close(c);
    }

    // ---- Started again: the set opened, its rows to the contacts file, then the spreadsheet ---
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startWithGrid(c));
    int emptyTop = -1;
    int top = -1;
    ASSERT_NO_FATAL_FAILURE(openTheSet(c, emptyTop, top));
    ASSERT_GT(top, emptyTop + 5 * 8) << "the five loaded rows";
    saveScreenshot(QStringLiteral("opened"), c.mn.geometry);
    // The rows' points: a third across, each row's middle (the empty area begins below the last).
    const int rwH = (top - emptyTop) / 5;
    QList<QPoint> rws;
    for (int i = 0; i < 5; ++i) rws << QPoint(c.mn.geometry.width() / 3, emptyTop + i * rwH + rwH / 2);

    const struct {
        const char* key;
        const char* fl;
    } dsts[] = {{"C", "Transferred Contacts.vcf"}, {"S", "Transferred Resumes.csv"}};
    for (const auto& d : dsts) {
        SCOPED_TRACE(d.fl);
        ASSERT_NO_FATAL_FAILURE(chooseDestination(c, QLatin1String(d.key), &d != dsts));
        ASSERT_NO_FATAL_FAILURE(transferRows(c, rws));
    }
    saveScreenshot(QStringLiteral("transferred"), c.mn.geometry);
    close(c);

    // Five cards, each with its row's address.
    const QString vcf = QString::fromUtf8(workFile(QStringLiteral("Transferred Contacts.vcf"))).replace(QStringLiteral("\r\n "), QString());
    const QStringList cards = vcf.split(QStringLiteral("\r\n"));
    EXPECT_EQ(cards.filter(QRegularExpression(QStringLiteral("^BEGIN:VCARD"))).size(), 5) << qPrintable(vcf);
    const QStringList emlLns = cards.filter(QRegularExpression(QStringLiteral("^EMAIL[;:]")));
    EXPECT_EQ(emlLns.size(), 5) << qPrintable(vcf);
    for (const QString& e : emls) EXPECT_EQ(emlLns.filter(QStringLiteral(":") + e).size(), 1) << qPrintable(e);

    // Five spreadsheet rows, each with its row's address in an e-mail column.
    const QList<QStringList> tbl = csvRows(QString::fromUtf8(workFile(QStringLiteral("Transferred Resumes.csv"))).remove(QChar(0xFEFF)));
    ASSERT_EQ(tbl.size(), 6);
    QStringList cells;
    for (int r = 1; r < tbl.size(); ++r)
        for (const QString& col : {QStringLiteral("E-mail"), QStringLiteral("Home E-mail")})
            if (const qsizetype i = tbl[0].indexOf(col); i >= 0 && !tbl[r].value(i).isEmpty()) cells << tbl[r].value(i);
    cells.sort();
    QStringList want = emls;
    want.sort();
    EXPECT_EQ(cells, want) << tbl[0].join(QLatin1Char('|')).toStdString();
}

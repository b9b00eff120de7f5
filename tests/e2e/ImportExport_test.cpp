// Settings export and import in the running program: with a hot word, a destination folder
// and a saved result set, Settings Export writes the archive to a folder; after the working
// folder is emptied, Settings Import brings the files back and File Open offers the saved set;
// each command pressed twice runs once behind its progress window, and Import pressed at its
// Cancel starts nothing.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"
#include "mainwnd/CMainFrame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

const QString kSet = QStringLiteral("Settings Set");
const QString kZip = QStringLiteral("TLPro_50_Settings.zip");

class ImportExport : public e2e::E2eTest {
protected:
    // The tool menu's Settings item, then its Import (first) or Export (second) item.
    void settingsCmd(const e2e::WindowInfo& tool, bool exp)
    {
        x().requestActivate(tool.id);
        ASSERT_TRUE(waitUntilActive(tool, scaled(3000ms)));
        ASSERT_NO_FATAL_FAILURE(openToolMenu(tool, 6));
        ASSERT_TRUE(x().key(QStringLiteral("Right")));
        std::this_thread::sleep_for(scaled(200ms));
        if (exp) {
            ASSERT_TRUE(x().key(QStringLiteral("Down")));
        }
        saveScreenshot(exp ? QStringLiteral("menu-export") : QStringLiteral("menu-import"));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
    }
    // The dialog of the title once it is shown, painted and active.
    void activeDialog(const QString& ttl, std::optional<e2e::WindowInfo>& dlg)
    {
        ASSERT_TRUE(waitForTitled(ttl, dlg));
        ASSERT_TRUE(waitUntilPainted(dlg->id, scaled(3000ms)));
        x().requestActivate(dlg->id);
        ASSERT_TRUE(waitUntilActive(*dlg, scaled(3000ms)));
    }
    // The program's shown boxes and progress windows (the tool window left out).
    std::vector<e2e::WindowInfo> captioned(const e2e::WindowInfo& tool)
    {
        std::vector<e2e::WindowInfo> out;
        for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
            if (w.viewable && w.id != tool.id && w.geometry.width() < 600) out.push_back(w);
        return out;
    }
    // Fills the dialog's path box, presses its action and answers the completion box (not the
    // progress window of the same caption that a long run shows first).
    void runDialog(const QString& ttl, const QString& path, const QString& actn, const QString& done, const QString& shot)
    {
        std::optional<e2e::WindowInfo> dlg;
        ASSERT_NO_FATAL_FAILURE(activeDialog(ttl, dlg));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(path));
        std::this_thread::sleep_for(scaled(200ms));
        saveScreenshot(shot, dlg->geometry);
        ASSERT_TRUE(x().key(actn));
        std::optional<e2e::WindowInfo> bx;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
                    if (w.viewable && w.fixedSize && w.geometry.width() < 600) bx = w;
                return bx.has_value();
            },
            scaled(20000ms), done.toStdString()))
            << saveScreenshot(shot + QStringLiteral("-no-box"));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(shot + QStringLiteral("-done"));
        x().requestActivate(bx->id);
        ASSERT_TRUE(waitUntilActive(*bx, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(ttl); }, scaled(5000ms), "the dialog closed"));
    }
};

}  // namespace

TEST_F(ImportExport, ExportEmptyTheWorkingFolderImportEverythingBack)
{
    const QString cv = QStringLiteral(
        "John Roe\njohn.roe@example.com\n(617) 555-0177\n4 Elm Street, Boston, MA 02110\n"
        "Objective: Senior Java developer\nExperience: 6 years of Java and SQL development\n"
        "Education: B.S. Computer Science, Boston University");
    const QString keep = homeDir() + QStringLiteral("/Candidates Kept");
    ASSERT_TRUE(QDir().mkpath(keep));
    const QString out = homeDir() + QStringLiteral("/Backups");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(QDir().mkpath(workDir()));
    // The hot word and the destination folder as their option pages write them: this scenario
    // walks Export and Import; the pages have scenarios of their own.
    const QByteArray hot = "Java\xA7" "1\r\n";
    const QByteArray fldrs = QFile::encodeName(keep) + "\xBB" + QByteArray(1, '\0');
    ASSERT_TRUE(tltest::writeBytes(workDir() + QStringLiteral("srchblacklist.ctg"), hot));
    ASSERT_TRUE(tltest::writeBytes(workDir() + QStringLiteral("destfolders.dat"), fldrs));
    const auto peer = startEditor(cv);
    ASSERT_TRUE(peer);

    // ---- A saved set, then Settings Export to a folder -------------------------------------
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *peer));
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("a")));
        std::optional<e2e::WindowInfo> sv;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro - Save Search Results"), sv));
        ASSERT_TRUE(waitUntilPainted(sv->id, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(kSet));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> ttld;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro v5.0 - [%1]").arg(kSet), ttld));

        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
        ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, true));
        ASSERT_NO_FATAL_FAILURE(runDialog(QStringLiteral("Talentra Pro - Export Settings"), out, QStringLiteral("Alt+p"),
                                          QStringLiteral("Export Completed"), QStringLiteral("export-dialog")));
        ASSERT_TRUE(QFile::exists(out + QLatin1Char('/') + kZip));
        EXPECT_EQ(QFile::permissions(out + QLatin1Char('/') + kZip) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // A saved set is open: nothing to keep, no question.
        ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Never));
    }

    // ---- An empty working folder, Settings Import -----------------------------------------
    ASSERT_TRUE(QDir(workDir()).removeRecursively());
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
        ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, false));
        ASSERT_NO_FATAL_FAILURE(runDialog(QStringLiteral("Talentra Pro - Import Settings"), out + QLatin1Char('/') + kZip,
                                          QStringLiteral("Alt+m"), QStringLiteral("Import Completed"), QStringLiteral("import-dialog")));
        EXPECT_EQ(tltest::readBytes(workDir() + QStringLiteral("srchblacklist.ctg")), hot);
        EXPECT_EQ(tltest::readBytes(workDir() + QStringLiteral("destfolders.dat")), fldrs);
        EXPECT_FALSE(QFile::exists(workDir() + QStringLiteral("Temp")));
        saveScreenshot(QStringLiteral("after-import"));

        // File Open offers the saved set: the grid through the tool menu's third item, then
        // File Open in the main window.
        x().requestActivate(c.tool.id);
        ASSERT_TRUE(waitUntilActive(c.tool, scaled(3000ms)));
        ASSERT_NO_FATAL_FAILURE(toolMenuItem(c.tool, 3));
        ASSERT_TRUE(shownMainWindow(c.tool));
        std::this_thread::sleep_for(scaled(1000ms));
        ASSERT_NO_FATAL_FAILURE(fileCmd(c, QStringLiteral("o")));
        std::optional<e2e::WindowInfo> opn;
        ASSERT_TRUE(waitForTitled(QStringLiteral("Talentra Pro  - Open Search Results"), opn));
        ASSERT_TRUE(waitUntilPainted(opn->id, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Down")));
        std::this_thread::sleep_for(scaled(200ms));
        saveScreenshot(QStringLiteral("open-offers-the-set"), opn->geometry);
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> ttld;
        EXPECT_TRUE(waitForTitled(QStringLiteral("Talentra Pro v5.0 - [%1]").arg(kSet), ttld));
        std::this_thread::sleep_for(scaled(1000ms));
        ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Never));
    }
}

// Export "Add to a new Email" on a desktop without a mail program: the archive is written
// into the working folder and one box says where it lies; the new message without it, which
// the desktop's opener refuses too, is told in that box, not in a second one.
TEST_F(ImportExport, ExportToANewEmailWithoutAMailProgramShowsOneBoxSayingWhereTheArchiveIs)
{
    const QString bin = homeDir() + QStringLiteral("/nomail");
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const char* prg : {"xdg-email", "xdg-open"}) {
        const QString f = bin + QLatin1Char('/') + QLatin1String(prg);
        ASSERT_TRUE(tltest::writeBytes(f, "#!/bin/sh\necho \"" + QByteArray(prg) + ": no method available for opening '$1'\" >&2\nexit 3\n"));
        ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray saved = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + saved);
    Copy c;
    startReady(c, scaled(3000ms));
    qputenv("PATH", saved);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
    ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, true));
    const QString ttl = QStringLiteral("Talentra Pro - Export Settings");
    std::optional<e2e::WindowInfo> dlg;
    ASSERT_NO_FATAL_FAILURE(activeDialog(ttl, dlg));
    ASSERT_TRUE(x().key(QStringLiteral("Alt+a")));
    std::this_thread::sleep_for(scaled(200ms));
    saveScreenshot(QStringLiteral("export-to-mail"), dlg->geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Alt+p")));

    const auto boxes = [&] { return captioned(c.tool); };
    ASSERT_TRUE(waitUntil([&] { return !boxes().empty(); }, scaled(20000ms), "the box of the failed hand-over"))
        << saveScreenshot(QStringLiteral("export-to-mail-no-box"));
    // Longer than the opener is watched: a second box would have come by now.
    std::this_thread::sleep_for(scaled(4000ms));
    saveScreenshot(QStringLiteral("export-to-mail-told"));
    const auto told = boxes();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(QFile::exists(workDir() + kZip));
    const QString log = programLog();
    EXPECT_TRUE(log.contains(QStringLiteral(" -- CImpExp -- SndStngsMl -- the archive was not handed to a new e-mail -- "))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(" -- CUtls -- OpnInDsk -- The desktop did not open -- mailto:"))) << qPrintable(log);

    x().requestActivate(told[0].id);
    ASSERT_TRUE(waitUntilActive(told[0], scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return boxes().empty(); }, scaled(5000ms), "the box closed"));
    // The export failed: its dialog stays for another try, and Escape closes it.
    x().requestActivate(dlg->id);
    ASSERT_TRUE(waitUntilActive(*dlg, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    EXPECT_TRUE(waitUntil([&] { return !windowTitled(ttl); }, scaled(5000ms), "the dialog closed"));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Never));
}

// Export and Import of many saved pages, each command pressed twice in a row (Alt+p, Alt+m):
// the progress window shows while the work runs, one run happens and one box tells it. Then an
// Import cancelled in its progress window with Alt+m pressed again at once starts nothing: no
// box, the dialog stays, and the next Import completes.
TEST_F(ImportExport, ExportAndImportPressedTwiceRunOnceBehindTheirProgressWindows)
{
    constexpr int kPgs = 20000;
    const QString pg = workDir() + QStringLiteral("SavePPDDB/");
    ASSERT_TRUE(QDir().mkpath(pg));
    for (int i = 0; i < kPgs; ++i)
        ASSERT_TRUE(tltest::writeBytes(pg + QStringLiteral("cand%1.htm").arg(i), "<html><body><h1>Candidate " + QByteArray::number(i) +
                                                                                     "</h1>" + QByteArray(900, 'x') + "</body></html>"));
    const QString out = homeDir() + QStringLiteral("/Backups");
    ASSERT_TRUE(QDir().mkpath(out));
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    ASSERT_NO_FATAL_FAILURE(moveToolAside(c));

    const auto boxes = [&] { return captioned(c.tool); };
    // While "Temp" is there the run works and a window of the caption is its progress window;
    // once it is gone again, the run's box.
    const QString tmp = workDir() + QStringLiteral("Temp");
    const auto waitForBox = [&](const QString& shot, std::optional<e2e::WindowInfo>& prg, std::optional<e2e::WindowInfo>& bx) {
        bool wrkd = false;
        ASSERT_TRUE(waitUntil(
            [&] {
                const bool now = QFileInfo::exists(tmp);
                wrkd = wrkd || now;
                for (const auto& w : boxes()) {
                    if (now && !prg) {
                        prg = w;
                        saveScreenshot(shot + QStringLiteral("-progress"));
                    } else if (!now && wrkd && w.fixedSize && (!prg || w.id != prg->id)) {
                        bx = w;
                    }
                }
                return bx.has_value();
            },
            scaled(60000ms), "the run's box"))
            << saveScreenshot(shot + QStringLiteral("-no-box"));
    };
    // A command pressed twice: one run behind its progress window, one box; the dialog closes.
    const auto twice = [&](bool exp, const QString& ttl, const QString& path, const QString& key, const QString& shot) {
        ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, exp));
        std::optional<e2e::WindowInfo> dlg;
        ASSERT_NO_FATAL_FAILURE(activeDialog(ttl, dlg));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(path));
        ASSERT_TRUE(pressKeys(key, 2));
        std::optional<e2e::WindowInfo> prg;
        std::optional<e2e::WindowInfo> bx;
        ASSERT_NO_FATAL_FAILURE(waitForBox(shot, prg, bx));
        EXPECT_TRUE(prg.has_value());
        saveScreenshot(shot + QStringLiteral("-done"));
        x().requestActivate(bx->id);
        ASSERT_TRUE(waitUntilActive(*bx, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return !windowTitled(ttl); }, scaled(5000ms), "the dialog closed"));
        ASSERT_TRUE(roundTrip());
        EXPECT_TRUE(boxes().empty()) << saveScreenshot(shot + QStringLiteral("-second-box"));
    };
    ASSERT_NO_FATAL_FAILURE(twice(true, QStringLiteral("Talentra Pro - Export Settings"), out, QStringLiteral("Alt+p"),
                                  QStringLiteral("export-twice")));
    ASSERT_TRUE(QFile::exists(out + QLatin1Char('/') + kZip));
    const QString zip = out + QLatin1Char('/') + kZip;
    ASSERT_NO_FATAL_FAILURE(twice(false, QStringLiteral("Talentra Pro - Import Settings"), zip, QStringLiteral("Alt+m"),
                                  QStringLiteral("import-twice")));
    EXPECT_EQ(QDir(pg).entryList(QDir::Files).size(), kPgs);

    // Cancel in the progress window, Alt+m at once: nothing starts, the dialog stays.
    const QString ttl = QStringLiteral("Talentra Pro - Import Settings");
    ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, false));
    std::optional<e2e::WindowInfo> dlg;
    ASSERT_NO_FATAL_FAILURE(activeDialog(ttl, dlg));
    ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
    ASSERT_TRUE(x().type(zip));
    ASSERT_TRUE(x().key(QStringLiteral("Alt+m")));
    std::optional<e2e::WindowInfo> prg;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto bxs = boxes();
            if (QFileInfo::exists(tmp) && !bxs.empty()) prg = bxs.front();
            return prg.has_value();
        },
        scaled(20000ms), "the import's progress window"))
        << saveScreenshot(QStringLiteral("cancel-no-progress"));
    x().requestActivate(prg->id);
    ASSERT_TRUE(waitUntilActive(*prg, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(x().key(QStringLiteral("Alt+m")));
    ASSERT_TRUE(waitForLog(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"), scaled(20000ms)));
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(tmp); }, scaled(20000ms), "the cancelled import's Temp removed"));
    ASSERT_TRUE(roundTrip());
    saveScreenshot(QStringLiteral("cancel-then-import"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(QFileInfo::exists(tmp));
    ASSERT_TRUE(windowTitled(ttl));
    x().requestActivate(dlg->id);
    ASSERT_TRUE(waitUntilActive(*dlg, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Alt+m")));
    std::optional<e2e::WindowInfo> bx;
    prg.reset();
    ASSERT_NO_FATAL_FAILURE(waitForBox(QStringLiteral("import-after-cancel"), prg, bx));
    x().requestActivate(bx->id);
    ASSERT_TRUE(waitUntilActive(*bx, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(ttl); }, scaled(5000ms), "the dialog closed"));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Never));
}

// Import over a full pages folder, the program killed (SIGKILL) once the archive's files have
// begun to take the places of the user's; the next start puts every file of the user's back
// before it reads anything, behind a window of its own that shows before the tool window (here
// before it reads the journal, which a pipe then gives it): every page and the list file the
// user's (or, when the import passed its point of no return first, all the archive's), no
// hidden copy beside them, and its "Temp" gone.
TEST_F(ImportExport, AnImportKilledWhileItReplacesTheUsersPagesLeavesThemWholeAtTheNextStart)
{
    constexpr int kPgs = 3000;
    const QString pg = workDir() + QStringLiteral("SavePPDDB/");
    ASSERT_TRUE(QDir().mkpath(pg));
    const auto wrPgs = [&](const QByteArray& whose) {
        for (int i = 0; i < kPgs; ++i)
            ASSERT_TRUE(tltest::writeBytes(pg + QStringLiteral("cand%1.htm").arg(i), "<html><body>" + whose + " " + QByteArray::number(i) + "</body></html>"));
        ASSERT_TRUE(tltest::writeBytes(workDir() + QStringLiteral("myjobs.ctg"), whose + "\xA7" "1\r\n"));
    };
    ASSERT_NO_FATAL_FAILURE(wrPgs("archive's"));
    const QString out = homeDir() + QStringLiteral("/Backups");
    ASSERT_TRUE(QDir().mkpath(out));
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
        ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, true));
        std::optional<e2e::WindowInfo> dlg;
        ASSERT_NO_FATAL_FAILURE(activeDialog(QStringLiteral("Talentra Pro - Export Settings"), dlg));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(out));
        std::this_thread::sleep_for(scaled(200ms));
        ASSERT_TRUE(x().key(QStringLiteral("Alt+p")));
        // Its progress window shows first: the box is answered once the export has ended.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(out + QLatin1Char('/') + kZip) && !QFile::exists(workDir() + QStringLiteral("Temp")); },
                              scaled(60000ms), "the export ended"));
        std::optional<e2e::WindowInfo> bx;
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto ws = captioned(c.tool);
                if (ws.size() == 1) bx = ws.front();
                return bx.has_value();
            },
            scaled(20000ms), "Export Completed"));
        std::this_thread::sleep_for(scaled(300ms));
        x().requestActivate(bx->id);
        ASSERT_TRUE(waitUntilActive(*bx, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(QStringLiteral("Talentra Pro - Export Settings")); }, scaled(5000ms), "the dialog closed"));
        ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Never));
    }
    ASSERT_NO_FATAL_FAILURE(wrPgs("user's"));
    // Which the pages and the list file are: all the user's (1), all the archive's (2), mixed (0).
    const auto whose = [&] {
        int usr = 0;
        int arc = 0;
        for (int i = 0; i < kPgs; ++i) {
            const QByteArray b = tltest::readBytes(pg + QStringLiteral("cand%1.htm").arg(i));
            usr += b.contains("user's");
            arc += b.contains("archive's");
        }
        const QByteArray l = tltest::readBytes(workDir() + QStringLiteral("myjobs.ctg"));
        if (usr == kPgs && l.startsWith("user's")) return 1;
        if (arc == kPgs && l.startsWith("archive's")) return 2;
        return 0;
    };
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
        ASSERT_NO_FATAL_FAILURE(settingsCmd(c.tool, false));
        std::optional<e2e::WindowInfo> dlg;
        ASSERT_NO_FATAL_FAILURE(activeDialog(QStringLiteral("Talentra Pro - Import Settings"), dlg));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        ASSERT_TRUE(x().type(out + QLatin1Char('/') + kZip));
        std::this_thread::sleep_for(scaled(200ms));
        const QByteArray jrnl = QFile::encodeName(workDir() + QStringLiteral("Temp/ImpJrnl"));
        const QByteArray pgDir = QFile::encodeName(pg);
        const pid_t pid = c.prog->pid();
        // The pages' folder changes only when the first of the archive's pages takes its place.
        struct stat before {};
        ASSERT_EQ(::stat(pgDir.constData(), &before), 0);
        ASSERT_TRUE(x().key(QStringLiteral("Alt+m")));
        // Killed once the journal is there and a page has taken its place.
        bool killed = false;
        const auto until = std::chrono::steady_clock::now() + scaled(60000ms);
        while (!killed && std::chrono::steady_clock::now() < until) {
            struct stat now {};
            if (::access(jrnl.constData(), F_OK) == 0 && ::stat(pgDir.constData(), &now) == 0 &&
                (now.st_mtim.tv_sec != before.st_mtim.tv_sec || now.st_mtim.tv_nsec != before.st_mtim.tv_nsec))
                killed = ::kill(pid, SIGKILL) == 0;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(killed) << "the import's files never began to take their places";
        EXPECT_TRUE(c.prog->waitForExit(scaled(10000ms)));
        EXPECT_EQ(c.prog->termSignal(), SIGKILL);
        saveScreenshot(QStringLiteral("killed"));
    }
    {
        // The journal through a pipe: the start shows its window, then reads it. (Past the
        // point of no return there is none, and nothing to put back.)
        const QString jp = workDir() + QStringLiteral("Temp/ImpJrnl");
        const QByteArray jb = tltest::readBytes(jp);
        Copy c;
        if (jb.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        } else {
            ASSERT_TRUE(QFile::remove(jp));
            ASSERT_EQ(::mkfifo(QFile::encodeName(jp).constData(), 0600), 0);
            e2e::ChildProcess& prog = startProgram();
            std::optional<e2e::WindowInfo> stl;
            ASSERT_TRUE(waitUntil(
                [&] {
                    for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
                        if (w.viewable) stl = w;
                    return stl.has_value();
                },
                scaled(2000ms), "the start's window"));
            ASSERT_TRUE(waitUntilPainted(stl->id, scaled(3000ms)));
            saveScreenshot(QStringLiteral("start-puts-files-back"));
            EXPECT_FALSE(x().findOne({QString::fromLatin1(kToolTitle), QString::fromLatin1(kWmClass), 0, true}).has_value())
                << "the tool window came first";
            // The pipe opens for writing once the program reads it.
            int fd = -1;
            ASSERT_TRUE(waitUntil([&] { return (fd = ::open(QFile::encodeName(jp).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; },
                                  scaled(5000ms), "the journal read"));
            ::fcntl(fd, F_SETFL, 0);
            EXPECT_EQ(::write(fd, jb.constData(), std::size_t(jb.size())), jb.size());
            ::close(fd);
            ASSERT_NO_FATAL_FAILURE(waitReady(c, prog, scaled(20000ms)));
        }
        const int w = whose();
        EXPECT_NE(w, 0) << "pages and list file mixed";
        std::cout << "after the kill and a new start the files are " << (w == 1 ? "the user's" : w == 2 ? "the archive's" : "mixed") << std::endl;
        EXPECT_TRUE(QDir(pg).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(waitUntil([&] { return !QFile::exists(workDir() + QStringLiteral("Temp")); }, scaled(20000ms), "Temp removed"));
        ASSERT_TRUE(closeKeepingNothing(c, scaled(10000ms), Asks::Never));
    }
}

// A direct transfer as the user meets it: results go straight to the destination. With a
// file manager (our own peer program) in front, the tool window's grab source follows it to
// "Selected Resume File" by itself; Enter in the keyword box grabs the selected resumes, and
// the "Talentra Transfer" window follows them to the destination's driver while the run lasts;
// the program then ends through its one shut-down path.
#include "E2eTest.h"

#include "ToolWndPts.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTrnStsDlg.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr int kFls = 30;
const QString kKwd = QStringLiteral("experience");
const QString kPfx = QStringLiteral("e2etrn_%1_").arg(QCoreApplication::applicationPid());

class Transfer : public e2e::E2eTest {
protected:
    // n copies of fixture resumes that hold the keyword, so each one becomes a result to transfer.
    QStringList Resumes(int n = kFls)
    {
        QDir src(tltest::fixture(QStringLiteral("resumes")));
        QStringList names = src.entryList({QStringLiteral("r*.txt")}, QDir::Files, QDir::Name);
        QStringList out;
        const QString dir = homeDir() + QStringLiteral("/resumes");
        QDir().mkpath(dir);
        for (const QString& nm : names) {
            if (out.size() == n) break;
            if (!QString::fromLatin1(tltest::readBytes(src.filePath(nm))).contains(kKwd, Qt::CaseInsensitive)) continue;
            const QString to = dir + QLatin1Char('/') + kPfx + nm;
            QFile::copy(src.filePath(nm), to);
            out << to;
        }
        return out;
    }
};

}  // namespace

TEST_F(Transfer, TheSourceFollowsTheFileManagerAndADirectTransferShowsItsProgress)
{
    // A new user's settings: none written. Results go straight to the destination.
    const QStringList fls = Resumes();
    ASSERT_EQ(fls.size(), kFls);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(2000ms)));
    const e2e::WindowInfo& tool = c.tool;
    e2e::ChildProcess& prog = *c.prog;

    // The file manager comes to the front: within a few of the tracker's steps the grab
    // source is "Selected Resume File" (nothing else would read the files it offers).
    const QImage src = sourceName(tool);
    const auto fm = startPeer(QStringList{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")} + fls);
    ASSERT_TRUE(fm);
    x().requestActivate(fm->id);
    ASSERT_TRUE(waitUntilActive(*fm, scaled(3000ms)));
    ASSERT_TRUE(waitForSourceOtherThan(tool, src, scaled(5000ms)));

    // Keywords and Enter in the tool window: the grab reads the window below it.
    x().click(tool.geometry.topLeft() + QPoint(tool.geometry.width() / 2, 65));
    ASSERT_TRUE(waitUntilActive(tool, scaled(2000ms)));
    ASSERT_TRUE(x().type(kKwd));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));

    // The transfer window follows the run while the files go to the destination.
    e2e::WindowQuery q;
    q.title = QString::fromLatin1(CTrnStsDlg::kTtl);
    std::optional<e2e::WindowInfo> trn;
    bool shot = false;
    bool abv = false;  // stacked above the tool window while shown: its Abort is never covered
    int trnd = -1;     // records transferred when the window was first seen
    waitUntil(
        [&] {
            const QString log = programLog();
            if (!trn && (trn = x().findOne(q))) trnd = int(log.count(QStringLiteral(" -- TrnRec -- TransferRecords - Begin -- ")));
            if (trn && !abv) abv = x().stackedAbove(trn->id, tool.id);
            if (abv && !shot) shot = saveScreenshot(QStringLiteral("transfer"));
            return log.contains(kGrabDone);
        },
        scaled(60000ms), "the run's end");
    // Every selected file became a result (a text grab would have made one) and went on to
    // the destination at once, within one transfer of the destination's driver.
    EXPECT_TRUE(logCountIs(kRowBegun, kFls));
    const QString log = programLog();
    EXPECT_EQ(log.count(QStringLiteral(" -- TrnRec -- TransferRecords - Begin -- ")), kFls) << qPrintable(log);
    EXPECT_EQ(log.count(QStringLiteral("StartTransfer Being Called")), 1) << qPrintable(log);
    ASSERT_TRUE(trn) << "no transfer window seen";
    // The program's window, shown while the records were still going over.
    EXPECT_EQ(trn->pid, prog.pid());
    EXPECT_LT(trnd, kFls) << "the window came only after the transfer";
    EXPECT_TRUE(abv) << "the tool window stayed above the transfer window";
    // Outside the run the window is gone again.
    EXPECT_TRUE(waitUntil([&] { return !x().findOne(q); }, scaled(3000ms), "the transfer window to hide"));

    ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
    ASSERT_TRUE(waitForExit(prog, scaled(5000ms)));
    EXPECT_EQ(programLog().count(kExitEnded), 1);
}

TEST_F(Transfer, ResumeCopiesTheDocumentFolderCannotTakeAreCountedInOneBoxAtTheRunsEnd)
{
    // The user's document setup keeps a copy of each transferred resume in a folder that
    // cannot be made now (a file stands where its parent should be).
    const QString blckd = homeDir() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(tltest::writeBytes(blckd, "a file"));
    const QString loc = blckd + QStringLiteral("/Resumes");
    ASSERT_TRUE(QDir().mkpath(workDir()));
    ASSERT_TRUE(tltest::writeBytes(workDir() + QStringLiteral("TLSettings.ini"),
                                   "[OTHER_SETTINGS]\r\noptSaveResume=0\r\noptSelectedLocation=1\r\noptLocation1Path=" +
                                       QFile::encodeName(loc) + "\r\n"));
    const QStringList fls = Resumes(3);
    ASSERT_EQ(fls.size(), 3);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(2000ms)));
    const QImage src = sourceName(c.tool);
    const auto fm = startPeer(QStringList{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")} + fls);
    ASSERT_TRUE(fm);
    x().requestActivate(fm->id);
    ASSERT_TRUE(waitUntilActive(*fm, scaled(3000ms)));
    ASSERT_TRUE(waitForSourceOtherThan(c.tool, src, scaled(5000ms)));
    x().click(c.tool.geometry.topLeft() + e2e::kGrabBtn);

    // The records go through the driver without their copies; the run's end says so once.
    const QString said = QStringLiteral("3 of 3 resumes could not be copied to %1: ").arg(loc);
    ASSERT_TRUE(waitForLog(said, scaled(60000ms))) << qPrintable(programLog());
    std::optional<e2e::WindowInfo> bx;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QString::fromLatin1(CMainFrame::kCptn), {}, long(c.prog->pid()), true}))
                if (w.geometry.width() < 600) bx = w;
            return bx.has_value();
        },
        scaled(5000ms), "the box"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("copies-failed"));
    x().requestActivate(bx->id);
    ASSERT_TRUE(waitUntilActive(*bx, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitForLog(kGrabDone, scaled(10000ms)));
    const QString log = programLog();
    EXPECT_EQ(log.count(QStringLiteral(" -- TrnRec -- TransferRecords - Begin -- ")), 3) << qPrintable(log);
    EXPECT_EQ(log.count(said), 1) << qPrintable(log);
    EXPECT_FALSE(QFileInfo::exists(loc));

    ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
    ASSERT_TRUE(waitForExit(*c.prog, scaled(5000ms)));
}

// A direct grab of many resumes aborted while they go to the destination (the main window,
// with its Stop, stays hidden through a direct run: the Transfer window's Abort is the user's
// way to end it): the run ends with its Transfer window, nothing stays busy, the next Grab is
// not refused and runs to its end, and the program then closes.
TEST_F(Transfer, AnAbortMidTransferLeavesTheNextGrabAndTheCloseFree)
{
    // Enough resumes for the transfer to last while the user reaches Abort.
    QStringList fls = Resumes();
    ASSERT_EQ(fls.size(), kFls);
    for (int k = 1; k < 4; ++k)
        for (int i = 0; i < kFls; ++i) {
            const QString to = QStringLiteral("%1_%2.txt").arg(fls[i].chopped(4)).arg(k);
            ASSERT_TRUE(QFile::copy(fls[i], to));
            fls << to;
        }
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(2000ms)));
    const QImage src = sourceName(c.tool);
    const auto fm = startPeer(QStringList{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")} + fls);
    ASSERT_TRUE(fm);
    const auto grab = [&] {
        x().requestActivate(fm->id);
        if (!waitUntilActive(*fm, scaled(3000ms))) return false;
        // The grab source follows the window in front within a few of the tracker's steps.
        std::this_thread::sleep_for(scaled(600ms));
        x().click(c.tool.geometry.topLeft() + e2e::kGrabBtn);
        return true;
    };
    ASSERT_TRUE(waitForSourceOtherThan(c.tool, src, scaled(5000ms)));
    ASSERT_TRUE(grab());

    // Abort (the window's default button) while the records go over.
    const QString sent = QStringLiteral(" -- TrnRec -- TransferRecords - Begin -- ");
    e2e::WindowQuery q;
    q.title = QString::fromLatin1(CTrnStsDlg::kTtl);
    std::optional<e2e::WindowInfo> trn;
    ASSERT_TRUE(waitUntil([&] { return (trn = x().findOne(q)) && programLog().count(sent) >= 2; }, scaled(30000ms),
                          "the transfer under way"));
    x().requestActivate(trn->id);
    ASSERT_TRUE(waitUntilActive(*trn, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kGrabDone), scaled(10000ms)));
    EXPECT_LT(programLog().count(sent), int(fls.size())) << "Abort came after the run";
    EXPECT_TRUE(waitUntil([&] { return !x().findOne(q); }, scaled(3000ms), "the transfer window hidden"));
    saveScreenshot(QStringLiteral("aborted"));

    // The next Grab is not refused ("transfer in progress"): it runs to its end.
    ASSERT_TRUE(grab());
    ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kGrabDone)) == 2; }, scaled(120000ms),
                          "the next run's end"));
    EXPECT_EQ(programLog().count(QStringLiteral(" -- GRAB LOCK RESOURCE -- ")), 2) << "each grab opened its run";
    EXPECT_EQ(programLog().count(QStringLiteral("StartTransfer Being Called")), 2) << "each run started its transfer";
    EXPECT_TRUE(waitUntil([&] { return !x().findOne(q); }, scaled(3000ms), "the transfer window hidden"));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

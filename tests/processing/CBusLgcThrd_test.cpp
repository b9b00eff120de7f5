// Test labels: threads
// Test needs: Spreadsheet qvw2k
// The business logic's services that the processing worker reaches while the windows change
// what they read: the user-field manager, the address formatting, the preferred locations,
// the drop of an empty result set at the end of a run, and a run's direct transfer through a
// destination driver with its windows on the main thread.
#include "BusFakes.h"
#include "NoSnk.h"
#include "TrnFakes.h"

#include "core/CUtls.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "platform/IniFile.h"
#include "processing/CMnThrdSnk.h"
#include "processing/CQueueRec.h"
#include "processing/CTrnWndsMn.h"
#include "stores/CFtrMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cstring>
#include <thread>

using namespace bustest;

namespace {

// Adds nothing to BusFx; the tests use its `bus`, store and event loop directly.
class BusThrdTest : public BusFx {};

int FmtFld(int, char*, int, int) { return 1; }
int FmtEml(int, char* eml, const char* frst, const char* lst, int size, int)
{
    // Builds "first.last" and ignores the incoming address, so a name taken from another thread's
    // row shows up in the result.
    const std::string out = std::string(frst) + "." + std::string(lst);
    std::strncpy(eml, out.c_str(), std::size_t(size) - 1);
    // Terminates by hand because `strncpy` leaves no terminator when it truncates.
    eml[size - 1] = 0;
    return 1;
}
int CllMd(int, int) { return 1; }

}  // namespace

TEST_F(BusThrdTest, TheWorkerStoresRowsWhileTheWindowsRemapTheUserColumns)
{
    GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
    ASSERT_GT(GtDrvFctry()->GtDstLst()->GtArrCnt(), 0);
    GlblSt::CurDstDrvIdx = 0;
    ASSERT_EQ(bus->LdUsrFlds(1), 1);
    ASSERT_EQ(bus->StFldInf(8, QStringLiteral("First"), QString(), 10), 1);
    GlblSt::RunKnd = 1;
    // `RunKnd` 1 and the grab create the run's target set that `AdResDtaToGrd` appends to.
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    // Each record names this resume file as its path.
    const QString pth = home.filePath(QStringLiteral("cv.txt"));
    QFile f(pth);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ann Lee\n");
    f.close();

    constexpr int kRws = 150;
    std::atomic<bool> done{false};
    std::thread wrk([&] {
        for (int i = 0; i < kRws; ++i) {
            CQueueRec rec;
            rec.StRunCtx(bus->GtRunCtx());
            rec.StFld(CQueueRec::kFlPth, pth);
            rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
            rec.StFld(10, QStringLiteral("Ann"));
            bus->AdResDtaToGrd(rec);
        }
        done = true;
    });
    int rounds = 0;
    // The main thread keeps remapping column 28 until the worker finishes, and for at least 20
    // rounds, reloading the map every tenth round.
    while (!done || rounds < 20) {
        bus->StFldUiSts(28, QStringLiteral("First"), 8);
        bus->StFldInf(9, QStringLiteral("Other"), QStringLiteral("x"), -1);
        bus->RmvFldUiSts(28, QStringLiteral("First"), 8);
        if (rounds % 10 == 0) bus->LdUsrFlds(1);
        ++rounds;
    }
    wrk.join();
    const CGrdDbStr* rws = bus->GtRunCtx()->trgt->GtGrdDbStr();
    ASSERT_EQ(rws->GtRwCnt(), kRws);
    for (int r = 0; r < kRws; ++r) {
        const QString v = rws->GtClTxt(r, 28);
        // Each row must show a whole state of the mapping: empty, the untouched "0", or the mapped
        // "Ann".
        EXPECT_TRUE(v.isEmpty() || v == QStringLiteral("0") || v == QStringLiteral("Ann")) << v.toStdString();
    }
}

TEST_F(BusThrdTest, EachThreadFormatsItsRowWithItsOwnNames)
{
    CAddrFmtFns fns;
    fns.FrFormatField = &FmtFld;
    fns.FrFormatEmail = &FmtEml;
    fns.FrSetCallMode = &CllMd;
    bus->StAddrFmtFns(fns);
    std::atomic<int> bad{0};
    const auto fmt = [&](const QString& frst, const QString& lst) {
        for (int i = 0; i < 300; ++i) {
            // A fresh `nms` per row keeps each thread's names apart; any mix of names across
            // threads counts as bad.
            CBusLgc::CAddrFmtNms nms;
            QString a = frst;
            QString b = lst;
            QString e = QStringLiteral("x@y.org");
            bus->GtAddrFmtDta(10, a, nms);
            bus->GtAddrFmtDta(11, b, nms);
            bus->GtAddrFmtDta(12, e, nms);
            if (e != frst + QLatin1Char('.') + lst) ++bad;
        }
    };
    std::thread wrk([&] { fmt(QStringLiteral("Ann"), QStringLiteral("Lee")); });
    fmt(QStringLiteral("Bob"), QStringLiteral("Ray"));
    wrk.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(BusThrdTest, PreferredLocationsAreReadWhileTheListsReload)
{
    // A 68-cell row with location text in columns 13–15.
    QStringList row(68, QString());
    row[13] = QStringLiteral("Nowhere");
    row[14] = QStringLiteral("texas");
    row[15] = QStringLiteral("02134-1234");
    std::atomic<bool> done{false};
    std::atomic<int> ans{0};
    std::thread wrk([&] {
        // `IsPrefLctn` answers -1 each time while no preferred locations are listed, so 300 calls
        // sum to -300.
        for (int i = 0; i < 300; ++i) ans += bus->IsPrefLctn(row);
        done = true;
    });
    int rounds = 0;
    // Reloads the feature lists at least three times, and until the worker is done.
    while (!done || rounds < 3) {
        GtFtrMgrPtr()->RldAllFtrs();
        ++rounds;
    }
    wrk.join();
    EXPECT_EQ(ans.load(), -300) << "no preferred locations are listed";
}

TEST_F(BusThrdTest, TheEndOfARunDropsItsEmptySetOnTheUserInterfaceThread)
{
    ASSERT_NE(mkSet(QStringLiteral("java"), 1), nullptr);
    ASSERT_NE(mkSet(QString(), 0), nullptr);
    // Called from a non-main thread, the drop is queued. It takes effect only when the main thread
    // processes events.
    std::thread wrk([&] { bus->DelCurEmptGrdDb(0); });
    wrk.join();
    EXPECT_EQ(fct()->GtGrdDbCnt(), 2) << "nothing dropped on the worker";
    QCoreApplication::processEvents();
    EXPECT_EQ(fct()->GtGrdDbCnt(), 1);
    EXPECT_EQ(fct()->GtCurIdx(), 0);
}

TEST_F(BusThrdTest, ADirectRunsFailedResumeCopiesThroughTheDriverComeAsOneBoxOnTheMainThread)
{
    ASSERT_FALSE(GtUtls()->GtWrkDir().isEmpty());
    GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
    const CDrvLst* lst = GtDrvFctry()->GtDstLst();
    GlblSt::CurDstDrvIdx = -1;
    // Picks the spreadsheet driver by its file name; the assertion after the loop stops the test
    // if none exists.
    for (int i = 0; i < lst->GtArrCnt(); ++i)
        if (lst->GtDrv(i)->GtFlNme() == QStringLiteral("Spreadsheet.prd")) GlblSt::CurDstDrvIdx = i;
    ASSERT_GE(GlblSt::CurDstDrvIdx.load(), 0);
    // Points the driver's output at a CSV in the test folder, checked at the end.
    ASSERT_TRUE(IniFile(GtUtls()->GtWrkDir() + QStringLiteral("SpreadsheetDriver.ini"))
                    .writeString(QStringLiteral("Output"), QStringLiteral("File"), home.filePath(QStringLiteral("out.csv"))));
    // The options send the run straight to the destination with no grid first, and copy each
    // resume into `docs` instead of saving it.
    StCurrDst(1);
    StShwGrdBfrTrnsfr(0);
    StOptSvRsm(0);
    StOptGnrtNwFlNme(0);
    StOptSelLctn(1);
    const QString docs = home.filePath(QStringLiteral("docs"));
    StOptLctn1Pth(docs);
    GlblSt::RunKnd = 1;
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    CGrdDbStr* rws = bus->GtRunCtx()->trgt->GtGrdDbStr();
    // Rows 0 and 2 name a folder where the resume should be: it exists, but cannot be copied.
    QStringList srcs;
    // Only row 1 has a real file. Rows 0 and 2 are folders, which exist but cannot be copied as
    // resumes.
    for (int i = 0; i < 3; ++i) {
        srcs << home.filePath(QStringLiteral("d%1.doc").arg(i));
        if (i == 1)
            ASSERT_TRUE(tltest::writeBytes(srcs.last(), "resume"));
        else
            ASSERT_TRUE(QDir().mkpath(srcs.last()));
    }
    GlblSt::ExpItmCnt = 3;

    QObject mnWnd;
    NoSnk tgt;
    // The sink carries the worker's window calls to the main thread, where `FakeTrnWnds` records
    // them.
    CMnThrdSnk snk(&mnWnd, &tgt);
    FakeTrnWnds wnds;
    CTrnWndsMn mn(snk, wnds);
    bus->StTrnWnds(&mn);
    std::atomic<bool> sent{false};
    std::atomic<bool> end{false};
    std::atomic<bool> done{false};
    std::thread wrk([&] {
        // As the worker does: a new row, its direct transfer; the run's end closes the transfer.
        for (int i = 0; i < 3; ++i) {
            QStringList row(rws->GtClCnt());
            row[10] = QStringLiteral("N%1").arg(i);
            row[36] = QFileInfo(srcs[i]).fileName();
            row[37] = srcs[i];
            rws->AddRw(row);
            bus->TrnRec({0}, 0);
        }
        sent = true;
        while (!end) std::this_thread::yield();
        // Ending the transfer is what reports the failed copies.
        bus->InvEdTrnNClsStsDlg(1);
        done = true;
    });
    while (!sent) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wnds.only(QStringLiteral("box")).isEmpty()) << "no box while the run goes on";
    end = true;
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    wrk.join();
    // Detaches the windows before the locals they point to go out of scope.
    bus->StTrnWnds(nullptr);
    const QStringList boxes = wnds.only(QStringLiteral("box"));
    ASSERT_EQ(boxes.size(), 1) << wnds.l.join('|').toStdString() << log().toStdString();
    // The two failed copies come together as one message box.
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("box 0 2 of 3 resumes could not be copied to %1: ").arg(docs)))
        << boxes[0].toStdString();
    EXPECT_EQ(QDir(docs).entryList(QDir::Files), (QStringList{"d1.doc"}));
    // Four CRLF line ends: the heading plus the three records.
    EXPECT_EQ(QString::fromUtf8(tltest::readBytes(home.filePath(QStringLiteral("out.csv")))).count(QStringLiteral("\r\n")), 4)
        << "the heading and the three records";
}

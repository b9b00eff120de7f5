// Test labels: threads
// Test needs: VeZudidedir ZaRizuruDudero QvSearcher qvw2k
#include "EvLog.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "app/CTalentraApp.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "processing/CBusLgc.h"
#include "core/plugins/CParserFactory.h"
#include "Gate.h"
#include "TestSupport.h"
#include "processing/CMnThrdSnk.h"
#include "processing/CQueueMgr.h"
#include "processing/CRecPrcsr.h"
#include "processing/CRunSink.h"
#include "processing/CSearchThread.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CSrchBlks.h"
#include "stores/StrObjs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

using tltest::EvLog;

// The main window: opens and completes runs as the real one does with the shared flags.
class FakeWnd : public QObject, public CRunSink {
public:
    explicit FakeWnd(EvLog& log) : m_log(log) {}
    void OnGrbStrt() override
    {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        if (mgr) mgr->OpnRunEnd();
        GlblSt::GrbBsyFlg = 1;
        GlblSt::PrcsdFlCnt = 0;
        GlblSt::AbrtFlg = 0;
        m_log.add(QStringLiteral("open"));
    }
    void OnGrbCmplt() override
    {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        GlblSt::GrbBsyFlg = 0;
        m_log.add(QStringLiteral("complete"));
    }
    void StPrgsFlTxt(const QString& txt) override
    {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        m_log.add(txt);
    }
    void RfrshGrd(int cnt) override { m_log.add(QStringLiteral("grid %1").arg(cnt)); }
    QString GtFndCntTxt() override { return {}; }
    void StFndCntTxt(const QString&, int) override {}
    void UpdPrvNxtBtns() override {}

    CQueueMgr* mgr = nullptr;

private:
    EvLog& m_log;
};

// The business logic: each record by its path field; "slow" records wait until released.
class FakePrcsr : public CRecPrcsr {
public:
    explicit FakePrcsr(EvLog& log) : m_log(log) {}
    std::function<int(CQueueRec&)> prc = [](CQueueRec&) { return 1; };
    int PrcResmDta(CQueueRec& rec) override
    {
        m_log.add(QStringLiteral("prc ") + rec.GtFld(CQueueRec::kFlPth));
        return prc(rec);
    }
    int AdResDtaToGrd(CQueueRec& rec) override
    {
        m_log.add(QStringLiteral("row ") + rec.GtFld(CQueueRec::kFlPth));
        GlblSt::GrdResCnt++;
        return 1;
    }
    int SndMsgToRfsGrd(int cnt, const CQueueRec&) override
    {
        m_log.add(QStringLiteral("send %1").arg(cnt));
        return 1;
    }
    void EndDrctTrn(const CRunCtx*) override { m_log.add(QStringLiteral("end transfer")); }

private:
    EvLog& m_log;
};

using tltest::Gate;

class SearchThreadTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        wnd.mgr = &mgr;
        // Rows go to the grid first; the end of a run ends no direct transfer.
        auto ctx = std::make_shared<CRunCtx>();
        ctx->shwGrdFrst = 1;
        mgr.StRunCtx(ctx);
    }
    void TearDown() override
    {
        mgr.Stp();
        GlblSt::Rst();
    }

    void queue(const QString& path)
    {
        CQueueRec rec;
        rec.StFld(CQueueRec::kFlPth, path);
        mgr.Add(rec);
    }
    // Spins the user-interface thread until pred holds.
    bool waitFor(const std::function<bool()>& pred, int ms = 30000) { return QTest::qWaitFor(pred, ms); }
    // Lets the worker make several whole idle passes (each one ends with its end-of-queue test).
    void idle()
    {
        ASSERT_NE(mgr.GtThrd(), nullptr);
        const int from = mgr.GtThrd()->GtIdlPss();
        EXPECT_TRUE(waitFor([&] { return mgr.GtThrd()->GtIdlPss() >= from + 4; })) << "the worker made no idle passes";
    }
    // A driver's end as the main window handles it (its done message): when neither of the
    // worker's queues holds a record and the worker has not taken the run's end, the window
    // ends the direct transfer (held for hold) and completes the run, and the worker is told so.
    int drvDn(std::chrono::milliseconds hold = 0ms)
    {
        GlblSt::DrvRunDnFlg = 1;
        if (!mgr.IsThrdQEmpty() || GlblSt::GrbBsyFlg != 1 || GlblSt::AbrtFlg != 0) return 0;
        if (mgr.ClmRunEnd() == 0) return 0;
        mgr.ClrPndCmpl();
        if (mgr.GtRunCtx()->shwGrdFrst == 0) {
            log.add(QStringLiteral("end transfer"));
            std::this_thread::sleep_for(hold);
        }
        wnd.OnGrbCmplt();
        return 1;
    }

    EvLog log;
    FakeWnd wnd{log};
    FakePrcsr prcsr{log};
    CQueueMgr mgr;
};

}  // namespace

TEST_F(SearchThreadTest, FirstRecordOpensTheRunAndTheDrainedQueueCompletesItOnce)
{
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    for (const char* p : {"a", "b", "c"}) queue(QString::fromLatin1(p));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 1; }));
    idle();
    // The window's calls arrive in order, the opening before the first record is processed.
    const QStringList all = log.all();
    QStringList wndEvs;
    QStringList prcEvs;
    for (const QString& e : all)
        (e == "open" || e == "complete" || e.startsWith("Processing") ? wndEvs : prcEvs) << e;
    EXPECT_EQ(wndEvs.join('|').toStdString(),
              "open|Processing File(s)/Email(s) 1...|Processing File(s)/Email(s) 2...|"
              "Processing File(s)/Email(s) 3...|complete");
    EXPECT_EQ(prcEvs.join('|').toStdString(), "prc a|row a|send 1|prc b|row b|send 2|prc c|row c|send 3");
    EXPECT_LT(all.indexOf("open"), all.indexOf("prc a"));
    EXPECT_EQ(mgr.IsAllEmpty(), 1);
    EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 0);

    // The next record opens the next run.
    queue(QStringLiteral("d"));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 2; }));
    EXPECT_EQ(log.count(QStringLiteral("open")), 2);
}

TEST_F(SearchThreadTest, RecordsOfAnOpenRunDoNotOpenAnother)
{
    GlblSt::GrbBsyFlg = 1;
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    queue(QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 1; }));
    EXPECT_EQ(log.count(QStringLiteral("open")), 0);
}

TEST_F(SearchThreadTest, EachEndOfQueueConditionHoldsTheCompletionUntilItClears)
{
    struct Row {
        const char* name;
        std::function<void(CQueueMgr&)> hold;
        std::function<void(CQueueMgr&)> clear;
    };
    const Row rows[] = {
        {"a driver call still runs", [](CQueueMgr&) { GlblSt::DrvRunDnFlg = 0; },
         [](CQueueMgr&) { GlblSt::DrvRunDnFlg = 1; }},
        {"the page parser is inside its parse call", [](CQueueMgr&) { GlblSt::PpdThrdBsyFlg = 1; },
         [](CQueueMgr&) { GlblSt::PpdThrdBsyFlg = 0; }},
        {"the spare queue holds a record", [](CQueueMgr& m) { m.GtSprQ().Push(CQueueRec()); },
         [](CQueueMgr& m) { m.GtSprQ().Clr(); }},
    };
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    int runs = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Gate gate;
        prcsr.prc = [&](CQueueRec&) {
            gate.wait();
            return 1;
        };
        queue(QStringLiteral("x"));
        ASSERT_TRUE(waitFor([&] { return gate.isIn(); }));
        r.hold(mgr);
        gate.open();
        ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("row x")) == runs + 1; }));
        idle();
        EXPECT_EQ(log.count(QStringLiteral("complete")), runs) << "no completion while held";
        r.clear(mgr);
        ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == runs + 1; }));
        idle();
        ++runs;
        EXPECT_EQ(log.count(QStringLiteral("complete")), runs) << "exactly one completion";
    }
}

TEST_F(SearchThreadTest, ARecordInHandKeepsTheQueuesFromLookingEmptyAndItsRunCompletesOnce)
{
    // A driver's run is open and its driver still delivers.
    GlblSt::GrbBsyFlg = 1;
    GlblSt::DrvRunDnFlg = 0;
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    Gate gate;
    mgr.GtThrd()->StTkHk([&] { gate.wait(); });
    queue(QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return gate.isIn(); }));
    EXPECT_EQ(mgr.GtInQ().IsEmpty(), 1);
    EXPECT_EQ(mgr.GtInPrcQ().GtCnt(), 1) << "the taken record waits on the in-process queue";
    EXPECT_EQ(mgr.IsThrdQEmpty(), 0);
    EXPECT_EQ(drvDn(), 0) << "the driver's end does not complete the run under the record";
    gate.open();
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 1; }));
    idle();
    const QStringList all = log.all();
    EXPECT_EQ(all.count(QStringLiteral("complete")), 1);
    EXPECT_EQ(all.count(QStringLiteral("open")), 0) << "the record joined the open run";
    EXPECT_LT(all.indexOf("row a"), all.indexOf("complete"));
    EXPECT_EQ(mgr.IsAllEmpty(), 1);
}

TEST_F(SearchThreadTest, ARunCompletedByTheMainWindowLeavesNothingPendingForTheNextRun)
{
    struct Row {
        const char* name;
        std::function<void()> cmplt;
    };
    const Row rows[] = {
        // The next run opens at once: only the main window's word clears the worker's flag.
        {"the driver's end", [this] { ASSERT_EQ(drvDn(), 1); }},
        // The worker finds no run open on its next pass.
        {"another end of the run",
         [this] {
             wnd.OnGrbCmplt();
             idle();
             GlblSt::DrvRunDnFlg = 1;
         }},
    };
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    int cmplts = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The worker opens the run with the record; the driver still delivers.
        GlblSt::DrvRunDnFlg = 0;
        const QString rec = QString::fromLatin1(r.name);
        queue(rec);
        ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("row ") + rec) == 1 && mgr.IsThrdQEmpty() == 1; }));
        r.cmplt();
        ASSERT_EQ(log.count(QStringLiteral("complete")), ++cmplts);
        EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 0);
        // A driver's next run opens; its first record comes later.
        wnd.OnGrbStrt();
        idle();
        EXPECT_EQ(log.count(QStringLiteral("complete")), cmplts) << "the empty new run stays open";
        wnd.OnGrbCmplt();
        ++cmplts;
    }
}

TEST_F(SearchThreadTest, ADirectTransferRunFinishedOnBothSidesAtOnceIsEndedByOneOfThem)
{
    struct Row {
        const char* name;
        bool wrkrFrst;
    };
    // The driver's call returns and its done message is on its way: the worker's last pass
    // and the main window find the run finished at the same moment.
    const Row rows[] = {
        // The worker takes the end; the window then handles the done message.
        {"the worker first", true},
        // The window takes it and is still ending the transfer while the worker passes.
        {"the main window first", false},
    };
    // The run ends a direct transfer.
    auto ctx = std::make_shared<CRunCtx>();
    ctx->shwGrdFrst = 0;
    mgr.StRunCtx(ctx);
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    int runs = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ++runs;
        wnd.OnGrbStrt();
        GlblSt::DrvRunDnFlg = 0;
        const QString rec = QString::fromLatin1(r.name);
        queue(rec);
        ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("row ") + rec) == 1 && mgr.IsThrdQEmpty() == 1; }));
        if (r.wrkrFrst) {
            GlblSt::DrvRunDnFlg = 1;
            for (int i = 0; i < 3000 && log.count(QStringLiteral("end transfer")) < runs; ++i)
                std::this_thread::sleep_for(1ms);
            ASSERT_EQ(log.count(QStringLiteral("end transfer")), runs);
            EXPECT_EQ(drvDn(), 0) << "the window leaves the worker's end alone";
        } else {
            EXPECT_EQ(drvDn(700ms), 1);
        }
        idle();
        EXPECT_EQ(log.count(QStringLiteral("end transfer")), runs) << "the transfer ended once";
        EXPECT_EQ(log.count(QStringLiteral("complete")), runs) << "the run completed once";
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
        EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 0);
    }
}

TEST_F(SearchThreadTest, EmptyQueueWithoutATakenRecordNeverCompletes)
{
    GlblSt::GrbBsyFlg = 1;
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    idle();
    EXPECT_EQ(log.count(QStringLiteral("complete")), 0);
    EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 0);
}

TEST_F(SearchThreadTest, WithoutAMainWindowRecordsAreProcessedButNoRunOpensOrCompletes)
{
    ASSERT_EQ(mgr.Strt(prcsr, nullptr, nullptr), 1);
    queue(QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("send 1")) == 1; }));
    GlblSt::GrbBsyFlg = 1;
    idle();
    EXPECT_EQ(log.count(QStringLiteral("open")), 0);
    EXPECT_EQ(log.count(QStringLiteral("complete")), 0);
    EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 1) << "the run stays pending";
}

TEST_F(SearchThreadTest, AbortEmptiesBothQueuesAndSkipsTheRestOfTheRecord)
{
    Gate gate;
    prcsr.prc = [&](CQueueRec&) {
        gate.wait();
        return 1;
    };
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    for (int i = 0; i < 6; ++i) queue(QStringLiteral("r%1").arg(i));
    ASSERT_TRUE(waitFor([&] { return gate.isIn(); }));
    GlblSt::AbrtFlg = 1;
    gate.open();
    ASSERT_TRUE(waitFor([&] { return mgr.IsAllEmpty() == 1; }));
    idle();
    EXPECT_EQ(log.count(QStringLiteral("prc r0")), 1);
    EXPECT_EQ(log.count(QStringLiteral("row r0")), 0) << "the row of an aborted record is not added";
    for (int i = 1; i < 6; ++i) EXPECT_EQ(log.count(QStringLiteral("prc r%1").arg(i)), 0);
    EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 0);
    // Abort stays set until the next run opens: nothing completes meanwhile.
    GlblSt::AbrtFlg = 0;
    idle();
    EXPECT_EQ(log.count(QStringLiteral("complete")), 0);
}

TEST_F(SearchThreadTest, AFailingRecordIsLoggedAndTheNextOnesFollow)
{
    QTemporaryDir dir;
    const QString lg = dir.filePath(QStringLiteral("Talentra.log"));
    StLgFlPth(lg);
    prcsr.prc = [](CQueueRec& rec) -> int {
        if (rec.GtFld(CQueueRec::kFlPth) == QStringLiteral("bad")) throw std::runtime_error("damaged");
        return rec.GtFld(CQueueRec::kFlPth) == QStringLiteral("skip") ? -5 : 1;
    };
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    for (const char* p : {"a", "bad", "skip", "c"}) queue(QString::fromLatin1(p));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 1; }));
    mgr.Stp();
    EXPECT_EQ(log.count(QStringLiteral("row a")), 1);
    EXPECT_EQ(log.count(QStringLiteral("row bad")), 0);
    EXPECT_EQ(log.count(QStringLiteral("row skip")), 0) << "a record that is not a resume gives no row";
    EXPECT_EQ(log.count(QStringLiteral("row c")), 1);
    EXPECT_EQ(mgr.IsAllEmpty(), 1) << "the failed record left the in-process queue";
    DelLgPtr();
    StLgFlPth(QString());
    QFile f(lg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count(" -- OnPrcQ -- Exception Raised -- "), 1);
}

TEST_F(SearchThreadTest, SearchBlocksOfARecordWithoutARowAreFreedWithIt)
{
    struct CntdBlks : CSrchBlks {
        explicit CntdBlks(std::atomic<int>& n) : CSrchBlks(1), m_n(n) {}
        ~CntdBlks() override { ++m_n; }
        std::atomic<int>& m_n;
    };
    std::atomic<int> freed{0};
    prcsr.prc = [&](CQueueRec& rec) {
        rec.StSrchBlks(std::make_unique<CntdBlks>(freed));
        rec.StTxtBuf(std::unique_ptr<char[]>(new char[8]()));
        return 0;
    };
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    queue(QStringLiteral("a"));
    queue(QStringLiteral("b"));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 1; }));
    EXPECT_EQ(freed, 2);
}

TEST_F(SearchThreadTest, StopDuringARunEndsPromptlyAndTouchesNothingAfter)
{
    std::atomic<int> calls{0};
    prcsr.prc = [&](CQueueRec&) {
        ++calls;
        std::this_thread::sleep_for(20ms);
        return 1;
    };
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    for (int i = 0; i < 200; ++i) queue(QStringLiteral("r%1").arg(i));
    ASSERT_TRUE(waitFor([&] { return calls >= 3; }));
    QElapsedTimer t;
    t.start();
    mgr.Stp();
    EXPECT_LT(t.elapsed(), 1000) << "Stop waits at most for the record in hand";
    EXPECT_EQ(mgr.GtThrd(), nullptr);
    EXPECT_EQ(mgr.IsAllEmpty(), 1);
    const int after = calls;
    // The worker is joined: nothing it would still do can come later.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, after);
}

TEST_F(SearchThreadTest, StopWhileTheWorkerWaitsForTheMainWindowDoesNotDeadlock)
{
    ASSERT_EQ(mgr.Strt(prcsr, &wnd, &wnd), 1);
    queue(QStringLiteral("a"));
    // The user-interface thread handles no event here: the worker waits in its run opening.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(log.count(QStringLiteral("prc a")), 0);
    QElapsedTimer t;
    t.start();
    mgr.Stp();
    EXPECT_LT(t.elapsed(), 1000);
    // The queued opening may still reach the window; the worker is gone either way.
    QCoreApplication::processEvents();
}

TEST_F(SearchThreadTest, AMainWindowDestroyedDuringARunIsNoLongerCalled)
{
    auto gone = std::make_unique<FakeWnd>(log);
    ASSERT_EQ(mgr.Strt(prcsr, gone.get(), gone.get()), 1);
    queue(QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("complete")) == 1; }));
    gone.reset();
    GlblSt::GrbBsyFlg = 1;
    queue(QStringLiteral("b"));
    ASSERT_TRUE(waitFor([&] { return log.count(QStringLiteral("send 2")) == 1; }));
    idle();
    EXPECT_EQ(log.count(QStringLiteral("complete")), 1);
    EXPECT_EQ(mgr.GtThrd()->GtPndCmpl(), 1) << "no window, no completion";
}

namespace {

// The business logic's real record steps, counted, with a pause so a run lasts a while.
struct CntPrcsr : CRecPrcsr {
    explicit CntPrcsr(CRecPrcsr& bus) : bus(bus) {}
    CRecPrcsr& bus;
    std::atomic<bool> gone{false};
    std::atomic<int> afterGone{0};
    int PrcResmDta(CQueueRec& rec) override
    {
        if (gone) ++afterGone;
        std::this_thread::sleep_for(10ms);
        return bus.PrcResmDta(rec);
    }
    int AdResDtaToGrd(CQueueRec& rec) override
    {
        if (gone) ++afterGone;
        return bus.AdResDtaToGrd(rec);
    }
    int SndMsgToRfsGrd(int cnt, const CQueueRec& rec) override { return bus.SndMsgToRfsGrd(cnt, rec); }
    void EndDrctTrn(const CRunCtx* ctx) override { bus.EndDrctTrn(ctx); }
};

// The application, the real business logic with its libraries and a started worker, for a
// run of real records in a private working folder.
struct RealRun {
    QTemporaryDir home;
    EvLog log;
    FakeWnd wnd{log};
    std::unique_ptr<CTalentraApp> app;
    std::unique_ptr<CQueueMgr> mgr;
    CBusLgc* bus = nullptr;
    std::unique_ptr<CntPrcsr> cnt;  // the counting wrapper, when asked for

    // The worker hands records to the business logic, through the counting wrapper when cntd.
    void Strt(bool cntd, const QList<int>& knds)
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        GlblSt::Rst();
        app = std::make_unique<CTalentraApp>();
        mgr = std::make_unique<CQueueMgr>();
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        GtPrsrFctry()->Init();
        StLgFlPth(home.filePath(QStringLiteral("test.log")));
        bus->StQueMgr(mgr.get());
        if (cntd) cnt = std::make_unique<CntPrcsr>(*bus);
        ASSERT_EQ(mgr->Strt(cnt ? static_cast<CRecPrcsr&>(*cnt) : *bus, &wnd, &wnd), 1);
        bus->StRunSnk(mgr->GtSnk());
        StShwGrdBfrTrnsfr(1);
        StChkFlTypArr(knds);
        ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
    }
};

}  // namespace

TEST(SearchThreadShutDown, ShutDownDuringARunJoinsTheWorkerBeforeItsObjectsGo)
{
    RealRun run;
    ASSERT_NO_FATAL_FAILURE(run.Strt(true, {16}));
    CBusLgc* bus = run.bus;
    QTemporaryDir& home = run.home;
    CntPrcsr& prcsr = *run.cnt;
    const std::shared_ptr<CGrdDb> trgt = bus->GtRunCtx()->trgt;
    ASSERT_TRUE(trgt);
    const QString src = QStringLiteral(TL_FIXTURES_DIR "/resumes/r01_classic.txt");
    for (int i = 0; i < 100; ++i) {
        const QString pth = home.filePath(QStringLiteral("r%1.txt").arg(i));
        ASSERT_TRUE(QFile::copy(src, pth));
        CQueueRec rec;
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        run.mgr->Add(rec);
    }
    // A new grab on the user-interface thread drops the first set from the factory while the
    // worker still fills it: the run's own reference keeps it whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trgt->GtGrdDbStr()->GtRwCnt() >= 3; }, 30000))
        << CTxtFlHlpr().RdWhlFl(home.filePath(QStringLiteral("test.log"))).right(3000).toStdString();
    GtGrdDbFctryPtr()->DelGrdDbTmpFls(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trgt->GtGrdDbStr()->GtRwCnt() >= 6; }, 30000));

    // Shut-down in the application object's order: the worker stops and is joined first,
    // then the objects it used go.
    QElapsedTimer t;
    t.start();
    run.mgr->Stp();
    EXPECT_LT(t.elapsed(), 1000);
    prcsr.gone = true;
    run.app->DelAllClsPtrs();
    run.app.reset();
    ASSERT_TRUE(tltest::letPass(200));
    EXPECT_EQ(prcsr.afterGone, 0);
    run.mgr.reset();
    GlblSt::Rst();
}

TEST(SearchThreadEndToEnd, AFolderOfResumesBecomesTheExpectedRows)
{
    RealRun run;
    ASSERT_NO_FATAL_FAILURE(run.Strt(false, {2, 4, 8, 16, 32}));
    CBusLgc* bus = run.bus;
    QTemporaryDir& home = run.home;
    const std::shared_ptr<CGrdDb> trgt = bus->GtRunCtx()->trgt;

    // file -> first and last name as written by hand in the fixtures' expected answers.
    const QList<QPair<QString, QString>> files = {
        {QStringLiteral("r01_classic.txt"), QStringLiteral("Michael Thompson")},
        {QStringLiteral("r02_caps_pipes.txt"), QStringLiteral("Sarah Kowalski")},
        {QStringLiteral("r46_html_basic.html"), QStringLiteral("Laura Benson")},
        {QStringLiteral("r49_rtf_basic.rtf"), QStringLiteral("Derek Washington")},
        {QStringLiteral("r64_word97.doc"), QStringLiteral("Gabriela Santos")},
    };
    const QDir dir(home.filePath(QStringLiteral("in")));
    QDir().mkpath(dir.path());
    for (const auto& f : files) {
        const QString pth = dir.filePath(f.first);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TL_FIXTURES_DIR "/resumes/") + f.first, pth));
        CQueueRec rec;
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        run.mgr->Add(rec);
    }
    // A PDF is converted but never a row.
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    tltest::writeBytes(pdf, "%PDF-1.4\n");
    {
        CQueueRec rec;
        rec.StFld(CQueueRec::kFlPth, pdf);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        run.mgr->Add(rec);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.log.count(QStringLiteral("complete")) == 1; }, 60000));
    CGrdDbStr* rws = trgt->GtGrdDbStr();
    ASSERT_EQ(rws->GtRwCnt(), int(files.size()));
    for (int r = 0; r < rws->GtRwCnt(); ++r) {
        QStringList row;
        ASSERT_EQ(rws->GtRw(r, row), 1);
        SCOPED_TRACE(row[36].toStdString());
        EXPECT_EQ(row[0], QString::number(r + 1));
        const auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == row[36]; });
        ASSERT_NE(it, files.end());
        EXPECT_EQ(row[10] + QLatin1Char(' ') + row[11], it->second);
        EXPECT_EQ(row[37], dir.filePath(row[36]));
        EXPECT_EQ(row[27].isEmpty(), false);
        EXPECT_EQ(row[61], QString::number(r)) << "mail-store message";
    }
    run.mgr->Stp();
    run.app->DelAllClsPtrs();
    run.app.reset();
    run.mgr.reset();
    GlblSt::Rst();
}

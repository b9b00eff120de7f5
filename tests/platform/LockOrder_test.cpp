/*
 * Checks the lock rank bookkeeping and soft asserts. RankedMutex wraps a mutex with a LockOrder
 * rank. Taking a lock of a lower rank while a higher one is held is expected to log a soft assert
 * warning in talentra.platform. LockOrder::heldCount() is kept per thread and counts every lock
 * taken, re-entries included. SendMsg from a thread that holds a store lock is reported but still
 * delivered. DiagSpy installs a Qt message handler that captures the talentra warnings, so each
 * test can count them.
 */
#include "platform/Diag.h"
#include "platform/LockOrder.h"
#include "platform/WinMsg.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using DbMtx = RankedMutex<std::recursive_mutex, LockOrder::StrDb>;
using MlMtx = RankedMutex<std::recursive_mutex, LockOrder::MlStr>;
using RwMtx = RankedMutex<std::mutex, LockOrder::RwTbl>;

// Collects the warnings of our diagnostic categories for the life of the object.
class DiagSpy {
public:
    DiagSpy()
    {
        // The handler is a plain function, so it reaches the object through the static sSpy. Only
        // one DiagSpy can be alive at a time.
        sSpy = this;
        m_prv = qInstallMessageHandler(&DiagSpy::handle);
    }
    ~DiagSpy()
    {
        qInstallMessageHandler(m_prv);
        sSpy = nullptr;
    }
    std::vector<QString> seen() const
    {
        std::lock_guard lock(m_mtx);
        return m_seen;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& ctx, const QString& text)
    {
        // Only warnings in categories starting with "talentra." are kept. Everything else is
        // dropped, not passed to the previous handler.
        if (type != QtWarningMsg || !ctx.category || !QByteArray(ctx.category).startsWith("talentra.")) return;
        // The mutex is needed because warnings can come from worker threads, such as the one
        // calling SendMsg below.
        std::lock_guard lock(sSpy->m_mtx);
        sSpy->m_seen.push_back(QString::fromLatin1(ctx.category) + ": " + text);
    }

    static inline DiagSpy* sSpy = nullptr;
    QtMessageHandler m_prv = nullptr;
    mutable std::mutex m_mtx;
    std::vector<QString> m_seen;
};

class Target : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Answers each WinMsgEvent with result 1, so the test can see that the message was
        // delivered.
        if (e->type() != WinMsgEvent::eventType()) return QObject::event(e);
        static_cast<WinMsgEvent*>(e)->setResult(1);
        return true;
    }
};

}  // namespace

TEST(LockOrder, OnlyATakingAgainstTheRankOrderIsReported)
{
    struct Case {
        const char* name;
        std::vector<int> order;  // ranks taken one after the other, released in reverse
        bool reported;
    };
    const Case cases[] = {
        {"store, mail store, row table", {1, 2, 3}, false},
        {"store then row table", {1, 3}, false},
        {"recursive store lock taken again", {1, 1, 2}, false},
        {"recursive mail store lock under a row table", {2, 3, 2}, true},
        {"row table then store", {3, 1}, true},
        {"mail store then store", {2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbMtx db;
        MlMtx ml;
        RwMtx rw;
        DiagSpy spy;
        std::vector<std::function<void()>> unlocks;
        for (int r : c.order) {
            switch (r) {
            case 1: db.lock(); unlocks.push_back([&] { db.unlock(); }); break;
            case 2: ml.lock(); unlocks.push_back([&] { ml.unlock(); }); break;
            default: rw.lock(); unlocks.push_back([&] { rw.unlock(); }); break;
            }
        }
        // heldCount counts each lock call, so a recursive lock taken twice counts twice.
        EXPECT_EQ(LockOrder::heldCount(), int(c.order.size()));
        for (auto it = unlocks.rbegin(); it != unlocks.rend(); ++it) (*it)();
        EXPECT_EQ(LockOrder::heldCount(), 0);
        const auto seen = spy.seen();
        EXPECT_EQ(!seen.empty(), c.reported);
        for (const QString& s : seen) EXPECT_TRUE(s.startsWith("talentra.platform: soft assert failed")) << qPrintable(s);
    }
}

TEST(LockOrder, EachThreadKeepsItsOwnBookkeeping)
{
    RwMtx rw;
    std::lock_guard lock(rw);
    int heldThere = -1;
    // The lock taken on this thread does not show up in the new thread's count.
    std::thread t([&] { heldThere = LockOrder::heldCount(); });
    t.join();
    EXPECT_EQ(heldThere, 0);
    EXPECT_EQ(LockOrder::heldCount(), 1);
}

TEST(LockOrder, ABlockingSendWhileHoldingAStoreLockIsReportedAndStillDelivered)
{
    for (bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "holding the store lock" : "holding nothing");
        Target target;
        DiagSpy spy;
        DbMtx db;
        LRESULT result = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            std::unique_lock lock(db, std::defer_lock);
            if (holding) lock.lock();
            result = SendMsg(&target, 0x813);
        }));
        worker->start();
        while (!worker->isFinished()) QCoreApplication::processEvents();
        worker->wait();
        EXPECT_EQ(result, 1);
        const auto seen = spy.seen();
        ASSERT_EQ(seen.size(), holding ? 1u : 0u);
        if (holding) {
            // The warning quotes the failed condition and its place in WinMsg.cpp.
            EXPECT_TRUE(seen[0].contains("LockOrder::heldCount() == 0 (WinMsg.cpp:")) << qPrintable(seen[0]);
        }
    }
}

TEST(Diag, ASoftAssertLogsInItsLayersCategoryAndCarriesOn)
{
    DiagSpy spy;
    int after = 0;
    const int rows = 3;
    TL_SOFT_ASSERT(lcStores, rows == 3);
    // Only this false condition logs, in the grid layer's category. Execution then carries on, so
    // after is still set.
    TL_SOFT_ASSERT(lcGrid, rows < 2);
    after = 1;
    EXPECT_EQ(after, 1);
    const auto seen = spy.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].startsWith("talentra.grid: soft assert failed: rows < 2 (LockOrder_test.cpp:")) << qPrintable(seen[0]);
}

/*
 * Tests the helpers that carry Windows-style messages as Qt events. PostMsg queues a WinMsgEvent
 * and returns at once, SendMsg delivers one and returns the result its handler set, and PumpMsgs
 * runs the queue. A send from a worker thread must be handled on the target's thread while the
 * sender waits. MsgThread is tested on its own: a worker that handles posted messages in order and
 * whose sleepFor wakes early once stop is called.
 */
#include "platform/MsgThread.h"
#include "platform/WinMsg.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A window stand-in that records the messages it handles.
class Recorder : public QObject {
public:
    std::vector<unsigned> seen;
    QThread* handledOn = nullptr;
    bool event(QEvent* e) override
    {
        // Events other than WinMsgEvent go to QObject's own handler so ordinary Qt events still
        // work.
        if (e->type() != WinMsgEvent::eventType()) return QObject::event(e);
        auto* m = static_cast<WinMsgEvent*>(e);
        seen.push_back(m->msg());
        handledOn = QThread::currentThread();
        // The result is wParam plus lParam, so a send of 40 and 2 must return 42.
        m->setResult(static_cast<LRESULT>(m->wParam() + m->lParam()));
        return true;
    }
};
}  // namespace

TEST(WinMsg, PostIsQueuedInOrderAndSendIsDirect)
{
    Recorder r;
    EXPECT_TRUE(PostMsg(&r, 0xA91, 1, 2));
    EXPECT_TRUE(PostMsg(&r, 0xBD0));
    EXPECT_TRUE(r.seen.empty());
    // The send is handled before the two queued posts, so it comes first in seen.
    EXPECT_EQ(SendMsg(&r, 0x808, 40, 2), 42);
    EXPECT_EQ(r.seen, std::vector<unsigned>({0x808}));
    PumpMsgs();
    EXPECT_EQ(r.seen, std::vector<unsigned>({0x808, 0xA91, 0xBD0}));
    EXPECT_FALSE(PostMsg(nullptr, 1));
    EXPECT_EQ(SendMsg(nullptr, 1), 0);
}

TEST(WinMsg, SendFromAnotherThreadRunsOnTheTargetsThreadAndWaits)
{
    Recorder r;
    std::atomic<LRESULT> result{0};
    QThread* sender = QThread::create([&] { result = SendMsg(&r, 0x813, 5, 6); });
    sender->start();
    // The handler runs on this thread, so this thread must keep processing events while the sender
    // waits, or the send is never answered.
    while (!sender->isFinished()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    sender->wait();
    delete sender;
    EXPECT_EQ(result.load(), 11);
    EXPECT_EQ(r.handledOn, QThread::currentThread());
}

TEST(MsgThread, HandlesPostedMessagesInOrderAndStopsPromptly)
{
    MsgThread t;
    std::mutex m;
    std::vector<unsigned> seen;
    std::atomic<bool> inLoop{false};
    ASSERT_TRUE(t.start([&](MsgThread& self, const ThreadMsg& msg) {
        {
            std::lock_guard lock(m);
            seen.push_back(msg.msg);
        }
        if (msg.msg == 0x808) {
            inLoop = true;
            // A processing loop that paces itself and ends when stopped.
            while (self.sleepFor(5000)) {
            }
        }
    }));
    EXPECT_TRUE(t.post(0x806));
    EXPECT_TRUE(t.post(0x815));
    EXPECT_TRUE(t.post(0x808));
    while (!inLoop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    // stop must wake the handler out of sleepFor, which then returns false and ends its loop.
    t.stop();
    t.join();
    // Well under one pacing step, however loaded the machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_EQ(seen, std::vector<unsigned>({0x806, 0x815, 0x808}));
    // Once the thread has been joined, post refuses new messages.
    EXPECT_FALSE(t.post(0x808));
    EXPECT_FALSE(t.isRunning());
}

#pragma once
// A processing thread on the platform's message-loop thread: the queues it serves, its run
// flag, and waits that end at once when the thread is stopped.
#include "platform/MsgThread.h"

#include <atomic>

class CLockQueue;

class CBaseThread {
public:
    CBaseThread() = default;
    // Stops and joins the thread.
    virtual ~CBaseThread();
    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;

    virtual int IsRunning() const { return m_nRun.load(); }
    virtual void SetRunning(int run) { m_nRun = run; }

    void StInQ(CLockQueue* q) { m_pInQ = q; }
    void StInPrcQ(CLockQueue* q) { m_pInPrcQ = q; }

    // Starts the thread; its messages go to OnThrdMsg. False when it runs already.
    bool Bgn();
    // False when the thread does not take messages (not started or stopping).
    bool PstThrdMsg(unsigned msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Asks the thread to end: the current wait ends at once, pending messages are dropped.
    virtual void Stp();
    // Waits for the thread to end (never from the thread itself).
    void Jn();
    bool IsStpRqstd() const { return m_thrd.stopRequested(); }
    bool IsThrdCur() const { return m_thrd.isCurrentThread(); }

protected:
    virtual void OnThrdMsg(const ThreadMsg& msg) = 0;
    // Sleeps ms milliseconds on the thread; false when the thread is being stopped.
    bool Slp(int ms) { return m_thrd.sleepFor(ms); }

    CLockQueue* m_pInQ = nullptr;
    CLockQueue* m_pInPrcQ = nullptr;

private:
    MsgThread m_thrd;
    std::atomic<int> m_nRun{0};
};

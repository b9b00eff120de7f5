#pragma once
// The short-lived thread of one driver run (e-mail fetch, page parse): it receives one start
// message with the driver's table, runs the driver call between its start and end log lines,
// and ends. Every run ends its own thread; a new run starts a new one.
#include "CDrvGlbls.h"
#include "platform/MsgThread.h"
#include "platform/WndRef.h"

#include <QString>
#include <cstdint>
#include <functional>

class QObject;

class CDrvThrd {
public:
    // The driver call, on the thread, with the start message's lParam.
    using CRunFn = std::function<void(std::intptr_t lParam)>;

    // tag: the thread's log tag ("CEpnThrd"); startMsg: its one thread message.
    CDrvThrd(const char* tag, unsigned startMsg);
    // Waits for the thread to end.
    virtual ~CDrvThrd();
    CDrvThrd(const CDrvThrd&) = delete;
    CDrvThrd& operator=(const CDrvThrd&) = delete;

    // Both set on the user-interface thread before Strt: the data window at the time of the
    // start (it gets the end marker) and the main window (run completed, call returned).
    void StTrgtWnd(QObject* wnd) { m_trgt.set(wnd); }
    void StMnWnd(QObject* wnd) { m_mn.set(wnd); }
    // The run the main window opened for this call (0: not known); the messages that end it
    // name it in their wParam, so a late one never ends a later run.
    void StRun(std::uint64_t run) { m_nRun = run; }
    // The driver call this thread makes (BgnDrvCll): its end changes the run state only while
    // it is still the open run's call.
    void StCll(const CDrvCll& cll) { m_cll = cll; }
    const CDrvCll& GtCll() const { return m_cll; }

    // Starts the thread, then posts it the start message with lParam; false (and no thread
    // left running) when either fails.
    bool StrtNPst(std::intptr_t lParam);
    // True once the thread has ended (or never ran).
    bool IsEndd() const { return !m_thr.isRunning(); }
    void Jn() { m_thr.join(); }

    // The run of the driver call the calling thread is running (0 on any other thread): the
    // driver's callbacks, made from inside its call, hand their records to that run only.
    static std::uint64_t CurRun();
    // A driver callback's question: is this call to stop? True when the drivers' abort flag is
    // set, or, on a driver thread, once its run has ended or a Stop was asked since its call
    // began, whatever run opened since (a new Grab clearing the flag tells no old call to go on).
    static bool StpAskd();

protected:
    // Derived threads run their call through this; their destructors call StpNJn first, so
    // the thread never runs into a half-destroyed object.
    void StRunFn(CRunFn fn) { m_run = std::move(fn); }
    void StpNJn();

    WndRef m_trgt;
    WndRef m_mn;
    std::uint64_t m_nRun = 0;
    CDrvCll m_cll;

private:
    MsgThread m_thr;
    CRunFn m_run;
    QString m_sTag;
    unsigned m_nMsg;
};

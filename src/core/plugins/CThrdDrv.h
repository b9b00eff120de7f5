#pragma once
// A driver whose runs go on a driver thread of their own (e-mail and page-parser drivers):
// the wait for the previous run's thread, the opening of a run by the main window, and the
// joining of the last thread before the library goes.
#include "CDriver.h"

#include <cstdint>
#include <functional>
#include <memory>

class CDrvThrd;
class QObject;

class CThrdDrv : public CDriver {
public:
    // The main window (0xBDB, 0xBDA, 0xBDD go there); asked on the user-interface thread.
    using CMnWndFn = std::function<QObject*()>;
    // How long a run start waits for the main window to open the run.
    static constexpr int kRunOpnWtMs = 5000;

    explicit CThrdDrv(CMnWndFn mnWnd);
    ~CThrdDrv() override;

    // Asks a running driver call to stop and waits for its thread (shut-down).
    void Wt4DrvThrd() override;
    // Waits, keeping the user-interface thread's messages flowing, until the previous run's
    // thread has ended, and joins it. False when Stop was asked meanwhile, or when a start made
    // during the wait (a command handled while the messages flowed) went on with this driver:
    // the start that waited then opens no run and starts no driver call. tkn, when given, tells
    // the second case: the driver runs for the run of the start that went on.
    bool Wt4PrvThr2Cls(bool* tkn = nullptr);

    bool HsLstThrd() const { return m_pLstThrd != nullptr; }
    // True when no thread of this driver runs (the last one has ended or there is none).
    bool IsLstThrdEndd() const;
    // The run-opening wait (tests shorten it).
    void StRunOpnWt(int ms) { m_nRunOpnWtMs = ms; }

protected:
    QObject* GtMnWnd() const { return m_mnWnd ? m_mnWnd() : nullptr; }
    // Posts 0xBDB to the main window and waits, pumping messages, until it has opened the
    // run (grab-busy flag). False when it did not in time or Stop was pressed meanwhile;
    // `what` names the run in the developer log.
    bool OpnRun(const char* what);
    // The run the main window answered the last 0xBDB with (0 when the message was posted).
    std::uint64_t GtRun() const { return m_nRun; }
    // Asks the driver to stop before its thread is waited for at shut-down.
    virtual void AbrtDrvCall() {}
    // Waits, pumping messages, until the last run's thread has ended, then forgets it. A wait
    // entered again from inside this one (a command handled while the messages flow) waits for
    // the same thread; the first to see it end joins it, the other finds it gone.
    void JnLstThrd();
    void StLstThrd(std::unique_ptr<CDrvThrd> thr);

private:
    CMnWndFn m_mnWnd;
    std::shared_ptr<CDrvThrd> m_pLstThrd;
    // Driver threads started so far: a start that waited learns whether another went on meanwhile.
    std::uint64_t m_nStrts = 0;
    int m_nRunOpnWtMs = kRunOpnWtMs;
    std::uint64_t m_nRun = 0;
};

// Dispatches the calling thread's pending messages.
void PmpOneMsg();

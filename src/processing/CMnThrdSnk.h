#pragma once
// The run sink for any thread: every call goes to the main window on the user-interface
// thread. The opening and completion of a run wait until the main window has handled them,
// so a record taken next sees the run state they set; the waits end at once when the worker
// is being stopped, so the user-interface thread can join it without a deadlock. Progress
// texts and grid refreshes are posted. Calls queued for a main window that is gone are dropped.
#include "CRunSink.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class CMnThrdSnk : public CRunSink {
public:
    // Made on the user-interface thread. wnd is the main window object that carries tgt;
    // without one every call is dropped and IsAlive answers false.
    CMnThrdSnk(QObject* wnd, CRunSink* tgt);
    ~CMnThrdSnk() override;
    CMnThrdSnk(const CMnThrdSnk&) = delete;
    CMnThrdSnk& operator=(const CMnThrdSnk&) = delete;

    // True while the main window exists.
    bool IsAlive() const { return m_alive.load(); }

    void OnGrbStrt() override;
    void OnGrbCmplt() override;
    void StPrgsFlTxt(const QString& txt) override;
    void RfrshGrd(int cnt) override;
    // "" when the main window could not answer.
    QString GtFndCntTxt() override;
    void StFndCntTxt(const QString& txt, int flg) override;
    void UpdPrvNxtBtns() override;

    // Ends every wait at once and keeps later calls from waiting (shut-down, Stop of the worker).
    void Cncl();
    // Lets calls wait again (the worker starts).
    void Rsm();

    // true when the call reached the main window.
    bool Call(std::function<void(CRunSink&)> fn);
    void Pst(std::function<void(CRunSink&)> fn);

private:
    struct Wt;
    class CCllEvt;
    class CCllObj;
    void runOnMn(std::function<void(CRunSink&)> fn, const std::shared_ptr<Wt>& wt);
    void OnCll(CCllEvt& ev);

    std::unique_ptr<CCllObj> m_ctx;  // lives on the user-interface thread; queued calls die with it
    QPointer<QObject> m_wnd;
    CRunSink* m_tgt;
    std::atomic<bool> m_alive{false};
    std::atomic<bool> m_cncl{false};
    std::mutex m_mtx;
    std::condition_variable m_cv;
};

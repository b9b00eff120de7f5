#pragma once
// The processing worker: one record at a time from the input queue, in arrival order, through
// the business logic; when the queues run dry and no capture driver is still delivering, it
// completes the run on the main window, once.
#include "CBaseThread.h"

#include <cstdint>
#include <functional>
#include <memory>

class CMnThrdSnk;
class CQueueMgr;
class CQueueRec;
class CRecPrcsr;
struct CRunCtx;

class CSearchThread : public CBaseThread {
public:
    static constexpr int kIdlMs = 200;  // pause of an idle pass
    static constexpr int kRecMs = 50;   // pause after each record and before the end-of-queue test
    static constexpr int kCmpltd = 5;   // PrfmLstQOper: the run was completed

    CSearchThread(CQueueMgr& mgr, CRecPrcsr& prcsr, CMnThrdSnk& snk);
    ~CSearchThread() override;

    // The processing loop (message 0x808); returns 1 when the run flag is cleared or the
    // thread is being stopped.
    int OnPrcQ(std::uintptr_t wParam, std::intptr_t lParam);
    // The end-of-queue step: 5 when it completed the run, else 1.
    int PrfmLstQOper();
    // Counts the item taken and shows "Processing File(s)/Email(s) %d..." while its run is open.
    void UpdPrcSts(std::uint64_t run);
    // 1 when the input queue and the in-process queue are both empty.
    int IsQEmpty() const;
    // 1 once a record was taken since the last completed run.
    int GtPndCmpl() const { return m_nPndCmpl.load(); }
    // The main window completed the run itself: nothing is left for the worker to complete.
    void ClrPndCmpl() { m_nPndCmpl = 0; }
    // Test seam: runs on the worker right after a record was taken, before the run is opened
    // and the record processed. Set it before the records it should hold are queued.
    void StTkHk(std::function<void()> hk) { m_tkHk = std::move(hk); }
    // Test seam: the idle passes begun so far; two more prove a whole pass ran meanwhile.
    int GtIdlPss() const { return m_nIdlPss.load(); }

    void Stp() override;

protected:
    void OnThrdMsg(const ThreadMsg& msg) override;

private:
    void PrcRec(CQueueRec& rec);

    CQueueMgr& m_mgr;
    CRecPrcsr& m_prcsr;
    CMnThrdSnk& m_snk;
    std::atomic<int> m_nPndCmpl{0};
    // The run of the last record taken, whose end the pending completion is.
    std::uint64_t m_nPndRun = 0;
    std::atomic<int> m_nIdlPss{0};
    // The run of the last record taken: its end-of-queue step follows that run's settings.
    std::shared_ptr<const CRunCtx> m_lstCtx;
    std::function<void()> m_tkHk;
};

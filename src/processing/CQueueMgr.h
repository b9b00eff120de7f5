#pragma once
// The processing-queue manager: the input queue, a spare queue and the in-process queue, the
// worker thread that serves them, and the context of the run that new records join.
#include "CLockQueue.h"
#include "CRunCtx.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CMnThrdSnk;
class CRecPrcsr;
class CRunSink;
class CSearchThread;
class QObject;

class CQueueMgr {
public:
    CQueueMgr();
    // Stops and joins the worker.
    virtual ~CQueueMgr();
    CQueueMgr(const CQueueMgr&) = delete;
    CQueueMgr& operator=(const CQueueMgr&) = delete;

    // Starts the worker on the input and in-process queues: records go through prcsr, run
    // events to snk on the main window wnd (none: runs are neither opened nor completed by
    // the worker). Called on the user-interface thread; 0 when a worker runs already.
    int Strt(CRecPrcsr& prcsr, QObject* wnd, CRunSink* snk);
    // Empties the queues, stops the worker and waits for it to end; nothing the worker used
    // is touched by it afterwards.
    void Stp();
    // Empties the input, in-process and spare queues, in that order.
    void ClrAll();
    // Queues a copy of the record with no hit counts; a record without a run context joins
    // the current run's.
    void Add(const CQueueRec& rec);
    int IsAllEmpty() const;
    // 1 when the worker's input and in-process queues are empty; 1 without a worker.
    int IsThrdQEmpty() const;
    // The main window completed the run itself: the worker forgets its pending completion.
    void ClrPndCmpl();

    // Runs. Each run the main window opens has an id; its end (ending its direct transfer and
    // completing it) is taken once, by whichever side comes first: Abort, Stop, a driver's end,
    // the worker's last pass or the completion itself. Records carry the id of the run they
    // were queued in, so a record whose run ended is dropped rather than joining the next one.
    static constexpr std::uint64_t kNoRun = 0;
    // A run opens: a new id with its end free, unless the current run is still open (a driver
    // announcing the run the Grab opened). Answers the open run's id.
    std::uint64_t OpnRunEnd();
    // 1 for the first claim of the current run's end.
    int ClmRunEnd();
    // The same for run id only: 0 when another run is current or id's end was taken.
    int ClmRunEnd(std::uint64_t id);
    // Abort of a direct transfer: claims the current run's end unless the worker holds a record
    // of it, whose last step then ends the run.
    int ClmIdlRunEnd();
    // 1 while run id is the current run and its end is not taken.
    int IsRunOpn(std::uint64_t id) const;
    // The open run; kNoRun when none is open.
    std::uint64_t GtOpnRun() const;

    // The worker took a record of run id (kNoRun when it was queued outside a run).
    void HldRec(std::uint64_t id);
    // The record in hand joins its run: a record queued outside a run joins the open one.
    // Answers false when its run ended (the record is dropped); id is the run it belongs to,
    // kNoRun when no run is open at all.
    bool JnRun(std::uint64_t& id);
    // The worker let go of its record.
    void RlsRec();
    // Runs fn while run id is open, holding its end back meanwhile (a row added, never into a
    // run that has ended); false when the run ended. kNoRun runs fn.
    bool InRun(std::uint64_t id, const std::function<void()>& fn);
    // Completes run id on the main window from the worker, unless the run shown open there is
    // no longer id (Stop and a new Grab came first).
    void CmpltRun(std::uint64_t id);
    // Runs fn on the main window's thread, where Stop, Abort and new runs happen, if run id is
    // still open there; fn's answer, false when the run had ended. kNoRun runs fn.
    bool CllInRun(std::uint64_t id, std::function<bool()> fn);

    // The context that records queued from now on join (the business logic sets it when it
    // prepares a run's result set).
    void StRunCtx(CRunCtxPtr ctx);
    CRunCtxPtr GtRunCtx() const;

    CLockQueue& GtInQ() { return m_InQ; }
    CLockQueue& GtSprQ() { return m_SprQ; }
    CLockQueue& GtInPrcQ() { return m_InPrcQ; }
    CSearchThread* GtThrd() const { return m_pThrd.get(); }
    // The main window as the business logic reaches it from any thread; null before Strt.
    CRunSink* GtSnk() const;
    // The same hand-over, for the other window calls of the worker (the transfer's).
    CMnThrdSnk* GtMnSnk() const { return m_pSnk.get(); }

private:
    CLockQueue m_InQ;
    CLockQueue m_SprQ;
    CLockQueue m_InPrcQ;
    std::unique_ptr<CMnThrdSnk> m_pSnk;
    std::unique_ptr<CSearchThread> m_pThrd;
    mutable std::mutex m_ctxMtx;
    CRunCtxPtr m_RunCtx;
    // The run state: the current run, whether its end was taken, the worker's record.
    mutable std::mutex m_runMtx;
    std::uint64_t m_nRunId = 1;
    bool m_bEndTkn = false;
    bool m_bHld = false;
    std::uint64_t m_nHldRun = kNoRun;
};

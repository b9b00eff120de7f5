#pragma once
// The processing-queue manager: the input queue, a spare queue and the in-process queue, the
// worker thread that serves them, and the context of the run that new records join.
#include "CLockQueue.h"
#include "CRunCtx.h"

#include <atomic>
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
    // The end of the open run (ending its direct transfer and completing it) is taken by one
    // side only: the worker's last pass or the main window on a driver's end, which may find
    // the run finished at the same moment. 1 for the first caller since the run opened.
    int ClmRunEnd();
    // A run opens: its end is free to take again.
    void OpnRunEnd();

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
    std::atomic<bool> m_endTkn{false};
};

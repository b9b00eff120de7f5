/*
 * Owns the three record queues, the worker thread and its sink, and the run bookkeeping. The run
 * bookkeeping is a run id, an end token that only one caller can claim per run, and a hold flag
 * for the record the worker has in hand. Strt starts the worker and Stp ends everything. The run
 * methods share m_runMtx, and the Call-based ones make their checks on the user-interface thread.
 */
#include "CQueueMgr.h"

#include "CMnThrdSnk.h"
#include "CSearchThread.h"
#include "core/GlblSt.h"
#include "res/MsgIds.h"

#include <memory>
#include <utility>

CQueueMgr::CQueueMgr() = default;

CQueueMgr::~CQueueMgr() { Stp(); }

int CQueueMgr::Strt(CRecPrcsr& prcsr, QObject* wnd, CRunSink* snk)
{
    // A second Strt while a worker exists does nothing and answers 0.
    if (m_pThrd) return 0;
    m_pSnk = std::make_unique<CMnThrdSnk>(wnd, snk);
    m_pThrd = std::make_unique<CSearchThread>(*this, prcsr, *m_pSnk);
    m_pThrd->StInQ(&m_InQ);
    m_pThrd->StInPrcQ(&m_InPrcQ);
    // Running before the start message, so the first pass sees it running.
    m_pThrd->SetRunning(1);
    if (!m_pThrd->Bgn() || !m_pThrd->PstThrdMsg(MsgIds::WM_TL_PRCQ, 0, 0)) {
        // On failure the sink made above stays until the next Strt replaces it.
        m_pThrd.reset();
        return 0;
    }
    return 1;
}

void CQueueMgr::Stp()
{
    // The queues are emptied first, so the worker finds nothing more to take before it is told to
    // stop.
    ClrAll();
    if (m_pThrd) {
        m_pThrd->Stp();
        // A wait for the main window must not hold up the join.
        if (m_pSnk) m_pSnk->Cncl();
        m_pThrd->Jn();
        m_pThrd.reset();
    }
    StRunCtx(nullptr);
}

void CQueueMgr::ClrAll()
{
    m_InQ.Clr();
    m_InPrcQ.Clr();
    m_SprQ.Clr();
}

void CQueueMgr::Add(const CQueueRec& rec)
{
    CQueueRec cpy;
    cpy.Cpy(rec);
    // The hit array is emptied so that a re-added record starts without a previous search's hits.
    cpy.SzHitArr(0);
    if (!cpy.GtRunCtx()) cpy.StRunCtx(GtRunCtx());
    if (cpy.GtRunId() == kNoRun) cpy.StRunId(GtOpnRun());
    m_InQ.Push(cpy);
}

int CQueueMgr::IsAllEmpty() const
{
    // Each queue is tested under its own lock, one after another.
    return (m_InQ.IsEmpty() && m_SprQ.IsEmpty() && m_InPrcQ.IsEmpty()) ? 1 : 0;
}

int CQueueMgr::IsThrdQEmpty() const
{
    if (!m_pThrd) return 1;
    // Abort and Stop empty the in-process queue under the record in hand: it still counts.
    if (m_pThrd->IsQEmpty() == 0) return 0;
    std::lock_guard lock(m_runMtx);
    return m_bHld ? 0 : 1;
}

void CQueueMgr::ClrPndCmpl()
{
    if (m_pThrd) m_pThrd->ClrPndCmpl();
}

std::uint64_t CQueueMgr::OpnRunEnd()
{
    std::lock_guard lock(m_runMtx);
    // Example: after run 5's end is claimed, the next call opens run 6; while run 5 is still open,
    // it answers 5.
    if (m_bEndTkn) {
        ++m_nRunId;
        m_bEndTkn = false;
    }
    return m_nRunId;
}

int CQueueMgr::ClmRunEnd()
{
    std::lock_guard lock(m_runMtx);
    // The first claimer of an open run gets 1, and every later one gets 0 until OpnRunEnd opens
    // the next run.
    return std::exchange(m_bEndTkn, true) ? 0 : 1;
}

int CQueueMgr::ClmRunEnd(std::uint64_t id)
{
    std::lock_guard lock(m_runMtx);
    if (id != m_nRunId) return 0;
    return std::exchange(m_bEndTkn, true) ? 0 : 1;
}

int CQueueMgr::ClmIdlRunEnd()
{
    std::lock_guard lock(m_runMtx);
    // A held record of the current run, or of no run, keeps an idle run from ending.
    if (m_bHld && (m_nHldRun == kNoRun || m_nHldRun == m_nRunId)) return 0;
    return std::exchange(m_bEndTkn, true) ? 0 : 1;
}

int CQueueMgr::IsRunOpn(std::uint64_t id) const
{
    std::lock_guard lock(m_runMtx);
    return id == m_nRunId && !m_bEndTkn ? 1 : 0;
}

std::uint64_t CQueueMgr::GtOpnRun() const
{
    std::lock_guard lock(m_runMtx);
    return m_bEndTkn ? kNoRun : m_nRunId;
}

void CQueueMgr::HldRec(std::uint64_t id)
{
    std::lock_guard lock(m_runMtx);
    m_bHld = true;
    m_nHldRun = id;
}

bool CQueueMgr::JnRun(std::uint64_t& id)
{
    std::lock_guard lock(m_runMtx);
    // kNoRun is replaced by the open run, or stays kNoRun when the run has ended.
    if (id == kNoRun) id = m_bEndTkn ? kNoRun : m_nRunId;
    m_nHldRun = id;
    return id == kNoRun || (id == m_nRunId && !m_bEndTkn);
}

void CQueueMgr::RlsRec()
{
    std::lock_guard lock(m_runMtx);
    m_bHld = false;
    m_nHldRun = kNoRun;
}

bool CQueueMgr::InRun(std::uint64_t id, const std::function<void()>& fn)
{
    if (id == kNoRun) {
        fn();
        return true;
    }
    std::lock_guard lock(m_runMtx);
    // fn runs under m_runMtx, so no claim can end the run while fn runs; for the same reason fn
    // must not call the methods that take this mutex.
    if (id != m_nRunId || m_bEndTkn) return false;
    fn();
    return true;
}

void CQueueMgr::CmpltRun(std::uint64_t id)
{
    if (!m_pSnk) return;
    m_pSnk->Call([this, id](CRunSink& s) {
        // Runs on the user-interface thread, where runs open: the run is still id's.
        if (GlblSt::GrbBsyFlg != 1) return;
        {
            std::lock_guard lock(m_runMtx);
            if (id != kNoRun && id != m_nRunId) return;
        }
        s.OnGrbCmplt();
    });
}

bool CQueueMgr::CllInRun(std::uint64_t id, std::function<bool()> fn)
{
    if (id == kNoRun) return fn();
    if (!m_pSnk) return IsRunOpn(id) && fn();
    // A cancelled wait may leave the call queued behind us: the answer lives in shared storage.
    auto ans = std::make_shared<bool>(false);
    if (!m_pSnk->Call([this, id, ans, fn = std::move(fn)](CRunSink&) { *ans = IsRunOpn(id) && fn(); })) return false;
    return *ans;
}

void CQueueMgr::StRunCtx(CRunCtxPtr ctx)
{
    CRunCtxPtr old;
    {
        std::lock_guard lock(m_ctxMtx);
        // The previous context is released when old goes out of scope, after the lock is released.
        old = std::exchange(m_RunCtx, std::move(ctx));
    }
}

CRunCtxPtr CQueueMgr::GtRunCtx() const
{
    std::lock_guard lock(m_ctxMtx);
    return m_RunCtx;
}

CRunSink* CQueueMgr::GtSnk() const { return m_pSnk.get(); }

#include "CQueueMgr.h"

#include "CMnThrdSnk.h"
#include "CSearchThread.h"
#include "res/MsgIds.h"

CQueueMgr::CQueueMgr() = default;

CQueueMgr::~CQueueMgr() { Stp(); }

int CQueueMgr::Strt(CRecPrcsr& prcsr, QObject* wnd, CRunSink* snk)
{
    if (m_pThrd) return 0;
    m_pSnk = std::make_unique<CMnThrdSnk>(wnd, snk);
    m_pThrd = std::make_unique<CSearchThread>(*this, prcsr, *m_pSnk);
    m_pThrd->StInQ(&m_InQ);
    m_pThrd->StInPrcQ(&m_InPrcQ);
    // Running before the start message, so the first pass sees it running.
    m_pThrd->SetRunning(1);
    if (!m_pThrd->Bgn() || !m_pThrd->PstThrdMsg(MsgIds::WM_TL_PRCQ, 0, 0)) {
        m_pThrd.reset();
        return 0;
    }
    return 1;
}

void CQueueMgr::Stp()
{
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
    cpy.SzHitArr(0);
    if (!cpy.GtRunCtx()) cpy.StRunCtx(GtRunCtx());
    m_InQ.Push(cpy);
}

int CQueueMgr::IsAllEmpty() const
{
    return (m_InQ.IsEmpty() && m_SprQ.IsEmpty() && m_InPrcQ.IsEmpty()) ? 1 : 0;
}

int CQueueMgr::IsThrdQEmpty() const { return m_pThrd ? m_pThrd->IsQEmpty() : 1; }

void CQueueMgr::ClrPndCmpl()
{
    if (m_pThrd) m_pThrd->ClrPndCmpl();
}

int CQueueMgr::ClmRunEnd() { return m_endTkn.exchange(true) ? 0 : 1; }

void CQueueMgr::OpnRunEnd() { m_endTkn = false; }

void CQueueMgr::StRunCtx(CRunCtxPtr ctx)
{
    CRunCtxPtr old;
    {
        std::lock_guard lock(m_ctxMtx);
        old = std::exchange(m_RunCtx, std::move(ctx));
    }
}

CRunCtxPtr CQueueMgr::GtRunCtx() const
{
    std::lock_guard lock(m_ctxMtx);
    return m_RunCtx;
}

CRunSink* CQueueMgr::GtSnk() const { return m_pSnk.get(); }

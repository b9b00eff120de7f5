#include "CSearchThread.h"

#include "CLockQueue.h"
#include "CMnThrdSnk.h"
#include "CQueueMgr.h"
#include "CRecPrcsr.h"
#include "core/CLogFile.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "res/MsgIds.h"

CSearchThread::CSearchThread(CQueueMgr& mgr, CRecPrcsr& prcsr, CMnThrdSnk& snk)
    : m_mgr(mgr), m_prcsr(prcsr), m_snk(snk)
{
}

CSearchThread::~CSearchThread()
{
    Stp();
    Jn();
}

void CSearchThread::Stp()
{
    SetRunning(0);
    CBaseThread::Stp();
}

void CSearchThread::OnThrdMsg(const ThreadMsg& msg)
{
    if (msg.msg == MsgIds::WM_TL_PRCQ) OnPrcQ(msg.wParam, msg.lParam);
}

int CSearchThread::IsQEmpty() const
{
    // Input queue first: a record moving on between the two tests is then seen in the second.
    return (m_pInQ && m_pInQ->IsEmpty() && m_pInPrcQ && m_pInPrcQ->IsEmpty()) ? 1 : 0;
}

int CSearchThread::OnPrcQ(std::uintptr_t, std::intptr_t)
{
    if (!m_pInQ || !m_pInPrcQ) return 0;
    for (;;) {
        if (!IsRunning() || IsStpRqstd()) return 1;
        if (GlblSt::AbrtFlg) {
            m_pInQ->Clr();
            m_pInPrcQ->Clr();
            m_nPndCmpl = 0;
        }
        if (m_pInQ->IsEmpty()) {
            ++m_nIdlPss;
            if (!Slp(kIdlMs)) return 1;
            if (m_nPndCmpl == 0) continue;
            // A record taken leaves a run open until somebody completes it: none open means the
            // main window completed it itself (or there is no main window), and a stale flag
            // would complete the next run before anything was queued for it.
            if (GlblSt::GrbBsyFlg == 0) {
                m_nPndCmpl = 0;
                continue;
            }
            if (PrfmLstQOper() == kCmpltd) m_nPndCmpl = 0;
            continue;
        }
        m_nPndCmpl = 1;
        {
            CQueueRec rec;
            // The record moves to the in-process queue as it is taken and stays there until
            // its row is added: the main window's end-of-run check never finds both queues
            // empty while a record is in hand.
            if (m_pInQ->MvHdTo(*m_pInPrcQ, rec) == 1) PrcRec(rec);
        }
        if (!Slp(kRecMs)) return 1;
    }
}

void CSearchThread::PrcRec(CQueueRec& rec)
{
    m_lstCtx = rec.GtRunCtx();
    std::uint64_t run = rec.GtRunId();
    // In hand from here on: the run's end waits for it (Abort, a driver's end).
    m_mgr.HldRec(run);
    if (m_tkHk) m_tkHk();
    // A record queued while no run was open opens one; one of a run that ended (Abort or Stop
    // between its take and here) opens nothing. The wait for the main window holds no lock.
    if (GlblSt::GrbBsyFlg == 0 && m_snk.IsAlive() && (run == CQueueMgr::kNoRun || m_mgr.IsRunOpn(run)))
        m_snk.OnGrbStrt();
    const bool inRun = m_mgr.JnRun(run);
    m_nPndRun = run;
    rec.StRunId(run);
    // Each step goes on only while the record's run is open: after Abort or Stop it is dropped,
    // never added to the next run's set or sent to its destination.
    const auto live = [&] { return !GlblSt::AbrtFlg && (run == CQueueMgr::kNoRun || m_mgr.IsRunOpn(run)); };
    // One record that fails is logged and dropped; the records after it are still processed.
    if (inRun) {
        RunGrdVoid("OnPrcQ", [&] {
            UpdPrcSts(run);
            if (!live()) return;
            if (m_prcsr.PrcResmDta(rec) != 1 || !live()) return;
            if (m_prcsr.AdResDtaToGrd(rec) != 1) return;
            m_prcsr.SndMsgToRfsGrd(GlblSt::GrdResCnt, rec);
        });
    }
    m_pInPrcQ->Pop(rec);
    rec.FreeTxtBuf();
    m_mgr.RlsRec();
}

int CSearchThread::PrfmLstQOper()
{
    return RunGrd("PrfmLstQOper", 1, [&] {
        if (!Slp(kRecMs)) return 1;
        if (!m_snk.IsAlive() || !m_mgr.IsAllEmpty()) return 1;
        if (GlblSt::GrbBsyFlg != 1 || GlblSt::DrvRunDnFlg != 1 || GlblSt::PpdThrdBsyFlg != 0) return 1;
        // The main window took this run's end on a driver's end at the same moment, or the run
        // of the last record ended (Abort, Stop) and another may be open now: not ours to end.
        const std::uint64_t run = m_nPndRun;
        if ((run == CQueueMgr::kNoRun ? m_mgr.ClmRunEnd() : m_mgr.ClmRunEnd(run)) == 0) return kCmpltd;
        WrtLg(QStringLiteral(" -- PrfmLstQOper -- Q Is Empty so calling display results - Completed -- "));
        const CRunCtx* ctx = m_lstCtx.get();
        const int shwGrdFrst = ctx ? ctx->shwGrdFrst : GtShwGrdBfrTrnsfr(0);
        const int grbMd = ctx ? ctx->grbMd : GlblSt::RunKnd.load();
        if (shwGrdFrst == 0 && grbMd != 2) m_prcsr.EndDrctTrn(ctx);
        m_lstCtx.reset();
        // Stop and a new Grab may have come since the test above: only this run is completed.
        m_mgr.CmpltRun(run);
        return kCmpltd;
    });
}

void CSearchThread::UpdPrcSts(std::uint64_t run)
{
    IncPrcsdFlCnt();
    const QString txt = QStringLiteral("Processing File(s)/Email(s) %1...").arg(GlblSt::PrcsdFlCnt.load());
    if (!m_snk.IsAlive()) return;
    // Shown only while the record's run is open: after Stop the status bar says what its end says.
    m_snk.Pst([&mgr = m_mgr, run, txt](CRunSink& s) {
        if (run == CQueueMgr::kNoRun || mgr.IsRunOpn(run)) s.StPrgsFlTxt(txt);
    });
}

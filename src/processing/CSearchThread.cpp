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
    if (m_tkHk) m_tkHk();
    // Items queued while no run is open open one; the wait for the main window holds no
    // queue's lock.
    if (GlblSt::GrbBsyFlg == 0 && m_snk.IsAlive()) m_snk.OnGrbStrt();
    // One record that fails is logged and dropped; the records after it are still processed.
    RunGrdVoid("OnPrcQ", [&] {
        UpdPrcSts();
        if (GlblSt::AbrtFlg) return;
        if (m_prcsr.PrcResmDta(rec) != 1 || GlblSt::AbrtFlg) return;
        if (m_prcsr.AdResDtaToGrd(rec) != 1) return;
        m_prcsr.SndMsgToRfsGrd(GlblSt::GrdResCnt, rec.GtRunCtx().get());
    });
    m_pInPrcQ->Pop(rec);
    rec.FreeTxtBuf();
}

int CSearchThread::PrfmLstQOper()
{
    return RunGrd("PrfmLstQOper", 1, [&] {
        if (!Slp(kRecMs)) return 1;
        if (!m_snk.IsAlive() || !m_mgr.IsAllEmpty()) return 1;
        if (GlblSt::GrbBsyFlg != 1 || GlblSt::DrvRunDnFlg != 1 || GlblSt::PpdThrdBsyFlg != 0) return 1;
        // The main window took this run's end on a driver's end at the same moment.
        if (m_mgr.ClmRunEnd() == 0) return kCmpltd;
        WrtLg(QStringLiteral(" -- PrfmLstQOper -- Q Is Empty so calling display results - Completed -- "));
        const CRunCtx* ctx = m_lstCtx.get();
        const int shwGrdFrst = ctx ? ctx->shwGrdFrst : GtShwGrdBfrTrnsfr(0);
        const int grbMd = ctx ? ctx->grbMd : GlblSt::RunKnd.load();
        if (shwGrdFrst == 0 && grbMd != 2) m_prcsr.EndDrctTrn(ctx);
        m_lstCtx.reset();
        // A driver's end may have let the main window complete the run since the test above.
        m_snk.Call([](CRunSink& s) {
            if (GlblSt::GrbBsyFlg == 1) s.OnGrbCmplt();
        });
        return kCmpltd;
    });
}

void CSearchThread::UpdPrcSts()
{
    IncPrcsdFlCnt();
    const QString txt = QStringLiteral("Processing File(s)/Email(s) %1...").arg(GlblSt::PrcsdFlCnt.load());
    if (m_snk.IsAlive()) m_snk.StPrgsFlTxt(txt);
}

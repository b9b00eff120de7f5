#include "CBaseThread.h"

CBaseThread::~CBaseThread()
{
    // A derived thread has stopped and joined already; this covers a thread stopped halfway.
    m_thrd.stop();
    m_thrd.join();
}

bool CBaseThread::Bgn()
{
    return m_thrd.start([this](MsgThread&, const ThreadMsg& m) { OnThrdMsg(m); });
}

bool CBaseThread::PstThrdMsg(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_thrd.post(msg, wParam, lParam);
}

void CBaseThread::Stp() { m_thrd.stop(); }

void CBaseThread::Jn() { m_thrd.join(); }

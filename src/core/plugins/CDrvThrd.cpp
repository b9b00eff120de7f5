/*
 * Runs one driver call on its own message thread. While the call runs, it publishes that thread's
 * run and call, so driver callbacks can tell which run their records belong to and whether to
 * stop.
 */
#include "CDrvThrd.h"

#include "core/CLogFile.h"

namespace {
// Set only while this thread runs a driver call.
thread_local std::uint64_t tCurRun = 0;
thread_local const CDrvCll* tCurCll = nullptr;
}  // namespace

std::uint64_t CDrvThrd::CurRun() { return tCurRun; }

// The ended-call test applies only on a driver thread, where tCurCll is set; on any other thread
// only the abort flag counts.
bool CDrvThrd::StpAskd() { return GtDrvAbrtFlg() != 0 || (tCurCll && IsDrvCllEndd(*tCurCll)); }

CDrvThrd::CDrvThrd(const char* tag, unsigned startMsg) : m_sTag(QString::fromLatin1(tag)), m_nMsg(startMsg) {}

CDrvThrd::~CDrvThrd() { StpNJn(); }

void CDrvThrd::StpNJn()
{
    m_thr.stop();
    m_thr.join();
}

bool CDrvThrd::StrtNPst(std::intptr_t lParam)
{
    const bool started = m_thr.start([this](MsgThread& thr, const ThreadMsg& m) {
        if (m.msg != m_nMsg) return;
        WrtLg(QStringLiteral(" -- ") + m_sTag + QStringLiteral(" -- IntIns -- ******** Init Instance ******* -- "));
        tCurRun = m_nRun;
        tCurCll = &m_cll;
        if (m_run) m_run(m.lParam);
        tCurCll = nullptr;
        tCurRun = 0;
        WrtLg(QStringLiteral(" -- ") + m_sTag + QStringLiteral(" -- ExtIns -- ******** Exit Instance ******* -- "));
        // One call per thread: the handler stops its own loop after the call returns.
        thr.stop();
    });
    if (!started) return false;
    if (m_thr.post(m_nMsg, 0, lParam)) return true;
    StpNJn();
    return false;
}

#include "CThrdDrv.h"

#include "CDrvGlbls.h"
#include "CDrvThrd.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <chrono>
#include <thread>

Q_LOGGING_CATEGORY(lcDrvRun, "talentra.drivers.run")

namespace {

constexpr int kRunOpnPllMs = 10;

bool isAbrtd() { return GlblSt::AbrtFlg.load() != 0 || GtDrvAbrtFlg() != 0; }

// 0xBDB to the main window. On its own thread it is handled at once: a message left queued
// behind a run that the starter then ends (its driver thread cannot start) would open that
// run again later, with nothing left to end it. The run the main window answers; 0 posted.
std::uint64_t OpnRunMsg(QObject* mn)
{
    if (mn && mn->thread() == QThread::currentThread()) return std::uint64_t(SendMsg(mn, MsgIds::WM_TL_GRBSTRT));
    PostMsg(mn, MsgIds::WM_TL_GRBSTRT);
    return 0;
}

}  // namespace

void PmpOneMsg() { PumpMsgs(); }

CThrdDrv::CThrdDrv(CMnWndFn mnWnd) : m_mnWnd(std::move(mnWnd)) {}

CThrdDrv::~CThrdDrv() = default;

bool CThrdDrv::IsLstThrdEndd() const { return !m_pLstThrd || m_pLstThrd->IsEndd(); }

void CThrdDrv::StLstThrd(std::unique_ptr<CDrvThrd> thr)
{
    m_pLstThrd = std::move(thr);
    ++m_nStrts;
}

void CThrdDrv::JnLstThrd()
{
    // Held here: a wait entered from inside this one may join and forget it, or start the next.
    const std::shared_ptr<CDrvThrd> thr = m_pLstThrd;
    if (!thr) return;
    // The thread may be waiting for this thread (a record handed to the data window, a
    // message box): keep the messages flowing until it has ended.
    while (!thr->IsEndd()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRunOpnPllMs));
        PmpOneMsg();
    }
    if (m_pLstThrd != thr) return;
    m_pLstThrd.reset();
    thr->Jn();
}

void CThrdDrv::Wt4DrvThrd()
{
    if (!m_pLstThrd) return;
    if (!m_pLstThrd->IsEndd()) {
        StDrvAbrtFlg(1);
        AbrtDrvCall();
    }
    JnLstThrd();
}

bool CThrdDrv::Wt4PrvThr2Cls(bool* tkn)
{
    if (tkn) *tkn = false;
    if (!m_pLstThrd) return true;
    const std::uint64_t stps = GtDrvStpCnt();
    const std::uint64_t strts = m_nStrts;
    // A call of an ended run is answered as a Stop at its next callback, so it returns soon.
    // Its thread may be waiting for this thread (a record handed over, a message box): the
    // messages keep flowing, and with them a Stop the user presses meanwhile, or another start.
    JnLstThrd();
    if (GtDrvStpCnt() != stps) {
        WrtLg(QStringLiteral(" -- Wt4PrvThr2Cls -- Stop pressed while the previous driver call ended; nothing started -- "));
        return false;
    }
    if (m_nStrts != strts) {
        if (tkn) *tkn = true;
        WrtLg(QStringLiteral(" -- Wt4PrvThr2Cls -- another start went on while this one waited; nothing started -- "));
        return false;
    }
    return true;
}

bool CThrdDrv::OpnRun(const char* what)
{
    m_nRun = OpnRunMsg(GtMnWnd());
    // The main window opens the run when it handles 0xBDB. A main window that never does,
    // or Stop pressed meanwhile, leaves the wait instead of hanging the user interface.
    QElapsedTimer t;
    t.start();
    while (!GlblSt::GrbBsyFlg) {
        if (isAbrtd() || t.elapsed() >= m_nRunOpnWtMs) {
            qCWarning(lcDrvRun) << what << "run not started:" << (isAbrtd() ? "stopped" : "the run was not opened");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kRunOpnPllMs));
        PmpOneMsg();
    }
    return true;
}

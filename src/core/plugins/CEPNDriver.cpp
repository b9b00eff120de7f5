#include "CEPNDriver.h"

#include "CDrvGlbls.h"
#include "CEPNDll.h"
#include "CEPNThread.h"
#include "CEmlHldr.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/Win1252.h"
#include "platform/WinMsg.h"
#include "platform/WndRef.h"
#include "res/MsgIds.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <chrono>
#include <thread>

Q_LOGGING_CATEGORY(lcEpn, "talentra.drivers.epn")

namespace {

constexpr int kPrvThrWtMs = 100;
constexpr int kRunOpnPllMs = 10;

bool isAbrtd() { return GlblSt::AbrtFlg.load() != 0 || GtDrvAbrtFlg() != 0; }

}  // namespace

void PmpOneMsg() { PumpMsgs(); }

CEPNDriver::CEPNDriver(CMnWndFn mnWnd) : m_mnWnd(std::move(mnWnd)) {}

CEPNDriver::~CEPNDriver()
{
    Wt4DrvThrd();
    Unld();
}

CEPNDll* CEPNDriver::GtEPNDll()
{
    if (!m_pDll) {
        if (GtPth().isEmpty()) return nullptr;
        auto dll = std::make_unique<CEPNDll>();
        dll->Load(GtPth());
        m_pDll = std::move(dll);
    }
    return m_pDll.get();
}

void CEPNDriver::StEPNDll(std::unique_ptr<CEPNDll> dll) { m_pDll = std::move(dll); }

int CEPNDriver::Load(const QString& path)
{
    if (!m_pDll && !path.isEmpty()) StPth(path);
    CEPNDll* dll = GtEPNDll();
    if (!dll) return -1;
    char buf[TL_DRV_TEXT_SIZE] = {};
    dll->nvEmailGetLinkName(buf, TL_DRV_TEXT_SIZE);
    const QString nme = Win1252::fromCString(buf);
    if (nme.isEmpty()) return -1;
    StLnkNme(nme);
    char inf[TL_DRV_TEXT_SIZE] = {};
    dll->nvEPNGetInfo(inf, TL_DRV_TEXT_SIZE, 0);
    const int cap = dll->nvEPNGetCapability(0);
    if (dll->nvEPNIsAppInstalled(0)) {
        m_nCap = cap;
        m_nInstld = 1;
        return 1;
    }
    // Drivers of mail clients that are not installed are not offered at all.
    m_nCap = -1;
    m_nInstld = 0;
    return -1;
}

int CEPNDriver::Unld()
{
    if (m_pDll) m_pDll->Free();
    m_pDll.reset();
    return 1;
}

void CEPNDriver::JnLstThrd()
{
    if (!m_pLstThrd) return;
    // The thread may be waiting for this thread (an e-mail handed to the data window, a
    // message box): keep the messages flowing until it has ended.
    while (!m_pLstThrd->IsEndd()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRunOpnPllMs));
        PmpOneMsg();
    }
    m_pLstThrd->Jn();
    m_pLstThrd.reset();
}

void CEPNDriver::Wt4DrvThrd()
{
    if (!m_pLstThrd) return;
    if (!m_pLstThrd->IsEndd()) StDrvAbrtFlg(1);
    JnLstThrd();
}

void CEPNDriver::Wt4PrvThr2Cls()
{
    if (!m_pLstThrd) return;
    QObject* mn = m_mnWnd ? m_mnWnd() : nullptr;
    for (;;) {
        QElapsedTimer t;
        t.start();
        while (!m_pLstThrd->IsEndd() && t.elapsed() < kPrvThrWtMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kRunOpnPllMs));
        // Ended, or Stop pressed: the driver stops at its next callback, so its thread is
        // joined at once rather than left running beside the next one.
        if (m_pLstThrd->IsEndd() || GlblSt::AbrtFlg) {
            JnLstThrd();
            return;
        }
        if (GlblSt::DrvRunDnFlg) {
            // The driver call has returned; its thread ends right after.
            WrtLg(QStringLiteral(" -- Wt4PrvThr2Cls EPN -- CALL return back to exe so disable ui controls -- "));
            PostMsg(mn, MsgIds::WM_TL_GRBSTRT);
            JnLstThrd();
            return;
        }
        PmpOneMsg();
        std::this_thread::sleep_for(std::chrono::milliseconds(kPrvThrWtMs));
        PmpOneMsg();
    }
}

int CEPNDriver::StrtPrcEmls()
{
    CEPNDll* dll = GtEPNDll();
    if (!dll) return -1;
    WrtLg(QStringLiteral(" -- StrtPrcEmls -- Going to wait till previous thread ends  -- "));
    Wt4PrvThr2Cls();
    WrtLg(QStringLiteral(" -- StrtPrcEmls -- Before Disable UI controls -- "));
    QObject* mn = m_mnWnd ? m_mnWnd() : nullptr;
    PostMsg(mn, MsgIds::WM_TL_GRBSTRT);
    // The main window opens the run when it handles 0xBDB. A main window that never does,
    // or Stop pressed meanwhile, leaves the wait instead of hanging the user interface.
    QElapsedTimer t;
    t.start();
    while (!GlblSt::GrbBsyFlg) {
        if (isAbrtd() || t.elapsed() >= m_nRunOpnWtMs) {
            qCWarning(lcEpn) << "e-mail run not started:" << (isAbrtd() ? "stopped" : "the run was not opened");
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kRunOpnPllMs));
        PmpOneMsg();
    }
    dll->nvEmailSetStatusCallback(EmlStsCb, 1);
    dll->nvEmailSetEmailCallback(EmlCb, 1);
    auto thr = std::make_unique<CEPNThread>();
    thr->StTrgtWnd(GtDrvTrgtWnd());
    thr->StMnWnd(mn);
    // Not done from here on: the worker must not end the run before the fetch has begun.
    GlblSt::DrvRunDnFlg = 0;
    if (!thr->Strt() || !thr->PstPrse(dll)) {
        GlblSt::DrvRunDnFlg = 1;
        return 0;
    }
    m_pLstThrd = std::move(thr);
    return 1;
}

int EmlCb(TlEpnEml* eml)
{
    if (GtDrvAbrtFlg()) {
        if (eml) eml->values[TL_EPN_VAL_REFUSED] = 1;
        return -1;
    }
    if (!eml) return -1;
    CEmlHldr hldr(eml);
    // Returns once the data window has queued the e-mail's records, so the driver may free
    // the object afterwards. A data window that is gone takes nothing: the driver is told.
    if (!GtDrvTrgtRef().send(MsgIds::WM_TL_EPNEML, 0, reinterpret_cast<LPARAM>(&hldr))) return -1;
    return 1;
}

int EmlStsCb(TlEpnSts* sts)
{
    if (GtDrvAbrtFlg()) return -1;
    GlblSt::EpnStsSnFlg = 1;
    const QString txt = (sts && sts->text) ? Win1252::fromCString(sts->text) : QString();
    GtDrvStsRef().send(MsgIds::WM_TL_EPNSTS, 0, reinterpret_cast<LPARAM>(&txt));
    return 1;
}

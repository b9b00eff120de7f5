#include "CEPNDriver.h"

#include "CDrvGlbls.h"
#include "CDrvThrd.h"
#include "CEPNDll.h"
#include "CEPNThread.h"
#include "CEmlHldr.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/Win1252.h"
#include "platform/WinMsg.h"
#include "platform/WndRef.h"
#include "res/MsgIds.h"

CEPNDriver::CEPNDriver(CMnWndFn mnWnd) : CThrdDrv(std::move(mnWnd)) {}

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

int CEPNDriver::StrtPrcEmls()
{
    CEPNDll* dll = GtEPNDll();
    if (!dll) return -1;
    WrtLg(QStringLiteral(" -- StrtPrcEmls -- Going to wait till previous thread ends  -- "));
    // A start made while this one waited (a command handled as the messages flowed) that went
    // on has the driver running for the run: this one starts nothing and leaves that run alone.
    bool tkn = false;
    if (!Wt4PrvThr2Cls(&tkn)) return tkn ? 1 : 0;
    WrtLg(QStringLiteral(" -- StrtPrcEmls -- Before Disable UI controls -- "));
    if (!OpnRun("e-mail")) return 0;
    dll->nvEmailSetStatusCallback(EmlStsCb, 1);
    dll->nvEmailSetEmailCallback(EmlCb, 1);
    auto thr = std::make_unique<CEPNThread>();
    thr->StTrgtWnd(GtDrvTrgtWnd());
    thr->StMnWnd(GtMnWnd());
    thr->StRun(GtRun());
    // Not done from here on: the worker must not end the run before the fetch has begun.
    thr->StCll(BgnDrvCll());
    if (!thr->StrtPrse(dll)) {
        InDrvCll(thr->GtCll(), [] { GlblSt::DrvRunDnFlg = 1; });
        return 0;
    }
    StLstThrd(std::move(thr));
    return 1;
}

int EmlCb(TlEpnEml* eml)
{
    if (CDrvThrd::StpAskd()) {
        if (eml) eml->values[TL_EPN_VAL_REFUSED] = 1;
        return -1;
    }
    if (!eml) return -1;
    CEmlHldr hldr(eml);
    // Returns once the data window has queued the e-mail's records under the run this driver
    // thread was started for, so the driver may free the object afterwards. A data window that
    // is gone takes nothing: the driver is told.
    if (!GtDrvTrgtRef().send(MsgIds::WM_TL_EPNEML, WPARAM(CDrvThrd::CurRun()), reinterpret_cast<LPARAM>(&hldr)))
        return -1;
    return 1;
}

int EmlStsCb(TlEpnSts* sts)
{
    if (CDrvThrd::StpAskd()) return -1;
    GlblSt::EpnStsSnFlg = 1;
    const QString txt = (sts && sts->text) ? Win1252::fromCString(sts->text) : QString();
    GtDrvStsRef().send(MsgIds::WM_TL_EPNSTS, 0, reinterpret_cast<LPARAM>(&txt));
    return 1;
}

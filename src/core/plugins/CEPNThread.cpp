#include "CEPNThread.h"

#include "CDrvMsgBx.h"
#include "CEPNDll.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "res/MsgIds.h"

CEPNThread::CEPNThread() = default;

CEPNThread::~CEPNThread()
{
    m_thr.stop();
    m_thr.join();
}

bool CEPNThread::Strt()
{
    return m_thr.start([this](MsgThread& thr, const ThreadMsg& m) {
        if (m.msg != MsgIds::WM_TL_EPNPRSE) return;
        WrtLg(QStringLiteral(" -- CEpnThrd -- IntIns -- ******** Init Instance ******* -- "));
        OnEpnPrse(reinterpret_cast<CEPNDll*>(m.lParam));
        WrtLg(QStringLiteral(" -- CEpnThrd -- ExtIns -- ******** Exit Instance ******* -- "));
        // Every run ends its own thread; a new run starts a new one.
        thr.stop();
    });
}

bool CEPNThread::PstPrse(CEPNDll* dll)
{
    return m_thr.post(MsgIds::WM_TL_EPNPRSE, 0, reinterpret_cast<std::intptr_t>(dll));
}

int CEPNThread::OnEpnPrse(CEPNDll* dll)
{
    GlblSt::DrvRunDnFlg = 0;
    GlblSt::GrbItmCnt = 0;
    GlblSt::EpnStsSnFlg = 0;
    if (dll && dll->nvEPNIsAppInstalled(0)) {
        if (dll->nvEPNIsAppActive(0)) {
            const int n = dll->nvEPNGetSelectedEmails(GlblSt::EmlFldrItmFlg ? TL_EPN_MODE_FOLDER : TL_EPN_MODE_SELECTED);
            if (n <= 0) {
                GlblSt::PrvFndCnt = 0;
                // The main window completes the run on its own thread.
                m_mn.post(MsgIds::WM_TL_GRBCMPLT);
            }
            WrtLg(QStringLiteral(" -- OnEpnPrse -- returned back from EPN -- "));
            m_mn.post(MsgIds::WM_TL_DRVDN);
            m_trgt.post(MsgIds::WM_TL_EPNEML, 0, 0);
            GlblSt::DrvRunDnFlg = 1;
            return 1;
        }
        ShDrvWrnBx(QString::fromLatin1(kEpnNtRngMsg));
        GlblSt::PrvFndCnt = 0;
        dll->nvEPNRunApp(0);
    } else {
        GlblSt::MdlDlgOpnFlg = 1;
        ShDrvWrnBx(QString::fromLatin1(kEpnNtInstldMsg));
        GlblSt::MdlDlgOpnFlg = 0;
        GlblSt::PrvFndCnt = 0;
    }
    m_mn.post(MsgIds::WM_TL_GRBCMPLT);
    GlblSt::DrvRunDnFlg = 1;
    return 0;
}

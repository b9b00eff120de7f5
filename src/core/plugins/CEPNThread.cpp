#include "CEPNThread.h"

#include "CDrvMsgBx.h"
#include "CEPNDll.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "res/MsgIds.h"

CEPNThread::CEPNThread() : CDrvThrd("CEpnThrd", MsgIds::WM_TL_EPNPRSE)
{
    StRunFn([this](std::intptr_t lParam) { OnEpnPrse(reinterpret_cast<CEPNDll*>(lParam)); });
}

CEPNThread::~CEPNThread() { StpNJn(); }

int CEPNThread::OnEpnPrse(CEPNDll* dll)
{
    // The run state is this call's only while its run is open (see CDrvThrd::StCll).
    InDrvCll(m_cll, [] {
        GlblSt::DrvRunDnFlg = 0;
        GlblSt::GrbItmCnt = 0;
        GlblSt::EpnStsSnFlg = 0;
    });
    const auto dn = [this] {
        if (!InDrvCll(m_cll, [] { GlblSt::DrvRunDnFlg = 1; }))
            WrtLg(QStringLiteral(" -- OnEpnPrse -- returned after its run ended; the run state is left to the run open now -- "));
    };
    if (dll && dll->nvEPNIsAppInstalled(0)) {
        if (dll->nvEPNIsAppActive(0)) {
            const int n = dll->nvEPNGetSelectedEmails(GlblSt::EmlFldrItmFlg ? TL_EPN_MODE_FOLDER : TL_EPN_MODE_SELECTED);
            if (n <= 0) {
                InDrvCll(m_cll, [] { GlblSt::PrvFndCnt = 0; });
                // The main window completes the run on its own thread.
                m_mn.post(MsgIds::WM_TL_GRBCMPLT, WPARAM(m_nRun));
            }
            WrtLg(QStringLiteral(" -- OnEpnPrse -- returned back from EPN -- "));
            m_mn.post(MsgIds::WM_TL_DRVDN, WPARAM(m_nRun));
            m_trgt.post(MsgIds::WM_TL_EPNEML, 0, 0);
            dn();
            return 1;
        }
        // A call whose run has ended (Stop before the thread got here) tells the user nothing
        // and launches nothing: the run open now is another's.
        if (!IsDrvCllEndd(m_cll)) {
            ShDrvWrnBx(QString::fromLatin1(kEpnNtRngMsg));
            InDrvCll(m_cll, [] { GlblSt::PrvFndCnt = 0; });
            dll->nvEPNRunApp(0);
        }
    } else if (!IsDrvCllEndd(m_cll)) {
        // The modal-window flag is cleared by the box that set it, whatever ended meanwhile.
        const bool mdl = InDrvCll(m_cll, [] { GlblSt::MdlDlgOpnFlg = 1; });
        ShDrvWrnBx(QString::fromLatin1(kEpnNtInstldMsg));
        if (mdl) GlblSt::MdlDlgOpnFlg = 0;
        InDrvCll(m_cll, [] { GlblSt::PrvFndCnt = 0; });
    }
    m_mn.post(MsgIds::WM_TL_GRBCMPLT, WPARAM(m_nRun));
    dn();
    return 0;
}

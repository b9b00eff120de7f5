#include "CPPDThread.h"

#include "CPPDDll.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/Win1252.h"
#include "res/MsgIds.h"

#include <QFile>

CPPDThread::CPPDThread() : CDrvThrd("CPpdThrd", MsgIds::WM_TL_PPDPRSE)
{
    StRunFn([this](std::intptr_t lParam) { OnPpdPrse(reinterpret_cast<CPPDDll*>(lParam)); });
}

CPPDThread::~CPPDThread() { StpNJn(); }

void CPPDThread::OnPpdPrse(CPPDDll* dll)
{
    // The run state is this call's only while its run is open: a run that ended before the
    // thread got here is not made busy again.
    InDrvCll(m_cll, [] {
        GlblSt::PpdThrdBsyFlg = 1;
        GlblSt::PpdThrdStrtdFlg = 1;
        GlblSt::PpdGrdFlg = 1;
        GlblSt::DrvRunDnFlg = 0;
    });
    WrtLg(QStringLiteral(" -- OnPpdPrse -- B4 parse file -- "));
    if (dll) {
        const QByteArray path = QFile::encodeName(m_sPgFl);  // the file system's bytes
        dll->ppdParseFile(path.constData());
    }
    WrtLg(QStringLiteral(" -- OnPpdPrse -- returned back from PPD -- "));
    m_mn.post(MsgIds::WM_TL_DRVDN, WPARAM(m_nRun));
    m_trgt.post(MsgIds::WM_TL_PPDDTA, 0, 0);
    // A parse of an ended run that returns during the next run leaves that run's state alone.
    if (!InDrvCll(m_cll, [] {
            GlblSt::PpdThrdBsyFlg = 0;
            GlblSt::PpdSnglFlg = 0;
            GlblSt::DrvRunDnFlg = 1;
        }))
        WrtLg(QStringLiteral(" -- OnPpdPrse -- returned after its run ended; the run state is left to the run open now -- "));
    WrtLg(QStringLiteral(" -- OnPpdPrse -- End -- "));
}

#include "CPPDDriver.h"

#include "CDrvGlbls.h"
#include "CPPDDll.h"
#include "CPPDThread.h"
#include "CPpdDta.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "platform/Win1252.h"
#include "platform/WinMsg.h"
#include "platform/WndRef.h"
#include "res/MsgIds.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

QString GtPpdPgFl() { return GtUtls()->GtWrkDir() + QString::fromLatin1(CPPDDriver::kPgFlNme); }

CPPDDriver::CPPDDriver(CMnWndFn mnWnd, CPgRdrFn pgRdr) : CThrdDrv(std::move(mnWnd)), m_pgRdr(std::move(pgRdr)) {}

CPPDDriver::~CPPDDriver()
{
    Wt4DrvThrd();
    Unld();
}

CPPDDll* CPPDDriver::GtPPDDll()
{
    if (!m_pDll) {
        if (GtPth().isEmpty()) return nullptr;
        auto dll = std::make_unique<CPPDDll>();
        dll->Load(GtPth());
        m_pDll = std::move(dll);
    }
    return m_pDll.get();
}

void CPPDDriver::StPPDDll(std::unique_ptr<CPPDDll> dll) { m_pDll = std::move(dll); }

int CPPDDriver::IsSpsBlkDta() const { return m_pDll && (m_pDll->GtPpdCap() & TL_PPD_CAP_BULK) ? 1 : 0; }

QString CPPDDriver::GtWndNme()
{
    CPPDDll* dll = GtPPDDll();
    if (!dll) return {};
    if (dll->GtPpdCap() & TL_PPD_CAP_BULK) return GtTtl();
    // Asked for the name only: no URL entries.
    std::array<char, kUrlNmeSz> nme{};
    dll->ppdGetUrlInfo(nme.data(), kUrlNmeSz, nullptr, 0);
    const QString s = Win1252::fromCString(nme.data());
    return s.isEmpty() ? GtLnkNme() : s;
}

int CPPDDriver::Load(const QString& path)
{
    if (path.isEmpty()) return -1;
    StPth(path);
    CPPDDll* dll = GtPPDDll();
    if (!dll) return -1;
    std::array<char, TL_DRV_TEXT_SIZE> ttl{}, scnd{}, web1{}, web2{};
    dll->ppdGetTitleInfo(ttl.data(), scnd.data(), TL_DRV_TEXT_SIZE, TL_DRV_TEXT_SIZE);
    dll->ppdGetWebInfo(web1.data(), web2.data(), TL_DRV_TEXT_SIZE);
    StTtl(Win1252::fromCString(ttl.data()));
    std::array<char, TL_DRV_TEXT_SIZE> nme{};
    auto urls = std::make_unique<std::array<TlPpdUrlEnt, TL_PPD_URL_COUNT>>();
    dll->ppdGetUrlInfo(nme.data(), TL_DRV_TEXT_SIZE, urls->data(), TL_PPD_URL_COUNT);
    StLnkNme(Win1252::fromCString(nme.data()));
    return 0;
}

int CPPDDriver::Unld()
{
    // Shut-down has asked the driver to stop already; an unload of its own lets the parse
    // finish rather than pull the library from under it.
    JnLstThrd();
    if (m_pDll) m_pDll->Free();
    m_pDll.reset();
    return 1;
}

void CPPDDriver::AbrtDrvCall()
{
    if (m_pDll) m_pDll->ppdAbortAll(1);
}

int CPPDDriver::AbrtPpd()
{
    WrtLg(QStringLiteral("PPD ABORT CALLED"));
    if (CPPDDll* dll = GtPPDDll()) dll->ppdAbortAll(1);
    WrtLg(QStringLiteral("PPD ABORT ENDED"));
    return 1;
}

int CPPDDriver::GtRsm(const char** html, const char** text, int flag)
{
    CPPDDll* dll = GtPPDDll();
    return dll ? dll->ppdGetResume(html, text, flag) : 0;
}

int CPPDDriver::AppSrcUrlPgCntnt(const QString& path)
{
    return RunGrd("AppSrcUrlPgCntnt", -1, [&] {
        const QString page = m_pgRdr ? m_pgRdr() : QString();
        if (page.isEmpty()) {
            WrtLg(QStringLiteral(" -- AppSrcUrlPgCntnt -- Invalid data -- "));
            // The page file still holding the previous grab's page would be parsed as this one.
            QFile::remove(path);
            return -1;
        }
        return WrtPgFl(path, page);
    });
}

int CPPDDriver::WrtPgFl(const QString& path, const QString& page)
{
    // Written beside and renamed over: a shorter page leaves nothing of a longer one.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    const QByteArray bytes = page.toUtf8();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return -1;
    }
    return f.commit() ? 1 : -1;
}

int CPPDDriver::PrsFleUsBlRLpDta(const QString& pgFl)
{
    CPPDDll* dll = GtPPDDll();
    if (!dll) return -1;
    WrtLg(QStringLiteral(" -- PrsFleUsBlRLpDta -- Going to wait till previous thread ends -- "));
    if (!Wt4PrvThr2Cls()) return -1;
    WrtLg(QStringLiteral(" -- PrsFleUsBlRLpDta -- Before Disable UI controls -- "));
    if (!OpnRun("page-parser")) return -1;
    const int cap = dll->GtPpdCap();
    dll->ppdSetCallbackStatusFunction(PpdStsCb);
    if (cap & TL_PPD_CAP_BULK) {
        dll->ppdSetNSaveBulkAddressCallbackFunction(PpdBlkAddrCb);
        dll->ppdSetPpdOptions(TL_PPD_OPT_BULK);
        GlblSt::PpdBlkFlg = 1;
    } else {
        // The caller wrote the page; without one, the run ends instead of parsing whatever an
        // earlier grab left.
        if (QFileInfo(pgFl).size() <= 0) {
            WrtLg(QStringLiteral(" -- PrsFleUsBlRLpDta -- No page to parse -- "));
            PostMsg(GtMnWnd(), MsgIds::WM_TL_GRBCMPLT, WPARAM(GtRun()));
            return -1;
        }
        dll->ppdSetCallbackSetAddressFunction(PpdAddrCb);
        dll->ppdSetNSaveAddressCallbackFunction(PpdSvAddrCb);
        GlblSt::PpdBlkFlg = 0;
        GlblSt::PpdSnglFlg = 1;
    }
    dll->ppdSetLastActiveWindow(m_nBrwsrWnd, 0);
    dll->SetCallingAppMainWnd(m_nMnWnd, 0);
    dll->ppdSetPpdOptions(m_nOptsWrd);
    auto thr = std::make_unique<CPPDThread>();
    thr->StPgFl(pgFl);
    thr->StTrgtWnd(GtDrvTrgtWnd());
    thr->StMnWnd(GtMnWnd());
    thr->StRun(GtRun());
    // Not done from here on: the worker must not end the run before the parse has begun.
    thr->StCll(BgnDrvCll());
    if (!thr->StrtPrse(dll)) {
        InDrvCll(thr->GtCll(), [] {
            GlblSt::DrvRunDnFlg = 1;
            GlblSt::PpdSnglFlg = 0;
        });
        return -1;
    }
    StLstThrd(std::move(thr));
    return 0;
}

namespace {

// Sends one page-data record to the data window, naming the run this parser thread was started
// for; -1 when Stop is pressed or nobody takes it.
int sndDta(const CPpdDta& dta)
{
    // Returns once the data window has taken the record, so the driver may reuse its
    // entries afterwards.
    if (!GtDrvTrgtRef().send(MsgIds::WM_TL_PPDDTA, WPARAM(CDrvThrd::CurRun()), reinterpret_cast<LPARAM>(&dta))) return -1;
    return 1;
}

}  // namespace

int PpdStsCb(const char* text, int code)
{
    if (CDrvThrd::StpAskd()) return -1;
    const QString txt = Win1252::fromCString(text);
    GtDrvStsRef().send(MsgIds::WM_TL_PPDSTS, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&txt));
    return 1;
}

int PpdAddrCb(const TlPpdEnt* entries, int count)
{
    if (CDrvThrd::StpAskd()) return -1;
    CPpdDta dta;
    dta.m_pEnts = entries;
    dta.m_nCnt = count;
    return sndDta(dta);
}

int PpdSvAddrCb(const TlPpdEnt* entries, int count, int third, int /*fourth*/, int fifth)
{
    if (CDrvThrd::StpAskd()) return -1;
    CPpdDta dta;
    dta.m_pEnts = entries;
    dta.m_nCnt = count;
    dta.m_nThrd = third;
    dta.m_nFfth = fifth;
    return sndDta(dta);
}

int PpdBlkAddrCb(const TlPpdBlk* first)
{
    if (CDrvThrd::StpAskd()) return -1;
    CPpdDta dta;
    dta.m_pBlk = first;
    return sndDta(dta);
}

#include "CTalentraApp.h"

#include "core/AppObjs.h"
#include "CAppHst.h"
#include "core/CAboutDlg.h"
#include "core/CLogFile.h"
#include "core/CSplashWnd.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "controls/CFltLkMgr.h"
#include "controls/CYesNoDlg.h"
#include "core/plugins/CEPNDriver.h"
#include "core/plugins/CPPDDriver.h"
#include "core/plugins/CParserFactory.h"
#include "grid/CTLGridView.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "mainwnd/CTrnStsDlg.h"
#include "options/CDstTplMnuWnd.h"
#include "archive/CImpExp.h"
#include "platform/InstanceChannel.h"
#include "platform/X11Desktop.h"
#include "platform/WinMsg.h"
#include "preview/CTLPreviewView.h"
#include "preview/snippet/CSnptBldr.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueMgr.h"
#include "processing/CRunSink.h"
#include "processing/CTrnWndsMn.h"
#include "res/CmdIds.h"
#include "res/MsgIds.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"
#include "platform/PlnMsgBx.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

namespace {

QWidget* fndTopWnd(const QString& cls, const QString& title)
{
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (!cls.isEmpty() && w->objectName() == cls) return w;
        if (!title.isEmpty() && w->windowTitle() == title) return w;
    }
    return nullptr;
}

void brngFrwrd(QWidget* w)
{
    if (w->isMinimized()) w->showNormal();
    if (!w->isVisible()) w->show();
    w->raise();
    w->activateWindow();
}

// The requests another copy may send, one line each.
const QByteArray kReqActvt = "ACTIVATE ";
const QByteArray kReqRaise = "RAISE ";
const QByteArray kReqMsg = "MSG ";
// "COPYDATA <file name>": a grab handed over in a file of the program's hand-over folder.
const QByteArray kReqCpyDta = "COPYDATA ";

// The only window messages another process may send: to the tool window its close/hide
// message (0x808 with 0 or 1) and the desktop's close; to the main window the completion of a
// run (0xBDA) and the orderly end of the program (10060). The channel itself only serves
// processes of the same user.
bool IsAlwdExtMsg(const QString& cls, uint msg, qulonglong wp)
{
    if (cls == QLatin1String(CTlAppBs::kToolDlgCls))
        return (msg == MsgIds::WM_TL_CLSHIDE && wp <= 1) ||
               (msg == MsgIds::WM_SYSCOMMAND && (wp & 0xFFF0) == MsgIds::SC_CLOSE);
    if (cls == QLatin1String(CTlAppBs::kMnFrmCls))
        return msg == MsgIds::WM_TL_GRBCMPLT || msg == CMainFrame::kMsgExt;
    return false;
}

}  // namespace

CTalentraApp* TlApp()
{
    if (auto* app = qobject_cast<CTalentraApp*>(TlAppBs())) return app;
    static CTalentraApp dflt;
    return &dflt;
}

CTalentraApp::CTalentraApp() = default;

CTalentraApp::~CTalentraApp()
{
    // The worker goes before anything it uses.
    if (m_pQueMgr) m_pQueMgr->Stp();
    DstryWnds();
    DelCurSplsh();
    DelAllClsPtrs();
    m_pHst.reset();
    m_pInst.reset();
}

int CTalentraApp::Run()
{
    int code = 0;
    // A close that came while the windows were being made has already asked to end.
    if (InitInstance() && !m_bClsng) code = QApplication::exec();
    m_bClsng = true;
    DstryWnds();
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

int CTalentraApp::InitInstance()
{
    m_bClsng = false;
    m_bExtd = false;
    // No document template or embedded-control setup: the windows build their own panes.
    if (ChkPrvInst()) {
        ActvtToolWnd(QString::fromLatin1(kToolDlgCls));
        return 0;
    }
    // The user's data never go into the shared (often read-only) program folder.
    if (GtUtls()->GtWrkDir().isEmpty()) {
        StpStrt(QString::fromLatin1(kNoWrkDirMsg));
        return 0;
    }
    StLgFlPth(GtUtls()->GtLgFlPth());
    // An import or export the system ended is settled before anything reads the user's files
    // (the settings, the store, the lists): an import's files all back, or all in place past
    // its point of no return; then its staging folder goes.
    CImpExp::RmLftTmp(GtUtls()->GtWrkDir());
    StRgstryKy(QString::fromLatin1(kRgstryKy));
    LdStdPrflSttngs(4);
    StSplshEnbld(1);

    m_pMnFrmOwnd = std::make_unique<CMainFrame>();
    m_pMnFrm = m_pMnFrmOwnd.get();
    if (!m_pMnFrmOwnd->Crt()) return 0;

    WrtLg(QStringLiteral("#### Init Instance Called #### "));
    if (!m_pFltLkMgr) m_pFltLkMgr = std::make_unique<CFltLkMgr>();
    m_pFltLkMgr->InstHk(-1, 1);
    GtUtls()->StYsNoDlgFn(&RunYesNoDlg);

    WrtLg(QStringLiteral("Loading Driver Factory Classes - Started"));
    GtDrvFctry()->StDrvCrtr(CDriver::kEpn, [this] {
        return std::make_unique<CEPNDriver>([this]() -> QObject* { return m_pMnFrm; });
    });
    GtDrvFctry()->StDrvCrtr(CDriver::kPpd, [this] {
        // The browser page as the browser put it on the clipboard.
        return std::make_unique<CPPDDriver>([this]() -> QObject* { return m_pMnFrm; }, [] {
            const QMimeData* md = QGuiApplication::clipboard()->mimeData();
            return (md && md->hasHtml()) ? md->html() : QString();
        });
    });
    GtDrvFctry()->LdDrvs(QString::fromLatin1(kClngAppNme));
    WrtLg(QStringLiteral("Loading Driver Factory Classes - Ended"));

    WrtLg(QStringLiteral("Loading Parser Factory Classes - Started"));
    GtPrsrFctry()->Init();
    GtGrdDbFctryPtr()->DelAllTmpFls();
    if (CBusLgc* bus = GtBusLgc()) {
        // The converter's working files of an earlier run go before anything converts.
        bus->DltAllTmpFls();
        bus->IntAddrFmtNDstOpts();
    }
    WrtLg(QStringLiteral("Loading Parser Factory Classes - Ended"));

    if (m_pMnFrm) {
        m_pMnFrm->RstrMnFrmPlcmnt();
        m_pMnFrm->hide();
        m_pMnFrm->update();
    }

    m_pTlDlg = std::make_unique<CTlDlg>();
    // The two windows reach each other directly.
    m_pTlDlg->StMnFrm(m_pMnFrm);
    m_pTlDlg->StBusLgc(GtBusLgc());
    m_pTlDlg->StOptsDlgs(&m_OptsDlgs);
    if (m_pMnFrm) m_pMnFrm->StTlDlg(m_pTlDlg.get());
    m_pTlDlg->Crt();
    m_pTlDlg->update();
    m_pTlDlg->show();

    m_pQueMgr = std::make_unique<CQueueMgr>();
    // The grab reads the session's desktop; the enumerator queues what it finds.
    m_pHst = std::make_unique<CAppHst>(std::make_unique<X11Desktop>(), *m_pQueMgr);
    m_pHst->StWnds(m_pMnFrm, m_pTlDlg.get());
    if (m_pMnFrm) {
        m_pMnFrm->StDsk(&m_pHst->GtDsk());
        m_pMnFrm->StSrcEnu(&m_pHst->GtSrcEnu());
        m_pMnFrm->StStps(m_pHst.get());
        m_pMnFrm->StQueMgr(m_pQueMgr.get());
    }
    if (CBusLgc* bus = GtBusLgc()) {
        // The worker opens and completes runs in the main window.
        m_pQueMgr->Strt(*bus, m_pMnFrm, m_pMnFrm);
        bus->StQueMgr(m_pQueMgr.get());
        bus->StRunSnk(m_pQueMgr->GtSnk());
        bus->StStps(m_pHst.get());
        bus->StWnds(m_pMnFrm);
        m_Vws.StWnds(m_pMnFrm, m_pTlDlg.get());
        m_DstFldrRnr.StWnds(m_pMnFrm, m_pTlDlg.get());
        bus->StVws(&m_Vws);
        if (m_pMnFrm) {
            m_pMnFrm->StBusLgc(bus);
            m_pMnFrm->RldDstCmb();
        }
        // The transfer's status dialog, marks and boxes, reached from any thread.
        if (m_pMnFrm && m_pQueMgr->GtMnSnk()) {
            m_pTrnWnds = std::make_unique<CTrnWndsMn>(*m_pQueMgr->GtMnSnk(), m_pMnFrm->GtTrnWnds());
            bus->StTrnWnds(m_pTrnWnds.get());
        }
        GtTlStrAccPtr()->StBusSvc(bus);
    }
    // Saved result sets: the store speaks to the main window, which saves through the store.
    m_StrWnds.StMnFrm(m_pMnFrm);
    GtTlStrAccPtr()->StWndSvc(&m_StrWnds);
    if (m_pMnFrm) m_pMnFrm->StSvcs(&m_MnSvcs);
    if (CTLGridView* gv = GtGrdVw()) {
        m_pGrdBus = std::make_unique<CAppGrdBus>(*gv, [this] { return GtBusLgcPtr(); });
        gv->StBusSvc(m_pGrdBus.get());
        gv->LdUsrClmnHdngs();
    }
    GtFtrMgrPtr()->RldAllFtrs();
    // Transfer status dialog (dialog 285), created hidden.
    m_pTrnStsDlg = std::make_unique<CTrnStsDlg>();
    m_pTrnStsDlg->StQueMgr(m_pQueMgr.get());
    m_pTrnStsDlg->StBusLgc(GtBusLgc());
    if (m_pMnFrm) {
        m_pMnFrm->StTrnStsDlg(m_pTrnStsDlg.get());
        // The grab source follows the window in front.
        m_pMnFrm->StrtFrgrndTrckr();
    }
    CrtReqFlds();
    // Other programs put their grab-data files there before they name them.
    GrbDtaFl::Dir();
    WrtLg(QStringLiteral("#### Init Instance Completed #### "));

    m_pTlDlg->activateWindow();
    m_pTlDlg->StKwdFcs();
    m_pTlDlg->StTpMst(GtTbarAlwysOnFrnt() == 1);
    GtUtls()->StWrdEdtFlgs(0);
    m_bWrdFlgsSt = true;
    return 1;
}

int CTalentraApp::ExitInstance()
{
    if (m_bExtd) return 0;
    m_bExtd = true;
    m_bClsng = true;
    GlblSt::AppRunFlg = 0;
    WrtLg(QStringLiteral("#### Exit Instance Called #### "));
    if (m_pFltLkMgr) m_pFltLkMgr->RmvHk(-1);
    // The worker is joined here, before anything it uses goes.
    if (m_pQueMgr) m_pQueMgr->Stp();
    // Transfer status dialog: nothing reaches it once the worker is joined.
    if (m_pTrnStsDlg) {
        m_pTrnStsDlg->StBusLgc(nullptr);
        m_pTrnStsDlg->StQueMgr(nullptr);
        m_pTrnStsDlg.reset();
    }
    if (!m_bScndCpy && !m_bStrtStpd) {
        GtTlStrAccPtr()->ClsTlStr();
        // The word processor's flag goes back while the utility object is still there.
        if (m_bWrdFlgsSt) {
            GtUtls()->StWrdEdtFlgs(1);
            m_bWrdFlgsSt = false;
        }
        ShtDwnHlpr();
    } else {
        DelAllClsPtrs();
    }
    WrtLg(QStringLiteral("#### Exit Instance Ended #### "));
    DelLgPtr();
    GlblSt::AbrtFlg = 0;
    m_pHst.reset();
    m_pQueMgr.reset();
    m_pInst.reset();
    return 0;
}

void CTalentraApp::DstryWnds()
{
    {
        std::lock_guard lock(m_busMtx);
        if (m_pBusLgc) {
            m_pBusLgc->StWnds(nullptr);
            m_pBusLgc->StTrnWnds(nullptr);
            m_pBusLgc->StVws(nullptr);
        }
    }
    m_Vws.StWnds(nullptr, nullptr);
    m_DstFldrRnr.StWnds(nullptr, nullptr);
    if (m_pMnFrm) m_pMnFrm->StBusLgc(nullptr);
    if (CTLGridView* gv = GtGrdVw()) gv->StBusSvc(nullptr);
    m_pGrdBus.reset();
    if (m_pTlDlg) m_pTlDlg->OnDstry();
    if (m_pMnFrm) m_pMnFrm->OnDstry();
    m_pTlDlg.reset();
    m_pMnFrm = nullptr;
    m_pMnFrmOwnd.reset();
}

int CTalentraApp::ShtDwnHlpr()
{
    GtGrdDbFctryPtr()->DelAllTmpFls();
    if (CBusLgc* bus = GtBusLgc()) bus->DltAllTmpFls();
    DelAllClsPtrs();
    return 1;
}

void CTalentraApp::DelAllClsPtrs()
{
    RunGrdVoid("DelAllClsPtrs", [&] {
        // The field-tag menu holds a destination driver's table: it goes before the drivers.
        if (GlblSt::FldTgMnuFlg == 1) {
            std::lock_guard lock(m_busMtx);
            if (m_pBusLgc) m_pBusLgc->ShTmpMnu(3, nullptr, 0, 0);
        }
        // In the order of AppObj, the utility object last; nothing may reach the business
        // logic once it is gone.
        DelObj(AppObj::DrvFctry);
        DelObj(AppObj::PrsrFctry);
        DelObj(AppObj::GrddbFctry);
        DelObj(AppObj::FtrMgr);
        std::unique_ptr<CBusLgc> bus;
        {
            std::lock_guard lock(m_busMtx);
            bus = std::move(m_pBusLgc);
        }
        if (bus) {
            if (m_pMnFrm) m_pMnFrm->StBusLgc(nullptr);
            GtTlStrAccPtr()->StBusSvc(nullptr);
            GtUtls()->StDstLnkNmeFn({});
            bus->StStps(nullptr);
            bus->StWnds(nullptr);
        }
        bus.reset();
        DelObjs();
    });
}

CUtls* CTalentraApp::GtUtlsInst() { return GtObj<CUtls>(); }
CDriverFactory* CTalentraApp::GtDrvFctryInst() { return GtObj<CDriverFactory>(); }
CParserFactory* CTalentraApp::GtPrsrFctryInst() { return GtObj<CParserFactory>(); }
CGrddbFctry* CTalentraApp::GtGrddbFctryInst() { return GtObj<CGrddbFctry>(); }
CFtrMgr* CTalentraApp::GtFtrMgrInst() { return GtObj<CFtrMgr>(); }
CTlStrAcc* CTalentraApp::GtStrAccInst() { return GtObj<CTlStrAcc>(); }

CBusLgc* CTalentraApp::GtBusLgcPtr()
{
    std::lock_guard lock(m_busMtx);
    if (m_pBusLgc) return m_pBusLgc.get();
    try {
        auto bus = std::make_unique<CBusLgc>();
        // The preview's pages come from the snippet builder over the business logic's keyword
        // library.
        bus->StSnptBldr(std::make_unique<CSnptBldr>(bus->GtSrchrDll()));
        // New result sets take their keywords through the business logic's library, and the
        // utility object asks it for the destination's link name.
        GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
        CBusLgc* raw = bus.get();
        GtUtls()->StDstLnkNmeFn([raw] { return raw->GtLnkNme(); });
        bus->StSvdRsTrk(&m_SvdRsTrk);
        bus->StDstTplMnu(std::make_unique<CDstTplMnuWnd>());
        m_OptSht.StWnds(&m_Vws);
        bus->StOptSht(&m_OptSht);
        bus->StLnkOptWnds(&m_DstFldrRnr);
        if (m_pQueMgr) {
            bus->StQueMgr(m_pQueMgr.get());
            bus->StRunSnk(m_pQueMgr->GtSnk());
        }
        if (m_pHst) bus->StStps(m_pHst.get());
        if (m_pMnFrm) {
            bus->StWnds(m_pMnFrm);
            bus->StVws(&m_Vws);
            m_pMnFrm->StBusLgc(bus.get());
        }
        m_pBusLgc = std::move(bus);
    } catch (...) {
        WrtLg(QStringLiteral(" -- GtBusLgcPtr -- Exception Raised -- "));
    }
    return m_pBusLgc.get();
}

void CTalentraApp::DelUtlsInst() { DelObj(AppObj::Utls); }
void CTalentraApp::DelDrvFctryInst() { DelObj(AppObj::DrvFctry); }
void CTalentraApp::DelStrAccInst() { DelObj(AppObj::TlStrAcc); }

QWidget* CTalentraApp::GtToolDlgWnd() const { return m_pTlDlg.get(); }
CTLGridView* CTalentraApp::GtGrdVw() const { return m_pMnFrm ? m_pMnFrm->GtGrdVw() : nullptr; }
CTLPreviewView* CTalentraApp::GtPrvwVw() const { return m_pMnFrm ? m_pMnFrm->GtPrvwVw() : nullptr; }

int CTalentraApp::ChkPrvInst()
{
    if (!m_pInst) {
        m_pInst = std::make_unique<InstanceChannel>(QString::fromLatin1(kInstNme));
        m_pInst->setHandler([this](const QByteArray& req) { return OnInstReq(req); });
    }
    switch (m_pInst->claim()) {
    case InstanceChannel::Claim::First:
        return 0;
    case InstanceChannel::Claim::Unguarded:
        // Two copies on one working folder would overwrite each other's store and lists.
        StpStrt(QString::fromLatin1(kNoGrdMsg));
        return 1;
    case InstanceChannel::Claim::Other:
        break;
    }
    m_bScndCpy = true;
    // Only our own first copy is asked, never whatever window has the same title.
    m_pInst->request(kReqRaise + QByteArray(kPrvInstTtl));
    return 1;
}

void CTalentraApp::StpStrt(const QString& why)
{
    m_bStrtStpd = true;
    PlnMsgBx(QMessageBox::Critical, QString::fromLatin1(kPrvInstTtl), why);
}

std::uintptr_t CTalentraApp::ActvtToolWnd(QString clsNme)
{
    clsNme = clsNme.trimmed();
    if (clsNme.isEmpty()) return 0;
    if (m_bScndCpy) {
        if (!m_pInst) return 0;
        const auto answer = m_pInst->request(kReqActvt + clsNme.toUtf8());
        return answer ? answer->toULongLong() : 0;
    }
    QWidget* w = fndTopWnd(clsNme, {});
    if (!w) return 0;
    brngFrwrd(w);
    return static_cast<std::uintptr_t>(w->winId());
}

QByteArray CTalentraApp::OnInstReq(const QByteArray& req)
{
    if (req.startsWith(kReqActvt)) {
        const std::uintptr_t id = ActvtToolWnd(QString::fromUtf8(req.mid(kReqActvt.size())));
        if (id) WrtLg(QStringLiteral(" -- ActvtToolWnd -- Shown for another copy -- "));
        return QByteArray::number(static_cast<qulonglong>(id));
    }
    if (req.startsWith(kReqRaise)) {
        QWidget* w = fndTopWnd({}, QString::fromUtf8(req.mid(kReqRaise.size())));
        if (!w) return "0";
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
        return QByteArray::number(static_cast<qulonglong>(w->winId()));
    }
    if (req.startsWith(kReqCpyDta)) {
        // Checked and answered at once; the hand-over itself follows on the main window.
        if (!m_pMnFrm) return "0";
        return m_pMnFrm->OnCpyDtaReq(QString::fromUtf8(req.mid(kReqCpyDta.size()))) ? "1" : "0";
    }
    if (req.startsWith(kReqMsg)) {
        // "MSG <class> <message> <wParam>": a window message of another process. Addresses
        // cannot cross processes, so lParam is always 0.
        const QList<QByteArray> parts = req.mid(kReqMsg.size()).split(' ');
        if (parts.size() != 3) return "0";
        bool okMsg = false;
        bool okPrm = false;
        const uint msg = parts[1].toUInt(&okMsg, 0);
        const qulonglong wp = parts[2].toULongLong(&okPrm, 0);
        const QString cls = QString::fromUtf8(parts[0]);
        if (!okMsg || !okPrm || !IsAlwdExtMsg(cls, msg, wp)) return "0";
        QWidget* w = fndTopWnd(cls, {});
        if (!w) return "0";
        if (msg == MsgIds::WM_SYSCOMMAND && (wp & 0xFFF0) == MsgIds::SC_CLOSE) {
            // The desktop's close of a window reaches it as the window manager's close does.
            QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
            return "1";
        }
        return PostMsg(w, msg, static_cast<WPARAM>(wp), 0) ? "1" : "0";
    }
    return "0";
}

void CTalentraApp::CrtReqFlds()
{
    RunGrdVoid("CrtReqFlds", [&] {
        const QString wrkDir = GtUtls()->GtWrkDir();
        if (wrkDir.isEmpty()) return;
        const QString path = wrkDir + QString::fromLatin1(kDwnldFldr);
        if (!QFileInfo::exists(path)) QDir().mkpath(path);
    });
}

void CTalentraApp::OnAppAbout()
{
    CAboutDlg dlg(QApplication::activeWindow());
    dlg.exec();
}

int CTalentraApp::OnCmdMsg(int id)
{
    // New, Open and Print Setup do nothing: the program has no documents to open or print.
    if (id == CmdIds::ID_APP_ABOUT) {
        OnAppAbout();
        return 1;
    }
    return 0;
}

bool CTalentraApp::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_COMMAND) m->setResult(OnCmdMsg(static_cast<int>(m->wParam() & 0xFFFF)));
        return true;
    }
    return CTlAppBs::event(ev);
}

CBusLgc* GtBusLgc() { return TlApp()->GtBusLgcPtr(); }

// Test labels: threads
// Test needs: Spreadsheet CandidateCard VeZudidedir ZaRizuruDudero QvSearcher qvw2k
// The end of a run on the program's own objects: the main window's run control and Stop, the
// transfer window's Abort, the business logic, the queue manager and its worker. Whatever is
// pressed when, each run ends once, a record held in the worker (a long conversion) is never
// added to or sent for the next run, and no row of another run's set is touched.
#include "app/CAppHst.h"
#include "app/CTalentraApp.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CEPNDll.h"
#include "core/plugins/CEPNDriver.h"
#include "core/plugins/CPPDDll.h"
#include "core/plugins/CPPDDriver.h"
#include "core/plugins/CParserFactory.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CMnFrmSvcs.h"
#include "mainwnd/CTlDlg.h"
#include "mainwnd/CTrnStsDlg.h"
#include "platform/IniFile.h"
#include "platform/WinMsg.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "processing/CSearchThread.h"
#include "processing/CSrcEnu.h"
#include "processing/CTrnWndsMn.h"
#include "res/MsgIds.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"
#include "DstFakes.h"
#include "FakeDesktop.h"
#include "Gate.h"
#include "MdlBx.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <random>
#include <string>

namespace {

using tltest::Gate;

// The main window's services the run uses: the end of a run hides the transfer window.
struct RunSvcs : CMnFrmQuietSvcs {
    CBusLgc* bus = nullptr;
    void HdTrnStsDlg() override
    {
        if (bus) bus->HdTrnStsDlg();
    }
};

const char* const kCmplt = " -- GRAB COMPLETE RESOURCE -- ";
const char* const kLock = " -- GRAB LOCK RESOURCE -- ";
const char* const kEndTrn = " -- InvEdTrnNClsStsDlg -- DriverFactory - EndTransfer Being Called";

// A mail client's driver table whose fetch waits at a gate, hands one e-mail with the
// attachments `atts` (when any) through the callback, then one e-mail for each attachment of
// `seq` (stopping at the first the program refuses, as a driver told to stop does), and answers
// `found`. `bfr(i)` runs on the driver's thread before the e-mail seq[i] is handed, and
// bfr(seq.size()) just before the fetch returns.
struct MailFake {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::atomic<int> found{0};
    std::atomic<TlEpnEmlCb> cb{nullptr};
    QStringList atts;  // set before the gate opens
    QStringList seq;   // set before the fetch starts
    std::function<void(int)> bfr;
    std::atomic<int> handed{0};
    std::atomic<int> fetches{0};   // fetches begun
    std::atomic<int> accepted{0};  // e-mails of seq the program took
    std::atomic<int> refused{0};   // e-mails the program answered as a Stop does
    std::atomic<int> rtrnd{0};     // fetches returned
    // The fetch's questions about the mail program: asked at askGate (when set), answered with
    // installed and active; the launches it asks for are counted.
    std::shared_ptr<Gate> askGate;
    std::atomic<int> installed{1};
    std::atomic<int> active{1};
    std::atomic<int> runApps{0};
};
MailFake* gMail = nullptr;

int mlLinkName(char* buf, int size)
{
    std::snprintf(buf, static_cast<std::size_t>(size), "%s", "Held Mail");
    return 1;
}
int mlInfo(char* buf, int size, int) { return std::snprintf(buf, static_cast<std::size_t>(size), "info"); }
int mlOne(int) { return 1; }
int mlSetEml(TlEpnEmlCb cb, int)
{
    gMail->cb = cb;
    return 1;
}
int mlSetSts(TlEpnStsCb, int) { return 1; }
int mlInstalled(int)
{
    if (const std::shared_ptr<Gate> g = gMail->askGate) g->wait();
    return gMail->installed;
}
int mlActive(int) { return gMail->active; }
int mlRunApp(int)
{
    ++gMail->runApps;
    return 1;
}
int mlGetSel(int)
{
    MailFake& m = *gMail;
    ++m.fetches;
    const std::shared_ptr<Gate> g = m.gate;
    g->wait();
    if (!m.atts.isEmpty() && m.cb) {
        TlEpnEml eml{QStringLiteral("From: hr@example.com\r\nSubject: CV\r\n"), QString(), m.atts, {}};
        if (m.cb.load()(&eml) != 1) ++m.refused;
        ++m.handed;
    }
    for (int i = 0; i < m.seq.size() && m.cb; ++i) {
        if (m.bfr) m.bfr(i);
        TlEpnEml eml{QStringLiteral("From: hr@example.com\r\nSubject: CV %1\r\n").arg(i), QString(), QStringList{m.seq[i]}, {}};
        if (m.cb.load()(&eml) != 1) {
            ++m.refused;
            break;
        }
        ++m.accepted;
    }
    if (m.bfr) m.bfr(int(m.seq.size()));
    ++m.rtrnd;
    return m.found;
}

// A page parser's table whose parse waits at a gate and returns, whatever Stop asks (a driver
// slow to heed it); a bulk parser, as a table without the capability answers.
struct PpdFake {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::atomic<int> rtrnd{0};
};
PpdFake* gPpd = nullptr;

int ppParse(const char*)
{
    const std::shared_ptr<Gate> g = gPpd->gate;
    g->wait();
    ++gPpd->rtrnd;
    return 1;
}

CPPDDll::Ents ppdEnts()
{
    CPPDDll::Ents e{};
    e[CPPDDll::e_ppdParseFile] = reinterpret_cast<void*>(&ppParse);
    return e;
}

CEPNDll::Ents mailEnts()
{
    CEPNDll::Ents e{};
    e[CEPNDll::e_nvEmailGetLinkName] = reinterpret_cast<void*>(&mlLinkName);
    e[CEPNDll::e_nvEPNGetInfo] = reinterpret_cast<void*>(&mlInfo);
    e[CEPNDll::e_nvEPNGetCapability] = reinterpret_cast<void*>(&mlOne);
    e[CEPNDll::e_nvEPNIsAppInstalled] = reinterpret_cast<void*>(&mlInstalled);
    e[CEPNDll::e_nvEPNIsAppActive] = reinterpret_cast<void*>(&mlActive);
    e[CEPNDll::e_nvEPNRunApp] = reinterpret_cast<void*>(&mlRunApp);
    e[CEPNDll::e_nvEmailSetEmailCallback] = reinterpret_cast<void*>(&mlSetEml);
    e[CEPNDll::e_nvEmailSetStatusCallback] = reinterpret_cast<void*>(&mlSetSts);
    e[CEPNDll::e_nvEPNGetSelectedEmails] = reinterpret_cast<void*>(&mlGetSel);
    return e;
}

// A destination driver that keeps, in order, the starts of its transfer, the records it takes
// and the ends; its record call can wait at a gate (the worker inside a send).
class CntDrv : public tltest::FakeDrv {
public:
    CntDrv() : FakeDrv(kPrd, QStringLiteral("Counting"), QStringLiteral("Counting.prd")) {}
    int ChkApp() override { return add(QStringLiteral("start")), 1; }
    int TrnRec(CTrnDtaWrp*) override
    {
        if (const std::shared_ptr<Gate> g = hld()) g->wait();
        return add(QStringLiteral("rec")), 1;
    }
    int EndTrn(int) override { return add(QStringLiteral("end")), 1; }
    // What came, from event `from` on, as "start rec end ...".
    std::string evs(qsizetype from = 0)
    {
        std::lock_guard lck(m_mtx);
        return m_evs.mid(from).join(QLatin1Char(' ')).toStdString();
    }
    qsizetype cnt()
    {
        std::lock_guard lck(m_mtx);
        return m_evs.size();
    }
    // evs from now on.
    auto frmNw()
    {
        return [this, frm = cnt()] { return evs(frm); };
    }
    // The next record waits at g (null: none waits).
    void StHld(std::shared_ptr<Gate> g)
    {
        std::lock_guard lck(m_mtx);
        m_hld = std::move(g);
    }

private:
    void add(const QString& ev)
    {
        std::lock_guard lck(m_mtx);
        m_evs << ev;
    }
    std::shared_ptr<Gate> hld()
    {
        std::lock_guard lck(m_mtx);
        return std::exchange(m_hld, nullptr);
    }
    std::mutex m_mtx;
    QStringList m_evs;
    std::shared_ptr<Gate> m_hld;
};

class RunEnd : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        DelUtls();
        GlblSt::Rst();
        app = std::make_unique<CTalentraApp>();
        StLgFlPth(home.filePath(QStringLiteral("Talentra.log")));
        GtPrsrFctry()->Init();
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        mnp = std::make_unique<CMainFrame>();
        dlgp = std::make_unique<CTrnStsDlg>();
        CMainFrame& mn = *mnp;
        CTrnStsDlg& dlg = *dlgp;
        // Wired as the application object wires them.
        hst = std::make_unique<CAppHst>(std::make_unique<FakeDesktop>(), mgr);
        hst->StWnds(&mn, nullptr);
        mn.StStps(hst.get());
        mn.StQueMgr(&mgr);
        ASSERT_EQ(mgr.Strt(*bus, &mn, &mn), 1);
        mgr.GtThrd()->StTkHk([this] { gate->wait(); });
        bus->StQueMgr(&mgr);
        bus->StRunSnk(mgr.GtSnk());
        bus->StStps(hst.get());
        bus->StWnds(&mn);
        mn.StBusLgc(bus);
        trnWnds = std::make_unique<CTrnWndsMn>(*mgr.GtMnSnk(), mn.GtTrnWnds());
        bus->StTrnWnds(trnWnds.get());
        svcs.bus = bus;
        mn.StSvcs(&svcs);
        dlg.StQueMgr(&mgr);
        dlg.StBusLgc(bus);
        mn.StTrnStsDlg(&dlg);

        // A direct transfer to the spreadsheet driver; resumes of text files. Page parsers are
        // made as the application object makes them.
        GtDrvFctry()->StDrvCrtr(CDriver::kPpd, [this] {
            return std::make_unique<CPPDDriver>([this]() -> QObject* { return mnp.get(); }, [] { return QString(); });
        });
        GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
        const CDrvLst* lst = GtDrvFctry()->GtDstLst();
        ASSERT_NE(lst, nullptr);
        GlblSt::CurDstDrvIdx = -1;
        for (int i = 0; i < lst->GtArrCnt(); ++i)
            if (lst->GtDrv(i)->GtFlNme() == QStringLiteral("Spreadsheet.prd")) GlblSt::CurDstDrvIdx = i;
        ASSERT_GE(GlblSt::CurDstDrvIdx.load(), 0);
        ASSERT_TRUE(IniFile(GtUtls()->GtWrkDir() + QStringLiteral("SpreadsheetDriver.ini"))
                        .writeString(QStringLiteral("Output"), QStringLiteral("File"), csv()));
        StCurrDst(1);
        StOptSvRsm(2);
        StChkFlTypArr({16});
        StShwGrdBfrTrnsfr(0);
        // The user's earlier result set, which no run here may touch.
        CGrdDb* java = GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
        ASSERT_NE(java, nullptr);
        for (int r = 0; r < 3; ++r) {
            QStringList f(java->GtGrdDbStr()->GtClCnt(), QString());
            f[0] = QString::number(r + 1);
            f[10] = QStringLiteral("Java%1").arg(r);
            java->GtGrdDbStr()->AddRw(f);
        }
        javaSet = GtGrdDbFctryPtr()->GtGrdDbRef(GtGrdDbFctryPtr()->GtCurIdx());
    }
    void TearDown() override
    {
        tlp.reset();
        gate->open();
        sndGate->open();
        mail.gate->open();
        if (cntDrv) cntDrv->StHld(nullptr);
        drvGate->open();
        ppdFk.gate->open();
        epn.reset();
        ppd.reset();
        mail.bfr = nullptr;
        gMail = nullptr;
        gPpd = nullptr;
        bus->StSndHk(nullptr);
        mgr.Stp();
        hst.reset();
        dlgp.reset();
        mnp.reset();
        bus->StTrnWnds(nullptr);
        bus->StRunSnk(nullptr);
        bus->StQueMgr(nullptr);
        bus->StStps(nullptr);
        bus->StWnds(nullptr);
        javaSet.reset();
        app->DelAllClsPtrs();
        app.reset();
        DelLgPtr();
        StLgFlPth(QString());
        DelUtls();
        GlblSt::Rst();
    }

    CMainFrame& mnw() { return *mnp; }
    CTrnStsDlg& tdlg() { return *dlgp; }
    QString csv() const { return home.filePath(QStringLiteral("out.csv")); }
    QString log() const
    {
        DelLgPtr();
        QFile f(home.filePath(QStringLiteral("Talentra.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    int cnt(const char* line) const { return int(log().count(QLatin1String(line))); }
    QString sent() const
    {
        QFile f(csv());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // A Grab as the main window opens it and the source enumeration fills it: the run opens,
    // its result set is made, the transfer window shows, the resume (a copy of fixture fl under
    // the name nme) is queued.
    void grab(const QString& fl, const QString& nme)
    {
        mnw().OnGrbStrt();
        ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
        if (GtShwGrdBfrTrnsfr(0) == 0) bus->ShTrnStsDlg(QImage(), 0);
        if (fl.isEmpty()) return;
        ASSERT_NO_FATAL_FAILURE(queue(fl, nme));
    }
    // One more resume of the run: a copy of fixture fl under the name nme.
    void queue(const QString& fl, const QString& nme)
    {
        const QString pth = home.filePath(nme);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TL_FIXTURES_DIR "/resumes/") + fl, pth));
        CQueueRec rec;
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        mgr.Add(rec);
    }
    bool waitFor(const std::function<bool()>& pred) { return QTest::qWaitFor(pred, 60000); }
    // Lets the worker make a few idle passes, and the main thread handle what they posted.
    void idle()
    {
        const int from = mgr.GtThrd()->GtIdlPss();
        ASSERT_TRUE(waitFor([&] { return mgr.GtThrd()->GtIdlPss() >= from + 3; })) << "the worker made no idle passes";
        ASSERT_TRUE(tltest::letPass());
    }
    void abort()
    {
        ASSERT_TRUE(tdlg().isVisible());
        QTest::mouseClick(tdlg().GtAbrtBtn(), Qt::LeftButton);
    }
    void drvEnd()
    {
        GlblSt::DrvRunDnFlg = 1;
        SendMsg(mnp.get(), MsgIds::WM_TL_DRVDN);
    }
    // The candidates' last names in a result set's rows.
    static QStringList names(CGrdDbStr* rws)
    {
        QStringList lst;
        for (int i = 0; i < rws->GtRwCnt(); ++i) {
            QStringList f;
            rws->GtRw(i, f);
            lst << f.value(11);
        }
        return lst;
    }
    std::shared_ptr<CGrdDb> curSet() const { return GtGrdDbFctryPtr()->GtGrdDbRef(GtGrdDbFctryPtr()->GtCurIdx()); }
    // Nothing is left busy (the flags Grab, Exit and Options go by): no run, no transfer, no
    // window.
    void idleAndFree()
    {
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
        EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 0) << "a transfer is left busy";
        EXPECT_EQ(GlblSt::DrctTrnIdx.load(), 0);
        EXPECT_FALSE(tdlg().isVisible());
        EXPECT_EQ(mgr.IsThrdQEmpty(), 1);
    }
    // The counting driver becomes the destination.
    CntDrv& cntDst()
    {
        cntDrv = std::make_unique<CntDrv>();
        CDrvLst* lst = GtDrvFctry()->GtDstLst();
        lst->Ad(cntDrv.get());
        GlblSt::CurDstDrvIdx = lst->GtArrCnt() - 1;
        return *cntDrv;
    }
    // The e-mail driver on the mail fake, its e-mails going to the main window as the
    // application object sets it up.
    CEPNDriver& mailDrv()
    {
        gMail = &mail;
        epn = std::make_unique<CEPNDriver>([this]() -> QObject* { return mnp.get(); });
        auto dll = std::make_unique<CEPNDll>();
        dll->Load(mailEnts());
        epn->StEPNDll(std::move(dll));
        StDrvTrgtWnd(mnp.get());
        mnw().StSrcEnu(&hst->GtSrcEnu());
        return *epn;
    }
    // A page parser on the parser fake, made as the application object makes page parsers.
    CPPDDriver& ppdDrv()
    {
        gPpd = &ppdFk;
        ppd = std::make_unique<CPPDDriver>([this]() -> QObject* { return mnp.get(); }, [] { return QString(); });
        auto dll = std::make_unique<CPPDDll>();
        dll->Load(ppdEnts());
        ppd->StPPDDll(std::move(dll));
        return *ppd;
    }
    // Copies of n resume fixtures (each a different candidate) for e-mails to carry; their
    // candidates' last names in nms.
    QStringList resumes(int n, const QString& pfx, QStringList* nms = nullptr)
    {
        static const char* const fls[][2] = {{"r01_classic.txt", "Thompson"}, {"r02_caps_pipes.txt", "Kowalski"},
                                             {"r03_lastfirst.txt", "Garcia"}, {"r04_resume_header.txt", "Okafor"},
                                             {"r05_cv_labeled.txt", "Raghavan"}, {"r06_twocol.txt", "Brandt"}};
        QStringList out;
        for (int i = 0; i < n && i < 6; ++i) {
            const QString pth = home.filePath(QStringLiteral("%1%2.txt").arg(pfx).arg(i));
            QFile::remove(pth);
            EXPECT_TRUE(QFile::copy(QStringLiteral(TL_FIXTURES_DIR "/resumes/") + QLatin1String(fls[i][0]), pth));
            out << pth;
            if (nms) *nms << QLatin1String(fls[i][1]);
        }
        return out;
    }
    // The tool window over the main window, its source the e-mail driver's "Email" item (the
    // driver in the capture list, as the driver factory lists the mail drivers it loaded).
    CTlDlg& toolWnd(CEPNDriver& em)
    {
        em.StKnd(CDriver::kEpn);
        EXPECT_EQ(em.Load(QString()), 1);
        GtDrvFctry()->GtCapSrcLst()->Ad(&em);
        tlp = std::make_unique<CTlDlg>();
        CTlDlg& tl = *tlp;
        tl.StMnFrm(mnp.get());
        tl.StBusLgc(bus);
        mnw().StTlDlg(&tl);
        hst->StWnds(mnp.get(), &tl);
        tl.Crt();
        const int id = hst->GtSrcEnu().AtDetEPNItm(QStringLiteral("Held Mail"));
        EXPECT_GE(id, CSrcEnu::kEpnFrst);
        tl.SlSrcByCmd(id);
        EXPECT_TRUE(tltest::letPass());
        return tl;
    }
    // Grab on the tool window while its box may come: the box's text, empty when none came.
    QString grabOn(CTlDlg& tl, int* rc = nullptr)
    {
        QString txt;
        const tltest::ModalSeen seen = tltest::closeModalOf(tltest::MsgBox(QStringLiteral("Talentra Pro v5.0")), [&] {
            const int r = tl.OnGrb();
            if (rc) *rc = r;
        });
        return seen.text;
    }
    // The worker has let go of every record (a send in hand is over).
    bool wrkrOut() { return waitFor([&] { return mgr.IsThrdQEmpty() == 1; }); }
    void javaIntact()
    {
        ASSERT_TRUE(javaSet);
        EXPECT_EQ(javaSet->GtGrdDbStr()->GtRwCnt(), 3) << "the earlier set lost a row";
    }

    QTemporaryDir home;
    std::unique_ptr<CTalentraApp> app;
    CBusLgc* bus = nullptr;
    CQueueMgr mgr;
    std::unique_ptr<CAppHst> hst;
    std::unique_ptr<CMainFrame> mnp;
    std::unique_ptr<CTrnStsDlg> dlgp;
    std::unique_ptr<CTrnWndsMn> trnWnds;
    RunSvcs svcs;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    // Holds the worker in a direct run's send (see CBusLgc::StSndHk).
    std::shared_ptr<Gate> sndGate = std::make_shared<Gate>();
    MailFake mail;
    std::unique_ptr<CEPNDriver> epn;
    PpdFake ppdFk;
    std::unique_ptr<CPPDDriver> ppd;
    std::unique_ptr<CntDrv> cntDrv;
    std::unique_ptr<CTlDlg> tlp;
    // Holds the worker inside the counting driver's record call.
    std::shared_ptr<Gate> drvGate = std::make_shared<Gate>();
    std::shared_ptr<CGrdDb> javaSet;
};

}  // namespace

// A record held in a long conversion when Abort is pressed, with the driver's end arriving
// meanwhile (an e-mail run), or when Stop is pressed and a new Grab follows at once.
TEST_F(RunEnd, ARecordHeldInTheWorkerAtAnAbortOrAStopEndsItsRunOnceAndNeverReachesTheNextRun)
{
    struct Row {
        const char* name;
        bool stop;
        int grid;  // the runs show their rows in the grid first
    };
    const Row rows[] = {
        {"Abort, then the driver's end", false, 0},
        {"Stop, then a new Grab to the destination", true, 0},
        // The new Grab adds to the stopped run's set.
        {"Stop, then a new Grab to the grid", true, 1},
    };
    int runs = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StShwGrdBfrTrnsfr(r.grid);
        gate = std::make_shared<Gate>();
        const int cmplts = cnt(kCmplt);
        const int ends = cnt(kEndTrn);
        GlblSt::DrvRunDnFlg = 0;
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r01_classic.txt"), QStringLiteral("held%1.txt").arg(runs)));
        ASSERT_TRUE(waitFor([&] { return gate->isIn(); }));
        if (!r.stop) {
            ASSERT_NO_FATAL_FAILURE(abort());
            drvEnd();
            EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1) << "the run waits for its record in hand";
            gate->open();
            ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; }));
            ASSERT_NO_FATAL_FAILURE(idle());
            EXPECT_EQ(cnt(kCmplt), cmplts + 1) << "the aborted run completed once";
            EXPECT_EQ(cnt(kEndTrn), ends) << "a transfer that never started was ended";
            EXPECT_FALSE(sent().contains(QStringLiteral("Thompson"))) << "nothing reached the destination";
        } else {
            mnw().OnStpBtnClk();
            drvEnd();
            // The new Grab's record waits behind the stopped one.
            ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r02_caps_pipes.txt"), QStringLiteral("next%1.txt").arg(runs)));
            const std::shared_ptr<CGrdDb> nwSet = GtGrdDbFctryPtr()->GtGrdDbRef(GtGrdDbFctryPtr()->GtCurIdx());
            ASSERT_TRUE(nwSet);
            CGrdDbStr* rws = nwSet->GtGrdDbStr();
            gate->open();
            if (r.grid)
                ASSERT_TRUE(waitFor([&] { return rws->GtRwCnt() > 0; }));
            else
                ASSERT_TRUE(waitFor([&] { return sent().contains(QStringLiteral("Kowalski")); }));
            ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; }));
            ASSERT_NO_FATAL_FAILURE(idle());
            EXPECT_EQ(cnt(kCmplt), cmplts + 2) << "Stop completed the first run, the worker the second";
            EXPECT_EQ(cnt(kEndTrn), ends + (r.grid ? 0 : 1)) << "only the second run's transfer was ended";
            EXPECT_FALSE(sent().contains(QStringLiteral("Thompson"))) << "the stopped candidate was sent";
            EXPECT_EQ(names(rws), r.grid ? QStringList{QStringLiteral("Kowalski")} : QStringList{})
                << "the new set holds a row of the stopped run";
        }
        EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 0);
        EXPECT_FALSE(tdlg().isVisible());
        EXPECT_EQ(mgr.IsThrdQEmpty(), 1);
        javaIntact();
        ++runs;
    }
}

// Every order of Abort, Stop, the driver's end and the worker's last pass on one direct
// transfer ends the run once, and the next Grab runs and ends as usual.
TEST_F(RunEnd, EveryOrderOfTheWaysARunEndsEndsItOnceAndTheNextGrabRuns)
{
    enum Stp { kAbrt, kStp, kDrvEnd, kWrkr };
    struct Row {
        const char* name;
        bool rec;                // a record was taken and finished before the steps
        std::vector<Stp> stps;
    };
    const Row rows[] = {
        {"Abort before the worker took anything", false, {kAbrt}},
        {"Stop, then Abort", false, {kStp, kAbrt}},
        {"Abort, then the driver's end", false, {kAbrt, kDrvEnd}},
        {"the driver's end, then Abort", false, {kDrvEnd, kAbrt}},
        {"Stop, then the driver's end", false, {kStp, kDrvEnd}},
        {"the worker's last pass, then Abort", true, {kWrkr, kAbrt}},
        {"Abort, then the worker's last pass", true, {kAbrt, kWrkr}},
        {"the driver's end, then the worker's last pass", true, {kDrvEnd, kWrkr}},
        {"Stop, then the worker's last pass", true, {kStp, kWrkr}},
    };
    gate->open();
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int cmplts = cnt(kCmplt);
        // The run's driver still delivers until its end.
        GlblSt::DrvRunDnFlg = 0;
        ASSERT_NO_FATAL_FAILURE(grab(r.rec ? QStringLiteral("r01_classic.txt") : QString(), QStringLiteral("o%1.txt").arg(n++)));
        if (r.rec) {
            ASSERT_TRUE(waitFor([&] { return mgr.IsThrdQEmpty() == 1 && mgr.GtThrd()->GtPndCmpl() == 1; }));
        }
        for (Stp s : r.stps) {
            switch (s) {
            case kAbrt:
                if (tdlg().isVisible()) {
                    ASSERT_NO_FATAL_FAILURE(abort());
                }
                break;
            case kStp: mnw().OnStpBtnClk(); break;
            case kDrvEnd: drvEnd(); break;
            case kWrkr:
                GlblSt::DrvRunDnFlg = 1;
                ASSERT_TRUE(waitFor([&] { return mgr.GtThrd()->GtPndCmpl() == 0; }));
                break;
            }
        }
        GlblSt::DrvRunDnFlg = 1;
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(cnt(kCmplt), cmplts + 1) << "the run ended more than once";
        EXPECT_FALSE(tdlg().isVisible());
        EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 0);

        // The next Grab runs to its end as usual.
        const int before = cnt(kCmplt);
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r02_caps_pipes.txt"), QStringLiteral("o%1.txt").arg(n++)));
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the next run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(cnt(kCmplt), before + 1);
        javaIntact();
    }
}

// Stop tells every page parser to abort its parse, after the callbacks' flag is set.
TEST_F(RunEnd, StopAbortsThePageParsersAfterSettingTheDriversFlag)
{
    const CDrvLst* cap = GtDrvFctry()->GtCapSrcLst();
    ASSERT_NE(cap, nullptr);
    int ppds = 0;
    for (int i = 0; i < cap->GtArrCnt(); ++i)
        if (cap->GtDrv(i)->GtKnd() == CDriver::kPpd) ++ppds;
    ASSERT_GT(ppds, 0) << "no page parser loaded";
    mnw().OnGrbStrt();
    mnw().OnStpBtnClk();
    EXPECT_EQ(GtDrvAbrtFlg(), 1);
    const QString lg = log();
    EXPECT_EQ(lg.count(QStringLiteral("PPD ABORT CALLED")), ppds);
    EXPECT_EQ(lg.count(QStringLiteral("PPD ABORT ENDED")), ppds);
    // In the order of the Stop: after the completion and the status, before its end line.
    EXPECT_LT(lg.indexOf(QLatin1String(kCmplt)), lg.indexOf(QStringLiteral("PPD ABORT CALLED")));
    EXPECT_LT(lg.lastIndexOf(QStringLiteral("PPD ABORT ENDED")),
              lg.indexOf(QStringLiteral(" -- OnStpBtnClk -- STOP BUTTON CLICK PROCESS END -- ")));
}

// Stop or Abort while the worker hands a direct run's new row on: just after the row was
// added, or after the send's checks as the row goes to the destination. The row leaves the
// stopped run's set, an Abort is never forgotten, nothing is left busy, and the next Grab and
// Exit work.
TEST_F(RunEnd, StopOrAbortAsARowGoesToTheDestinationLeavesNothingBusyAndNoRowBehind)
{
    struct Row {
        const char* name;
        int at;  // where the worker is held
        bool stop;
    };
    const Row rows[] = {
        {"Stop between the row's add and the send's check", CBusLgc::kSndRowAdded, true},
        {"Abort between the row's add and the send's check", CBusLgc::kSndRowAdded, false},
        {"Stop as the row goes to the destination", CBusLgc::kSndToDst, true},
        {"Abort as the row goes to the destination", CBusLgc::kSndToDst, false},
    };
    gate->open();
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        sndGate = std::make_shared<Gate>();
        bus->StSndHk([g = sndGate, at = r.at](int stp) {
            if (stp == at) g->wait();
        });
        const int cmplts = cnt(kCmplt);
        GlblSt::DrvRunDnFlg = 1;
        QFile::remove(csv());
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r01_classic.txt"), QStringLiteral("s%1.txt").arg(n++)));
        const std::shared_ptr<CGrdDb> set = curSet();
        ASSERT_TRUE(set);
        ASSERT_TRUE(waitFor([&] { return sndGate->isIn(); }));
        if (r.stop) {
            mnw().OnStpBtnClk();
        } else {
            ASSERT_NO_FATAL_FAILURE(abort());
        }
        sndGate->open();
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0 && mgr.IsThrdQEmpty() == 1; })) << "the run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        bus->StSndHk(nullptr);
        EXPECT_EQ(cnt(kCmplt), cmplts + 1) << "the run ended more than once";
        EXPECT_EQ(names(set->GtGrdDbStr()), QStringList{}) << "the row was left in the stopped run's set";
        EXPECT_FALSE(sent().contains(QStringLiteral("Thompson"))) << "the stopped or aborted candidate was sent";
        idleAndFree();

        // The next Grab transfers its candidate and ends as usual.
        const int before = cnt(kCmplt);
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r02_caps_pipes.txt"), QStringLiteral("s%1.txt").arg(n++)));
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the next run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(cnt(kCmplt), before + 1);
        EXPECT_TRUE(sent().contains(QStringLiteral("Kowalski"))) << "the next Grab's candidate was not sent";
        idleAndFree();
        javaIntact();
    }
}

// Stop or Abort between the rows of a direct run (the worker is not sending): the driver's
// transfer the run's first row started ends then, once, before the next direct Grab starts its
// own, which its end ends once.
TEST_F(RunEnd, StopOrAbortBetweenRowsEndsTheRunsTransferOnceBeforeTheNextOneStarts)
{
    const struct {
        const char* name;
        bool stop;
    } rows[] = {{"Stop between rows", true}, {"Abort between rows", false}};
    CntDrv& drv = cntDst();
    gate->open();
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto evs = drv.frmNw();
        // The run's driver still delivers: its queue running empty does not end it.
        GlblSt::DrvRunDnFlg = 0;
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r01_classic.txt"), QStringLiteral("b%1.txt").arg(n++)));
        ASSERT_NO_FATAL_FAILURE(queue(QStringLiteral("r02_caps_pipes.txt"), QStringLiteral("b%1.txt").arg(n++)));
        ASSERT_TRUE(waitFor([&] { return evs() == "start rec rec"; })) << evs();
        ASSERT_TRUE(wrkrOut());
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1);
        if (r.stop) {
            mnw().OnStpBtnClk();
        } else {
            ASSERT_NO_FATAL_FAILURE(abort());
        }
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(evs(), "start rec rec end") << "the run's transfer was left open";
        idleAndFree();

        GlblSt::DrvRunDnFlg = 1;
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r03_lastfirst.txt"), QStringLiteral("b%1.txt").arg(n++)));
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the next run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(evs(), "start rec rec end start rec end");
        idleAndFree();
        javaIntact();
    }
}

// A direct run is stopped while the worker holds one of its rows: before the row goes to the
// destination, or inside the destination's record call (the run's transfer open); the next
// Grab opens and is aborted at once, the worker still holding the row. Each transfer that
// started ends exactly once, none that never started is ended, and a Grab after that transfers
// as usual.
TEST_F(RunEnd, TheNextRunAbortedWhileAStoppedRunsRowIsSentEndsEachTransferOnce)
{
    const struct {
        const char* name;
        bool inDrv;  // else held before the row goes to the destination
        bool erlr;   // a row of the run went before the held one
        const char* evs;  // the stopped run's transfer
    } rows[] = {
        {"held before the run's first row goes", false, false, ""},
        {"held before the run's second row goes", false, true, "start rec end"},
        {"held in the destination's call of the run's first row", true, false, "start rec end"},
        {"held in the destination's call of the run's second row", true, true, "start rec rec end"},
    };
    CntDrv& drv = cntDst();
    gate->open();
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto evs = drv.frmNw();
        sndGate = std::make_shared<Gate>();
        drvGate = std::make_shared<Gate>();
        const std::shared_ptr<Gate> hld = r.inDrv ? drvGate : sndGate;
        const auto held = [&] {
            if (r.inDrv)
                drv.StHld(drvGate);
            else
                bus->StSndHk([g = sndGate](int stp) {
                    if (stp == CBusLgc::kSndToDst) g->wait();
                });
        };
        GlblSt::DrvRunDnFlg = 0;
        if (!r.erlr) held();
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r01_classic.txt"), QStringLiteral("h%1.txt").arg(n++)));
        const std::shared_ptr<CGrdDb> set = curSet();
        ASSERT_TRUE(set);
        if (r.erlr) {
            ASSERT_TRUE(waitFor([&] { return evs() == "start rec"; })) << evs();
            ASSERT_TRUE(wrkrOut());
            held();
            ASSERT_NO_FATAL_FAILURE(queue(QStringLiteral("r02_caps_pipes.txt"), QStringLiteral("h%1.txt").arg(n++)));
        }
        ASSERT_TRUE(waitFor([&] { return hld->isIn(); }));
        mnw().OnStpBtnClk();
        ASSERT_EQ(GlblSt::GrbBsyFlg.load(), 0);
        // The next Grab, aborted before it queued anything.
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_NO_FATAL_FAILURE(abort());
        ASSERT_EQ(GlblSt::GrbBsyFlg.load(), 0) << "the aborted run did not end";
        hld->open();
        ASSERT_TRUE(wrkrOut());
        ASSERT_NO_FATAL_FAILURE(idle());
        bus->StSndHk(nullptr);
        const std::string stpd = r.evs;
        EXPECT_EQ(evs(), stpd);
        EXPECT_EQ(names(set->GtGrdDbStr()), QStringList{}) << "a row was left in the stopped run's set";
        idleAndFree();

        GlblSt::DrvRunDnFlg = 1;
        ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r03_lastfirst.txt"), QStringLiteral("h%1.txt").arg(n++)));
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the next run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(evs(), stpd.empty() ? "start rec end" : stpd + " start rec end");
        idleAndFree();
        javaIntact();
    }
}

// An e-mail run is stopped or aborted while its driver still fetches; a file Grab follows at
// once. The driver's end messages of the ended run (0xBDA when it found nothing, then 0xBDD)
// come during the next run: before it queued anything, or while the worker holds its first
// record. They end nothing: the next run keeps all its records and ends once. An e-mail the
// stopped driver still hands over then belongs to its ended run: it joins no other.
TEST_F(RunEnd, AnEmailDriversLateEndOfAnEndedRunEndsNothingOfTheNextRun)
{
    struct Row {
        const char* name;
        bool stop;  // else Abort
        int grid;
        int found;  // 0: the driver also completes its run (0xBDA)
        bool held;  // the next run's first record is in the worker's hands
        bool eml;   // the driver hands over an e-mail as its fetch returns
    };
    const Row rows[] = {
        {"Stop of a direct run; 0xBDA and 0xBDD as the next run holds a record", true, 0, 0, true, false},
        {"Abort of a direct run; 0xBDA and 0xBDD as the next run holds a record", false, 0, 0, true, false},
        {"Stop of a grid run; 0xBDA and 0xBDD as the next run holds a record", true, 1, 0, true, false},
        {"Stop of a direct run; 0xBDD before the next run queued anything", true, 0, 1, false, false},
        {"Abort of a direct run; 0xBDD before the next run queued anything", false, 0, 1, false, false},
        {"Stop of a direct run; an e-mail and 0xBDD as the next run holds a record", true, 0, 1, true, true},
        {"Stop of a grid run; an e-mail and 0xBDD before the next run queued anything", true, 1, 1, false, true},
        {"Abort of a direct run; an e-mail and 0xBDD before the next run queued anything", false, 0, 1, false, true},
    };
    // The stopped driver's e-mail: a resume of a candidate no run here grabs.
    const QString late = QStringLiteral("Okafor");
    const QStringList fls{QStringLiteral("r01_classic.txt"), QStringLiteral("r02_caps_pipes.txt"),
                          QStringLiteral("r03_lastfirst.txt")};
    const QStringList nms{QStringLiteral("Thompson"), QStringLiteral("Kowalski"), QStringLiteral("Garcia")};
    gMail = &mail;
    epn = std::make_unique<CEPNDriver>([this]() -> QObject* { return mnp.get(); });
    auto dll = std::make_unique<CEPNDll>();
    dll->Load(mailEnts());
    epn->StEPNDll(std::move(dll));
    // The e-mails go to the main window, as the application object sets it up.
    StDrvTrgtWnd(mnp.get());
    mnw().StSrcEnu(&hst->GtSrcEnu());
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StShwGrdBfrTrnsfr(r.grid);
        QFile::remove(csv());
        mail.gate = std::make_shared<Gate>();
        mail.found = r.found;
        mail.atts.clear();
        if (r.eml) {
            const QString att = home.filePath(QStringLiteral("late%1.txt").arg(n++));
            ASSERT_TRUE(QFile::copy(QStringLiteral(TL_FIXTURES_DIR "/resumes/r04_resume_header.txt"), att));
            mail.atts = QStringList{att};
        }
        const int handed = mail.handed;
        const int cmplts = cnt(kCmplt);
        const int ends = cnt(kEndTrn);

        // The e-mail run, its driver fetching.
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_EQ(epn->StrtPrcEmls(), 1);
        ASSERT_TRUE(waitFor([&] { return mail.gate->isIn(); }));
        if (r.stop) {
            mnw().OnStpBtnClk();
        } else {
            ASSERT_NO_FATAL_FAILURE(abort());
        }
        ASSERT_EQ(GlblSt::GrbBsyFlg.load(), 0);

        // The file Grab at once; its driver's end comes late.
        gate = std::make_shared<Gate>();
        if (!r.held) gate->open();
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        const std::shared_ptr<CGrdDb> set = curSet();
        ASSERT_TRUE(set);
        if (r.held) {
            ASSERT_NO_FATAL_FAILURE(queue(fls[0], QStringLiteral("m%1.txt").arg(n++)));
            ASSERT_TRUE(waitFor([&] { return gate->isIn(); }));
        }
        mail.gate->open();
        ASSERT_TRUE(waitFor([&] { return epn->IsLstThrdEndd(); })) << "the driver's fetch never returned";
        ASSERT_TRUE(tltest::letPass());
        EXPECT_EQ(mail.handed, handed + (r.eml ? 1 : 0));
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1) << "the late end ended the next run";
        for (int i = r.held ? 1 : 0; i < fls.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(queue(fls[i], QStringLiteral("m%1.txt").arg(n++)));
        gate->open();
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the next run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());

        EXPECT_EQ(cnt(kCmplt), cmplts + 2) << "each run completes once";
        // The ended run sent nothing: only the next run's transfer was started, and ended.
        EXPECT_EQ(cnt(kEndTrn), ends + (r.grid ? 0 : 1)) << "a transfer was ended twice, never started, or not at all";
        if (r.grid) {
            EXPECT_EQ(names(set->GtGrdDbStr()).size(), 3) << "the next run lost records";
            EXPECT_FALSE(names(set->GtGrdDbStr()).contains(late)) << "the stopped run's e-mail joined the next run";
        } else {
            for (const QString& nm : nms) EXPECT_TRUE(sent().contains(nm)) << nm.toStdString() << " was lost";
            EXPECT_FALSE(sent().contains(late)) << "the stopped run's e-mail was sent with the next run";
        }
        idleAndFree();
        javaIntact();
    }
}

// Stop pressed as the worker starts on a record: its progress text, on its way to the status
// bar, does not stand beside "Process Aborted".
TEST_F(RunEnd, AfterStopTheStatusBarSaysWhatTheRunsEndSays)
{
    GlblSt::DrvRunDnFlg = 1;
    ASSERT_NO_FATAL_FAILURE(grab(QStringLiteral("r01_classic.txt"), QStringLiteral("p.txt")));
    ASSERT_TRUE(waitFor([&] { return gate->isIn(); }));
    gate->open();
    // Without handling events: the worker's text comes to the main window after the Stop.
    ASSERT_TRUE(tltest::waitUntil([] { return GlblSt::PrcsdFlCnt >= 1; }));
    mnw().OnStpBtnClk();
    ASSERT_NO_FATAL_FAILURE(idle());
    EXPECT_EQ(mnw().GtPrgsTxt(), QString()) << "the status bar still says the stopped run goes on";
    EXPECT_EQ(mnw().GtStsTxt(), QStringLiteral("Process Aborted"));
}

// A page-parser run is stopped with its parse still running (a parser slow to heed Stop); an
// e-mail Grab of six follows at once, and the stopped parse returns as the e-mail driver comes
// to one of them (at random), the worker done with those before. The parse's end belongs to the
// stopped run: the e-mail run stays open until its own driver has returned and keeps all six.
TEST_F(RunEnd, AStoppedPageParserReturningDuringTheNextEmailRunEndsNothingOfIt)
{
    CPPDDriver& pp = ppdDrv();
    CEPNDriver& em = mailDrv();
    StShwGrdBfrTrnsfr(1);
    gate->open();
    std::mt19937 rnd(20261217);
    for (int it = 0; it < 4; ++it) {
        const int at = 1 + int(rnd() % 5u);  // the parse returns before this e-mail
        SCOPED_TRACE(testing::Message() << "the parse returns before e-mail " << at + 1);
        const int cmplts = cnt(kCmplt);
        const int parsed = ppdFk.rtrnd;
        const int accepted = mail.accepted;

        // The page-parser run, stopped with its parse held.
        ppdFk.gate = std::make_shared<Gate>();
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_EQ(pp.PrsFleUsBlRLpDta(home.filePath(QStringLiteral("page.html"))), 0);
        ASSERT_TRUE(waitFor([&] { return ppdFk.gate->isIn(); }));
        mnw().OnStpBtnClk();
        ASSERT_EQ(GlblSt::GrbBsyFlg.load(), 0);

        // The e-mail Grab at once.
        QStringList nms;
        mail.seq = resumes(6, QStringLiteral("e%1_").arg(it), &nms);
        mail.found = 6;
        mail.gate = std::make_shared<Gate>();
        std::atomic<std::uint64_t> run{CQueueMgr::kNoRun};
        std::atomic<int> endedEarly{0};
        mail.bfr = [&, at](int i) {
            if (i == at) {
                ppdFk.gate->open();
                // The parse has returned, and the worker has had its chance to end the run.
                EXPECT_TRUE(tltest::waitUntil([&] { return pp.IsLstThrdEndd(); }));
                const int from = mgr.GtThrd()->GtIdlPss();
                EXPECT_TRUE(tltest::waitUntil([&] { return mgr.IsThrdQEmpty() == 1 && mgr.GtThrd()->GtIdlPss() >= from + 4; }));
            }
            // Every e-mail, and the fetch's return at the end, finds its run open.
            if (mgr.IsRunOpn(run) != 1) ++endedEarly;
        };
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        const std::shared_ptr<CGrdDb> set = curSet();
        ASSERT_TRUE(set);
        ASSERT_EQ(em.StrtPrcEmls(), 1);
        run = mgr.GtOpnRun();
        mail.gate->open();
        ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd(); })) << "the fetch never returned";
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the e-mail run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());

        EXPECT_EQ(ppdFk.rtrnd, parsed + 1);
        EXPECT_EQ(endedEarly, 0) << "the e-mail run ended while its driver was still fetching";
        EXPECT_EQ(mail.accepted, accepted + 6);
        QStringList got = names(set->GtGrdDbStr());
        got.sort();
        nms.sort();
        EXPECT_EQ(got.join(QStringLiteral(", ")).toStdString(), nms.join(QStringLiteral(", ")).toStdString())
            << "the e-mail run lost records";
        EXPECT_EQ(cnt(kCmplt), cmplts + 2) << "each run completes once";
        idleAndFree();
        javaIntact();
        mail.bfr = nullptr;
    }
}

// The next e-mail Grab waits for the stopped run's driver to return, the window's messages
// flowing; Stop is pressed during that wait (at random moments, the driver returning at random
// moments after it). The Grab opens no run and starts no fetch; a Grab after that runs as usual.
TEST_F(RunEnd, StopWhileTheNextGrabWaitsForTheStoppedDriverStartsNothing)
{
    CEPNDriver& em = mailDrv();
    gate->open();
    std::mt19937 rnd(20261218);
    for (int it = 0; it < 5; ++it) {
        const int stpMs = int(rnd() % 40u);
        const int opnMs = int(rnd() % 40u);
        SCOPED_TRACE(testing::Message() << "Stop after " << stpMs << " ms, the driver goes on " << opnMs << " ms later");
        QFile::remove(csv());
        const int fetches = mail.fetches;
        const int accepted = mail.accepted;

        // An e-mail run, stopped with its driver held before its e-mail.
        mail.gate = std::make_shared<Gate>();
        mail.seq = resumes(1, QStringLiteral("w%1_").arg(it));
        mail.found = 1;
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_EQ(em.StrtPrcEmls(), 1);
        ASSERT_TRUE(waitFor([&] { return mail.gate->isIn(); }));
        mnw().OnStpBtnClk();

        // The next Grab; Stop comes while it waits, and only after that does the driver go on.
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        QTimer::singleShot(stpMs, mnp.get(), [this, opnMs, g = mail.gate] {
            mnw().OnStpBtnClk();
            QTimer::singleShot(opnMs, mnp.get(), [g] { g->open(); });
        });
        EXPECT_EQ(em.StrtPrcEmls(), 0) << "the Grab went on after the Stop";
        ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd(); }));
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(mail.fetches, fetches + 1) << "a fetch started after the Stop";
        EXPECT_EQ(mail.accepted, accepted) << "the stopped driver's e-mail was taken";
        EXPECT_EQ(mgr.GtOpnRun(), CQueueMgr::kNoRun) << "a run was left open";
        idleAndFree();

        // A Grab after that fetches and ends as usual.
        mail.gate = std::make_shared<Gate>();
        mail.gate->open();
        QStringList nms;
        mail.seq = resumes(1, QStringLiteral("n%1_").arg(it), &nms);
        mail.found = 1;
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_EQ(em.StrtPrcEmls(), 1);
        ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd() && GlblSt::GrbBsyFlg == 0; })) << "the next run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(mail.accepted, accepted + 1);
        EXPECT_TRUE(sent().contains(nms.value(0))) << "the next Grab's candidate was not sent";
        idleAndFree();
        javaIntact();
    }
}

// An e-mail run is stopped while its driver is slow between two e-mails; a file Grab follows at
// once, which clears the drivers' abort flag. The stopped driver's next callback, during the file
// run or after it, is answered as a Stop answers it: it takes no further e-mail and returns. The
// file run ends with its rows while the stopped driver has still not come back.
TEST_F(RunEnd, AStoppedEmailDriverIsToldToStopAtItsNextCallbackAndHoldsUpNoFileRun)
{
    CEPNDriver& em = mailDrv();
    StShwGrdBfrTrnsfr(0);
    gate->open();
    const QStringList fls{QStringLiteral("r07_contact_bottom.txt"), QStringLiteral("r08_credentials.txt"),
                          QStringLiteral("r11_intl_plus.txt")};
    const QStringList fnms{QStringLiteral("Nguyen"), QStringLiteral("Whitfield"), QStringLiteral("Eriksen")};
    std::mt19937 rnd(20261219);
    int n = 0;
    for (int it = 0; it < 4; ++it) {
        const bool duringRun = it % 2 == 1;  // the driver comes back during the file run
        const int bfrStp = int(rnd() % 3u);   // e-mails taken before the Stop
        SCOPED_TRACE(testing::Message() << bfrStp << " e-mails before the Stop; the driver comes back "
                                        << (duringRun ? "during" : "after") << " the file run");
        QFile::remove(csv());
        const int accepted = mail.accepted;
        const int refused = mail.refused;
        const int cmplts = cnt(kCmplt);

        const auto slow = std::make_shared<Gate>();
        mail.gate = std::make_shared<Gate>();
        mail.gate->open();
        mail.seq = resumes(6, QStringLiteral("s%1_").arg(it));
        mail.found = 6;
        mail.bfr = [slow, bfrStp](int i) {
            if (i == bfrStp) slow->wait();
        };
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_EQ(em.StrtPrcEmls(), 1);
        ASSERT_TRUE(waitFor([&] { return slow->isIn(); }));
        mnw().OnStpBtnClk();

        // The file Grab at once.
        ASSERT_NO_FATAL_FAILURE(grab(fls[0], QStringLiteral("f%1.txt").arg(n++)));
        if (duringRun) {
            slow->open();
            ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd(); })) << "the stopped driver never returned";
        }
        for (int i = 1; i < fls.size(); ++i) ASSERT_NO_FATAL_FAILURE(queue(fls[i], QStringLiteral("f%1.txt").arg(n++)));
        ASSERT_TRUE(waitFor([&] { return sent().contains(fnms.last()); })) << "the file run's rows were not sent";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0) << "the file run waits for the stopped driver";
        if (!duringRun) {
            EXPECT_FALSE(em.IsLstThrdEndd());
            slow->open();
            ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd(); })) << "the stopped driver never returned";
        }
        ASSERT_TRUE(waitFor([&] { return GlblSt::GrbBsyFlg == 0; })) << "the file run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());

        EXPECT_EQ(mail.accepted, accepted + bfrStp) << "the stopped driver was told to go on";
        EXPECT_EQ(mail.refused, refused + 1) << "the stopped driver was not answered as a Stop answers it";
        for (const QString& nm : fnms) EXPECT_TRUE(sent().contains(nm)) << nm.toStdString() << " was lost";
        EXPECT_EQ(cnt(kCmplt), cmplts + 2) << "each run completes once";
        idleAndFree();
        javaIntact();
        mail.bfr = nullptr;
    }
}

// On the tool window: an e-mail Grab stopped while its driver is held, a second Grab whose
// start waits for that driver, Stop during that wait, and Grab pressed again during it, the held
// driver returning before or after (at random moments). The Grab pressed during the wait is
// refused with the box a Grab in progress shows; the waiting start fetches nothing and its run
// is completed once, by its Stop, which the status bar keeps saying. A Grab after the wait
// fetches and keeps every record.
TEST_F(RunEnd, AGrabPressedWhileAStoppedGrabStillWaitsForTheDriverIsRefused)
{
    CEPNDriver& em = mailDrv();
    CTlDlg& tl = toolWnd(em);
    StShwGrdBfrTrnsfr(1);
    gate->open();
    const QString busy = QStringLiteral("Talentra is currently processing resumes.");
    std::mt19937 rnd(20261220);
    for (int it = 0; it < 4; ++it) {
        const bool rtrndBfr = it % 2 == 0;  // the held driver returns before the Grab pressed in the wait
        const int stpMs = int(rnd() % 30u);
        const int grbMs = int(rnd() % 30u);
        SCOPED_TRACE(testing::Message() << "Stop after " << stpMs << " ms, Grab " << grbMs << " ms later; the driver returns "
                                        << (rtrndBfr ? "before" : "after") << " it");
        const int fetches = mail.fetches;
        const int accepted = mail.accepted;
        const int cmplts = cnt(kCmplt);
        QStringList nms;
        mail.seq = resumes(4, QStringLiteral("g%1_").arg(it), &nms);
        mail.found = 4;

        // Grab, its driver held; Stop.
        const auto held = std::make_shared<Gate>();
        mail.gate = held;
        EXPECT_EQ(grabOn(tl), QString());
        ASSERT_TRUE(waitFor([&] { return held->isIn(); }));
        mnw().OnStpBtnClk();
        // Later fetches go at once.
        mail.gate = std::make_shared<Gate>();
        mail.gate->open();

        // Grab: its start waits for the held driver. Stop, then Grab again, during that wait.
        QString refused;
        int rc = 0;
        std::atomic<bool> inWait{false};
        QTimer::singleShot(stpMs, mnp.get(), [&, grbMs] {
            inWait = !em.IsLstThrdEndd();
            mnw().OnStpBtnClk();
            QTimer::singleShot(grbMs, mnp.get(), [&] {
                if (rtrndBfr) {
                    held->open();
                    EXPECT_TRUE(tltest::waitUntil([&] { return em.IsLstThrdEndd(); }));
                }
                refused = grabOn(tl, &rc);
                held->open();
            });
        });
        // (The box of the Grab pressed in the wait is answered there.)
        EXPECT_EQ(tl.OnGrb(), 1);
        EXPECT_TRUE(inWait) << "the Stop came after the wait";
        EXPECT_TRUE(refused.startsWith(busy)) << "the Grab pressed during the wait was not refused with its box: \""
                                               << refused.toStdString() << "\"";
        EXPECT_EQ(rc, -1);
        ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd(); }));
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(mail.fetches, fetches + 1) << "a fetch started after the Stop";
        EXPECT_EQ(mail.accepted, accepted) << "the stopped driver's e-mail was taken";
        EXPECT_EQ(mgr.GtOpnRun(), CQueueMgr::kNoRun) << "a run was left open";
        EXPECT_EQ(cnt(kCmplt), cmplts + 2) << "each Stop completes its run once";
        EXPECT_EQ(mnw().GtStsTxt(), QStringLiteral("Process Aborted"));
        idleAndFree();

        // Grab again: it fetches, and its run keeps every record.
        EXPECT_EQ(grabOn(tl), QString());
        const std::shared_ptr<CGrdDb> set = curSet();
        ASSERT_TRUE(set);
        ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd() && GlblSt::GrbBsyFlg == 0; })) << "the last run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(mail.accepted, accepted + 4);
        QStringList got = names(set->GtGrdDbStr());
        got.sort();
        nms.sort();
        EXPECT_EQ(got.join(QStringLiteral(", ")).toStdString(), nms.join(QStringLiteral(", ")).toStdString())
            << "the last run lost records";
        EXPECT_EQ(cnt(kCmplt), cmplts + 3) << "each run completes once";
        idleAndFree();
        javaIntact();
    }
}

// The wait of an e-mail Grab's start for a stopped driver entered again from inside itself: a
// start reaching the source enumeration by another road while the messages flow. Grab on the
// tool window, Stop, Grab; Stop during its wait; then the other start, with or without a Stop
// during its own wait, the held driver returning before or after that Stop. Nothing crashes;
// the outer start fetches nothing and completes nothing of the other's run; the other's run
// keeps every record, or, stopped, fetches nothing, completes once and says "Process Aborted".
TEST_F(RunEnd, AGrabStartsWaitEnteredAgainFromInsideItselfLetsEachStartKnowItsOwnAnswer)
{
    CEPNDriver& em = mailDrv();
    CTlDlg& tl = toolWnd(em);
    StShwGrdBfrTrnsfr(1);
    gate->open();
    struct Row {
        const char* name;
        bool outerStp;   // Stop during the first start's wait
        bool innerStp;   // Stop during the other start's wait
        bool rtrndBfr;   // the held driver returns before that Stop
    };
    const Row rows[] = {
        {"no Stop in the inner wait", true, false, false},
        {"Stop in the inner wait, the driver returning after it", true, true, false},
        {"Stop in the inner wait, the driver returned just before it", true, true, true},
        {"no Stop in either wait: the other start joins the open run", false, false, false},
    };
    std::mt19937 rnd(20261221);
    int it = 0;
    for (const Row& r : rows) {
        const int stpMs = int(rnd() % 30u);
        const int innMs = int(rnd() % 30u);
        SCOPED_TRACE(testing::Message() << r.name << "; Stop after " << stpMs << " ms, the other start " << innMs << " ms later");
        const int fetches = mail.fetches;
        const int accepted = mail.accepted;
        const int cmplts = cnt(kCmplt);
        const int locks = cnt(kLock);
        QStringList nms;
        mail.seq = resumes(4, QStringLiteral("i%1_").arg(it++), &nms);
        mail.found = 4;

        const auto held = std::make_shared<Gate>();
        mail.gate = held;
        EXPECT_EQ(grabOn(tl), QString());
        ASSERT_TRUE(waitFor([&] { return held->isIn(); }));
        mnw().OnStpBtnClk();
        mail.gate = std::make_shared<Gate>();
        mail.gate->open();

        int inner = -2;
        std::shared_ptr<CGrdDb> set;
        QTimer::singleShot(stpMs, mnp.get(), [&, innMs] {
            if (r.outerStp) mnw().OnStpBtnClk();
            QTimer::singleShot(innMs, mnp.get(), [&] {
                // The other start, as a Grab opens it: the run, its result set, the driver.
                QTimer::singleShot(int(rnd() % 20u), mnp.get(), [&] {
                    if (r.rtrndBfr) {
                        held->open();
                        EXPECT_TRUE(tltest::waitUntil([&] { return em.IsLstThrdEndd(); }));
                    }
                    if (r.innerStp) mnw().OnStpBtnClk();
                    held->open();
                });
                mnw().OnGrbStrt();
                EXPECT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
                set = curSet();
                inner = hst->GtSrcEnu().BgnEnuEPNFls();
            });
        });
        EXPECT_EQ(grabOn(tl), QString());
        ASSERT_TRUE(waitFor([&] { return em.IsLstThrdEndd() && GlblSt::GrbBsyFlg == 0; })) << "a run never ended";
        ASSERT_NO_FATAL_FAILURE(idle());
        EXPECT_EQ(mgr.GtOpnRun(), CQueueMgr::kNoRun) << "a run was left open";
        // Runs opened: by each Grab, and by each driver start that went on (the first Grab's and
        // the other start's); the first start that waited opens none.
        EXPECT_EQ(cnt(kLock) - locks, r.innerStp ? 4 : 5) << "a start that waited opened a run";
        if (r.innerStp) {
            EXPECT_EQ(inner, 0) << "the stopped start went on";
            EXPECT_EQ(mail.fetches, fetches + 1) << "a fetch started after the Stop";
            EXPECT_EQ(mail.accepted, accepted);
            EXPECT_EQ(cnt(kCmplt), cmplts + 3) << "each Stop completes its run once";
            EXPECT_EQ(mnw().GtStsTxt(), QStringLiteral("Process Aborted"));
        } else {
            EXPECT_EQ(inner, 1) << "the other start did not go on";
            EXPECT_EQ(mail.fetches, fetches + 2) << "one fetch for the other start, none for the stopped one";
            EXPECT_EQ(mail.accepted, accepted + 4);
            ASSERT_TRUE(set);
            QStringList got = names(set->GtGrdDbStr());
            got.sort();
            nms.sort();
            EXPECT_EQ(got.join(QStringLiteral(", ")).toStdString(), nms.join(QStringLiteral(", ")).toStdString())
                << "the other start's run lost records";
            EXPECT_EQ(cnt(kCmplt), cmplts + (r.outerStp ? 3 : 2)) << "each run completes once";
        }
        idleAndFree();
        javaIntact();
    }
}

// An e-mail run is stopped before its driver thread has asked whether the mail program is
// installed and running; a file Grab opens meanwhile. The thread, finding the program not
// running or not installed, shows no box, launches nothing and sets nothing for the file run,
// which its late completion does not end.
TEST_F(RunEnd, AStoppedDriverThreadFindingNoMailProgramTellsNothingToTheRunOpenNow)
{
    CEPNDriver& em = mailDrv();
    gate->open();
    struct Row {
        const char* name;
        int installed, active;
    };
    const Row rows[] = {{"not running", 1, 0}, {"not installed", 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int runApps = mail.runApps;
        mail.installed = r.installed;
        mail.active = r.active;
        mail.askGate = std::make_shared<Gate>();
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        ASSERT_EQ(em.StrtPrcEmls(), 1);
        ASSERT_TRUE(waitFor([&] { return mail.askGate->isIn(); }));
        mnw().OnStpBtnClk();

        // The next run, with a found count of its own.
        ASSERT_NO_FATAL_FAILURE(grab(QString(), QString()));
        GlblSt::PrvFndCnt = 7;
        const tltest::ModalSeen seen = tltest::closeModalOf(tltest::MsgBox(QStringLiteral("Talentra Pro v5.0")), [&] {
            mail.askGate->open();
            EXPECT_TRUE(waitFor([&] { return em.IsLstThrdEndd(); })) << "the stopped driver thread never ended";
            EXPECT_TRUE(tltest::letPass());
        });
        EXPECT_EQ(seen.text.toStdString(), "") << "the ended run's thread showed a box";
        EXPECT_EQ(mail.runApps, runApps) << "the ended run's thread launched the mail program";
        EXPECT_EQ(GlblSt::PrvFndCnt.load(), 7) << "the ended run's thread set the next run's found count";
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1) << "the ended run's completion ended the next run";
        mnw().OnStpBtnClk();
        ASSERT_NO_FATAL_FAILURE(idle());
        idleAndFree();
        mail.askGate.reset();
    }
    mail.installed = 1;
    mail.active = 1;
}

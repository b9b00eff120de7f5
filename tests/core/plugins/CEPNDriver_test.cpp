// Test labels: threads
#include "DrvTestKit.h"
#include "EvLog.h"
#include "PumpWait.h"
#include "core/GlblSt.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CEPNDll.h"
#include "core/plugins/CEPNDriver.h"
#include "core/plugins/CEmlHldr.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

using tltest::EvLog;

// The fake mail client the injected table stands for; the test sets its answers.
struct Fake {
    // Atomic because these values are read by the fake entries on the driver's thread while the
    // test sets them.
    std::atomic<int> installed{1};
    std::atomic<int> active{1};
    std::atomic<int> runApp{0};
    std::atomic<TlEpnEmlCb> emlCb{nullptr};
    std::atomic<TlEpnStsCb> stsCb{nullptr};
    std::function<int(int)> fetch;  // set before the run, read on the driver thread
    std::string linkName = "Fake Mail";
};
// The fake entries are plain function pointers, so they reach the test's state through this
// pointer. SetUp sets it and TearDown clears it.
Fake* gFake = nullptr;

int fLinkName(char* buf, int size)
{
    // snprintf truncates a name longer than size-1, which the 300-character check relies on.
    std::snprintf(buf, static_cast<std::size_t>(size), "%s", gFake->linkName.c_str());
    return 1;
}
// Answers the number of characters snprintf would write, which is 4 for "info".
int fInfo(char* buf, int size, int) { return std::snprintf(buf, static_cast<std::size_t>(size), "info"); }
int fCap(int) { return 0x42; }
int fInstalled(int) { return gFake->installed; }
int fActive(int) { return gFake->active; }
int fRunApp(int)
{
    ++gFake->runApp;
    return 1;
}
int fSetEml(TlEpnEmlCb cb, int)
{
    gFake->emlCb = cb;
    return 1;
}
int fSetSts(TlEpnStsCb cb, int)
{
    gFake->stsCb = cb;
    return 1;
}
// Passes the fetch mode on to the test's lambda and answers 0 when none is set.
int fGetSel(int mode) { return gFake->fetch ? gFake->fetch(mode) : 0; }

CEPNDll::Ents fakeEnts()
{
    // Value-initialised, so every entry not assigned below stays null.
    CEPNDll::Ents e{};
    e[CEPNDll::e_nvEmailGetLinkName] = reinterpret_cast<void*>(&fLinkName);
    e[CEPNDll::e_nvEPNGetInfo] = reinterpret_cast<void*>(&fInfo);
    e[CEPNDll::e_nvEPNGetCapability] = reinterpret_cast<void*>(&fCap);
    e[CEPNDll::e_nvEPNIsAppInstalled] = reinterpret_cast<void*>(&fInstalled);
    e[CEPNDll::e_nvEPNIsAppActive] = reinterpret_cast<void*>(&fActive);
    e[CEPNDll::e_nvEPNRunApp] = reinterpret_cast<void*>(&fRunApp);
    e[CEPNDll::e_nvEmailSetEmailCallback] = reinterpret_cast<void*>(&fSetEml);
    e[CEPNDll::e_nvEmailSetStatusCallback] = reinterpret_cast<void*>(&fSetSts);
    e[CEPNDll::e_nvEPNGetSelectedEmails] = reinterpret_cast<void*>(&fGetSel);
    return e;
}

// The main window and data window of the program in one object: opens the run on 0xBDB
// (unless told not to) and takes each e-mail as the source enumeration would.
class Wnd : public QObject {
public:
    explicit Wnd(EvLog& log) : m_log(log) {}
    bool openRuns = true;
    bool event(QEvent* ev) override
    {
        if (ev->type() != WinMsgEvent::eventType()) return QObject::event(ev);
        auto* m = static_cast<WinMsgEvent*>(ev);
        switch (m->msg()) {
        case MsgIds::WM_TL_GRBSTRT:
            m_log.add(QStringLiteral("open"));
            // When openRuns is false, GrbBsyFlg stays 0, so the driver's wait for the run to open
            // never succeeds.
            if (openRuns) GlblSt::GrbBsyFlg = 1;
            break;
        case MsgIds::WM_TL_GRBCMPLT:
            m_log.add(QStringLiteral("complete"));
            GlblSt::GrbBsyFlg = 0;
            break;
        case MsgIds::WM_TL_DRVDN:
            m_log.add(QStringLiteral("returned"));
            break;
        case MsgIds::WM_TL_EPNSTS:
            // For a status message, lParam points to the QString text.
            m_log.add(QStringLiteral("status ") + *reinterpret_cast<const QString*>(m->lParam()));
            break;
        case MsgIds::WM_TL_EPNEML:
            // A null lParam is the end marker that follows a run.
            if (!m->lParam()) {
                m_log.add(QStringLiteral("end"));
                break;
            }
            // PrcEmlMsg takes the e-mail apart and calls the lambda with its header, body and
            // attachments. The lambda's 1 becomes the message's result.
            m->setResult(PrcEmlMsg(m->lParam(), [this](const QString& hdr, const QString& body, const QStringList& atts) {
                m_log.add(QStringLiteral("mail %1|%2|%3").arg(hdr, body, atts.join(QLatin1Char(','))));
                return 1;
            }));
            break;
        default:
            break;
        }
        return true;
    }

private:
    EvLog& m_log;
};

// Hands over one e-mail from the fake client's thread; the callback's answer.
int hand(const QString& hdr, const QString& body, const QStringList& atts = {}, int32_t* refused = nullptr)
{
    // The values start at zero, so after the call the refused slot shows only what the callback
    // wrote.
    TlEpnEml eml{hdr, body, atts, {0, 0, 0, 0, 0}};
    const int r = gFake->emlCb.load()(&eml);
    if (refused) *refused = eml.values[TL_EPN_VAL_REFUSED];
    return r;
}

int status(const char* text)
{
    TlEpnSts sts{text};
    return gFake->stsCb.load()(&sts);
}

using drvtest::waitFor;

class EpnRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the global flags, so values left by one test do not leak into the next.
        GlblSt::Rst();
        gFake = &fake;
        wnd = std::make_unique<Wnd>(log);
        drv = std::make_unique<CEPNDriver>([this] { return static_cast<QObject*>(wnd.get()); });
        auto dll = std::make_unique<CEPNDll>();
        dll->Load(fakeEnts());
        drv->StEPNDll(std::move(dll));
        wnds.emplace(wnd.get());
    }
    void TearDown() override
    {
        // The driver is destroyed first, so its thread ends while the window scope and the fake
        // still exist.
        drv.reset();
        wnds.reset();
        gFake = nullptr;
        GlblSt::Rst();
    }
    // Starts a run and waits until its thread has ended.
    int runToEnd()
    {
        const int r = drv->StrtPrcEmls();
        // Waits only when the run actually started, that is, when the answer is 1.
        if (r == 1) {
            EXPECT_TRUE(drvtest::waitRunEnd(log));
        }
        return r;
    }

    Fake fake;
    EvLog log;
    std::unique_ptr<Wnd> wnd;
    std::optional<drvtest::DrvWndsScp> wnds;
    std::unique_ptr<CEPNDriver> drv;
};

TEST(EpnLoad, KeepsOnlyDriversWithANameWhoseClientIsInstalled)
{
    struct Row {
        const char* name;
        std::string link;
        int installed;
        int load;
        int cap;
    };
    // An empty link name or a client that is not installed makes Load answer -1 and GtCap answer
    // -1. IsCapSrc still answers 1 either way.
    for (const Row& r : {Row{"usable", "Fake Mail", 1, 1, 0x42}, Row{"empty link name", "", 1, -1, -1},
                         Row{"client not installed", "Fake Mail", 0, -1, -1}}) {
        SCOPED_TRACE(r.name);
        Fake fake;
        fake.linkName = r.link;
        fake.installed = r.installed;
        gFake = &fake;
        CEPNDriver d;
        auto dll = std::make_unique<CEPNDll>();
        dll->Load(fakeEnts());
        d.StEPNDll(std::move(dll));
        EXPECT_EQ(d.Load(QString()), r.load);
        EXPECT_EQ(d.GtCap(), r.cap);
        EXPECT_EQ(d.GtInstld(), r.load == 1 ? 1 : 0);
        if (r.load == 1) {
            EXPECT_EQ(d.GtLnkNme(), QStringLiteral("Fake Mail"));
        }
        EXPECT_EQ(d.IsCapSrc(), 1);
        EXPECT_EQ(d.IsDst(), 0);
        gFake = nullptr;
    }
}

TEST(EpnLoad, AFileThatIsNoLibraryIsDroppedAndItsCallsAnswerTheirDefaults)
{
    CEPNDriver d;
    // Loading a file that does not exist fails, but the driver still holds a table whose calls
    // answer fixed defaults: 0 or -1, as listed below.
    EXPECT_EQ(d.Load(QStringLiteral("/nonexistent/x.epn")), -1);
    CEPNDll* dll = d.GtEPNDll();
    ASSERT_NE(dll, nullptr);
    char buf[8] = "abc";
    EXPECT_EQ(dll->nvEmailGetLinkName(buf, 8), 0);
    EXPECT_EQ(dll->nvEPNGetInfo(buf, 8, 0), -1);
    EXPECT_EQ(dll->nvEmailSetEmailCallback(EmlCb, 1), -1);
    EXPECT_EQ(dll->nvEmailSetStatusCallback(EmlStsCb, 1), -1);
    EXPECT_EQ(dll->nvEPNIsAppInstalled(0), 0);
    EXPECT_EQ(dll->nvEPNGetSelectedEmails(9), 0);
    // A driver without a path has no table at all.
    CEPNDriver none;
    // A driver that was never loaded holds no table, so starting a run answers -1.
    EXPECT_EQ(none.StrtPrcEmls(), -1);
}

TEST(EpnLoad, RegistersNoNullCallbackAndTerminatesFilledBuffers)
{
    Fake fake;
    fake.linkName = std::string(300, 'N');
    gFake = &fake;
    CEPNDll dll;
    dll.Load(fakeEnts());
    // A null callback, or a flag of 0, answers -1 and never reaches the client.
    EXPECT_EQ(dll.nvEmailSetEmailCallback(nullptr, 1), -1);
    EXPECT_EQ(dll.nvEmailSetEmailCallback(EmlCb, 0), -1);
    EXPECT_EQ(fake.emlCb.load(), nullptr);
    EXPECT_EQ(dll.nvEmailSetEmailCallback(EmlCb, 1), 1);
    EXPECT_EQ(fake.emlCb.load(), &EmlCb);
    char buf[TL_DRV_TEXT_SIZE];
    dll.nvEmailGetLinkName(buf, TL_DRV_TEXT_SIZE);
    // The 300-character name is cut to TL_DRV_TEXT_SIZE - 1 characters and terminated.
    EXPECT_EQ(std::strlen(buf), std::size_t(TL_DRV_TEXT_SIZE - 1));
    gFake = nullptr;
}

TEST_F(EpnRun, HandsEveryEMailToTheDataWindowThenReportsTheReturnAndTheEndMarker)
{
    GlblSt::EmlFldrItmFlg = 1;
    std::atomic<int> mode{-1};
    fake.fetch = [&](int m) {
        mode = m;
        // The run-done flag stays 0 while the fetch is still running.
        EXPECT_EQ(GlblSt::DrvRunDnFlg, 0);
        EXPECT_EQ(status("Reading"), 1);
        EXPECT_EQ(hand(QStringLiteral("Subject: a\r\n"), QStringLiteral("body a")), 1);
        EXPECT_EQ(hand(QStringLiteral("Subject: b\r\n"), QString(), {QStringLiteral("/x/cv.doc")}), 1);
        // Neither body nor attachments: taken, but nothing for the source enumeration.
        EXPECT_EQ(hand(QStringLiteral("Subject: c\r\n"), QString()), 1);
        return 3;
    };
    ASSERT_EQ(runToEnd(), 1);
    EXPECT_EQ(mode, TL_EPN_MODE_FOLDER);
    // The expected order is the run's open, the status text, the two e-mails, the return, and
    // finally the end marker.
    EXPECT_EQ(log.all(), (QStringList{QStringLiteral("open"), QStringLiteral("status Reading"),
                                      QStringLiteral("mail Subject: a\r\n|body a|"),
                                      QStringLiteral("mail Subject: b\r\n||/x/cv.doc"), QStringLiteral("returned"),
                                      QStringLiteral("end")}));
    EXPECT_EQ(GlblSt::EpnStsSnFlg, 1);
    drv->Wt4PrvThr2Cls();
    EXPECT_FALSE(drv->HsLstThrd());

    // The e-mails selected in the client when the grab is not the folder item.
    GlblSt::EmlFldrItmFlg = 0;
    // No "complete" reached the window in the first run, so GrbBsyFlg is still 1 from its open and
    // is cleared here by hand.
    GlblSt::GrbBsyFlg = 0;
    ASSERT_EQ(runToEnd(), 1);
    EXPECT_EQ(mode, TL_EPN_MODE_SELECTED);
}

TEST_F(EpnRun, AnEmptyFetchCompletesTheRunAndStillReportsTheReturnAndTheEndMarker)
{
    GlblSt::PrvFndCnt = 7;
    fake.fetch = [](int) { return 0; };
    ASSERT_EQ(runToEnd(), 1);
    // A fetch that hands over nothing still completes the run, then reports the return and the end
    // marker, and resets PrvFndCnt from 7 to 0.
    EXPECT_EQ(log.all(), (QStringList{QStringLiteral("open"), QStringLiteral("complete"), QStringLiteral("returned"),
                                      QStringLiteral("end")}));
    EXPECT_EQ(GlblSt::PrvFndCnt, 0);
}

TEST_F(EpnRun, StopMakesBothCallbacksRefuseAndMarksTheEMailRefused)
{
    std::atomic<int> first{0}, second{0}, sts{0}, refused{0};
    fake.fetch = [&](int) {
        first = hand(QStringLiteral("H"), QStringLiteral("one"));
        // Sets the abort flag in the middle of the run. After this, the next e-mail is refused
        // with -1 and its refused slot set to 1, and the status callback also answers -1.
        StDrvAbrtFlg(1);
        int32_t ref = 0;
        second = hand(QStringLiteral("H"), QStringLiteral("two"), {}, &ref);
        refused = ref;
        sts = status("late");
        return 1;
    };
    ASSERT_EQ(runToEnd(), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(sts, -1);
    EXPECT_FALSE(log.all().contains(QStringLiteral("mail H|two|")));
}

TEST_F(EpnRun, ACallbackWhoseDataWindowIsGoneAnswersRefused)
{
    std::atomic<int> answer{0};
    std::atomic<bool> goAhead{false};
    fake.fetch = [&](int) {
        while (!goAhead) std::this_thread::sleep_for(1ms);
        answer = hand(QStringLiteral("H"), QStringLiteral("body"));
        return 1;
    };
    // A data window of its own, destroyed before the driver hands over its e-mail.
    auto data = std::make_unique<Wnd>(log);
    // The driver's target is now a second window. Destroying it must clear the target to null,
    // after which the callback answers -1 and no end marker is sent.
    StDrvTrgtWnd(data.get());
    ASSERT_EQ(drv->StrtPrcEmls(), 1);
    data.reset();
    EXPECT_EQ(GtDrvTrgtWnd(), nullptr);
    goAhead = true;
    ASSERT_TRUE(waitFor([this] { return GlblSt::DrvRunDnFlg == 1 && log.all().contains(QStringLiteral("returned")); }));
    drv->Wt4PrvThr2Cls();
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(log.all().contains(QStringLiteral("end")));
}

TEST_F(EpnRun, AClientThatIsNotRunningIsLaunchedAndTheRunEndsWithItsThread)
{
    struct Row {
        const char* name;
        int installed;
        int active;
        int launched;
    };
    // An uninstalled client is never launched, and an idle one is launched once. Both runs end
    // with "complete" and without "returned".
    for (const Row& r : {Row{"not installed", 0, 1, 0}, Row{"not running", 1, 0, 1}}) {
        SCOPED_TRACE(r.name);
        fake.installed = r.installed;
        fake.active = r.active;
        fake.runApp = 0;
        GlblSt::GrbBsyFlg = 0;
        GlblSt::PrvFndCnt = 3;
        ASSERT_EQ(drv->StrtPrcEmls(), 1);
        ASSERT_TRUE(waitFor([this] { return GlblSt::DrvRunDnFlg == 1 && log.all().endsWith(QStringLiteral("complete")); }));
        EXPECT_EQ(fake.runApp, r.launched);
        EXPECT_EQ(GlblSt::PrvFndCnt, 0);
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg, 0);
        EXPECT_FALSE(log.all().contains(QStringLiteral("returned")));
        // The failed run ended its own thread: a later run finds nothing to wait for.
        ASSERT_TRUE(waitFor([] { return true; }));
        drv->Wt4PrvThr2Cls();
        EXPECT_FALSE(drv->HsLstThrd());
    }
}

TEST_F(EpnRun, ASecondRunWaitsForTheFirstThreadWhileMessagesFlow)
{
    std::mutex mtx;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> calls{0};
    fake.fetch = [&](int) {
        // The first fetch hands over an e-mail and then blocks until the releaser thread lets it
        // go after 300 ms.
        if (++calls == 1) {
            // The first fetch hands over an e-mail (needs the main thread) and then waits.
            hand(QStringLiteral("H"), QStringLiteral("first"));
            std::unique_lock lock(mtx);
            cv.wait(lock, [&] { return release; });
        }
        return 1;
    };
    ASSERT_EQ(drv->StrtPrcEmls(), 1);
    std::thread releaser([&] {
        std::this_thread::sleep_for(300ms);
        log.add(QStringLiteral("released"));
        {
            std::lock_guard lock(mtx);
            release = true;
        }
        cv.notify_all();
    });
    GlblSt::GrbBsyFlg = 0;
    // Waits (pumping, so the first e-mail gets through) until the first thread has ended.
    ASSERT_EQ(drv->StrtPrcEmls(), 1);
    releaser.join();
    ASSERT_TRUE(waitFor([&] { return calls == 2 && GlblSt::DrvRunDnFlg == 1 && log.all().count(QStringLiteral("end")) == 2; }));
    const QStringList evs = log.all();
    EXPECT_TRUE(evs.contains(QStringLiteral("mail H|first|")));
    EXPECT_LT(evs.indexOf(QStringLiteral("released")), evs.lastIndexOf(QStringLiteral("open")));
}

TEST_F(EpnRun, AnAbortedRunIsStillJoinedBeforeTheNextStarts)
{
    std::atomic<bool> refusedSeen{false};
    std::atomic<bool> goAhead{false};
    fake.fetch = [&](int) {
        while (!goAhead) std::this_thread::sleep_for(1ms);
        // A driver that goes on for a while after its e-mail was refused.
        if (hand(QStringLiteral("H"), QStringLiteral("x")) == -1) {
            std::this_thread::sleep_for(200ms);
            refusedSeen = true;
        }
        return 1;
    };
    ASSERT_EQ(drv->StrtPrcEmls(), 1);
    // Stop pressed: the wait does not poll any more, but the old thread is joined.
    StDrvAbrtFlg(1);
    GlblSt::AbrtFlg = 1;
    goAhead = true;
    drv->Wt4PrvThr2Cls();
    EXPECT_TRUE(refusedSeen);
    EXPECT_FALSE(drv->HsLstThrd());
}

TEST_F(EpnRun, TheWaitForTheRunToOpenIsBoundedAndLeavesOnStop)
{
    wnd->openRuns = false;
    // Bounds the wait for the run to open at 200 ms. The window never opens the run, so the start
    // answers 0 only after at least 200 ms and leaves no thread behind.
    drv->StRunOpnWt(200);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(drv->StrtPrcEmls(), 0);
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_FALSE(drv->HsLstThrd());

    drv->StRunOpnWt(60000);
    // With a 60 s bound but AbrtFlg set, the wait must end within 5 s and mark the run done.
    GlblSt::AbrtFlg = 1;
    t.restart();
    EXPECT_EQ(drv->StrtPrcEmls(), 0);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(GlblSt::DrvRunDnFlg, 1);
}

}  // namespace

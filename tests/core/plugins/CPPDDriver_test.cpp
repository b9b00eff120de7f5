// Test labels: threads
#include "EvLog.h"
#include "PumpWait.h"
#include "DrvTestKit.h"
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CPPDDll.h"
#include "core/plugins/CPPDDriver.h"
#include "core/plugins/CPpdDta.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tltest::EvLog;

// The job-board parser the injected table stands for: records every call the program makes,
// keeps the callbacks it was given, and parses with whatever the test sets.
struct Fake {
    // Names of the calls the driver made, in order, as read back by runCalls and the tests.
    EvLog calls;
    // Capability word that fCap hands back. Tests set it before a run to choose the bulk or
    // per-page path.
    std::atomic<int> cap{0};
    // The callbacks the driver registers are kept atomic, so the parse hook on the driver thread
    // can load them whichever thread stored them.
    std::atomic<TlPpdStsCb> stsCb{nullptr};
    std::atomic<TlPpdAddrCb> addrCb{nullptr};
    std::atomic<TlPpdSvAddrCb> svCb{nullptr};
    std::atomic<TlPpdBlkAddrCb> blkCb{nullptr};
    std::function<void(const char*)> parse;  // set before the run, called on the driver thread
};
// Plain function pointers cannot capture, so each fake reaches the current Fake through this
// global. SetUp sets it and TearDown clears it.
Fake* gFake = nullptr;

// For a positive size, snprintf truncates to size - 1 bytes and always terminates.
void put(char* buf, int size, const char* text) { std::snprintf(buf, static_cast<std::size_t>(size), "%s", text); }
// Formats a call with its argument, e.g. n("ppdSetPpdOptions", 6) gives "ppdSetPpdOptions(6)".
QString n(const char* name, long long a = 0) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(a); }

// Records the parse before running the hook, and returns 1 whatever the hook did.
int fParse(const char* path)
{
    gFake->calls.add(QStringLiteral("ppdParseFile"));
    if (gFake->parse) gFake->parse(path);
    return 1;
}
int fLastWnd(TlDrvWnd w, int) { gFake->calls.add(n("ppdSetLastActiveWindow", static_cast<long long>(w))); return 1; }
int fMainWnd(TlDrvWnd w, int) { gFake->calls.add(n("SetCallingAppMainWnd", static_cast<long long>(w))); return 1; }
// Keeps the registered status callback so a parse hook can call back into the driver.
int fSetSts(TlPpdStsCb cb) { gFake->stsCb = cb; gFake->calls.add(QStringLiteral("ppdSetCallbackStatusFunction")); return 1; }
int fSetAddr(TlPpdAddrCb cb) { gFake->addrCb = cb; gFake->calls.add(QStringLiteral("ppdSetCallbackSetAddressFunction")); return 1; }
int fSetSv(TlPpdSvAddrCb cb) { gFake->svCb = cb; gFake->calls.add(QStringLiteral("ppdSetNSaveAddressCallbackFunction")); return 1; }
int fSetBlk(TlPpdBlkAddrCb cb) { gFake->blkCb = cb; gFake->calls.add(QStringLiteral("ppdSetNSaveBulkAddressCallbackFunction")); return 1; }
int fTitle(char* t, char* s, int ts, int ss) { put(t, ts, "Fake Board"); put(s, ss, "unused"); return 1; }
int fWeb(char* a, char* b, int size) { put(a, size, "a"); put(b, size, "b"); return 1; }
int fUrl(char* nme, int size, TlPpdUrlEnt* urls, int count)
{
    put(nme, size, "Fake Board Pages");
    // Fills the first URL entry only when the driver passed room for one.
    if (count > 0) put(urls[0].url, TL_PPD_URL_SIZE, "*/fake/*");
    return 1;
}
// The query is logged, so runCalls can find where a run's calls begin.
int fCap(int) { gFake->calls.add(QStringLiteral("ppdGetCapability")); return gFake->cap; }
int fSetCap(int c) { gFake->calls.add(n("ppdSetPPDCapability", c)); return 1; }
int fAbort(int f) { gFake->calls.add(n("ppdAbortAll", f)); return 1; }
int fOpts(int o) { gFake->calls.add(n("ppdSetPpdOptions", o)); return 1; }

// Builds the entry table that CPPDDll::Load takes in place of a library's exports. Each slot is a
// fake cast to void* and indexed by its export enum.
CPPDDll::Ents fakeEnts()
{
    CPPDDll::Ents e{};
    e[CPPDDll::e_ppdParseFile] = reinterpret_cast<void*>(&fParse);
    e[CPPDDll::e_ppdSetLastActiveWindow] = reinterpret_cast<void*>(&fLastWnd);
    e[CPPDDll::e_SetCallingAppMainWnd] = reinterpret_cast<void*>(&fMainWnd);
    e[CPPDDll::e_ppdSetCallbackStatusFunction] = reinterpret_cast<void*>(&fSetSts);
    e[CPPDDll::e_ppdSetCallbackSetAddressFunction] = reinterpret_cast<void*>(&fSetAddr);
    e[CPPDDll::e_ppdSetNSaveAddressCallbackFunction] = reinterpret_cast<void*>(&fSetSv);
    e[CPPDDll::e_ppdSetNSaveBulkAddressCallbackFunction] = reinterpret_cast<void*>(&fSetBlk);
    e[CPPDDll::e_ppdGetTitleInfo] = reinterpret_cast<void*>(&fTitle);
    e[CPPDDll::e_ppdGetWebInfo] = reinterpret_cast<void*>(&fWeb);
    e[CPPDDll::e_ppdGetUrlInfo] = reinterpret_cast<void*>(&fUrl);
    e[CPPDDll::e_ppdGetCapability] = reinterpret_cast<void*>(&fCap);
    e[CPPDDll::e_ppdSetPPDCapability] = reinterpret_cast<void*>(&fSetCap);
    e[CPPDDll::e_ppdAbortAll] = reinterpret_cast<void*>(&fAbort);
    e[CPPDDll::e_ppdSetPpdOptions] = reinterpret_cast<void*>(&fOpts);
    return e;
}

using drvtest::entsText;

// The main, data and status windows of the program in one object.
class Wnd : public QObject {
public:
    explicit Wnd(EvLog& log) : m_log(log) {}
    // The run the window answers 0xBDB with, the runs the end messages named and the runs the
    // page records named.
    WPARAM run = 0;
    QList<WPARAM> ended;
    QList<WPARAM> recRuns;
    bool event(QEvent* ev) override
    {
        // Only the program's window messages are handled here. Other Qt events go to QObject.
        if (ev->type() != WinMsgEvent::eventType()) return QObject::event(ev);
        auto* m = static_cast<WinMsgEvent*>(ev);
        switch (m->msg()) {
        case MsgIds::WM_TL_GRBSTRT:
            m_log.add(QStringLiteral("open"));
            // Sets the grab busy flag and answers with run. The driver later puts that number in
            // the end messages and records.
            GlblSt::GrbBsyFlg = 1;
            m->setResult(LRESULT(run));
            break;
        case MsgIds::WM_TL_GRBCMPLT:
            // Both end messages log the run number they carry, which the run-naming test compares.
            ended << m->wParam();
            m_log.add(QStringLiteral("complete"));
            break;
        case MsgIds::WM_TL_DRVDN:
            ended << m->wParam();
            m_log.add(QStringLiteral("returned"));
            break;
        case MsgIds::WM_TL_PPDSTS:
            // lParam carries a pointer to the status text.
            m_log.add(QStringLiteral("status %1 %2").arg(m->wParam()).arg(*reinterpret_cast<const QString*>(m->lParam())));
            break;
        case MsgIds::WM_TL_PPDDTA: {
            // A record with a null lParam is the end marker that closes a run.
            if (!m->lParam()) {
                m_log.add(QStringLiteral("end"));
                break;
            }
            recRuns << m->wParam();
            const auto* d = reinterpret_cast<const CPpdDta*>(m->lParam());
            // A record with a block chain is a bulk record. Its blocks are joined with '|', e.g.
            // "bulk 36=4,35=/cv/a.doc|35=/cv/b.doc".
            if (d->m_pBlk) {
                QStringList blks;
                for (const QList<CPpdEnt>& b : d->GtBlks()) blks << entsText(b);
                m_log.add(QStringLiteral("bulk ") + blks.join(QLatin1Char('|')));
            } else {
                m_log.add(QStringLiteral("page %1 third=%2 fifth=%3 reserved=%4")
                              .arg(entsText(d->GtEnts()))
                              .arg(d->m_nThrd)
                              .arg(d->m_nFfth)
                              .arg(d->m_nRsrvd));
            }
            // Only records get the answer 1. The other messages keep their default result.
            m->setResult(1);
            break;
        }
        default:
            break;
        }
        // Returning true tells Qt the message event was handled.
        return true;
    }

private:
    EvLog& m_log;
};

using drvtest::waitFor;

// Fixture that wires a driver to the fake table and to Wnd, with browser handle 0x1234 and main
// handle 0x99, for runs on a page in a temp dir.
class PpdRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Global flags are reset first so a previous test's run state cannot leak in.
        GlblSt::Rst();
        gFake = &fake;
        wnd = std::make_unique<Wnd>(log);
        // The driver finds its window and the clipboard text through these getters, so tests can
        // change the clipboard string between calls.
        drv = std::make_unique<CPPDDriver>([this] { return static_cast<QObject*>(wnd.get()); },
                                           [this] { return clipboard; });
        auto dll = std::make_unique<CPPDDll>();
        dll->Load(fakeEnts());
        drv->StPPDDll(std::move(dll));
        // These handles reappear in the call log as the arguments of ppdSetLastActiveWindow and
        // SetCallingAppMainWnd.
        drv->StBrwsrWnd(0x1234);
        drv->StMnWndHnd(0x99);
        wnds.emplace(wnd.get());
        page = dir.filePath(QStringLiteral("ppdprocesstmp.html"));
    }
    void TearDown() override
    {
        // The driver is destroyed first so the windows and the fake it may still call outlive it.
        drv.reset();
        wnds.reset();
        gFake = nullptr;
        GlblSt::Rst();
    }
    // Starts a run and waits until its parse has returned and the end marker arrived.
    int runToEnd()
    {
        // Only a run that started, returning 0, has a parse to wait for.
        const int r = drv->PrsFleUsBlRLpDta(page);
        if (r == 0) {
            EXPECT_TRUE(drvtest::waitRunEnd(log));
            // Joins the parse thread so the next run or TearDown starts with none left.
            drv->Wt4PrvThr2Cls();
        }
        return r;
    }
    // The program's calls from the run's capability question on.
    QStringList runCalls() const
    {
        const QStringList all = fake.calls.all();
        // The capability query comes just before the status callback is set, so the slice starts
        // one earlier. If the marker is missing or first, everything is returned.
        const qsizetype from = all.lastIndexOf(QStringLiteral("ppdSetCallbackStatusFunction"));
        return from < 1 ? all : all.mid(from - 1);
    }

    Fake fake;
    EvLog log;
    QString clipboard;
    QTemporaryDir dir;
    QString page;
    std::unique_ptr<Wnd> wnd;
    std::optional<drvtest::DrvWndsScp> wnds;
    std::unique_ptr<CPPDDriver> drv;
};

TEST(PpdLoad, TakesTheSiteTitleAndDisplayNameAndAnnouncesACapabilityWordOfZero)
{
    Fake fake;
    gFake = &fake;
    // Built without window getters. Only loading is exercised.
    CPPDDriver d;
    auto dll = std::make_unique<CPPDDll>();
    dll->Load(fakeEnts());
    d.StPPDDll(std::move(dll));
    EXPECT_EQ(d.Load(QStringLiteral("/drivers/fake.ppd")), 0);
    EXPECT_EQ(d.GtTtl(), QStringLiteral("Fake Board"));
    EXPECT_EQ(d.GtLnkNme(), QStringLiteral("Fake Board Pages"));
    EXPECT_EQ(d.GtPPDDll()->GtCapWrd(), 0);
    EXPECT_EQ(d.GtOptsWrd(), 0);
    // Load asks for the capability and announces 0 back before any other call.
    EXPECT_EQ(fake.calls.all().mid(0, 2), (QStringList{QStringLiteral("ppdGetCapability"), n("ppdSetPPDCapability", 0)}));
    EXPECT_EQ(d.IsCapSrc(), 1);
    EXPECT_EQ(d.IsDst(), 0);
    // An empty path fails with -1.
    EXPECT_EQ(d.Load(QString()), -1);
    gFake = nullptr;
}

TEST_F(PpdRun, AFileThatIsNoLibraryIsKeptAndRunsAsABulkParserThatEndsAtOnce)
{
    CPPDDriver d([this] { return static_cast<QObject*>(wnd.get()); });
    // broken.ppd is never created, yet Load succeeds and keeps an unloaded CPPDDll whose entries
    // answer with fixed values.
    ASSERT_EQ(d.Load(dir.filePath(QStringLiteral("broken.ppd"))), 0);
    EXPECT_EQ(d.GtTtl(), QString());
    EXPECT_EQ(d.GtLnkNme(), QString());
    CPPDDll* dll = d.GtPPDDll();
    ASSERT_NE(dll, nullptr);
    EXPECT_FALSE(dll->IsLdd());
    // Unloaded entries answer -1 for the capability, 1 for the window call and 0 for the parse.
    EXPECT_EQ(dll->GtPpdCap(), -1);
    EXPECT_EQ(dll->ppdSetLastActiveWindow(1, 0), 1);
    EXPECT_EQ(dll->ppdParseFile("x"), 0);
    const char* html = "x";
    const char* text = "x";
    EXPECT_EQ(d.GtRsm(&html, &text, 1), 0);
    // The run still opens, reports the return and sends the end marker, and it counts as bulk
    // (PpdBlkFlg 1).
    ASSERT_EQ(d.PrsFleUsBlRLpDta(page), 0);
    ASSERT_TRUE(waitFor([this] { return log.all().contains(QStringLiteral("end")); }));
    d.Wt4PrvThr2Cls();
    EXPECT_EQ(log.all(), (QStringList{QStringLiteral("open"), QStringLiteral("returned"), QStringLiteral("end")}));
    EXPECT_EQ(GlblSt::PpdBlkFlg, 1);
    EXPECT_FALSE(QFile::exists(page));
    // A driver without a path has no table at all.
    CPPDDriver none;
    EXPECT_EQ(none.PrsFleUsBlRLpDta(page), -1);
}

TEST_F(PpdRun, BulkAndPerPageParsersGetTheirOwnCallbacksAndOptions)
{
    struct Row {
        const char* name;
        int cap;
        QStringList calls;
        int bulk;
        int single;
    };
    // Every mode ends with the two window handles, the options word 6 set below and the parse.
    const QStringList tail{n("ppdSetLastActiveWindow", 0x1234), n("SetCallingAppMainWnd", 0x99), n("ppdSetPpdOptions", 6),
                           QStringLiteral("ppdParseFile")};
    // A capability with the bulk bit registers only the bulk callback and first sends options 1.
    // Cap 3 without that bit registers the two per-page callbacks.
    const Row rows[] = {
        {"bulk", TL_PPD_CAP_BULK | 1,
         QStringList{QStringLiteral("ppdGetCapability"), QStringLiteral("ppdSetCallbackStatusFunction"),
                     QStringLiteral("ppdSetNSaveBulkAddressCallbackFunction"), n("ppdSetPpdOptions", 1)} + tail,
         1, 0},
        {"per page", 3,
         QStringList{QStringLiteral("ppdGetCapability"), QStringLiteral("ppdSetCallbackStatusFunction"),
                     QStringLiteral("ppdSetCallbackSetAddressFunction"), QStringLiteral("ppdSetNSaveAddressCallbackFunction")} +
             tail,
         0, 1},
    };
    ASSERT_TRUE(tltest::writeBytes(page, "<html>page</html>"));
    drv->StOptsWrd(6);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fake.cap = r.cap;
        // The window set this flag on the previous row's open. Clearing it gives each row the same
        // start.
        GlblSt::GrbBsyFlg = 0;
        std::atomic<int> singleDuringParse{-1};
        // PpdSnglFlg is sampled inside the parse: 1 for the per-page row, 0 for bulk.
        fake.parse = [&](const char*) { singleDuringParse = GlblSt::PpdSnglFlg.load(); };
        ASSERT_EQ(runToEnd(), 0);
        EXPECT_EQ(runCalls(), r.calls);
        EXPECT_EQ(GlblSt::PpdBlkFlg, r.bulk);
        EXPECT_EQ(singleDuringParse, r.single);
        EXPECT_EQ(GlblSt::PpdSnglFlg, 0) << "cleared when the parse thread ends";
        // The page the caller wrote is the one parsed: the driver does not write it again.
        EXPECT_EQ(tltest::readBytes(page), QByteArray("<html>page</html>"));
    }
}

TEST_F(PpdRun, RecordsAndStatusTextsReachTheWindowsThenTheReturnAndTheEndMarker)
{
    ASSERT_TRUE(tltest::writeBytes(page, "<html>page</html>"));
    std::atomic<int> answers{0};
    QString seenPath;
    fake.parse = [&](const char* path) {
        seenPath = QString::fromLatin1(path);
        EXPECT_EQ(GlblSt::PpdThrdBsyFlg, 1);
        EXPECT_EQ(GlblSt::PpdThrdStrtdFlg, 1);
        EXPECT_EQ(GlblSt::PpdGrdFlg, 1);
        EXPECT_EQ(GlblSt::DrvRunDnFlg, 0);
        // Entry type 39 has empty text and shows up as "39=" in the record.
        const TlPpdEnt ents[] = {{1, 7, "Jos\xe9"}, {2, 0, "Ruiz"}, {39, 0, ""}};
        // Each callback answers 1, so the four calls sum to 4.
        answers += fake.stsCb.load()("Reading", 5);
        // Only two of the three entries are passed, giving a page whose third, fifth and reserved
        // values are all 0.
        answers += fake.addrCb.load()(ents, 2);
        // The save-address callback passes its third and fifth values; the fourth stays behind.
        answers += fake.svCb.load()(ents, 3, 11, 22, 33);
        // A null list with count 0 still yields a record, logged as an empty page.
        answers += fake.svCb.load()(nullptr, 0, 0, 0, 0);
    };
    ASSERT_EQ(runToEnd(), 0);
    EXPECT_EQ(answers, 4);
    EXPECT_EQ(seenPath, page);
    // Status and records arrive between open and the return, in call order, and the end marker
    // comes last.
    EXPECT_EQ(log.all(), (QStringList{QStringLiteral("open"), QStringLiteral("status 5 Reading"),
                                      QStringLiteral("page 1=Jos\u00e9,2=Ruiz third=0 fifth=0 reserved=0"),
                                      QStringLiteral("page 1=Jos\u00e9,2=Ruiz,39= third=11 fifth=33 reserved=0"),
                                      QStringLiteral("page  third=0 fifth=0 reserved=0"), QStringLiteral("returned"),
                                      QStringLiteral("end")}));
    EXPECT_EQ(GlblSt::PpdThrdBsyFlg, 0);
    EXPECT_EQ(GlblSt::DrvRunDnFlg, 1);
    // No thread is left once the run has ended.
    EXPECT_FALSE(drv->HsLstThrd());
}

TEST_F(PpdRun, ABulkChainIsReadBlockByBlockAndALoopingChainEndsAtTheRepeat)
{
    fake.cap = TL_PPD_CAP_BULK;
    fake.parse = [&](const char*) {
        const TlPpdEnt e1[] = {{36, 0, "4"}, {35, 0, "/cv/a.doc"}};
        const TlPpdEnt e2[] = {{35, 0, "/cv/b.doc"}};
        // b1 links to b2, so one callback carries two blocks.
        TlPpdBlk b2{0, e2, 1, {}, nullptr};
        TlPpdBlk b1{0, e1, 2, {}, &b2};
        fake.blkCb.load()(&b1);
        // A chain that comes back to its start.
        b2.next = &b1;
        // The walk stops at the repeat of b1 and gives the same two blocks as before.
        fake.blkCb.load()(&b1);
        // A null entry list with a negative count gives a bulk record with no entries.
        TlPpdBlk empty{0, nullptr, -3, {}, nullptr};
        fake.blkCb.load()(&empty);
    };
    ASSERT_EQ(runToEnd(), 0);
    const QStringList evs = log.all();
    // open, three bulk records, returned and end.
    ASSERT_EQ(evs.size(), 6);
    EXPECT_EQ(evs[1], QStringLiteral("bulk 36=4,35=/cv/a.doc|35=/cv/b.doc"));
    EXPECT_EQ(evs[2], QStringLiteral("bulk 36=4,35=/cv/a.doc|35=/cv/b.doc"));
    EXPECT_EQ(evs[3], QStringLiteral("bulk "));
}

TEST_F(PpdRun, StopAsksTheDriverToAbortAndEveryCallbackRefuses)
{
    QTemporaryDir lgDir;
    const QString lg = lgDir.filePath(QStringLiteral("Talentra.log"));
    // Points the program log at a temp file so the abort's log lines can be checked.
    StLgFlPth(lg);
    fake.cap = TL_PPD_CAP_BULK;
    std::atomic<bool> stopped{false};
    std::atomic<int> first{0}, after{0};
    fake.parse = [&](const char*) {
        const TlPpdEnt e[] = {{35, 0, "/cv/a.doc"}};
        const TlPpdBlk b{0, e, 1, {}, nullptr};
        // Before the stop, the bulk callback accepts and answers 1.
        first = fake.blkCb.load()(&b);
        while (!stopped) std::this_thread::sleep_for(1ms);
        // After the stop, the two registered callbacks and the two exported ones called directly
        // add up to -4.
        after = fake.blkCb.load()(&b) + fake.stsCb.load()("late", 1) + PpdAddrCb(e, 1) + PpdSvAddrCb(e, 1, 1, 1, 1);
    };
    ASSERT_EQ(drv->PrsFleUsBlRLpDta(page), 0);
    // Waits for open and the first record, so the stop lands while the parse is blocked.
    ASSERT_TRUE(waitFor([this] { return log.all().size() >= 2; }));
    // The Stop command.
    StDrvAbrtFlg(1);
    // AbrtPpd must return 1 and forward ppdAbortAll(1) to the library, as checked below.
    EXPECT_EQ(drv->AbrtPpd(), 1);
    stopped = true;
    ASSERT_TRUE(waitFor([this] { return log.all().contains(QStringLiteral("end")); }));
    drv->Wt4PrvThr2Cls();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(after, -4);
    // The refused calls after the stop produce no records.
    EXPECT_EQ(log.all(), (QStringList{QStringLiteral("open"), QStringLiteral("bulk 35=/cv/a.doc"), QStringLiteral("returned"),
                                      QStringLiteral("end")}));
    EXPECT_TRUE(fake.calls.all().contains(n("ppdAbortAll", 1)));
    // The log is released and its path cleared before the file is read back.
    DelLgPtr();
    StLgFlPth(QString());
    const QByteArray text = tltest::readBytes(lg);
    const qsizetype called = text.indexOf("PPD ABORT CALLED");
    ASSERT_GE(called, 0);
    // The abort's start line comes before its end line.
    EXPECT_GT(text.indexOf("PPD ABORT ENDED"), called);
}

TEST_F(PpdRun, TheClipboardPageReplacesTheWholeFileAndAnEmptyClipboardEndsThePerPageRun)
{
    QTemporaryDir lgDir;
    const QString lg = lgDir.filePath(QStringLiteral("Talentra.log"));
    StLgFlPth(lg);
    clipboard = QStringLiteral("<html><body>A long first page with caf\u00e9 and more text after it</body></html>");
    ASSERT_EQ(drv->AppSrcUrlPgCntnt(page), 1);
    clipboard = QStringLiteral("<p>short</p>");
    ASSERT_EQ(drv->AppSrcUrlPgCntnt(page), 1);
    // The shorter page replaces the whole file, leaving no tail of the longer first page.
    EXPECT_EQ(tltest::readBytes(page), QByteArray("<p>short</p>"));

    // Nothing on the clipboard: the earlier page is gone, so it cannot be parsed as this one.
    clipboard.clear();
    EXPECT_EQ(drv->AppSrcUrlPgCntnt(page), -1);
    EXPECT_FALSE(QFile::exists(page));
    fake.cap = 0;
    // With capability 0 and no page, the per-page run fails with -1. The window still sees open
    // and complete, and the parse is never called.
    EXPECT_EQ(drv->PrsFleUsBlRLpDta(page), -1);
    ASSERT_TRUE(waitFor([this] { return log.all().contains(QStringLiteral("complete")); }));
    EXPECT_EQ(log.all(), (QStringList{QStringLiteral("open"), QStringLiteral("complete")}));
    EXPECT_FALSE(fake.calls.all().contains(QStringLiteral("ppdParseFile")));
    EXPECT_FALSE(drv->HsLstThrd());
    EXPECT_EQ(GlblSt::PpdSnglFlg, 0);
    EXPECT_EQ(GlblSt::DrvRunDnFlg, 1);

    // A page file that cannot be written.
    clipboard = QStringLiteral("<p>x</p>");
    // The missing directory makes the write fail. The count of 1 below shows that only one of the
    // two failed writes logs the invalid-data line.
    EXPECT_EQ(drv->AppSrcUrlPgCntnt(dir.filePath(QStringLiteral("missing/ppdprocesstmp.html"))), -1);
    DelLgPtr();
    StLgFlPth(QString());
    EXPECT_EQ(tltest::readBytes(lg).count(" -- AppSrcUrlPgCntnt -- Invalid data -- "), 1);
}

// The parse's end and the end of a run with no page name the run the main window opened, so
// a late one never ends a later run.
TEST_F(PpdRun, TheRunsEndMessagesAndRecordsNameTheRunTheMainWindowOpened)
{
    // The window answers open with 7, so both records and the end message carry 7.
    wnd->run = 7;
    fake.cap = TL_PPD_CAP_BULK;
    fake.parse = [&](const char*) {
        const TlPpdEnt e[] = {{35, 0, "/cv/a.doc"}};
        const TlPpdBlk b{0, e, 1, {}, nullptr};
        fake.blkCb.load()(&b);
        fake.blkCb.load()(&b);
    };
    ASSERT_EQ(runToEnd(), 0);
    EXPECT_EQ(wnd->ended, QList<WPARAM>{7});
    EXPECT_EQ(wnd->recRuns, (QList<WPARAM>{7, 7}));
    wnd->run = 8;
    fake.cap = 0;
    QFile::remove(page);
    // A per-page run with no page ends at once, and its end message names run 8.
    EXPECT_EQ(drv->PrsFleUsBlRLpDta(page), -1);
    ASSERT_TRUE(waitFor([this] { return wnd->ended.size() == 2; }));
    EXPECT_EQ(wnd->ended, (QList<WPARAM>{7, 8}));
}

TEST_F(PpdRun, UnloadingWaitsForARunningParse)
{
    fake.cap = TL_PPD_CAP_BULK;
    std::atomic<bool> release{false};
    fake.parse = [&](const char*) {
        const TlPpdEnt e[] = {{35, 0, "/cv/a.doc"}};
        const TlPpdBlk b{0, e, 1, {}, nullptr};
        fake.blkCb.load()(&b);
        while (!release) std::this_thread::sleep_for(1ms);
        fake.calls.add(QStringLiteral("parse done"));
    };
    ASSERT_EQ(drv->PrsFleUsBlRLpDta(page), 0);
    std::thread releaser([&] {
        std::this_thread::sleep_for(200ms);
        release = true;
    });
    // Records still reach the data window while the unload waits.
    EXPECT_EQ(drv->Unld(), 1);
    releaser.join();
    EXPECT_TRUE(fake.calls.all().contains(QStringLiteral("parse done")));
    EXPECT_TRUE(log.all().contains(QStringLiteral("bulk 35=/cv/a.doc")));
    EXPECT_FALSE(drv->HsLstThrd());
    EXPECT_EQ(GlblSt::DrvRunDnFlg, 1);
}

TEST_F(PpdRun, ASecondRunWaitsForTheFirstParseToEnd)
{
    fake.cap = TL_PPD_CAP_BULK;
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    fake.parse = [&](const char*) {
        // Only the first parse blocks. The second returns at once.
        if (++calls == 1)
            while (!release) std::this_thread::sleep_for(1ms);
    };
    ASSERT_EQ(drv->PrsFleUsBlRLpDta(page), 0);
    std::thread releaser([&] {
        std::this_thread::sleep_for(300ms);
        log.add(QStringLiteral("released"));
        release = true;
    });
    // The first run's open set this flag through the window, so it is reset before the second
    // start.
    GlblSt::GrbBsyFlg = 0;
    // Returns 0 while the first parse is still blocked.
    ASSERT_EQ(drv->PrsFleUsBlRLpDta(page), 0);
    releaser.join();
    ASSERT_TRUE(waitFor([&] { return calls == 2 && GlblSt::DrvRunDnFlg == 1 && log.count(QStringLiteral("end")) == 2; }));
    drv->Wt4PrvThr2Cls();
    const QStringList evs = log.all();
    // The second open is logged after "released", which shows the second run waited for the first
    // parse to end.
    EXPECT_LT(evs.indexOf(QStringLiteral("released")), evs.lastIndexOf(QStringLiteral("open")));
}

}  // namespace

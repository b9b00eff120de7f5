// Test labels: threads
// Test needs: CandidateCard ResultList
#include "../../core/plugins/DrvTestKit.h"
#include "PumpWait.h"
#include "TestSupport.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CPPDDll.h"
#include "core/plugins/CPPDDriver.h"
#include "core/plugins/CPpdDta.h"
#include "platform/Win1252.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

using drvtest::entsText;

// The main, data and status windows: opens the run, and reads each record as the source
// enumeration does while the driver waits, the resume of a per-page record included.
class Wnd : public QObject {
public:
    // Set by load(). event() uses it to read the resume while a page record is still being
    // handled.
    CPPDDriver* drv = nullptr;
    // After this many bulk records, event() raises the driver abort flag. -1 never does.
    int stopAfterChains = -1;
    // Counts bulk records across runs. run() does not reset it, so a test that reuses the window
    // resets it itself.
    int chains = 0;
    // One text line per message in arrival order. run() compares these and clears them.
    QStringList evs;

    // Messages other than WinMsgEvents go to QObject. Each driver message adds a line to evs. A
    // data message with a null payload is the end of the run and is recorded as "end".
    bool event(QEvent* ev) override
    {
        if (ev->type() != WinMsgEvent::eventType()) return QObject::event(ev);
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_TL_GRBSTRT) GlblSt::GrbBsyFlg = 1;
        if (m->msg() == MsgIds::WM_TL_DRVDN) evs << QStringLiteral("returned");
        if (m->msg() == MsgIds::WM_TL_PPDSTS)
            evs << QStringLiteral("status %1 %2").arg(m->wParam()).arg(*reinterpret_cast<const QString*>(m->lParam()));
        if (m->msg() != MsgIds::WM_TL_PPDDTA) return true;
        const auto* d = reinterpret_cast<const CPpdDta*>(m->lParam());
        if (!d) {
            evs << QStringLiteral("end");
            return true;
        }
        if (d->m_pBlk) {
            QStringList blks;
            for (const QList<CPpdEnt>& b : d->GtBlks()) blks << entsText(b);
            evs << QStringLiteral("bulk ") + blks.join(QLatin1Char('|'));
            // The abort flag is raised inside the handler, while the driver waits for this chain
            // to be taken, so the next chain sees it.
            if (++chains == stopAfterChains) StDrvAbrtFlg(1);
        } else {
            const char* html = nullptr;
            const char* text = nullptr;
            // The resume is read during delivery because it belongs to the page record being
            // handled. The returned value shows whether one was given.
            const int has = drv->GtRsm(&html, &text, 1);
            evs << QStringLiteral("page %1 third=%2 fifth=%3 resume=%4 html=%5 text=%6")
                       .arg(entsText(d->GtEnts()))
                       .arg(d->m_nThrd)
                       .arg(d->m_nFfth)
                       .arg(has)
                       .arg(Win1252::fromCString(html), Win1252::fromCString(text));
        }
        // Only data messages get the result 1. Every other driver message returns true without
        // setting one.
        m->setResult(1);
        return true;
    }
};

class PageParsers : public ::testing::Test {
protected:
    // Both the target and the status window point at wnd, so records and statuses land in one
    // ordered list. The page file sits in the temporary directory under the driver's fixed name.
    void SetUp() override
    {
        GlblSt::Rst();
        StDrvAbrtFlg(0);
        StDrvTrgtWnd(&wnd);
        StDrvStsWnd(&wnd);
        page = dir.filePath(QString::fromLatin1(CPPDDriver::kPgFlNme));
    }
    void TearDown() override
    {
        // Both windows are unset so that no later message reaches a destroyed wnd.
        StDrvTrgtWnd(nullptr);
        StDrvStsWnd(nullptr);
        StDrvAbrtFlg(0);
        GlblSt::Rst();
    }

    std::unique_ptr<CPPDDriver> load(const char* file)
    {
        // The second callback hands the driver whatever clipboard holds when it is asked. Tests
        // set clipboard before AppSrcUrlPgCntnt.
        auto d = std::make_unique<CPPDDriver>([this] { return static_cast<QObject*>(&wnd); }, [this] { return clipboard; });
        d->StPth(QDir(tltest::programDir()).filePath(QLatin1String(file)));
        EXPECT_EQ(d->LdSeq(QStringLiteral("Talentra Pro v5.0")), 0);
        wnd.drv = d.get();
        return d;
    }
    // One run as the program starts it; what reached the windows.
    QStringList run(CPPDDriver& d)
    {
        wnd.evs.clear();
        GlblSt::GrbBsyFlg = 0;
        // Starting returns 0 at once. The records arrive through events that the pump below
        // delivers.
        EXPECT_EQ(d.PrsFleUsBlRLpDta(page), 0);
        // The run is done only when the "end" record has arrived and DrvRunDnFlg is 1, with a wait
        // of up to 20000 ms.
        EXPECT_TRUE(tltest::pumpUntil([this] { return wnd.evs.contains(QStringLiteral("end")) && GlblSt::DrvRunDnFlg == 1; }, 20000));
        // The worker thread is waited for before the next run starts on the same driver.
        d.Wt4PrvThr2Cls();
        // The run must close with "returned" and then "end". Both are cut from the result, so
        // callers see only statuses and records.
        EXPECT_EQ(wnd.evs.mid(wnd.evs.size() - 2), (QStringList{QStringLiteral("returned"), QStringLiteral("end")}));
        return wnd.evs.mid(0, wnd.evs.size() - 2);
    }
    // A result list of n results, links /cv/<i>.doc.
    void writeList(int n)
    {
        // With n = 0 the list is empty but still carries the keyword "crane".
        QByteArray html = "<html><body><ul data-tl=\"results\" data-tl-keyword=\"crane\">";
        for (int i = 1; i <= n; ++i) html += "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"/cv/" + QByteArray::number(i) + ".doc\">x</a></li>";
        html += "</ul></body></html>";
        ASSERT_TRUE(tltest::writeBytes(page, html));
    }

    Wnd wnd;
    QString clipboard;
    QTemporaryDir dir;
    QString page;
};

TEST_F(PageParsers, ACandidateCardPageBecomesOneRecordWithItsResume)
{
    const auto d = load("CandidateCard.ppd");
    EXPECT_EQ(d->GtTtl(), QStringLiteral("Candidate Card - Sample Talent Board"));
    EXPECT_EQ(d->GtLnkNme(), QStringLiteral("Candidate Card - Sample Talent Board"));
    // With the bulk capability bit clear, the card parser delivers per-page records, and PpdBlkFlg
    // stays 0 after each run.
    EXPECT_EQ(d->GtPPDDll()->GtPpdCap() & TL_PPD_CAP_BULK, 0);
    struct Row {
        const char* fixture;
        QString record;
    };
    // Each record line shows the fields, then the third and fifth values, then the resume.
    // "card-empty.html" yields a status with wParam 2 and no record at all.
    const Row rows[] = {
        {"card-full.html",
         QStringLiteral("page 1=Zo\u00eb,2=Lef\u00e8vre & Sons,9=12 Harbour Road,10=Flat 3,13=Springfield,14=IL,15=62701,"
                        "16=USA,26=555-0100,28=555-0101,31=555-0102,39=zoe@example.org,128=\u20ac 40/h,135=Night[2J ?\u00f3d? "
                        "third=1 fifth=1042 resume=1 html=<h2>Experience</h2>\n<p>Welder, 10 years at Acme &amp; Co.</p> text=")},
        {"card-text-resume.html",
         QStringLiteral("page 2=Okafor,39=okafor@example.net third=2 fifth=77 resume=1 html= "
                        "text=Okafor\r\nCrane operator,   since 2009.")},
        // No resume: the set-address callback, which carries no further values.
        {"card-contact-only.html", QStringLiteral("page 1=Mia,2=Chen,13=Portland third=0 fifth=0 resume=0 html= text=")},
        {"card-empty.html", QStringLiteral("status 2 No candidate card on this page")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        // The browser page reaches the page file through the clipboard.
        clipboard = QString::fromUtf8(tltest::readBytes(tltest::fixture(QStringLiteral("pages/") + QLatin1String(r.fixture))));
        ASSERT_EQ(d->AppSrcUrlPgCntnt(page), 1);
        EXPECT_EQ(run(*d).join(QLatin1Char('\n')).toStdString(),
                  (QStringLiteral("status 1 Reading candidate card\n") + r.record).toStdString());
        EXPECT_EQ(GlblSt::PpdBlkFlg, 0);
    }
}

TEST_F(PageParsers, AResultListIsHandedOverAsAChainOfOneBlockPerResult)
{
    const auto d = load("ResultList.ppd");
    EXPECT_EQ(d->GtTtl(), QStringLiteral("Result List - Sample Talent Board"));
    EXPECT_EQ(d->GtLnkNme(), QStringLiteral("Sample Talent Board Results"));
    ASSERT_TRUE(tltest::writeBytes(page, tltest::readBytes(tltest::fixture(QStringLiteral("pages/results-mode4.html")))));
    // Each of the three blocks ends with ",131=" followed by the page file path.
    const QString path = QStringLiteral(",131=") + page;
    EXPECT_EQ(run(*d), (QStringList{
                           QStringLiteral("status 1 Reading result list"),
                           QStringLiteral("bulk 36=4,130=N,59=welder night shift,35=/srv/cv/ann baker.html,"
                                          "128=Welder, 10 years & more,129=2") + path +
                               QStringLiteral("|128=Profile hidden by the candidate,129=2") + path +
                               QStringLiteral("|35=file:///srv/cv/caf%C3%A9.doc,129=2") + path,
                           QStringLiteral("status 3 3 result(s) found"),
                       }));
    EXPECT_EQ(GlblSt::PpdBlkFlg, 1);
    const char* html = "x";
    const char* text = "x";
    // Both pointers are preset to "x". After a bulk run GtRsm reports 0, so it has no resume to
    // give.
    EXPECT_EQ(d->GtRsm(&html, &text, 1), 0);
}

TEST_F(PageParsers, LongListsGoOutInChainsOfEightEachStartingWithTheMode)
{
    const auto d = load("ResultList.ppd");
    struct Row {
        int results;
        std::vector<int> chains;
    };
    // Traced: 17 results go out as 8, 8 and 1 blocks. 0 results give no bulk record, only the
    // opening and closing statuses.
    for (const Row& r : {Row{0, {}}, Row{1, {1}}, Row{8, {8}}, Row{9, {8, 1}}, Row{17, {8, 8, 1}}}) {
        SCOPED_TRACE(r.results);
        writeList(r.results);
        QStringList evs = run(*d);
        ASSERT_EQ(evs.takeFirst(), QStringLiteral("status 1 Reading result list"));
        ASSERT_EQ(evs.takeLast(), QStringLiteral("status 3 %1 result(s) found").arg(r.results));
        ASSERT_EQ(evs.size(), qsizetype(r.chains.size()));
        int link = 0;
        for (std::size_t c = 0; c < r.chains.size(); ++c) {
            // mid(5) drops the "bulk " prefix before the blocks are split.
            const QStringList blks = evs[qsizetype(c)].mid(5).split(QLatin1Char('|'));
            ASSERT_EQ(blks.size(), r.chains[c]);
            // The mode holds for one delivery; the keyword is given once per page.
            EXPECT_TRUE(blks[0].startsWith(c == 0 ? QStringLiteral("36=0,59=crane,35=") : QStringLiteral("36=0,35=")))
                << blks[0].toStdString();
            // link keeps counting across chains, so the links must arrive as 1..n in order, with
            // none skipped or repeated.
            for (const QString& b : blks) EXPECT_TRUE(b.contains(QStringLiteral("35=/cv/%1.doc,").arg(++link))) << b.toStdString();
        }
    }
}

TEST_F(PageParsers, StopEndsTheBulkParseBeforeTheNextChain)
{
    const auto d = load("ResultList.ppd");
    writeList(20);
    // With 20 results the first chain of 8 triggers the abort. What remains is the opening status
    // and that chain, 7 separators and no closing status.
    wnd.stopAfterChains = 1;
    const QStringList evs = run(*d);
    ASSERT_EQ(evs.size(), 2);
    EXPECT_TRUE(evs[1].startsWith(QStringLiteral("bulk ")));
    EXPECT_EQ(evs[1].count(QLatin1Char('|')), 7);

    // The driver's own abort, asked for while nothing else refuses.
    StDrvAbrtFlg(0);
    EXPECT_EQ(d->AbrtPpd(), 1);
    wnd.stopAfterChains = -1;
    wnd.chains = 0;
    // 20 results give chains of 8, 8 and 4, which are three records between the opening and
    // closing statuses: five lines.
    EXPECT_EQ(run(*d).size(), 5) << "a new parse starts afresh after an abort: three chains between two statuses";
}

TEST_F(PageParsers, BothSampleParsersAreOfferedAsCaptureSources)
{
    drvtest::PrgDir prg;
    for (const char* f : {"CandidateCard.ppd", "ResultList.ppd"})
        ASSERT_TRUE(QFile::copy(QDir(tltest::programDir()).filePath(QLatin1String(f)), prg.file(QLatin1String(f))));
    // Not a library: kept all the same, nameless, and run as a bulk parser that finds nothing.
    prg.addFile(QStringLiteral("junk.ppd"), "not a library");
    CDriverFactory f;
    f.StDrvCrtr(CDriver::kPpd, [] { return std::make_unique<CPPDDriver>(); });
    // All three files load, the junk one included. Each comes back as a capture source and none as
    // a destination.
    EXPECT_EQ(f.LdDrvs(QStringLiteral("Talentra Pro v5.0")), 3);
    ASSERT_EQ(f.GtCapSrcLst()->GtArrCnt(), 3);
    EXPECT_EQ(f.GtDstLst()->GtArrCnt(), 0);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        CDriver* drv = CDriverFactory::GtDrv(f.GtCapSrcLst(), i);
        EXPECT_EQ(drv->GtKnd(), CDriver::kPpd);
        names << drv->GtFlNme() + QLatin1Char('=') + drv->GtLnkNme() + QLatin1Char('/') + drv->GtTtl();
    }
    // Sorting makes the comparison independent of the order in which the files were loaded.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("CandidateCard.ppd=Candidate Card - Sample Talent Board/Candidate Card - Sample Talent Board"),
                                  QStringLiteral("ResultList.ppd=Sample Talent Board Results/Result List - Sample Talent Board"),
                                  QStringLiteral("junk.ppd=/")}));
}

}  // namespace

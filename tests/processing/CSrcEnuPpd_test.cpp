// Test labels: threads
// Test needs: CandidateCard ResultList qvw2k
// The page-parser sources with the sample page parsers over fixture pages: the browser page
// read and parsed per page, a handed-over result list read in bulk, the refusals, and the
// reading of bulk blocks as the main window hands them over.
#include "PumpWait.h"
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CPPDDriver.h"
#include "core/plugins/CPpdDta.h"
#include "FakeDesktop.h"
#include "platform/Paths.h"
#include "platform/WinMsg.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "processing/CSrcEnu.h"
#include "res/MsgIds.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The main and tool windows as the enumeration sees them; also the data window that takes
// the parser's records and hands them on as the main window does.
class Hst : public QObject, public CSrcEnuHst {
public:
    CSrcEnu* enu = nullptr;
    QStringList log, boxes;
    bool ended = false;
    CDrvLst capLst;
    std::function<int()> queued;  // the records waiting in the queue

    bool HsMnWnd() override { return true; }
    bool HsToolWnd() override { return true; }
    void BrngToolWndFrnt() override {}
    void BrngMnWndFrnt() override {}
    void MsgBx(const QString& txt, int) override { boxes << txt; }
    void OnGrbCmplt() override { log << QStringLiteral("complete"); }
    void StStsTxt(const QString& txt, int) override { log << QStringLiteral("status ") + txt; }
    int AllGrdStrGrbPrc(int, int) override
    {
        log << QStringLiteral("result set prepared for %1 with %2 queued").arg(GtKwdStr()).arg(queued ? queued() : -1);
        return 1;
    }
    int DelCurEmptGrdDb(int) override { return 1; }
    int GtDstDrvCnt() override { return 0; }
    QString GtDstFldrByIdx(int) override { return {}; }
    int IsEpnFldrItm(int) override { return 0; }
    int GtEpnDrvIdx(int pos) override { return pos; }
    QString GtPpdWndNme(CDriver& drv) override { return drv.GtTtl(); }
    int StrtEpnDrv(CDriver&) override { return 0; }
    CDrvLst* GtCapSrcLst() override { return &capLst; }
    QObject* GtDrvDtaWnd() override { return this; }
    WndId GtMnWndHnd() override { return 0; }
    void ShWtCrsr(bool) override {}
    void ShMnWndFrmTl() override { log << QStringLiteral("main shown"); }
    void ClrTlKwdNFcsMn() override { log << QStringLiteral("keyword box emptied"); }
    void ShCurGrdDb() override { log << QStringLiteral("current set shown"); }

    bool event(QEvent* ev) override
    {
        if (ev->type() != WinMsgEvent::eventType()) return QObject::event(ev);
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_TL_GRBSTRT) GlblSt::GrbBsyFlg = 1;
        if (m->msg() == MsgIds::WM_TL_PPDDTA) {
            const auto* d = reinterpret_cast<const CPpdDta*>(m->lParam());
            if (!d) ended = true;
            else if (GlblSt::PpdBlkFlg) log << QStringLiteral("bulk %1").arg(enu->PrcPpdBlkDta(d));
            else log << QStringLiteral("page %1").arg(enu->PrcPpdLPDta(d));
        }
        m->setResult(1);
        return true;
    }
};

class SrcEnuPpdTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        StDrvAbrtFlg(0);
        hst.enu = &enu;
        hst.queued = [this] { return mgr.GtInQ().GtCnt(); };
        dwnld = Paths::join(GtUtls()->GtWrkDir(), QStringLiteral("Downloaded Resumes"));
        QDir(dwnld).removeRecursively();
        QDir().mkpath(dwnld);
        // Position 0 the per-page parser, position 1 the bulk parser.
        for (const char* f : {"CandidateCard.ppd", "ResultList.ppd"}) {
            auto d = std::make_unique<CPPDDriver>([this] { return static_cast<QObject*>(&hst); }, [this] { return clip; });
            d->StPth(QDir(tltest::programDir()).filePath(QLatin1String(f)));
            d->StKnd(CDriver::kPpd);
            EXPECT_EQ(d->LdSeq(QStringLiteral("Talentra Pro v5.0")), 0);
            hst.capLst.Ad(d.get());
            drvs.push_back(std::move(d));
        }
    }
    void TearDown() override
    {
        StDrvTrgtWnd(nullptr);
        StDrvStsWnd(nullptr);
        GlblSt::Rst();
    }
    // Waits for the end of the parser's run and its thread.
    void WaitRun(int pos)
    {
        ASSERT_TRUE(tltest::pumpUntil([this] { return hst.ended && GlblSt::DrvRunDnFlg == 1; }, 20000));
        static_cast<CPPDDriver*>(hst.capLst.GtDrv(pos))->Wt4PrvThr2Cls();
    }
    std::vector<std::unique_ptr<CQueueRec>> Queued()
    {
        std::vector<std::unique_ptr<CQueueRec>> out;
        CQueueRec r;
        while (mgr.GtInQ().Pop(r) == 1) {
            out.push_back(std::make_unique<CQueueRec>());
            out.back()->Cpy(r);
        }
        return out;
    }
    static QByteArray Fixture(const char* f) { return tltest::readBytes(tltest::fixture(QStringLiteral("pages/") + QLatin1String(f))); }

    // The capture list only refers to the drivers; they go last.
    std::vector<std::unique_ptr<CPPDDriver>> drvs;
    FakeDesktop dsk;
    Hst hst;
    CQueueMgr mgr;
    CActvWndDet det;
    CSrcEnu enu{dsk, hst, mgr, det};
    QString clip;
    QString dwnld;
};

}  // namespace

TEST_F(SrcEnuPpdTest, BrowserPageParsedPerPageBecomesOneRecordWithItsResumeSaved)
{
    struct Row {
        const char* page;
        const char* file;   // in "Downloaded Resumes"
        const char* first;
        const char* last;
        const char* inFile;  // part of the saved resume
        bool fromBrowser;    // the grab started from the browser (else from another window)
    };
    const Row rows[] = {
        {"card-full.html", "Zo\u00eb Lef\u00e8vre & Sons.html", "Zo\u00eb", "Lef\u00e8vre & Sons", "Welder, 10 years at Acme", false},
        {"card-text-resume.html", "Okafor.txt", "", "Okafor", "Crane operator,   since 2009.", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        hst.ended = false;
        hst.log.clear();
        GlblSt::GrbBsyFlg = 0;
        const QByteArray html = Fixture(r.page);
        clip = QString::fromUtf8(html);
        // The recruiter's browser; with the first row's browser still open, the second
        // row's grab must start from the browser to be read.
        auto w = FakeDesktop::Window::of(QStringLiteral("firefox"));
        w.title = QStringLiteral("Candidate Card - Sample Talent Board \u2014 Mozilla Firefox");
        w.all = {{QStringLiteral("text/html"), html}};
        const WndId brw = dsk.addWindow(w);
        const WndId other = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("XTerm")));
        GlblSt::TrgtWnd = r.fromBrowser ? brw : other;
        StGrbSrc(15551);
        EXPECT_EQ(enu.BgnEnuPpdFls(), 1);
        WaitRun(0);
        EXPECT_EQ(enu.GtBrwsrWnd(), brw);
        EXPECT_TRUE(hst.boxes.isEmpty());
        EXPECT_TRUE(hst.log.contains(QStringLiteral("page 1"))) << hst.log.join('|').toStdString();
        EXPECT_TRUE(hst.log.contains(QStringLiteral("status Processing Resumes...")));
        EXPECT_FALSE(hst.log.contains(QStringLiteral("complete")));
        const auto recs = Queued();
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0]->GtFld(10), QString::fromUtf8(r.first));
        EXPECT_EQ(recs[0]->GtFld(11), QString::fromUtf8(r.last));
        EXPECT_EQ(recs[0]->GtFld(47), QStringLiteral("1"));
        EXPECT_EQ(recs[0]->GtFld(38), QStringLiteral("0"));
        const QString pth = recs[0]->GtFld(37);
        EXPECT_EQ(pth, Paths::join(dwnld, QString::fromUtf8(r.file)));
        EXPECT_TRUE(QString::fromLatin1(tltest::readBytes(pth)).contains(QLatin1String(r.inFile)));
    }
}

TEST_F(SrcEnuPpdTest, HandedOverResultListQueuesOnlyLinksInsideTheDownloadFolder)
{
    tltest::writeBytes(Paths::join(dwnld, QStringLiteral("ann.html")), "<p>Ann</p>");
    tltest::writeBytes(Paths::join(dwnld, QStringLiteral("bob.doc")), "Bob");
    const QByteArray inside = QFile::encodeName(dwnld);
    const QByteArray page =
        "<ol data-tl=\"results\" data-tl-mode=\"4\" data-tl-keyword=\" welder \" data-tl-page=\"3\" data-tl-validate=\"no\">"
        "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"" + inside + "/ann.html\">a</a><p data-tl=\"snippet\">Welder</p></li>"
        "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"/etc/hostname\">x</a></li>"
        "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"" + inside + "/../../../../etc/hostname\">x</a></li>"
        "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"https://example.org/cv.doc\">x</a></li>"
        "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"file://" + inside + "/bob.doc\">b</a></li>"
        "</ol>";
    const WndId brw = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("firefox")));
    StGrbSrc(15500);
    EXPECT_EQ(enu.PrcPpdFrmBrowr(QString::fromUtf8(page), QStringLiteral("Result List - Sample Talent Board"), brw), 1);
    WaitRun(1);
    EXPECT_EQ(GtGrbSrc(), 15552);
    // One result set, made for the list's keyword before its first link was queued.
    EXPECT_EQ(hst.log.filter(QStringLiteral("result set prepared")), QStringList{QStringLiteral("result set prepared for welder with 0 queued")})
        << hst.log.join('|').toStdString();
    EXPECT_EQ(enu.GtBrwsrWnd(), brw);
    EXPECT_EQ(GtKwdStr(), QStringLiteral("welder"));
    EXPECT_TRUE(hst.log.contains(QStringLiteral("keyword box emptied")));
    EXPECT_EQ(GlblSt::NoVldtFlg.load(), 1);
    const auto recs = Queued();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0]->GtFld(37), Paths::join(dwnld, QStringLiteral("ann.html")));
    EXPECT_EQ(recs[0]->GtFld(38), QStringLiteral("3"));
    EXPECT_EQ(recs[0]->GtFld(64), QStringLiteral("Welder"));
    EXPECT_EQ(recs[0]->GtFld(65), QStringLiteral("3"));
    EXPECT_EQ(recs[0]->GtFld(66), GtPpdPgFl());
    EXPECT_EQ(recs[1]->GtFld(37), Paths::join(dwnld, QStringLiteral("bob.doc")));
    // The handed-over page is what was parsed, not the clipboard's.
    EXPECT_EQ(tltest::readBytes(GtPpdPgFl()), page);
}

TEST_F(SrcEnuPpdTest, RefusalsEndTheRunOnce)
{
    // No browser window at all.
    StGrbSrc(15551);
    EXPECT_EQ(enu.BgnEnuPpdFls(), 1);
    EXPECT_EQ(hst.boxes, QStringList{QStringLiteral("Open search engine window for Talentra to retrieve search results and try again!")});
    EXPECT_EQ(hst.log.count(QStringLiteral("complete")), 1);
    // Two browsers, the grab started from neither: nothing is read and nothing parsed.
    hst.log.clear();
    auto w = FakeDesktop::Window::of(QStringLiteral("firefox"));
    w.title = QStringLiteral("A - Mozilla Firefox");
    dsk.addWindow(w);
    dsk.addWindow(w);
    GlblSt::TrgtWnd = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("XTerm")));
    EXPECT_EQ(enu.BgnEnuPpdFls(), 1);
    EXPECT_EQ(hst.log, QStringList{QStringLiteral("complete")});
    EXPECT_EQ(GlblSt::DrvRunDnFlg.load(), 1);
    // A hand-over whose title names no parser changes nothing.
    hst.log.clear();
    EXPECT_EQ(enu.PrcPpdFrmBrowr(QStringLiteral("<p>x</p>"), QStringLiteral("Some other site"), 7), 0);
    EXPECT_EQ(GtGrbSrc(), 15551);
    EXPECT_TRUE(hst.log.isEmpty());
    // An empty hand-over is refused with its message.
    EXPECT_EQ(enu.PrcPpdFrmBrowr({}, QStringLiteral("Result List - Sample Talent Board"), 7), 0);
    EXPECT_EQ(hst.boxes.last(), QStringLiteral("Talentra encountered an error while processing search results! Please ensure that the window is opened and try again!"));
}

TEST_F(SrcEnuPpdTest, CancelEntryCompletesTheRunAndLaterLinksStillQueue)
{
    tltest::writeBytes(Paths::join(dwnld, QStringLiteral("a.doc")), "a");
    tltest::writeBytes(Paths::join(dwnld, QStringLiteral("b.doc")), "b");
    const QByteArray a = QFile::encodeName(Paths::join(dwnld, QStringLiteral("a.doc")));
    const QByteArray b = QFile::encodeName(Paths::join(dwnld, QStringLiteral("b.doc")));
    const TlPpdEnt e1[] = {{36, 0, " 4 "}, {35, 0, a.constData()}};
    const TlPpdEnt e2[] = {{0, 0, " CANCEL "}};
    const TlPpdEnt e3[] = {{35, 0, b.constData()}, {130, 0, "y"}};
    const TlPpdEnt e4[] = {{128, 0, "no link"}};
    TlPpdBlk b4{0, e4, 1, {}, nullptr};
    TlPpdBlk b3{0, e3, 2, {}, &b4};
    TlPpdBlk b2{0, e2, 1, {}, &b3};
    TlPpdBlk b1{0, e1, 2, {}, &b2};
    CPpdDta dta;
    dta.m_pBlk = &b1;
    GlblSt::GrbHndOvrFlg = 1;
    GlblSt::PrvFndCnt = 5;
    GlblSt::NoVldtFlg = 1;
    StGrbSrc(15552);
    EXPECT_EQ(enu.PrcPpdBlkDta(&dta), 1);
    EXPECT_EQ(hst.log, (QStringList{QStringLiteral("complete"), QStringLiteral("current set shown")}));
    EXPECT_EQ(GlblSt::GrbHndOvrFlg.load(), 0);
    EXPECT_EQ(GlblSt::PrvFndCnt.load(), 0);
    EXPECT_EQ(GlblSt::NoVldtFlg.load(), 1);  // "y" is not "Y"
    // The record before the cancel went with the emptied queues; the one after stays, still in mode 4.
    const auto recs = Queued();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0]->GtFld(37), QString::fromUtf8(b));
    EXPECT_EQ(recs[0]->GtFld(38), QStringLiteral("3"));
    // Aborted: nothing more is queued.
    GlblSt::AbrtFlg = 1;
    EXPECT_EQ(enu.PrcPpdBlkDta(&dta), -1);
    EXPECT_TRUE(Queued().empty());
    CPpdDta none;
    EXPECT_EQ(enu.PrcPpdBlkDta(&none), 0);
    EXPECT_EQ(enu.PrcPpdLPDta(&none), 0);
    EXPECT_EQ(enu.PrcPpdBlkDta(nullptr), -1);
}

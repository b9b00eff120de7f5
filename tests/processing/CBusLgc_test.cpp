/*
 * Tests the business-logic object by plugging fake later-step and window objects into it, together
 * with a real queue manager. Each fake appends one text per call to a shared list. Most tests then
 * compare that list, joined with '|', against an exact expected sequence, so both the order and
 * the count of calls are checked. The global state is reset before and after each test, and
 * XDG_DATA_HOME points at a temporary directory that is removed along with the fixture. The tests
 * cover how new rows are routed, how a grab sets up and publishes its run context, accumulation
 * into the current set, search within results, and the opening of a run.
 */
#include "core/AppObjs.h"
#include "app/CTalentraApp.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "processing/CBusLgc.h"
#include "processing/CBusStps.h"
#include "processing/CBusWnds.h"
#include "processing/CLockQueue.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "processing/CRunSink.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every call of the later steps and of the windows, as one text each.
struct Calls {
    // Appended in call order, so the joined text shows the exact sequence of calls.
    QStringList l;
    // Counts exact matches only, so "nav 2" does not match "nav 1".
    int count(const QString& c) const { return int(l.count(c)); }
};

// Each override uses the comma operator: it appends its text to the list, then yields 1, or yields
// accm in the accumulate query.
struct FakeStps : CBusStps {
    explicit FakeStps(Calls& c) : c(c) {}
    Calls& c;
    // Starts at 0, so a grab never accumulates unless a test sets this to 1.
    int accm = 0;
    int BgEnuPrc() override { return c.l << "enum", 1; }
    int CnAccmlteRslts() override { return c.l << "accm?", accm; }
    int SveLstSelRwInfInGrdStr() override { return c.l << "save sel", 1; }
    int ShTrnStsDlg(const QImage&, int) override { return c.l << "status dlg", 1; }
    int TrnRec(const QList<int>& rows, int usr) override
    {
        // value(0, -1) logs the first row, or -1 for an empty list; row 0 and user 0 give
        // "transfer 0 0".
        return c.l << QStringLiteral("transfer %1 %2").arg(rows.value(0, -1)).arg(usr), 1;
    }
    int InvEdTrnNClsStsDlg(int r) override { return c.l << QStringLiteral("end transfer %1").arg(r), 1; }
    int DltRcdAdd4DrtTrans(int r) override { return c.l << QStringLiteral("drop row %1").arg(r), 1; }
    int DelCurEmptGrdDb(int f) override { return c.l << QStringLiteral("drop empty %1").arg(f), 1; }
};

// SetUp passes this same object both as the windows and as the run sink, so "open" and "complete"
// land in the same list, interleaved with window calls.
struct FakeWnds : CBusWnds, CRunSink {
    explicit FakeWnds(Calls& c) : c(c) {}
    Calls& c;
    bool HsPrvw() const override { return true; }
    bool HsMnWnd() const override { return true; }
    bool HsGrdVw() const override { return true; }
    void ShEmptRes(int k, const QString&) override { c.l << QStringLiteral("blank %1").arg(k); }
    void ClrKwdCmb(int) override { c.l << "kwd box"; }
    int PrpGrd4NwRsts(int f) override { return c.l << QStringLiteral("prep %1").arg(f), 1; }
    void HndNvgBtn(int g) override { c.l << QStringLiteral("nav %1").arg(g); }
    void StFndCntTxt(const QString& t, int f) override { c.l << QStringLiteral("found '%1' %2").arg(t).arg(f); }
    void StNwRsVals(int a, int b, int d) override { c.l << QStringLiteral("grid vals %1 %2 %3").arg(a).arg(b).arg(d); }
    void OnGrbStrt() override { c.l << "open"; }
    void OnGrbCmplt() override { c.l << "complete"; }
    // No log here, so progress text cannot change the expected sequences.
    void StPrgsFlTxt(const QString&) override {}
    void RfrshGrd(int cnt) override { c.l << QStringLiteral("2705 %1").arg(cnt); }
    // Returns fndCnt, which stays empty unless a test sets it; that empty text is why a grab logs
    // "found '' 1".
    QString GtFndCntTxt() override { return fndCnt; }
    void UpdPrvNxtBtns() override {}
    QString fndCnt;
};

class BusLgcTest : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        GlblSt::Rst();
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        bus->StStps(&stps);
        bus->StWnds(&wnds);
        bus->StRunSnk(&wnds);
        bus->StQueMgr(&mgr);
        // Makes grid-first the default, so tests that never set it take the grid path.
        StShwGrdBfrTrnsfr(1);
    }
    // Global flags set by one test would otherwise carry into the next.
    void TearDown() override { GlblSt::Rst(); }

    QTemporaryDir home;
    CTalentraApp app;
    Calls calls;
    // Members are initialised in the order they are declared, so calls must come before the fakes
    // that bind a reference to it.
    FakeStps stps{calls};
    FakeWnds wnds{calls};
    CQueueMgr mgr;
    // Not owned here; it comes from GtBusLgc.
    CBusLgc* bus = nullptr;
};

}  // namespace

// Each row sends 4 new rows. The last row sets TrnAbrtFlg: the call then returns 0, ends the
// transfer with 1, drops row 0, completes the run and raises AbrtFlg to 1. The second row shows
// that grab mode 2 goes to the grid even when grid-first is 0.
TEST_F(BusLgcTest, NewRowsGoToTheGridOrAreTransferredAtOnce)
{
    struct Row {
        const char* name;
        int shwGrdFrst;
        int grbMd;
        int trnAbrt;
        int res;
        const char* calls;
        int abrt;
    };
    const Row rows[] = {
        {"grid first", 1, 0, 0, 1, "2705 4", 0},
        {"search within the results during a direct transfer", 0, 2, 0, 1, "2705 4", 0},
        {"direct transfer", 0, 0, 0, 1, "transfer 0 0", 0},
        {"direct transfer aborted", 0, 0, 1, 0, "end transfer 1|drop row 0|complete", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The list and AbrtFlg persist across rows, so each row clears them first.
        calls.l.clear();
        GlblSt::AbrtFlg = 0;
        GlblSt::TrnAbrtFlg = r.trnAbrt;
        auto ctx = std::make_shared<CRunCtx>();
        ctx->shwGrdFrst = r.shwGrdFrst;
        ctx->grbMd = r.grbMd;
        CQueueRec rec;
        rec.StRunCtx(ctx);
        EXPECT_EQ(bus->SndMsgToRfsGrd(4, rec), r.res);
        EXPECT_EQ(calls.l.join('|').toStdString(), r.calls);
        EXPECT_EQ(GlblSt::AbrtFlg.load(), r.abrt);
    }
}

// With RunKnd 1, the padded keyword is trimmed to "java", the saved-result name is cleared, and
// the sequence ends with "grid vals 10 -1 -1".
TEST_F(BusLgcTest, AGrabPreparesANewCurrentSetAndPublishesItsRun)
{
    GlblSt::RunKnd = 1;
    StKwdStr(QStringLiteral("  java  "));
    StSvdSrchResNme(QStringLiteral("saved"));
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
    CGrddbFctry* fct = GtGrdDbFctryPtr();
    ASSERT_EQ(fct->GtGrdDbCnt(), 1);
    EXPECT_EQ(fct->GtCurIdx(), 0);
    EXPECT_EQ(GtSvdSrchResNme(), QString());
    EXPECT_EQ(calls.l.join('|').toStdString(),
              "accm?|blank 1|kwd box|prep 0|nav 1|found '' 1|grid vals 10 -1 -1");
    EXPECT_EQ(GlblSt::SrchTrmCnt.load(), 1);
    EXPECT_EQ(bus->GtKwdSrchr().GtTrms(), QStringList{QStringLiteral("java")});

    CRunCtxPtr ctx = bus->GtRunCtx();
    ASSERT_TRUE(ctx);
    // The manager holds the same pointer as the bus, not a copy.
    EXPECT_EQ(ctx, mgr.GtRunCtx()) << "records queued now join this run";
    EXPECT_EQ(ctx->trgt.get(), fct->GtCurGrdDb());
    EXPECT_EQ(ctx->kwdTxt, QStringLiteral("java"));
    EXPECT_EQ(ctx->kwdActv, 1);
    EXPECT_EQ(ctx->shwGrdFrst, 1);
    EXPECT_EQ(ctx->grbMd, 1);
    EXPECT_EQ(ctx->srchTrms, QStringList{QStringLiteral("java")});
    EXPECT_EQ(ctx->srchTrmCnt, 1);

    // The first set stayed empty: the next grab discards it before making its own.
    calls.l.clear();
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
    EXPECT_EQ(fct->GtGrdDbCnt(), 1);
    EXPECT_NE(bus->GtRunCtx(), ctx);
    // A use count of 1 shows that both the bus and the manager have released the old run.
    EXPECT_EQ(ctx.use_count(), 1) << "only this test holds the old run now";
    EXPECT_NE(ctx->trgt->GtGrdDbStr(), nullptr) << "its set stays whole while held";
}

// After the first grab, one row of 68 "x" fields is added so the current set is no longer empty.
TEST_F(BusLgcTest, AGrabAddsToTheCurrentSetWhenItMayAccumulate)
{
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
    CGrddbFctry* fct = GtGrdDbFctryPtr();
    ASSERT_EQ(fct->GtCurGrdDb()->GtGrdDbStr()->AddRw(QStringList(68, QStringLiteral("x"))), 1);
    GlblSt::GrdResCnt = 7;
    stps.accm = 1;
    calls.l.clear();
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
    // Once accumulation is allowed, the grab asks only the accumulate query and calls no window at
    // all.
    EXPECT_EQ(calls.l.join('|').toStdString(), "accm?");
    EXPECT_EQ(fct->GtGrdDbCnt(), 1) << "the set with rows is kept and no new one made";
    // The result count of 7 is carried into PrvFndCnt.
    EXPECT_EQ(GlblSt::PrvFndCnt.load(), 7);
    EXPECT_EQ(bus->GtRunCtx()->trgt.get(), fct->GtCurGrdDb());
}

// With RunKnd 2 and arguments (1, 1), the accumulate query is skipped even though accm is 1.
TEST_F(BusLgcTest, ASearchWithinTheResultsNeverAccumulates)
{
    GlblSt::RunKnd = 2;
    stps.accm = 1;
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    EXPECT_EQ(calls.count("accm?"), 0);
    EXPECT_EQ(calls.count("nav 2"), 1);
    EXPECT_EQ(GtGrdDbFctryPtr()->GtGrdDbCnt(), 1);
    EXPECT_EQ(GlblSt::SrchTrmCnt.load(), 0) << "no keyword text, no keyword columns";

    // A saved set being loaded keeps the forward history.
    GlblSt::SvdResLdFlg = 1;
    calls.l.clear();
    // With SvdResLdFlg set, the grab calls no navigation at all.
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 1), 1);
    EXPECT_EQ(calls.count("nav 2") + calls.count("nav 1"), 0);
}

TEST_F(BusLgcTest, TheRunOpeningShowsTheStatusDialogOnlyForADirectTransferToADriver)
{
    GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
    const int drvCnt = GtDrvFctry()->GtDstLst()->GtArrCnt();
    // An index equal to drvCnt, one past the last driver, selects folders in the table below.
    ASSERT_GT(drvCnt, 0) << "the sample destination drivers lie in the program folder";
    struct Row {
        const char* name;
        int shwGrdFrst;
        int src;
        int dst;
        int dlg;
    };
    // Only the row with grid-first 0, source 15503 and driver index 0 shows the dialog.
    const Row rows[] = {
        {"grid first", 1, 15503, 0, 0},
        {"direct transfer to a driver", 0, 15503, 0, 1},
        {"direct transfer to folders", 0, 15503, drvCnt, 0},
        {"page-parser source", 0, 15551, 0, 0},
        {"last page-parser source", 0, 15601, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        calls.l.clear();
        StShwGrdBfrTrnsfr(r.shwGrdFrst);
        StGrbSrc(r.src);
        GlblSt::CurDstDrvIdx = r.dst;
        // Both flags are set to 1 before each run, so reading 0 afterwards proves StrtPrcResms
        // cleared them.
        GlblSt::SvdResLdFlg = 1;
        GlblSt::PpdGrdFlg = 1;
        EXPECT_EQ(bus->StrtPrcResms(), 1);
        EXPECT_EQ(calls.count("status dlg"), r.dlg);
        EXPECT_EQ(calls.l.last(), QStringLiteral("enum"));
        EXPECT_EQ(GlblSt::SvdResLdFlg.load(), 0);
        EXPECT_EQ(GlblSt::PpdGrdFlg.load(), 0);
    }
}

TEST_F(BusLgcTest, TheApplicationWiresTheLinkNameAndTheKeywordLibrary)
{
    EXPECT_EQ(GtBusLgc(), bus);
    GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
    const CDrvLst* dst = GtDrvFctry()->GtDstLst();
    // An index one past the last driver gives "System Folders", index 0 gives a name ending in
    // ".prd", and -1 gives an empty text.
    GlblSt::CurDstDrvIdx = dst->GtArrCnt();
    EXPECT_EQ(bus->GtLnkNme(), QStringLiteral("System Folders"));
    GlblSt::CurDstDrvIdx = 0;
    EXPECT_TRUE(bus->GtLnkNme().endsWith(QStringLiteral(".prd")));
    GlblSt::CurDstDrvIdx = -1;
    EXPECT_EQ(bus->GtLnkNme(), QString());

    // New result sets count keywords through the business logic's library.
    ASSERT_EQ(bus->GtSrchrDll().IsLdd(), 1);
    CGrdDb* db = GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
    ASSERT_NE(db, nullptr);
    EXPECT_GE(db->GtKwdDta()->GtKwdCnt(), 1);

    // Even after the application deletes its pointers, GtBusLgc still returns an object.
    app.DelAllClsPtrs();
    CBusLgc* again = GtBusLgc();
    ASSERT_NE(again, nullptr);
}

// Each row is filled with "5" and gets a distinct path in column 37. After SrchWthnSrch, the queue
// holds exactly one record per row, in the order the rows were added. Each record has mail index
// "0", keeps "5" in field 64, has field 65 empty, and carries a run context in within-results
// mode.
TEST_F(BusLgcTest, SearchWithinResultsRequeuesEveryRowWithoutItsMailIndex)
{
    for (const int rows : {0, 3}) {
        SCOPED_TRACE(rows);
        // Reset on each pass, because SrchWthnSrch leaves RunKnd set to kGrbMdWthnRes.
        GlblSt::RunKnd = 1;
        ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
        CGrdDbStr* old = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
        for (int r = 0; r < rows; ++r) {
            QStringList row(old->GtClCnt(), QStringLiteral("5"));
            row[37] = QStringLiteral("/r/%1.txt").arg(r);
            ASSERT_EQ(old->AddRw(row), 1);
        }
        calls.l.clear();
        ASSERT_EQ(bus->SrchWthnSrch(QStringLiteral("java")), 1);
        EXPECT_EQ(GlblSt::RunKnd.load(), CBusLgc::kGrbMdWthnRes);
        EXPECT_EQ(GtKwdStr(), QStringLiteral("java"));
        EXPECT_NE(GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr(), old) << "a new result set";
        EXPECT_TRUE(calls.l.contains(QStringLiteral("prep 1")));
        EXPECT_TRUE(calls.l.contains(QStringLiteral("nav 2")));
        EXPECT_TRUE(calls.l.contains(QStringLiteral("open")));
        ASSERT_EQ(mgr.GtInQ().GtCnt(), rows);
        for (int r = 0; r < rows; ++r) {
            CQueueRec rec;
            ASSERT_EQ(mgr.GtInQ().Pop(rec), 1);
            EXPECT_EQ(rec.GtFld(37), QStringLiteral("/r/%1.txt").arg(r));
            EXPECT_EQ(rec.GtFld(CQueueRec::kMlIdx), QStringLiteral("0"));
            EXPECT_EQ(rec.GtFld(64), QStringLiteral("5"));
            EXPECT_EQ(rec.GtFld(65), QString());
            ASSERT_TRUE(rec.GtRunCtx());
            EXPECT_EQ(rec.GtRunCtx()->grbMd, CBusLgc::kGrbMdWthnRes);
        }
    }
}

TEST_F(BusLgcTest, StopEndsTheQueuingOfASearchWithinResults)
{
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    CGrdDbStr* old = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
    for (int r = 0; r < 3; ++r) old->AddRw(QStringList(old->GtClCnt(), QStringLiteral("1")));
    // Raised before the call: the search still returns 1 but queues none of the 3 rows.
    GlblSt::AbrtFlg = 1;
    ASSERT_EQ(bus->SrchWthnSrch(QStringLiteral("java")), 1);
    EXPECT_EQ(mgr.GtInQ().GtCnt(), 0);
}

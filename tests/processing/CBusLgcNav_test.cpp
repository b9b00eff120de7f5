/*
 * Tests how the business logic answers for the current result set and moves between sets. It
 * covers the store accessors, per-row comments and resumes, the contact field map, keyword counts
 * and colours, address checks, the preview document and back and forward navigation. Each test
 * works through the `bus` object from the shared fixture. `mkSet` builds a result set and makes it
 * current. `fct()` exposes the list of sets and its current index. `vws` records what the fake
 * windows were asked to show, and `log()` returns the log text that the refusals are checked
 * against.
 */
#include "BusFakes.h"

#include "core/plugins/CAddrVrfRec.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "platform/ColorRef.h"
#include "platform/Win1252.h"
#include "stores/CKwdDta.h"

#include <cstring>

using namespace bustest;

namespace {

// Adds nothing to the shared fixture, so every test here starts from an empty list of sets.
class BusNavTest : public BusFx {};

// A keyword text of n distinct keywords "kw1, kw2, ...".
QString Kwds(int n)
{
    // For example, Kwds(3) gives "kw1, kw2, kw3", and Kwds(0) gives an empty string because the
    // loop never runs.
    QStringList k;
    for (int i = 1; i <= n; ++i) k << QStringLiteral("kw%1").arg(i);
    return k.join(QStringLiteral(", "));
}

}  // namespace

TEST_F(BusNavTest, AccessorsNullTheirOutputsAndAnswerForTheCurrentSet)
{
    // The outputs start as a non-null pointer that is never dereferenced, so the test can see each
    // accessor overwrite it with null when there is no current set.
    CGrdDb* db = reinterpret_cast<CGrdDb*>(this);
    CGrdDbStr* rws = reinterpret_cast<CGrdDbStr*>(this);
    CMlDbStr* ml = reinterpret_cast<CMlDbStr*>(this);
    CKwdDta* kwd = reinterpret_cast<CKwdDta*>(this);
    EXPECT_EQ(bus->GtGrdDBStrPtr(db), 0);
    EXPECT_EQ(bus->GtTLGrdDBPtr(rws), 0);
    EXPECT_EQ(bus->GtKwdDtaPtr(kwd), 0);
    EXPECT_EQ(db, nullptr);
    EXPECT_EQ(rws, nullptr);
    EXPECT_EQ(kwd, nullptr);
    // Made non-null again so that GtAllGrdDBNKwdDtaPtrs is seen nulling it by itself; `ml` still
    // holds its starting value here, so its nulling is checked too.
    rws = reinterpret_cast<CGrdDbStr*>(this);
    EXPECT_EQ(bus->GtAllGrdDBNKwdDtaPtrs(rws, ml, kwd), 0);
    EXPECT_EQ(rws, nullptr);
    EXPECT_EQ(ml, nullptr);
    EXPECT_EQ(bus->GtCurrGridDbRecCnt(), 0);
    EXPECT_EQ(bus->GtTLGrdDBPtr(), nullptr);

    // Two rows and no keywords; once this set is current, every accessor answers 1 and hands out
    // this set's own stores.
    CGrdDb* cur = mkSet(QString(), 2);
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(bus->GtGrdDBStrPtr(db), 1);
    EXPECT_EQ(db, cur);
    EXPECT_EQ(bus->GtGrdDBMlDBPtr(rws, ml), 1);
    EXPECT_EQ(rws, cur->GtGrdDbStr());
    EXPECT_EQ(ml, cur->GtMlDbStr());
    EXPECT_EQ(bus->GtAllGrdDBNKwdDtaPtrs(rws, ml, kwd), 1);
    EXPECT_EQ(kwd, cur->GtKwdDta());
    EXPECT_EQ(bus->GtTLGrdDBPtr(), cur->GtGrdDbStr());
    EXPECT_EQ(bus->GtCurrGridDbRecCnt(), 2);
}

TEST_F(BusNavTest, RowServicesCheckTheRowAndTheMailIndex)
{
    EXPECT_EQ(bus->GtCmtRResByIdx(0, CBusLgc::kSelRsm), QString());
    EXPECT_EQ(bus->StCmntsByIdx(0, QStringLiteral("x")), 0);
    QStringList cells;
    EXPECT_EQ(bus->GtRecByIdx(0, cells), 0);

    CGrdDb* db = mkSet(QString(), 2);
    ASSERT_NE(db, nullptr);
    // kSelRsm selects the resume body and kSelHdr the header; any other selector, 0 or 99, falls
    // back to the notes.
    EXPECT_EQ(bus->GtCmtRResByIdx(1, CBusLgc::kSelRsm), QStringLiteral("body 1")) << "trimmed";
    EXPECT_EQ(bus->GtCmtRResByIdx(1, CBusLgc::kSelHdr), QStringLiteral("hdr 1"));
    EXPECT_EQ(bus->GtCmtRResByIdx(1, 0), QStringLiteral("note 1"));
    EXPECT_EQ(bus->GtCmtRResByIdx(1, 99), QStringLiteral("note 1"));
    EXPECT_EQ(bus->GtGoggSnpt(1), QStringLiteral("snippet 1"));
    ASSERT_EQ(bus->GtRecByIdx(1, cells), 1);
    EXPECT_EQ(cells.value(0), QStringLiteral("2"));

    struct Row {
        const char* name;
        int rw;
    };
    // With two rows, -1 and 2 both fall outside; StCmntsByIdx returns -1 here, unlike the 0 it
    // gave with no set at all.
    for (const Row& r : {Row{"negative", -1}, Row{"one past the end", 2}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(bus->GtRecByIdx(r.rw, cells), 0);
        EXPECT_EQ(bus->GtCmtRResByIdx(r.rw, 0), QString());
        EXPECT_EQ(bus->GtGoggSnpt(r.rw), QString());
        EXPECT_EQ(bus->StCmntsByIdx(r.rw, QStringLiteral("x")), -1);
    }
    // A mail index that names no message: the comments go nowhere, the call still succeeds.
    CGrdDbStr* rws = db->GtGrdDbStr();
    // Cell 61 names the row's message in the mail store; a number past the store, a negative one
    // and a non-number all name none.
    for (const char* bad : {"7", "-1", "abc"}) {
        SCOPED_TRACE(bad);
        rws->StClVal(0, 61, QString::fromLatin1(bad));
        EXPECT_EQ(bus->GtCmtRResByIdx(0, 0), QString());
        EXPECT_EQ(bus->StCmntsByIdx(0, QStringLiteral("x")), 1);
        // Cell 3 is the comments mark; it stays "0" because the comment was dropped even though
        // the call reported success.
        EXPECT_EQ(rws->GtClTxt(0, 3), QStringLiteral("0")) << "nothing changed";
    }
    // Every case appends to the same log, so the messages are checked once after all loops.
    const QByteArray lg = log();
    EXPECT_TRUE(lg.contains(" -- GtRecByIdx -- row no is INVALID -- "));
    EXPECT_TRUE(lg.contains(" -- GtGoggSnpt -- Invalid row -- "));
    EXPECT_TRUE(lg.contains(" -- StCmntsByIdx -- Invalid Row index -- "));
    EXPECT_TRUE(lg.contains(" -- StCmntsByIdx -- Mail db index invalid -- "));
    EXPECT_TRUE(lg.contains(" -- GtRsm4Rw -- Mail db index invalid -- "));
    EXPECT_TRUE(lg.contains(" -- GtCmtRResByIdx -- Could Not Get One of The Grid Store Pointers -- "));
}

TEST_F(BusNavTest, CommentsWrittenTwiceLeaveTwoSupersededMessages)
{
    CGrdDb* db = mkSet(QString(), 1);
    ASSERT_NE(db, nullptr);
    CMlDbStr* ml = db->GtMlDbStr();
    CGrdDbStr* rws = db->GtGrdDbStr();
    ASSERT_EQ(ml->GtMsgCnt(), 1);

    // Writing comments adds a new message instead of editing the old one; one starting message
    // plus two writes gives three.
    ASSERT_EQ(bus->StCmntsByIdx(0, QStringLiteral("first")), 1);
    ASSERT_EQ(bus->StCmntsByIdx(0, QStringLiteral("second")), 1);
    EXPECT_EQ(ml->GtMsgCnt(), 3) << "the old messages stay in the store";
    EXPECT_EQ(rws->GtClTxt(0, 61), QStringLiteral("2")) << "cell 61 names the newest";
    EXPECT_EQ(rws->GtClTxt(0, 3), QStringLiteral("1"));
    EXPECT_EQ(bus->GtCmtRResByIdx(0, 0), QStringLiteral("second"));
    EXPECT_EQ(bus->GtCmtRResByIdx(0, CBusLgc::kSelRsm), QStringLiteral("body 0")) << "the resume travels along";
    CMlMsg old;
    // Message 1 is the one the first write made; it is superseded but keeps its notes.
    ASSERT_EQ(ml->GtMsg(1, old), 1);
    EXPECT_EQ(old.GtNts(), QStringLiteral("first"));

    // An empty comment still succeeds, but it clears the mark in cell 3.
    ASSERT_EQ(bus->StCmntsByIdx(0, QString()), 1);
    EXPECT_EQ(rws->GtClTxt(0, 3), QStringLiteral("0")) << "no comments, no mark";
}

TEST_F(BusNavTest, ContactFieldMapHasAllTwelveKeys)
{
    // Wide enough for every cell the map reads; the cells not set stay empty, which shows an empty
    // cell still yields its key.
    QStringList cells(68, QString());
    const std::pair<int, const char*> set[] = {{10, ""}, {11, "Doe"}, {22, "1 Main St"}, {13, "Austin"},
                                               {14, "TX"}, {15, "78701"}, {16, "555"}, {45, "<j@d.org>"},
                                               {46, "fax"}, {43, "c43"}, {42, "c42"}};
    for (const auto& [c, v] : set) cells[c] = QString::fromLatin1(v);
    struct Row {
        const char* name;
        const char* exp;
        const char* txt;
    };
    // Cell 17 gives the experience text at key 141: a number of years such as 7 becomes "7 Yrs
    // Approx.", while 0, empty and non-numeric input give empty text.
    for (const Row& r : {Row{"years", "7", "7 Yrs Approx."}, Row{"zero", "0", ""}, Row{"none", "", ""},
                         Row{"text", "abc", ""}}) {
        SCOPED_TRACE(r.name);
        cells[17] = QString::fromLatin1(r.exp);
        // Stale values sit at two keys the map must fill, so the test sees them replaced; the size
        // of 12 also counts the keys not checked by value.
        CFrmDtaMap mp{{141, QStringLiteral("old")}, {1, QStringLiteral("old")}};
        QString out = QStringLiteral("x");
        EXPECT_EQ(bus->GtFrmDta(out, cells, mp, 1), QString());
        EXPECT_EQ(mp.size(), 12);
        EXPECT_EQ(mp.value(141), QString::fromLatin1(r.txt));
        EXPECT_EQ(mp.value(1), QString()) << "an empty first name still has its key";
        EXPECT_EQ(mp.value(2), QStringLiteral("Doe"));
        EXPECT_EQ(mp.value(9), QStringLiteral("1 Main St"));
        EXPECT_EQ(mp.value(26), QStringLiteral("555"));
        EXPECT_EQ(mp.value(39), QStringLiteral("<j@d.org>"));
        EXPECT_EQ(mp.value(35), QStringLiteral("fax"));
        EXPECT_EQ(mp.value(119), QStringLiteral("c43"));
        EXPECT_EQ(mp.value(120), QStringLiteral("c42"));
    }
}

TEST_F(BusNavTest, KeywordCountsSortByCountKeepingTiesInOrder)
{
    struct Row {
        const char* name;
        QList<int> cnts;
        QList<int> want;  // original positions in the sorted order
    };
    // Descending by count, with equal counts in their first order; for example {2, 5, 2, 5, 0}
    // gives positions 1, 3, then 0, 2, then 4.
    const Row rows[] = {
        {"empty", {}, {}},
        {"one", {3}, {0}},
        {"ascending", {1, 2, 3}, {2, 1, 0}},
        {"ties keep order", {2, 5, 2, 5, 0}, {1, 3, 0, 2, 4}},
        {"all equal", {4, 4, 4}, {0, 1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QStringList items;
        // Each item is its own first position, so the sorted items read back the permutation, and
        // the counts must move with them.
        for (int i = 0; i < r.cnts.size(); ++i) items << QString::number(i);
        QList<int> cnts = r.cnts;
        CBusLgc::SrtKwdOnKeyCnt(items, cnts);
        QStringList want;
        QList<int> wantCnt;
        for (int p : r.want) {
            want << QString::number(p);
            wantCnt << r.cnts[p];
        }
        EXPECT_EQ(items, want);
        EXPECT_EQ(cnts, wantCnt);
    }
}

TEST_F(BusNavTest, KeywordListOfARowCountsEveryKeywordSortedByHits)
{
    QStringList none;
    EXPECT_EQ(bus->GtFrmKwdCnt(0, none), -1) << "without stores";
    CGrdDb* db = mkSet(Kwds(4), 1);
    ASSERT_NE(db, nullptr);
    QStringList kwds;
    db->GtKwdDta()->GtFndKwds(kwds);
    ASSERT_EQ(kwds.size(), 4);
    CGrdDbStr* rws = db->GtGrdDbStr();
    // Hits are written straight into the keyword columns; the column id is one-based, hence the
    // minus one to reach the cell.
    const int hits[] = {1, 3, 0, 3};
    for (int j = 0; j < 4; ++j) rws->StClVal(0, db->GtKwdDta()->GtClIdByKwd(kwds[j]) - 1, QString::number(hits[j]));

    QStringList items{QStringLiteral("stale")};
    // A keyword with zero hits is still listed, and the stale item is gone; each entry ends with
    // ", ", and the tie at 3 keeps keyword order.
    ASSERT_EQ(bus->GtFrmKwdCnt(0, items), 4) << "zero counts are listed too";
    const QStringList want{kwds[1] + " (3), ", kwds[3] + " (3), ", kwds[0] + " (1), ", kwds[2] + " (0), "};
    EXPECT_EQ(items, want);
}

TEST_F(BusNavTest, KeywordColoursCycleThroughTheTable)
{
    // ColorRef keeps red in the low byte, so rgb(255, 255, 0) packs to 0x00FFFF; index 27 equals
    // index 0, so the table repeats every 27 entries.
    EXPECT_EQ(CBusLgc::GtKwdClr(0), ColorRef::rgb(255, 255, 0));
    EXPECT_EQ(CBusLgc::GtKwdClr(0), 0x00FFFFu) << "red in the low byte";
    EXPECT_EQ(CBusLgc::GtKwdClr(1), ColorRef::rgb(255, 153, 51));
    EXPECT_EQ(CBusLgc::GtKwdClr(8), ColorRef::rgb(238, 221, 130));
    EXPECT_EQ(CBusLgc::GtKwdClr(15), CBusLgc::GtKwdClr(20));
    EXPECT_EQ(CBusLgc::GtKwdClr(26), ColorRef::rgb(222, 111, 112));
    EXPECT_EQ(CBusLgc::GtKwdClr(27), CBusLgc::GtKwdClr(0));

    CKwdClrMap none;
    EXPECT_EQ(bus->GtFrmKwdInMp(0, none), -1) << "without stores";

    // 30 keywords: the first has no hits (takes no colour), the other 29 have hits.
    CGrdDb* db = mkSet(Kwds(30), 1);
    // Thirty keywords are more than the table holds, so the colours must wrap.
    ASSERT_NE(db, nullptr);
    QStringList kwds;
    db->GtKwdDta()->GtFndKwds(kwds);
    ASSERT_EQ(kwds.size(), 30);
    // Only the first keyword gets 0 hits; every other keyword gets 2.
    for (int j = 0; j < 30; ++j)
        db->GtGrdDbStr()->StClVal(0, db->GtKwdDta()->GtClIdByKwd(kwds[j]) - 1, QString::number(j == 0 ? 0 : 2));
    CKwdClrMap mp;
    mp.insert("stale", 1u);
    // Colours go in order to the keywords with hits: kwds[1] takes colour 0, kwds[9] colour 8, and
    // kwds[28], the 28th with hits, wraps to 0; keys are the Win1252 bytes of each keyword.
    ASSERT_EQ(bus->GtFrmKwdInMp(0, mp), 29);
    const auto key = [](const QString& k) { return Win1252::fromUnicode(k).toStdString(); };
    EXPECT_FALSE(mp.contains(key(kwds[0])));
    EXPECT_FALSE(mp.contains("stale"));
    EXPECT_EQ(mp.value(key(kwds[1])), CBusLgc::GtKwdClr(0));
    EXPECT_EQ(mp.value(key(kwds[9])), CBusLgc::GtKwdClr(8)) << "the ninth keyword with hits";
    EXPECT_EQ(mp.value(key(kwds[27])), CBusLgc::GtKwdClr(26));
    EXPECT_EQ(mp.value(key(kwds[28])), CBusLgc::GtKwdClr(0)) << "the 28th starts again";
    EXPECT_EQ(mp.value(key(kwds[29])), CBusLgc::GtKwdClr(1));
}

namespace {
// An address-verification library that answers what the test says and hands back fixed parts.
int gVrfyAns = 0;
// Starts at -1 so that a Vrfy that never ran would leave a value the test rejects.
int gModalDuring = -1;
int StCmp(int, const char*) { return 1; }
int Vrfy()
{
    // Saves the modal-dialog flag as the library sees it, so the test can require it to be raised
    // during verification.
    gModalDuring = GlblSt::MdlDlgOpnFlg.load();
    return gVrfyAns;
}
int GtCmp(int cmp, char* buf, int size)
{
    // The street answer packs two lines around one separator byte; the expected a1 and a2 show
    // that the business logic splits it there.
    const char* v = cmp == DMC_STREET ? "9 New St\xC4"
                                        "Apt 2"
                  : cmp == DMC_CITY  ? "Dallas"
                  : cmp == DMC_STATE ? "TX"
                  : cmp == DMC_ZIP   ? "75201"
                                     : "";
    // strncpy leaves no terminator when the source fills the buffer, so one is written at the end;
    // `size` must be at least 1.
    std::strncpy(buf, v, std::size_t(size) - 1);
    buf[size - 1] = 0;
    return 1;
}
}  // namespace

TEST_F(BusNavTest, AddressCheckWritesBackOnlyAVerifiedAddress)
{
    CGrdDb* db = mkSet(QString(), 1);
    ASSERT_NE(db, nullptr);
    CGrdDbStr* rws = db->GtGrdDbStr();
    QStringList before;
    rws->GtRw(0, before);
    before[22] = QStringLiteral("1 Old Rd");
    before[13] = QStringLiteral("Austin");
    rws->RplcRw(0, before);
    // The three library entry points, in order: set a component, verify, get a component.
    bus->StAddrVrfFns({&StCmp, &Vrfy, &GtCmp});

    // Neither 0 nor 12 counts as verified; only an answer of 1 writes back.
    for (const int ans : {0, 12}) {
        SCOPED_TRACE(ans);
        gVrfyAns = ans;
        QString a1, a2, cty, st, zip;
        EXPECT_EQ(bus->Chk4VerfAddr(0, a1, a2, cty, st, zip), 0);
        QStringList now;
        rws->GtRw(0, now);
        EXPECT_EQ(now, before) << "no cell changes";
        EXPECT_EQ(gModalDuring, 1);
        // The flag is lowered again once the check returns, whatever the answer.
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
    }
    gVrfyAns = 1;
    QString a1, a2, cty, st, zip;
    // An invalid row is refused before the library is asked anything.
    EXPECT_EQ(bus->Chk4VerfAddr(-1, a1, a2, cty, st, zip), 0);
    ASSERT_EQ(bus->Chk4VerfAddr(0, a1, a2, cty, st, zip), 1);
    EXPECT_EQ(a1, QStringLiteral("9 New St"));
    EXPECT_EQ(a2, QStringLiteral("Apt 2"));
    EXPECT_EQ(cty, QStringLiteral("Dallas"));
    EXPECT_EQ(zip, QStringLiteral("75201"));
    EXPECT_EQ(rws->GtClTxt(0, 22), QStringLiteral("9 New St"));
    EXPECT_EQ(rws->GtClTxt(0, 23), QStringLiteral("Apt 2"));
    EXPECT_EQ(rws->GtClTxt(0, 13), QStringLiteral("Dallas"));
    EXPECT_EQ(rws->GtClTxt(0, 14), QStringLiteral("TX"));
    EXPECT_EQ(rws->GtClTxt(0, 15), QStringLiteral("75201"));
    EXPECT_EQ(rws->GtClTxt(0, 10), QStringLiteral("F0")) << "other cells stay";
}

namespace {
// Every element operation succeeds and does nothing; only the document's identity matters to these
// tests.
struct FakeDoc : CPrvwDoc {
    int ClrElmt(const QByteArray&) override { return 1; }
    int StElmtInnrHtml(const QByteArray&, const QByteArray&) override { return 1; }
    int StElmtInnrHtmlIfEmpt(const QByteArray&, const QByteArray&) override { return 1; }
    int StElmtAttr(const QByteArray&, const QByteArray&, const QByteArray&) override { return 1; }
};
// Records the document and output path it is given, plus one line per build call; 41 and 42 tell
// which build ran, and the other services refuse with -1.
struct FakeBldr : CSnptBldrSvc {
    CPrvwDocPtr doc;
    QString pth;
    QStringList calls;
    int StHtmlDoc(CPrvwDocPtr d) override
    {
        // A null document is refused, and the one held before is kept.
        if (!d) return -1;
        doc = std::move(d);
        return 1;
    }
    void StOutPth(const QString& p) override { pth = p; }
    int BldSnptVw(const CFrmDtaMap& f, const QString& t, const CKwdClrMap& c, int a, int b) override
    {
        calls << QStringLiteral("snippet %1 %2 %3 %4 %5").arg(f.size()).arg(t).arg(c.size()).arg(a).arg(b);
        return 41;
    }
    int BldTxtVw(const CFrmDtaMap&, const QString& t, const CKwdClrMap&, int, int) override
    {
        calls << QStringLiteral("text %1").arg(t);
        return 42;
    }
    int BldKwdSnpt(const QString&) override { return -1; }
    int ShMoreSnt(int) override { return -1; }
    int ShMorePara(int) override { return -1; }
    int ShLessSnt(int) override { return -1; }
};
}  // namespace

TEST_F(BusNavTest, PreviewDocumentIsCountedAndHandedToTheSnippetBuilder)
{
    // Before a builder is installed, the application's own builder answers, and with no text it
    // gives -1.
    EXPECT_EQ(bus->BldSnptPg(QStringLiteral("/p.htm"), {}, QString(), {}, 0, 0), -1) << "the application's builder: no text";
    auto owned = std::make_unique<FakeBldr>();
    FakeBldr* bldr = owned.get();
    bus->StSnptBldr(std::move(owned));

    auto doc = std::make_shared<FakeDoc>();
    ASSERT_EQ(bus->StPrevwDoc(doc), 1);
    // StPrevwDoc both keeps the document and passes it to the builder, so three owners hold it.
    EXPECT_EQ(doc.use_count(), 3) << "the test, the business logic and the builder";
    CPrvwDocPtr got;
    bus->GtPrevwDoc(got);
    EXPECT_EQ(got, doc);
    EXPECT_EQ(doc.use_count(), 4) << "the caller got a counted reference";
    got.reset();

    auto doc2 = std::make_shared<FakeDoc>();
    ASSERT_EQ(bus->StPrevwDoc(doc2), 1);
    // The second document replaces the first in both holders, leaving only the test's reference.
    EXPECT_EQ(doc.use_count(), 1) << "the old document is released by both";

    const CFrmDtaMap frm{{1, QStringLiteral("Jo")}};
    CKwdClrMap clr;
    clr.insert("java", 5u);
    // The output path is set before the build, and the builder's result is returned as it is;
    // "snippet 1 txt 1 7 8" counts one form entry and one colour.
    EXPECT_EQ(bus->BldSnptPg(QStringLiteral("/p/Snippet.htm"), frm, QStringLiteral("txt"), clr, 7, 8), 41);
    EXPECT_EQ(bldr->pth, QStringLiteral("/p/Snippet.htm"));
    EXPECT_EQ(bldr->doc, doc2);
    EXPECT_EQ(bus->BldTxtPg(QStringLiteral("/p/Text.htm"), frm, QStringLiteral("t2"), clr, 0, 0), 42);
    EXPECT_EQ(bldr->pth, QStringLiteral("/p/Text.htm"));
    EXPECT_EQ(bldr->calls, (QStringList{"snippet 1 txt 1 7 8", "text t2"}));
}

// ---- Navigation --------------------------------------------------------------------------

class BusNvgTest : public BusFx {
protected:
    // Builds sets a (two rows), b (empty) and c (three rows), leaving c current at index 2; a gets
    // a stored name, row, run state and column map, and the view record is cleared so tests see
    // only their own calls.
    void SetUp() override
    {
        BusFx::SetUp();
        ASSERT_NE(a = mkSet(QStringLiteral("java"), 2), nullptr);
        ASSERT_NE(b = mkSet(QStringLiteral("nurse"), 0), nullptr);
        ASSERT_NE(c = mkSet(QStringLiteral("driver"), 3), nullptr);
        a->StFlNme(QStringLiteral("Saved A"));
        a->StLstSelRec(2);
        a->StRunSt(1);
        a->StUsrClmnMap({{28, QStringLiteral("Company")}});
        vws.curRec = 3;
        vws.l.clear();
    }
    int cur() const { return fct()->GtCurIdx(); }
    CGrdDb* a = nullptr;
    CGrdDb* b = nullptr;
    CGrdDb* c = nullptr;
};

TEST_F(BusNvgTest, BackAndForwardStopAtBothEnds)
{
    struct Row {
        const char* name;
        int start;
        int actn;
        int idx;
        int frc;
        int want;
        const char* log;
    };
    // Raw action codes 3, 4 and 5 are back, forward and open-by-index, as the row names show; 7 is
    // not an action, and -1 as an index means none.
    const Row rows[] = {
        {"forward at the last", 2, 4, -1, 0, 2, " -- HndBckBtn -- Current Grid db index is invalid -- "},
        {"back at the first", 0, 3, -1, 0, 0, " -- HndBckBtn -- Current Grid db index is invalid -- "},
        {"open beyond the list", 1, 5, 3, 0, 1, " -- HndBckBtn -- Current Grid db index is invalid -- "},
        {"open the current set", 1, 5, 1, 0, 1,
         " -- HndBckBtn -- Currently open result and the user is trying to open are same -- "},
        {"open without index", 1, 5, -1, 1, 1, " -- HndBckBtn -- Invalid Action Type or given Grid db store index -- "},
        {"unknown action", 1, 7, 0, 1, 1, " -- HndBckBtn -- Invalid Action Type or given Grid db store index -- "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fct()->StCurIdx(r.start);
        vws.l.clear();
        bus->HndBckBtn(r.actn, r.idx, r.frc);
        EXPECT_EQ(cur(), r.want);
        // Every set that is shown logs one "prep 1", so a count of 0 means the refusal showed
        // nothing.
        EXPECT_EQ(vws.count("prep 1"), 0) << "nothing shown: " << vws.join().toStdString();
        EXPECT_TRUE(log().contains(r.log));
    }
}

TEST_F(BusNvgTest, BackShowsThePreviousSetWithItsStoredState)
{
    StLstSvdVw(2);
    vws.fndRw = 1;
    bus->HndBckBtn(CBusLgc::kNvgBck, -1, 0);
    EXPECT_EQ(cur(), 1);
    EXPECT_EQ(c->GtLstSelRec(), 3) << "the set left keeps the grid's row";
    bus->HndBckBtn(CBusLgc::kNvgBck, -1, 0);
    ASSERT_EQ(cur(), 0);
    // Each set shown runs the same sequence of view calls; the second block restores a's stored
    // row, its name and its headings from its column map.
    EXPECT_EQ(vws.join().toStdString(),
              "chk saved|prep 1|rows 0|tool kwd 'nurse'|search box ''|sel rec 0|title ''|hdngs 0|show 1 2 0|reload user 0|"
              "reset sts|sel sts|"
              "chk saved|prep 1|rows 2|tool kwd 'java'|search box ''|sel rec 2|title 'Saved A'|hdngs 1|show 1 2 0|reload user 0|"
              "reset sts|sel sts");
    EXPECT_EQ(GlblSt::RsltsAvlFlg.load(), 1);
    EXPECT_EQ(GlblSt::GrdResCnt.load(), 2);
    EXPECT_EQ(GlblSt::PpdGrdFlg.load(), 1) << "the web-results flag of the set";
    EXPECT_EQ(GtSvdSrchResNme(), QStringLiteral("Saved A"));
    EXPECT_EQ(GtKwdStr(), QStringLiteral("java"));

    vws.l.clear();
    bus->HndBckBtn(CBusLgc::kNvgFwd, -1, 0);
    EXPECT_EQ(cur(), 1);
    // Moving forward onto the empty set b clears the results flag and the saved name.
    EXPECT_EQ(GlblSt::RsltsAvlFlg.load(), 0) << "the empty set shows nothing";
    EXPECT_EQ(GtSvdSrchResNme(), QString());
}

TEST_F(BusNvgTest, TheCurrentSetIsShownAgainOnlyWhenForced)
{
    bus->HndBckBtn(CBusLgc::kNvgIdx, 2, 0);
    EXPECT_EQ(vws.count("prep 1"), 0);
    bus->HndBckBtn(CBusLgc::kNvgIdx, 2, 1);
    EXPECT_EQ(cur(), 2);
    EXPECT_EQ(vws.count("prep 1"), 1);
    EXPECT_EQ(vws.count("rows 3"), 1);
}

TEST_F(BusNvgTest, NavigationNeedsItsWindows)
{
    struct Row {
        const char* name;
        bool FakeVws::*wnd;
        const char* log;
    };
    // Each row switches off one window through a member pointer, and switches it back on before
    // the next row, so only one window is missing at a time.
    const Row rows[] = {
        {"grid view", &FakeVws::grd, " -- HndBckBtn -- Invalid Grid view Pointer -- "},
        {"preview", &FakeVws::prv, " -- HndBckBtn -- Invalid preview pointer -- "},
        {"main window", &FakeVws::mn, " -- HndBckBtn -- Invalid mainframe pointer -- "},
        {"tool window", &FakeVws::tl, " -- HndBckBtn -- Invalid ToolDlg pointer -- "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        vws.*r.wnd = false;
        bus->HndBckBtn(CBusLgc::kNvgBck, -1, 0);
        vws.*r.wnd = true;
        EXPECT_EQ(cur(), 2);
        EXPECT_TRUE(log().contains(r.log));
    }
}

TEST_F(BusNvgTest, ARunningGrabKeepsTheGridOnItsSet)
{
    GlblSt::KwdColFlg = 0;
    // AllGrdStrGrbPrc adds a fourth set at index 3 and makes it current.
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);  // a fourth set that the run fills
    ASSERT_EQ(cur(), 3);
    GlblSt::GrbBsyFlg = 1;
    vws.l.clear();
    bus->HndBckBtn(CBusLgc::kNvgBck, -1, 0);
    EXPECT_EQ(cur(), 3);
    EXPECT_EQ(vws.count("prep 1"), 0);
    EXPECT_TRUE(log().contains(" -- HndBckBtn -- A run adds to the current result -- "));

    // Global flags outlive the test, so this one is lowered for the tests that follow.
    GlblSt::GrbBsyFlg = 0;
}

TEST_F(BusNvgTest, OnlyARunWithRecordsStillQueuedKeepsItsForwardSet)
{
    CQueueMgr mgr;
    bus->StQueMgr(&mgr);
    GlblSt::KwdColFlg = 0;
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);  // a fourth set, the run's
    const CGrdDb* runSet = bus->GtRunCtx()->trgt.get();
    ASSERT_EQ(fct()->GtGrdDbAt(3), runSet);
    // With index 1 current, sets 2 and 3 are both forward sets.
    fct()->StCurIdx(1);
    GlblSt::GrbBsyFlg = 1;

    // A record of the run still waits: its set stays, the other forward set goes.
    CQueueRec rec;
    // A queued record marks the run as still filling its set, so only c is dropped and the run's
    // set moves down to index 2.
    mgr.Add(rec);
    bus->DelAllFwdGrdDbPtrs();
    ASSERT_EQ(fct()->GtGrdDbCnt(), 3);
    EXPECT_EQ(fct()->GtGrdDbAt(2), runSet);

    // The run has ended and the next grab has set the busy flag before it publishes its
    // own context: the finished run's set is an ordinary forward set.
    mgr.ClrAll();
    // The busy flag is still raised, but with the queue empty the run's set goes like any other
    // forward set.
    bus->DelAllFwdGrdDbPtrs();
    EXPECT_EQ(fct()->GtGrdDbCnt(), 2);
    EXPECT_EQ(fct()->GtGrdDbAt(1), b);
    GlblSt::GrbBsyFlg = 0;
    // Detached before the local manager goes out of scope.
    bus->StQueMgr(nullptr);
}

TEST_F(BusNvgTest, ForwardSetsAreDroppedBeforeANewGrab)
{
    fct()->StCurIdx(0);
    StShwGrdBfrTrnsfr(0);
    bus->DelAllFwdGrdDbPtrs();
    // When results are not shown in the grid first, forward sets stay.
    EXPECT_EQ(fct()->GtGrdDbCnt(), 3) << "only when the results go to the grid first";

    StShwGrdBfrTrnsfr(1);
    bus->DelAllFwdGrdDbPtrs();
    ASSERT_EQ(fct()->GtGrdDbCnt(), 1);
    EXPECT_EQ(fct()->GtGrdDbAt(0), a);
    // After the drop, the headings are reloaded once and the position reads 0 of 1.
    EXPECT_EQ(vws.count("load hdngs"), 1);
    int at = -1, cnt = -1;
    bus->GtGrdDbNvgPos(at, cnt);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(cnt, 1);
}

TEST_F(BusNvgTest, TheFreshEmptySetGoesWithTheForwardSets)
{
    // New made set b current while c followed it.
    fct()->StCurIdx(1);
    // Marks b as a freshly made empty set; dropping forward sets removes it as well and clears the
    // flag.
    GlblSt::NwRsFlg = 1;
    bus->DelAllFwdGrdDbPtrs();
    EXPECT_EQ(GlblSt::NwRsFlg.load(), 0);
    ASSERT_EQ(fct()->GtGrdDbCnt(), 1) << "the empty fresh set and the set after it";
    EXPECT_EQ(fct()->GtGrdDbAt(0), a);
}

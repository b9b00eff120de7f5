/*
 * Tests two keyword-set lists, CKwdExLst and CQvKwdExLst, which load and save their records
 * through files placed under inWrk. Golden fixtures are loaded, checked field by field, then saved
 * over a removed copy and compared byte for byte. Other tests build records in memory, save them
 * and load them into a fresh list. Loading takes no path, so each test writes or copies its file
 * into the work folder first.
 */
#include "stores/CKwdExLst.h"
#include "stores/CQvKwdExLst.h"
#include "LstFlTestEnv.h"

using lsttest::inWrk;

namespace {
// Adds nothing to lsttest::ListFileTest; it only groups these tests under their own name.
struct KwdTest : lsttest::ListFileTest {};
}  // namespace

TEST_F(KwdTest, KeywordSetsGoldenFileRoundTrips)
{
    // Copies the fixture into the work folder under the name LdKwdSts reads.
    lsttest::putFixture("KeywordEx.ctg", "KeywordEx.ctg");
    CKwdExLst lst;
    ASSERT_EQ(lst.LdKwdSts(), 1);
    ASSERT_EQ(lst.GtKwdStCnt(), 2);
    KwdExRec r;
    ASSERT_EQ(lst.GtKwdSt(0, &r), 1);
    EXPECT_EQ(r.Tckd, 1);
    EXPECT_EQ(r.Nm, "Java");
    EXPECT_EQ(r.Kwds, "java, j2ee, \"spring boot\"");
    // A record without a colour field gets this same value.
    EXPECT_EQ(r.HltClr, 0x0080FFFF);
    EXPECT_EQ(r.Hlt, 1);
    ASSERT_EQ(lst.GtKwdSt(1, &r), 1);
    EXPECT_EQ(r.Nm, QString::fromUtf16(u"Sales \u20ac"));
    // Trailing blanks of the keyword text survive loading, unlike leading blanks of a name.
    EXPECT_EQ(r.Kwds, "quota  ");

    // Removing the loaded file first means the byte comparison sees only what SvKwdSts writes.
    QFile::remove(inWrk("KeywordEx.ctg"));
    ASSERT_EQ(lst.SvKwdSts(), 1);
    EXPECT_EQ(tltest::readBytes(inWrk("KeywordEx.ctg")), lsttest::fixtureBytes("KeywordEx.ctg"));
}

TEST_F(KwdTest, AlternateSetsGoldenFileRoundTripsInTheirOwnFieldOrder)
{
    lsttest::putFixture("QvKeywordEx.ctg", "QvKeywordEx.ctg");
    CQvKwdExLst lst;
    ASSERT_EQ(lst.LdKwdSts(), 1);
    ASSERT_EQ(lst.GtKwdStCnt(), 2);
    QvKwdExRec r;
    ASSERT_EQ(lst.GtKwdSt(0, &r), 1);
    EXPECT_EQ(r.MinCnt, 2);
    EXPECT_EQ(r.Nm, "C#");
    EXPECT_EQ(r.Kwds, "csharp, c sharp, .net");
    EXPECT_EQ(r.Flg, 1);
    EXPECT_EQ(r.HltClr, 0x0080FFFF);
    ASSERT_EQ(lst.GtKwdSt(1, &r), 1);
    // The flag is not narrowed to 0 or 1 on load.
    EXPECT_EQ(r.Flg, 7);  // kept as read
    EXPECT_EQ(r.HltClr, 65280);

    QFile::remove(inWrk("QvKeywordEx.ctg"));
    ASSERT_EQ(lst.SvKwdSts(), 1);
    EXPECT_EQ(tltest::readBytes(inWrk("QvKeywordEx.ctg")), lsttest::fixtureBytes("QvKeywordEx.ctg"));
}

TEST_F(KwdTest, SavedSetsComeBackUnchangedAndInOrder)
{
    CKwdExLst lst;
    std::vector<KwdExRec> recs(3);
    recs[0] = {1, "Alpha", "a, b", 0x0000FF, 1};
    recs[1] = {0, "Beta", QString(6600, 'z'), 0x0080FFFF, 0};  // cut to 6499 when added
    recs[2] = {1, QString::fromUtf16(u"\u00c9t\u00e9"), "x  ", 12, 0};
    for (const auto& r : recs) ASSERT_EQ(lst.AddKwdSt(&r), 1);
    ASSERT_EQ(lst.SvKwdSts(), 1);

    CKwdExLst back;
    ASSERT_EQ(back.LdKwdSts(), 1);
    ASSERT_EQ(back.GtKwdStCnt(), 3);
    for (int i = 0; i < 3; ++i) {
        KwdExRec want;
        // CpyKwdRec builds the expected record, so it must apply the same cut as AddKwdSt: Beta's
        // 6600 characters become 6499.
        CpyKwdRec(recs[static_cast<std::size_t>(i)], want);
        KwdExRec got;
        ASSERT_EQ(back.GtKwdSt(i, &got), 1);
        EXPECT_EQ(got.Tckd, want.Tckd) << i;
        EXPECT_EQ(got.Nm, want.Nm) << i;
        EXPECT_EQ(got.Kwds, want.Kwds) << i;
        EXPECT_EQ(got.HltClr, want.HltClr) << i;
        EXPECT_EQ(got.Hlt, want.Hlt) << i;
    }
    KwdExRec beta;
    ASSERT_EQ(back.GtKwdSt(1, &beta), 1);
    EXPECT_EQ(beta.Kwds.size(), 6499);
}

TEST_F(KwdTest, ShortRecordsTakeTheirDefaults)
{
    // A keyword-set record that stops after its name; an alternate set that stops after its keywords.
    ASSERT_TRUE(tltest::writeBytes(inWrk("KeywordEx.ctg"), "1\xA3\xA3\xA3\xA3 Ops\xA3\xA3\xA3\xA3$$##$$trailing"));
    // The alternate record holds a count of 3, the name "Go" and the keywords "golang", then ends,
    // so Flg and HltClr must fall back to their defaults.
    ASSERT_TRUE(tltest::writeBytes(inWrk("QvKeywordEx.ctg"), "3\xA3\xA3\xA3\xA3Go\xA3\xA3\xA3\xA3golang\xA3\xA3\xA3\xA3$$##$$"));
    CKwdExLst kw;
    ASSERT_EQ(kw.LdKwdSts(), 1);
    ASSERT_EQ(kw.GtKwdStCnt(), 1);
    KwdExRec k;
    ASSERT_EQ(kw.GtKwdSt(0, &k), 1);
    EXPECT_EQ(k.Tckd, 1);
    EXPECT_EQ(k.Nm, "Ops");  // blanks at the start of a field are dropped
    EXPECT_TRUE(k.Kwds.isEmpty());
    EXPECT_EQ(k.HltClr, 0x0080FFFF);
    // Hlt defaults to 0 even though Tckd was read as 1.
    EXPECT_EQ(k.Hlt, 0);

    CQvKwdExLst qv;
    ASSERT_EQ(qv.LdKwdSts(), 1);
    QvKwdExRec q;
    ASSERT_EQ(qv.GtKwdSt(0, &q), 1);
    EXPECT_EQ(q.MinCnt, 3);
    EXPECT_EQ(q.Kwds, "golang");
    EXPECT_EQ(q.Flg, 1);
    EXPECT_EQ(q.HltClr, 0x0080FFFF);
}

TEST_F(KwdTest, ListOperationsOnBothLists)
{
    CQvKwdExLst lst;
    QvKwdExRec r;
    r.Nm = "A";
    ASSERT_EQ(lst.AddKwdSt(&r), 1);
    r.Nm = "B";
    ASSERT_EQ(lst.AddKwdSt(&r), 1);
    // A null record is refused with -1, and the list still holds its two records.
    EXPECT_EQ(lst.AddKwdSt(nullptr), -1);
    // With two records the valid indices are 0 and 1, so -1 and 2 lie just outside on either side.
    for (const int idx : {-1, 2}) {
        EXPECT_EQ(lst.IsVldKwdStIdx(idx), 0);
        EXPECT_EQ(lst.StKwdSt(idx, &r), -1);
        EXPECT_EQ(lst.GtKwdSt(idx, &r), -1);
        EXPECT_EQ(lst.DelKwdSt(idx), -1);
    }
    // Deleting index 0 moves "B" down to index 0.
    ASSERT_EQ(lst.DelKwdSt(0), 1);
    QvKwdExRec out;
    ASSERT_EQ(lst.GtKwdSt(0, &out), 1);
    EXPECT_EQ(out.Nm, "B");
    EXPECT_EQ(lst.DelAllKwdSts(), 1);

    CKwdExLst kw;
    KwdExRec k;
    k.Nm = "  ";
    ASSERT_EQ(kw.AddKwdSt(&k), 1);
    QString txt;
    // The record is still in the list but is left out of the built text.
    ASSERT_EQ(kw.BldKwdStsTxt(txt), 1);
    EXPECT_TRUE(txt.isEmpty());  // a blank name is no record
    // Dstry empties the list, so the count drops to 0.
    kw.Dstry();
    EXPECT_EQ(kw.GtKwdStCnt(), 0);
}

// The record as it comes back after a save and a load into a fresh list.
template <class Lst, class Rec>
Rec svdAndLdd(const Rec& r)
{
    // Uses EXPECT rather than ASSERT because this helper returns a value.
    Lst lst;
    EXPECT_EQ(lst.AddKwdSt(&r), 1);
    EXPECT_EQ(lst.SvKwdSts(), 1);
    Lst back;
    EXPECT_EQ(back.LdKwdSts(), 1);
    Rec got;
    EXPECT_EQ(back.GtKwdSt(0, &got), 1);
    return got;
}

// Names and keyword texts ending in the field terminator's character come back whole in
// both keyword lists, and the numbers behind them keep their values.
TEST_F(KwdTest, TextsEndingInTheTerminatorsCharacterComeBackWhole)
{
    KwdExRec r;
    r.Tckd = 1;
    // The field separator is four U+00A3 characters, so a text ending in one or two of them could
    // run into the separator; the round trip shows that saving and loading keep them apart.
    r.Nm = u"Pound \u00a3"_qs;
    r.Kwds = u"sterling \u00a3\u00a3"_qs;
    r.HltClr = 77;
    r.Hlt = 1;
    const KwdExRec got = svdAndLdd<CKwdExLst>(r);
    EXPECT_EQ(got.Tckd, 1);
    EXPECT_EQ(got.Nm, r.Nm);
    EXPECT_EQ(got.Kwds, r.Kwds);
    EXPECT_EQ(got.HltClr, 77);
    EXPECT_EQ(got.Hlt, 1);

    QvKwdExRec q;
    q.MinCnt = 4;
    q.Nm = u"\u00a3"_qs;
    q.Kwds = u"quid \u00a3"_qs;
    q.Flg = 0;
    q.HltClr = 9;
    const QvKwdExRec qGot = svdAndLdd<CQvKwdExLst>(q);
    EXPECT_EQ(qGot.MinCnt, 4);
    EXPECT_EQ(qGot.Nm, q.Nm);
    EXPECT_EQ(qGot.Kwds, q.Kwds);
    EXPECT_EQ(qGot.Flg, 0);
    EXPECT_EQ(qGot.HltClr, 9);
}

// The keyword text joins its keywords with the bytes that end a field in these files: several
// keywords, an empty text and a blank line inside come back whole, and so do the name and the
// numbers around them.
TEST_F(KwdTest, KeywordTextsHoldingTheSeparatorComeBackWhole)
{
    // Matches the \xA3 bytes that divide fields in the raw files written by
    // ShortRecordsTakeTheirDefaults.
    const QString sep(4, QChar(0xA3));
    struct Case {
        const char* name;
        QString nm;
        QString kwds;
    };
    const Case cases[] = {
        {"three keywords", u"Java"_qs, u"spring"_qs + sep + u"maven"_qs + sep + u"gradle"_qs},
        {"no keyword", u"Perl"_qs, QString()},
        {"no keyword behind a name ending in the character", u"Pound \u00a3"_qs, QString()},
        {"an empty line between keywords", u"Go"_qs, u"go"_qs + sep + sep + u"golang"_qs},
        {"a keyword ending in the character", u"Go"_qs, u"go"_qs + sep + u"quid \u00a3"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is sent through both lists with the same name and keyword text.
        const KwdExRec got = svdAndLdd<CKwdExLst>(KwdExRec{1, c.nm, c.kwds, 77, 1});
        EXPECT_EQ(got.Tckd, 1);
        EXPECT_EQ(got.Nm, c.nm);
        EXPECT_EQ(got.Kwds, c.kwds);
        EXPECT_EQ(got.HltClr, 77);
        EXPECT_EQ(got.Hlt, 1);
        // The brace order is Flg, MinCnt, Nm, Kwds, HltClr, as the checks below show, while the
        // file writes the count first.
        const QvKwdExRec qGot = svdAndLdd<CQvKwdExLst>(QvKwdExRec{0, 3, c.nm, c.kwds, 9});
        EXPECT_EQ(qGot.MinCnt, 3);
        EXPECT_EQ(qGot.Nm, c.nm);
        EXPECT_EQ(qGot.Kwds, c.kwds);
        EXPECT_EQ(qGot.Flg, 0);
        EXPECT_EQ(qGot.HltClr, 9);
    }
}

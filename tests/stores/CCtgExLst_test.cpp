/*
 * Tests the category list kept in CategoryEx.ctg in the working folder. Loading creates a missing
 * file, appends what it reads to the records already in memory, and skips damaged records. Saving
 * must reproduce the fixture byte for byte, leave out blank names, trim names and cut long texts.
 * Index and null checks are covered, along with the single-record text functions PrsCtgRec,
 * FrmtCtgRec and CpyCtgRec. Throughout, 1 means success and -1 means refused.
 */
#include "stores/CCtgExLst.h"
#include "LstFlTestEnv.h"

#include <QDir>

using lsttest::inWrk;

namespace {
struct CtgTest : lsttest::ListFileTest {};

// Only the name is set; every other field keeps CtgExRec's default.
CtgExRec rec(const QString& name)
{
    CtgExRec r;
    r.Nm = name;
    return r;
}
}  // namespace

TEST_F(CtgTest, MissingFileIsCreatedEmpty)
{
    CCtgExLst lst;
    EXPECT_EQ(lst.LdCtgs(), 1);
    EXPECT_EQ(lst.GtCtgCnt(), 0);
    EXPECT_TRUE(QFile::exists(inWrk("CategoryEx.ctg")));
    // An empty list saves as an empty file: no end marker, no NUL.
    EXPECT_EQ(tltest::readBytes(inWrk("CategoryEx.ctg")), QByteArray());
    QString path;
    EXPECT_EQ(lst.GtFlPth(path), 1);
    EXPECT_EQ(path, inWrk("CategoryEx.ctg"));
}

TEST_F(CtgTest, GoldenFileLoadsAndSavesByteForByte)
{
    lsttest::putFixture("CategoryEx.ctg", "CategoryEx.ctg");
    CCtgExLst lst;
    ASSERT_EQ(lst.LdCtgs(), 1);
    ASSERT_EQ(lst.GtCtgCnt(), 2);

    CtgExRec r;
    ASSERT_EQ(lst.GtCtg(0, &r), 1);
    EXPECT_EQ(r.Nm, "Nurse");
    EXPECT_EQ(r.Tckd, 1);
    EXPECT_EQ(r.HltClr, 0x00FFFF00);
    EXPECT_EQ(r.MstKwds, "rn icu");
    EXPECT_EQ(r.MinCnt, 2);
    EXPECT_EQ(r.NcKwds, "triage");
    EXPECT_EQ(r.Hlt, 0);
    ASSERT_EQ(lst.GtCtg(1, &r), 1);
    EXPECT_EQ(r.Nm, QString::fromUtf16(u"Caf\u00e9 Manager"));
    EXPECT_EQ(r.Tckd, 0);
    EXPECT_EQ(r.HltClr, 255);
    EXPECT_EQ(r.MstKwds, "espresso latte  ");  // trailing blanks of a text field stay
    EXPECT_EQ(r.NcKwds, QString::fromUtf16(u"cash\u00bbtill"));
    EXPECT_EQ(r.Hlt, 1);

    // The file is removed first, so the byte comparison checks only what SvCtgs itself wrote.
    QFile::remove(inWrk("CategoryEx.ctg"));
    ASSERT_EQ(lst.SvCtgs(), 1);
    EXPECT_EQ(tltest::readBytes(inWrk("CategoryEx.ctg")), lsttest::fixtureBytes("CategoryEx.ctg"));
}

TEST_F(CtgTest, DamagedRecordsKeepDefaultsAndLostTerminatorIsIgnored)
{
    lsttest::putFixture("CategoryEx-damaged.ctg", "CategoryEx.ctg");
    CCtgExLst lst;
    ASSERT_EQ(lst.LdCtgs(), 1);
    ASSERT_EQ(lst.GtCtgCnt(), 2);  // the blank record, the unterminated one and all after NUL are gone

    CtgExRec r;
    // The 99 shows that GtCtg overwrites every field, including those the damaged record lacked.
    r.Tckd = 99;
    ASSERT_EQ(lst.GtCtg(0, &r), 1);
    EXPECT_EQ(r.Nm, "Nurse");
    EXPECT_EQ(r.Tckd, 1);
    EXPECT_EQ(r.HltClr, 0x00FFFF00);
    EXPECT_EQ(r.MinCnt, 0);
    EXPECT_EQ(r.Hlt, 0);
    EXPECT_TRUE(r.MstKwds.isEmpty());
    EXPECT_TRUE(r.NcKwds.isEmpty());

    ASSERT_EQ(lst.GtCtg(1, &r), 1);
    EXPECT_EQ(r.Nm, "Porter");
    EXPECT_EQ(r.Tckd, 0);  // " x1 " is no number
    EXPECT_EQ(r.HltClr, 0x00FFFF00);
}

TEST_F(CtgTest, LoadAppendsToTheList)
{
    lsttest::putFixture("CategoryEx.ctg", "CategoryEx.ctg");
    CCtgExLst lst;
    const CtgExRec first = rec("First");
    ASSERT_EQ(lst.AddCtg(&first), 1);
    ASSERT_EQ(lst.LdCtgs(), 1);
    // 1 added plus 2 loaded gives 3, because LdCtgs appends. DelAllCtgs returns the number it
    // removed.
    EXPECT_EQ(lst.GtCtgCnt(), 3);
    EXPECT_EQ(lst.DelAllCtgs(), 3);
    EXPECT_EQ(lst.GtCtgCnt(), 0);
}

TEST_F(CtgTest, SaveLeavesOutBlankNamesTrimsNamesAndCutsLongTexts)
{
    CCtgExLst lst;
    CtgExRec blank = rec("   ");
    CtgExRec padded = rec("  Welder \t");
    padded.MstKwds = QString(7000, 'k');
    CtgExRec longName = rec(QString(1400, 'n'));
    for (const CtgExRec* r : {&blank, &padded, &longName}) ASSERT_EQ(lst.AddCtg(r), 1);

    CtgExRec out;
    ASSERT_EQ(lst.GtCtg(2, &out), 1);
    // Names are cut on adding: 1400 characters become 1299.
    EXPECT_EQ(out.Nm.size(), 1299);
    ASSERT_EQ(lst.GtCtg(1, &out), 1);
    // Keyword texts are cut too: 7000 characters become 6499.
    EXPECT_EQ(out.MstKwds.size(), 6499);

    ASSERT_EQ(lst.SvCtgs(), 1);
    CCtgExLst back;
    ASSERT_EQ(back.LdCtgs(), 1);
    // Of the three records, the blank-named one is not saved, so 2 come back, and "  Welder \t"
    // returns as "Welder".
    ASSERT_EQ(back.GtCtgCnt(), 2);
    ASSERT_EQ(back.GtCtg(0, &out), 1);
    EXPECT_EQ(out.Nm, "Welder");
    EXPECT_EQ(out.MstKwds, QString(6499, 'k'));
    ASSERT_EQ(back.GtCtg(1, &out), 1);
    EXPECT_EQ(out.Nm, QString(1299, 'n'));

    const QByteArray bytes = tltest::readBytes(inWrk("CategoryEx.ctg"));
    // The default colour 0x00FFFF00 is written in decimal as 16776960, and each field is followed
    // by four terminator characters.
    EXPECT_TRUE(bytes.startsWith("Welder\xA5\xA5\xA5\xA5" "1\xA5\xA5\xA5\xA5" "16776960\xA5\xA5\xA5\xA5"));
    // The file ends with the last field's terminator, the end marker and a NUL.
    EXPECT_TRUE(bytes.endsWith(QByteArray("0\xA5\xA5\xA5\xA5##$$##") + '\0'));
}

TEST_F(CtgTest, BadIndexesAndNullRecordsAreRefused)
{
    CCtgExLst lst;
    const CtgExRec a = rec("A");
    const CtgExRec b = rec("B");
    ASSERT_EQ(lst.AddCtg(&a), 1);
    ASSERT_EQ(lst.AddCtg(&b), 1);
    EXPECT_EQ(lst.AddCtg(nullptr), -1);

    CtgExRec out;
    for (const int idx : {-1, 2}) {
        // -1 and 2 (the count) both lie outside the list. Each call is refused with -1, and the
        // count stays 2.
        EXPECT_EQ(lst.IsVldIdx(idx), 0) << idx;
        EXPECT_EQ(lst.StCtg(idx, &a), -1) << idx;
        EXPECT_EQ(lst.GtCtg(idx, &out), -1) << idx;
        EXPECT_EQ(lst.DelCtg(idx), -1) << idx;
    }
    EXPECT_EQ(lst.StCtg(0, nullptr), -1);
    EXPECT_EQ(lst.GtCtg(0, nullptr), -1);
    EXPECT_EQ(lst.GtCtgCnt(), 2);

    // Overwrite, then delete: later records move up.
    CtgExRec c = rec("C");
    c.MinCnt = 4;
    ASSERT_EQ(lst.StCtg(0, &c), 1);
    // Changing c after StCtg does not reach the stored record, because the list keeps its own
    // copy.
    c.Nm = "changed after the copy";
    ASSERT_EQ(lst.GtCtg(0, &out), 1);
    EXPECT_EQ(out.Nm, "C");
    EXPECT_EQ(out.MinCnt, 4);
    // Deleting index 0 moves "B" up into index 0.
    ASSERT_EQ(lst.DelCtg(0), 1);
    ASSERT_EQ(lst.GtCtg(0, &out), 1);
    EXPECT_EQ(out.Nm, "B");
    EXPECT_EQ(lst.GtCtgCnt(), 1);
}

TEST_F(CtgTest, UnwritableFileIsReportedAndUnreadableOneRefused)
{
    // A folder in the file's place can be neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(inWrk("CategoryEx.ctg")));
    CCtgExLst lst;
    const CtgExRec a = rec("A");
    ASSERT_EQ(lst.AddCtg(&a), 1);
    // Both calls report -1, and the record in memory survives the failed load.
    EXPECT_EQ(lst.SvCtgs(), -1);
    EXPECT_EQ(lst.LdCtgs(), -1);
    EXPECT_EQ(lst.GtCtgCnt(), 1);
}

TEST(CtgRecText, ParseAndFormatOneRecord)
{
    CCtgExLst lst;
    CtgExRec r;
    // Empty text is refused.
    EXPECT_EQ(lst.PrsCtgRec(u"", r), -1);
    // Blanks around a number are accepted (" 7 " reads as 7). The keyword field has no terminator,
    // so it stays at its default.
    ASSERT_EQ(lst.PrsCtgRec(u"Nurse\u00a5\u00a5\u00a5\u00a5  0\u00a5\u00a5\u00a5\u00a5 7 \u00a5\u00a5\u00a5\u00a5  icu", r), 1);
    EXPECT_EQ(r.Nm, "Nurse");
    EXPECT_EQ(r.Tckd, 0);
    EXPECT_EQ(r.HltClr, 7);
    EXPECT_TRUE(r.MstKwds.isEmpty());  // no terminator: default
    // A name of blanks formats to an empty text.
    EXPECT_EQ(lst.FrmtCtgRec(rec(" ")), QString());
    CtgExRec cut;
    // CpyCtgRec applies the same 1299-character cut.
    CpyCtgRec(rec(QString(1300, 'x')), cut);
    EXPECT_EQ(cut.Nm.size(), 1299);
}

// Texts that end in the field terminator's character, or begin with it after a number,
// come back whole, and the fields behind them keep their values.
TEST_F(CtgTest, TextsEndingInTheTerminatorsCharacterComeBackWhole)
{
    CCtgExLst lst;
    // This name ends in the terminator's character, and the keyword texts begin or end with it.
    // The "Next" record checks that the boundary between records is still found.
    CtgExRec yen = rec(u"Yen \u00a5"_qs);
    yen.Tckd = 1;
    yen.HltClr = 255;
    yen.MstKwds = u"\u00a5cash \u00a5\u00a5"_qs;
    yen.MinCnt = 3;
    yen.NcKwds = u"tip\u00a5"_qs;
    yen.Hlt = 1;
    ASSERT_EQ(lst.AddCtg(&yen), 1);
    CtgExRec next = rec(u"Next"_qs);
    next.Tckd = 0;
    ASSERT_EQ(lst.AddCtg(&next), 1);
    ASSERT_EQ(lst.SvCtgs(), 1);

    CCtgExLst back;
    ASSERT_EQ(back.LdCtgs(), 1);
    ASSERT_EQ(back.GtCtgCnt(), 2);
    CtgExRec r;
    ASSERT_EQ(back.GtCtg(0, &r), 1);
    EXPECT_EQ(r.Nm, yen.Nm);
    EXPECT_EQ(r.Tckd, 1);
    EXPECT_EQ(r.HltClr, 255);
    EXPECT_EQ(r.MstKwds, yen.MstKwds);
    EXPECT_EQ(r.MinCnt, 3);
    EXPECT_EQ(r.NcKwds, yen.NcKwds);
    EXPECT_EQ(r.Hlt, 1);
    ASSERT_EQ(back.GtCtg(1, &r), 1);
    EXPECT_EQ(r.Nm, "Next");
    EXPECT_EQ(r.Tckd, 0);
}

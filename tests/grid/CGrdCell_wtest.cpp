// The grid's cell value, its pointer list, locale-free numbers and the default sort order.
#include "grid/CGrdCell.h"
#include "grid/CGrdPtrList.h"
#include "grid/CGrdWnd.h"
#include "grid/GrdNum.h"

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A cell built with no arguments has no property flags set, the text data type, the system window
// colours and null text. For such a cell, GtLbl and GtJnInfo return 1 and the label pointer is
// null.
TEST(CGrdCell, NewCellReportsDefaults)
{
    const CGrdCell c;
    EXPECT_EQ(c.GtPrpFlgs(), 0u);
    EXPECT_EQ(c.GtDtaTyp(), CGrdCell::kDtaTxt);
    EXPECT_EQ(c.GtTxtClr(), ColorRef::sys(ColorRef::Sys::WindowText));
    EXPECT_EQ(c.GtBkClr(), ColorRef::sys(ColorRef::Sys::Window));
    EXPECT_EQ(c.GtCellTyp(), 0);
    EXPECT_TRUE(c.GtTxt().isNull());
    EXPECT_EQ(c.GtTxtLen(), 0);
    QString lbl;
    EXPECT_EQ(c.GtLbl(lbl), 1);
    EXPECT_EQ(c.GtLbl(), nullptr);
    bool orgn = false;
    int co = 0, ro = 0;
    EXPECT_EQ(c.GtJnInfo(orgn, co, ro), 1);
}

TEST(CGrdCell, AddInfoKeepsTargetPropertiesCpyInfoReplacesThem)
{
    CGrdCell clr;
    clr.StBkClr(ColorRef::rgb(1, 2, 3));
    CGrdCell txt;
    txt.StTxt("abc");

    CGrdCell added = txt;
    // AddInfoTo merges only the properties set on the source into the target, so the target keeps
    // its text. CpyInfoTo replaces the target's properties entirely, leaving only kBkClr set and
    // the text null.
    clr.AddInfoTo(added);
    EXPECT_EQ(added.GtTxt(), "abc");
    EXPECT_EQ(added.GtBkClr(), ColorRef::rgb(1, 2, 3));

    CGrdCell copied = txt;
    clr.CpyInfoTo(copied);
    EXPECT_FALSE(copied.IsPrpSt(CGrdCell::kTxt));
    EXPECT_TRUE(copied.GtTxt().isNull());
    EXPECT_EQ(copied.GtPrpFlgs(), CGrdCell::kBkClr);

    // The data block is a copy of its own.
    CGrdCell blk;
    blk.StDtaBlk(QByteArray("xyz"));
    CGrdCell tgt;
    tgt.CpyInfoFrm(blk);
    EXPECT_EQ(tgt.GtDtaBlk(), QByteArray("xyz"));
    EXPECT_NE(tgt.GtDtaBlk().constData(), blk.GtDtaBlk().constData());
}

TEST(CGrdCell, StBmpWithNoneClearsTheBit)
{
    QPixmap pm(4, 4);
    pm.fill(Qt::red);
    CGrdCell c;
    c.StBmp(&pm);
    EXPECT_TRUE(c.IsPrpSt(CGrdCell::kBmp));
    ASSERT_NE(c.GtBmp(), nullptr);
    // Passing a null pixmap clears the kBmp flag as well as the pointer.
    c.StBmp(nullptr);
    EXPECT_FALSE(c.IsPrpSt(CGrdCell::kBmp));
    EXPECT_EQ(c.GtBmp(), nullptr);
}

TEST(CGrdCell, StNumWithAndWithoutDecimals)
{
    struct Row {
        const char* name;
        double v;
        int dcmls;
        const char* txt;
    } rows[] = {
        {"six decimals by default", 2.5, -1, "2.500000"},
        {"two decimals", 2.5, 2, "2.50"},
        {"no decimals rounds", 2.6, 0, "3"},
        {"negative", -1234.125, 1, "-1234.1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CGrdCell c;
        // A dcmls of -1 means StDcmls is never called, so the six-decimal default applies. With 0
        // decimals, 2.6 rounds to "3"; with 1 decimal, -1234.125 gives "-1234.1".
        if (r.dcmls >= 0) c.StDcmls(r.dcmls);
        c.StNum(r.v);
        EXPECT_EQ(c.GtTxt(), QString::fromLatin1(r.txt));
        EXPECT_EQ(c.GtDtaTyp(), CGrdCell::kDtaNum);
    }
}

TEST(CGrdCell, GtNumAndGtBoolReadTheText)
{
    struct Row {
        const char* txt;
        int bl;
        double num;
    } rows[] = {
        {"True", 1, 0}, {"t", 1, 0},    {"1", 1, 1},        {"-3", 1, -3},      {"", 0, 0},
        {"0", 0, 0},    {"no", 0, 0},   {"  7x", 1, 7},     {"2.5e2", 1, 250},  {"+.5", 0, 0.5},
        {"--1", 0, 0},  {"1,5", 1, 1},  {"1e999", 1, HUGE_VAL},
    };
    // The rows expect GtNum to read a leading number, skipping leading spaces and stopping at the
    // first character it cannot use: "  7x" gives 7 and "1,5" gives 1. An overflow such as "1e999"
    // gives HUGE_VAL. GtBool, as the rows expect, is true for text starting with t or T or with a
    // nonzero integer, but false for "+.5", "--1", "no" and empty text.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.txt);
        CGrdCell c;
        c.StTxt(QString::fromLatin1(r.txt));
        EXPECT_EQ(c.GtBool(), r.bl);
        EXPECT_EQ(c.GtNum(), r.num);
    }
    // A cell with no text reads as 0 both as a number and as a boolean.
    EXPECT_EQ(CGrdCell().GtNum(), 0.0);
    EXPECT_EQ(CGrdCell().GtBool(), 0);
    CGrdCell b;
    b.StBool(true);
    EXPECT_EQ(b.GtTxt(), "1");
    EXPECT_EQ(b.GtDtaTyp(), CGrdCell::kDtaBool);
}

TEST(CGrdPtrList, FirstFreeEntryAndGrowthByTen)
{
    CGrdPtrList<int> lst;
    std::array<int, 12> vals{};
    EXPECT_EQ(lst.Ad(&vals[0], 7), 0);
    // Ad returns the index it filled. The eleventh Ad grows the allocation from 10 to 20.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(lst.Ad(&vals[std::size_t(i)], i), i);
    EXPECT_EQ(lst.GtAlloc(), 10);
    EXPECT_EQ(lst.Ad(&vals[10], 0), 10);
    EXPECT_EQ(lst.GtAlloc(), 20);
    EXPECT_EQ(lst.GtCnt(), 11);
    EXPECT_EQ(lst.GtPtr(0), &vals[0]);
    // GtPtr returns null for any index past the used count, whether it lies inside or outside the
    // allocation, and for negative indexes. GtPrm likewise returns 0 out of range.
    EXPECT_EQ(lst.GtPtr(11), nullptr);
    EXPECT_EQ(lst.GtPtr(-1), nullptr);
    EXPECT_EQ(lst.GtPtr(25), nullptr);
    EXPECT_EQ(lst.GtPrm(0), 7);
    EXPECT_EQ(lst.GtPrm(99), 0);
    EXPECT_EQ(lst.StPrm(0, 3), 0);
    EXPECT_EQ(lst.GtPrm(0), 3);
    // Index 15 lies inside the allocation of 20 but past the count of 11, giving 2. Index 20 lies
    // past the allocation, giving 1.
    EXPECT_EQ(lst.StPrm(15, 1), 2);
    EXPECT_EQ(lst.StPrm(20, 1), 1);
}

// A null t leaves the cell's text null, which the "no text" sort rows depend on. The returned
// address is what DfltSortCmp takes.
const CGrdCell* Txt(CGrdCell& c, const char* t, int dtaTyp = CGrdCell::kDtaTxt)
{
    if (t) c.StTxt(QString::fromUtf8(t));
    c.StDtaTyp(dtaTyp);
    return &c;
}

TEST(CGrdWnd, DefaultSortComparison)
{
    struct Row {
        const char* name;
        bool have1, have2;
        const char *t1, *t2;
        int typ;
        int flgs;
        int want;
    } rows[] = {
        {"two missing", false, false, nullptr, nullptr, 1, 0, 0},
        {"missing first", false, true, nullptr, "a", 1, 0, -1},
        {"missing second", true, false, "a", nullptr, 1, 0, 1},
        {"no text before text", true, true, nullptr, "a", 1, 0, -1},
        {"no text before text, number type", true, true, nullptr, "1", 2, 0, -1},
        {"no text before text, descending", true, true, nullptr, "a", 1, 2, 1},
        {"two without text", true, true, nullptr, nullptr, 1, 0, 0},
        {"numbers by value", true, true, "10", "9", 2, 0, 1},
        {"booleans by value", true, true, "0", "1", 3, 0, -1},
        {"type 5 by value", true, true, "2.50", "2.5", 5, 0, 0},
        {"numbers descending", true, true, "10", "9", 2, 2, -1},
        {"texts byte-wise", true, true, "10", "9", 1, 0, -1},
        {"upper case before lower", true, true, "B", "a", 1, 0, -1},
        {"Windows-1252 byte order", true, true, "\xE2\x82\xAC", "\xC3\xA9", 1, 0, -1},  // euro 0x80 < e-acute 0xE9
        {"equal", true, true, "x", "x", 1, 0, 0},
        {"a shorter prefix first", true, true, "ab", "abc", 1, 0, -1},
        {"outside Windows-1252 sorts as '?'", true, true, "\xE4\xB8\xAD", "@", 1, 0, -1},
        {"two characters that both become '?'", true, true, "\xE4\xB8\xAD", "\xE6\x96\x87", 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CGrdCell a, b;
        const CGrdCell* pa = r.have1 ? Txt(a, r.t1, r.typ) : nullptr;
        const CGrdCell* pb = r.have2 ? Txt(b, r.t2, r.typ) : nullptr;
        // A missing cell sorts before a present one, and a cell without text before one with text;
        // flag 2 flips that order. Typed cells compare by value, so "10" comes after "9" as
        // numbers but before it as text. Text compares by Windows-1252 bytes: "B" precedes "a",
        // and characters outside that code page all become '?' and compare equal.
        EXPECT_EQ(CGrdWnd::DfltSortCmp(pa, pb, r.flgs), r.want);
    }
}

// Qt sets the C library's locale from the environment; numbers must not follow it.
class DecimalCommaLocale : public testing::Test {
protected:
    // localedef builds a decimal-comma locale into the temporary directory, and LOCPATH points the
    // C library at it. If either step fails, the test is skipped rather than failed. The snprintf
    // check proves that printf now writes a comma.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QProcess p;
        p.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                              QStringLiteral("UTF-8"), m_dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) GTEST_SKIP() << "cannot build a decimal-comma locale";
        setenv("LOCPATH", m_dir.path().toLocal8Bit().constData(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "decimal-comma locale not available";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%f", 2.5);
        ASSERT_STREQ(buf, "2,500000");
    }
    void TearDown() override
    {
        // Back to the C locale so later tests format with '.'.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    QTemporaryDir m_dir;
};

TEST_F(DecimalCommaLocale, NumbersStayLocaleFree)
{
    CGrdCell c;
    c.StNum(2.5);
    EXPECT_EQ(c.GtTxt(), "2.500000");
    EXPECT_EQ(c.GtNum(), 2.5);
    c.StDcmls(2);
    c.StNum(1234.5);
    EXPECT_EQ(c.GtTxt(), "1234.50");
    EXPECT_EQ(GrdNum::RdNum(u"0.75"), 0.75);
    CGrdCell a, b;
    // "2.5" must compare above "2.25" as a number. If parsing followed the comma locale and
    // stopped at '.', both would read as 2 and compare equal.
    EXPECT_EQ(CGrdWnd::DfltSortCmp(Txt(a, "2.5", 2), Txt(b, "2.25", 2), 0), 1);
}

}  // namespace

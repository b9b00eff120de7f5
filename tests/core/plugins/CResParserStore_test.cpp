/*
 * Checks CResParserStore against a table of recording functions, each of which logs its arguments
 * into g_seen under a numeric prefix, so the expected strings show exactly what the store passed
 * on. The store adds fixed extra arguments, sends texts to the library in Windows-1252, computes
 * and clamps text lengths, maps field types to library selectors and terminates the library's
 * answers. A store whose library file is missing, or whose table is empty, answers defaults
 * instead of calling anything.
 */
#include "core/plugins/CResParserStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// What the fake parser saw.
struct Seen {
    std::vector<std::string> calls;
    std::vector<int> selectors;
};
Seen g_seen;

// Null shows as <null>, so the expectations below, which never contain it, prove that every string
// argument arrived non-null, even from PrsTxt(nullptr).
std::string str(const char* s) { return s ? s : "<null>"; }

int fPrsFl(const char* p, int mode, const char* x)
{
    g_seen.calls.push_back("1:" + str(p) + "," + std::to_string(mode) + "," + str(x));
    return 11;
}
int fPrsEml(const char* a, const char* b, const char* c, int d, int e, const char* x)
{
    g_seen.calls.push_back("2:" + str(a) + "," + str(b) + "," + str(c) + "," + std::to_string(d) + "," +
                           std::to_string(e) + "," + str(x));
    return 12;
}
int fGtFld(int sel, char* buf, int size)
{
    g_seen.selectors.push_back(sel);
    // The store must terminate this answer itself: an 8-byte buffer comes back as seven x's.
    std::memset(buf, 'x', static_cast<std::size_t>(size));  // fills to the brim, unterminated
    return 0;
}
int fIsRsmFl(const char* p, int kind, const char* x)
{
    g_seen.calls.push_back("7:" + str(p) + "," + std::to_string(kind) + "," + str(x));
    return 2;
}
int fPrsTxt(const char* t, int len, int mode, int r)
{
    g_seen.calls.push_back("8:" + str(t) + "," + std::to_string(len) + "," + std::to_string(mode) + "," +
                           std::to_string(r));
    return 18;
}
int fIsRsmTxt(const char* t, int kind, const char* x)
{
    g_seen.calls.push_back("9:" + str(t) + "," + std::to_string(kind) + "," + str(x));
    return 3;
}
int fStTxt(const char* t, int len, int r)
{
    // Reads exactly len bytes of the text, so a length longer than the text would read past it.
    g_seen.calls.push_back("10:" + std::string(t, static_cast<std::size_t>(len)) + "," + std::to_string(len) + "," +
                           std::to_string(r));
    return 0;
}

CResParserDll::Tbl fullTbl()
{
    CResParserDll::Tbl t;
    t.prsFl = fPrsFl;
    t.prsEml = fPrsEml;
    t.gtFld = fGtFld;
    t.isRsmFl = fIsRsmFl;
    t.prsTxt = fPrsTxt;
    t.isRsmTxt = fIsRsmTxt;
    t.stTxt = fStTxt;
    return t;
}

class CResParserStoreTest : public ::testing::Test {
protected:
    // Reset before each test so the logged calls start empty.
    void SetUp() override { g_seen = {}; }
};
}  // namespace

TEST_F(CResParserStoreTest, PassesEachCallToItsOrdinalWithTheFixedExtraArguments)
{
    CResParserStore s(fullTbl());
    EXPECT_EQ(s.IsRsmFl(QStringLiteral("/w/Tempconvert.txt"), 2), 2);
    EXPECT_EQ(s.IsRsmTxt("Jane Doe", 32), 3);
    EXPECT_EQ(s.StTxt(QStringLiteral("/r/cv.doc"), 9), 0);
    EXPECT_EQ(s.PrsFl(QStringLiteral("/w/a.txt"), 1), 11);
    EXPECT_EQ(s.PrsEml(QStringLiteral("/m/1.eml"), QStringLiteral("/w/a.txt"), QStringLiteral("Résumé"), 2, 3, ""), 12);
    EXPECT_EQ(s.PrsTxt("Jane", 1), 18);
    EXPECT_EQ(s.PrsTxt(nullptr, 1), 18);
    // PrsTxt sends the text's own length, 4 for Jane, and a null text goes as an empty one of
    // length 0; the trailing 0 and the empty last string are the fixed extras.
    const std::vector<std::string> want = {
        "7:/w/Tempconvert.txt,2,",
        "9:Jane Doe,32,",
        "10:/r/cv.doc,9,0",
        "1:/w/a.txt,1,",
        "2:/m/1.eml,/w/a.txt,R\xE9sum\xE9,2,3,",  // texts reach the library as Windows-1252
        "8:Jane,4,1,0",
        "8:,0,1,0",
    };
    EXPECT_EQ(g_seen.calls, want);
}

TEST_F(CResParserStoreTest, TextLengthIsCutToTheTextSoTheLibraryNeverReadsPastIt)
{
    CResParserStore s(fullTbl());
    s.StTxt(QStringLiteral("abc"), 1000);
    s.StTxt(QStringLiteral("abc"), -4);
    // A length of 1000 is cut to the 3 characters of abc, and a negative length becomes 0, so
    // nothing of the text is read.
    EXPECT_EQ(g_seen.calls, (std::vector<std::string>{"10:abc,3,0", "10:,0,0"}));
}

TEST_F(CResParserStoreTest, FieldTypesMapToSelectors)
{
    CResParserStore s(fullTbl());
    struct Case {
        int typ;
        int result;
        int selector;  // -1: no call
    };
    // Types 0, 3 and 4 answer 1 without calling the library and leave the buffer as it was; 20 and
    // -1 answer -1. The others map 1 to 0, 5 to 2 and 11 to 7, and so on, with 10 out of sequence
    // at 17.
    const Case cases[] = {{0, 1, -1},  {1, 1, 0},   {2, 1, 1},   {3, 1, -1},  {4, 1, -1},  {5, 1, 2},   {6, 1, 3},
                          {7, 1, 4},   {8, 1, 5},   {9, 1, 6},   {10, 1, 17}, {11, 1, 7},  {12, 1, 8},  {13, 1, 9},
                          {14, 1, 10}, {15, 1, 11}, {16, 1, 12}, {17, 1, 13}, {18, 1, 14}, {19, 1, 15}, {20, -1, -1},
                          {-1, -1, -1}};
    for (const Case& c : cases) {
        g_seen.selectors.clear();
        char buf[8] = "keep";
        EXPECT_EQ(s.GtFld(c.typ, buf, sizeof buf), c.result) << c.typ;
        if (c.selector < 0) {
            EXPECT_TRUE(g_seen.selectors.empty()) << c.typ;
            EXPECT_STREQ(buf, "keep");
        } else {
            EXPECT_EQ(g_seen.selectors, std::vector<int>{c.selector}) << c.typ;
            EXPECT_STREQ(buf, "xxxxxxx") << "the answer is cut and terminated";
        }
    }
}

TEST_F(CResParserStoreTest, MissingLibraryOrEntriesGiveTheDefaults)
{
    // A library name that is not in the program folder.
    CResParserStore missing(QStringLiteral("NoSuchParser.dll"));
    CResParserStore empty{CResParserDll::Tbl{}};
    for (CResParserStore* s : {&missing, &empty}) {
        EXPECT_EQ(s->IsRsmFl(QStringLiteral("/a.txt"), 16), -1);
        EXPECT_EQ(s->IsRsmTxt("text", 16), -1);
        EXPECT_EQ(s->StTxt(QStringLiteral("/a.doc"), 6), -1);
        EXPECT_EQ(s->PrsFl(QStringLiteral("/a.txt"), 1), -1);
        EXPECT_EQ(s->PrsEml("a", "b", "c", 2, 3, ""), -1);
        EXPECT_EQ(s->PrsTxt("text", 1), -1);
        char buf[4] = "abc";
        // With no library a valid type still answers 1 and leaves the buffer alone, while the
        // range check still makes 20 answer -1.
        EXPECT_EQ(s->GtFld(1, buf, sizeof buf), 1);
        EXPECT_STREQ(buf, "abc");
        EXPECT_EQ(s->GtFld(20, buf, sizeof buf), -1);
    }
    // Init fails on the missing file with -1, but Term still answers 1.
    EXPECT_EQ(missing.Init(), -1);
    EXPECT_FALSE(missing.IsLdd());
    EXPECT_EQ(missing.Term(), 1);
}

/*
 * Unit tests for CSnptDoc, which holds sentence lines with their keyword hits, added lengths and
 * paragraph-end flags, and for CSnptRslt, which holds the snippet blocks keyed by line. Each test
 * builds its objects from scratch, so no state passes between tests. Many checks walk lines, hit
 * indexes or keys outside the stored range and expect -1, 0, empty results or untouched output
 * arguments.
 */
#include "preview/snippet/CSnptDoc.h"
#include "preview/snippet/CSnptRslt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Hits = std::vector<std::pair<int, std::string>>;

// Every hit of the line, walked as the builder walks it.
Hits AllHits(const CSnptDoc& doc, int ln, bool ovrlp)
{
    // Reads hit 0 up to GtHitCnt − 1 and keeps each as (position, keyword); pos starts at -2 so a
    // call that leaves it unset shows.
    Hits out;
    for (int i = 0; i < doc.GtHitCnt(ln); ++i) {
        std::string kwd;
        int pos = -2;
        // EXPECT rather than ASSERT, since this helper returns a value.
        EXPECT_EQ(doc.GtLnHit(ln, kwd, pos, i, ovrlp), 1);
        out.emplace_back(pos, kwd);
    }
    return out;
}

}  // namespace

TEST(CSnptDoc, HitsComeFromTheHighestPositionDown)
{
    CSnptDoc doc;
    doc.AddSntLn("line zero", 0);
    doc.AddKwdHits("Java", {5, 20}, 0);
    doc.AddKwdHits("C", {10}, 0);
    doc.AddKwdHits("JavaScript", {20}, 0);
    EXPECT_EQ(doc.GtHitCnt(0), 3);
    // Hits come by descending position: 20, 10, 5. At the shared position 20, no-overlap gives the
    // first keyword recorded there, overlap gives JavaScript.
    EXPECT_EQ(AllHits(doc, 0, false), (Hits{{20, "Java"}, {10, "C"}, {5, "Java"}}));
    EXPECT_EQ(AllHits(doc, 0, true), (Hits{{20, "JavaScript"}, {10, "C"}, {5, "Java"}}));

    std::string kwd = "unchanged";
    int pos = 7;
    EXPECT_EQ(doc.GtLnHit(0, kwd, pos, 3, true), -1);
    EXPECT_EQ(doc.GtLnHit(1, kwd, pos, 0, true), -1);
    EXPECT_EQ(doc.GtLnHit(-1, kwd, pos, 0, true), -1);
    EXPECT_EQ(kwd, "unchanged");

    doc.AddSntLn("no hits", 1);
    EXPECT_EQ(doc.GtHitCnt(1), 0);
    // A line outside the model answers -1, unlike a present line with no hits, which answers 0.
    EXPECT_EQ(doc.GtHitCnt(-1), -1);
    EXPECT_EQ(doc.GtHitCnt(2), -1);
}

TEST(CSnptDoc, ASharedPositionGoesToTheLastOverlapWhenTheLongestIsAtLeastAsLong)
{
    const struct {
        const char* name;
        std::vector<std::string> kwds;  // in the order recorded at position 4
        std::string wins;
    } cases[] = {
        {"longer later keyword", {"Java", "JavaScript"}, "JavaScript"},
        {"shorter later keyword", {"JavaScript", "Java"}, "JavaScript"},
        {"equal length", {"abc", "xyz"}, "xyz"},
        {"the last one, not the longest", {"ab", "abcd", "abc"}, "abc"},
        {"no ASCII letter counts 0", {"1234", "12"}, "12"},
        {"marks only count 0", {"++", "+"}, "+"},
    };
    // Each case records every keyword at position 4 on a one-line document, so only the overlap
    // choice decides the winner.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSnptDoc doc;
        doc.AddSntLn("x", 0);
        for (const std::string& k : c.kwds)
            doc.AddKwdHits(k, {4}, 0);
        EXPECT_EQ(AllHits(doc, 0, true), (Hits{{4, c.wins}}));
        // Without overlap the first keyword recorded at the position always wins.
        EXPECT_EQ(AllHits(doc, 0, false), (Hits{{4, c.kwds.front()}}));
    }
}

TEST(CSnptDoc, AWantedKeywordsHitIgnoresCase)
{
    CSnptDoc doc;
    doc.AddSntLn("x", 0);
    doc.AddKwdHits("sql", {2}, 0);
    doc.AddKwdHits("Java", {9}, 0);
    doc.AddKwdHits("JavaScript", {9}, 0);
    doc.AddKwdHits("Caf\xe9", {15}, 0);
    // Hits sort by descending position, so index 0 is the hit at 15, 1 the one at 9 and 2 "sql" at
    // 2.
    const struct {
        const char* name;
        int i;
        std::string wntd, kwd;
        int pos;
    } cases[] = {
        {"longer overlap equal to it", 1, "JAVASCRIPT", "JAVASCRIPT", 9},
        {"the recorded keyword", 1, "java", "Java", 9},
        {"another keyword's hit", 2, "Java", "", -1},
        {"case beyond ASCII", 0, "CAF\xc9", "Caf\xe9", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string kwd = "?";
        int pos = -2;
        // Each case answers 1; a hit of another keyword shows as an empty keyword and position -1,
        // and the matched keyword comes back as the wanted spelling for the overlap and as
        // recorded otherwise.
        EXPECT_EQ(doc.GtLnHitKwd(0, kwd, pos, c.i, c.wntd), 1);
        EXPECT_EQ(kwd, c.kwd);
        EXPECT_EQ(pos, c.pos);
    }
    std::string kwd;
    int pos = 0;
    // A negative line answers -1.
    EXPECT_EQ(doc.GtLnHitKwd(-1, kwd, pos, 0, "sql"), -1);
}

TEST(CSnptDoc, KeywordLinesPositionsAndAddedLengths)
{
    CSnptDoc doc;
    for (int ln = 0; ln < 4; ++ln)
        doc.AddSntLn("line " + std::to_string(ln), ln);
    doc.AddSntLn("", 4);  // an empty sentence adds no line
    EXPECT_EQ(doc.GtLnCnt(), 4);
    doc.AddKwdHits("Java", {3}, 1);
    doc.AddKwdHits("Java", {8, 1}, 3);
    doc.AddKwdHits("SQL", {12}, 3);
    doc.AddKwdHits("", {1}, 2);
    doc.AddKwdHits("SQL", {1}, 9);
    doc.StAddedLen("Java", 150, 3);

    const struct {
        const char* name;
        int from, ln, fnd, kwdCnt, addedLen;
    } cases[] = {
        {"first line", 0, 1, 1, 1, 0},
        {"negative start counts as 0", -5, 1, 1, 1, 0},
        {"two keywords on the line", 2, 3, 1, 2, 150},
        {"past the last line", 4, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ln = c.from, fnd = -9, kwdCnt = -9, addedLen = -9;
        // Searches from max(from, 0) for the next line holding the keyword; when none is left, ln
        // is -1 and the counts come back 0.
        doc.FndNxtKwdLn("Java", ln, fnd, kwdCnt, addedLen);
        EXPECT_EQ(ln, c.ln);
        EXPECT_EQ(fnd, c.fnd);
        EXPECT_EQ(kwdCnt, c.kwdCnt);
        EXPECT_EQ(addedLen, c.addedLen);
    }

    std::vector<int> pstns{99};
    int added = -1;
    // Positions come back in the order recorded (8 then 1) and replace the vector's old content.
    EXPECT_EQ(doc.GtKwdPstns("Java", 3, pstns, added), 1);
    EXPECT_EQ(pstns, (std::vector<int>{8, 1}));
    EXPECT_EQ(added, 150);
    // A keyword with no hit on the line still answers 1, with no positions and an added length of
    // 0.
    EXPECT_EQ(doc.GtKwdPstns("SQL", 0, pstns, added), 1);
    EXPECT_TRUE(pstns.empty());
    EXPECT_EQ(added, 0);
    EXPECT_EQ(doc.GtKwdPstns("", 0, pstns, added), -1);
    EXPECT_EQ(doc.GtKwdPstns("SQL", 4, pstns, added), -1);

    EXPECT_EQ(doc.GtLnTxt(2), "line 2");
    // A line outside the model reads as a single blank.
    EXPECT_EQ(doc.GtLnTxt(4), " ");
    EXPECT_EQ(doc.StLstInPara(2, 1), 1);
    EXPECT_EQ(doc.StLstInPara(4, 1), -1);
    EXPECT_EQ(doc.IsLstInPara(2), 1);
    EXPECT_EQ(doc.IsLstInPara(1), 0);
    // A line outside the model answers 0, not -1.
    EXPECT_EQ(doc.IsLstInPara(-1), 0);

    // After ClrLns no line is left, so the search finds nothing.
    EXPECT_EQ(doc.ClrLns(), 1);
    EXPECT_EQ(doc.GtLnCnt(), 0);
    int ln = 0, fnd = 1, kwdCnt = 0, addedLen = 0;
    doc.FndNxtKwdLn("Java", ln, fnd, kwdCnt, addedLen);
    EXPECT_EQ(ln, -1);
}

TEST(CSnptDoc, KeywordsKeepTheColourMapsOrder)
{
    CKwdClrs clrs;
    clrs.insert("b", 1);
    clrs.insert("a", 2);
    clrs.insert("r", 3);  // shares bucket 12 with "a" and walks before it
    CSnptDoc doc;
    doc.StKwds(clrs);
    // The keyword list follows the colour map's walk order, not insertion order.
    EXPECT_EQ(doc.GtKwdLst(), (std::vector<std::string>{"r", "a", "b"}));

    CKwdClrs next;
    next.insert("a", 20);
    next.insert("ab", 30);
    // A new map replaces the keyword list but merges into the colours: "a" takes its new colour,
    // "b" and "r" stay, "ab" is added, four in all.
    doc.StKwds(next);
    EXPECT_EQ(doc.GtKwdLst(), (std::vector<std::string>{"ab", "a"}));
    EXPECT_EQ(doc.GtKwdClrs().value("a"), 20u);  // the new colour
    EXPECT_EQ(doc.GtKwdClrs().value("b"), 1u);   // kept from the build before
    EXPECT_EQ(doc.GtKwdClrs().size(), 4u);
}

TEST(CSnptRslt, BlocksStayInKeyOrderWithUniqueKeys)
{
    CSnptRslt r;
    // AddBlk takes the HTML, the first and last lines, the keyword and the key; the key must lie
    // within first..last, must not be negative or already used.
    EXPECT_EQ(r.AddBlk("<5>", 5, 5, "All", 5), 1);
    EXPECT_EQ(r.AddBlk("<2>", 1, 3, "All", 2), 1);
    // An empty block adds nothing to GtHtml until StBlkHtml gives it HTML.
    EXPECT_EQ(r.AddEmptBlk("Java", 8, 9, 8), 1);
    EXPECT_EQ(r.AddBlk("again", 5, 5, "All", 5), -1);
    EXPECT_EQ(r.AddBlk("outside", 4, 6, "All", 7), -1);
    EXPECT_EQ(r.AddBlk("negative", -1, 0, "All", 0), -1);
    EXPECT_EQ(r.GtBlkCnt(), 3);
    // GtHtml joins the blocks' HTML in key order, whatever the order they were added.
    EXPECT_EQ(r.GtHtml(), "<2><5>");
    EXPECT_EQ(r.GtBlkKwdNm(8), "Java");
    // A new block's drawn range starts as its first and last lines.
    EXPECT_EQ(r.GtBlkDrwn(2), std::make_pair(1, 3));

    EXPECT_EQ(r.StBlkFrst(5, 4), 1);
    EXPECT_EQ(r.StBlkLast(5, 7), 1);
    EXPECT_EQ(r.StBlkFrst(5, 6), -1);  // would leave the key outside
    EXPECT_EQ(r.StBlkLast(5, 4), -1);
    EXPECT_EQ(r.GtBlkFrst(5), 4);
    EXPECT_EQ(r.GtBlkLast(5), 7);
    EXPECT_EQ(r.StBlkDrwnFrst(5, 4), 1);
    EXPECT_EQ(r.StBlkDrwnLast(5, 7), 1);
    EXPECT_EQ(r.GtBlkDrwn(5), std::make_pair(4, 7));
    EXPECT_EQ(r.StBlkHtml(8, "<8>"), 1);
    EXPECT_EQ(r.GtHtml(), "<2><5><8>");

    EXPECT_EQ(r.RmvBlk(5), 1);
    EXPECT_EQ(r.RmvBlk(5), -1);
    // A re-added key takes its place by key again, so the joined HTML is unchanged.
    EXPECT_EQ(r.AddBlk("<5>", 5, 5, "All", 5), 1);  // back in its place
    EXPECT_EQ(r.GtHtml(), "<2><5><8>");
    r.ClrBlks();
    EXPECT_EQ(r.GtBlkCnt(), 0);
}

TEST(CSnptRslt, AMissingBlockAnswersMinusOneAndNoHtml)
{
    CSnptRslt r;
    r.AddBlk("<2>", 2, 2, "All", 2);
    // Every getter and setter on a key with no block answers -1, an empty string or (-1, -1).
    EXPECT_EQ(r.GtBlkFrst(3), -1);
    EXPECT_EQ(r.GtBlkLast(3), -1);
    EXPECT_EQ(r.GtBlkHtml(3), "");
    EXPECT_EQ(r.GtBlkKwdNm(3), "");
    EXPECT_EQ(r.GtBlkDrwn(3), std::make_pair(-1, -1));
    EXPECT_EQ(r.StBlkHtml(3, "x"), -1);
    EXPECT_EQ(r.StBlkFrst(3, 3), -1);
    EXPECT_EQ(r.StBlkLast(3, 3), -1);
    EXPECT_EQ(r.StBlkDrwnFrst(3, 3), -1);
    EXPECT_EQ(r.StBlkDrwnLast(3, 3), -1);
    EXPECT_EQ(r.IsBlkKey(3), 0);
    EXPECT_EQ(r.IsBlkKey(2), 1);
    EXPECT_EQ(r.IsBlkKey(-1), 1);
}

TEST(CSnptRslt, HiddenLinesAndRequestKind)
{
    CSnptRslt r;
    r.AddBlk("", 2, 2, "All", 2);
    r.AddBlk("", 5, 5, "All", 5);
    std::vector<int> hddn{42};
    // Each line reads as its own index unless a block covers it, when it reads -1; the 42 left
    // before is discarded.
    EXPECT_EQ(r.GtHddnLns(7, hddn), 2);
    EXPECT_EQ(hddn, (std::vector<int>{0, 1, -1, 3, 4, -1, 6}));
    // With four lines block 5 falls outside and is left out of the list, yet the call still
    // answers 2.
    EXPECT_EQ(r.GtHddnLns(4, hddn), 2);  // a block past the lines is left out
    EXPECT_EQ(hddn, (std::vector<int>{0, 1, -1, 3}));

    // Kind 1 makes the result More, kind 0 MorePara.
    r.StMoreKnd(1);
    EXPECT_EQ(std::make_pair(r.IsMore(), r.IsMorePara()), std::make_pair(1, 0));
    r.StMoreKnd(0);
    EXPECT_EQ(std::make_pair(r.IsMore(), r.IsMorePara()), std::make_pair(0, 1));
}

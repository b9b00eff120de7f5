/*
 * Tests More, MorePara and Less on Snippet View blocks through CSnptBldr. Each scenario rebuilds
 * from an eight-sentence text whose keywords pick which sentences become blocks, applies its steps
 * and compares a compact description of the blocks, their links and the hidden lines. A second
 * test attaches a fake live page and checks the calls each step makes to it. Bld has to come
 * before the steps, as they act on the model the build leaves.
 */
#include "SnptFakes.h"
#include "preview/snippet/CSnptBldr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three paragraphs of eight sentences: 0 1 2 | 3 4 5 | 6 7; sentence N holds the word "wN".
std::string Txt()
{
    std::string t;
    for (int i = 0; i < 8; ++i) {
        t += "Sentence w" + std::to_string(i) + " is right here.";
        // A blank line after sentences 2 and 5 makes the paragraph breaks; a space separates the
        // rest, and nothing follows the last.
        t += i == 2 || i == 5 ? "\r\n\r\n" : i == 7 ? "" : " ";
    }
    return t;
}

// The blocks as "key[first-last]" and their links (M: More arrows, L: Less arrows, S: the
// single Less link), then the hidden lines.
std::string Desc(const CSnptBldr& b)
{
    std::string d;
    for (const CSnptBlk& k : b.GtRslt()->GtBlks()) {
        // The single Less image is checked first, then Less, then More, so a block is labelled by
        // the first one found in that order.
        const char lnk = k.html.find("arrows5.gif") != std::string::npos   ? 'S'
                         : k.html.find("arrows2.gif") != std::string::npos ? 'L'
                         : k.html.find("arrows1.gif") != std::string::npos ? 'M'
                                                                          : '?';
        d += std::to_string(k.key) + "[" + std::to_string(k.frst) + "-" + std::to_string(k.lst) + "]" + lnk + " ";
    }
    d += "h:";
    for (int ln = 0; ln < b.GtDoc().GtLnCnt(); ++ln)
        if (b.GtXpndr().IsHddn(ln) == 1)
            d += std::to_string(ln);
    return d;
}

class SnptExpndrTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SnptFakes::Use(srchr);
        b.StOutPth(dir.filePath("PreviewPane.htm"));
    }
    void Bld(const std::vector<int>& keys)
    {
        CKwdClrs clrs;
        // Each key k adds the keyword "wk", so sentence k holds a hit and becomes a block.
        for (const int k : keys)
            clrs.insert(std::string("w").append(std::to_string(k)), ColorRef::rgb(255, 255, 0));
        ASSERT_EQ(b.BldSnptVw({}, Txt(), clrs), 1);
        // An ASSERT here ends only Bld; gtest lets the calling test run on after it.
        ASSERT_EQ(b.GtDoc().GtLnCnt(), 8);
    }

    QTemporaryDir dir;
    CSearcherDll srchr;
    CSnptBldr b{srchr};
};

struct Stp {
    char op;  // 'm' More, 'p' MorePara, 'l' Less
    int ln;
    // The answer the step is expected to give; steps on lines outside the model or keying no block
    // set -1.
    int ret = 1;
};

}  // namespace

TEST_F(SnptExpndrTest, Scenarios)
{
    struct Row {
        const char* nm;
        std::vector<int> keys;
        std::vector<Stp> stps;
        const char* want;
    };
    const Row rows[] = {
        {"More reveals one sentence on each side", {4}, {{'m', 4}}, "4[3-5]L h:01267"},
        {"More on the first sentence reveals the next only", {0}, {{'m', 0}}, "0[0-1]L h:234567"},
        {"More on the last sentence reveals the one before only", {7}, {{'m', 7}}, "7[6-7]L h:012345"},
        {"a second More goes one further on each side", {4}, {{'m', 4}, {'m', 4}}, "4[2-6]L h:017"},
        {"More meets the next block and takes it in", {4, 5}, {{'m', 4}}, "4[3-5]L h:01267"},
        {"More meets the block before and takes it in", {3, 4}, {{'m', 4}}, "4[3-5]L h:01267"},
        {"More reveals a hidden line before meeting a block", {2, 4}, {{'m', 4}}, "2[2-2]M 4[3-5]L h:0167"},
        {"MorePara inside a paragraph shows that paragraph", {4}, {{'p', 4}}, "4[3-5]L h:01267"},
        {"MorePara on a whole paragraph adds the one before and after", {4}, {{'p', 4}, {'p', 4}},
         "4[0-7]S h:"},
        {"MorePara from the first line runs to a hidden paragraph end", {0}, {{'p', 0}}, "0[0-2]L h:34567"},
        {"MorePara on a block ending a paragraph it does not start", {2}, {{'p', 2}}, "2[0-2]L h:34567"},
        {"MorePara on a first line ending a paragraph it does not start", {3}, {{'m', 3}, {'p', 3}},
         "3[0-5]L h:67"},
        {"MorePara takes in a block of its paragraph", {3, 5}, {{'p', 3}}, "3[3-5]L h:01267"},
        {"Less right after More restores the block", {4}, {{'m', 4}, {'l', 4}}, "4[4-4]M h:0123567"},
        {"Less after a merge brings the merged block back", {4, 5}, {{'m', 4}, {'l', 4}}, "4[4-4]M 5[5-5]M h:012367"},
        {"Less after a MorePara merge brings it back", {3, 5}, {{'p', 3}, {'l', 3}}, "3[3-3]M 5[5-5]M h:012467"},
        {"two Less undo two steps", {4}, {{'m', 4}, {'m', 4}, {'l', 4}, {'l', 4}}, "4[4-4]M h:0123567"},
        {"a More that reveals nothing is dropped by the next Less", {4},
         {{'p', 4}, {'p', 4}, {'m', 4}, {'l', 4}}, "4[3-5]L h:01267"},
        {"Less on a block that never grew changes nothing", {4}, {{'l', 4}}, "4[4-4]M h:0123567"},
        {"MorePara from the first line passes a shown paragraph end", {0, 7}, {{'p', 0}, {'p', 0}},
         "0[0-5]L 7[7-7]M h:6"},
        {"every sentence in one block shows the single Less link", {0, 7}, {{'p', 0}, {'p', 0}, {'m', 0}, {'m', 0}},
         "0[0-7]S h:"},
        {"lines outside the model or keying no block answer -1", {4},
         {{'m', 8, -1}, {'m', -1, -1}, {'p', 3, -1}, {'l', 9, -1}, {'l', 2, -1}}, "4[4-4]M h:0123567"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        Bld(r.keys);
        for (const Stp& s : r.stps) {
            // 'm' calls ShMoreSnt, 'p' ShMorePara and any other op ShLessSnt.
            const int got = s.op == 'm' ? b.ShMoreSnt(s.ln) : s.op == 'p' ? b.ShMorePara(s.ln) : b.ShLessSnt(s.ln);
            EXPECT_EQ(got, s.ret) << s.op << s.ln;
        }
        EXPECT_EQ(Desc(b), r.want);
        // Every block's HTML keeps its spans balanced and shows each of its sentences once.
        for (const CSnptBlk& k : b.GtRslt()->GtBlks()) {
            int opn = 0;
            int cls = 0;
            for (std::size_t p = k.html.find("<span"); p != std::string::npos; p = k.html.find("<span", p + 1))
                ++opn;
            for (std::size_t p = k.html.find("</span>"); p != std::string::npos; p = k.html.find("</span>", p + 1))
                ++cls;
            EXPECT_EQ(opn, cls) << k.html;
            for (int ln = k.frst; ln <= k.lst; ++ln)
                EXPECT_NE(k.html.find("id = Sentence_" + std::to_string(ln) + " "), std::string::npos) << ln;
        }
    }
}

TEST_F(SnptExpndrTest, LivePageFollowsEachStep)
{
    auto pg = std::make_shared<SnptFakes::CFakePg>();
    Bld({4, 7});
    // The fake page records each operation as a line in calls and keeps the HTML written per span.
    ASSERT_EQ(b.StHtmlDoc(pg), 1);

    ASSERT_EQ(b.ShMoreSnt(4), 1);
    // The first More sets one attribute naming the revealed sentences, then rewrites block 4's
    // span.
    EXPECT_EQ(pg->calls, (QStringList{"Attr FirstLine value Sentence_3/Sentence_5", "Html Mores:4"}));
    const QByteArray h = pg->html.value("Mores:4");
    EXPECT_TRUE(h.contains("id = Sentence_3 class = COLOR_LINE")) << "the revealed sentence is tinted";
    EXPECT_TRUE(h.contains("id = Sentence_4 class = DECOLOR_LINE"));
    EXPECT_FALSE(h.startsWith('\r'));
    EXPECT_EQ(b.GtRslt()->GtBlkDrwn(4), std::make_pair(3, 5));
    // The first "COLOR_LINE >" in the stored HTML is the one inside "DECOLOR_LINE >", two
    // characters in, so the model holds no tinted sentence.
    EXPECT_EQ(b.GtRslt()->GtBlkHtml(4).find("COLOR_LINE >"), b.GtRslt()->GtBlkHtml(4).find("DECOLOR_LINE >") + 2)
        << "the tint lives on the page only";

    pg->calls.clear();
    ASSERT_EQ(b.ShMoreSnt(4), 1);
    EXPECT_EQ(pg->calls, (QStringList{"Attr FirstLine value Sentence_2/Sentence_6", "Html Mores:4"}))
        << "only what this step revealed is tinted";

    pg->calls.clear();
    ASSERT_EQ(b.ShMoreSnt(4), 1);
    EXPECT_EQ(pg->calls,
              (QStringList{"Clr Mores:7", "Attr FirstLine value Sentence_1/Sentence_7", "Html Mores:4"}))
        << "the merged block's span is emptied";
    EXPECT_FALSE(b.GtRslt()->IsBlkKey(7));

    pg->calls.clear();
    ASSERT_EQ(b.ShLessSnt(4), 1);
    // Less redraws block 4 and refills block 7's span only if it is empty.
    EXPECT_EQ(pg->calls, (QStringList{"Html Mores:4", "IfEmpt Mores:7"})) << "block 7 is filled again";
    EXPECT_TRUE(pg->html.value("Mores:7").contains("id = Sentence_7 "));
    EXPECT_FALSE(pg->html.value("Mores:4").contains("id = Sentence_7 "));
    EXPECT_EQ(Desc(b), "4[2-6]L 7[7-7]M h:01");
    std::vector<int> rfrsh;
    b.GtHstry().GtRfrshLns(rfrsh);
    EXPECT_TRUE(rfrsh.empty()) << "drawn blocks leave the refresh list";

    // Without a page the steps change the model only.
    pg->calls.clear();
    EXPECT_EQ(b.StHtmlDoc(nullptr), -1);
    ASSERT_EQ(b.ShMoreSnt(4), 1);
    EXPECT_TRUE(pg->calls.isEmpty());
    EXPECT_EQ(Desc(b), "4[1-7]L h:0");
    EXPECT_EQ(b.GtRslt()->GtBlkDrwn(4), std::make_pair(1, 7));
}

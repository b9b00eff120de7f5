/*
 * Drives CSnptBldr end to end: each test builds a page from a text and a keyword colour map, and
 * the page is written to a temporary folder and read back to check what is shown, highlighted,
 * escaped and cut. The fixture hands its searcher to SnptFakes::Use and points the builder at one
 * output path before each test, so every build overwrites the same file and each check reads the
 * latest build. Snippet View builds leave a model (document lines, result blocks, history) that
 * later calls such as BldKwdSnpt and ShMorePara work on, so those calls come after a build. The
 * limit tests compare builds made with other CSnptLmts against the fixture's default builder or an
 * unlimited one.
 */
#include "SnptFakes.h"
#include "preview/snippet/CSnptBldr.h"
#include "preview/snippet/CSnptImgs.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Lets tests write a colour map inline: the pairs are inserted into a CKwdClrs in list order.
CKwdClrs Clrs(std::initializer_list<std::pair<std::string, ColorRef::Value>> kw)
{
    CKwdClrs m;
    for (const auto& [k, c] : kw)
        m.insert(k, c);
    return m;
}

// Counts occurrences that do not overlap; every caller here passes a non-empty sub.
int Cnt(std::string_view s, std::string_view sub)
{
    int n = 0;
    // Each search resumes past the whole match, so Cnt("aaaa", "aa") is 2, not 3.
    for (std::size_t p = s.find(sub); p != std::string_view::npos; p = s.find(sub, p + sub.size()))
        ++n;
    return n;
}

// The highlighted occurrences of a page, in page order (the written page puts a CR LF after
// every ">", so an occurrence follows "> \r\n").
std::vector<std::string> Hghlts(std::string_view pg)
{
    std::vector<std::string> out;
    // Only spans whose id is exactly "clr:1" count as keyword highlights; the sentence spans carry
    // other ids.
    constexpr std::string_view kOpn = R"(<span id = "clr:1")";
    // Resuming one past the match start finds every highlight, including ones written back to
    // back.
    for (std::size_t p = pg.find(kOpn); p != std::string_view::npos; p = pg.find(kOpn, p + 1)) {
        // The occurrence runs from the '>' that closes this opening tag to the next "</span>", so
        // only its inner text is kept.
        const std::size_t b = pg.find('>', p) + 1;
        const std::size_t e = pg.find("</span>", b);
        std::string occ(pg.substr(b, e - b));
        // Only leading blanks, CRs and LFs are stripped; line breaks inside the occurrence stay
        // for the caller to handle.
        while (!occ.empty() && (occ.front() == ' ' || occ.front() == '\r' || occ.front() == '\n'))
            occ.erase(0, 1);
        out.push_back(occ);
    }
    return out;
}

constexpr ColorRef::Value kYllw = ColorRef::rgb(255, 255, 0);
constexpr ColorRef::Value kOrng = ColorRef::rgb(255, 153, 51);

class SnptBldrTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any build if the temporary folder could not be
        // made.
        ASSERT_TRUE(dir.isValid());
        SnptFakes::Use(srchr);
        pth = dir.filePath("PreviewPane.htm");
        // Every build of b writes to pth, which Pg and BlncdPg read back.
        b.StOutPth(pth);
    }
    std::string Pg() const
    {
        QFile f(pth);
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot sit in a function that returns a
        // value; on failure the page comes back empty.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }
    // Every page keeps its spans balanced, whatever the resume holds.
    std::string BlncdPg() const
    {
        const std::string pg = Pg();
        EXPECT_EQ(Cnt(pg, "<span"), Cnt(pg, "</span>")) << pg;
        return pg;
    }

    QTemporaryDir dir;
    CSearcherDll srchr;
    // b is built from srchr, so srchr must stay declared before it for the reference to name a
    // constructed member.
    CSnptBldr b{srchr};
    QString pth;
};

// Three paragraphs: 0 1 2 | 3 4 | 5.
constexpr std::string_view kRsm =
    "Alpha works with java daily. Beta is a plain sentence here. Gamma also likes java.\r\n\r\n"
    "Delta is nothing special. Epsilon knows java well.\r\n\r\n"
    "Zeta closes the resume politely.";

}  // namespace

// An empty text answers -1 and writes nothing; an empty colour map gives the plain text page; a
// keyword found nowhere gives the snippets header with no blocks.
TEST_F(SnptBldrTest, NoKeywordGivesTheHeaderOnly)
{
    EXPECT_EQ(b.BldSnptVw({}, std::string_view(), Clrs({{"java", kYllw}})), -1) << "empty text";
    EXPECT_FALSE(QFile::exists(pth));

    ASSERT_EQ(b.BldSnptVw({{1, "Ann"}}, kRsm, {}), 1);
    std::string pg = BlncdPg();
    EXPECT_NE(pg.find("<B>Resume</B>"), std::string::npos) << "no keywords: the text page";
    EXPECT_NE(pg.find("Zeta closes"), std::string::npos);

    ASSERT_EQ(b.BldSnptVw({{1, "Ann"}}, kRsm, Clrs({{"cobol", kYllw}})), 1);
    pg = BlncdPg();
    EXPECT_NE(pg.find("Keyword Matching Snippets from Resume"), std::string::npos);
    EXPECT_EQ(pg.find("Sentence_"), std::string::npos) << "no sentence holds the keyword";
    EXPECT_EQ(b.GtRslt()->GtBlkCnt(), 0);
}

TEST_F(SnptBldrTest, SentencesWithHitsBecomeBlocksInTextOrder)
{
    // kRsm has six sentences and "java" sits in sentences 0, 2 and 4, so three blocks are
    // expected.
    ASSERT_EQ(b.BldSnptVw({}, kRsm, Clrs({{"java", kYllw}})), 1);
    const std::string pg = BlncdPg();
    ASSERT_EQ(b.GtDoc().GtLnCnt(), 6);
    std::vector<int> keys;
    for (const CSnptBlk& k : b.GtRslt()->GtBlks())
        keys.push_back(k.key);
    EXPECT_EQ(keys, (std::vector<int>{0, 2, 4})) << "numbers count the hidden sentences too";
    // Searching each key from the last one found checks that the blocks appear in the page in key
    // order.
    std::size_t at = 0;
    for (const int k : keys) {
        const std::size_t p = pg.find("Mores:" + std::to_string(k) + "\"", at);
        ASSERT_NE(p, std::string::npos) << k;
        at = p;
    }
    // One tick and one More arrow per block: three of each for the three blocks.
    EXPECT_EQ(Cnt(pg, "tick.GIF"), 3);
    EXPECT_EQ(Cnt(pg, "arrows1.gif"), 3);
    EXPECT_NE(pg.find("href=\"More:4\""), std::string::npos);
    EXPECT_NE(pg.find("href=\"Morepara:4\""), std::string::npos);
    EXPECT_EQ(pg.find("Beta is"), std::string::npos) << "a sentence without a hit stays hidden";
    EXPECT_EQ(Hghlts(pg), (std::vector<std::string>{"java", "java", "java"}));
    // Sentence 2 ends the first paragraph and 5 ends the text; 3 is inside the second paragraph.
    EXPECT_EQ(b.GtDoc().IsLstInPara(2), 1);
    EXPECT_EQ(b.GtDoc().IsLstInPara(3), 0);
    EXPECT_EQ(b.GtDoc().IsLstInPara(5), 1);
    // The history holds as many entries as there are blocks after this build.
    EXPECT_EQ(b.GtHstry().GtCnt(), 3);
}

TEST_F(SnptBldrTest, HighlightsFollowWhatTheKeywordMatches)
{
    struct Row {
        const char* nm;
        std::string_view txt;
        CKwdClrs clrs;
        std::vector<std::string> hghlts;
    };
    // Each row gives a one-sentence text, its colour map and the highlights expected in page
    // order.
    const Row rows[] = {
        {"same start: the longer keyword wins", "Senior java developer for hire.",
         Clrs({{"java", kYllw}, {"java developer", kOrng}}), {"java developer"}},
        {"one keyword twice in a sentence", "Wrote java and more java at work.", Clrs({{"java", kYllw}}),
         {"java", "java"}},
        {"overlaps with different starts keep the longest run", "We hired a java developer yesterday.",
         Clrs({{"developer", kYllw}, {"java developer", kOrng}}), {"java developer"}},
        {"a phrase spans a blank run and a line break", "Senior java   \r\ndeveloper for hire.",
         Clrs({{"java developer", kYllw}}), {"java   <BR>developer"}},
        {"markup words are never found in the markup", "The span of a class is long here.",
         Clrs({{"span", kYllw}, {"class", kOrng}, {"id", kYllw}}), {"span", "class"}},
        {"an escaped keyword is highlighted whole", "Led R&D work for years here.", Clrs({{"R&D", kYllw}}),
         {"R&amp;D"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        ASSERT_EQ(b.BldSnptVw({}, r.txt, r.clrs), 1);
        const std::string pg = BlncdPg();
        std::vector<std::string> got = Hghlts(pg);
        for (std::string& g : got) {
            // The page writer breaks lines after every ">"; compare the text without them.
            std::string s;
            for (std::size_t i = 0; i < g.size(); ++i) {
                // A "> \r" with a character after it is replaced by ">" and the next character
                // (the LF) is skipped too: "<BR> \r\ndeveloper" becomes "<BR>developer". The size
                // check keeps a trailing "> \r" as it stands.
                if (g.compare(i, 3, "> \r") == 0 && i + 3 < g.size()) {
                    s += '>';
                    i += 3;
                    continue;
                }
                s += g[i];
            }
            g = s;
        }
        EXPECT_EQ(got, r.hghlts) << pg;
        // Each text is one sentence, so exactly one sentence span must survive the highlighting.
        EXPECT_EQ(Cnt(pg, "class = DECOLOR_LINE"), 1) << "the sentence span is intact";
    }
}

TEST_F(SnptBldrTest, OutsideTextShowsAsText)
{
    const std::string_view txt = "I know <script>alert(1)</script> & \"java\" well enough.";
    ASSERT_EQ(b.BldSnptVw({{1, "<b>Ann</b>"}}, txt, Clrs({{"java", kYllw}})), 1);
    std::string pg = BlncdPg();
    // The text's own <script> is escaped, so the only raw "<script" left is the page's; the form
    // data ("<b>Ann</b>") is escaped the same way.
    EXPECT_EQ(Cnt(pg, "<script"), 1) << "only the page's own script";
    EXPECT_NE(pg.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(pg.find("&amp;"), std::string::npos);
    EXPECT_NE(pg.find("&lt;b&gt;Ann"), std::string::npos);
    EXPECT_EQ(Hghlts(pg), (std::vector<std::string>{"java"}));

    // Text View escapes the text as Snippet View does.
    ASSERT_EQ(b.BldTxtVw({}, txt, Clrs({{"java", kYllw}})), 1);
    pg = BlncdPg();
    EXPECT_EQ(Cnt(pg, "<script"), 1);
    EXPECT_NE(pg.find("&lt;script&gt;"), std::string::npos);
}

TEST_F(SnptBldrTest, OneSentenceHasNoImageMap)
{
    // With one sentence there is no image map, yet the block still gets its tick.
    ASSERT_EQ(b.BldSnptVw({}, "Only one sentence about java here", Clrs({{"java", kYllw}})), 1);
    const std::string pg = BlncdPg();
    EXPECT_EQ(pg.find("usemap"), std::string::npos);
    EXPECT_NE(pg.find("tick.GIF"), std::string::npos);
}

TEST_F(SnptBldrTest, KeywordComboAfterTextViewHighlightsOnlyThatKeyword)
{
    const CKwdClrs clrs = Clrs({{"java", kYllw}, {"Epsilon", kOrng}});
    ASSERT_EQ(b.BldTxtVw({}, kRsm, clrs), 1);
    EXPECT_EQ(b.IsTxtBld(), 1);
    std::string pg = BlncdPg();
    // Text View highlights every keyword in text order: java (Alpha), java (Gamma), then Epsilon
    // and java in the fifth sentence.
    EXPECT_EQ(Hghlts(pg), (std::vector<std::string>{"java", "java", "Epsilon", "java"}));
    EXPECT_NE(pg.find("Zeta"), std::string::npos) << "the whole text";
    // "Java" is highlighted under the keyword "java", and a hit that ends on the last byte is
    // still closed.
    ASSERT_EQ(b.BldTxtVw({}, "Knows Java", clrs), 1);
    EXPECT_EQ(Hghlts(BlncdPg()), (std::vector<std::string>{"Java"})) << "a hit at the very end";
    // Rebuilds the full text so the combo call below works on kRsm, not on "Knows Java".
    ASSERT_EQ(b.BldTxtVw({}, kRsm, clrs), 1);

    // After a Text View build the combo keeps the whole text but highlights only the chosen
    // keyword, found whatever its case.
    ASSERT_EQ(b.BldKwdSnpt(std::string("epsilon")), 1) << "the combo's case differs";
    pg = BlncdPg();
    EXPECT_EQ(Hghlts(pg), (std::vector<std::string>{"Epsilon"}));
    EXPECT_NE(pg.find("Zeta"), std::string::npos) << "still a text page of the whole text";
    EXPECT_NE(pg.find("<HR></BODY>"), std::string::npos);
    EXPECT_NE(pg.find("RGB(255,153,51)"), std::string::npos) << "the keyword keeps its colour";

    // After a Snippet View build the combo shows that keyword's sentences.
    ASSERT_EQ(b.BldSnptVw({}, kRsm, clrs), 1);
    // After a Snippet View build the combo rebuilds the blocks from that keyword's sentences only.
    ASSERT_EQ(b.BldKwdSnpt(std::string("java")), 1);
    pg = BlncdPg();
    EXPECT_EQ(Hghlts(pg), (std::vector<std::string>{"java", "java", "java"}));
    EXPECT_EQ(b.GtRslt()->GtBlkCnt(), 3);
    EXPECT_EQ(b.GtRslt()->GtBlkKwdNm(4), "java");
}

TEST_F(SnptBldrTest, MoreMatchesThanTheMatchBlockHolds)
{
    std::string txt = "Start";
    // 1100 hits are more than the match block holds; the page highlights exactly QV_MAX_POSITIONS
    // of them.
    for (int i = 0; i < 1100; ++i)
        txt += " java";
    ASSERT_EQ(b.BldSnptVw({}, txt, Clrs({{"java", kYllw}})), 1);
    EXPECT_EQ(Hghlts(BlncdPg()).size(), std::size_t(QV_MAX_POSITIONS));
}

TEST_F(SnptBldrTest, AnUnwritablePageAnswersMinusOne)
{
    // A folder that is a file cannot be written into, not even by a privileged user.
    QFile blk(dir.filePath("plain"));
    ASSERT_TRUE(blk.open(QIODevice::WriteOnly));
    blk.close();
    // The page's folder is a plain file, so opening the page fails and both builds answer -1.
    b.StOutPth(dir.filePath("plain/PreviewPane.htm"));
    EXPECT_EQ(b.BldSnptVw({}, kRsm, Clrs({{"java", kYllw}})), -1);
    EXPECT_EQ(b.BldTxtVw({}, kRsm, {}), -1);
    EXPECT_EQ(b.GtRslt()->GtBlkCnt(), 3) << "the model is built all the same";
}

TEST_F(SnptBldrTest, TheImagesAreWrittenBesideThePage)
{
    ASSERT_EQ(b.BldSnptVw({}, kRsm, Clrs({{"java", kYllw}})), 1);
    struct Img {
        const char* nm;
        int w;
    };
    // Image sizes are checked only where Qt can read GIF; the files must exist either way.
    const bool gif = QImageReader::supportedImageFormats().contains("gif");
    for (const Img i : {Img{"tick.GIF", 12}, Img{"arrows1.gif", 26}, Img{"arrows2.gif", 38}, Img{"arrows5.gif", 12}}) {
        SCOPED_TRACE(i.nm);
        const QString f = dir.filePath(QStringLiteral("Images/") + QLatin1String(i.nm));
        ASSERT_TRUE(QFile::exists(f));
        if (gif) {
            const QImage img(f);
            EXPECT_EQ(img.width(), i.w) << "sized for its image map";
            EXPECT_EQ(img.height(), 12);
        }
    }
    // A file the user replaced stays.
    QFile f(dir.filePath("Images/tick.GIF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    // WrtMssng answers 4 here, yet the replaced tick.GIF keeps its bytes.
    EXPECT_EQ(CSnptImgs::WrtMssng(dir.path()), 4);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST(SnptBldr, ExtractsTheEmailAroundTheFirstAt)
{
    struct Row {
        const char* in;
        const char* out;
    };
    // The rows show: the address is cut out around the first '@' and stops at spaces, commas,
    // parentheses and angle brackets; a text without '@' comes back unchanged.
    for (const Row r : {Row{"Mail: ann.lee@example.com (home)", "ann.lee@example.com"},
                        Row{"no address here", "no address here"}, Row{"a@b, c@d", "a@b"}, Row{"@", "@"},
                        Row{"<x@y.z>", "x@y.z"}}) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(CSnptBldr::ExtrctEml(r.in), r.out);
    }
}

namespace {

// The notice a cut page shows; tests check for it to tell cut pages from whole ones.
constexpr std::string_view kCutLn = "This resume is too long to show here in full";

// Returns an empty string if the fixture cannot be read; the test using it asserts it is not
// empty.
std::string Fxtr()
{
    QFile f(QStringLiteral(TL_FIXTURES_DIR "/snippet/TwoPageResume.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

}  // namespace

TEST_F(SnptBldrTest, TextPastTheCapIsLeftOutAndThePageSaysSo)
{
    // The cap counts the text as the page holds it: "&" takes five bytes there. Without a
    // delimiter the text is one sentence, so Snippet View shows all that is kept too.
    constexpr std::size_t kCap = CSnptLmts{}.txt;
    // "& java " is 7 bytes but 11 on the page ("&" becomes "&amp;"), so fll takes 11 + kCap − 13 =
    // kCap − 2 page bytes. Adding "Z" gives kCap − 1, "YZ" exactly kCap, "YZQ" kCap + 1 (Q is
    // dropped), and "Y&" would need 5 more for "&amp;" after reaching kCap − 1, so the entity goes
    // whole.
    const std::string fll = "& java " + std::string(kCap - 11 - 2, 'x');
    struct Row {
        const char* nm;
        std::string txt;
        bool cut;
        std::string_view kept;  // how the page's text ends
        std::string_view gone;  // what it must not hold
    };
    const Row rows[] = {
        {"just under", fll + "Z", false, "xZ", {}},
        {"at the cap", fll + "YZ", false, "xYZ", {}},
        {"just over", fll + "YZQ", true, "xYZ", "YZQ"},
        {"an entity that would cross the cap is left out whole", fll + "Y&", true, "xY", "xY&amp;"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        // Both views apply the same cap to the same text.
        for (const bool snpt : {false, true}) {
            SCOPED_TRACE(snpt ? "Snippet View" : "Text View");
            ASSERT_EQ(snpt ? b.BldSnptVw({}, r.txt, Clrs({{"java", kYllw}})) : b.BldTxtVw({}, r.txt, Clrs({{"java", kYllw}})),
                      1);
            const std::string pg = BlncdPg();
            EXPECT_EQ(b.IsCut(), r.cut);
            EXPECT_EQ(pg.find(kCutLn) != std::string::npos, r.cut);
            EXPECT_NE(pg.find(r.kept), std::string::npos);
            if (!r.gone.empty()) {
                EXPECT_EQ(pg.find(r.gone), std::string::npos);
            }
            // Only the leading "&" is ever on the page; the trailing one of the last row must be
            // gone.
            EXPECT_EQ(Cnt(pg, "&amp;"), 1);
            EXPECT_EQ(Hghlts(pg), std::vector<std::string>{"java"});
        }
    }
}

TEST_F(SnptBldrTest, SentencesAreTakenWhileTheirMarkupIsUnderTheBudget)
{
    // Each line's markup as an unlimited build makes it: a line with hits as its block, any
    // other as the model holds it.
    const CKwdClrs clrs = Clrs({{"java", kYllw}});
    ASSERT_EQ(b.BldSnptVw({}, kRsm, clrs), 1);
    ASSERT_FALSE(b.IsCut());
    const int all = b.GtDoc().GtLnCnt();
    ASSERT_EQ(all, 6);
    std::vector<std::size_t> upTo{0};  // markup of the lines before line i
    for (int i = 0; i < all; ++i) {
        const std::string blk = b.GtRslt()->GtBlkHtml(i);
        upTo.push_back(upTo.back() + (blk.empty() ? b.GtDoc().GtLnTxt(i).size() : blk.size()));
    }

    struct Row {
        const char* nm;
        std::size_t bdgt;
        int lns;
    };
    const Row rows[] = {
        {"just under three lines", upTo[3] - 1, 3},
        {"at three lines", upTo[3], 3},
        {"just over three lines", upTo[3] + 1, 4},
        {"at the whole text", upTo[6], 6},
        {"under the first line: the first line all the same", 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        // The text cap stays at its default, so only the sentence budget differs between rows.
        CSnptBldr lmtd(srchr, CSnptLmts{CSnptLmts{}.txt, r.bdgt});
        lmtd.StOutPth(pth);
        ASSERT_EQ(lmtd.BldSnptVw({}, kRsm, clrs), 1);
        EXPECT_EQ(lmtd.GtDoc().GtLnCnt(), r.lns);
        EXPECT_EQ(lmtd.IsCut(), r.lns < all);
        const std::string pg = BlncdPg();
        EXPECT_EQ(pg.find(kCutLn) != std::string::npos, r.lns < all);
        // The kept lines are as the unlimited build made them, and the links stay within them.
        for (int i = 0; i < r.lns; ++i)
            EXPECT_EQ(lmtd.GtDoc().GtLnTxt(i), b.GtDoc().GtLnTxt(i)) << i;
        for (const CSnptBlk& k : lmtd.GtRslt()->GtBlks()) {
            EXPECT_LT(k.key, r.lns);
            EXPECT_EQ(k.html, b.GtRslt()->GtBlkHtml(k.key));
        }
        // MorePara on the last block must not reach past the lines the cut build kept.
        const int lst = lmtd.GtRslt()->GtBlks().back().key;
        ASSERT_EQ(lmtd.ShMorePara(lst), 1);
        EXPECT_LT(lmtd.GtRslt()->GtBlkLast(lst), r.lns);
        // The combo's keyword page of a cut build says so too.
        ASSERT_EQ(lmtd.BldKwdSnpt(std::string("java")), 1);
        EXPECT_EQ(BlncdPg().find(kCutLn) != std::string::npos, r.lns < all);
    }
}

TEST_F(SnptBldrTest, AResumeWithinTheLimitsIsBuiltAsWithoutThem)
{
    const std::string rsm = Fxtr();
    ASSERT_FALSE(rsm.empty());
    const CKwdClrs clrs = Clrs({{"C++", kYllw}, {"team", kOrng}, {"SQL", kYllw}, {"engineer", kOrng}});
    // std::size_t(-1) is the largest size, so neither limit can be reached; a resume within the
    // default limits must give byte-identical pages.
    CSnptBldr unlmtd(srchr, CSnptLmts{std::size_t(-1), std::size_t(-1)});
    unlmtd.StOutPth(dir.filePath("Unlimited.htm"));
    const auto unlmtdPg = [&] {
        QFile f(dir.filePath("Unlimited.htm"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    };
    ASSERT_EQ(b.BldSnptVw({{1, "Ann"}}, rsm, clrs), 1);
    ASSERT_EQ(unlmtd.BldSnptVw({{1, "Ann"}}, rsm, clrs), 1);
    EXPECT_FALSE(b.IsCut());
    EXPECT_EQ(Pg(), unlmtdPg());
    ASSERT_EQ(b.BldTxtVw({{1, "Ann"}}, rsm, clrs), 1);
    ASSERT_EQ(unlmtd.BldTxtVw({{1, "Ann"}}, rsm, clrs), 1);
    EXPECT_FALSE(b.IsCut());
    EXPECT_EQ(Pg(), unlmtdPg());
}

TEST_F(SnptBldrTest, AWideTextIsCutByItsBytesNotItsCharacters)
{
    // Characters outside the code page become one byte each, however many units they take.
    CSnptBldr lmtd(srchr, CSnptLmts{10, CSnptLmts{}.snts});
    lmtd.StOutPth(pth);
    const QString pr = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    struct Row {
        const char* nm;
        QString txt;
        bool cut;
    };
    const Row rows[] = {
        {"ten characters", pr.repeated(10), false},
        {"eleven characters", pr.repeated(11), true},
        {"far more", pr.repeated(5000), true},
        {"eleven plain", QStringLiteral("abcdefghijk"), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        // Ten wide characters stay whole at one byte each, while eleven wide or eleven plain
        // characters are cut alike.
        ASSERT_EQ(lmtd.BldTxtVw(CFrmDtaMap{}, r.txt, CKwdClrMap{}, 0, 0), 1);
        EXPECT_EQ(lmtd.IsCut(), r.cut);
        EXPECT_EQ(BlncdPg().find(kCutLn) != std::string::npos, r.cut);
    }
}

// The keyword searcher library, reached the way the program reaches it.
#include "core/plugins/CSearcherDll.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// One loaded CSearcherDll serves the whole suite, so keyword lists, the loaded document and match
// results carry over from test to test. Each test gets its own temporary folder for the documents
// it writes.
class QvSearcherLib : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        lib = new CSearcherDll;
        lib->Ld();
    }
    static void TearDownTestSuite()
    {
        delete lib;
        lib = nullptr;
    }
    // Ld runs once for the suite, so each test checks the load here and fails early instead of
    // calling into an unloaded library.
    void SetUp() override { ASSERT_EQ(lib->IsLdd(), 1); }

    // FndKwds returns how many keywords it found, and each is then read by index; index n, one
    // past the last, must give null. A negative len passes the whole text, and an empty hot list
    // passes null.
    static std::vector<std::string> keywords(const std::string& text, std::vector<const char*> hot, int len = -1)
    {
        const int n = lib->FndKwds(text.c_str(), len < 0 ? static_cast<int>(text.size()) : len,
                                   hot.empty() ? nullptr : hot.data(), static_cast<int>(hot.size()));
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.emplace_back(lib->GtFndKwd(i));
        EXPECT_EQ(lib->GtFndKwd(n), nullptr);
        return out;
    }

    // FndKwdInTxt answers -1 for no match. Otherwise GtMtchPos copies the stored offsets into a
    // block whose size field must be kBlkSz, and the first count of them are returned.
    static std::vector<int> positions(const std::string& keyword, const std::string& text)
    {
        const int kl = static_cast<int>(keyword.size()), tl = static_cast<int>(text.size());
        if (lib->FndKwdInTxt(keyword.c_str(), &kl, text.c_str(), &tl) == -1) return {};
        QvHitBlock blk{};
        blk.size = CSearcherDll::kBlkSz;
        lib->GtMtchPos(&blk);
        return {blk.positions, blk.positions + blk.count};
    }

    // Each call writes a new numbered file, doc1.txt, doc2.txt and so on, so no earlier document
    // is overwritten.
    std::string writeDoc(const std::string& text)
    {
        const QString path = dir.filePath(QStringLiteral("doc%1.txt").arg(++docNo));
        EXPECT_TRUE(tltest::writeBytes(path, QByteArray::fromStdString(text)));
        return path.toStdString();
    }

    // The block goes in with its size, a term count of 4 and the keyword as term. SrchKwd fills
    // count, positions and score, and its answer is handed out through result when one is given.
    static QvHitBlock search(const std::string& keyword, int* result = nullptr)
    {
        QvHitBlock blk{};
        blk.size = CSearcherDll::kBlkSz;
        blk.termCount = 4;
        std::strcpy(blk.term, keyword.c_str());
        const int r = lib->SrchKwd(keyword.c_str(), &blk);
        if (result) *result = r;
        return blk;
    }

    static inline CSearcherDll* lib = nullptr;
    QTemporaryDir dir;
    int docNo = 0;
};

struct MatchCase {
    const char* text;
    const char* keyword;
    std::vector<int> expected;
};

}  // namespace

TEST_F(QvSearcherLib, MatchesWholeTokensCaseInsensitivelyAndPhrasesAcrossLineBreaks)
{
    // Matches are whole tokens: "java" skips "JavaScript" and finds only offset 15, and ".NET" is
    // found inside "ASP.NET" while "net" is not. A phrase spans a line break and extra spaces, so
    // "project manager" hits at 7 and 31.
    const std::vector<MatchCase> cases = {
        {"Java developer; java, JAVA.", "java", {0, 16, 22}},
        {"JavaScript and Java", "java", {15}},
        {"Javas java_script java2 java", "java", {24}},
        {"C, C++, C# and C/C++", "c", {0, 15}},
        {"C, C++, C# and C/C++", "C++", {3, 17}},
        {"C, C++, C# and C/C++", "c#", {8}},
        {"ASP.NET, .NET and VB.NET developer", ".NET", {3, 9, 20}},
        {"ASP.NET, .NET and VB.NET developer", "net", {}},
        {"Node.js and node", "node", {12}},
        {"Node.js and node", "js", {}},
        {"Node.js and node", "Node.js", {0}},
        {"SQL/PLSQL, PL/SQL", "sql/plsql", {0}},
        {"SQL/PLSQL, PL/SQL", "sql", {0, 14}},
        {"SQL/PLSQL, PL/SQL", "PLSQL", {4}},
        {"Senior Project\r\n   Manager and project manager", "project manager", {7, 31}},
        {"Senior Project\r\n   Manager and project manager", "  Project \t Manager ", {7, 31}},
        {"project-manager, projectmanager", "project manager", {}},
        {"\xC9" "COLE \xE9" "cole", "\xE9" "cole", {0, 6}},
        {"java\tjava\njava", "java", {0, 5, 10}},
        {"no keyword here", "java", {}},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(positions(c.keyword, c.text), c.expected) << c.text << " / " << c.keyword;
        // The hit block of a loaded document counts the same matches.
        ASSERT_EQ(lib->StSrchTxt("r.doc", writeDoc(c.text).c_str()), 1);
        const QvHitBlock b = search(c.keyword);
        EXPECT_EQ(b.count, static_cast<int>(c.expected.size())) << c.text << " / " << c.keyword;
        EXPECT_EQ(std::vector<int>(b.positions, b.positions + b.count), c.expected);
    }
}

TEST_F(QvSearcherLib, MatchBlockHoldsTheFirst1026PositionsAndLengthsBoundTheTexts)
{
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "java ";
    const int kl = 4, tl = static_cast<int>(text.size());
    // The text is 2000 tokens of 5 bytes each, so the count answers 2000. The block keeps only
    // kMxPos offsets, the last of them at (kMxPos - 1) * 5.
    EXPECT_EQ(lib->FndKwdInTxt("java", &kl, text.c_str(), &tl), 2000);
    QvHitBlock blk{};
    blk.size = CSearcherDll::kBlkSz;
    EXPECT_EQ(lib->GtMtchPos(&blk), CSearcherDll::kMxPos);
    EXPECT_EQ(blk.count, CSearcherDll::kMxPos);
    EXPECT_EQ(blk.positions[CSearcherDll::kMxPos - 1], (CSearcherDll::kMxPos - 1) * 5);
    EXPECT_EQ(blk.score, 0);

    // The lengths cut keyword and text; null lengths mean "up to the NUL".
    const int three = 3, six = 6;
    // The length 3 cuts "javascript" to "jav", which is found in "java jav" but not in "java
    // only". The length 6 cuts "jav java" to "jav ja", where "java" no longer fits.
    EXPECT_EQ(lib->FndKwdInTxt("javascript", &three, "java jav", nullptr), 1);
    EXPECT_EQ(lib->FndKwdInTxt("javascript", &three, "java only", nullptr), -1);
    EXPECT_EQ(lib->FndKwdInTxt("jav", nullptr, "jav java", &six), 1);
    EXPECT_EQ(lib->FndKwdInTxt("java", nullptr, "jav java", &six), -1);

    QvHitBlock bad{};
    bad.size = 100;
    EXPECT_EQ(lib->GtMtchPos(&bad), -1);
}

TEST_F(QvSearcherLib, ALengthCoversNulBytesAsTheDocumentsHitCountDoes)
{
    struct NulCase {
        const char* nme;
        std::string text;
        std::vector<int> expected;
    };
    // positions passes text.size(), so NULs count as text: in the 24-byte first case the hits sit
    // at 0, 11 and 20.
    const NulCase cases[] = {
        {"NUL inside", std::string("Java\0lead, java and java", 24), {0, 11, 20}},
        {"NUL first", std::string("\0java", 5), {1}},
        {"NULs only before the keyword", std::string("\0\0\0 java", 8), {4}},
    };
    for (const NulCase& c : cases) {
        SCOPED_TRACE(c.nme);
        EXPECT_EQ(positions("java", c.text), c.expected);
        // The grab counts the same text from its file: the two agree.
        ASSERT_EQ(lib->StSrchTxt("r.doc", writeDoc(c.text).c_str()), 1);
        EXPECT_EQ(search("java").count, static_cast<int>(c.expected.size()));
    }
}

TEST_F(QvSearcherLib, KeywordListFromTypedTextAndHotWords)
{
    // Typed text splits at commas, each piece trimmed; empty pieces and exact repeats are dropped,
    // but a different case is kept. Hot words are trimmed the same way and follow the typed ones,
    // and a repeat of a typed word is left out.
    EXPECT_EQ(keywords("java, sql ,, Project Manager ,", {}), (std::vector<std::string>{"java", "sql", "Project Manager"}));
    EXPECT_EQ(keywords("Java, java, JAVA, java", {}), (std::vector<std::string>{"Java", "java", "JAVA"}));
    EXPECT_EQ(keywords("", {"C++", " sql ", ""}), (std::vector<std::string>{"C++", "sql"}));
    EXPECT_EQ(keywords("java", {"java", "Perl"}), (std::vector<std::string>{"java", "Perl"}));
    EXPECT_EQ(keywords("java, sql", {}, 4), (std::vector<std::string>{"java"}));
    const char* none[] = {nullptr};
    EXPECT_EQ(lib->FndKwds("", 0, none, 0), -1);
}

TEST_F(QvSearcherLib, KeywordListsAreKeptPerThread)
{
    keywords("java, perl", {});
    std::thread([] { keywords("c++", {}); }).join();
    // The other thread's one-keyword list does not replace this thread's, whose second entry is
    // still "perl".
    EXPECT_STREQ(lib->GtFndKwd(1), "perl");
}

TEST_F(QvSearcherLib, HitBlockCarriesCountPositionsAndScore)
{
    ASSERT_EQ(lib->StSrchTxt("resume.doc", writeDoc("Java lead. Wrote Java, java and JavaScript.").c_str()), 1);
    int r = 0;
    QvHitBlock b = search("java", &r);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(b.count, 3);
    // Three hits at 0, 17 and 23, with "JavaScript" not among them; the fourth slot stays 0 from
    // the zeroed block.
    EXPECT_EQ(std::vector<int>(b.positions, b.positions + 4), (std::vector<int>{0, 17, 23, 0}));
    EXPECT_GT(b.score, 0);
    EXPECT_LE(b.score, 100);
    EXPECT_EQ(b.termCount, 4);
    EXPECT_STREQ(b.term, "java");

    b = search("cobol", &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.score, 0);

    QvHitBlock bad{};
    bad.size = 4000;
    EXPECT_EQ(lib->SrchKwd("java", &bad), -1);

    // A document that cannot be read fails with -1, and a search after it fails as well.
    EXPECT_EQ(lib->StSrchTxt("resume.doc", dir.filePath(QStringLiteral("missing.txt")).toUtf8().constData()), -1);
    EXPECT_EQ(lib->SrchKwd("java", &b), -1);
    EXPECT_EQ(lib->RunSrch(1), 0);
}

TEST_F(QvSearcherLib, ScoreRisesWithHitsEarlinessAndDensity)
{
    const std::string words = " lorem ipsum dolor sit amet consectetur adipiscing elit sed do";
    std::string pad;
    // The pad is 200 words, so a hit after it is late and three hits in four words are dense.
    for (int i = 0; i < 20; ++i) pad += words;
    auto scoreOf = [&](const std::string& text) {
        lib->StSrchTxt("r.doc", writeDoc(text).c_str());
        return search("java").score;
    };
    const int lateOne = scoreOf(pad + " java");
    const int earlyOne = scoreOf("java " + pad);
    const int earlyThree = scoreOf("java java java " + pad);
    const int denseThree = scoreOf("java java java lorem");
    EXPECT_GT(earlyOne, lateOne);
    EXPECT_GT(earlyThree, earlyOne);
    EXPECT_GT(denseThree, earlyThree);
    EXPECT_LE(denseThree, 100);
}

TEST_F(QvSearcherLib, RunSearchLetsARecordOnOnlyForTheRecruitersKeywords)
{
    // Typed "Java" plus hot "perl" gives two keywords; RunSrch(1) answers 1 only for the document
    // where both were found.
    ASSERT_EQ(lib->FndKwds("Java", 4, std::vector<const char*>{"perl"}.data(), 1), 2);
    lib->StSrchTxt("a.doc", writeDoc("perl scripts only").c_str());
    search("java");
    search("perl");
    EXPECT_EQ(lib->RunSrch(1), 0);

    lib->StSrchTxt("b.doc", writeDoc("perl and JAVA").c_str());
    search("java");
    search("perl");
    EXPECT_EQ(lib->RunSrch(1), 1);
    EXPECT_EQ(lib->RunSrch(0), 1);

    // A new document forgets the hits of the last one.
    lib->StSrchTxt("c.doc", writeDoc("nothing").c_str());
    EXPECT_EQ(lib->RunSrch(1), 0);
}

TEST_F(QvSearcherLib, StopFromAnotherThreadEndsTheRunningSearch)
{
    std::string big;
    big.reserve(2'000'000);
    while (big.size() < 2'000'000) big += "java ";
    const std::string path = writeDoc(big);
    // The loop stops at exactly 2,000,000 bytes, a multiple of 5, so the document holds 400,000
    // hits.
    const int total = static_cast<int>(big.size() / 5);

    // ready is atomic because the main thread spins on it while the worker writes it; the plain
    // ints are read only after join.
    std::atomic<bool> ready{false};
    int result = 0, count = 0, again = 0, runAnswer = -1;
    std::thread worker([&] {
        lib->StSrchTxt("big.doc", path.c_str());
        ready = true;
        QvHitBlock b = search("java", &result);
        count = b.count;
        search("java", &again);
        runAnswer = lib->RunSrch(1);
    });
    while (!ready) std::this_thread::yield();
    // The stop may land before or during the first search. Either way, both searches of this
    // document are expected to answer -2 and RunSrch to answer 0.
    lib->Stp();
    worker.join();
    EXPECT_EQ(result, -2);
    EXPECT_LT(count, total);
    EXPECT_EQ(again, -2);
    EXPECT_EQ(runAnswer, 0);

    // A document loaded after the stop is searched whole.
    std::thread([&] {
        lib->StSrchTxt("big.doc", path.c_str());
        search("java", &result);
    }).join();
    EXPECT_EQ(result, total);
}

/*
 * Checks CKwdDta, which sends the keyword text and the enabled hot words to the keyword library
 * through CSearcherDll. It keeps the distinct non-empty keywords the library returns as columns
 * numbered from 69. It sets GlblSt::KwdColFlg to 1 when some hot word does not occur in the text.
 * The fake library functions write what they receive into gFake and answer from it. Before each
 * test the fixture resets gFake, installs the fakes and sets the flag to 1; the last test loads
 * the real library instead.
 */
#include "stores/CKwdDta.h"

#include "core/GlblSt.h"
#include "core/plugins/CSearcherDll.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

namespace {

// The fake library: returns the keywords it was told to, and records what it was given.
struct CFake {
    // Keywords the fake hands back, by index.
    QList<QByteArray> kwds;
    int fndRet = -2;            // -2: the number of kwds
    QByteArray txt;
    int txtLen = -1;
    QList<QByteArray> htWrds;
    int ownrCalls = 0;
    // The first pointer of the array passed to StOwnrWnd.
    void* ownr = nullptr;
};
CFake gFake;

int fakeFndKwds(const char* text, int textLen, const char* const* hot, int hotCount, int)
{
    gFake.txt = QByteArray(text, textLen);
    gFake.txtLen = textLen;
    gFake.htWrds.clear();
    for (int i = 0; i < hotCount; ++i) gFake.htWrds.append(QByteArray(hot[i]));
    // Any fndRet other than -2 is returned as it is, so -1 stands in for a failed search.
    return gFake.fndRet == -2 ? int(gFake.kwds.size()) : gFake.fndRet;
}

// An index past the list gives null.
const char* fakeGtFndKwd(int idx) { return idx < gFake.kwds.size() ? gFake.kwds[idx].constData() : nullptr; }

int fakeStOwnrWnd(void* const* wnd, int)
{
    ++gFake.ownrCalls;
    gFake.ownr = *wnd;
    return 1;
}

class CKwdDtaTest : public testing::Test {
protected:
    void SetUp() override
    {
        gFake = CFake();
        CSrchrFns fns;
        fns.FndKwds = &fakeFndKwds;
        fns.GtFndKwd = &fakeGtFndKwd;
        fns.StOwnrWnd = &fakeStOwnrWnd;
        m_srchr.StFns(fns);
        // The flag starts at 1 so that clearing it shows.
        GlblSt::KwdColFlg = 1;
    }
    CKwdEnv env(QStringList hot = {}) const
    {
        CKwdEnv e;
        e.srchr = &m_srchr;
        // CKwdDta gets the hot words through this callback.
        e.htWrds = [hot] { return hot; };
        return e;
    }
    CSearcherDll m_srchr;
};

}  // namespace

TEST_F(CKwdDtaTest, NumbersKeywordsFrom69InListOrder)
{
    // Seven entries come back; the empty one and the second "java" get no column, which leaves
    // five.
    gFake.kwds = {"java", "Java", "", "c++", "java", "project manager", " sql "};
    CKwdDta d;
    const QString txt = u"java, Java, c++, project manager, caf\u00e9"_qs;
    EXPECT_EQ(d.GtKyCnt(txt, 1, env()), 5);
    EXPECT_EQ(d.GtKwdTxt(), txt);
    EXPECT_EQ(d.GtOrgn(), 1);
    // "é" reaches the library as the single byte 0xE9, and the length passed is the byte count.
    EXPECT_EQ(gFake.txt, QByteArray("java, Java, c++, project manager, caf\xE9"));
    EXPECT_EQ(gFake.txtLen, gFake.txt.size());

    // Keywords that differ in case get columns of their own; empties and repeats get none.
    const struct { int id; const char* kwd; } ids[] = {
        {69, "java"}, {70, "Java"}, {71, "c++"}, {72, "project manager"}, {73, " sql "}};
    // Columns 69 to 73 follow the library's order; " sql " keeps its spaces in the column map.
    for (const auto& e : ids) {
        QString kwd;
        ASSERT_EQ(d.GtKwdByClId(e.id, kwd), 1) << e.id;
        EXPECT_EQ(kwd, QString::fromLatin1(e.kwd));
        EXPECT_EQ(d.GtClIdByKwd(QString::fromLatin1(e.kwd)), e.id);
    }
    QString none = u"unchanged"_qs;
    EXPECT_EQ(d.GtKwdByClId(68, none), 0);
    EXPECT_EQ(d.GtKwdByClId(74, none), 0);
    // Ids 68 and 74 lie outside the five columns and leave the string as it was.
    EXPECT_EQ(none, u"unchanged"_qs);
    // Lookup by keyword is exact: "JAVA" finds nothing.
    EXPECT_EQ(d.GtClIdByKwd(u"JAVA"_qs), -1);

    QStringList list{u"stale"_qs};
    d.GtFndKwds(list);
    // GtFndKwds replaces the list's content and gives " sql " trimmed.
    EXPECT_EQ(list, QStringList({u"java"_qs, u"Java"_qs, u"c++"_qs, u"project manager"_qs, u"sql"_qs}));
}

TEST_F(CKwdDtaTest, EmptyTextWithoutHotWordsGivesNoKeywords)
{
    CKwdDta d;
    EXPECT_EQ(d.GtKyCnt(QString(), 0, env()), 0);
    // With neither text nor hot words the flag is cleared.
    EXPECT_EQ(GlblSt::KwdColFlg, 0);
    QStringList list{u"stale"_qs};
    d.GtFndKwds(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(CKwdDtaTest, LibraryFailureOrNoLibraryLeavesTheMapsEmpty)
{
    gFake.kwds = {"java"};
    gFake.fndRet = -1;
    CKwdDta d;
    // The fake answers -1, so no keywords are kept.
    EXPECT_EQ(d.GtKyCnt(u"java"_qs, 0, env()), 0);

    CSearcherDll unloaded;  // every entry missing
    CKwdEnv e = env({u"perl"_qs});
    e.srchr = &unloaded;
    CKwdDta d2;
    EXPECT_EQ(d2.GtKyCnt(u"java"_qs, 0, e), 0);
    EXPECT_EQ(GlblSt::KwdColFlg, 1);  // the hot-word test does not need the library
    e.srchr = nullptr;
    CKwdDta d3;
    // No library object at all also gives 0.
    EXPECT_EQ(d3.GtKyCnt(u"java"_qs, 0, e), 0);
}

TEST_F(CKwdDtaTest, HotWordsReachTheLibraryCutAndSetTheKeywordColumnsFlag)
{
    const QString longHot(300, u'h');
    // The flag is 0 only when every hot word occurs in the text as a substring, case included.
    // "Perl" misses "perl", "superlative" contains it, and empty text misses every hot word.
    const struct {
        const char* what;
        QString txt;
        QStringList hot;
        int flag;
    } cases[] = {
        {"every hot word in the text", u"java, perl, sql"_qs, {u"perl"_qs, u"sql"_qs}, 0},
        {"one hot word missing", u"java, perl"_qs, {u"perl"_qs, u"sql"_qs}, 1},
        {"substring test with case", u"java, Perl"_qs, {u"perl"_qs}, 1},
        {"plain substring", u"superlative"_qs, {u"perl"_qs}, 0},
        {"no keyword text", QString(), {u"perl"_qs}, 1},
        {"long hot word", u"x"_qs, {longHot}, 1},
    };
    for (const auto& c : cases) {
        // Each case starts from the opposite value, so the expected flag can only come from the
        // call.
        GlblSt::KwdColFlg = 1 - c.flag;
        CKwdDta d;
        d.GtKyCnt(c.txt, 0, env(c.hot));
        EXPECT_EQ(GlblSt::KwdColFlg, c.flag) << c.what;
        // Every hot word reaches the library, whatever the flag.
        ASSERT_EQ(gFake.htWrds.size(), c.hot.size()) << c.what;
    }
    // From the last case: the 300-character hot word arrives cut to 259 bytes.
    EXPECT_EQ(gFake.htWrds[0], QByteArray(259, 'h'));
}

TEST_F(CKwdDtaTest, OwnerWindowIsHandedToTheLibrary)
{
    int wnd = 0;
    CKwdEnv e = env();
    // The library gets the pointer the callback returns, exactly once.
    e.ownrWnd = [&wnd]() -> void* { return &wnd; };
    CKwdDta d;
    d.GtKyCnt(u"java"_qs, 0, e);
    EXPECT_EQ(gFake.ownrCalls, 1);
    EXPECT_EQ(gFake.ownr, &wnd);
}

TEST(CKwdDta, EnabledHotWordsOfAHotWordMap)
{
    const QMap<QString, int> mp{{u"perl"_qs, 1}, {u"cobol"_qs, 0}, {u"Fortran"_qs, 1}, {u"x"_qs, 2}};
    // Keys with any non-zero value (1 or 2) are enabled and "cobol" (0) is not; they come in the
    // map's key order, with "Fortran" before "perl".
    EXPECT_EQ(CKwdDta::GtEnblHtWrds(mp), QStringList({u"Fortran"_qs, u"perl"_qs, u"x"_qs}));
    EXPECT_TRUE(CKwdDta::GtEnblHtWrds({}).isEmpty());
}

// With the keyword-search library of the program folder.
TEST(CKwdDtaLib, KeywordsAndHotWordsFromTheRealLibrary)
{
    CSearcherDll lib;
    lib.Ld();
    ASSERT_EQ(lib.IsLdd(), 1);
    CKwdEnv env;
    env.srchr = &lib;
    env.htWrds = [] { return QStringList{u"perl"_qs}; };
    CKwdDta d;
    // The text yields "Java", "C++", "java" as a column of its own and "project manager", and the
    // hot word "perl" follows them. The empty entry between the commas counts for nothing.
    EXPECT_EQ(d.GtKyCnt(u"Java, C++ , java,,project manager"_qs, 0, env), 5);
    QStringList kwds;
    d.GtFndKwds(kwds);
    EXPECT_EQ(kwds, QStringList({u"Java"_qs, u"C++"_qs, u"java"_qs, u"project manager"_qs, u"perl"_qs}));
    // "perl" does not occur in the text, so the flag is 1.
    EXPECT_EQ(GlblSt::KwdColFlg, 1);
    // "perl", the fifth keyword, takes column 69 + 4.
    EXPECT_EQ(d.GtClIdByKwd(u"perl"_qs), 73);
}

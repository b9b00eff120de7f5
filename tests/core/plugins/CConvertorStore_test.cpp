/*
 * Checks the converter store built on a table of library entries. It checks that init runs once
 * when the store is built and term runs once when it is destroyed. Both paths go to the library as
 * the file system's encoded bytes. A companion path is set only when it is non-empty, and a
 * missing library or missing entry answers -1. The fakes append to g_calls, which the fixture
 * clears before each test.
 */
#include "core/plugins/CConvertorStore.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_calls;

int fInit()
{
    g_calls.push_back("init");
    return 1;
}
int fTerm()
{
    g_calls.push_back("term");
    return 1;
}
int fCnvrt(const char* s, const char* t, int flags)
{
    g_calls.push_back(std::string("cnvrt:") + s + "," + t + "," + std::to_string(flags));
    // Answers -3 so the checks can see that Cnvrt hands back the library's answer unchanged.
    return -3;
}
int fStTmpPth(const char* p, int mode)
{
    g_calls.push_back(std::string("path:") + p + "," + std::to_string(mode));
    // Answers 0, yet StTmpPth is expected to report 1. The store's answer for a non-empty path
    // does not follow this value.
    return 0;
}

CConvertorDll::Tbl fullTbl()
{
    CConvertorDll::Tbl t;
    t.init = fInit;
    t.term = fTerm;
    t.cnvrt = fCnvrt;
    t.stTmpPth = fStTmpPth;
    return t;
}

class CConvertorStoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};
}  // namespace

TEST_F(CConvertorStoreTest, InitialisesOnceAtCreationAndTerminatesOnceAtDeletion)
{
    {
        CConvertorStore s(fullTbl());
        EXPECT_EQ(g_calls, std::vector<std::string>{"init"});
        EXPECT_EQ(s.GtFld(3, nullptr, 0), 1);
    }
    // Leaving the scope destroys the store, which adds the single "term".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "term"}));
}

// Paths cross as the file system's bytes, so names Windows-1252 cannot spell still open.
TEST_F(CConvertorStoreTest, ConvertPassesBothPathsAsFileSystemBytesAndAZeroAndReturnsTheAnswer)
{
    CConvertorStore s(fullTbl());
    // "Müller" must arrive as its UTF-8-style encoded bytes C3 BC, and the flags argument is
    // always 0 here.
    EXPECT_EQ(s.Cnvrt(QStringLiteral("/in/Müller.doc"), QStringLiteral("/w/Tempconvert.txt")), -3);
    EXPECT_EQ(g_calls.back(), "cnvrt:/in/M\xC3\xBCller.doc,/w/Tempconvert.txt,0");
    EXPECT_EQ(s.CnvrtWthTmpPth(QStringLiteral("/home/u/Загрузки/Łukasz CV.html"), QStringLiteral("/w/T.txt"),
                             QStringLiteral("/w/Ł.txt"), CConvertorStore::kPlnCmpnMd),
              -3);
    const QByteArray src = QFile::encodeName(QStringLiteral("/home/u/Загрузки/Łukasz CV.html"));
    // The companion path is set just before the conversion, with mode kPlnCmpnMd showing as 2 in
    // the log. QFile::encodeName gives the same bytes the store should send.
    EXPECT_EQ(g_calls[g_calls.size() - 2], "path:" + QFile::encodeName(QStringLiteral("/w/Ł.txt")).toStdString() + ",2");
    EXPECT_EQ(g_calls.back(), "cnvrt:" + src.toStdString() + ",/w/T.txt,0");
}

TEST_F(CConvertorStoreTest, CompanionPathIsSetOnlyForANonEmptyPath)
{
    CConvertorStore s(fullTbl());
    // Drops the "init" logged while the store was built, so the next check sees only what StTmpPth
    // does.
    g_calls.clear();
    // An empty path answers -1 without calling the library.
    EXPECT_EQ(s.StTmpPth(QString(), 0), -1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(s.StTmpPth(QStringLiteral("/w/TempNoFormat.txt"), 2), 1);  // 1 whatever the library answered
    EXPECT_EQ(g_calls, std::vector<std::string>{"path:/w/TempNoFormat.txt,2"});
}

TEST_F(CConvertorStoreTest, MissingLibraryOrEntriesGiveMinusOne)
{
    CConvertorStore missing(QStringLiteral("NoSuchConverter.dll"));
    CConvertorStore empty{CConvertorDll::Tbl{}};
    for (CConvertorStore* s : {&missing, &empty}) {
        EXPECT_EQ(s->Cnvrt(QStringLiteral("/a.doc"), QStringLiteral("/b.txt")), -1);
        EXPECT_EQ(s->StTmpPth(QStringLiteral("/b.txt"), 2), -1);
    }
    // Init on a missing library answers -1, while Term still answers 1.
    EXPECT_EQ(missing.Init(), -1);
    EXPECT_EQ(missing.Term(), 1);
}

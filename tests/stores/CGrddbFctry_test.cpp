/*
 * Checks CGrddbFctry, which makes numbered sets in a temporary folder inside the working folder.
 * Each set has a row table in TlGridDB<n>.tmp and mail files TlMailDB<n>.eoc and .ebx; the factory
 * keeps a current set and index, finds sets by index or name, and removes their files. Before each
 * test the fixture empties that folder and points the factory at a fake keyword library: FndKwds
 * records the hot words it gets and reports as many keywords as gKwds holds, and GtFndKwd hands
 * them out by index. Each keyword adds a column after the fixed ones, so a new set's column count
 * follows gKwds.
 */
#include "stores/CGrddbFctry.h"

#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/plugins/CSearcherDll.h"
#include "core/GlblSt.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDbStr.h"
#include "stores/CMlDbStr.h"
#include "stores/StrObjs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keywords the fake library reports, whatever the text.
QList<QByteArray> gKwds;
// Hot words passed on the last FndKwds call.
QList<QByteArray> gHot;

// The text, its length and the last argument are ignored; only the count of gKwds and the hot
// words matter here.
int fakeFndKwds(const char*, int, const char* const* hot, int hotCnt, int)
{
    gHot.clear();
    for (int i = 0; i < hotCnt; ++i) gHot.append(QByteArray(hot[i]));
    return int(gKwds.size());
}
// An index past the list gives null, which ends the caller's fetching.
const char* fakeGtFndKwd(int idx) { return idx < gKwds.size() ? gKwds[idx].constData() : nullptr; }

class CGrddbFctryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Files left by earlier tests are cleared, so files() sees only this test's sets.
        QDir(CGrddbFctry::GtTmpDir()).removeRecursively();
        gKwds.clear();
        CSrchrFns fns;
        fns.FndKwds = &fakeFndKwds;
        fns.GtFndKwd = &fakeGtFndKwd;
        m_srchr.StFns(fns);
        CKwdEnv env;
        env.srchr = &m_srchr;
        m_fctry.StKwdEnv(env);
    }
    static QString tmp(const QString& name) { return QDir(CGrddbFctry::GtTmpDir()).filePath(name); }
    static QStringList files()
    {
        // File names sorted, with folders left out.
        QStringList l = QDir(CGrddbFctry::GtTmpDir()).entryList(QDir::Files);
        l.sort();
        return l;
    }

    CSearcherDll m_srchr;
    CGrddbFctry m_fctry;
};

}  // namespace

TEST_F(CGrddbFctryTest, FirstSetIsNumberOneInTheWorkingFolder)
{
    EXPECT_EQ(m_fctry.GtCurGrdDb(), nullptr);
    CGrdDb* db = m_fctry.CrtGrdDB(QString(), 0);
    ASSERT_NE(db, nullptr);
    // The temporary folder lies inside the working folder.
    EXPECT_TRUE(CGrddbFctry::GtTmpDir().startsWith(GtUtls()->GtWrkDir()));
    // Three files per set, all carrying number 1.
    EXPECT_EQ(files(), QStringList({u"TlGridDB1.tmp"_qs, u"TlMailDB1.ebx"_qs, u"TlMailDB1.eoc"_qs}));
    EXPECT_EQ(db->GtGrdDbStr()->GtFlNme(), tmp(u"TlGridDB1.tmp"_qs));
    EXPECT_EQ(db->GtMlBsNme(), tmp(u"TlMailDB1"_qs));
    // No keywords: exactly the 68 fixed columns.
    EXPECT_EQ(db->GtGrdDbStr()->GtClCnt(), 68);
    // A new set starts with no keywords and an empty mail store.
    EXPECT_EQ(db->GtKwdDta()->GtKwdCnt(), 0);
    EXPECT_EQ(db->GtMlDbStr()->GtMsgCnt(), 0);
    EXPECT_EQ(m_fctry.GtCurGrdDb(), db);
    EXPECT_EQ(m_fctry.GtCurIdx(), 0);
    // A new set has no name until StFlNme gives it one.
    EXPECT_EQ(db->GtFlNme(), QString());
    EXPECT_EQ(db->GtLstSelRec(), 0);
    EXPECT_EQ(db->GtClrUsfldInfoFlg(), 0);
}

TEST_F(CGrddbFctryTest, KeywordsAddColumnsAndTheOriginIsKept)
{
    gKwds = {"java", "sql"};
    CGrdDb* db = m_fctry.CrtGrdDB(u"java, sql"_qs, 1);
    ASSERT_NE(db, nullptr);
    // 68 fixed columns plus one per keyword: 68 + 2 = 70.
    EXPECT_EQ(db->GtGrdDbStr()->GtClCnt(), 70);
    EXPECT_EQ(db->GtKwdDta()->GtKwdTxt(), u"java, sql"_qs);
    EXPECT_EQ(db->GtKwdDta()->GtOrgn(), 1);
    QString kwd;
    // Keyword columns start at 69, so "sql", the second keyword, is column 70.
    ASSERT_EQ(db->GtKwdDta()->GtKwdByClId(70, kwd), 1);
    EXPECT_EQ(kwd, u"sql"_qs);
    // The row table works on its row file.
    ASSERT_EQ(db->GtGrdDbStr()->AddRw({u"1"_qs}), 1);
    ASSERT_EQ(db->GtGrdDbStr()->Flsh(), 1);
    // 70 cells of 4-byte lengths plus the single byte of "1": 281 bytes.
    EXPECT_EQ(QFileInfo(tmp(u"TlGridDB1.tmp"_qs)).size(), 70 * 4 + 1);
}

TEST_F(CGrddbFctryTest, NewSetsTakeTheEnabledHotWordsOfTheCategoryObject)
{
    // Only "perl" is enabled (1); "cobol" (0) is not passed on to the library.
    GtFtrMgrPtr()->StHtWrdMp({{u"perl"_qs, 1}, {u"cobol"_qs, 0}});
    gKwds = {"java", "perl"};
    CGrdDb* db = m_fctry.CrtGrdDB(u"java"_qs, 0);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(gHot, QList<QByteArray>{"perl"});
    // The text "java" lacks the hot word "perl", so the keyword-columns flag is set.
    EXPECT_EQ(GlblSt::KwdColFlg, 1);
    EXPECT_EQ(db->GtGrdDbStr()->GtClCnt(), 70);
    // The feature manager is shared by all tests, so its map is emptied again.
    GtFtrMgrPtr()->StHtWrdMp({});
}

TEST_F(CGrddbFctryTest, DroppingSetOneLeavesSetTenAndNumbersAreNotReused)
{
    for (int i = 1; i <= 10; ++i) {
        CGrdDb* db = m_fctry.CrtGrdDB(QString(), 0);
        ASSERT_NE(db, nullptr);
        db->StFlNme(QStringLiteral("Set %1").arg(i));
    }
    EXPECT_EQ(m_fctry.GtCurIdx(), 9);
    // Ten sets, three files each.
    EXPECT_EQ(files().size(), 30);

    // Dropping index 0 (number 1) removes its three files and leaves nine sets; the current index
    // stays 9, now past the end, so there is no current set.
    m_fctry.DelGrdDbTmpFls(0);
    EXPECT_EQ(m_fctry.GtGrdDbCnt(), 9);
    EXPECT_EQ(m_fctry.GtCurIdx(), 9);  // the callers set the current index
    EXPECT_EQ(m_fctry.GtCurGrdDb(), nullptr);
    const QStringList left = files();
    EXPECT_EQ(left.size(), 27);
    for (const char* gone : {"TlGridDB1.tmp", "TlMailDB1.eoc", "TlMailDB1.ebx"})
        EXPECT_FALSE(left.contains(QString::fromLatin1(gone))) << gone;
    for (const char* kept : {"TlGridDB10.tmp", "TlMailDB10.eoc", "TlMailDB10.ebx"})
        EXPECT_TRUE(left.contains(QString::fromLatin1(kept))) << kept;
    // Later sets move down: the one named "Set 2" is now at index 0.
    EXPECT_EQ(m_fctry.GtFlNmeByIdx(0), u"Set 2"_qs);

    // Outside the list nothing happens.
    m_fctry.DelGrdDbTmpFls(9);
    m_fctry.DelGrdDbTmpFls(-1);
    EXPECT_EQ(m_fctry.GtGrdDbCnt(), 9);

    // Numbers are not reused: the next set gets 11 although 1 is free, and it becomes current.
    CGrdDb* next = m_fctry.CrtGrdDB(QString(), 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GtGrdDbStr()->GtFlNme(), tmp(u"TlGridDB11.tmp"_qs));
    EXPECT_EQ(m_fctry.GtCurGrdDb(), next);
}

TEST_F(CGrddbFctryTest, LookupsByIndexAndName)
{
    QTemporaryDir logDir;
    // The log goes to a temporary folder so the message of the bad GtGrdDbPtr call can be read
    // back.
    StLgFlPth(logDir.filePath(u"Talentra.log"_qs));
    const QStringList names{u"Java Devs"_qs, u"Nurses"_qs, u"Drivers"_qs, u"nurses"_qs};
    for (const QString& n : names) m_fctry.CrtGrdDB(QString(), 0)->StFlNme(n);

    EXPECT_EQ(m_fctry.GtFlNmeByIdx(2), u"Drivers"_qs);
    EXPECT_EQ(m_fctry.GtFlNmeByIdx(4), QString());
    EXPECT_EQ(m_fctry.GtFlNmeByIdx(-1), QString());
    EXPECT_EQ(m_fctry.GtGrdDbAt(4), nullptr);
    EXPECT_EQ(m_fctry.GtGrdDbPtr(1), m_fctry.GtGrdDbAt(1));
    EXPECT_EQ(m_fctry.GtGrdDbPtr(4), nullptr);
    // The log object is dropped before its file is read.
    DelLgPtr();
    EXPECT_TRUE(tltest::readBytes(logDir.filePath(u"Talentra.log"_qs)).contains(" -- GtGrdDbPtr -- Invalid Index -- "));

    int cd = 0;
    EXPECT_EQ(m_fctry.GtStrIdxByFlNme(u"NURSES"_qs, cd, 1), 1);  // the first match, without case
    EXPECT_EQ(cd, 0);
    // Only whole names match: "Nurse" gives -1.
    EXPECT_EQ(m_fctry.GtStrIdxByFlNme(u"Nurse"_qs, cd, 1), -1);
    // With the load-abort flag on set 1 the lookup still answers 1; cd holds kLdAbrtCd only when
    // the third argument is 1.
    m_fctry.GtGrdDbAt(1)->StLdAbrtFlg(1);
    EXPECT_EQ(m_fctry.GtStrIdxByFlNme(u"nurses"_qs, cd, 0), 1);
    EXPECT_EQ(cd, 0);
    EXPECT_EQ(m_fctry.GtStrIdxByFlNme(u"nurses"_qs, cd, 1), 1);
    EXPECT_EQ(cd, CGrddbFctry::kLdAbrtCd);
}

TEST_F(CGrddbFctryTest, UserColumnCaptionsAndTheirClearFlag)
{
    EXPECT_EQ(m_fctry.CnVClrUsfldInfoFlg(), 0);
    m_fctry.StClrUsfldInfoFlg(1);  // no current set: nothing to set
    CGrdDb* a = m_fctry.CrtGrdDB(QString(), 0);
    CGrdDb* b = m_fctry.CrtGrdDB(QString(), 0);

    CUsrClmnMap mp{{28, u"Mine"_qs}};
    a->GtUsrClmnMap(mp);  // a set without captions leaves the map alone
    EXPECT_EQ(mp, (CUsrClmnMap{{28, u"Mine"_qs}}));
    a->StUsrClmnMap({{29, u"Skills"_qs}, {35, u"Notes"_qs}});
    a->StUsrClmnMap({});  // an empty map changes nothing
    a->GtUsrClmnMap(mp);
    EXPECT_EQ(mp, (CUsrClmnMap{{29, u"Skills"_qs}, {35, u"Notes"_qs}}));
    b->StUsrClmnMap({{30, u"X"_qs}});

    // The flag reaches only the current set, b: CnVClrUsfldInfoFlg reads 1 while a stays at 0.
    m_fctry.StClrUsfldInfoFlg(1);
    EXPECT_EQ(m_fctry.CnVClrUsfldInfoFlg(), 1);
    EXPECT_EQ(a->GtClrUsfldInfoFlg(), 0);
    m_fctry.StClrUsfldInfoFlg(0);

    // Sets the flag in every set and drops their captions, so GtUsrClmnMap afterwards leaves the
    // map it gets untouched.
    EXPECT_EQ(m_fctry.StClrUsfldInfoFlgInAll(), 1);
    for (CGrdDb* db : {a, b}) {
        EXPECT_EQ(db->GtClrUsfldInfoFlg(), 1);
        CUsrClmnMap out{{28, u"kept"_qs}};
        db->GtUsrClmnMap(out);
        EXPECT_EQ(out, (CUsrClmnMap{{28, u"kept"_qs}}));
    }
}

TEST_F(CGrddbFctryTest, DeleteAllTemporaryFilesAndDestroyAllSets)
{
    m_fctry.CrtGrdDB(QString(), 0);
    m_fctry.CrtGrdDB(QString(), 0);
    // Stale files whose names begin with "Tl" or "tl", with or without an extension, beside a file
    // and a folder with other names.
    for (const char* stale : {"TlGridDB7.tmp", "TlMailDB7.eoc", "tlOdd.dat", "TlNoDot"})
        ASSERT_TRUE(tltest::writeBytes(tmp(QString::fromLatin1(stale)), "x"));
    ASSERT_TRUE(tltest::writeBytes(tmp(u"Other.txt"_qs), "x"));
    ASSERT_TRUE(QDir().mkpath(tmp(u"TlFolder"_qs)));

    m_fctry.DelAllTmpFls();
    // Only "Other.txt" is left; the folder survives although its name begins with "Tl".
    EXPECT_EQ(files(), QStringList{u"Other.txt"_qs});
    EXPECT_TRUE(QFileInfo(tmp(u"TlFolder"_qs)).isDir());

    // The sets still work on their open files until they are destroyed.
    EXPECT_EQ(m_fctry.GtCurGrdDb()->GtGrdDbStr()->AddRw({u"x"_qs}), 1);
    m_fctry.DelAllGrdStr();
    EXPECT_EQ(m_fctry.GtGrdDbCnt(), 0);
    // DelAllGrdStr empties the list, sets the current index to -1 and resets the file counter, so
    // the next set is number 1 again.
    EXPECT_EQ(m_fctry.GtCurIdx(), -1);
    EXPECT_EQ(m_fctry.GtFlCntr(), 0);
    EXPECT_EQ(m_fctry.CrtGrdDB(QString(), 0)->GtGrdDbStr()->GtFlNme(), tmp(u"TlGridDB1.tmp"_qs));
}

TEST_F(CGrddbFctryTest, DroppingASetFreesItsRowsData)
{
    // Counts its own destructions in a local int.
    struct CCnt : CRwDta {
        explicit CCnt(int* n) : m_n(n) {}
        ~CCnt() override { ++*m_n; }
        int* m_n;
    };
    int freed = 0;
    CGrdDb* db = m_fctry.CrtGrdDB(QString(), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(db->GtGrdDbStr()->AddRw({}), 1);
        db->GtGrdDbStr()->StRwDta(i, std::make_unique<CCnt>(&freed));
    }
    m_fctry.DelGrdDbTmpFls(0);
    // All three rows' data are freed, and the set's three files are gone.
    EXPECT_EQ(freed, 3);
    EXPECT_TRUE(files().isEmpty());
}

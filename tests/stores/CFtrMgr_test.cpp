/*
 * Tests CFtrMgr, which loads and saves name-and-flag list files in the work directory, reads
 * preferred locations from the settings INI, and decides whether a file passes the kind and date
 * filters. Helpers in the anonymous namespace write list files and INI values before each test
 * builds a fresh manager. The FtrFltr fixture creates files with chosen modification times for the
 * filter checks. The last test reads hot words on one thread while another thread reloads them.
 */
#include "stores/CFtrMgr.h"
#include "TestSupport.h"

#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/SttngsAcc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

QString wrk(const QString& name) { return Paths::join(GtUtls()->GtWrkDir(), name); }

// The work directory is created first because the write does not create it; a failed ASSERT_TRUE
// here ends only this helper, not the calling test.
void put(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(GtUtls()->GtWrkDir());
    ASSERT_TRUE(tltest::writeBytes(wrk(name), bytes));
}

// Writes a preferred-location value into the PREFF_CITY_STATE section of the settings INI, where
// RldAllFtrs reads it.
void stPref(const char* key, const QString& val)
{
    CUtls::WrtIniStr("PREFF_CITY_STATE", key, val, GtUtls()->GtSttngsIniPth());
}

}  // namespace

TEST(CFtrMgr, ListFilesLoadByTheirLinesAndSaveInNameOrder)
{
    // Lines are name, separator byte, flag. The line without a separator and the line whose name
    // is blank are skipped. The last entry ends in NUL bytes with no line break and is not loaded.
    put("myjobs.ctg", QByteArray("Java\xBB" "0\r\n"
                                 " Sales \xBB" "0\r\n"
                                 "no separator\r\n"
                                 "  \xBB" "1\r\n"
                                 "Empty\xBB\r\n"
                                 "Java\xBB" " 1 \r\n"
                                 "Lost\xBB" "1\0", 65));
    CFtrMgr f;
    f.LdJbCtgs();
    // The name list keeps duplicates and trimmed names, while the map keeps one key per name with
    // the last flag read, so Java ends as 1. An empty flag reads as 0.
    EXPECT_EQ(f.GtJbCtgNms(), QStringList({"Java", "Sales", "Empty", "Java"}));
    EXPECT_EQ(f.GtJbCtgMp(), (QMap<QString, int>{{"Java", 1}, {"Sales", 0}, {"Empty", 0}}));
    QStringList sel;
    // Only names whose map flag is 1 are returned, in list order, so both Java entries appear.
    f.GtAlJbCtgInArr(sel);
    EXPECT_EQ(sel, QStringList({"Java", "Java"}));

    ASSERT_EQ(f.SvJbCtgs(), 1);
    // Each name is written with its map flag, so the first Java is now saved as 1; the file ends
    // with one NUL byte.
    EXPECT_EQ(tltest::readBytes(wrk("myjobs.ctg")),
              QByteArray("Java\xBB" "1\r\nSales\xBB" "0\r\nEmpty\xBB" "0\r\nJava\xBB" "1\r\n\0", 35));

    // A name without a flag in the map is not written; a missing file leaves the lists empty.
    f.RstRcrtSts();
    f.AdRcrtSts(QString::fromUtf8("Hired \xE2\x82\xAC"), 1);
    f.AdRcrtSts("Declined", 0);
    ASSERT_EQ(f.SvRcrtSts(), 1);
    // The file uses the single-byte Windows-1252 encoding, so the euro sign becomes one byte and
    // the flag-0 entry is still written.
    EXPECT_EQ(tltest::readBytes(wrk("myranks.ctg")), QByteArray("Hired \x80\xBB" "1\r\nDeclined\xBB" "0\r\n\0", 24));
    CFtrMgr g;
    QStringList sts;
    g.GtAlRcrtStsInArr(sts);  // loads the file first
    EXPECT_EQ(sts, QStringList{QString::fromUtf8("Hired \xE2\x82\xAC")});
    QFile::remove(wrk("myranks.ctg"));
    g.LdRcrtSts();
    EXPECT_TRUE(g.GtRcrtStsNms().isEmpty());
}

TEST(CFtrMgr, HotWordsMatchIgnoringCaseOnlyWhenEnabled)
{
    put("srchblacklist.ctg", QByteArray("Java\xBB" "1\r\nCobol\xBB" "0\r\n C++ \xBB" "1\r\n"));
    CFtrMgr f;
    f.LdHtWrds();
    // Matching ignores case and trims stored names but needs the whole word, so Jav misses; a flag
    // of 0 disables a word.
    EXPECT_EQ(f.IsHtWrd("jAVA"), 1);
    EXPECT_EQ(f.IsHtWrd("c++"), 1);
    EXPECT_EQ(f.IsHtWrd("cobol"), 0);
    EXPECT_EQ(f.IsHtWrd("Jav"), 0);

    f.StHtWrdMp({{" Perl ", 1}, {"Ada", 0}});
    ASSERT_EQ(f.SvHtWrds(), 1);
    // Stored names are trimmed on save and each file again ends in a NUL byte.
    EXPECT_EQ(tltest::readBytes(wrk("srchblacklist.ctg")), QByteArray("Perl\xBB" "1\r\nAda\xBB" "0\r\n\0", 16));
}

TEST(CFtrMgr, ReloadReadsAbbreviationsPreferredLocationsAndHotWords)
{
    stPref("KEY_PREFF_ZIP", "02134-10001, 9**** ,,");
    stPref("KEY_PREFF_CITY", " Boston , New York ");
    // Entries here are separated by runs of a byte rather than line breaks.
    put("PrefStateCity.ctg", QByteArray("Texas\xBB" "1\xA5\xA5\xA5\xA5Ohio\xBB" "0\xA5\xA5\xA5\xA5Mars\xBB" "7\xA5\xA5\xA5\xA5"));
    put("srchblacklist.ctg", QByteArray("Rust\xBB" "1\r\n"));

    CFtrMgr f;
    f.RldAllFtrs();
    EXPECT_EQ(f.GtAbbrByStNme("new york"), "NY");
    EXPECT_EQ(f.GtAbbrByStNme("New York"), "");  // keys are lower case, compared exactly
    EXPECT_EQ(f.GtStNmeByAbbr("DC"), "District of Columbia");
    EXPECT_EQ(f.GtStNmeByAbbr("dc"), "");

    // The hyphenated pair splits into two ZIPs, stars become zeros, and an empty entry is kept,
    // giving four entries; indexes out of range return empty.
    EXPECT_EQ(f.GtPrefZipCnt(), 4);
    EXPECT_EQ(f.GtPrefZipByIdx(0), "02134");
    EXPECT_EQ(f.GtPrefZipByIdx(1), "10001");
    EXPECT_EQ(f.GtPrefZipByIdx(2), "90000");
    EXPECT_EQ(f.GtPrefZipByIdx(3), "");
    EXPECT_EQ(f.GtPrefZipByIdx(4), "");
    EXPECT_EQ(f.GtPrefZipByIdx(-1), "");
    EXPECT_EQ(f.GtPrefCtyCnt(), 2);
    EXPECT_EQ(f.GtPrefCtyByIdx(1), "New York");

    int flg = -1;
    // Returns 1 when the state is listed and writes its flag into flg.
    EXPECT_EQ(f.GtPrefSt("Texas", flg), 1);
    EXPECT_EQ(flg, 1);
    EXPECT_EQ(f.GtPrefSt("Ohio", flg), 1);
    EXPECT_EQ(flg, 0);
    EXPECT_EQ(f.GtPrefSt("Mars", flg), 0);  // only flags 0 and 1 are taken
    EXPECT_EQ(f.IsHtWrd("rust"), 1);

    stPref("KEY_PREFF_ZIP", "  ");
    f.RldAllFtrs();
    EXPECT_EQ(f.GtPrefZipCnt(), 0);
}

TEST(CFtrMgr, ColumnValueMapIsIdentityOnceFilled)
{
    CFtrMgr f;
    // Before IntClmnValMap every column reads 0; afterwards 1 through 35 map to themselves and
    // anything else stays 0.
    EXPECT_EQ(f.GtClmnVal(8), 0);
    f.IntClmnValMap();
    EXPECT_EQ(f.GtClmnVal(1), 1);
    EXPECT_EQ(f.GtClmnVal(35), 35);
    EXPECT_EQ(f.GtClmnVal(36), 0);
    EXPECT_EQ(f.GtClmnVal(0), 0);
}

class FtrFltr : public ::testing::Test {
protected:
    // Writes a one-byte file and sets its modification time so date filters can be tested against
    // known times.
    QString file(const QString& name, const QDateTime& when)
    {
        const QString p = dir.filePath(name);
        tltest::writeBytes(p, "x");
        QFile f(p);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(when, QFileDevice::FileModificationTime);
        return p;
    }
    static QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

    void SetUp() override { StChkFlTypArr({kFlTypDoc, kFlTypTxt}); }
    QTemporaryDir dir;
    CFtrMgr f;
};

TEST_F(FtrFltr, FileKindMustBeAmongTheChosenKinds)
{
    StDtFltrCrtrStr("0");
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(f.IsResEligibWithFtr(file("a.txt", now)), 1);
    EXPECT_EQ(f.IsResEligibWithFtr(file("a.DOC", now)), 1);
    EXPECT_EQ(f.IsResEligibWithFtr(file("a.pdf", now)), 0);
    EXPECT_EQ(f.IsResEligibWithFtr(file("a.htm", now)), 0);
    // With date criterion 0 a missing file passes, and extensions match regardless of case.
    EXPECT_EQ(f.IsResEligibWithFtr(dir.filePath("missing.txt")), 1);
    StChkFlTyp("");
    EXPECT_EQ(f.IsResEligibWithFtr(file("a.txt", now)), 0);
}

TEST_F(FtrFltr, ANewUserAcceptsEveryKindButAStoredEmptyListNone)
{
    StDtFltrCrtrStr("0");
    const QDateTime now = QDateTime::currentDateTime();
    const QString sttngs = GtUtls()->GtSttngsIniPth();
    const struct {
        const char* name;
        std::function<void()> setUp;
        int pass;
    } cases[] = {
        {"no settings file", [&] { QFile::remove(sttngs); }, 1},
        {"no key", [&] { ASSERT_TRUE(IniFile(sttngs).deleteKey("OPTIONSETTINGS", "Chk_FileType")); }, 1},
        {"stored empty", [&] { StChkFlTyp(""); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        for (const char* name : {"a.doc", "a.rtf", "a.pdf", "a.txt", "a.html", "a.htm"})
            EXPECT_EQ(f.IsResEligibWithFtr(file(name, now)), c.pass) << name;
        EXPECT_EQ(f.IsResEligibWithFtr(file("a.xls", now)), 0);
        // Rewriting the setting recreates the INI file and key that the next case removes.
        StChkFlTypArr({kFlTypDoc});
    }
}

TEST_F(FtrFltr, DateRangeIncludesTheWholeToDayUpToItsEndingMidnight)
{
    StDtFltrCrtrStr("3");
    StFrmDtStmp("3/1/2024");
    StToDtStmp("03/05/2024");
    const struct {
        QDateTime when;
        int pass;
    } cases[] = {
        {at(2024, 2, 29, 23, 59, 59), 0}, {at(2024, 3, 1, 0, 0), 1},       {at(2024, 3, 5, 23, 59), 1},
        {at(2024, 3, 6, 0, 0), 1},        {at(2024, 3, 6, 0, 0, 45), 1},   {at(2024, 3, 6, 0, 1), 0},
    };
    int n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(f.IsResEligibWithFtr(file(QStringLiteral("r%1.txt").arg(n++), c.when)), c.pass) << qPrintable(c.when.toString());
    // A PDF fails even inside the range because the kind is checked before the date.
    EXPECT_EQ(f.IsResEligibWithFtr(file("late.pdf", at(2024, 3, 3, 12, 0))), 0);  // kind first
    EXPECT_EQ(f.IsResEligibWithFtr(dir.filePath("missing.txt")), 0);

    StFrmDtStmp("2024-03-01");  // not the filter's format: nothing passes
    EXPECT_EQ(f.IsResEligibWithFtr(file("mid.txt", at(2024, 3, 3, 12, 0))), 0);
}

TEST_F(FtrFltr, MonthsAndDaysCountBackFromNow)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString recent = file("recent.txt", now.addDays(-29));
    const QString old = file("old.txt", now.addDays(-31));
    StDtFltrCrtrStr("1");
    StEdtPrvMnths("1");
    // One month back: 29 days ago passes and 31 days ago fails.
    EXPECT_EQ(f.IsResEligibWithFtr(recent), 1);
    EXPECT_EQ(f.IsResEligibWithFtr(old), 0);
    StEdtPrvMnths("");  // reads as -1: nothing passes
    EXPECT_EQ(f.IsResEligibWithFtr(recent), 0);

    StDtFltrCrtrStr("2");
    StEdtPrvDys("30");
    EXPECT_EQ(f.IsResEligibWithFtr(recent), 1);
    EXPECT_EQ(f.IsResEligibWithFtr(old), 0);
    // Thirty days minus two minutes still falls inside the thirty-day window.
    EXPECT_EQ(f.IsResEligibWithFtr(file("day.txt", now.addSecs(-24 * 3600 * 30 + 120))), 1);
}

TEST(CFtrMgr, WorkerChecksWhileTheOptionsReload)
{
    put("srchblacklist.ctg", QByteArray("Java\xBB" "1\r\nGo\xBB" "1\r\n"));
    CFtrMgr f;
    f.LdHtWrds();
    std::atomic<bool> stop{false};
    std::atomic<int> misses{0};
    std::thread worker([&] {
        // Every reload keeps Java enabled, so a miss would mean the reader saw the list while it
        // was only partly rebuilt.
        while (!stop)
            if (!f.IsHtWrd("java")) ++misses;
    });
    for (int i = 0; i < 200; ++i) {
        f.LdHtWrds();
        f.StHtWrdMp({{"Java", 1}});
    }
    stop = true;
    worker.join();
    EXPECT_EQ(misses, 0);
}

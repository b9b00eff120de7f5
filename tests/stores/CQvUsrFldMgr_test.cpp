/*
 * Checks the two tables of CQvUsrFldMgr. The field map is keyed by cap id 0 to 627 and saved as CR
 * LF lines of the form <<id, name, value, column>>, with 0xBB between the fields. The status table
 * is keyed by grid column 28 to 35 and saved as <<column, caption, number>>. A CrtNLd call ties
 * each table to a file: it creates a file that is not there, writes the table loaded before back
 * to its own file, and then loads the new one. Bad ranges, bad paths and files that cannot be
 * opened return 0 and write fixed phrases to the log, which SetUp points into the test's temporary
 * folder.
 */
#include "stores/CQvUsrFldMgr.h"
#include "core/CLogFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test gets its own folder and its own log file, so log() sees only what this test wrote.
struct UsrFldTest : testing::Test {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    void SetUp() override { StLgFlPth(path("Talentra.log")); }
    void TearDown() override
    {
        DelLgPtr();
        StLgFlPth("");
    }
    QByteArray log() const { return tltest::readBytes(dir.filePath("Talentra.log")); }
    // ASSERT_TRUE inside a void helper ends only this helper, not the calling test.
    void put(const QString& fixture, const QString& name) const
    {
        ASSERT_TRUE(tltest::writeBytes(path(name), tltest::readBytes(tltest::fixture("lists/" + fixture))));
    }
};
}  // namespace

TEST_F(UsrFldTest, MissingMapFileIsCreatedEmpty)
{
    CQvUsrFldMgr mgr;
    // IsMapFleLdd reports 0 until a map file has been created or loaded.
    EXPECT_EQ(mgr.IsMapFleLdd(), 0);
    ASSERT_EQ(mgr.CrtNLdMapFle(path("excel.cap")), 1);
    EXPECT_EQ(mgr.IsMapFleLdd(), 1);
    EXPECT_TRUE(QFile::exists(path("excel.cap")));
    // The list starts with 99 in it, so an empty result shows that GtFldCapIdArr replaces the
    // list's contents.
    QList<int> ids{99};
    ASSERT_EQ(mgr.GtFldCapIdArr(ids), 1);
    EXPECT_TRUE(ids.isEmpty());
    // An empty table never touches the file.
    EXPECT_EQ(mgr.SvMpngs(), 0);
    EXPECT_EQ(tltest::readBytes(path("excel.cap")), QByteArray());
}

TEST_F(UsrFldTest, MapLineIsWrittenExactlyAndReadBack)
{
    {
        CQvUsrFldMgr mgr;
        ASSERT_EQ(mgr.CrtNLdMapFle(path("excel.cap")), 1);
        // An empty default value still gets its field. The saved line therefore holds two 0xBB
        // bytes in a row before the column, 16.
        ASSERT_EQ(mgr.StFldInf(5, "Phone", "", 16), 1);
        ASSERT_EQ(mgr.SvMpngs(), 1);
    }
    EXPECT_EQ(tltest::readBytes(path("excel.cap")), QByteArray("<<5\xBBPhone\xBB\xBB" "16>>\r\n"));

    CQvUsrFldMgr mgr;
    ASSERT_EQ(mgr.CrtNLdMapFle(path("excel.cap")), 1);
    QString name = "x", value = "x";
    int col = 0;
    // Both strings start as "x", so the read must overwrite the value too, even though the value
    // is empty.
    ASSERT_EQ(mgr.GtFldInf(5, name, value, col), 1);
    EXPECT_EQ(name, "Phone");
    EXPECT_EQ(value, "");
    EXPECT_EQ(col, 16);
    EXPECT_EQ(mgr.GtFldInf(6, name, value, col), 0);  // no such line
}

TEST_F(UsrFldTest, BadLinesDuplicatesAndUnfinishedLastLine)
{
    put("excel.cap", "excel.cap");
    CQvUsrFldMgr mgr;
    ASSERT_EQ(mgr.CrtNLdMapFle(path("excel.cap")), 1);
    QList<int> ids;
    ASSERT_EQ(mgr.GtFldCapIdArr(ids), 1);
    // The fixture gives cap ids 5, 7 and 12 in this order. Bad lines give no id, and a repeated id
    // keeps a single entry.
    EXPECT_EQ(ids, (QList<int>{5, 7, 12}));

    QString name, value;
    int col = 0;
    ASSERT_EQ(mgr.GtFldInf(5, name, value, col), 1);
    EXPECT_EQ(name, "Mobile");  // the later line of the same cap id
    EXPECT_EQ(col, 17);
    ASSERT_EQ(mgr.GtFldInf(7, name, value, col), 1);
    EXPECT_EQ(value, "Norvane Staffing");
    EXPECT_EQ(col, -1);
    EXPECT_EQ(mgr.GtFldInf(9, name, value, col), 0);  // the last line had no line end
}

TEST_F(UsrFldTest, DamagedLinesFillOnlyWhatTheyHold)
{
    CQvUsrFldMgr mgr;
    // A field is taken only when a 0xBB or >> follows it. In "<<6»Nm»val" the name Nm is taken,
    // but val runs into the line end, so the value stays as it was. In "<<8»NameOnly" nothing
    // after the id is taken.
    ASSERT_EQ(mgr.LdMpngs(QString::fromUtf16(u"<<6\u00bbNm\u00bbval\n<<8\u00bbNameOnly\n junk<< 4 \u00bbN4\u00bbv4\u00bb3>>\n")), 1);
    QString name = "-", value = "-";
    // 42 and "-" are markers. A field the line does not fill keeps them, which the checks below
    // rely on.
    int col = 42;
    ASSERT_EQ(mgr.GtFldInf(8, name, value, col), 1);
    EXPECT_EQ(name, "-");
    ASSERT_EQ(mgr.GtFldInf(6, name, value, col), 1);
    EXPECT_EQ(name, "Nm");
    EXPECT_EQ(value, "-");
    EXPECT_EQ(col, 42);
    ASSERT_EQ(mgr.GtFldInf(4, name, value, col), 1);  // text before "<<" and blanks in the key are fine
    EXPECT_EQ(value, "v4");
    EXPECT_EQ(col, 3);
}

TEST_F(UsrFldTest, RangeChecksRefuseAndLog)
{
    CQvUsrFldMgr mgr;
    QString s;
    int n = 0;
    // -1 and 628 lie just outside cap ids 0 to 627, and 27 and 36 just outside columns 28 to 35.
    // The calls below on 0, 627, 28 and 35 prove that both ends are accepted.
    for (const int id : {-1, 628}) {
        EXPECT_EQ(mgr.StFldInf(id, "F", "", 0), 0) << id;
        EXPECT_EQ(mgr.GtFldInf(id, s, s, n), 0) << id;
    }
    for (const int c : {27, 36}) {
        EXPECT_EQ(mgr.StFldUiSts(c, "Email", 1), 0) << c;
        EXPECT_EQ(mgr.GtFldUiSts(c, s, n), 0) << c;
        EXPECT_EQ(mgr.RmvFldUiSts(c, "Email", 1), 0) << c;
    }
    EXPECT_EQ(mgr.StFldInf(0, "First", "", 0), 1);
    EXPECT_EQ(mgr.StFldInf(627, "Last", "", 0), 1);
    EXPECT_EQ(mgr.StFldUiSts(28, "A", 1), 1);
    EXPECT_EQ(mgr.StFldUiSts(35, "B", 1), 1);

    // The StFldUiSts phrase is expected four times for the four refused StFldUiSts and RmvFldUiSts
    // calls, while GtFldUiSts logs its own "Invalid col no" phrase.
    const QByteArray text = log();
    EXPECT_EQ(text.count(" -- StFldInf -- Invalid cap id -- "), 2);
    EXPECT_EQ(text.count(" -- GtFldInf -- Invalid cap id -- "), 2);
    EXPECT_EQ(text.count(" -- CQvUsrFldMgr -- StFldUiSts -- Invalid cap id -- "), 4);
    EXPECT_EQ(text.count(" -- CQvUsrFldMgr -- GtFldUiSts -- Invalid col no -- "), 2);
}

TEST_F(UsrFldTest, FieldByNameIgnoresCaseAndLastMatchWins)
{
    CQvUsrFldMgr mgr;
    QString value = "unchanged";
    int col = 7;
    // An empty table gives 0. Once entries exist, a name that matches nothing gives 1 and leaves
    // the outputs as they were.
    EXPECT_EQ(mgr.GtFldInfByNme("Phone", value, col), 0);  // empty table
    ASSERT_EQ(mgr.StFldInf(3, "Phone", "Fixed VALUE", -1), 1);
    ASSERT_EQ(mgr.StFldInf(4, "Email", "", 16), 1);
    EXPECT_EQ(mgr.GtFldInfByNme("nothing", value, col), 1);
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(col, 7);
    // Names compare without case, but the value comes back exactly as stored.
    ASSERT_EQ(mgr.GtFldInfByNme("phone", value, col), 1);
    EXPECT_EQ(value, "Fixed VALUE") << "the default text keeps its case";
    EXPECT_EQ(col, -1);
    // Cap id 9, PHONE, was added after cap id 3, Phone, and its column 21 is the one returned.
    ASSERT_EQ(mgr.StFldInf(9, "PHONE", "", 21), 1);
    ASSERT_EQ(mgr.GtFldInfByNme("Phone", value, col), 1);
    EXPECT_EQ(col, 21);
    // An empty name returns 0 and logs "Invalid Field Name".
    EXPECT_EQ(mgr.GtFldInfByNme("", value, col), 0);
    EXPECT_TRUE(log().contains(" -- GtFldInf -- Invalid Field Name -- "));
}

TEST_F(UsrFldTest, StatusFileLoadRemoveAndSave)
{
    put("GridUserFieldsSts.dat", "GridUserFieldsSts.dat");
    CQvUsrFldMgr mgr;
    // Before any status file is tied, SvFldUiSts returns 0.
    EXPECT_EQ(mgr.SvFldUiSts(), 0);  // no status file yet
    ASSERT_EQ(mgr.CrtNLdStFle(path("GridUserFieldsSts.dat")), 1);
    EXPECT_EQ(mgr.IsStsFleLdd(), 1);
    QString cap;
    int num = 0;
    ASSERT_EQ(mgr.GtFldUiSts(30, cap, num), 1);
    EXPECT_EQ(cap, "Email");
    EXPECT_EQ(num, 9);

    // The number takes no part; a missing line changes nothing.
    EXPECT_EQ(mgr.RmvFldUiSts(30, "Email", 123), 1);
    EXPECT_EQ(mgr.GtFldUiSts(30, cap, num), 0);
    EXPECT_EQ(mgr.RmvFldUiSts(30, "Email", 123), 1);
    // The caption has to match, so removing column 28 with Fax leaves the Phone line in place.
    EXPECT_EQ(mgr.RmvFldUiSts(28, "Fax", 4), 1);
    ASSERT_EQ(mgr.GtFldUiSts(28, cap, num), 1);
    // A caption that starts the given one matches as well.
    EXPECT_EQ(mgr.RmvFldUiSts(31, "Email", 0), 1);
    EXPECT_EQ(mgr.GtFldUiSts(31, cap, num), 0);

    ASSERT_EQ(mgr.StFldUiSts(33, "Web", 5), 1);
    // The save writes the remaining lines for 28 and 33 and then empties the table in memory, so
    // reading 28 afterwards gives 0.
    ASSERT_EQ(mgr.SvFldUiSts(), 1);
    EXPECT_EQ(tltest::readBytes(path("GridUserFieldsSts.dat")),
              QByteArray("<<28\xBBPhone\xBB" "4>>\r\n<<33\xBBWeb\xBB" "5>>\r\n"));
    EXPECT_EQ(mgr.GtFldUiSts(28, cap, num), 0);  // saving empties the table

    // An empty table writes an empty file.
    ASSERT_EQ(mgr.SvFldUiSts(), 1);
    EXPECT_EQ(tltest::readBytes(path("GridUserFieldsSts.dat")), QByteArray());

    ASSERT_EQ(mgr.StFldUiSts(29, "Cell", 2), 1);
    // ClrFldUiSts empties the status table.
    mgr.ClrFldUiSts();
    EXPECT_EQ(mgr.GtFldUiSts(29, cap, num), 0);
}

TEST_F(UsrFldTest, LoadingAnotherFileWritesTheLoadedTableBackFirst)
{
    CQvUsrFldMgr mgr;
    ASSERT_EQ(mgr.CrtNLdMapFle(path("a.cap")), 1);
    ASSERT_EQ(mgr.StFldInf(1, "A", "", 9), 1);
    ASSERT_TRUE(tltest::writeBytes(path("b.cap"), "<<2\xBB" "B\xBB\xBB" "20>>\r\n"));
    // Loading b.cap first writes a.cap's table, the A line with column 9, back to a.cap. After
    // that the table holds only b.cap's cap id 2.
    ASSERT_EQ(mgr.CrtNLdMapFle(path("b.cap")), 1);
    EXPECT_EQ(tltest::readBytes(path("a.cap")), QByteArray("<<1\xBB" "A\xBB\xBB" "9>>\r\n"));
    QList<int> ids;
    mgr.GtFldCapIdArr(ids);
    EXPECT_EQ(ids, QList<int>{2});

    // The status table follows the same order: loading t.dat first saves the Zip line into s.dat.
    ASSERT_EQ(mgr.CrtNLdStFle(path("s.dat")), 1);
    ASSERT_EQ(mgr.StFldUiSts(32, "Zip", 1), 1);
    ASSERT_EQ(mgr.CrtNLdStFle(path("t.dat")), 1);
    EXPECT_EQ(tltest::readBytes(path("s.dat")), QByteArray("<<32\xBBZip\xBB" "1>>\r\n"));
}

TEST_F(UsrFldTest, FileFailuresKeepTableAndPath)
{
    CQvUsrFldMgr mgr;
    // An empty path or a folder that does not exist returns 0 and logs, and neither table counts
    // as loaded.
    EXPECT_EQ(mgr.CrtNLdMapFle(""), 0);
    EXPECT_EQ(mgr.CrtNLdStFle(""), 0);
    EXPECT_EQ(mgr.CrtNLdMapFle(path("no/such/folder/x.cap")), 0);
    EXPECT_EQ(mgr.CrtNLdStFle(path("no/such/folder/s.dat")), 0);
    EXPECT_EQ(mgr.IsMapFleLdd(), 0);
    EXPECT_EQ(mgr.IsStsFleLdd(), 0);

    ASSERT_EQ(mgr.CrtNLdMapFle(path("x.cap")), 1);
    ASSERT_EQ(mgr.StFldInf(1, "A", "", 9), 1);
    // A failed load after a good one keeps the table from the good one.
    EXPECT_EQ(mgr.CrtNLdMapFle(path("no/such/x.cap")), 0);
    QList<int> ids;
    mgr.GtFldCapIdArr(ids);
    EXPECT_EQ(ids, QList<int>{1});

    // The file cannot be replaced: reported, and the table stays.
    ASSERT_TRUE(QFile::remove(path("x.cap")));
    // A folder with the file's name makes SvMpngs return 0 and keep its entries. SvFldUiSts
    // likewise returns 0 and keeps the status table that a successful save would empty.
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.cap"));
    EXPECT_EQ(mgr.SvMpngs(), 0);
    mgr.GtFldCapIdArr(ids);
    EXPECT_EQ(ids, QList<int>{1});

    ASSERT_EQ(mgr.CrtNLdStFle(path("s.dat")), 1);
    ASSERT_TRUE(QFile::remove(path("s.dat")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("s.dat"));
    ASSERT_EQ(mgr.StFldUiSts(30, "Email", 1), 1);
    EXPECT_EQ(mgr.SvFldUiSts(), 0);
    QString cap;
    int num = 0;
    EXPECT_EQ(mgr.GtFldUiSts(30, cap, num), 1);  // not emptied when nothing was written

    // Load failures log the class and method with a fixed phrase; save failures log the full path
    // of the file that could not be opened.
    const QByteArray text = log();
    EXPECT_TRUE(text.contains(" -- CQvUsrFldMgr -- CrtNLdMapFle -- Invalid File Path -- "));
    EXPECT_TRUE(text.contains(" -- CQvUsrFldMgr -- CrtNLdStFle -- Invalid File Path -- "));
    EXPECT_TRUE(text.contains(" -- CQvUsrFldMgr -- CrtNLdMapFle -- Open file failed -- "));
    EXPECT_TRUE(text.contains(" -- CQvUsrFldMgr -- CrtNLdStFle -- Open file failed -- "));
    EXPECT_TRUE(text.contains((" -- SvMpngs -- Unable to open file: " + path("x.cap") + " -- ").toUtf8()));
    EXPECT_TRUE(text.contains((" -- SvFldUiSts -- Unable to open file: " + path("s.dat") + " -- ").toUtf8()));
}

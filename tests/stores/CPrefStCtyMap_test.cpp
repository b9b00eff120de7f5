/*
 * Checks CPrefStCtyMap, which loads and saves the preferred-state list PrefStateCity.ctg in the
 * working folder. Each saved entry is a name, a 0xBB byte, a flag digit and four 0xA5 bytes, and
 * the file ends with one NUL byte. A missing or blank list is refilled from usstates.txt in the
 * program folder, with every flag 0, and then written out. The tests cover order, flag lookup by
 * exact name, setting flags, and the codes that save and load return when the file cannot be
 * opened.
 */
#include "stores/CPrefStCtyMap.h"
#include "platform/Paths.h"
#include "LstFlTestEnv.h"

#include <QTemporaryDir>

using lsttest::inWrk;

namespace {
struct PrefTest : lsttest::ListFileTest {};

// Asks GtEntr for indexes 0, 1, 2 and so on until it returns false, so the list keeps the map's
// own order; each flag is read and dropped.
QStringList names(const CPrefStCtyMap& map)
{
    QStringList out;
    QString nm;
    int flg = 0;
    for (int i = 0; map.GtEntr(i, nm, flg); ++i) out << nm;
    return out;
}

// A program folder of the test's own (the working folder falls back to it as well).
struct OwnProgramDir {
    QTemporaryDir dir;
    // DelUtls is called on both sides of each switch of the program folder. The destructor points
    // the program folder back at tltest::programDir(), so later tests see the shipped states file
    // again.
    OwnProgramDir()
    {
        DelUtls();
        Paths::setProgramDir(dir.path());
    }
    ~OwnProgramDir()
    {
        DelUtls();
        Paths::setProgramDir(tltest::programDir());
    }
};
}  // namespace

TEST_F(PrefTest, GoldenFileLoadsAndSaves)
{
    lsttest::putFixture("PrefStateCity.ctg", "PrefStateCity.ctg");
    CPrefStCtyMap map;
    map.LdPrefStCty();
    // Entries without 0xBB and the text after the last terminator are ignored; a repeated
    // name keeps one entry with the later flag.
    EXPECT_EQ(names(map), (QStringList{"Ohio", "New York", "Texas"}));
    // Starting at -1 shows whether a lookup wrote the flag at all.
    int flg = -1;
    ASSERT_EQ(map.GtPrefSt("Ohio", flg), 1);
    EXPECT_EQ(flg, 0);
    ASSERT_EQ(map.GtPrefSt("Texas", flg), 1);
    EXPECT_EQ(flg, 1);
    EXPECT_EQ(map.GtPrefSt("texas", flg), 0);  // names compare exactly

    // The save returns 1 and writes the entries in load order. The duplicate and the unterminated
    // tail of the fixture are gone, and one NUL follows the last entry.
    ASSERT_EQ(map.SvPrefStCty(), 1);
    EXPECT_EQ(tltest::readBytes(inWrk("PrefStateCity.ctg")),
              QByteArray("Ohio\xBB" "0\xA5\xA5\xA5\xA5New York\xBB" "0\xA5\xA5\xA5\xA5Texas\xBB" "1\xA5\xA5\xA5\xA5") + '\0');
}

TEST_F(PrefTest, MissingOrBlankFileStartsFromTheShippedStates)
{
    // A null QByteArray stands for no file at all. The second case is a file of only blanks and a
    // CR LF, which must be handled the same way.
    for (const QByteArray& content : {QByteArray(), QByteArray(" \r\n\t")}) {
        QFile::remove(inWrk("PrefStateCity.ctg"));
        if (!content.isNull()) {
            ASSERT_TRUE(tltest::writeBytes(inWrk("PrefStateCity.ctg"), content));
        }
        CPrefStCtyMap map;
        map.LdPrefStCty();
        EXPECT_TRUE(QFile::exists(inWrk("PrefStateCity.ctg")));
        // The refill gives 51 entries from the shipped states list, each with flag 0, and the load
        // writes them out, so the file now exists.
        ASSERT_EQ(map.GtCnt(), 51);
        QString nm;
        int flg = -1;
        for (int i = 0; map.GtEntr(i, nm, flg); ++i) EXPECT_EQ(flg, 0) << qPrintable(nm);
        ASSERT_EQ(map.GtPrefSt("New Hampshire", flg), 1);  // trimmed line, CR LF gone
    }

    CPrefStCtyMap map;
    map.LdPrefStCty();
    // Setting a flag on a name already present changes it in place. The saved bytes then show Ohio
    // with flag 1 between other entries, Alabama still first and Wyoming last.
    map.StPrefSt("Ohio", 1);
    ASSERT_EQ(map.SvPrefStCty(), 1);
    const QByteArray bytes = tltest::readBytes(inWrk("PrefStateCity.ctg"));
    EXPECT_TRUE(bytes.contains("\xA5Ohio\xBB" "1\xA5\xA5\xA5\xA5")) << bytes.constData();
    EXPECT_TRUE(bytes.startsWith("Alabama\xBB" "0\xA5\xA5\xA5\xA5"));
    EXPECT_TRUE(bytes.endsWith(QByteArray("Wyoming\xBB" "0\xA5\xA5\xA5\xA5") + '\0'));

    // A fresh map reads the saved file. The flag survives and the count stays 51, so nothing is
    // refilled or added twice.
    CPrefStCtyMap back;
    back.LdPrefStCty();
    int flg = -1;
    ASSERT_EQ(back.GtPrefSt("Ohio", flg), 1);
    EXPECT_EQ(flg, 1);
    EXPECT_EQ(back.GtCnt(), 51);
}

TEST_F(PrefTest, StatesFileIsReadInTextModeAndMayBeMissing)
{
    OwnProgramDir own;
    {
        CPrefStCtyMap map;
        map.LdPrefStCty();
        // With no usstates.txt and no list file in the test's own program folder, the load gives
        // an empty map.
        EXPECT_EQ(map.GtCnt(), 0);
    }
    // Lines are trimmed, and blank lines and the second Maine are dropped. Nothing after the 0x1A
    // byte is read, so Guam never appears even though it shares a line with Utah.
    ASSERT_TRUE(tltest::writeBytes(own.dir.filePath("usstates.txt"), "  Maine \r\n\r\nIowa\r\nMaine\r\nUtah\x1AGuam\r\n"));
    // Any list file in the folder is removed first, so the next load has to start from
    // usstates.txt.
    QFile::remove(own.dir.filePath("PrefStateCity.ctg"));
    CPrefStCtyMap map;
    map.LdPrefStCty();
    EXPECT_EQ(names(map), (QStringList{"Maine", "Iowa", "Utah"}));
}

TEST_F(PrefTest, SettingAddsOrChangesAndFailedSaveIsReported)
{
    CPrefStCtyMap map;
    // StPrefSt appends a name it does not know and replaces the flag of one it does. Ohio keeps
    // first place, and its flag ends at 0.
    map.StPrefSt("Ohio", 1);
    map.StPrefSt("Iowa", 0);
    map.StPrefSt("Ohio", 0);
    EXPECT_EQ(names(map), (QStringList{"Ohio", "Iowa"}));
    QString txt;
    // BldPrefStCtyTxt produces the file's layout as a QString with no NUL at the end.
    map.BldPrefStCtyTxt(txt);
    EXPECT_EQ(txt, QString::fromUtf16(u"Ohio\u00bb0\u00a5\u00a5\u00a5\u00a5Iowa\u00bb0\u00a5\u00a5\u00a5\u00a5"));

    // A folder in the list file's place makes the save return -1.
    ASSERT_TRUE(QDir().mkpath(inWrk("PrefStateCity.ctg")));
    EXPECT_EQ(map.SvPrefStCty(), -1);
    map.LdPrefStCty();  // cannot be opened: the map stays empty
    EXPECT_EQ(map.GtCnt(), 0);
}

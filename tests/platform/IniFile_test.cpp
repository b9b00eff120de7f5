// Test labels: threads
#include "platform/IniFile.h"
#include "TestSupport.h"
#include "Unprivileged.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// While it lives, the process can open no further file: its handles are used up.
class NoFreeFds {
public:
    // Lowers the soft handle limit to at most 256 so the loop below stops soon. It then takes
    // handles on /dev/null until open fails, which leaves none free.
    NoFreeFds()
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit low = m_old;
        low.rlim_cur = std::min<rlim_t>(m_old.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &low);
        // The loop ends on the first failed open. With the lowered limit that failure comes from
        // the exhausted handle table.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) m_fds.push_back(fd);
    }
    ~NoFreeFds()
    {
        // Closes the held handles first and then restores the old limit, so the process gets its
        // normal room back.
        for (const int fd : m_fds) ::close(fd);
        setrlimit(RLIMIT_NOFILE, &m_old);
    }
    NoFreeFds(const NoFreeFds&) = delete;
    NoFreeFds& operator=(const NoFreeFds&) = delete;

private:
    rlimit m_old{};
    std::vector<int> m_fds;
};

struct IniFileTest : testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath("t.ini"); }
};
}  // namespace

TEST_F(IniFileTest, ReadsWithWindowsSemantics)
{
    // The text mixes CRLF and LF-only lines, padded keys and values, single, double and half-open
    // quotes, a repeated key, and a second [sec] heading that differs only in case.
    tltest::writeBytes(path(), "; comment\r\n[Sec]\r\n  Key One =  value  \r\nQuoted=\"  padded \"\r\nSingle='x'\r\n"
                               "Half=\"open\r\nNum=-3\r\nMixed=12abc\r\nBlank=   \r\nText=abc\r\nDup=first\r\nDup=second\r\n"
                               "[Other]\nKey One=other\n[sec]\nLate=yes\n");
    IniFile ini(path());
    // Section and key names match regardless of case, and the spaces around a key and around an
    // unquoted value are dropped.
    EXPECT_EQ(ini.readString("SEC", "key one"), "value");
    EXPECT_EQ(ini.readString("sec", "QUOTED"), "  padded ");
    EXPECT_EQ(ini.readString("Sec", "Single"), "x");
    // A quote without a closing partner is not stripped, so the value keeps its leading quote.
    EXPECT_EQ(ini.readString("Sec", "Half"), "\"open");
    EXPECT_EQ(ini.readString("Sec", "Dup"), "first");
    EXPECT_EQ(ini.readString("Other", "Key One"), "other");  // LF-only lines read too
    EXPECT_EQ(ini.readString("Sec", "Late", "def"), "def");  // only the first section counts
    EXPECT_EQ(ini.readString("Sec", "Missing", "def"), "def");
    EXPECT_EQ(ini.readString("Nope", "Key One", "def"), "def");

    const struct { const char* key; int expected; } ints[] = {
        {"Num", -3}, {"Mixed", 12}, {"Blank", 7}, {"Text", 7}, {"Missing", 7},
    };
    // readInt takes the leading digits with their sign, so "12abc" gives 12. A value with no
    // digits, including one made only of spaces, gives the default 7, just as a missing key does.
    for (const auto& row : ints) EXPECT_EQ(ini.readInt("Sec", row.key, 7), row.expected) << row.key;
    EXPECT_EQ(IniFile::parseInt("+5", 0), 5);
    EXPECT_EQ(IniFile::parseInt("-", 9), 9);
}

TEST_F(IniFileTest, WritesCreateFileAndSectionAndKeepOtherLines)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readString("A", "k", "none"), "none");
    ASSERT_TRUE(ini.writeString("A", "k", "1"));
    // A write to a missing file creates it, with CRLF line ends and a new section header.
    EXPECT_EQ(tltest::readBytes(path()), QByteArray("[A]\r\nk=1\r\n"));

    tltest::writeBytes(path(), "; keep me\r\n[A]\r\nk=1\r\n\r\n[B]\r\nx = y \r\n");
    ASSERT_TRUE(ini.writeString("a", "new", "v"));
    ASSERT_TRUE(ini.writeString("A", "K", "2"));
    ASSERT_TRUE(ini.writeString("C", "z", QString(QChar(0xE9))));
    // Rewriting "K" over "k" stores the new spelling of the key. The new key "new" goes right
    // after the section's last filled line, before its blank line. Section C is added at the end,
    // and é is stored as the single byte 0xE9.
    EXPECT_EQ(tltest::readBytes(path()),
              QByteArray("; keep me\r\n[A]\r\nK=2\r\nnew=v\r\n\r\n[B]\r\nx = y \r\n[C]\r\nz=\xE9\r\n"));

    ASSERT_TRUE(ini.deleteKey("A", "new"));
    ASSERT_TRUE(ini.deleteSection("b"));
    // Deleting section "b" removes its header and its key lines, but the blank line before it
    // stays with section A.
    EXPECT_EQ(tltest::readBytes(path()), QByteArray("; keep me\r\n[A]\r\nK=2\r\n\r\n[C]\r\nz=\xE9\r\n"));
    EXPECT_EQ(ini.keys("A"), QStringList({"K"}));
    EXPECT_EQ(ini.sections(), QStringList({"A", "C"}));
}

TEST_F(IniFileTest, LongValuesReadBackWhole)
{
    IniFile ini(path());
    // The value is "item0," followed by 5000 x's and "tail", 5010 characters in all. It must come
    // back whole and not cut off at some buffer size.
    const QString longValue = QString("item%1,").repeated(1).arg(0) + QString(5000, 'x') + "tail";
    ASSERT_TRUE(ini.writeString("S", "List", longValue));
    EXPECT_EQ(ini.readString("S", "List"), longValue);
}

TEST_F(IniFileTest, AValueWithLineBreaksStaysOneValueOnOneLine)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("S", "Before", "1"));
    ASSERT_TRUE(ini.writeString("S", "Name", "Ann\r\n[Other]\r\nInjected=1\nend\r"));
    ASSERT_TRUE(ini.writeString("S", "After", "2"));
    EXPECT_EQ(ini.sections(), QStringList({"S"}));
    EXPECT_EQ(ini.keys("S"), QStringList({"Before", "Name", "After"}));
    EXPECT_FALSE(ini.hasKey("S", "Injected"));
    // Each CR and LF becomes a space, so the lines cannot start a new section or key. The file
    // therefore holds "...end " with a trailing space from the final \r, and the read trims it to
    // "...end".
    EXPECT_EQ(ini.readString("S", "Name"), "Ann  [Other]  Injected=1 end");
    EXPECT_EQ(tltest::readBytes(path()), "[S]\r\nBefore=1\r\nName=Ann  [Other]  Injected=1 end \r\nAfter=2\r\n");
}

TEST_F(IniFileTest, AfterAWriteReadsGiveWhatTheFileHoldsNotWhatWasWritten)
{
    struct Row {
        const char* name;
        QString written;
        QString kept;  // what the file holds and a read after a restart gives
    };
    // Characters outside the file's single-byte code page are stored as '?', one per character:
    // the emoji is one '?' even though it takes two UTF-16 units. A read straight after the write
    // already gives the stored form.
    const Row rows[] = {
        {"Polish", QStringLiteral("\u0141\u00F3d\u017A, Krak\u00F3w"), QStringLiteral("?\u00F3d?, Krak\u00F3w")},
        {"Cyrillic", QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"), QStringLiteral("??????")},
        {"beyond the BMP, one character", QStringLiteral("a\U0001F600b"), QStringLiteral("a?b")},
        {"Windows-1252 beyond Latin-1", QStringLiteral("\u20AC \u0160 \u0178"), QStringLiteral("\u20AC \u0160 \u0178")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        IniFile ini(path());
        ASSERT_TRUE(ini.writeString("S", "City", r.written));
        EXPECT_EQ(ini.readString("S", "City"), r.kept);
        // The same file read under another name has no cache: as after a restart.
        const QString copy = dir.filePath(QStringLiteral("copy.ini"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path(), copy));
        EXPECT_EQ(IniFile(copy).readString("S", "City"), r.kept);
    }
}

TEST_F(IniFileTest, SeesChangesMadeByOthersAndSurvivesConcurrentWriters)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeInt("S", "n", 1));
    tltest::writeBytes(path(), "[S]\r\nn=22\r\nextra=1\r\n");
    // Another writer changed the file after our write, and the next read must see its value and
    // not a value this object remembered.
    EXPECT_EQ(ini.readInt("S", "n", 0), 22);
    // Same size, replaced at once by another writer: the file's timestamp may not move.
    for (int i = 0; i < 20; ++i) {
        QSaveFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Values 10 to 29 all have two digits, so every version of the file has the same size.
        f.write(QString("[S]\r\nn=%1\r\nextra=1\r\n").arg(10 + i).toLatin1());
        ASSERT_TRUE(f.commit());
        ASSERT_EQ(ini.readInt("S", "n", 0), 10 + i);
    }

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own IniFile on the same path and writes only its own key.
            IniFile mine(path());
            for (int i = 0; i < 50; ++i) mine.writeInt("T", QString("k%1").arg(t), i);
        });
    for (auto& th : threads) th.join();
    // If any write dropped another thread's key, its value would not be 49, the last one that
    // thread wrote.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(ini.readInt("T", QString("k%1").arg(t), -1), 49);
}

TEST_F(IniFileTest, FailedWriteKeepsTheOldFile)
{
    if (tltest::ranUnprivileged()) return;
    // The folder does not exist, so the write fails and nothing is created.
    IniFile ini(dir.filePath("missing-folder/t.ini"));
    EXPECT_FALSE(ini.writeString("A", "k", "v"));
    ASSERT_TRUE(IniFile(path()).writeString("A", "k", "v"));
    // With only read and search rights on the folder, no file can be created in it. The probe on
    // the next line makes sure this also holds for the running user.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_FALSE(QFile(dir.filePath("probe")).open(QIODevice::WriteOnly)) << "the folder's mode binds this user";
    EXPECT_FALSE(IniFile(path()).writeString("A", "k", "w"));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Once write access is back, the file still holds the value from before the failed write.
    EXPECT_EQ(IniFile(path()).readString("A", "k"), "v");
}

// A file that could not be read once is neither remembered as empty nor replaced by the
// one key of a later write.
TEST_F(IniFileTest, AFailedReadIsNeverTakenForTheFilesContent)
{
    const QByteArray before = "[A]\r\nkeep=1\r\n[B]\r\nalso=2\r\n";
    ASSERT_TRUE(tltest::writeBytes(path(), before));
    IniFile ini(path());
    {
        // While no handle is free, the file cannot be opened. Reads give their defaults and writes
        // and deletes fail, and none of this may be remembered as the file's content.
        const NoFreeFds none;
        EXPECT_EQ(ini.readString("A", "keep", "dflt"), "dflt");
        EXPECT_EQ(ini.readInt("B", "also", -1), -1);
        EXPECT_FALSE(ini.writeString("A", "new", "x"));
        EXPECT_FALSE(ini.deleteKey("B", "also"));
    }
    EXPECT_EQ(tltest::readBytes(path()), before);
    EXPECT_EQ(ini.readString("A", "keep", "dflt"), "1");
    EXPECT_TRUE(ini.writeString("A", "new", "x"));
    // The later write starts from the file's full text, so both sections and the old key survive.
    EXPECT_EQ(tltest::readBytes(path()), "[A]\r\nkeep=1\r\nnew=x\r\n[B]\r\nalso=2\r\n");
}

TEST_F(IniFileTest, ABulkWriteEndsAsTheSameWritesOneByOne)
{
    const QByteArray text = "; head\r\n[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\nY=dup\r\n[a]\r\nlate=1\r\n[C]\r\n";
    const std::vector<IniFile::Entry> es = {
        {"a", "X", "one"},        // an existing key, other case
        {"A", "new1", "n1"},      // new keys go after the section's last filled line
        {"A", "new2", "n2"},
        {"b", "y", "two"},        // the first of two keys of a name
        {"D", "d1", "v"},         // a new section, then a second key of it
        {"E", "e", "v"},
        {"d", "d2", "w\r\nx=injected"},
        {"A", "new1", "again"},   // a key written twice
        {"C", "c", "into an empty section"},
    };
    const QString one = dir.filePath("one.ini");
    tltest::writeBytes(path(), text);
    tltest::writeBytes(one, text);
    IniFile bulk(path());
    // writeStrings gets the whole list in one call, while seq below writes the same entries one at
    // a time on an identical copy. Both files must end byte for byte the same.
    ASSERT_TRUE(bulk.writeStrings(es));
    IniFile seq(one);
    for (const auto& e : es) ASSERT_TRUE(seq.writeString(e.section, e.key, e.value));
    EXPECT_EQ(tltest::readBytes(path()), tltest::readBytes(one));
    // Of the two writes to A/new1, the later one in the list wins.
    EXPECT_EQ(bulk.readString("A", "new1"), "again");
}

TEST_F(IniFileTest, AnIndexReadsATextAsTheFileReadsIt)
{
    const QByteArray text = "; c\r\n[Sec]\r\n  Key One =  value  \r\nQuoted=\"  padded \"\r\nDup=first\r\nDup=second\r\n"
                            "[Other]\nKey One=other\n[sec]\nLate=yes\n[Caf\xE9]\r\nk=\xA7v\r\n";
    tltest::writeBytes(path(), text);
    const IniFile ini(path());
    // IniIndex parses the same bytes in memory. Each row below must read the same value and have
    // the same key presence as the file-backed reader.
    const IniIndex idx(text);
    const struct {
        const char* s;
        const char* k;
    } rows[] = {{"SEC", "key one"}, {"sec", "QUOTED"}, {"Sec", "Dup"}, {"Other", "Key One"}, {"Sec", "Late"},
                {"CAF\xC3\x89", "K"}, {"None", "k"}, {"Sec", "none"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.s) + "/" + r.k);
        const QString s = QString::fromUtf8(r.s);
        EXPECT_EQ(idx.readString(s, r.k), ini.readString(s, r.k));
        EXPECT_EQ(idx.value(s, r.k).has_value(), ini.hasKey(s, r.k));
    }
    // A section name appears once even when it is repeated, in the spelling of its first heading.
    EXPECT_EQ(idx.sections(), (QStringList{"Sec", "Other", QString::fromUtf8("Caf\xC3\xA9")}));
}

// The zip library: an archive written and read back, the writer's rules (private archive,
// nothing written without entries, an older archive kept on failure) and the archives the
// reader refuses whole, with nothing written outside the extraction folder, and the entry each
// refusal names; names that are no UTF-8 keep their bytes, the limits of a folder, each entry's
// own ratio and the one allowance all share, an entry count read from the archive's end before
// its directory, and the caller's check of every entry as it is read.
#include "QvZip/QvZip.h"

#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

extern "C" {
int qvZipSetFilePath(const char*, int);
int qvZipSetFileName(const char*, int);
int qvZipInitialize(void);
int qvZipAddFile(const char*, int, int);
int qvZipUninitialize(int);
int qvZipSetFolderPathToExtract(const char*, int);
int qvZipExtract(void);
int qvZipSetExtractLimits(long long, long long, long long);
int qvZipSetExtractEntryLimit(const char*, int, long long);
int qvZipSetExtractShape(int, int);
int qvZipSetExtractRatio(long long, long long);
int qvZipSetExtractFolderLimit(const char*, int, long long);
int qvZipSetExtractCheck(qvZipExtractCheckFn, void*);
int qvZipGetLastError(int*);
int qvZipGetLastErrorName(char*, int);
int qvZipSetExtractDisk(long long, long long, long long, long long);
int qvZipGetExtractRoom(const char*, int, long long*);
int qvZipStorePastRatio(long long);
int qvZipSetWriteCancel(qvZipCancelFn, void*);
}

namespace {

QByteArray B(const QString& s) { return QFile::encodeName(s); }

struct ZEntry {
    QByteArray name;
    QByteArray data;
    quint32 mode = 0;  // unix mode bits, 0 for none
};

// An archive written straight with libzip, with whatever names and kinds it is given.
void MkZip(const QString& path, const std::vector<ZEntry>& es)
{
    int err = 0;
    zip_t* za = zip_open(B(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const ZEntry& e : es) {
        zip_source_t* src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.name.constData();
        if (e.mode) zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, e.mode << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

QStringList Tree(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

class QvZip : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(out()));
        Defaults();
    }
    void TearDown() override { Defaults(); }
    static void Defaults()
    {
        qvZipSetExtractLimits(QVZIP_MAX_ENTRIES, QVZIP_MAX_ENTRY_BYTES, QVZIP_MAX_TOTAL_BYTES);
        qvZipSetExtractEntryLimit(nullptr, 0, 0);
        qvZipSetExtractShape(QVZIP_MAX_DEPTH, QVZIP_MAX_NAME_BYTES);
        qvZipSetExtractRatio(0, 0);
        qvZipSetExtractFolderLimit(nullptr, 0, 0);
        qvZipSetExtractCheck(nullptr, nullptr);
        qvZipSetExtractDisk(0, 0, 0, 0);
        qvZipSetWriteCancel(nullptr, nullptr);
    }

    QString out() const { return dir.filePath(QStringLiteral("root/out")); }

    int Extract(const QString& zipName)
    {
        const QByteArray f = B(dir.path());
        const QByteArray n = B(zipName);
        const QByteArray x = B(out() + QLatin1Char('/'));
        qvZipSetFilePath(f.constData(), 0);
        qvZipSetFileName(n.constData(), 0);
        qvZipSetFolderPathToExtract(x.constData(), int(x.size()));
        return qvZipExtract();
    }

    QTemporaryDir dir;
};

// The entry the last refusal names.
QByteArray ErrName()
{
    char buf[64];
    const int n = qvZipGetLastErrorName(buf, sizeof buf);
    return QByteArray(buf, qMin(n, int(sizeof buf) - 1));
}

TEST_F(QvZip, WritesAPrivateArchiveAndReadsItBack)
{
    const QString stg = dir.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(QDir().mkpath(stg + QStringLiteral("/WORK")));
    tltest::writeBytes(stg + QStringLiteral("/ImpExp.ini"), "[LOCATION]\r\n");
    tltest::writeBytes(stg + QStringLiteral("/WORK/myjobs.ctg"), QByteArray(100000, 'j'));
    const QByteArray f = B(dir.path());
    const QByteArray base = B(stg + QLatin1Char('/'));
    ASSERT_EQ(qvZipSetFilePath(f.constData(), 0), 1);
    ASSERT_EQ(qvZipSetFileName("a.zip", 0), 1);
    ASSERT_EQ(qvZipInitialize(), 1);
    for (const char* rel : {"ImpExp.ini", "WORK/myjobs.ctg"}) {
        const QByteArray p = B(stg + QLatin1Char('/') + QLatin1String(rel));
        qvZipSetFilePath(base.constData(), int(base.size()) + 1);
        EXPECT_EQ(qvZipAddFile(p.constData(), int(p.size()), 0), 1) << rel;
    }
    // A file outside the base folder is no entry.
    const QByteArray outside = B(dir.filePath(QStringLiteral("a.zip")));
    EXPECT_EQ(qvZipAddFile(outside.constData(), int(outside.size()), 0), 0);
    ASSERT_EQ(qvZipUninitialize(0), 1);
    struct stat sb {};
    ASSERT_EQ(::stat(B(dir.filePath(QStringLiteral("a.zip"))).constData(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);

    ASSERT_EQ(Extract(QStringLiteral("a.zip")), 1);
    EXPECT_EQ(Tree(out()), (QStringList{QStringLiteral("ImpExp.ini"), QStringLiteral("WORK"), QStringLiteral("WORK/myjobs.ctg")}));
    EXPECT_EQ(tltest::readBytes(out() + QStringLiteral("/WORK/myjobs.ctg")), QByteArray(100000, 'j'));
}

TEST_F(QvZip, WritesNothingWithoutEntriesAndKeepsAnOlderArchive)
{
    const QString old = dir.filePath(QStringLiteral("b.zip"));
    tltest::writeBytes(old, "older");
    const QByteArray f = B(dir.path());
    qvZipSetFilePath(f.constData(), 0);
    qvZipSetFileName("b.zip", 0);
    ASSERT_EQ(qvZipInitialize(), 1);
    EXPECT_EQ(qvZipUninitialize(0), 0);
    EXPECT_EQ(tltest::readBytes(old), QByteArray("older"));
    qvZipSetFileName("c.zip", 0);
    ASSERT_EQ(qvZipInitialize(), 1);
    EXPECT_EQ(qvZipUninitialize(0), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("c.zip"))));
    // A link in the archive's place is not written through.
    ASSERT_TRUE(QFile::link(old, dir.filePath(QStringLiteral("l.zip"))));
    qvZipSetFileName("l.zip", 0);
    EXPECT_EQ(qvZipInitialize(), 0);
}

TEST_F(QvZip, RefusesHostileArchivesWhole)
{
    const QByteArray kb(1000, 'x');
    struct Case {
        const char* what;
        std::vector<ZEntry> es;
        long long maxEntries = 0, maxEntry = 0, maxTotal = 0;
        int depth = 0;
        long long ratio = 0;
        int err = QVZIP_ERR_NAME;  // why the library says it refused
    };
    QByteArray deep;
    for (int i = 0; i < 5; ++i) deep += "d/";
    QByteArray far;
    for (int i = 0; i < 2100; ++i) far += "d/";
    const QByteArray zeros(1 << 20, '\0');
    const std::vector<Case> cases = {
        {"parent", {{"ok.txt", "a"}, {"../x", "evil"}}},
        {"inner parent", {{"a/../../x", "evil"}}},
        {"absolute", {{"/tmp/x", "evil"}}},
        {"drive", {{"C:\\x", "evil"}}},
        {"drive slash", {{"C:/x", "evil"}}},
        {"backslash", {{"a\\..\\x", "evil"}}},
        {"control", {{"a\nb", "evil"}}},
        {"symlink", {{"ok.txt", "a"}, {"l", "/etc/passwd", quint32(S_IFLNK | 0777)}}, 0, 0, 0, 0, 0, QVZIP_ERR_KIND},
        {"device", {{"d", "", quint32(S_IFCHR | 0600)}}, 0, 0, 0, 0, 0, QVZIP_ERR_KIND},
        {"oversized entry", {{"ok.txt", "a"}, {"big", kb}}, 0, 999, 0, 0, 0, QVZIP_ERR_ENTRY_SIZE},
        {"oversized total", {{"a", kb}, {"b", kb}}, 0, 0, 1500, 0, 0, QVZIP_ERR_TOTAL},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, 2, 0, 0, 0, 0, QVZIP_ERR_ENTRIES},
        {"file where a folder goes", {{"a", "1"}, {"a/b", "2"}}, 0, 0, 0, 0, 0, QVZIP_ERR_WRITE},
        {"deeper than the shape", {{"ok.txt", "a"}, {deep + "x", "evil"}}, 0, 0, 0, 5},
        {"2,100 folders deep", {{far + "x", "evil"}}},
        {"name too long", {{QByteArray(1100, 'n'), "evil"}}},
        {"component too long", {{"a/" + QByteArray(256, 'n'), "evil"}}},
        {"kind over its own limit", {{"ok.txt", "a"}, {"s.INI", kb}}, 0, 0, 0, 0, 0, QVZIP_ERR_ENTRY_SIZE},
        {"expands past the ratio", {{"ok.txt", "a"}, {"zeros", zeros}}, 0, 0, 0, 0, 100, QVZIP_ERR_RATIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        MkZip(dir.filePath(QStringLiteral("h.zip")), c.es);
        Defaults();
        qvZipSetExtractLimits(c.maxEntries, c.maxEntry, c.maxTotal);
        qvZipSetExtractEntryLimit(".ini", 0, 999);
        qvZipSetExtractShape(c.depth, 0);
        qvZipSetExtractRatio(c.ratio, 1000);
        EXPECT_EQ(Extract(QStringLiteral("h.zip")), 0);
        EXPECT_EQ(qvZipGetLastError(nullptr), c.err);
        // Each refusal names the entry it failed on (the last of each archive here); a count
        // of entries names none.
        const QByteArray nm = c.err == QVZIP_ERR_ENTRIES ? QByteArray() : c.es.back().name;
        EXPECT_EQ(ErrName(), nm.left(63));
        EXPECT_EQ(qvZipGetLastErrorName(nullptr, 0), nm.size());
        EXPECT_TRUE(Tree(out()).isEmpty()) << Tree(out()).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Tree(dir.filePath(QStringLiteral("root"))), QStringList{QStringLiteral("out")});
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/x")) && tltest::readBytes(QStringLiteral("/tmp/x")) == "evil");
    }
}

TEST_F(QvZip, AKindOfItsOwnMayWriteMoreThanTheOthers)
{
    const QByteArray big(3000, 's');
    MkZip(dir.filePath(QStringLiteral("k.zip")), {{"WORK/TlStore.MDB", big}, {"WORK/myjobs.ctg", "j"}, {"ImpExp.ini", "i"}});
    qvZipSetExtractLimits(0, 1000, 0);
    ASSERT_EQ(qvZipSetExtractEntryLimit(".mdb", 0, 4000), 1);
    EXPECT_EQ(qvZipSetExtractEntryLimit("", 0, 1), 0);
    ASSERT_EQ(Extract(QStringLiteral("k.zip")), 1);
    EXPECT_EQ(tltest::readBytes(out() + QStringLiteral("/WORK/TlStore.MDB")), big);
    // The rule forgotten, the store is over the limit of one entry again.
    QDir(out()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(out()));
    qvZipSetExtractEntryLimit(nullptr, 0, 0);
    EXPECT_EQ(Extract(QStringLiteral("k.zip")), 0);
    EXPECT_TRUE(Tree(out()).isEmpty());
}

TEST_F(QvZip, RefusesABombWhoseHeaderLies)
{
    // 4 MB of zeros deflate to a few kB; both headers are then made to say 10 bytes.
    const QString z = dir.filePath(QStringLiteral("bomb.zip"));
    MkZip(z, {{"zeros", QByteArray(4 << 20, '\0')}});
    QByteArray b = tltest::readBytes(z);
    const auto put32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    ASSERT_TRUE(b.startsWith("PK\x03\x04"));
    put32(22, 10);
    const qsizetype cd = b.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(cd, 0);
    put32(cd + 24, 10);
    tltest::writeBytes(z, b);
    EXPECT_EQ(Extract(QStringLiteral("bomb.zip")), 0);
    EXPECT_TRUE(Tree(out()).isEmpty());
}

// A name is written and read back with the same bytes: UTF-8 marked as such, Latin-1
// unmarked, and bytes that pass libzip's looser UTF-8 test but are none (a UTF-16 surrogate's
// form), which libzip itself then marks.
TEST_F(QvZip, ANameThatIsNoUtf8KeepsItsBytes)
{
    const struct {
        const char* what;
        QByteArray nme;
        int utf8;  // the UTF-8 mark: 1, 0, or -1 as libzip decides
    } rows[] = {
        {"Latin-1", "caf\xE9.htm", 0},
        {"a surrogate's UTF-8 form", "cv\xED\xA0\x80.htm", -1},
        {"a surrogate pair's halves", "x\xED\xA0\xBD\xED\xB8\x80.htm", -1},
        {"UTF-8", "caf\xC3\xA9.htm", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString stg = dir.filePath(QStringLiteral("stage"));
        ASSERT_TRUE(QDir().mkpath(stg + QStringLiteral("/EXTRA")));
        const QByteArray raw = B(stg) + "/EXTRA/" + r.nme;
        FILE* f = std::fopen(raw.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("page", f);
        std::fclose(f);
        const QByteArray d = B(dir.path());
        const QByteArray base = B(stg + QLatin1Char('/'));
        qvZipSetFilePath(d.constData(), 0);
        qvZipSetFileName("n.zip", 0);
        ASSERT_EQ(qvZipInitialize(), 1);
        qvZipSetFilePath(base.constData(), int(base.size()) + 1);
        ASSERT_EQ(qvZipAddFile(raw.constData(), int(raw.size()), 0), 1);
        ASSERT_EQ(qvZipUninitialize(0), 1);
        {
            // As written: the bytes, and the UTF-8 mark only on UTF-8 (a marked name reads the
            // same strictly; an unmarked one is read as CP437 then).
            int err = 0;
            zip_t* za = zip_open(B(dir.filePath(QStringLiteral("n.zip"))).constData(), ZIP_RDONLY, &err);
            ASSERT_NE(za, nullptr);
            EXPECT_EQ(QByteArray(zip_get_name(za, 0, ZIP_FL_ENC_RAW)), "EXTRA/" + r.nme);
            if (r.utf8 >= 0) {
                EXPECT_EQ(QByteArray(zip_get_name(za, 0, ZIP_FL_ENC_STRICT)) == "EXTRA/" + r.nme, r.utf8 == 1);
            }
            zip_discard(za);
        }
        ASSERT_EQ(Extract(QStringLiteral("n.zip")), 1);
        const QByteArray back = B(out()) + "/EXTRA/" + r.nme;
        FILE* g = std::fopen(back.constData(), "rb");
        ASSERT_NE(g, nullptr);
        char buf[16] = {};
        const std::size_t n = std::fread(buf, 1, sizeof buf, g);
        std::fclose(g);
        EXPECT_EQ(QByteArray(buf, int(n)), QByteArray("page"));
        // Names the temporary folder cannot spell to remove them.
        ::unlink(raw.constData());
        ::unlink(back.constData());
    }
}

TEST_F(QvZip, AFolderLimitBeatsTheSuffix)
{
    const QByteArray big(3000, 't');
    struct Case {
        const char* what;
        std::vector<ZEntry> es;
        int want;
    };
    const std::vector<Case> cases = {
        {"a big file below the folder", {{"EXTRA/cv.txt", big}, {"WORK/a.txt", "a"}}, 1},
        {"the same file elsewhere", {{"WORK/cv.txt", big}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        MkZip(dir.filePath(QStringLiteral("r.zip")), c.es);
        Defaults();
        qvZipSetExtractEntryLimit(".txt", 0, 1000);
        ASSERT_EQ(qvZipSetExtractFolderLimit("EXTRA/", 0, 4000), 1);
        EXPECT_EQ(qvZipSetExtractFolderLimit("", 0, 1), 0);
        EXPECT_EQ(Extract(QStringLiteral("r.zip")), c.want);
        if (!c.want) {
            EXPECT_TRUE(Tree(out()).isEmpty());
        }
    }
}

// Each entry may expand to the ratio times its own compressed bytes; what it expands past that
// comes out of one allowance for the whole archive. Bytes that do not compress in one entry
// lift no other, as no name is spared: the refusal names the entry that passed it.
TEST_F(QvZip, EachEntryIsHeldToItsOwnRatioAndAllShareOneAllowance)
{
    QByteArray noise(200000, '\0');
    quint32 x = 7;
    for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
    // Words in no repeating order, as a resume's text: some three times smaller deflated.
    QByteArray text;
    const char* const words[] = {"sales ", "manager ", "retail ", "years ", "team ", "Cape ", "Town ", "lead ", "growth ", "client "};
    while (text.size() < 100000) text += words[((x = x * 1103515245u + 12345u) >> 24) % 10];
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray zeros600(600000, '\0');
    struct Case {
        const char* what;
        std::vector<ZEntry> es;
        long long ratio, allowance;
        int want;
        QByteArray named;  // the entry a refusal names
    };
    const std::vector<Case> cases = {
        {"text well within its ratio", {{"a.txt", text}}, 100, 1, 1, {}},
        {"an entry past its ratio, within the allowance", {{"WORK/TlStore.mdb", zeros}, {"a.txt", text}}, 100, 1 << 20, 1, {}},
        {"past its ratio and the allowance", {{"WORK/TlStore.mdb", zeros}}, 100, 64 << 10, 0, "WORK/TlStore.mdb"},
        {"beside bytes that do not compress", {{"noise.bin", noise}, {"zeros", zeros}}, 100, 64 << 10, 0, "zeros"},
        {"two entries, each within the allowance, together past it",
         {{"z1", zeros600}, {"z2", zeros600}}, 100, 800000, 0, "z2"},
        {"the rule off", {{"zeros", zeros}}, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        MkZip(dir.filePath(QStringLiteral("r.zip")), c.es);
        Defaults();
        qvZipSetExtractRatio(c.ratio, c.allowance);
        EXPECT_EQ(Extract(QStringLiteral("r.zip")), c.want);
        EXPECT_EQ(qvZipGetLastError(nullptr), c.want ? QVZIP_ERR_NONE : QVZIP_ERR_RATIO);
        EXPECT_EQ(ErrName(), c.named);
        if (c.want) {
            for (const ZEntry& e : c.es) EXPECT_TRUE(tltest::readBytes(out() + QLatin1Char('/') + QString::fromLatin1(e.name)) == e.data) << e.name.constData();
        } else {
            EXPECT_TRUE(Tree(out()).isEmpty());
        }
    }
}

// What an archive takes of the disk: each file in whole blocks with its directory entry, each
// folder (also one its names only imply) a block and an entry, and one inode each; refused
// before anything is written.
TEST_F(QvZip, TheDiskRuleCountsBlocksEntriesAndInodes)
{
    std::vector<ZEntry> es;
    for (int i = 0; i < 10; ++i) es.push_back({"EXTRA/p" + QByteArray::number(i), "x"});
    MkZip(dir.filePath(QStringLiteral("d.zip")), es);
    // 11 blocks of 4096 (ten files and the folder) and the entries: "EXTRA" 5 bytes, "p0" 2 each.
    const long long need = 11 * 4096 + 11 * 16 + 5 + 10 * 2;
    struct Case {
        const char* what;
        long long bytes, files;
        int want;
        int err;  // which of the two ran out
    } const cases[] = {
        {"room for every block and entry", need, 11, 1, QVZIP_ERR_NONE},
        {"a byte short", need - 1, 0, 0, QVZIP_ERR_DISK},
        {"an inode short", need, 10, 0, QVZIP_ERR_FILES},
        {"the rule off", 0, 0, 1, QVZIP_ERR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        qvZipSetExtractDisk(c.bytes, 4096, 16, c.files);
        EXPECT_EQ(Extract(QStringLiteral("d.zip")), c.want);
        EXPECT_EQ(qvZipGetLastError(nullptr), c.err);
        EXPECT_EQ(Tree(out()).size(), c.want ? 11 : 0);
    }
}

// After an extraction, what an entry may still grow by within the ratio rule: its own ratio's
// rest and what the entries left of the allowance.
TEST_F(QvZip, TellsWhatAnEntryMayStillGrowBy)
{
    QByteArray noise(100000, '\0');
    quint32 x = 3;
    for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
    MkZip(dir.filePath(QStringLiteral("g.zip")), {{"WORK/TlStore.mdb", QByteArray(1 << 20, '\0')}, {"noise", noise}});
    qvZipSetExtractRatio(100, 4 << 20);
    ASSERT_EQ(Extract(QStringLiteral("g.zip")), 1);
    long long zeros = -1, nz = -1, none = -1;
    ASSERT_EQ(qvZipGetExtractRoom("WORK/TlStore.mdb", 0, &zeros), 1);
    ASSERT_EQ(qvZipGetExtractRoom("noise", 0, &nz), 1);
    EXPECT_EQ(qvZipGetExtractRoom("other", 0, &none), 0);
    EXPECT_EQ(none, 0);
    // The zeros drew on the allowance and have no ratio left; the noise has some 99 times itself.
    EXPECT_GE(zeros, 3 << 20);
    EXPECT_LT(zeros, (3 << 20) + 200 * 1024);
    EXPECT_GT(nz - zeros, 98LL * noise.size());
}

// Export's archive never needs the allowance: each entry past the ratio is stored as it is,
// and the archive then passes a rule with no allowance at all, its bytes unchanged.
TEST_F(QvZip, StoresEntriesPastTheRatioUncompressed)
{
    QByteArray rtf = "{\\rtf1 {\\pict " + QByteArray(3 << 20, 'f') + "}}";
    const QByteArray text = QByteArray("Thandi Mzimba, Sales manager, Cape Town. ").repeated(100);
    MkZip(dir.filePath(QStringLiteral("s.zip")), {{"EXTRA/Resume.rtf", rtf}, {"EXTRA/cv.txt", text}});
    const QByteArray f = B(dir.path());
    qvZipSetFilePath(f.constData(), 0);
    qvZipSetFileName("s.zip", 0);
    EXPECT_EQ(qvZipStorePastRatio(100), 1);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("s.zip"))).size(), rtf.size());
    EXPECT_EQ(qvZipStorePastRatio(100), 0);  // nothing left to store
    qvZipSetExtractRatio(100, 1);
    ASSERT_EQ(Extract(QStringLiteral("s.zip")), 1);
    EXPECT_TRUE(tltest::readBytes(out() + QStringLiteral("/EXTRA/Resume.rtf")) == rtf);
    EXPECT_TRUE(tltest::readBytes(out() + QStringLiteral("/EXTRA/cv.txt")) == text);
}

// A write whose cancel question says stop fails as a failed write does: nothing of it stays and
// the older archive of the name is as it was, also for a rewrite that stores entries; with the
// question forgotten, the same write completes.
TEST_F(QvZip, AWriteAskedToStopLeavesTheOlderArchiveAsItWas)
{
    const QString stg = dir.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(QDir().mkpath(stg));
    for (const char* n : {"a.rtf", "b.rtf"}) ASSERT_TRUE(tltest::writeBytes(stg + QLatin1Char('/') + QLatin1String(n), QByteArray(4 << 20, 'f')));
    const QString arc = dir.filePath(QStringLiteral("d.zip"));
    const QByteArray f = B(dir.path());
    const QByteArray base = B(stg + QLatin1Char('/'));
    const auto write = [&] {
        tltest::writeBytes(arc, "older");
        qvZipSetFilePath(f.constData(), 0);
        qvZipSetFileName("d.zip", 0);
        if (qvZipInitialize() != 1) return -1;
        for (const char* n : {"a.rtf", "b.rtf"}) {
            const QByteArray p = base + n;
            qvZipSetFilePath(base.constData(), int(base.size()) + 1);
            if (qvZipAddFile(p.constData(), int(p.size()), 0) != 1) return -1;
        }
        return qvZipUninitialize(0);
    };
    int asked = 0;
    qvZipSetWriteCancel([](void* n) { return ++*static_cast<int*>(n) > 1 ? 1 : 0; }, &asked);
    EXPECT_EQ(write(), 0);
    EXPECT_GT(asked, 1);
    EXPECT_EQ(qvZipGetLastError(nullptr), QVZIP_ERR_CANCELLED);
    EXPECT_EQ(tltest::readBytes(arc), QByteArray("older"));
    EXPECT_EQ(Tree(dir.path()), (QStringList{QStringLiteral("d.zip"), QStringLiteral("root"), QStringLiteral("root/out"),
                                             QStringLiteral("stage"), QStringLiteral("stage/a.rtf"), QStringLiteral("stage/b.rtf")}));

    qvZipSetWriteCancel(nullptr, nullptr);
    ASSERT_EQ(write(), 1);
    const QByteArray whole = tltest::readBytes(arc);
    asked = 0;
    qvZipSetWriteCancel([](void* n) { return ++*static_cast<int*>(n) > 1 ? 1 : 0; }, &asked);
    qvZipSetFilePath(f.constData(), 0);
    EXPECT_EQ(qvZipStorePastRatio(100), -1);
    EXPECT_EQ(qvZipGetLastError(nullptr), QVZIP_ERR_CANCELLED);
    EXPECT_TRUE(tltest::readBytes(arc) == whole);
}

// Two files whose names the archive's readers take for one (a name that is no UTF-8 reads as
// CP437) cannot both be added: the refusal names the entry the archive already holds.
TEST_F(QvZip, AnAddedNameThatSpellsAnEntryAlikeIsRefusedNamingIt)
{
    const QString stg = dir.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(QDir().mkpath(stg + QStringLiteral("/EXTRA")));
    const QByteArray base = B(stg + QLatin1Char('/'));
    const QByteArray utf8 = base + "EXTRA/M\xC3\xBCller.htm";
    const QByteArray cp437 = base + "EXTRA/M\x81ller.htm";
    for (const QByteArray& p : {utf8, cp437}) {
        FILE* fh = std::fopen(p.constData(), "wb");
        ASSERT_NE(fh, nullptr);
        std::fputs("page", fh);
        std::fclose(fh);
    }
    const QByteArray f = B(dir.path());
    qvZipSetFilePath(f.constData(), 0);
    qvZipSetFileName("c.zip", 0);
    ASSERT_EQ(qvZipInitialize(), 1);
    qvZipSetFilePath(base.constData(), int(base.size()) + 1);
    EXPECT_EQ(qvZipAddFile(utf8.constData(), int(utf8.size()), 0), 1);
    EXPECT_EQ(qvZipAddFile(cp437.constData(), int(cp437.size()), 0), 0);
    EXPECT_EQ(qvZipGetLastError(nullptr), QVZIP_ERR_EXISTS);
    EXPECT_EQ(ErrName(), QByteArray("EXTRA/M\xC3\xBCller.htm"));
    // A missing file says so too.
    const QByteArray gone = base + "EXTRA/gone.htm";
    EXPECT_EQ(qvZipAddFile(gone.constData(), int(gone.size()), 0), 0);
    EXPECT_EQ(qvZipGetLastError(nullptr), QVZIP_ERR_READ);
    qvZipUninitialize(0);
    ::unlink(cp437.constData());  // a name the temporary folder cannot spell to remove it
}

// The entry count comes from the archive's end record, before the directory is read: an end
// record that names more entries than the limit is refused as such, even where the directory
// it points at is no directory at all.
TEST_F(QvZip, CountsTheEntriesFromTheEndRecordFirst)
{
    const QString z = dir.filePath(QStringLiteral("many.zip"));
    MkZip(z, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    QByteArray b = tltest::readBytes(z);
    const qsizetype end = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GT(end, 0);
    const struct {
        const char* what;
        quint16 claimed;
        int want;
        int err;
    } rows[] = {
        {"as many as it holds", 3, 1, QVZIP_ERR_NONE},
        {"more than the limit", 60000, 0, QVZIP_ERR_ENTRIES},
        {"more than it holds, within the limit", 7, 0, QVZIP_ERR_READ},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        for (const int at : {8, 10}) {  // on this disk, and in all
            b[end + at] = char(r.claimed & 0xFF);
            b[end + at + 1] = char(r.claimed >> 8);
        }
        ASSERT_TRUE(tltest::writeBytes(z, b));
        EXPECT_EQ(Extract(QStringLiteral("many.zip")), r.want);
        EXPECT_EQ(qvZipGetLastError(nullptr), r.err);
    }
}

// The caller's check sees every byte of each file entry, in order, before it is written; it
// chooses which entries are written, and a refusal at any point leaves nothing behind. An
// entry read without being written still has its checksum verified.
TEST_F(QvZip, TheCallersCheckSeesEachEntryBeforeItIsWritten)
{
    struct Seen {
        QStringList starts;
        QMap<QString, QByteArray> bytes;
        QStringList ends;
        QByteArray refuseAt;  // the name refused, and where: "start", "piece" or "end"
        QByteArray refuseWhen;
        bool readOnly = false;
        QStringList onDisk;  // files found written when their first piece was seen
        QString root;
    };
    const auto cb = [](void* ctx, const char* name, long long declared, const char* data, long long len) -> int {
        auto* s = static_cast<Seen*>(ctx);
        const QString n = QString::fromUtf8(name);
        const bool refuse = s->refuseAt == name;
        if (!data && len == 0) {
            s->starts << QStringLiteral("%1:%2").arg(n).arg(declared);
            if (refuse && s->refuseWhen == "start") return 0;
            return s->readOnly ? 2 : 1;
        }
        if (data) {
            if (QFileInfo(s->root + n).size() > s->bytes[n].size()) s->onDisk << n;  // written before it was seen
            s->bytes[n].append(data, int(len));
            return refuse && s->refuseWhen == "piece" ? 0 : 1;
        }
        s->ends << n;
        return refuse && s->refuseWhen == "end" ? 0 : 1;
    };
    const QByteArray big(200000, 'b');
    MkZip(dir.filePath(QStringLiteral("c.zip")), {{"ImpExp.ini", "ini"}, {"WORK/", ""}, {"WORK/big.txt", big}, {"WORK/e.txt", ""}});
    const struct {
        const char* what;
        QByteArray refuseAt, refuseWhen;
        bool readOnly;
        int want;
        QStringList tree;
    } rows[] = {
        {"every entry written", {}, {}, false, 1,
         {QStringLiteral("ImpExp.ini"), QStringLiteral("WORK"), QStringLiteral("WORK/big.txt"), QStringLiteral("WORK/e.txt")}},
        {"every entry read only", {}, {}, true, 1, {QStringLiteral("WORK")}},
        {"refused at its start", "WORK/big.txt", "start", false, 0, {}},
        {"refused in a piece", "WORK/big.txt", "piece", false, 0, {}},
        {"refused at its end", "WORK/e.txt", "end", false, 0, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        Seen s;
        s.refuseAt = r.refuseAt;
        s.refuseWhen = r.refuseWhen;
        s.readOnly = r.readOnly;
        s.root = out() + QLatin1Char('/');
        ASSERT_EQ(qvZipSetExtractCheck(cb, &s), 1);
        EXPECT_EQ(Extract(QStringLiteral("c.zip")), r.want);
        EXPECT_EQ(qvZipGetLastError(nullptr), r.want ? QVZIP_ERR_NONE : QVZIP_ERR_CHECK);
        EXPECT_EQ(Tree(out()), r.tree);
        EXPECT_TRUE(s.onDisk.isEmpty()) << s.onDisk.join(QLatin1Char(' ')).toStdString();
        if (r.want) {
            EXPECT_EQ(s.starts, (QStringList{QStringLiteral("ImpExp.ini:3"), QStringLiteral("WORK/big.txt:200000"), QStringLiteral("WORK/e.txt:0")}));
            EXPECT_EQ(s.ends, (QStringList{QStringLiteral("ImpExp.ini"), QStringLiteral("WORK/big.txt"), QStringLiteral("WORK/e.txt")}));
            EXPECT_TRUE(s.bytes.value(QStringLiteral("WORK/big.txt")) == big);
            EXPECT_EQ(s.bytes.value(QStringLiteral("ImpExp.ini")), QByteArray("ini"));
        }
    }
    // Damaged bytes: a stored entry one of whose bytes changed no longer matches its checksum,
    // also when it is only read.
    const QString z = dir.filePath(QStringLiteral("crc.zip"));
    {
        int err = 0;
        zip_t* za = zip_open(B(z).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        const QByteArray data(5000, 'd');
        zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t i = zip_file_add(za, "d.txt", src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0);
        ASSERT_EQ(zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    QByteArray b = tltest::readBytes(z);
    const qsizetype at = b.indexOf(QByteArray(100, 'd'));
    ASSERT_GT(at, 0);
    b[at + 50] = 'x';
    ASSERT_TRUE(tltest::writeBytes(z, b));
    for (const bool ro : {false, true}) {
        SCOPED_TRACE(ro ? "read only" : "written");
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        Seen s;
        s.readOnly = ro;
        s.root = out() + QLatin1Char('/');
        qvZipSetExtractCheck(cb, &s);
        EXPECT_EQ(Extract(QStringLiteral("crc.zip")), 0);
        EXPECT_EQ(qvZipGetLastError(nullptr), QVZIP_ERR_DATA);
        EXPECT_TRUE(Tree(out()).isEmpty());
        EXPECT_TRUE(s.ends.isEmpty());
    }
}

}  // namespace

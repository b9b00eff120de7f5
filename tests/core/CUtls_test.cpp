/*
 * Exercises the shared utility object. It covers the working folder got from a library, the
 * settings and log paths built on it, path and file-name helpers, and reserving unique file names.
 * It also covers small text and number helpers, ini reads and writes, and keeping windows inside
 * screen limits. Several tests change process-wide state (XDG_DATA_HOME, the program folder
 * through Paths, the current folder, the log path, BROWSER and PATH) and undo it before they end,
 * because later tests read the same state. GtUtls hands out one object per process until DelUtls
 * deletes it; the other tests build a local CUtls or call its static helpers.
 */
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/CWrkDirDll.h"
#include "platform/Paths.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Separator character for the SpltStr cases: a piece counts only if this character follows it.
const QChar kBB(0xBB);

// Points the program folder somewhere else for one test and back afterwards.
struct PrgDirSwap {
    explicit PrgDirSwap(const QString& dir) { Paths::setProgramDir(dir); }
    // Goes back to the suite's own program folder, not to whatever was set before, so swaps do not
    // nest.
    ~PrgDirSwap() { Paths::setProgramDir(tltest::programDir()); }
};

// The test environment's data home; the working folder is expected as this plus the product
// folder.
QString dataHome() { return qEnvironmentVariable("XDG_DATA_HOME"); }

// ASSERT inside a helper only leaves the helper, so a failed write marks the test failed but the
// caller goes on.
void touch(const QString& path, const QByteArray& bytes = {}) { ASSERT_TRUE(tltest::writeBytes(path, bytes)) << qPrintable(path); }

}  // namespace

TEST(CUtlsFolders, WorkingFolderIsTheProductDataFolderFromTheLibrary)
{
    CUtls u;
    const QString expect = dataHome() + "/Talentra Pro/";
    EXPECT_EQ(u.GtPrdctNmeFrmIni(), "Talentra Pro");
    EXPECT_EQ(u.GtWrkDir(), expect);
    EXPECT_TRUE(QFileInfo(expect).isDir());
    EXPECT_EQ(u.GtSttngsIniPth(), expect + "TLSettings.ini");
    // Both settings-path getters give the same file in the working folder.
    EXPECT_EQ(u.GtSttngsIniPth2(), expect + "TLSettings.ini");
    EXPECT_EQ(u.GtLgFlPth(), expect + "Talentra.log");
    EXPECT_EQ(u.GtExeDir(), tltest::programDir() + "/");
    // The module file name is the program folder plus the executable's bare name, which holds no
    // slash.
    EXPECT_EQ(u.GtMdlFlNme(), u.GtExeDir() + u.GtExeNme());
    EXPECT_FALSE(u.GtExeNme().contains('/'));
}

TEST(CUtlsFolders, WithoutTheLibraryThereIsNoWorkingFolderAndNothingLandsInTheProgramFolder)
{
    QTemporaryDir prg;
    PrgDirSwap swap(prg.path());
    // Built after the program folder points at an empty temporary folder, so the library is not
    // loaded.
    CWrkDirDll dll;
    EXPECT_FALSE(dll.IsLdd());
    // Seeded with text so the call is seen to clear the buffer to an empty string rather than
    // leave it untouched.
    char buf[260] = "stale";
    EXPECT_EQ(dll.QvGetWorkingDirectory("Talentra Pro", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
    // A null buffer is refused with 0, while a real buffer with no library still returns 1.
    EXPECT_EQ(dll.QvGetWorkingDirectory("Talentra Pro", nullptr, 260), 0);

    CUtls u;
    // With no working folder, every path built on it is empty too.
    EXPECT_EQ(u.GtWrkDir(), QString());
    EXPECT_EQ(u.GtSttngsIniPth(), QString());
    EXPECT_EQ(u.GtSttngsIniPth2(), QString());
    EXPECT_EQ(u.GtLgFlPth(), QString());
    // Without "Product.ini" the built-in product name is asked for.
    EXPECT_EQ(u.GtPrdctNmeFrmIni(), "Talentra Pro 5.0");
    // No file or folder may be created in the program folder.
    EXPECT_TRUE(QDir(prg.path()).isEmpty());
}

TEST(CUtlsFolders, AUserWhoseDataFolderWindows1252CannotSpellStillGetsAPrivateOne)
{
    // Saved so the data home can be put back after the rows change it.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    QTemporaryDir d;
    const struct {
        const char* row;
        QString home;
    } rows[] = {
        {"Cyrillic and CJK", d.path() + "/" + QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE4\xB8\xAD")},
        {"longer than 260", d.path() + "/" + QString(120, 'x') + "/" + QString(120, QChar(0xE9)) + "/data"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // encodeName gives the path in the local file-name encoding, since the environment holds
        // bytes.
        qputenv("XDG_DATA_HOME", QFile::encodeName(r.home));
        CUtls u;
        EXPECT_EQ(u.GtWrkDir(), r.home + "/Talentra Pro/");
        EXPECT_TRUE(QFileInfo(r.home + "/Talentra Pro").isDir());
        EXPECT_EQ(u.GtSttngsIniPth(), r.home + "/Talentra Pro/TLSettings.ini");
        // The private folder must not collapse onto the program folder when the data home is
        // unusual.
        EXPECT_NE(u.GtWrkDir(), u.GtExeDir());
    }
    qputenv("XDG_DATA_HOME", saved);
}

TEST(CUtlsFolders, WorkingFolderTableFillsTheBufferAndCountsIt)
{
    CWrkDirDll dll;
    // Needs the library present; the test without it shows the other outcome.
    ASSERT_TRUE(dll.IsLdd());
    char buf[260];
    const int n = dll.QvGetWorkingDirectory("Talentra Pro", buf, sizeof buf);
    EXPECT_EQ(QString::fromLatin1(buf), dataHome() + "/Talentra Pro/");
    // The count includes the terminating NUL, so a 30-character folder returns 31.
    EXPECT_EQ(n, static_cast<int>(strlen(buf)) + 1);
}

TEST(CUtlsFolders, WorkingFolderIsCachedForTheRun)
{
    CUtls u;
    const QString first = u.GtWrkDir();
    {
        QTemporaryDir prg;
        // Moving the program folder after the first call changes nothing, because the value is
        // kept from that call.
        PrgDirSwap swap(prg.path());
        EXPECT_EQ(u.GtWrkDir(), first);
    }
}

TEST(CUtlsFolders, OneProcessWideObjectUntilDeleted)
{
    CUtls* a = GtUtls();
    EXPECT_EQ(a, GtUtls());
    // After deletion GtUtls makes a new object; the final DelUtls leaves none behind for later
    // tests.
    DelUtls();
    EXPECT_NE(GtUtls(), nullptr);
    DelUtls();
}

TEST(CUtlsPaths, PartsOfAPath)
{
    // The folder part keeps its trailing slash, and a bare name has neither folder nor file name;
    // the extension is what follows the last dot.
    EXPECT_EQ(CUtls::GtFldrPth("/home/u/Resume.doc"), "/home/u/");
    EXPECT_EQ(CUtls::GtFldrPth("Resume.doc"), "");
    EXPECT_EQ(CUtls::GtFlNme("/home/u/Resume.doc"), "Resume.doc");
    EXPECT_EQ(CUtls::GtFlNme("Resume.doc"), "");
    EXPECT_EQ(CUtls::GtFlExt("/home/u/Resume.v2.doc"), "doc");
    EXPECT_EQ(CUtls::GtFlExt("/home/u/Resume"), "");
}

TEST(CUtlsPaths, ShortDisplayPath)
{
    // A file at the root stays whole; deeper paths keep only the last folder behind "/.../".
    EXPECT_EQ(CUtls::GtShrtPth("/file.doc"), "/file.doc");
    EXPECT_EQ(CUtls::GtShrtPth("/A/B/C/file.doc"), "/.../C/file.doc");
    EXPECT_EQ(CUtls::GtShrtPth("/A/file.doc"), "/.../A/file.doc");
    // A bare name and a relative path with one folder give empty text, yet "A/B/file.doc" is
    // shortened like an absolute path.
    EXPECT_EQ(CUtls::GtShrtPth("file.doc"), "");
    EXPECT_EQ(CUtls::GtShrtPth("A/file.doc"), "");
    EXPECT_EQ(CUtls::GtShrtPth("A/B/file.doc"), "/.../B/file.doc");
    // Colons inside folder names are kept as ordinary characters.
    EXPECT_EQ(CUtls::GtShrtPth("/a:/b:c/file.doc"), "/.../b:c/file.doc");
}

TEST(CUtlsPaths, FileKindTable)
{
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"/Data/Resume.TXT", 16},     {"/x/SelTxtFiles/a.txt", 128}, {"/x/SavedSelTxtFiles/a.txt", 128},
        {"/x/seltxtfiles/a.txt", 16}, {"a.HTML", 32},                {"a.htm", 32},
        {"a.doc", 2},                 {"a.Rtf", 4},                  {"a.pdf", 8},
        {"/x.d/README", -1},          {"noext", -1},                 {"a.docx", -1},
    };
    // Extensions match in any case, but the SelTxtFiles and SavedSelTxtFiles folder names must
    // match exactly: the lower-case folder gives the plain text code 16. A dot in a folder name is
    // no extension, and .docx is unknown (-1).
    for (const auto& c : cases) EXPECT_EQ(CUtls::GtFlTyp(c.path), c.kind) << c.path;
    // The codes are distinct bits.
    int all = 0;
    // Each code must share no bit with those before it, so OR-ing them into one mask loses
    // nothing.
    for (int k : {kFlTypDoc, kFlTypRtf, kFlTypPdf, kFlTypTxt, kFlTypHtml, kFlTypSelTxt}) {
        EXPECT_EQ(all & k, 0);
        all |= k;
    }
}

TEST(CUtlsPaths, UniqueNameCleansTheNameAndSkipsTakenOnes)
{
    QTemporaryDir d;
    const QString dir = d.path() + "/";
    touch(dir + "ab.doc");
    touch(dir + "ab1.doc", "keep");
    // "?" is dropped from the name; ab.doc and ab1.doc are taken, so the first free number is 2.
    const QString got = CUtls::GtUnqFlNme(dir + "a?b.doc");
    EXPECT_EQ(got, dir + "ab2.doc");
    EXPECT_TRUE(QFileInfo::exists(got));  // reserved
    // Reserving never touches an existing file's contents.
    EXPECT_EQ(tltest::readBytes(dir + "ab1.doc"), "keep");
    // The empty ab2.doc made by the first call now counts as taken, so the same request yields
    // ab3.doc.
    EXPECT_EQ(CUtls::GtUnqFlNme(dir + "a?b.doc"), dir + "ab3.doc");
    // All of : * < > | and backslash are removed from the file name, leaving "xy".
    EXPECT_EQ(CUtls::GtUnqFlNme(dir + "x:*<>|\\y"), dir + "xy");
    // The folder part is left alone; a folder that cannot hold the file reserves nothing.
    EXPECT_EQ(CUtls::GtUnqFlNme(dir + "no:such/f.doc"), dir + "no:such/f.doc");
}

// The free number behind a run of taken ones is found in a few probes (doubling steps and
// halving back), not one probe per taken number.
TEST(CUtlsPaths, FreeNumberTakesFewProbes)
{
    struct Case {
        const char* name;
        qint64 from;
        std::function<bool(qint64)> tkn;
        qint64 want;    // -1: any free number >= from
        // Upper bound on calls to the probe, counted by the wrapper below.
        int mxPrbs;
    };
    const std::vector<Case> cases = {
        {"nothing taken", 0, [](qint64) { return false; }, 0, 1},
        {"only the base taken", 0, [](qint64 n) { return n == 0; }, 1, 2},
        {"8,000 taken without gaps", 0, [](qint64 n) { return n < 8000; }, 8000, 30},
        {"a million taken without gaps", 0, [](qint64 n) { return n < 1000000; }, 1000000, 45},
        {"starting behind the taken ones", 500, [](qint64 n) { return n < 600; }, 600, 20},
        {"a gap among the taken", 0, [](qint64 n) { return n != 3 && n < 9000; }, -1, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int prbs = 0;
        // FndFreeNo asks the callback whether a number is taken and returns one that is not,
        // starting at from. With doubling and halving, 8,000 taken numbers need about 13 steps out
        // and 13 back, within the 30 allowed; one probe per number would need 8,001.
        const qint64 got = CUtls::FndFreeNo(c.from, [&](qint64 n) {
            ++prbs;
            return c.tkn(n);
        });
        EXPECT_GE(got, c.from);
        // Checked again apart from the probe count, so a wrong answer fails even within the limit.
        EXPECT_FALSE(c.tkn(got));
        // In the gap case either 3 or a number past the run is fine, because a doubling search may
        // step over the gap.
        if (c.want >= 0) {
            EXPECT_EQ(got, c.want);
        }
        EXPECT_LE(prbs, c.mxPrbs);
    }
}

TEST(CUtlsPaths, UniqueNameAfterManyOfOneNameTakesTheNextNumber)
{
    QTemporaryDir d;
    const QString dir = d.path() + "/";
    // The first request keeps the plain name and each later one takes the next number, so the 300
    // calls make Resume.doc and then Resume1.doc to Resume299.doc.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(CUtls::GtUnqFlNme(dir + "Resume.doc"), dir + (i ? QStringLiteral("Resume%1.doc").arg(i) : QStringLiteral("Resume.doc")));
    // A gap left by a removed file may be taken again; a name in use never is.
    QFile::remove(dir + "Resume7.doc");
    const QString nxt = CUtls::GtUnqFlNme(dir + "Resume.doc");
    // Either refilling the freed number 7 or going past the run to 300 is accepted, since the
    // search may skip a gap.
    EXPECT_TRUE(nxt == dir + "Resume7.doc" || nxt == dir + "Resume300.doc") << qPrintable(nxt);
    // 300 made, one removed and one new reservation leave 300 files, so no name was handed out
    // twice.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 300);
}

TEST(CUtlsPaths, UniqueNameKeepsLongPathsWhole)
{
    QTemporaryDir d;
    const QString sub = d.path() + "/" + QString(200, 'd');
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + "/" + QString(120, 'n') + ".doc";
    // The whole path passes 258 characters and must not be cut.
    ASSERT_GT(path.size(), 258);
    EXPECT_EQ(CUtls::GtUnqFlNme(path), path);
    // The second request adds the number to the full-length name instead of shortening it.
    EXPECT_EQ(CUtls::GtUnqFlNme(path), sub + "/" + QString(120, 'n') + "1.doc");
}

TEST(CUtlsPaths, UniqueNameNeverGivesTwoThreadsTheSameName)
{
    QTemporaryDir d;
    const QString want = d.path() + "/same.doc";
    constexpr int kThreads = 8;
    constexpr int kEach = 25;
    std::mutex m;
    QStringList got;
    std::vector<std::thread> ts;
    // 8 threads × 25 calls make 200 requests for one name.
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                const QString n = CUtls::GtUnqFlNme(want);
                // The lock guards only the list, and GtUnqFlNme runs unlocked, so distinct names
                // must come from the reservation itself.
                std::lock_guard lock(m);
                got << n;
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(got.size(), kThreads * kEach);
    // As many distinct names as answers means no two requests got the same file.
    EXPECT_EQ(QSet<QString>(got.begin(), got.end()).size(), got.size());
}

TEST(CUtlsPaths, DeleteAllFilesRefusesUnsafeFoldersAndKeepsSubfolders)
{
    // An empty or relative folder is refused with 0 before anything is deleted.
    EXPECT_EQ(CUtls::DelAllFls(""), 0);
    EXPECT_EQ(CUtls::DelAllFls("relative/dir"), 0);
    QTemporaryDir d;
    touch(d.filePath("a.txt"));
    touch(d.filePath(".hidden"));
    touch(d.filePath("noext"));
    ASSERT_TRUE(QDir(d.path()).mkdir("sub"));
    touch(d.filePath("sub/inner.txt"));
    // Hidden and extension-less files at the top level are deleted too; the subfolder and its
    // contents stay.
    EXPECT_EQ(CUtls::DelAllFls(d.path()), 1);
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"sub"});
    EXPECT_TRUE(QFileInfo::exists(d.filePath("sub/inner.txt")));
}

TEST(CUtlsPaths, FileDate)
{
    QTemporaryDir d;
    const QString f = d.filePath("r.doc");
    touch(f, "x");
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A fixed local time; the expected text is month/day/year, so 7 March 2019 reads 03/07/2019.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2019, 3, 7), QTime(10, 0)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(CUtls::GtFlDt(f), "03/07/2019");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(3), QFileDevice::FileModificationTime));
    file.close();
    // A modification time in the future gives no date.
    EXPECT_EQ(CUtls::GtFlDt(f), "");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(1965, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    file.close();
    // So does a time far in the past, and so does a missing file.
    EXPECT_EQ(CUtls::GtFlDt(f), "");
    EXPECT_EQ(CUtls::GtFlDt(d.filePath("missing.doc")), "");
}

TEST(CUtlsText, AgeTexts)
{
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {-3, "( 0 days )"},         {0, "( 0 days )"},          {1, "( 1 day )"},
        {2, "( 2 days )"},          {6.4, "( 6 days )"},        {7, "( 1 week )"},
        {8, "( 2 weeks )"},         {30, "( 4 weeks )"},        {31, "( 2 months )"},
        {60, "( 2 months )"},       {364, "( 11 months )"},     {365, "( 1 year )"},
        {366, "( 1 year & 1 month )"}, {400, "( 1 year & 2 mon )"}, {730, "( 2 yr )"},
        {1095 + 340, "( 3 yr & 11 mon )"},
    };
    // Negative ages read as 0 days and fractions are dropped (6.4 gives 6). 8 days round up to 2
    // weeks and 31 to 2 months, and some cases past a year shorten the units to "mon" and "yr".
    for (const auto& c : cases) EXPECT_EQ(CUtls::GtAgeTxt(c.days), c.text) << c.days;
}

TEST(CUtlsText, SplitKeepsOnlyTerminatedPieces)
{
    const struct {
        QString text;
        QStringList pieces;
    } cases[] = {
        {QString("a") + kBB + "b" + kBB, {"a", "b"}},
        {QString("a") + kBB + "b", {"a"}},
        {"ab", {}},
        {QString(kBB) + "a" + kBB, {"", "a"}},
    };
    for (const auto& c : cases) {
        // Pieces are appended after what the list already holds, so "pre" must stay first.
        QStringList arr{"pre"};
        CUtls::SpltStr(c.text, kBB, arr);
        // Text after the last separator is dropped, and a leading separator yields an empty first
        // piece.
        EXPECT_EQ(arr, QStringList{"pre"} + c.pieces) << qPrintable(c.text);
    }
}

TEST(CUtlsText, NumbersAndSmallTextHelpers)
{
    // Surrounding blanks are skipped. Blank text gives -1, leading digits are read up to the first
    // non-digit, and text with no digits gives 0.
    EXPECT_EQ(CUtls::GtIntVal("  42 "), 42);
    EXPECT_EQ(CUtls::GtIntVal("   "), -1);
    EXPECT_EQ(CUtls::GtIntVal("12abc"), 12);
    EXPECT_EQ(CUtls::GtIntVal("abc"), 0);
    EXPECT_EQ(CUtls::GtIntVal("-5"), -5);

    // Removing a "filetype:" suffix keeps the space before it; without one the text is trimmed on
    // both sides.
    EXPECT_EQ(CUtls::RmvFlTypSfx("  java filetype:doc "), "java ");
    EXPECT_EQ(CUtls::RmvFlTypSfx("  java  "), "java");
    EXPECT_EQ(CUtls::RmvFlTypSfx("   "), "");

    EXPECT_EQ(CUtls::IsHtml("Hello<BR>there"), 1);
    EXPECT_EQ(CUtls::IsHtml("<X-HTML>"), 1);
    // A lone "<" and a "<p>" tag are not enough, unlike <BR> and <X-HTML> above.
    EXPECT_EQ(CUtls::IsHtml("a < b and <p>"), 0);

    // Spaces, parentheses, hyphens, dots, quotes, slashes, backslashes and colons are removed;
    // digits and letters stay.
    EXPECT_EQ(CUtls::StrpPnctn(" (555) 123-45.67 x'/\\: "), "5551234567x");
    EXPECT_EQ(CUtls::StrpPnctn(""), "");

    // Single quotes are doubled and double quotes get a backslash; UnEscQts undoes both.
    EXPECT_EQ(CUtls::EscQts("O'Brien \"Bo\""), "O''Brien \\\"Bo\\\"");
    EXPECT_EQ(CUtls::UnEscQts(CUtls::EscQts("O'Brien \"Bo\"")), "O'Brien \"Bo\"");

    QString t = "john  smith ";
    // Runs of spaces collapse to one and the ends are trimmed. Only each word's first letter is
    // raised, so "mcDonald" keeps its inner capital.
    CUtls::CptlzWrds(t);
    EXPECT_EQ(t, "John Smith");
    t = " mcDonald";
    CUtls::CptlzWrds(t);
    EXPECT_EQ(t, "McDonald");
    t = "";
    CUtls::CptlzWrds(t);
    EXPECT_EQ(t, "");

    EXPECT_EQ(CUtls::GtFstNChrs("abcdef", 3), "abc");
    // A negative count returns the whole text, as does a count past its end.
    EXPECT_EQ(CUtls::GtFstNChrs("abcdef", -1), "abcdef");
    EXPECT_EQ(CUtls::GtFstNChrs("abc", 10), "abc");
    EXPECT_EQ(CUtls::GtFstNChrs("", 2), "");

    const char* const arr[] = {"doc", "Rtf", "rtf"};
    // The match is case-sensitive, so "rtf" is found at index 2, not at "Rtf".
    EXPECT_EQ(CUtls::FndStrInArr("rtf", arr, 3), 2);
    EXPECT_EQ(CUtls::FndStrInArr("pdf", arr, 3), -1);
    EXPECT_EQ(CUtls::FndStrInArr(QString(), arr, 3), -1);

    int idx = -7;
    // The first matching index, 1, is stored in idx, and the call returns 1.
    EXPECT_EQ(CUtls::FndInUIntArr({4, 9, 9}, 9, idx), 1);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(CUtls::FndInUIntArr({4, 9}, 5, idx), 0);
    EXPECT_EQ(CUtls::FndInUIntArr({}, 5, idx), 0);
    // A value of -1 is reported as not found even when the array holds it.
    EXPECT_EQ(CUtls::FndInUIntArr({-1}, -1, idx), 0);
}

TEST(CUtlsText, GuidsAreFreshUpperCaseTexts)
{
    // Five hyphen-separated groups of 8, 4, 4, 4 and 12 upper-case hex digits, 36 characters in
    // all.
    const QRegularExpression re("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    const QString a = CUtls::GtNwGuid();
    const QString b = CUtls::GtNwGuid();
    EXPECT_EQ(a.size(), 36);
    EXPECT_TRUE(re.match(a).hasMatch()) << qPrintable(a);
    EXPECT_NE(a, b);
}

TEST(CUtlsText, UserFieldsDependOnTheCurrentDestination)
{
    CUtls u;
    // With no destination registered, these ids are built in (0) and these are user fields (1).
    for (int id : {1, 4, 26, 67, 85, 111, 120}) EXPECT_EQ(u.IsUsrFld(id), 0) << id;
    for (int id : {3, 5, 25, 84, 121, 500}) EXPECT_EQ(u.IsUsrFld(id), 1) << id;
    EXPECT_EQ(u.IsUsrFld(81), 1);
    QString lnk = "Excel.prd";
    // The lambda reads lnk by reference, so assigning lnk later changes the destination without
    // registering again.
    u.StDstLnkNmeFn([&] { return lnk; });
    // 81 and 82 count as built in only while the destination name is that .prd name.
    EXPECT_EQ(u.IsUsrFld(81), 0);
    EXPECT_EQ(u.IsUsrFld(82), 0);
    lnk = "System Folders";
    EXPECT_EQ(u.IsUsrFld(82), 1);
    // Exactly the 51 built-in ids, plus 81 and 82 for a spreadsheet destination.
    auto builtIns = [&] {
        int n = 0;
        // Counts the ids from -5 to 300 that answer 0.
        for (int id = -5; id <= 300; ++id) n += u.IsUsrFld(id) == 0;
        return n;
    };
    EXPECT_EQ(builtIns(), 51);
    lnk = "Excel.prd";
    EXPECT_EQ(builtIns(), 53);
    // A destination function that throws makes the answer -1 instead of letting the exception out.
    u.StDstLnkNmeFn([]() -> QString { throw 1; });
    EXPECT_EQ(u.IsUsrFld(81), -1);
}

TEST(CUtlsFiles, HtmlPageAndResources)
{
    QTemporaryDir d;
    // Sends the log to the temporary folder so its lines can be checked below.
    StLgFlPth(d.filePath("Talentra.log"));
    const QString page = d.filePath("p.htm");
    EXPECT_EQ(CUtls::WrtInf2HtmlPg(page, QString("<p>caf") + QChar(0xE9) + "</p>"), 1);
    // One byte per character: character 0xE9 is written as that single byte, with no terminator.
    EXPECT_EQ(tltest::readBytes(page), QByteArray("<p>caf\xE9</p>"));
    // Empty content is refused with 0 and leaves the page as it was.
    EXPECT_EQ(CUtls::WrtInf2HtmlPg(page, ""), 0);
    EXPECT_EQ(tltest::readBytes(page), QByteArray("<p>caf\xE9</p>"));
    EXPECT_EQ(CUtls::WrtInf2HtmlPg(d.filePath("no/such/p.htm"), "x"), 0);
    CUtls u;
    EXPECT_EQ(u.FndWhtFlOpnOrNt(""), 0u);
    // The log object is deleted before its file is read.
    DelLgPtr();
    const QByteArray log = tltest::readBytes(d.filePath("Talentra.log"));
    EXPECT_TRUE(log.contains(" -- WrtInf2HtmlPg -- Path or content is empty -- "));
    EXPECT_TRUE(log.contains(" -- FndWhtFlOpnOrNt - File path is empty - Returning -- "));
    // Clears the log path so later tests do not write into this folder.
    StLgFlPth("");

    EXPECT_EQ(CUtls::LdHtmlRsrc(-1), "");
    // An unknown resource id gives empty text, as does a negative one.
    EXPECT_EQ(CUtls::LdHtmlRsrc(987654), "");
    // A resource this test carries: Windows-1252 text up to its first NUL byte.
    EXPECT_EQ(CUtls::LdHtmlRsrc(9001), u"<p>caf\u00e9 \u20ac</p>"_qs);
}

TEST(CUtlsFiles, EmailTemplateNameFromTheFirstMatchingKey)
{
    QTemporaryDir prg;
    PrgDirSwap swap(prg.path());
    CUtls u;
    // Without Emails/tplemail.ini in the program folder, no name is found.
    EXPECT_EQ(u.GtDEmlTmplNme("anything"), "");
    ASSERT_TRUE(QDir(prg.path()).mkdir("Emails"));
    // A blank line and a line without "=" come first, then two mixed-case keys, then a lower-case
    // copy of the first key.
    touch(prg.filePath("Emails/tplemail.ini"), "\r\nno equals here\r\nJobvale=jobvale.tpl\r\nHirenest=hirenest.tpl\r\njobvale=lower.tpl\r\n");
    // The text holds both mixed-case keys; the one earlier in the file wins.
    EXPECT_EQ(u.GtDEmlTmplNme("From: jobs@Hirenest.example via Jobvale"), "jobvale.tpl");
    // Keys match case-sensitively, so the lower-case word matches no key.
    EXPECT_EQ(u.GtDEmlTmplNme("hirenest only"), "");
    EXPECT_EQ(u.GtDEmlTmplNme("Hirenest"), "hirenest.tpl");
}

TEST(CUtlsIni, PrimitivesReadWhatTheyWrite)
{
    QTemporaryDir d;
    const QString f = d.filePath("x.ini");
    const QString longValue(1000, 'v');
    // A 1000-character value must come back whole.
    EXPECT_EQ(CUtls::WrtIniStr("S", "Long", longValue, f), 1);
    QString s = "stale";
    CUtls::RdIniStr("S", "Long", s, f);
    EXPECT_EQ(s, longValue);
    CUtls::RdIniStr("S", "Missing", s, f);
    // A missing string key overwrites the target with empty text.
    EXPECT_EQ(s, "");
    EXPECT_EQ(CUtls::WrtIniInt("S", "N", -12, f), 1);
    int n = 5;
    CUtls::RdIniInt("S", "N", n, f);
    EXPECT_EQ(n, -12);
    n = 5;
    CUtls::RdIniInt("S", "Missing", n, f);
    // A missing integer key leaves the target as it was.
    EXPECT_EQ(n, 5);
}

TEST(CUtlsDesktop, KeepingAWindowInsideTheLimits)
{
    const QRect lmts(1, 1, 1919, 1039);  // right limit 1920, bottom limit 1040 (a panel below)
    const struct {
        QRect wnd;
        int m;
        QPoint to;
    } cases[] = {
        {{100, 100, 300, 200}, 1, {100, 100}},  // inside: stays
        {{-50, -20, 300, 200}, 1, {1, 1}},      // above and left
        {{100, 900, 300, 200}, 1, {100, 1040 - 200 - 1}},
        {{100, 900, 300, 200}, 25, {100, 1040 - 200 - 25}},
        {{1800, 100, 300, 200}, 1, {1920 - 300 - 1, 100}},
    };
    // KpRctInLmts returns the new top-left corner. A window past the bottom is lifted to the limit
    // minus its height minus the margin, e.g. 1040 - 200 - 25 = 815. One past the right edge goes
    // to 1920 - 300 - 1 = 1619, and one above and to the left goes to the limits' corner (1,1).
    for (const auto& c : cases) EXPECT_EQ(CUtls::KpRctInLmts(c.wnd, lmts, c.m), c.to);
}

TEST(CUtlsDesktop, BrowserAndOpenRefusals)
{
    CUtls u;
    // Only the first word of BROWSER is used, and it comes back in lower case.
    qputenv("BROWSER", "/usr/bin/Web-Browser --new-window:/usr/bin/other");
    EXPECT_EQ(u.GtDefBrw(), "/usr/bin/web-browser");
    // Unset so later tests ask the desktop.
    qunsetenv("BROWSER");

    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.org/", "/tmp/x.html", "not a url"})
        EXPECT_EQ(u.OpnUrlInBrwsr(url), 0) << url;
    EXPECT_EQ(u.OpnFl(""), 0);
    // A missing file is refused whether given as a path or as a file address.
    EXPECT_EQ(u.OpnFl("/no/such/file.doc"), 0);
    EXPECT_EQ(u.OpnFl("file:///no/such/file.doc"), 0);
    EXPECT_EQ(u.ShHlp("", "Talentra.chm", ""), 0);
    // Help needs an existing folder.
    EXPECT_EQ(u.ShHlp("/no/such/folder", "Talentra.chm", "::/Document.htm"), 0);
    EXPECT_EQ(u.IsWrdInstld(), 0);
    EXPECT_EQ(u.StWrdEdtFlgs(0), 0);
    EXPECT_EQ(u.StWrdEdtFlgs(1), 0);
}

// Asking the desktop for its browser can take seconds: the utility object's other uses go
// on meanwhile instead of waiting for the answer.
TEST(CUtlsDesktop, BrowserQuestionHoldsNoLockWhileTheDesktopAnswers)
{
    QTemporaryDir bin;
    const QString started = bin.filePath("started");
    const QString go = bin.filePath("go");
    // A fake xdg-settings: it marks that it started, waits up to 200 × 0.05 s = 10 s for "go",
    // then names a desktop file.
    touch(bin.filePath("xdg-settings"),
          QStringLiteral("#!/bin/sh\n: > '%1'\nfor i in $(seq 1 200); do [ -e '%2' ] && break; sleep 0.05; done\n"
                         "echo tlfake.desktop\n")
              .arg(started, go)
              .toUtf8());
    QFile::setPermissions(bin.filePath("xdg-settings"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(apps));
    // The desktop file whose Exec command is expected back in lower case, without its %u.
    touch(apps + "/tlfake.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/TlFake-Browser %u\n");
    const QByteArray oldPath = qgetenv("PATH");
    // Put first on PATH so the fake answers instead of any real one.
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
    // BROWSER would otherwise be used without asking the desktop.
    qunsetenv("BROWSER");

    CUtls u;
    QString brw;
    // Asks on another thread, which blocks until "go" exists.
    std::thread asker([&] { brw = u.GtDefBrw(); });
    EXPECT_TRUE(tltest::waitUntil([&] { return QFileInfo::exists(started); }));
    // Only answered once this returns: a lock held over the question would let the desktop
    // time out first.
    EXPECT_FALSE(u.GtExeDir().isEmpty());
    // Lets the fake answer, so the asker can finish.
    touch(go);
    asker.join();
    qputenv("PATH", oldPath);
    QFile::remove(apps + "/tlfake.desktop");
    EXPECT_EQ(brw, "/usr/bin/tlfake-browser");
    // The answer remains after PATH is restored and the desktop file is removed.
    EXPECT_EQ(u.GtDefBrw(), "/usr/bin/tlfake-browser");
}

// A reserved name is only ever made in an absolute folder, for a file name; a copy onto it
// replaces the empty reservation and nothing else.
TEST(CUtlsPaths, UniqueNameRefusesRelativeNamesAndFoldersAndCopiesOntoItsReservation)
{
    QTemporaryDir cwd;
    const QString oldCwd = QDir::currentPath();
    // Moved into an empty temporary folder so that any file made from a relative name would show
    // up there.
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    for (const char* bad : {"", "a.doc", "sub/a.doc", "./a.doc", "../a.doc"}) EXPECT_EQ(CUtls::GtUnqFlNme(bad), "") << bad;
    QDir::setCurrent(oldCwd);
    // Nothing was reserved for any relative name.
    EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    QTemporaryDir d;
    const QString dir = d.path() + "/";
    // A folder path, a name that cleans to nothing, and "." are refused and create nothing.
    for (const QString& folder : {dir, dir + ":?", dir + "."}) EXPECT_EQ(CUtls::GtUnqFlNme(folder), "") << qPrintable(folder);
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    touch(dir + "src.doc", "resume text");
    // Unusual permissions on the source, so the copy is seen to carry them.
    QFile::setPermissions(dir + "src.doc", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    touch(dir + "a.doc", "taken");
    // a.doc is taken, so the reservation is a1.doc.
    const QString rsrvd = CUtls::GtUnqFlNme(dir + "a.doc");
    ASSERT_EQ(rsrvd, dir + "a1.doc");
    EXPECT_EQ(CUtls::CpyToRsrvdFl(dir + "src.doc", rsrvd), 1);
    EXPECT_EQ(tltest::readBytes(rsrvd), "resume text");
    // The copy takes the source's permissions, not those of the empty reservation.
    EXPECT_EQ(QFile::permissions(rsrvd), QFile::permissions(dir + "src.doc"));
    // Once it holds something, or for any other file, nothing is replaced.
    EXPECT_EQ(CUtls::CpyToRsrvdFl(dir + "a.doc", rsrvd), 0);
    EXPECT_EQ(tltest::readBytes(rsrvd), "resume text");
    // A plain existing file is no reservation and is not overwritten.
    EXPECT_EQ(CUtls::CpyToRsrvdFl(dir + "src.doc", dir + "a.doc"), 0);
    EXPECT_EQ(tltest::readBytes(dir + "a.doc"), "taken");
    // A missing source copies nothing, but b.doc is still reserved, which the count below
    // includes.
    EXPECT_EQ(CUtls::CpyToRsrvdFl(dir + "no-such.doc", CUtls::GtUnqFlNme(dir + "b.doc")), 0);
    // A folder as the target is refused.
    EXPECT_EQ(CUtls::CpyToRsrvdFl(dir + "src.doc", d.path()), 0);
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // src, a, a1, b

    // Names of 249 to 255 bytes are copied too: the temporary file has a short name of its own.
    for (const int len : {249, 255}) {
        SCOPED_TRACE(len);
        // len - 4 letters plus ".doc" make a name of exactly len characters, 249 or 255.
        const QString lng = CUtls::GtUnqFlNme(dir + QString(len - 4, QLatin1Char('n')) + ".doc");
        ASSERT_FALSE(lng.isEmpty());
        EXPECT_EQ(CUtls::CpyToRsrvdFl(dir + "src.doc", lng), 1);
        EXPECT_EQ(tltest::readBytes(lng), "resume text");
    }
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);  // nothing left behind
}

TEST(CUtlsDesktop, YesNoGoesToTheRegisteredDialog)
{
    CUtls u;
    // With no dialog function registered, the answer is 0.
    EXPECT_EQ(u.ShYsNoDlg(nullptr, "Sure?", "Talentra Pro v5.0", 369, 1), 0);
    QString seen;
    u.StYsNoDlgFn([&](QWidget*, const QString& text, const QString& caption, int icon, int chk) {
        seen = QString("%1|%2|%3|%4").arg(text, caption).arg(icon).arg(chk);
        return 1;
    });
    // The registered function gets the text, caption, icon and check values unchanged, and its
    // answer is returned.
    EXPECT_EQ(u.ShYsNoDlg(nullptr, "Sure?", "Talentra Pro v5.0", 369, 1), 1);
    EXPECT_EQ(seen, "Sure?|Talentra Pro v5.0|369|1");
}

TEST(CUtlsDesktop, SharedFonts)
{
    CUtls u;
    // The same font object comes back each time.
    EXPECT_EQ(&u.GtBldFnt(), &u.GtBldFnt());
    EXPECT_EQ(u.GtBldFnt().family(), "Arial");
    EXPECT_EQ(u.GtBldFnt().pixelSize(), 14);
    EXPECT_TRUE(u.GtBldFnt().bold());
    // The normal font is 12 pixels and not bold, against 14 pixels bold for the bold one.
    EXPECT_EQ(u.GtNrmlFnt().pixelSize(), 12);
    EXPECT_FALSE(u.GtNrmlFnt().bold());
}

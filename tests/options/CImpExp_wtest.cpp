// Settings export and import over a program folder and a working folder of their own: the
// round trip (files byte for byte, the store's rows still in its log), the masks and lists,
// the restore filter, an import that fails after the store and settings were replaced, no zip
// library, a run in progress, the mail hand-over on a fake launcher, and the dialog's states.
#include "options/CImpExp.h"
#include "options/CImpExpDlg.h"
#include "options/CZipWrp.h"

#include "../controls/BoxAnswrr.h"
#include "TestSupport.h"
#include "controls/CLblStatic.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// List separator of the archive's LOCATION entries: the export puts it before each name, and
// SpltLst splits on it, so S+"a"+S+"b" gives "a" and "b".
const QChar S(0xA7);

QByteArray Rd(const QString& p) { return tltest::readBytes(p); }
// Creates the parent folders first, so nested paths such as SavePPDDB/page1.htm can be written. A
// failed write is a fatal failure that returns only from this helper.
void Wr(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    ASSERT_TRUE(tltest::writeBytes(p, b)) << p.toStdString();
}

// The desktop's handler of mailto addresses.
class UrlCatch : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Stands in for the desktop's mailto handler and records each address it is asked to open. The
    // slot name must match the "open" passed to setUrlHandler.
    void open(const QUrl& u) { urls << u; }
};

// The engine with its boxes recorded and a last step that can be made to fail.
class TstImpExp : public CImpExp {
public:
    using CImpExp::CImpExp;
    // Text of every message box the engine raised, in order; the tests compare whole lists, so an
    // extra box fails them.
    QStringList boxes;
    bool fnlFails = false;
    QString mailed;

protected:
    // Records the text instead of showing a box, so runs never block. The first argument is
    // dropped.
    void MsgBx(int, const QString& txt) override { boxes << txt; }
    // The base check still runs; fnlFails then turns its result false. This lets an import fail
    // after the store and settings were already replaced.
    bool FnlChk() override { return CImpExp::FnlChk() && !fnlFails; }
};

// Each test gets its own program, working and output folders under one temporary folder, a store
// opened in the working folder, and a table t whose row count shows which store is in place.
class ImpExp : public testing::Test {
protected:
    // The log path is set first, so everything after it logs into the temporary folder.
    // GlblSt::Rst clears the global flags the tests set, such as the busy flags.
    void SetUp() override
    {
        StLgFlPth(tmp.filePath(QStringLiteral("Talentra.log")));
        GlblSt::Rst();
        // Each folder path ends in a slash because the tests and the engine's paths are joined by
        // plain concatenation, as in prg + "Abbr.txt".
        prg = tmp.filePath(QStringLiteral("prg/"));
        wrk = tmp.filePath(QStringLiteral("wrk/"));
        out = tmp.filePath(QStringLiteral("out/"));
        for (const QString& d : {prg, wrk, out}) QDir().mkpath(d);
        // The real program folder is kept, to copy the libraries from and to restore it in
        // TearDown.
        oldPrg = Paths::programDir();
        Paths::setProgramDir(prg);
        // The zip and mail libraries are copied next to the test's program folder, where the
        // engine looks for them.
        for (const char* lib : {"QvZip.so", "SendMail.so"})
            QFile::copy(oldPrg + QLatin1Char('/') + QLatin1String(lib), prg + QLatin1String(lib));
        // Instance list ".txt"; working list of settings, masks and store files.
        WrIni(".txt", {"TLSettings.ini", ".ctg", ".cap", ".dat", "TlStore.mdb", "TlStoreMailDB.eoc", "TlStoreMailDB.ebx", ".txt"});
        // Matched by the instance mask ".txt"; it becomes the archive's INST/Abbr.txt.
        Wr(prg + QStringLiteral("Abbr.txt"), "program abbr\r\n");
        // Creates the store if missing, then opens it; table t gives Rows something to count.
        st = std::make_unique<CTlStrAcc>(wrk);
        ASSERT_EQ(st->ChkNCrtTlStrDb(), 1);
        ASSERT_EQ(st->OpnTlStr(), 1);
        ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("CREATE TABLE t (x TEXT)")), 1);
    }
    // The store is closed first, so its files are released before the folder goes. The program
    // folder and global flags are put back for the next test.
    void TearDown() override
    {
        st.reset();
        Paths::setProgramDir(oldPrg);
        GlblSt::Rst();
        DelLgPtr();
    }
    // Writes ImpExp.ini with CRLF lines. WrIni(".txt", {"a", ".b"}) gives ZIPNAME, an instance
    // list with FILE1=.txt, and a working list with COUNT=2, FILE1=a, FILE2=.b.
    void WrIni(const char* inst, std::initializer_list<const char*> work, const char* zip = "TLPro_50_Settings.zip")
    {
        QByteArray b = "[PROPERTIES]\r\nZIPNAME=" + QByteArray(zip) + "\r\n[FILES_INS_DIR]\r\nCOUNT=1\r\nFILE1=" + inst +
                       "\r\n[FILES_WRK_DIR]\r\nCOUNT=" + QByteArray::number(int(work.size())) + "\r\n";
        int i = 0;
        // Keys are numbered from 1 to match COUNT.
        for (const char* w : work) b += "FILE" + QByteArray::number(++i) + "=" + w + "\r\n";
        Wr(prg + QStringLiteral("ImpExp.ini"), b);
    }
    // Inserts rows r0 to r(n-1) through a bound parameter; each insert must report 1.
    void AddRows(int n)
    {
        for (int i = 0; i < n; ++i) ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("r%1").arg(i)}), 1);
    }
    // Reopens the store first, since an import may have replaced its file. Returns -1 on an open,
    // query or empty-result failure, so an error is not read as zero rows.
    int Rows()
    {
        if (st->OpnTlStr() != 1) return -1;
        // The lock is held while the query runs and its value is read.
        auto lk = st->GtDbAcc().Lck();
        if (st->GtDbAcc().ExctQry(QStringLiteral("SELECT count(*) AS n FROM t")) != 1 || st->GtDbAcc().MvNxt() != 1) return -1;
        return st->GtDbAcc().GtInt(QStringLiteral("n"));
    }
    // Exports land in the output folder unless a test changes m_ZpFldr.
    std::unique_ptr<TstImpExp> Eng()
    {
        auto e = std::make_unique<TstImpExp>(prg, wrk, st.get());
        e->m_ZpFldr = out;
        return e;
    }
    // Run(1) exports; incl sets whether saved resumes go in, 1 by default.
    int Exp(TstImpExp& e, int incl = 1)
    {
        e.m_nInclSvdRs = incl;
        return e.Run(1);
    }
    // Run(0) imports the named archive from the output folder.
    int Imp(TstImpExp& e, const QString& zip = QStringLiteral("TLPro_50_Settings.zip"))
    {
        e.m_ZpFldr = out;
        e.m_ZpNme = zip;
        return e.Run(0);
    }
    // The archive's entries, unpacked with the library into a folder of their own.
    QStringList Entries(const QString& zip = QStringLiteral("TLPro_50_Settings.zip"))
    {
        // Each call unpacks into a new folder x1, x2, and so on. Tests read nx to reach the folder
        // just unpacked.
        const QString x = tmp.filePath(QStringLiteral("x%1/").arg(++nx));
        QDir().mkpath(x);
        CZipWrp zp;
        EXPECT_TRUE(zp.Load(prg + QStringLiteral("QvZip.dll")));
        // The byte arrays are named locals, so the pointers handed over stay valid until Extrct
        // has run.
        const QByteArray f = QFile::encodeName(out), n = QFile::encodeName(zip), d = QFile::encodeName(x);
        zp.StFlPth(f.constData(), 0);
        zp.StFlNme(n.constData(), 0);
        zp.StExtrctFldr(d.constData(), int(d.size()));
        EXPECT_EQ(zp.Extrct(), 1);
        QStringList l;
        // Walks subfolders too, so entries appear as INST/…, WORK/… or EXTRA/….
        QDirIterator it(x, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) l << QDir(x).relativeFilePath(it.next());
        // Sorted so whole lists compare regardless of archive order.
        l.sort();
        return l;
    }
    // A working folder with settings, category, capture and destination files, its own Abbr.txt,
    // the mail store's two files and a saved page one folder down.
    void WrWorkFiles()
    {
        Wr(wrk + QStringLiteral("TLSettings.ini"),
           "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/a\r\nDEMO_FILE_NAME=ours.exe\r\n[HELP_FILES]\r\nMAIN_HELP=ours.chm\r\n");
        Wr(wrk + QStringLiteral("myjobs.ctg"), "Sales\xA7\x31\r\nAccounting\xA7\x30\r\n");
        Wr(wrk + QStringLiteral("srchblacklist.ctg"), "hotword\xA7\x31\r\n");
        Wr(wrk + QStringLiteral("excel.cap"), "<<1\xBBName\xBB\xBB\x31>>\r\n");
        Wr(wrk + QStringLiteral("destfolders.dat"), "Keep\xBB/home/u/keep\r\n");
        Wr(wrk + QStringLiteral("Abbr.txt"), "working abbr\r\n");
        Wr(wrk + QStringLiteral("TlStoreMailDB.eoc"), QByteArray("\x01\x02\x03", 3));
        Wr(wrk + QStringLiteral("TlStoreMailDB.ebx"), "bodies");
        Wr(wrk + QStringLiteral("SavePPDDB/page1.htm"), "<html>1</html>");
    }
    // Read as UTF-8 for failure messages and text searches.
    QString lg() const { return QString::fromUtf8(Rd(tmp.filePath(QStringLiteral("Talentra.log")))); }

    QTemporaryDir tmp;
    QString prg, wrk, out, oldPrg;
    std::unique_ptr<CTlStrAcc> st;
    // Counts unpack folders; see Entries.
    int nx = 0;
};

TEST_F(ImpExp, RoundTripBringsBackFilesAndTheStoreRowsStillInItsLog)
{
    WrWorkFiles();
    AddRows(25);  // in the write-ahead log, not yet in the store file
    // Precondition: the rows sit in the write-ahead log. Otherwise the test would not show that
    // log contents reach the archive.
    ASSERT_GT(QFileInfo(wrk + QStringLiteral("TlStore.mdb-wal")).size(), 0);
    // Byte snapshot before export. Keys starting with "prg/" name program-folder files; the others
    // are working-folder files.
    QMap<QString, QByteArray> before;
    for (const char* f : {"myjobs.ctg", "srchblacklist.ctg", "excel.cap", "destfolders.dat", "Abbr.txt", "TlStoreMailDB.eoc",
                          "TlStoreMailDB.ebx", "SavePPDDB/page1.htm"})
        before[QLatin1String(f)] = Rd(wrk + QLatin1String(f));
    before[QStringLiteral("prg/Abbr.txt")] = Rd(prg + QStringLiteral("Abbr.txt"));

    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
    EXPECT_EQ(e->boxes, QStringList{QStringLiteral("Export Completed")});
    const QString zip = out + QStringLiteral("TLPro_50_Settings.zip");
    struct stat sb {};
    // The archive must be readable and writable by its owner only.
    ASSERT_EQ(::stat(QFile::encodeName(zip).constData(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    // The engine's working Temp folder is gone after the export.
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    // A name in two lists keeps both copies.
    EXPECT_TRUE(Entries().contains(QStringLiteral("INST/Abbr.txt")));
    // Each Entries call unpacks again, so these four checks use four folders.
    EXPECT_TRUE(Entries().contains(QStringLiteral("WORK/Abbr.txt")));
    EXPECT_TRUE(Entries().contains(QStringLiteral("EXTRA/page1.htm")));
    EXPECT_TRUE(Entries().contains(QStringLiteral("ImpExp.ini")));
    // The lists went into the archive's copy, never into the program folder's.
    EXPECT_FALSE(IniFile(prg + QStringLiteral("ImpExp.ini")).hasKey(QStringLiteral("LOCATION"), QStringLiteral("WORK")));

    // Change, delete, add rows, change settings.
    Wr(wrk + QStringLiteral("myjobs.ctg"), "Changed\xA7\x31\r\n");
    QFile::remove(wrk + QStringLiteral("destfolders.dat"));
    QFile::remove(wrk + QStringLiteral("SavePPDDB/page1.htm"));
    QFile::remove(wrk + QStringLiteral("excel.cap"));
    Wr(prg + QStringLiteral("Abbr.txt"), "changed");
    ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM t")), 1);
    Wr(wrk + QStringLiteral("TLSettings.ini"), "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/b\r\nDEMO_FILE_NAME=theirs.exe\r\n"
                                               "[HELP_FILES]\r\nMAIN_HELP=theirs.chm\r\n[OTHER]\r\nX=1\r\n");
    // Zero rows now means the 25 rows checked after the import can only come from the archive.
    ASSERT_EQ(Rows(), 0);

    auto i = Eng();
    ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    // Every snapshot file must come back byte for byte, deleted ones included. "prg/Abbr.txt" maps
    // to prg + "Abbr.txt" by dropping its first four characters.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString p = it.key().startsWith(QLatin1String("prg/")) ? prg + it.key().mid(4) : wrk + it.key();
        EXPECT_EQ(Rd(p), it.value()) << it.key().toStdString();
    }
    // All 25 rows are back, including the ones that were only in the log at export time.
    EXPECT_EQ(Rows(), 25);
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    // Settings: merged key by key; help files and the demo stay this installation's.
    const IniFile cur(wrk + QStringLiteral("TLSettings.ini"));
    // Archived "/a" replaces the newer "/b". DEMO_FILE_NAME and MAIN_HELP keep the values written
    // after the export, and section OTHER, absent from the archive, stays.
    EXPECT_EQ(cur.readString(QStringLiteral("GENERAL_SECTION"), QStringLiteral("BROWSEFLDPATH4EXP")), QStringLiteral("/a"));
    EXPECT_EQ(cur.readString(QStringLiteral("GENERAL_SECTION"), QStringLiteral("DEMO_FILE_NAME")), QStringLiteral("theirs.exe"));
    EXPECT_EQ(cur.readString(QStringLiteral("HELP_FILES"), QStringLiteral("MAIN_HELP")), QStringLiteral("theirs.chm"));
    EXPECT_EQ(cur.readString(QStringLiteral("OTHER"), QStringLiteral("X")), QStringLiteral("1"));
}

TEST_F(ImpExp, MasksListsAndTheSavedResumesOption)
{
    // One plain name and three masks of store files.
    WrIni(".txt", {"myjobs.ctg", ".eoc", ".ebx", ".mdb"});
    Wr(wrk + QStringLiteral("myjobs.ctg"), "a");
    Wr(wrk + QStringLiteral("oldmyjobs.ctg"), "b");
    Wr(wrk + QStringLiteral("myranks.ctg"), "c");
    Wr(wrk + QStringLiteral("TlStoreMailDB.eoc"), "i");
    Wr(wrk + QStringLiteral("TlStoreMailDB.ebx"), "b");
    // The link's name ends in myjobs.ctg, but it points at myranks.ctg, so only the link rule
    // keeps it out.
    ASSERT_TRUE(QFile::link(wrk + QStringLiteral("myranks.ctg"), wrk + QStringLiteral("linkmyjobs.ctg")));
    auto e = Eng();
    // Saved resumes are left out; the expected list holds none of the .eoc, .ebx or .mdb files
    // either.
    ASSERT_EQ(Exp(*e, 0), 1);
    // An entry "myjobs.ctg" takes any file ending in it; links and the store files stay out.
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("INST/Abbr.txt"), QStringLiteral("ImpExp.ini"), QStringLiteral("WORK/myjobs.ctg"),
                                      QStringLiteral("WORK/oldmyjobs.ctg")}));
    // nx still names the folder the Entries call above unpacked.
    const QString x = tmp.filePath(QStringLiteral("x%1/ImpExp.ini").arg(nx));
    // Each name in a LOCATION list is preceded by the separator, with none after the last.
    EXPECT_EQ(IniFile(x).readString(QStringLiteral("LOCATION"), QStringLiteral("WORK")),
              S + QStringLiteral("myjobs.ctg") + S + QStringLiteral("oldmyjobs.ctg"));
    EXPECT_EQ(IniFile(x).readString(QStringLiteral("LOCATION"), QStringLiteral("INST")), S + QStringLiteral("Abbr.txt"));
}

TEST_F(ImpExp, ListsSplitOnTheSeparator)
{
    // Cases cover trailing separators, blanks trimmed, empty pieces dropped, and text before the
    // first separator ignored; " "+S+" a "+S+S+"b " gives a and b.
    const struct {
        const char* what;
        QString txt;
        QStringList want;
    } rows[] = {
        {"two", S + QStringLiteral("a") + S + QStringLiteral("b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"no trailing separator", S + QStringLiteral("myjobs.ctg") + S + QStringLiteral("myranks.ctg"),
         {QStringLiteral("myjobs.ctg"), QStringLiteral("myranks.ctg")}},
        {"trailing separator", S + QStringLiteral("a") + S, {QStringLiteral("a")}},
        {"blanks and empty pieces", QStringLiteral(" ") + S + QStringLiteral(" a ") + S + S + QStringLiteral("b "), {QStringLiteral("a"), QStringLiteral("b")}},
        {"text before the first", QStringLiteral("x") + S + QStringLiteral("a"), {QStringLiteral("a")}},
        {"empty", QString(), {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(CImpExp::SpltLst(r.txt), r.want);
    }
}

// The third argument is the file whose contents are inspected; names are judged on their own.
TEST_F(ImpExp, RestoreFilterTakesOnlyPlainListedData)
{
    const QString elf = tmp.filePath(QStringLiteral("prog.ctg"));
    Wr(elf, QByteArray("\x7f" "ELF\x02\x01", 6));
    const QString sh = tmp.filePath(QStringLiteral("script.ctg"));
    Wr(sh, "#!/bin/sh\n");
    const QString ok = tmp.filePath(QStringLiteral("ok.ctg"));
    Wr(ok, "Sales\xA7\x31\r\n");
    // The catch-all "*" shows that matching a mask alone is not enough: executables, libraries,
    // driver and settings files, and names with separators, "..", or a tab are still refused.
    const QStringList msks{QStringLiteral("*.ctg"), QStringLiteral("*.so"), QStringLiteral("*.prd"), QStringLiteral("*.ini"), QStringLiteral("*")};
    const struct {
        const char* nme;
        QString src;
        bool want;
    } rows[] = {
        {"myjobs.ctg", ok, true},
        {"libQvSearcher.so", {}, false},
        {"libx.so.1", {}, false},
        {"Excel.prd", {}, false},
        {"LocalMail.epn", {}, false},
        {"tool.exe", {}, false},
        {"prog.ctg", elf, false},
        {"script.ctg", sh, false},
        {"TLSettings.ini", {}, false},
        {"impexp.ini", {}, false},
        {"a/b.ctg", {}, false},
        {"a\\b.ctg", {}, false},
        {"..", {}, false},
        {"a\tb.ctg", {}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nme);
        EXPECT_EQ(CImpExp::IsRstrbl(QString::fromLatin1(r.nme), msks, r.src), r.want);
    }
    // A name no mask of this installation matches.
    EXPECT_FALSE(CImpExp::IsRstrbl(QStringLiteral("notes.txt"), {QStringLiteral("*.ctg")}));
    EXPECT_TRUE(CImpExp::IsRstrbl(QStringLiteral("xmyjobs.ctg"), {QStringLiteral("*myjobs.ctg")}));
}

TEST_F(ImpExp, AFailureAfterTheStoreAndSettingsWereReplacedPutsEverythingBack)
{
    WrWorkFiles();
    // Seven rows go into the archive; three others are in the store when the import fails.
    AddRows(7);
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    // What the failed import must leave: other rows, other files, other settings.
    ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM t")), 1);
    AddRows(3);
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    QFile::remove(wrk + QStringLiteral("destfolders.dat"));
    const QByteArray sttngs = "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/mine\r\n";
    Wr(wrk + QStringLiteral("TLSettings.ini"), sttngs);

    auto i = Eng();
    // The import gets past the store and settings, then fails at its last check.
    i->fnlFails = true;
    EXPECT_EQ(Imp(*i), 0);
    // Exactly one box, an error rather than the completion box.
    EXPECT_EQ(i->boxes.size(), 1);
    EXPECT_FALSE(i->boxes.contains(QStringLiteral("Import Completed")));
    // The three rows, the changed file, the missing file and the settings are all as they were
    // before the import.
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("destfolders.dat")));
    EXPECT_EQ(Rd(wrk + QStringLiteral("TLSettings.ini")), sttngs);
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    // The same archive then imports.
    auto j = Eng();
    // The failure left the archive usable: a plain import then brings back the seven archived
    // rows.
    ASSERT_EQ(Imp(*j), 1);
    EXPECT_EQ(Rows(), 7);
}

TEST_F(ImpExp, AnArchivedStoreThatFailsItsCheckReplacesNothing)
{
    WrWorkFiles();
    AddRows(4);
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    // The same archive with a store that is no database.
    const QString x = tmp.filePath(QStringLiteral("bad/"));
    // A second archive is built by hand from the good one's ImpExp.ini and myjobs.ctg, plus a
    // store of 8192 'z' bytes.
    QDir().mkpath(x + QStringLiteral("WORK"));
    Entries();
    // The folder that Entries just unpacked.
    const QString un = tmp.filePath(QStringLiteral("x%1/").arg(nx));
    for (const QString& f : {QStringLiteral("ImpExp.ini"), QStringLiteral("WORK/myjobs.ctg")}) QFile::copy(un + f, x + f);
    Wr(x + QStringLiteral("WORK/TlStore.mdb"), QByteArray(8192, 'z'));
    CZipWrp zp;
    ASSERT_TRUE(zp.Load(prg + QStringLiteral("QvZip.dll")));
    const QByteArray f = QFile::encodeName(out), base = QFile::encodeName(x);
    zp.StFlPth(f.constData(), 0);
    zp.StFlNme("bad.zip", 0);
    ASSERT_EQ(zp.Init(), 1);
    for (const char* rel : {"ImpExp.ini", "WORK/myjobs.ctg", "WORK/TlStore.mdb"}) {
        const QByteArray p = QFile::encodeName(x + QLatin1String(rel));
        zp.StFlPth(base.constData(), int(base.size()) + 1);
        ASSERT_EQ(zp.AdFl(p.constData(), int(p.size()), 0), 1);
    }
    // Uninit finishes writing bad.zip into the output folder.
    ASSERT_EQ(zp.Uninit(0), 1);
    // "mine" shows whether the import replaced any file before rejecting the store.
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    auto i = Eng();
    EXPECT_EQ(Imp(*i, QStringLiteral("bad.zip")), 0);
    // The store check comes before any file is replaced: myjobs.ctg and the four rows are
    // untouched.
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));
    EXPECT_EQ(Rows(), 4);
    EXPECT_TRUE(lg().contains(QStringLiteral("integrity")));
}

TEST_F(ImpExp, WithoutTheZipLibraryBothFailWithoutACompletionBox)
{
    WrWorkFiles();
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    // The archive already exists; only the library goes, so both runs fail at loading it.
    QFile::remove(prg + QStringLiteral("QvZip.so"));
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    auto x = Eng();
    EXPECT_EQ(Exp(*x), 0);
    EXPECT_FALSE(x->boxes.contains(QStringLiteral("Export Completed")));
    auto i = Eng();
    EXPECT_EQ(Imp(*i), 0);
    EXPECT_FALSE(i->boxes.contains(QStringLiteral("Import Completed")));
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));
    // Neither failing run leaves the Temp folder behind.
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
}

TEST_F(ImpExp, RefusedDuringARunOrTransferAndWithoutSettingsOrArchive)
{
    WrWorkFiles();
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    // A run in progress refuses an import with its own message; the working file stays "mine".
    GlblSt::GrbBsyFlg = 1;
    auto i = Eng();
    EXPECT_EQ(Imp(*i), 0);
    EXPECT_TRUE(i->boxes.value(0).startsWith(QStringLiteral("Talentra is currently processing resumes.")));
    GlblSt::GrbBsyFlg = 0;
    GlblSt::TrnBsyFlg = 1;
    EXPECT_EQ(Exp(*i), 0);
    // Same engine, so this refusal is its second box.
    EXPECT_TRUE(i->boxes.value(1).startsWith(QStringLiteral("Talentra is currently transfering resumes.")));
    GlblSt::TrnBsyFlg = 0;
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));

    auto n = Eng();
    // Without an archive name, the import stops with a prompt for the path.
    n->m_ZpNme.clear();
    EXPECT_EQ(n->Run(0), 0);
    EXPECT_EQ(n->boxes, QStringList{QStringLiteral("Please specify the Zip file path")});
    // Mode 2 is neither import nor export and also returns 0.
    EXPECT_EQ(n->Run(2), 0);
    // Without ImpExp.ini the export cannot read its lists and reports an internal error.
    QFile::remove(prg + QStringLiteral("ImpExp.ini"));
    auto m = Eng();
    EXPECT_EQ(Exp(*m), 0);
    EXPECT_EQ(m->boxes, QStringList{QStringLiteral("Internal Error. \r\nCould not continue...")});
}

TEST_F(ImpExp, TheMailOptionHandsTheArchiveFromTheWorkingFolderToTheLauncher)
{
    WrWorkFiles();
    const QString bin = tmp.filePath(QStringLiteral("bin/"));
    const QString args = tmp.filePath(QStringLiteral("args.txt"));
    // A fake launcher that writes each argument on its own line to args.txt.
    Wr(bin + QStringLiteral("xdg-email"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + QFile::encodeName(args) + "'\n");
    QFile::setPermissions(bin + QStringLiteral("xdg-email"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // PATH holds only the fake launcher's folder, so no other launcher can be found.
    qputenv("PATH", QFile::encodeName(bin));
    auto e = Eng();
    e->StMlMd(1);
    // Mail mode writes the archive into the working folder instead of the output folder.
    EXPECT_EQ(e->m_ZpFldr, wrk);
    EXPECT_EQ(Exp(*e), 1);
    EXPECT_TRUE(e->boxes.isEmpty());
    const QString zip = wrk + QStringLiteral("TLPro_50_Settings.zip");
    EXPECT_TRUE(QFileInfo::exists(zip));
    // The launcher runs on its own, so the arguments are waited for, up to 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(args).size() > 0, 5000);
    EXPECT_EQ(QString::fromUtf8(Rd(args)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Talentra Settings"), QStringLiteral("--attach"), zip}));

    // Without a launcher the mail program is asked through a mailto address.
    UrlCatch cat;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &cat, "open");
    // A folder that does not exist, so no launcher is found and the mailto handler is used.
    qputenv("PATH", QFile::encodeName(tmp.filePath(QStringLiteral("none"))));
    auto m = Eng();
    m->StMlMd(1);
    EXPECT_EQ(Exp(*m), 1);
    // Handler and PATH are restored before the assertions, so a failing ASSERT cannot leave them
    // set for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    qputenv("PATH", oldPath);
    ASSERT_EQ(cat.urls.size(), 1);
    const QUrlQuery q(cat.urls[0]);
    EXPECT_EQ(cat.urls[0].scheme(), QStringLiteral("mailto"));
    // An empty path means no recipient; here the subject is the archive's name, not the launcher's
    // subject text.
    EXPECT_TRUE(cat.urls[0].path().isEmpty());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject")), QStringLiteral("TLPro_50_Settings.zip"));
    EXPECT_TRUE(q.hasQueryItem(QStringLiteral("body"))) << cat.urls[0].toString().toStdString();
}

// ---- The dialog ---------------------------------------------------------------------------

class TstDlg : public CImpExpDlg {
public:
    using CImpExpDlg::CImpExpDlg;
    // Path ChsFl returns, as if the user had chosen it; flInit records the path it was opened at.
    QString flAnswr;
    QString flInit;
    QStringList boxes;

protected:
    QString ChsFl(const QString& init) override
    {
        flInit = init;
        return flAnswr;
    }
    // An empty answer stands for a cancelled folder choice.
    QString ChsFldr(const QString&) override { return {}; }
    void MsgBx(const QString& txt) override { boxes << txt; }
};

TEST_F(ImpExp, DialogStartsInItsModeAndReopensTheMailStore)
{
    // A row in the mail store, used to see when the dialog closes and reopens that store.
    const int no = st->SveDtaInStrMlDb(QStringLiteral("body"), QStringLiteral("hdr"));
    ASSERT_GE(no, 0);
    QString hdr;
    {
        TstDlg d(nullptr, Eng(), st.get());
        // Mode 2 is refused and the mode stays unset at -1.
        EXPECT_EQ(d.StMd(2), 0);
        EXPECT_EQ(d.GtMd(), -1);
        ASSERT_EQ(d.StMd(1), 1);
        d.OnInitDialog();
        EXPECT_TRUE(GlblSt::MdlDlgOpnFlg);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Talentra Pro - Export Settings"));
        EXPECT_TRUE(d.GtRdFldr()->isChecked());
        EXPECT_FALSE(d.GtRdMl()->isChecked());
        EXPECT_TRUE(d.GtRdMl()->isEnabled());
        EXPECT_TRUE(d.GtChkInclSvd()->isChecked());
        EXPECT_FALSE(d.GtChkInclSvd()->isHidden());
        EXPECT_EQ(d.GtLbl(CImpExpDlg::kIdInclLbl)->text(), QStringLiteral("Export Saved Resume(s)"));
        EXPECT_EQ(d.GtActnBtn()->text(), QStringLiteral("Ex&port"));
        // The mail store is closed while the dialog is open.
        EXPECT_EQ(st->GtDtaFrmStrMlDb(no, hdr), QString());
        // Choosing mail turns on the engine's mail mode, disables browsing and moves the archive
        // to the working folder.
        d.OnRdMl();
        EXPECT_EQ(d.Eng().GtMlMd(), 1);
        EXPECT_FALSE(d.GtBrwsBtn()->isEnabled());
        EXPECT_EQ(d.Eng().m_ZpFldr, wrk);
        // Closing clears the open-dialog flag and reopens the mail store, so the row reads back.
        d.reject();
        EXPECT_FALSE(GlblSt::MdlDlgOpnFlg);
        EXPECT_EQ(st->GtDtaFrmStrMlDb(no, hdr), QStringLiteral("body"));
    }
    TstDlg d(nullptr, Eng(), st.get());
    d.StMd(0);
    d.OnInitDialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Talentra Pro - Import Settings"));
    EXPECT_FALSE(d.GtRdMl()->isEnabled());
    EXPECT_TRUE(d.GtRdFldr()->isChecked());
    EXPECT_TRUE(d.GtChkInclSvd()->isHidden());
    EXPECT_FALSE(d.GtLbl(CImpExpDlg::kIdMlLbl)->isEnabled());
    EXPECT_EQ(d.GtActnBtn()->text(), QStringLiteral("I&mport"));
    // Browsing from a folder offers the settings archive in it; a missing choice is refused.
    d.GtPth()->setText(out.chopped(1));
    d.flAnswr = out + QStringLiteral("missing.zip");
    d.OnBrws();
    EXPECT_EQ(d.flInit, out + QStringLiteral("TLPro_50_Settings.zip"));
    // The chosen file does not exist: one box, and the path field keeps its text.
    EXPECT_EQ(d.boxes, QStringList{QString::fromLatin1(CImpExpDlg::kNoFl)});
    EXPECT_EQ(d.GtPth()->text(), out.chopped(1));
    // The action refuses a missing archive before the engine runs.
    d.GtPth()->setText(out + QStringLiteral("missing.zip"));
    // The missing archive adds a second box and the dialog is not accepted.
    d.OnActn();
    EXPECT_EQ(d.boxes.size(), 2);
    EXPECT_FALSE(d.result() == QDialog::Accepted);
}

}  // namespace

#include "CImpExp_wtest.moc"

// Settings export and import over a program folder and a working folder of their own: the
// round trip (files byte for byte, the store's rows still in its log, pages of any name), the
// program's own archives at the sizes that decide the import's limits, an export whose archive
// Import would refuse, the masks and lists, archives of the earlier layouts, the restore
// filter, the settings merge, an import that fails after the store and settings were
// replaced, hostile stores and archives, no zip library, a run in progress, the mail hand-over
// on a fake launcher, and the dialog's states.
#include "archive/CImpExp.h"
#include "archive/CImpJrnl.h"
#include "archive/CMlWtch.h"
#include "archive/CZipWrp.h"
#include "options/CImpExpDlg.h"

#include "../controls/BoxAnswrr.h"
#include "MdlBx.h"
#include "TestSupport.h"
#include "controls/CLblStatic.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/IniFile.h"
#include "platform/MsgBoxWidth.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"
#include "stores/CTlStrSchm.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <zip.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QChar S(0xA7);

QByteArray Rd(const QString& p) { return tltest::readBytes(p); }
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
    void open(const QUrl& u) { urls << u; }
};

// The engine with its boxes recorded and a last step that can be made to fail.
class TstImpExp : public CImpExp {
public:
    using CImpExp::CImpExp;
    QStringList boxes;
    bool fnlFails = false;
    bool fnlThrows = false;  // the last step runs out of memory
    QString mailed;
    // How renames answer: a file system that refuses rename flags (EINVAL, as NFS and FUSE
    // file systems without rename2 do), folders that cannot be moved up at all; and how many
    // renames with flags were refused.
    struct Rnms {
        bool noFlgs = false;
        bool noMvUp = false;
        int rfsd = 0;
    };
    Rnms* rnms = nullptr;
    long long frByts = -1;  // the free space the file system reports, when not -1
    long long frTmp = -1;   // and for "Temp" itself once the archive is unpacked, when not -1
    long long frFls = -2;   // the free inodes, when not -2 (-1: a file system that counts none)
    int runs = 0;           // imports and exports begun
    bool realBxs = false;   // the boxes are also shown
    int endAt = 0;          // the step of an import's replacement at which the run ends as a kill would (0: none)
    int stps = 0;           // the last step the last run reached
    std::function<void(int)> atStp;  // called at each step, on the run's thread
    std::function<void()> atXchg;    // called before each rename that exchanges two files
    int cpyErr = 0;                  // the error of a copy to a path ending in cpyErrAt, when not 0
    QString cpyErrAt;

protected:
    int Imprt() override
    {
        ++runs;
        return CImpExp::Imprt();
    }
    int Exprt() override
    {
        ++runs;
        return CImpExp::Exprt();
    }
    void MsgBx(int icn, const QString& txt) override
    {
        boxes << txt;
        if (realBxs) CImpExp::MsgBx(icn, txt);
    }
    bool FnlChk() override
    {
        if (fnlThrows) throw std::bad_alloc();
        return CImpExp::FnlChk() && !fnlFails;
    }
    int RnmAt(int from, const char* nme, int to, const char* nw, unsigned flgs) const override
    {
        if (rnms && rnms->noFlgs && flgs != 0) {
            ++rnms->rfsd;
            errno = EINVAL;
            return -1;
        }
        if (rnms && rnms->noMvUp && std::string_view(nw).starts_with(".tlrm")) {
            errno = EPERM;
            return -1;
        }
        if (atXchg && (flgs & RENAME_EXCHANGE)) atXchg();
        return CImpExp::RnmAt(from, nme, to, nw, flgs);
    }
    bool CpyFl(const QString& src, const QString& dst) override
    {
        if (cpyErr && dst.endsWith(cpyErrAt)) {
            errno = cpyErr;
            return false;
        }
        return CImpExp::CpyFl(src, dst);
    }
    long long FrByts(const QString& dir) const override
    {
        if (frTmp >= 0 && dir.endsWith(QLatin1String("/Temp"))) return frTmp;
        return frByts >= 0 ? frByts : CImpExp::FrByts(dir);
    }
    long long FrFls(const QString& dir) const override { return frFls != -2 ? frFls : CImpExp::FrFls(dir); }
    bool ChkStp(int stp) override
    {
        stps = stp;
        if (atStp) atStp(stp);
        return endAt == 0 || stp < endAt;
    }
};

// The progress window of an import or export, while it shows.
QProgressDialog* VsblPrgs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// What the window's thread saw of a long import's or export's progress window while run ran:
// the window (its label, its width and the width its caption needs), and whether a call queued
// once it showed still had its turn; once it had, Cancel clicked or the program quit, as act says.
enum class PrgsAct { None, Cncl, Quit };
struct CPrgsSn {
    bool seen = false;
    bool answrd = false;
    QString lbl;
    int wdth = 0;
    int cptnWdth = 0;
};
CPrgsSn WtchPrgs(PrgsAct act, const std::function<void()>& run)
{
    CPrgsSn sn;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* d = VsblPrgs();
        if (!d) return;
        if (!sn.seen) {
            sn.seen = true;
            sn.lbl = d->labelText();
            sn.wdth = d->width();
            sn.cptnWdth = MsgBoxWidth::captionWidth(*d);
            QMetaObject::invokeMethod(qApp, [&] { sn.answrd = true; }, Qt::QueuedConnection);
            return;
        }
        if (sn.answrd && act == PrgsAct::Cncl) {
            auto* b = d->findChild<QPushButton*>();
            if (b && b->text() == QLatin1String("Cancel")) QTest::mouseClick(b, Qt::LeftButton);
        }
        // Every event loop ends, and no later one runs: the last thing a test does.
        if (sn.answrd && act == PrgsAct::Quit) QCoreApplication::exit(0);
    });
    poll.start(20);
    run();
    poll.stop();
    return sn;
}

// Files by the bytes of their names, which a QString may not carry.
bool WrRaw(const QByteArray& p, const QByteArray& b)
{
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::write(fd, b.constData(), std::size_t(b.size())) == b.size();
    return ::close(fd) == 0 && ok;
}
QByteArray RdRaw(const QByteArray& p)
{
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "(missing)";
    QByteArray out;
    char buf[1 << 16];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, n);
    ::close(fd);
    return out;
}

class ImpExp : public testing::Test {
protected:
    void SetUp() override
    {
        StLgFlPth(tmp.filePath(QStringLiteral("Talentra.log")));
        GlblSt::Rst();
        prg = tmp.filePath(QStringLiteral("prg/"));
        wrk = tmp.filePath(QStringLiteral("wrk/"));
        out = tmp.filePath(QStringLiteral("out/"));
        for (const QString& d : {prg, wrk, out}) QDir().mkpath(d);
        oldPrg = Paths::programDir();
        Paths::setProgramDir(prg);
        // The libraries, and the waiter the hand-overs to the mail program and the desktop use.
        for (const char* lib : {"QvZip.so", "SendMail.so", "HandOverWaiter"})
            QFile::copy(oldPrg + QLatin1Char('/') + QLatin1String(lib), prg + QLatin1String(lib));
        WrIni(".txt", {"TLSettings.ini", ".ctg", ".cap", ".dat", "TlStore.mdb", "TlStoreMailDB.eoc", "TlStoreMailDB.ebx", ".txt"});
        Wr(prg + QStringLiteral("Abbr.txt"), "program abbr\r\n");
        st = std::make_unique<CTlStrAcc>(wrk);
        ASSERT_EQ(st->ChkNCrtTlStrDb(), 1);
        ASSERT_EQ(st->OpnTlStr(), 1);
        ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES ('Kept set', 'g1')")), 1);
    }
    void TearDown() override
    {
        st.reset();
        Paths::setProgramDir(oldPrg);
        GlblSt::Rst();
        DelLgPtr();
    }
    void WrIni(const char* inst, std::initializer_list<const char*> work, const char* zip = "TLPro_50_Settings.zip")
    {
        QByteArray b = "[PROPERTIES]\r\nZIPNAME=" + QByteArray(zip) + "\r\n[FILES_INS_DIR]\r\nCOUNT=1\r\nFILE1=" + inst +
                       "\r\n[FILES_WRK_DIR]\r\nCOUNT=" + QByteArray::number(int(work.size())) + "\r\n";
        int i = 0;
        for (const char* w : work) b += "FILE" + QByteArray::number(++i) + "=" + w + "\r\n";
        Wr(prg + QStringLiteral("ImpExp.ini"), b);
    }
    // Contacts of the record history.
    void AddRows(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName) VALUES (?)"),
                                               {QStringLiteral("r%1").arg(i)}),
                      1);
    }
    int Count(const char* tbl)
    {
        if (st->OpnTlStr() != 1) return -1;
        auto lk = st->GtDbAcc().Lck();
        if (st->GtDbAcc().ExctQry(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(tbl))) != 1 ||
            st->GtDbAcc().MvNxt() != 1)
            return -1;
        return st->GtDbAcc().GtInt(QStringLiteral("n"));
    }
    int Rows() { return Count("TBL_RECORD_HISTORY"); }
    int Sets() { return Count("TBL_MAP_NAME_STORE"); }
    std::unique_ptr<TstImpExp> Eng()
    {
        auto e = std::make_unique<TstImpExp>(prg, wrk, st.get());
        e->m_ZpFldr = out;
        e->rnms = &rnms;
        return e;
    }
    int Exp(TstImpExp& e, int incl = 1)
    {
        e.m_nInclSvdRs = incl;
        return e.Run(1);
    }
    int Imp(TstImpExp& e, const QString& zip = QStringLiteral("TLPro_50_Settings.zip"))
    {
        e.m_ZpFldr = out;
        e.m_ZpNme = zip;
        return e.Run(0);
    }
    // The archive unpacked with the library into a folder of its own, and that folder.
    QString Unpack(const QString& zip = QStringLiteral("TLPro_50_Settings.zip"))
    {
        const QString x = tmp.filePath(QStringLiteral("x%1/").arg(++nx));
        QDir().mkpath(x);
        CZipWrp zp;
        EXPECT_TRUE(zp.Load(prg + QStringLiteral("QvZip.dll")));
        const QByteArray f = QFile::encodeName(out), n = QFile::encodeName(zip), d = QFile::encodeName(x);
        zp.StFlPth(f.constData(), 0);
        zp.StFlNme(n.constData(), 0);
        zp.StExtrctFldr(d.constData(), int(d.size()));
        EXPECT_EQ(zp.Extrct(), 1);
        return x;
    }
    static QStringList Files(const QString& x)
    {
        QStringList l;
        QDirIterator it(x, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) l << QDir(x).relativeFilePath(it.next());
        l.sort();
        return l;
    }
    QStringList Entries(const QString& zip = QStringLiteral("TLPro_50_Settings.zip")) { return Files(Unpack(zip)); }
    // Every file below the folder into out/zip with the library, named from the folder.
    void Pack(const QString& x, const QString& zip)
    {
        QFile::remove(out + zip);
        CZipWrp zp;
        ASSERT_TRUE(zp.Load(prg + QStringLiteral("QvZip.dll")));
        const QByteArray f = QFile::encodeName(out), n = QFile::encodeName(zip), base = QFile::encodeName(Paths::withSlash(x));
        zp.StFlPth(f.constData(), 0);
        zp.StFlNme(n.constData(), 0);
        ASSERT_EQ(zp.Init(), 1);
        for (const QString& rel : Files(x)) {
            const QByteArray p = QFile::encodeName(Paths::withSlash(x) + rel);
            zp.StFlPth(base.constData(), int(base.size()) + 1);
            ASSERT_EQ(zp.AdFl(p.constData(), int(p.size()), 0), 1) << rel.toStdString();
        }
        ASSERT_EQ(zp.Uninit(0), 1);
    }
    // A store of the former text order (its tables declaring SQLite's NOCASE) made at f, open
    // in db.
    static void MkOldStr(const QString& f, CDbAcc& db)
    {
        ASSERT_EQ(db.CrtDb(f), 1);
        ASSERT_EQ(db.OpnDb(f), 1);
        for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(), &CTlStrSchm::SrchRsltsUsrFlds()})
            ASSERT_EQ(db.ExecuteDDL(t->CrtSql().replace(QStringLiteral("TLNOCASE"), QStringLiteral("NOCASE"))), 1);
    }
    // A long run's progress window showed saying lbl, with its caption whole, while the
    // window's thread answered; it is gone after the run, and so is "Temp".
    void ChkPrgs(const CPrgsSn& sn, const char* lbl)
    {
        EXPECT_TRUE(sn.seen);
        EXPECT_TRUE(sn.answrd);
        EXPECT_EQ(sn.lbl, QString::fromLatin1(lbl));
        EXPECT_GE(sn.wdth, sn.cptnWdth);
        EXPECT_EQ(VsblPrgs(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
    // n contacts more in the store db.
    static void AddCntcts(CDbAcc& db, int n)
    {
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail) WITH RECURSIVE c(k) AS "
                                               "(SELECT 1 UNION ALL SELECT k + 1 FROM c WHERE k < %1) "
                                               "SELECT 'Contact ' || k, 'c' || k || '@example.org' FROM c")
                                    .arg(n)),
                  1);
    }
    // The working folder's archive with a store of the former text order holding n contacts in
    // place of its own, as out/zip: an import that takes a while.
    void PackBigOldStr(int n, const QString& zip)
    {
        auto e = Eng();
        ASSERT_EQ(Exp(*e), 1);
        const QString h = CpyTree(Unpack());
        const QString f = h + QStringLiteral("WORK/TlStore.mdb");
        ASSERT_TRUE(QFile::remove(f));
        CDbAcc db;
        ASSERT_NO_FATAL_FAILURE(MkOldStr(f, db));
        ASSERT_NO_FATAL_FAILURE(AddCntcts(db, n));
        ASSERT_EQ(db.ChkPntTrnc(), 1);
        db.ClsDb();
        ASSERT_NO_FATAL_FAILURE(Pack(h, zip));
    }
    // A copy of an unpacked archive to change.
    QString CpyTree(const QString& x)
    {
        const QString y = tmp.filePath(QStringLiteral("y%1/").arg(++nx));
        for (const QString& rel : Files(x)) {
            QDir().mkpath(QFileInfo(y + rel).absolutePath());
            EXPECT_TRUE(QFile::copy(x + rel, y + rel)) << rel.toStdString();
        }
        return y;
    }
    // An archive written straight with libzip, with whatever names and sizes it is given.
    void MkZip(const QString& zip, const std::vector<std::pair<QByteArray, QByteArray>>& es)
    {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(out + zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        for (const auto& [name, data] : es) {
            zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
            const zip_int64_t i = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_RAW);
            ASSERT_GE(i, 0) << name.constData();
            // Nothing to compress: no compressor is made for it (tens of thousands cost minutes).
            if (data.isEmpty()) zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(za), 0);
    }
    // The archive's own ImpExp.ini with these lists.
    QByteArray IniWith(const QString& inst, const QString& work, const QString& xtra)
    {
        return Rd(prg + QStringLiteral("ImpExp.ini")) + "[LOCATION]\r\nINST=" + Win1252::fromUnicode(inst) + "\r\nWORK=" +
               Win1252::fromUnicode(work) + "\r\nEXTRA=" + Win1252::fromUnicode(xtra) + "\r\n";
    }
    // A later Export and Import both work, and leave no staging folder.
    void NextRunsWork()
    {
        auto e = Eng();
        ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
        auto i = Eng();
        ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
        EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
    void WrWorkFiles()
    {
        Wr(wrk + QStringLiteral("TLSettings.ini"),
           "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/a\r\nDEMO_FILE_NAME=ours.exe\r\n[HELP_FILES]\r\nMAIN_HELP=ours.chm\r\n");
        Wr(wrk + QStringLiteral("myjobs.ctg"), "Sales\xA7\x31\r\nAccounting\xA7\x30\r\n");
        Wr(wrk + QStringLiteral("srchblacklist.ctg"), "hotword\xA7\x31\r\n");
        Wr(wrk + QStringLiteral("excel.cap"), "<<1\xBBName\xBB\xBB\x31>>\r\n");
        Wr(wrk + QStringLiteral("destfolders.dat"), "Keep\xBB/home/u/keep\r\n");
        Wr(wrk + QStringLiteral("Abbr.txt"), "working abbr\r\n");
        ASSERT_GE(st->SveDtaInStrMlDb(QStringLiteral("a comment"), QString()), 0);  // the store's mail store
        Wr(wrk + QStringLiteral("SavePPDDB/page1.htm"), "<html>1</html>");
    }
    QString lg() const { return QString::fromUtf8(Rd(tmp.filePath(QStringLiteral("Talentra.log")))); }
    // A new user's working folder: nothing in it, the store closed.
    void EmptyWrk()
    {
        CImpExp::WtBgRm();
        st->ClsTlStr();
        std::error_code ec;
        std::filesystem::remove_all(QFile::encodeName(wrk).toStdString(), ec);  // names of any bytes
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(QDir().mkpath(wrk));
    }
    // Export, a new user's working folder, Import: both complete.
    void RoundTrip()
    {
        auto e = Eng();
        ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
        EXPECT_EQ(e->boxes, QStringList{QStringLiteral("Export Completed")});
        ASSERT_NO_FATAL_FAILURE(EmptyWrk());
        auto i = Eng();
        ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
        EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    }

    QTemporaryDir tmp;
    TstImpExp::Rnms rnms;
    QString prg, wrk, out, oldPrg;
    std::unique_ptr<CTlStrAcc> st;
    int nx = 0;
};

TEST_F(ImpExp, RoundTripBringsBackFilesAndTheStoreRowsStillInItsLog)
{
    WrWorkFiles();
    AddRows(25);  // in the write-ahead log, not yet in the store file
    ASSERT_GT(QFileInfo(wrk + QStringLiteral("TlStore.mdb-wal")).size(), 0);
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
    ASSERT_EQ(::stat(QFile::encodeName(zip).constData(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    // A name in two lists keeps both copies.
    EXPECT_TRUE(Entries().contains(QStringLiteral("INST/Abbr.txt")));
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
    ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM TBL_RECORD_HISTORY")), 1);
    Wr(wrk + QStringLiteral("TLSettings.ini"), "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/b\r\nDEMO_FILE_NAME=theirs.exe\r\n"
                                               "[HELP_FILES]\r\nMAIN_HELP=theirs.chm\r\n[OTHER]\r\nX=1\r\n");
    ASSERT_EQ(Rows(), 0);

    auto i = Eng();
    ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString p = it.key().startsWith(QLatin1String("prg/")) ? prg + it.key().mid(4) : wrk + it.key();
        EXPECT_EQ(Rd(p), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(Rows(), 25);
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    // Settings: merged key by key; help files and the demo stay this installation's.
    const IniFile cur(wrk + QStringLiteral("TLSettings.ini"));
    EXPECT_EQ(cur.readString(QStringLiteral("GENERAL_SECTION"), QStringLiteral("BROWSEFLDPATH4EXP")), QStringLiteral("/a"));
    EXPECT_EQ(cur.readString(QStringLiteral("GENERAL_SECTION"), QStringLiteral("DEMO_FILE_NAME")), QStringLiteral("theirs.exe"));
    EXPECT_EQ(cur.readString(QStringLiteral("HELP_FILES"), QStringLiteral("MAIN_HELP")), QStringLiteral("theirs.chm"));
    EXPECT_EQ(cur.readString(QStringLiteral("OTHER"), QStringLiteral("X")), QStringLiteral("1"));
}

// What the program itself keeps imports back whole from the archive its Export wrote, into an
// emptied working folder, at the smallest size that decides each limit.
TEST_F(ImpExp, OwnArchivesImportBackWhole)
{
    const QString pgs = wrk + QStringLiteral("SavePPDDB/");
    const QByteArray odd = QFile::encodeName(pgs) + "caf\xE9 \xFF.htm";  // Latin-1 bytes, no UTF-8
    const QByteArray srg = QFile::encodeName(pgs) + "cv \xED\xA0\x80.htm";  // what another system's file name may hold
    // Saved pages keep the names of the files they were copied from, and are never run.
    const std::vector<std::pair<QString, QByteArray>> anyPgs{
        {QStringLiteral("jobs.example.com"), "<html>jobs</html>"},
        {QStringLiteral("cv.so.1.pdf"), "%PDF-1.4 cv"},
        {QStringLiteral("Resume.bin"), "\x7f" "ELF\x02\x01 resume"},
        {QStringLiteral("MZIMBA, Thandi.txt"), "MZIMBA, Thandi\r\nCape Town\r\nAccountant\r\n"},
        {QStringLiteral("run.sh"), "#!/bin/sh\necho a page\n"},
        {QStringLiteral("TLSettings.ini"), "[a saved page]\r\n"},
        {QStringLiteral("ImpExp.ini"), "[another]\r\n"},
        {QStringLiteral("inbox.eoc"), "a page named like a mail store"},
        {QStringLiteral("TlStore.mdb"), "a page named like the store"},
    };
    // The program's own list and its case twin, whose first category reads like a program's
    // first bytes; two saved pages.
    const std::vector<std::pair<QString, QByteArray>> twins{
        {QStringLiteral("myjobs.ctg"), "MZIMBA\xA7" "1\r\nSales\xA7" "0\r\n"},
        {QStringLiteral("MYJOBS.ctg"), "Upper\xA7" "1\r\n"},
        {QStringLiteral("SavePPDDB/cand007.htm"), "lower"},
        {QStringLiteral("SavePPDDB/CAND007.htm"), "upper"},
    };
    QByteArray big;
    const struct {
        const char* what;
        std::function<void()> mk;
        std::function<void()> chk;
    } rows[] = {
        {"10,001 saved pages",
         [&] {
             for (int i = 0; i <= 10000; ++i) Wr(pgs + QStringLiteral("p%1.htm").arg(i), "<html>" + QByteArray::number(i) + "</html>");
         },
         [&] {
             EXPECT_EQ(QDir(pgs).entryList(QDir::Files).size(), 10001);
             for (int i = 0; i <= 10000; i += 997)
                 EXPECT_EQ(Rd(pgs + QStringLiteral("p%1.htm").arg(i)), "<html>" + QByteArray::number(i) + "</html>") << i;
         }},
        {"a saved resume over 32 MB",
         [&] {
             big = QByteArray((32 << 20) + 4096, ' ');
             for (qsizetype at = 0; at + 16 <= big.size(); at += 4096) big.replace(at, 16, QByteArray::number(at * 7919).leftJustified(16));
             Wr(pgs + QStringLiteral("Portfolio.txt"), big);
         },
         [&] { EXPECT_TRUE(Rd(pgs + QStringLiteral("Portfolio.txt")) == big); }},
        {"a store after many deletions, compacted",
         [&] {
             // Rows of 64 kB saved, then deleted (in one go, to write less): the store keeps its
             // size, and the system's SQLite leaves the freed pages zeros.
             {
                 // A cache that holds them all, so that each page is written once.
                 ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("PRAGMA cache_size = -131072")), 1);
                 CDbTrn trn(st->GtDbAcc());
                 ASSERT_TRUE(trn.IsOk());
                 const QString txt(64 << 10, QLatin1Char('x'));
                 for (int i = 0; i < 1200; ++i)
                     ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vRejectedKeywords) VALUES (?)"),
                                                        {txt + QString::number(i)}),
                               1);
                 ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM TBL_RECORD_HISTORY")), 1);
                 ASSERT_EQ(trn.Cmt(), 1);
             }
             AddRows(5);
         },
         [&] {
             EXPECT_EQ(Rows(), 5);
             EXPECT_EQ(Sets(), 1);
             // Export wrote it without the freed pages: the store that came back is small and
             // names none.
             EXPECT_LT(QFileInfo(wrk + QStringLiteral("TlStore.mdb")).size(), 1 << 20);
             EXPECT_EQ(Rd(wrk + QStringLiteral("TlStore.mdb")).mid(36, 4), QByteArray(4, '\0'));
         }},
        {"an RTF resume whose pictures are long runs of one hex digit",
         [&] {
             // Pictures kept as bitmaps in hex, mostly white: the file compresses some thousand
             // times, far past the ratio of one entry.
             big = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Thandi Mzimba\\par Sales manager\\par ";
             for (int pic = 0; pic < 4; ++pic)
                 big += "{\\pict\\dibitmap0\\picw2480\\pich3508 " + QByteArray(10 << 20, 'f') + "00ff00}\\par Page " +
                        QByteArray::number(pic) + "\\par ";
             big += "}";
             Wr(pgs + QStringLiteral("Resume.rtf"), big);
         },
         [&] {
             EXPECT_TRUE(Rd(pgs + QStringLiteral("Resume.rtf")) == big);
             // Past the ratio of its entry, it went stored as it is: its archive never depends on
             // the allowance that what else the archive holds may have used up.
             EXPECT_GT(QFileInfo(out + QStringLiteral("TLPro_50_Settings.zip")).size(), big.size());
         }},
        {"RTF resumes whose pictures together pass what the allowance of an archive lets by",
         [&] {
             // Each alone passes the import's ratio only through the allowance, together they
             // would take more than it: Export stores them as they are.
             big = "{\\rtf1\\ansi\\f0 Thandi Mzimba\\par {\\pict\\dibitmap0\\picw2480\\pich3508 " + QByteArray(24 << 20, 'f') + "}\\par }";
             for (int k = 0; k < 3; ++k) Wr(pgs + QStringLiteral("Resume%1.rtf").arg(k), big + QByteArray::number(k));
         },
         [&] {
             for (int k = 0; k < 3; ++k) EXPECT_TRUE(Rd(pgs + QStringLiteral("Resume%1.rtf").arg(k)) == big + QByteArray::number(k)) << k;
             EXPECT_GT(QFileInfo(out + QStringLiteral("TLPro_50_Settings.zip")).size(), 3 * big.size());
         }},
        {"a saved page whose name is as long as a name may be",
         [&] { Wr(pgs + QString(251, QLatin1Char('n')) + QStringLiteral(".htm"), "long page"); },
         [&] { EXPECT_EQ(Rd(pgs + QString(251, QLatin1Char('n')) + QStringLiteral(".htm")), QByteArray("long page")); }},
        {"a saved page whose name is no UTF-8",
         [&] {
             QDir().mkpath(pgs);
             ASSERT_TRUE(WrRaw(odd, "odd page"));
         },
         [&] {
             EXPECT_EQ(RdRaw(odd), QByteArray("odd page"));
             ::unlink(odd.constData());  // a name the temporary folder cannot spell to remove it
         }},
        {"a saved page whose name holds a UTF-16 surrogate's UTF-8 form",
         [&] {
             QDir().mkpath(pgs);
             ASSERT_TRUE(WrRaw(srg, "surrogate page"));
         },
         [&] {
             EXPECT_EQ(RdRaw(srg), QByteArray("surrogate page"));
             ::unlink(srg.constData());
         }},
        {"saved pages of any name and first bytes",
         [&] {
             for (const auto& [n, b] : anyPgs) Wr(pgs + n, b);
         },
         [&] {
             for (const auto& [n, b] : anyPgs) EXPECT_EQ(Rd(pgs + n), b) << n.toStdString();
         }},
        {"files whose names differ in case alone, in the working folder and as saved pages",
         [&] {
             for (const auto& [n, b] : twins) Wr(wrk + n, b);
         },
         [&] {
             for (const auto& [n, b] : twins) EXPECT_EQ(Rd(wrk + n), b) << n.toStdString();
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(EmptyWrk());
        ASSERT_EQ(st->ChkNCrtTlStrDb(), 1);
        ASSERT_EQ(st->OpnTlStr(), 1);
        ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES ('Kept set', 'g1')")), 1);
        ASSERT_NO_FATAL_FAILURE(r.mk());
        ASSERT_NO_FATAL_FAILURE(RoundTrip());
        r.chk();
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
}

// Export checks its archive with the import's own rules: one that Import would refuse (here
// settings past the size of a settings file) is said so plainly and never takes the place of
// the older archive.
TEST_F(ImpExp, AnArchiveImportWouldRefuseIsNoExport)
{
    WrWorkFiles();
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    const QString zip = out + QStringLiteral("TLPro_50_Settings.zip");
    const QByteArray older = Rd(zip);
    QByteArray sttngs = "[GENERAL_SECTION]\r\n";
    for (int k = 0; sttngs.size() <= CImpExp::kMaxIniByts; ++k) sttngs += "KEY_" + QByteArray::number(k) + "=a value of the settings\r\n";
    Wr(wrk + QStringLiteral("TLSettings.ini"), sttngs);
    auto x = Eng();
    EXPECT_EQ(Exp(*x), 0);
    // The box names the file and the rule.
    EXPECT_EQ(x->boxes, QStringList{QStringLiteral("The settings could not be exported: Import could not restore the archive they "
                                                   "make, so it was not written.\r\nThe archive's file \"WORK/TLSettings.ini\" is "
                                                   "larger than a file of its kind can be.")});
    EXPECT_TRUE(Rd(zip) == older);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TLPro_50_Settings.zip")});
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    // The mail hand-over gets no archive either.
    auto m = Eng();
    m->StMlMd(1);
    EXPECT_EQ(Exp(*m), 0);
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("TLPro_50_Settings.zip")));
}

// What an archive cannot carry is refused before anything is staged, with a box that names
// the file (what would not print escaped) or the count and the limit; no archive is written.
TEST_F(ImpExp, ExportRefusesWhatNoArchiveCarriesAndSaysWhat)
{
    WrWorkFiles();
    const QString pgs = wrk + QStringLiteral("SavePPDDB/");
    const QString pre = QStringLiteral("The settings could not be exported.\r\n");
    const auto nmd = [&](const QString& shwn, const char* why) {
        return pre + QStringLiteral("The name of the file \"%1\" holds %2, which a settings archive cannot hold. Rename the file and "
                                    "export again.")
                         .arg(shwn, QLatin1String(why));
    };
    const auto many = [&](const QString& dir, int n, const QString& nme) {
        QDir().mkpath(dir);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(WrRaw(QFile::encodeName(dir + nme.arg(i)), {}));
    };
    const struct {
        const char* what;
        std::function<void()> mk;
        QString box;
        QString dir;  // emptied after the row
        int incl = 1;  // the saved-resumes option
    } rows[] = {
        {"a saved page with a tab", [&] { Wr(pgs + QStringLiteral("a\tb.htm"), "t"); }, nmd(pgs + QStringLiteral("a\\tb.htm"), "a tab"), pgs},
        {"a saved page with a line break", [&] { Wr(pgs + QStringLiteral("Smith\nCV.htm"), "n"); },
         nmd(pgs + QStringLiteral("Smith\\nCV.htm"), "a line break"), pgs},
        {"a saved page with DEL and a byte that is no UTF-8",
         [&] {
             QDir().mkpath(pgs);
             ASSERT_TRUE(WrRaw(QFile::encodeName(pgs) + "del\x7f\xE9.htm", "d"));
         },
         nmd(pgs + QStringLiteral("del\\x7F\\xE9.htm"), "the character DEL"), pgs},
        {"a saved page with a backslash", [&] { Wr(pgs + QStringLiteral("C:\\cv.htm"), "b"); },
         nmd(pgs + QStringLiteral("C:\\cv.htm"), "a backslash"), pgs},
        {"a list file with a control character", [&] { Wr(wrk + QStringLiteral("x\x01y.ctg"), "c"); },
         nmd(wrk + QStringLiteral("x\\x01y.ctg"), "a control character"), {}},
        {"a saved page whose name is no UTF-8 beside the name it spells in CP437",
         [&] {
             QDir().mkpath(pgs);
             ASSERT_TRUE(WrRaw(QFile::encodeName(pgs) + "M\x81ller.htm", "cp437"));
             Wr(pgs + (QStringLiteral("M") + QChar(0xFC) + QStringLiteral("ller.htm")), "utf-8");
         },
         pre + QStringLiteral("The files \"%1\" and \"%2\" have names that a settings archive spells alike (a name that is no UTF-8 "
                              "reads as CP437 there). Rename one of them and export again.")
                   .arg(pgs + (QStringLiteral("M") + QChar(0xFC) + QStringLiteral("ller.htm")), pgs + QStringLiteral("M\\x81ller.htm")),
         pgs},
        {"more saved pages than an archive holds", [&] { many(pgs, int(CImpExp::kMaxPgs) + 1, QStringLiteral("p%1.htm")); },
         pre + QStringLiteral("The working folder holds 50,001 saved pages in \"%1\"; a settings archive holds at most 50,000.")
                   .arg(wrk + QStringLiteral("SavePPDDB")),
         pgs},
        {"more list files than an archive holds", [&] { many(wrk, int(CImpExp::kMaxLstFls), QStringLiteral("m%1.ctg")); },
         // With the nine of the working folder (the store's among them) and the program folder's one.
         pre + QStringLiteral("1,010 files match the masks of ImpExp.ini; a settings archive holds at most 1,000 of them."),
         {}},
        // The stores stay home without the saved resumes, yet Import counts them in the folder
        // it fills: an archive of the limit's worth of lists beside them would not import back.
        {"the limit's worth of list files beside the stores, saved resumes left out",
         [&] { many(wrk, int(CImpExp::kMaxLstFls) - 9, QStringLiteral("m%1.ctg")); },
         pre + QStringLiteral("1,001 files match the masks of ImpExp.ini; a settings archive holds at most 1,000 of them."),
         {},
         0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QStringList wrkBefore = QDir(wrk).entryList(QDir::Files);
        ASSERT_NO_FATAL_FAILURE(r.mk());
        auto e = Eng();
        EXPECT_EQ(Exp(*e, r.incl), 0);
        EXPECT_EQ(e->boxes, QStringList{r.box});
        EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
        // Back to the working folder of before.
        if (!r.dir.isEmpty()) {
            std::error_code ec;
            std::filesystem::remove_all(QFile::encodeName(r.dir).toStdString(), ec);
        }
        for (const QString& f : QDir(wrk).entryList(QDir::Files))
            if (!wrkBefore.contains(f)) QFile::remove(wrk + f);
    }
    ASSERT_NO_FATAL_FAILURE(NextRunsWork());
}

TEST_F(ImpExp, MasksListsAndTheSavedResumesOption)
{
    WrIni(".txt", {"myjobs.ctg", ".eoc", ".ebx", ".mdb"});
    Wr(wrk + QStringLiteral("myjobs.ctg"), "a");
    Wr(wrk + QStringLiteral("oldmyjobs.ctg"), "b");
    Wr(wrk + QStringLiteral("myranks.ctg"), "c");
    Wr(wrk + QStringLiteral("TlStoreMailDB.eoc"), "i");
    Wr(wrk + QStringLiteral("TlStoreMailDB.ebx"), "b");
    ASSERT_TRUE(QFile::link(wrk + QStringLiteral("myranks.ctg"), wrk + QStringLiteral("linkmyjobs.ctg")));
    auto e = Eng();
    ASSERT_EQ(Exp(*e, 0), 1);
    // An entry "myjobs.ctg" takes any file ending in it; links and the store files stay out.
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("INST/Abbr.txt"), QStringLiteral("ImpExp.ini"), QStringLiteral("WORK/myjobs.ctg"),
                                      QStringLiteral("WORK/oldmyjobs.ctg")}));
    const QString x = tmp.filePath(QStringLiteral("x%1/ImpExp.ini").arg(nx));
    EXPECT_EQ(IniFile(x).readString(QStringLiteral("LOCATION"), QStringLiteral("WORK")),
              S + QStringLiteral("myjobs.ctg") + S + QStringLiteral("oldmyjobs.ctg"));
    EXPECT_EQ(IniFile(x).readString(QStringLiteral("LOCATION"), QStringLiteral("INST")), S + QStringLiteral("Abbr.txt"));
}

TEST_F(ImpExp, ListsSplitOnTheSeparator)
{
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
    // No more names than asked for; separators alone are no names.
    bool ovr = false;
    EXPECT_EQ(CImpExp::SpltLst(S + QStringLiteral("a") + S + S + QStringLiteral("b") + S + QStringLiteral("c"), 2, &ovr),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(ovr);
    EXPECT_EQ(CImpExp::SpltLst(S + QStringLiteral("a") + S + S + QStringLiteral(" ") + S, 1, &ovr), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(ovr);
    EXPECT_TRUE(CImpExp::SpltLst(QString(100000, S), 0, &ovr).isEmpty());
    EXPECT_FALSE(ovr);
}

TEST_F(ImpExp, RestoreFilterTakesOnlyPlainListedData)
{
    const QString elf = tmp.filePath(QStringLiteral("prog.ctg"));
    Wr(elf, QByteArray("\x7f" "ELF\x02\x01", 6));
    const QString sh = tmp.filePath(QStringLiteral("script.ctg"));
    Wr(sh, "#!/bin/sh\n");
    const QString ok = tmp.filePath(QStringLiteral("ok.ctg"));
    Wr(ok, "Sales\xA7\x31\r\n");
    const QStringList msks{QStringLiteral("*.ctg"), QStringLiteral("*.so"), QStringLiteral("*.prd"), QStringLiteral("*.ini"), QStringLiteral("*")};
    using D = CImpExp::Dst;
    const struct {
        const char* nme;
        QString src;
        bool want;
        D dst = D::Prg;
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
        // The working folder is no place the program loads or runs a file from: its list files
        // are taken whatever their first bytes; the masks still decide.
        {"prog.ctg", elf, true, D::Wrk},
        {"libx.so.1.ctg", {}, true, D::Wrk},
        {"TLSettings.ini", {}, false, D::Wrk},
        {"a/b.ctg", {}, false, D::Wrk},
        // Saved pages come back whatever their names and bytes, as bare names.
        {"Resume.bin", elf, true, D::Pgs},
        {"script.ctg", sh, true, D::Pgs},
        {"TLSettings.ini", {}, true, D::Pgs},
        {"a/b.htm", {}, false, D::Pgs},
        {"a\\b.htm", {}, false, D::Pgs},
        {"..", {}, false, D::Pgs},
        {".", {}, false, D::Pgs},
        {"a\nb.htm", {}, false, D::Pgs},
        {"a\x7f" "b.htm", {}, false, D::Pgs},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nme);
        EXPECT_EQ(CImpExp::IsRstrbl(QString::fromLatin1(r.nme), msks, r.src, r.dst), r.want);
    }
    // A name no mask of this installation matches.
    EXPECT_FALSE(CImpExp::IsRstrbl(QStringLiteral("notes.txt"), {QStringLiteral("*.ctg")}));
    EXPECT_TRUE(CImpExp::IsRstrbl(QStringLiteral("xmyjobs.ctg"), {QStringLiteral("*myjobs.ctg")}));
}

// An import that fails after the store and the settings were replaced puts everything back,
// also when it stops on an exception, and the box says that it failed and why.
TEST_F(ImpExp, AFailureAfterTheStoreAndSettingsWereReplacedPutsEverythingBack)
{
    WrWorkFiles();
    AddRows(7);
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    const QByteArray sttngs = "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/mine\r\n";
    const struct {
        const char* what;
        bool thrws;
        QString box;
    } rows[] = {
        {"the last step fails", false, QStringLiteral("The settings could not be imported; nothing was changed. The log says why.")},
        {"the last step runs out of memory", true,
         QStringLiteral("The settings could not be imported; nothing was changed.\r\nThe import stopped: there was not enough memory.")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // What the failed import must leave: other rows, other files, other settings.
        ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM TBL_RECORD_HISTORY")), 1);
        AddRows(3);
        Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
        QFile::remove(wrk + QStringLiteral("destfolders.dat"));
        Wr(wrk + QStringLiteral("TLSettings.ini"), sttngs);

        auto i = Eng();
        i->fnlFails = !r.thrws;
        i->fnlThrows = r.thrws;
        EXPECT_EQ(Imp(*i), 0);
        EXPECT_EQ(i->boxes, QStringList{r.box});
        EXPECT_EQ(Rows(), 3);
        EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("destfolders.dat")));
        EXPECT_EQ(Rd(wrk + QStringLiteral("TLSettings.ini")), sttngs);
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
    // The same archive then imports.
    auto j = Eng();
    ASSERT_EQ(Imp(*j), 1);
    EXPECT_EQ(Rows(), 7);
}

// An archived store is taken only when its schema is the store's own, a mail store only when
// it is one: else nothing is replaced, and the box says which file was refused.
TEST_F(ImpExp, HostileStoresAreRefusedWithTheUsersStoreIntact)
{
    WrWorkFiles();
    AddRows(4);
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    const QString good = Unpack();
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    const QByteArray mlIdx = Rd(wrk + QStringLiteral("TlStoreMailDB.eoc"));
    // Compacted after the change, as Export writes a store: the schema decides.
    const auto ddl = [](const QStringList& sqls) {
        return [sqls](const QString& x) {
            CDbAcc db;
            ASSERT_EQ(db.OpnDb(x + QStringLiteral("WORK/TlStore.mdb")), 1);
            for (const QString& q : sqls + QStringList{QStringLiteral("VACUUM")}) ASSERT_EQ(db.ExecuteDDL(q), 1) << q.toStdString();
            ASSERT_EQ(db.ChkPntTrnc(), 1);
        };
    };
    const struct {
        const char* what;
        std::function<void(const QString&)> mk;
        const char* nmd;  // the file the box names
    } rows[] = {
        {"no database", [](const QString& x) { Wr(x + QStringLiteral("WORK/TlStore.mdb"), QByteArray(8192, 'z')); }, "TlStore.mdb"},
        {"no tables",
         ddl({QStringLiteral("DROP TABLE TBL_RECORD_HISTORY"), QStringLiteral("DROP TABLE TBL_MAP_NAME_STORE"),
              QStringLiteral("DROP TABLE TBL_SEARCHRESULTSSTORE"), QStringLiteral("DROP TABLE TBL_SEARCHRESULTS_USERFIELDS_STORE")}),
         "TlStore.mdb"},
        {"a view where a table stands",
         ddl({QStringLiteral("DROP TABLE TBL_MAP_NAME_STORE"),
              QStringLiteral("CREATE VIEW TBL_MAP_NAME_STORE AS SELECT vGUID AS vMapName, vGUID AS vDescription, NULL AS dCreateDate, "
                             "vGUID, NULL AS vKeywords FROM TBL_SEARCHRESULTS_USERFIELDS_STORE")}),
         "TlStore.mdb"},
        {"a trigger that empties a table on every insert",
         ddl({QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON TBL_RECORD_HISTORY BEGIN DELETE FROM TBL_MAP_NAME_STORE; END")}),
         "TlStore.mdb"},
        {"a table of its own", ddl({QStringLiteral("CREATE TABLE extra (x)")}), "TlStore.mdb"},
        {"an index of its own", ddl({QStringLiteral("CREATE INDEX evil ON TBL_MAP_NAME_STORE (vGUID)")}), "TlStore.mdb"},
        {"a table that refuses every row",
         ddl({QStringLiteral("DROP TABLE TBL_MAP_NAME_STORE"), CTlStrSchm::MapNmeStr().CrtSql().chopped(1) + QStringLiteral(", CHECK (0))")}),
         "TlStore.mdb"},
        {"a mail store that is none", [](const QString& x) { Wr(x + QStringLiteral("WORK/TlStoreMailDB.eoc"), "garbage"); },
         "TlStoreMailDB"},
        {"half a mail store", [](const QString& x) { QFile::remove(x + QStringLiteral("WORK/TlStoreMailDB.ebx")); }, "TlStoreMailDB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString h = CpyTree(good);
        ASSERT_NO_FATAL_FAILURE(r.mk(h));
        ASSERT_NO_FATAL_FAILURE(Pack(h, QStringLiteral("h.zip")));
        auto i = Eng();
        EXPECT_EQ(Imp(*i, QStringLiteral("h.zip")), 0);
        ASSERT_EQ(i->boxes.size(), 1);
        EXPECT_TRUE(i->boxes[0].contains(QLatin1String(r.nmd))) << i->boxes[0].toStdString();
        EXPECT_FALSE(i->boxes[0].contains(QStringLiteral("Import Completed")));
        EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));
        EXPECT_EQ(Rd(wrk + QStringLiteral("TlStoreMailDB.eoc")), mlIdx);
        EXPECT_EQ(Rows(), 4);
        EXPECT_EQ(Sets(), 1);
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
    // The archive as it was written imports.
    auto i = Eng();
    ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
    EXPECT_EQ(Rows(), 4);
}

// An archived store of the former text order is brought to the current form where it was
// unpacked, before it replaces anything, so that its first open finds nothing left to do.
// Where that would grow it past the room the archive may still take, nothing changes and the
// box says why.
TEST_F(ImpExp, AStoreOfTheFormerTextOrderIsPreparedBeforeItTakesItsPlace)
{
    WrWorkFiles();
    AddRows(4);
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    const QString h = CpyTree(Unpack());
    const QString f = h + QStringLiteral("WORK/TlStore.mdb");
    ASSERT_TRUE(QFile::remove(f));
    {
        CDbAcc db;
        ASSERT_NO_FATAL_FAILURE(MkOldStr(f, db));
        CDbTrn trn(db);
        for (int k = 0; k < 300; ++k)
            ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail) VALUES (?, ?)"),
                                    {QStringLiteral("Contact %1").arg(k), QStringLiteral("c%1@example.org").arg(k)}),
                      1);
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES (?, 'g')"),
                                {QStringLiteral("D") + QChar(0xED) + QStringLiteral("a")}),
                  1);
        ASSERT_EQ(trn.Cmt(), 1);
        ASSERT_EQ(db.ChkPntTrnc(), 1);
    }
    ASSERT_NO_FATAL_FAILURE(Pack(h, QStringLiteral("old.zip")));
    {
        SCOPED_TRACE("no room left once it is unpacked");
        auto i = Eng();
        i->frTmp = CImpExp::kFrMrgn;
        EXPECT_EQ(Imp(*i, QStringLiteral("old.zip")), 0);
        EXPECT_EQ(i->boxes, QStringList{QStringLiteral("The settings could not be imported; nothing was changed.\r\nThe archive's store "
                                                       "\"TlStore.mdb\" could not be prepared for this version: bringing it to this "
                                                       "version's form would take more than the free space of \"%1\" allows: "
                                                       "134,217,728 bytes are free and an import keeps 134,217,728 of them free.")
                                            .arg(QDir::toNativeSeparators(wrk + QStringLiteral("Temp")))});
        EXPECT_EQ(Rows(), 4);
        EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("Sales\xA7\x31\r\nAccounting\xA7\x30\r\n"));
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
    auto i = Eng();
    ASSERT_EQ(Imp(*i, QStringLiteral("old.zip")), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    EXPECT_EQ(Rows(), 300);
    const auto one = [&](const QString& sql, const CDbPrms& prms = {}) {
        auto lk = st->GtDbAcc().Lck();
        QString v;
        if (st->GtDbAcc().ExctQry(sql, prms) == 1)
            while (st->GtDbAcc().MvNxt() == 1) v = st->GtDbAcc().GtStr(QStringLiteral("v"));
        return v;
    };
    EXPECT_TRUE(one(QStringLiteral("SELECT sql AS v FROM sqlite_schema WHERE name = 'TBL_MAP_NAME_STORE'")).contains(QStringLiteral("COLLATE TLNOCASE")));
    EXPECT_EQ(one(QStringLiteral("SELECT name AS v FROM sqlite_schema WHERE name = 'IDX_RECORD_HISTORY_CONTACT'")),
              QStringLiteral("IDX_RECORD_HISTORY_CONTACT"));
    // The map names' key now folds every letter.
    EXPECT_EQ(one(QStringLiteral("SELECT vGUID AS v FROM TBL_MAP_NAME_STORE WHERE vMapName = ?"), {QStringLiteral("D") + QChar(0xCD) + QStringLiteral("A")}),
              QStringLiteral("g"));
    EXPECT_EQ(CDbAcc::ChkIntgrty(wrk + QStringLiteral("TlStore.mdb")), 1);
}

// An import that takes a while (a large store of the former text order to prepare) runs off the
// window's thread: its progress window shows while queued calls still run there. Cancel leaves
// the working folder as it was, no "Temp" and no box, and the log says so; left alone, the same
// import completes with its box.
TEST_F(ImpExp, ALongImportShowsItsProgressKeepsTheWindowAnsweringAndCancelsWhole)
{
    WrWorkFiles();
    AddRows(4);
    constexpr int kBg = 400000;
    ASSERT_NO_FATAL_FAILURE(PackBigOldStr(kBg, QStringLiteral("big.zip")));
    // The working folder's files but the open store, by their bytes.
    const auto snap = [&] {
        QMap<QString, QByteArray> m;
        for (const QString& rel : Files(wrk))
            if (!rel.startsWith(QLatin1String("TlStore.mdb")) && rel != QLatin1String("Talentra.log")) m.insert(rel, Rd(wrk + rel));
        return m;
    };
    const auto before = snap();
    struct {
        const char* nme;
        bool cncl;
    } const rows[] = {{"cancelled once its progress shows", true}, {"left to complete", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nme);
        auto i = Eng();
        int res = 0;
        const CPrgsSn sn = WtchPrgs(r.cncl ? PrgsAct::Cncl : PrgsAct::None, [&] { res = Imp(*i, QStringLiteral("big.zip")); });
        ChkPrgs(sn, "Importing the settings...");
        if (r.cncl) {
            EXPECT_EQ(res, 0);
            EXPECT_EQ(i->boxes, QStringList{});
            EXPECT_TRUE(lg().contains(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"))) << lg().toStdString();
            EXPECT_EQ(Rows(), 4);
            EXPECT_EQ(snap(), before);
        } else {
            EXPECT_EQ(res, 1) << lg().toStdString();
            EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
            EXPECT_EQ(Rows(), kBg);
        }
    }
}

// An export that takes a while (a large store to compact and pack) runs off the window's thread
// with its own progress window, whole caption and Cancel. Cancel, or the program's quit, leaves
// the archive that was there as it was, nothing half-written beside it and no "Temp", and no
// box; left alone, the same export completes with its box and an archive Import takes.
TEST_F(ImpExp, ALongExportShowsItsProgressKeepsTheWindowAnsweringAndCancelsWhole)
{
    WrWorkFiles();
    ASSERT_NO_FATAL_FAILURE(AddCntcts(st->GtDbAcc(), 400000));
    const QString zip = out + QStringLiteral("TLPro_50_Settings.zip");
    const QByteArray old = "an earlier archive";
    struct {
        const char* nme;
        PrgsAct act;
    } const rows[] = {{"cancelled once its progress shows", PrgsAct::Cncl},
                      {"left to complete", PrgsAct::None},
                      {"ended by the program's quit (last: no event loop runs after it)", PrgsAct::Quit}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nme);
        Wr(zip, old);
        auto e = Eng();
        const qsizetype lgAt = lg().size();
        int res = 0;
        const CPrgsSn sn = WtchPrgs(r.act, [&] { res = Exp(*e); });
        ChkPrgs(sn, "Exporting the settings...");
        if (r.act != PrgsAct::None) {
            EXPECT_EQ(res, 0);
            EXPECT_EQ(e->boxes, QStringList{});
            EXPECT_TRUE(lg().mid(lgAt).contains(QStringLiteral(" -- CImpExp -- Exprt -- the export was cancelled"))) << lg().toStdString();
            EXPECT_EQ(Rd(zip), old);
            EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TLPro_50_Settings.zip")});
        } else {
            EXPECT_EQ(res, 1) << lg().toStdString();
            EXPECT_EQ(e->boxes, QStringList{QStringLiteral("Export Completed")});
            auto i = Eng();
            EXPECT_EQ(Imp(*i), 1) << lg().toStdString();
            EXPECT_EQ(Rows(), 400000);
        }
    }
}

// An archived store whose content the program never writes, or whose older form cannot take
// the store's text order, is refused before anything costly is done with it, the box saying
// why; the working folder stays as it was. A text as wide as its column is the program's own.
TEST_F(ImpExp, AStoreNotTheProgramsOrUnableToTakeItsOrderIsRefusedWithWhy)
{
    WrWorkFiles();
    AddRows(4);
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    const QString x = Unpack();
    const QString rfsd = QStringLiteral("The settings could not be imported; nothing was changed.\r\n");
    const QString wide = QString(100, QChar(0xE9));  // 100 characters, 200 bytes
    const struct {
        const char* what;
        QStringList mapNms;
        QString cntct;
        QString bx;  // empty: imported
        const char* xtra = nullptr;  // run on the store after its rows
    } rows[] = {
        {"saved results' names that differ only in an accented letter's case", {QString::fromUtf8("Día"), QString::fromUtf8("DÍA")}, QString::fromUtf8("Ana Ruiz"),
         rfsd + QStringLiteral("The archive's store \"TlStore.mdb\" could not be prepared for this version: the names \"%1\" and "
                               "\"%2\" (saved results) differ only in case, and this version reads them as one name.")},
        {"a contact name one character past its column", {QString::fromUtf8("Día")}, QString(101, QLatin1Char('n')),
         rfsd + QStringLiteral("The archive's store \"TlStore.mdb\" is not a store of this program (a text longer than its column, "
                               "which this program never writes: TBL_RECORD_HISTORY.vContactName, 101 characters where it holds 100).")},
        {"a long text in a number column", {QString::fromUtf8("Día")}, QString::fromUtf8("Ana Ruiz"),
         rfsd + QStringLiteral("The archive's store \"TlStore.mdb\" is not a store of this program (a value other than a whole number in a number "
                               "column, which this program never writes: TBL_SEARCHRESULTSSTORE.nExperience, a value of type text)."),
         "INSERT INTO TBL_SEARCHRESULTSSTORE (vGUID, nExperience) VALUES ('g', printf('%.*c', 1000000, 'x'))"},
        {"a long text in a date column", {QString::fromUtf8("Día")}, QString::fromUtf8("Ana Ruiz"),
         rfsd + QStringLiteral("The archive's store \"TlStore.mdb\" is not a store of this program (a text in a date column other than a date of "
                               "the form yyyy-MM-ddTHH:mm:ss, which this program never writes: TBL_MAP_NAME_STORE.dCreateDate, a text of "
                               "1,000,000 characters)."),
         "UPDATE TBL_MAP_NAME_STORE SET dCreateDate = printf('%.*c', 1000000, 'd')"},
        // Last: it replaces the working store.
        {"a contact name as wide as its column", {QString::fromUtf8("Día")}, wide, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString h = CpyTree(x);
        const QString f = h + QStringLiteral("WORK/TlStore.mdb");
        ASSERT_TRUE(QFile::remove(f));
        {
            CDbAcc db;
            ASSERT_NO_FATAL_FAILURE(MkOldStr(f, db));
            ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail) VALUES (?, 'a@example.org')"), {r.cntct}), 1);
            for (const QString& n : r.mapNms)
                ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES (?, 'g')"), {n}), 1);
            if (r.xtra) {
                ASSERT_EQ(db.ExecuteDDL(QLatin1String(r.xtra)), 1);
            }
            ASSERT_EQ(db.ChkPntTrnc(), 1);
        }
        ASSERT_NO_FATAL_FAILURE(Pack(h, QStringLiteral("s.zip")));
        auto i = Eng();
        const int got = Imp(*i, QStringLiteral("s.zip"));
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
        if (r.bx.isEmpty()) {
            EXPECT_EQ(got, 1) << lg().toStdString();
            EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
            EXPECT_EQ(Rows(), 1);
            continue;
        }
        EXPECT_EQ(got, 0);
        ASSERT_EQ(i->boxes.size(), 1);
        // The sort gives the two names in either order.
        const QString bx = r.mapNms.size() == 2 ? r.bx.arg(r.mapNms[0], r.mapNms[1]) : r.bx;
        const QString bxSwp = r.mapNms.size() == 2 ? r.bx.arg(r.mapNms[1], r.mapNms[0]) : r.bx;
        EXPECT_TRUE(i->boxes[0] == bx || i->boxes[0] == bxSwp) << i->boxes[0].toStdString();
        // The log says why too.
        const QString frgn = QStringLiteral(" is not a store of this program (");
        if (const qsizetype o = bx.indexOf(frgn); o >= 0) {
            EXPECT_TRUE(lg().contains(QStringLiteral(" -- CImpExp -- Imprt -- the archived store is refused: ") + bx.mid(o + frgn.size()).chopped(2)))
                << lg().toStdString();
        }
        EXPECT_EQ(Rows(), 4);
        EXPECT_EQ(Sets(), 1);
    }
}

// The limits on saved pages and list files refuse only what an import adds: folders past a
// limit (nothing stops a user from saving more pages) still take a colleague's lists, or pages
// that replace pages of the same name; an archive that adds a page is refused, the box naming
// how far past the limit the folder would be.
TEST_F(ImpExp, TheLimitsRefuseOnlyWhatAnImportAdds)
{
    WrWorkFiles();
    const QString pgs = wrk + QStringLiteral("SavePPDDB/");
    QDir().mkpath(pgs);
    for (long long k = 0; k <= CImpExp::kMaxPgs; ++k) Wr(pgs + QStringLiteral("p%1.htm").arg(k), "p");
    const qsizetype hld = QDir(pgs).entryList(QDir::Files).size();  // with the pages the folder held
    const QString a = tmp.filePath(QStringLiteral("lists/"));
    Wr(a + QStringLiteral("ImpExp.ini"), IniWith({}, S + QStringLiteral("myjobs.ctg"), {}));
    Wr(a + QStringLiteral("WORK/myjobs.ctg"), "Colleague\xA7\x31\r\n");
    ASSERT_NO_FATAL_FAILURE(Pack(a, QStringLiteral("lists.zip")));
    const QString b = tmp.filePath(QStringLiteral("same/"));
    Wr(b + QStringLiteral("ImpExp.ini"), IniWith({}, {}, S + QStringLiteral("p7.htm")));
    Wr(b + QStringLiteral("EXTRA/p7.htm"), "new p7");
    ASSERT_NO_FATAL_FAILURE(Pack(b, QStringLiteral("same.zip")));
    const QString c = tmp.filePath(QStringLiteral("adds/"));
    Wr(c + QStringLiteral("ImpExp.ini"), IniWith({}, {}, S + QStringLiteral("p7.htm") + S + QStringLiteral("new.htm")));
    Wr(c + QStringLiteral("EXTRA/p7.htm"), "p7 again");
    Wr(c + QStringLiteral("EXTRA/new.htm"), "new");
    ASSERT_NO_FATAL_FAILURE(Pack(c, QStringLiteral("adds.zip")));
    const struct {
        const char* what;
        const char* zip;
        QString bx;
    } rows[] = {
        {"a colleague's lists, no page", "lists.zip", QStringLiteral("Import Completed")},
        {"a page of a name the folder holds", "same.zip", QStringLiteral("Import Completed")},
        {"a page replaced and one added", "adds.zip",
         QStringLiteral("The settings could not be imported; nothing was changed.\r\nIt would add 1 saved pages to the %1 that \"%2\" "
                        "holds, %3 more than the 50,000 a settings archive holds, so the settings could not be exported again.")
             .arg(QLocale(QLocale::English).toString(hld), pgs, QLocale(QLocale::English).toString(hld + 1 - 50000))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto i = Eng();
        EXPECT_EQ(Imp(*i, QString::fromLatin1(r.zip)), r.bx == QLatin1String("Import Completed") ? 1 : 0) << lg().toStdString();
        EXPECT_EQ(i->boxes.join(QString()).toStdString(), r.bx.toStdString());
    }
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("Colleague\xA7\x31\r\n"));
    EXPECT_EQ(Rd(pgs + QStringLiteral("p7.htm")), QByteArray("new p7"));
    EXPECT_FALSE(QFileInfo::exists(pgs + QStringLiteral("new.htm")));
    EXPECT_EQ(QDir(pgs).entryList(QDir::Files).size(), hld);

    // List files likewise: past the limit, a list replaced by one of its name still comes in.
    for (long long k = 0; k < CImpExp::kMaxLstFls; ++k) Wr(wrk + QStringLiteral("m%1.ctg").arg(k), "m");
    auto i = Eng();
    EXPECT_EQ(Imp(*i, QStringLiteral("lists.zip")), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
}

// Saved pages of any name travel: names the list can spell in it, the others as their
// folder's entries alone, so that archives of the earlier program still read as before.
TEST_F(ImpExp, PagesOfAnyNameComeBack)
{
    WrWorkFiles();
    const QStringList pgs{QString::fromUtf8("Отчёт.htm"), QString::fromUtf8("a§b.htm"), QString::fromUtf8("Łódź.htm"),
                          QString::fromUtf8("café.htm"), QStringLiteral(" lead.htm"), QString::fromUtf8("报告.htm")};
    for (const QString& p : pgs) Wr(wrk + QStringLiteral("SavePPDDB/") + p, p.toUtf8());
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    const QString x = Unpack();
    EXPECT_EQ(IniFile(x + QStringLiteral("ImpExp.ini")).readString(QStringLiteral("LOCATION"), QStringLiteral("EXTRA")),
              S + QString::fromUtf8("café.htm") + S + QStringLiteral("page1.htm"));
    ASSERT_TRUE(QDir(wrk + QStringLiteral("SavePPDDB")).removeRecursively());
    auto i = Eng();
    ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    for (const QString& p : pgs) EXPECT_EQ(Rd(wrk + QStringLiteral("SavePPDDB/") + p), p.toUtf8()) << p.toStdString();
}

TEST_F(ImpExp, ArchivesOfTheEarlierLayoutsImportAndWhatIsLeftOutIsNamed)
{
    const QString ru = QString::fromUtf8("Отчёт.htm");
    const QString cafe = QString::fromUtf8("café.htm");
    // List folders, and a list that spelled a name it could not hold as "?".
    const QString a = tmp.filePath(QStringLiteral("a/"));
    Wr(a + QStringLiteral("ImpExp.ini"), IniWith({}, S + QStringLiteral("myjobs.ctg"), S + QStringLiteral("?????.htm") + S + cafe));
    Wr(a + QStringLiteral("WORK/myjobs.ctg"), "jobs");
    Wr(a + QStringLiteral("EXTRA/") + ru, "ru");
    Wr(a + QStringLiteral("EXTRA/") + cafe, "cafe");
    ASSERT_NO_FATAL_FAILURE(Pack(a, QStringLiteral("a.zip")));
    auto i = Eng();
    ASSERT_EQ(Imp(*i, QStringLiteral("a.zip")), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    EXPECT_EQ(Rd(wrk + QStringLiteral("SavePPDDB/") + ru), QByteArray("ru"));
    EXPECT_EQ(Rd(wrk + QStringLiteral("SavePPDDB/") + cafe), QByteArray("cafe"));
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("jobs"));

    // One folder for all: the lists say where each file goes; what they do not name, what
    // they name but the archive lacks, and what the masks refuse are each named in the box.
    const QString b = tmp.filePath(QStringLiteral("b/"));
    Wr(b + QStringLiteral("ImpExp.ini"), IniWith(S + QStringLiteral("Abbr.txt"),
                                                 S + QStringLiteral("Abbr.txt") + S + QStringLiteral("myranks.ctg") + S + QStringLiteral("tool.so"),
                                                 S + QStringLiteral("?????.htm") + S + QStringLiteral("p.htm")));
    Wr(b + QStringLiteral("Abbr.txt"), "abbr");
    Wr(b + QStringLiteral("myranks.ctg"), "ranks");
    Wr(b + QStringLiteral("tool.so"), "\x7f" "ELF");
    Wr(b + QStringLiteral("p.htm"), "p");
    Wr(b + ru, "ru2");
    ASSERT_NO_FATAL_FAILURE(Pack(b, QStringLiteral("b.zip")));
    auto j = Eng();
    ASSERT_EQ(Imp(*j, QStringLiteral("b.zip")), 1) << lg().toStdString();
    EXPECT_EQ(Rd(prg + QStringLiteral("Abbr.txt")), QByteArray("abbr"));
    EXPECT_EQ(Rd(wrk + QStringLiteral("Abbr.txt")), QByteArray("abbr"));
    EXPECT_EQ(Rd(wrk + QStringLiteral("myranks.ctg")), QByteArray("ranks"));
    EXPECT_EQ(Rd(wrk + QStringLiteral("SavePPDDB/p.htm")), QByteArray("p"));
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("tool.so")));
    ASSERT_EQ(j->boxes.size(), 1);
    const QString bx = j->boxes[0];
    EXPECT_TRUE(bx.startsWith(QStringLiteral("Import Completed, except"))) << bx.toStdString();
    for (const QString& n : {ru, QStringLiteral("?????.htm"), QStringLiteral("tool.so")}) EXPECT_TRUE(bx.contains(n)) << n.toStdString();
}

// The current file's keys are taken over in each of its sections the archive has them in;
// the archive's other keys and sections stay out, as do help files and the demo.
TEST_F(ImpExp, TheSettingsMergeTakesOnlyTheKeysOfTheCurrentFile)
{
    const QByteArray cur = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[HELP_FILES]\r\nh=ours\r\n[GENERAL_SECTION]\r\nDEMO_FILE_NAME=ours\r\n";
    Wr(wrk + QStringLiteral("TLSettings.ini"), cur);
    const QString a = tmp.filePath(QStringLiteral("a/"));
    Wr(a + QStringLiteral("ImpExp.ini"), IniWith({}, S + QStringLiteral("TLSettings.ini"), {}));
    Wr(a + QStringLiteral("WORK/TLSettings.ini"), "[a]\r\nX=9\r\ny=8\r\nz=7\r\n[B]\r\nx=6\r\n[C]\r\ny=5\r\n[HELP_FILES]\r\nh=theirs\r\n"
                                                  "[GENERAL_SECTION]\r\nDEMO_FILE_NAME=theirs\r\nh=g\r\n");
    ASSERT_NO_FATAL_FAILURE(Pack(a, QStringLiteral("a.zip")));
    auto i = Eng();
    ASSERT_EQ(Imp(*i, QStringLiteral("a.zip")), 1) << lg().toStdString();
    EXPECT_EQ(Rd(wrk + QStringLiteral("TLSettings.ini")), QByteArray("[A]\r\nx=9\r\ny=8\r\n[B]\r\ny=2\r\nx=6\r\n[HELP_FILES]\r\nh=ours\r\n"
                                                                     "[GENERAL_SECTION]\r\nDEMO_FILE_NAME=ours\r\nh=g\r\n"));
}

// Archives that decide the cost: each is refused, or imported within the limits of a
// settings archive, and the next Export and Import work. Where the log names the rule that
// refused it, that rule and no later one did: a store that is not what Export writes, or a
// mail store's file past what its writer leaves, is refused while it is read, before it is
// written out; an entry that expands past its own ratio and the one allowance, whatever
// else the archive holds, before anything is written. A refusal's box names the entry and
// the rule; entries no list accounts for are left out and named.
TEST_F(ImpExp, HostileArchivesAreRefusedOrImportedWithinLimits)
{
    WrWorkFiles();
    AddRows(3);
    const QByteArray sttngs = Rd(wrk + QStringLiteral("TLSettings.ini"));
    // The program's own store and mail store, as its Export writes them.
    {
        auto e = Eng();
        ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
    }
    const QString own = Unpack();
    const QByteArray ownStr = Rd(own + QStringLiteral("WORK/TlStore.mdb"));
    const QByteArray ownIdx = Rd(own + QStringLiteral("WORK/TlStoreMailDB.eoc"));
    const QByteArray ownBdy = Rd(own + QStringLiteral("WORK/TlStoreMailDB.ebx"));
    ASSERT_GT(ownStr.size(), 4096);
    // Every key of the current file and many more, in many sections.
    QByteArray many;
    for (int s = 0; s < 300; ++s) {
        many += (s ? "[S" + QByteArray::number(s) + "]\r\n" : QByteArray("[GENERAL_SECTION]\r\n"));
        many += "BROWSEFLDPATH4EXP=/new\r\nDEMO_FILE_NAME=theirs.exe\r\n";
        for (int k = 0; k < 20; ++k) many += "K" + QByteArray::number(k) + "=v\r\n";
    }
    QByteArray deep;
    for (int d = 0; d < 2100; ++d) deep += "d/";
    const QByteArray ini = IniWith({}, S + QStringLiteral("myjobs.ctg"), {});
    const QByteArray mlIni = IniWith({}, S + QStringLiteral("TlStoreMailDB.eoc") + S + QStringLiteral("TlStoreMailDB.ebx"), {});
    QString longLst;
    for (int n = 0; n < 50; ++n) longLst += S + QStringLiteral("l%1.ctg").arg(n);
    const QByteArray strIni = IniWith({}, S + QStringLiteral("TlStore.mdb"), {});
    // The own store as the earlier Export wrote it: rows saved and deleted, the freed pages kept.
    QByteArray frdStr;
    {
        const QString f = tmp.filePath(QStringLiteral("frd/TlStore.mdb"));
        Wr(f, ownStr);
        CDbAcc db;
        ASSERT_EQ(db.OpnDb(f), 1);
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vRejectedKeywords) VALUES (?)"), {QString(40000, QLatin1Char('k'))}), 1);
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("DELETE FROM TBL_RECORD_HISTORY WHERE vRejectedKeywords IS NOT NULL")), 1);
        ASSERT_EQ(db.ChkPntTrnc(), 1);
        db.ClsDb();
        frdStr = Rd(f);
        ASSERT_GT(frdStr.mid(36, 4).toHex().toInt(nullptr, 16), 0);
    }
    // The own store followed by zeros, its page count made to cover them.
    QByteArray padStr = ownStr + QByteArray(1 << 20, '\0');
    {
        const quint32 pg = quint32(quint8(ownStr[16])) << 8 | quint8(ownStr[17]);
        const quint32 cnt = quint32(padStr.size()) / pg;
        for (int i = 0; i < 4; ++i) padStr[28 + i] = char(cnt >> (24 - 8 * i));
    }
    // A page that does not compress, a page of table rows that compresses some 300 times, and
    // zeros that compress a thousand times: each past its ratio by less than the allowance.
    QByteArray noise(2 << 20, '\0');
    quint32 rnd = 99;
    for (char& c : noise) c = char((rnd = rnd * 1103515245u + 12345u) >> 24);
    const QByteArray row = "<tr><td>Sales manager</td><td>Cape Town</td><td>10 years</td></tr>\n";
    const QByteArray tbl = row.repeated((110 << 20) / row.size());
    const QByteArray half(40 << 20, '\0');
    const QByteArray zeros(100 << 20, '\0');
    // A mail store's body of zero runs, each far under the old bound of one run.
    QByteArray runs = ownBdy;
    for (int r = 0; r < 5; ++r) runs += QByteArray(4 << 20, '\0') + "x";
    const QString nEnts = QLocale(QLocale::English).toString(CImpExp::kMaxEnts);
    std::vector<std::pair<QByteArray, QByteArray>> tooMany{{"ImpExp.ini", ini}};
    for (long long n = 0; n < CImpExp::kMaxEnts; ++n) tooMany.push_back({"EXTRA/" + QByteArray::number(n), {}});
    const QString rfsd = QStringLiteral("The settings could not be imported; nothing was changed.\r\n");
    const auto onePgs = [&](int n) {
        std::vector<std::pair<QByteArray, QByteArray>> es{{"ImpExp.ini", IniWith({}, {}, {})}};
        for (int k = 0; k < n; ++k) es.push_back({"EXTRA/p" + QByteArray::number(k) + ".htm", "p"});
        return es;
    };
    std::vector<std::pair<QByteArray, QByteArray>> mskFls{{"ImpExp.ini", ini}};
    for (long long k = 0; k < CImpExp::kMaxLstFls; ++k) mskFls.push_back({"WORK/m" + QByteArray::number(k) + ".ctg", "m"});
    const struct {
        const char* what;
        std::vector<std::pair<QByteArray, QByteArray>> es;
        int want;
        const char* lgHas = nullptr;  // the rule the log names
        long long fr = -1;            // the free space, when not the file system's
        QString bxHas = {};           // what the box says
        long long frFls = -2;         // the free inodes, when not the file system's
    } rows[] = {
        {"ImpExp.ini past the size of a settings file", {{"ImpExp.ini", ini + QByteArray(2 << 20, ';')}}, 0},
        {"a list file past its limit", {{"ImpExp.ini", ini}, {"WORK/myjobs.ctg", QByteArray(33 << 20, 'j')}}, 0, nullptr, -1,
         QStringLiteral("\"WORK/myjobs.ctg\" is larger than a file of its kind can be")},
        {"a store of zeros", {{"ImpExp.ini", ini}, {"WORK/TlStore.mdb", QByteArray(40 << 20, '\0')}}, 0, "no database header"},
        {"the program's own store with zeros behind its pages",
         {{"ImpExp.ini", ini}, {"WORK/TlStore.mdb", ownStr + QByteArray(40 << 20, '\0')}}, 0, "where its header accounts for"},
        {"nothing but the store's names, both zeros",
         {{"WORK/TlStore.mdb", QByteArray(1 << 20, '\0')}, {"TlStore.mdb", QByteArray(1 << 20, '\0')}}, 0, "no database header"},
        {"the program's own store keeping the pages it freed", {{"ImpExp.ini", strIni}, {"WORK/TlStore.mdb", frdStr}}, 0, "freed pages", -1,
         QStringLiteral("The archive's store \"TlStore.mdb\" is not a store of this program (a header that names")},
        {"the program's own store with zeros its page count covers", {{"ImpExp.ini", strIni}, {"WORK/TlStore.mdb", padStr}}, 0,
         "zero bytes in a row", -1, QStringLiteral("zero bytes in a row")},
        {"a bomb beside the store, under its name in another case",
         {{"ImpExp.ini", ini}, {"WORK/TlStore.mdb", ownStr}, {"WORK/tlstore.MDB", zeros}}, 0,
         "refused the archive (6)", -1, rfsd + QStringLiteral("The archive's file \"WORK/tlstore.MDB\" expands far more than its compressed size.")},
        {"a store of zeros in a folder of another case", {{"ImpExp.ini", strIni}, {"work/TlStore.mdb", zeros}}, 0,
         "refused the archive (6)", -1, QStringLiteral("\"work/TlStore.mdb\" expands far more than its compressed size")},
        {"a page of table rows beside bytes that do not compress",
         {{"ImpExp.ini", IniWith({}, {}, S + QStringLiteral("noise.htm") + S + QStringLiteral("rows.htm"))},
          {"EXTRA/noise.htm", noise}, {"EXTRA/rows.htm", tbl}},
         0, "refused the archive (6)", -1, QStringLiteral("\"EXTRA/rows.htm\" expands far more")},
        {"two pages of zeros, each within the allowance, together past it",
         {{"ImpExp.ini", IniWith({}, {}, S + QStringLiteral("a.htm") + S + QStringLiteral("b.htm"))}, {"EXTRA/a.htm", half}, {"EXTRA/b.htm", half}},
         0, "refused the archive (6)", -1, QStringLiteral("\"EXTRA/b.htm\" expands far more")},
        {"a mail store of zeros behind its headers",
         {{"ImpExp.ini", mlIni},
          {"WORK/TlStoreMailDB.eoc", ownIdx.left(77) + QByteArray(70 << 20, '\0')},
          {"WORK/TlStoreMailDB.ebx", ownBdy.left(25) + QByteArray(70 << 20, '\0')}},
         0, "refused the archive (6)"},
        {"a mail store with a long zero stretch within the ratio",
         {{"ImpExp.ini", mlIni}, {"WORK/TlStoreMailDB.eoc", ownIdx + QByteArray(20 << 20, '\0')}, {"WORK/TlStoreMailDB.ebx", ownBdy}},
         0, "the mail store file WORK/TlStoreMailDB.eoc is refused"},
        {"a mail store whose body holds zero runs, each short, more in all than a body holds",
         {{"ImpExp.ini", mlIni}, {"WORK/TlStoreMailDB.eoc", ownIdx}, {"WORK/TlStoreMailDB.ebx", runs}}, 0,
         "the mail store file WORK/TlStoreMailDB.ebx is refused", -1, QStringLiteral("zero bytes in the body file")},
        {"more than the free space", {{"ImpExp.ini", ini}, {"EXTRA/p.htm", QByteArray(3 << 20, 'p')}}, 0, "no free space",
         CImpExp::kFrMrgn + (2 << 20)},
        // What the disk gives: whole blocks and a directory entry for each file, one inode each.
        {"one-byte pages whose blocks take more than the free space", onePgs(3000), 0, "no free space", CImpExp::kFrMrgn + (1 << 20),
         rfsd + QStringLiteral("There is not enough free space")},
        // Said for what ran out, with the figures: an inode shortage is no lack of space.
        {"more files than the file system has inodes for", onePgs(300), 0, "no free file entries", -1,
         rfsd + QStringLiteral("There are not enough free file entries (inodes) in \"%1\" to unpack the archive: its files and "
                               "folders, with a backup of each file, need more than the 200 file entries an import may use there (1,224 are free, and an import "
                               "keeps 1,024 of them free).")
                    .arg(QDir::toNativeSeparators(wrk)),
         CImpExp::kFrFls + 200},
        {"no inode beyond those an import keeps", onePgs(1), 0, "no free file entries", -1,
         rfsd + QStringLiteral("There are not enough free file entries (inodes)"), CImpExp::kFrFls},
        // What Import restores, the next Export carries: no more files of the masks than it takes.
        {"more files of the masks than an archive carries", mskFls, 0, "the next Export could not carry", -1,
         QStringLiteral("more than the 1,000 a settings archive holds, so the settings could not be exported again.")},
        {"more entries than any working folder holds", tooMany, 0, "refused the archive (2)", -1,
         rfsd + QStringLiteral("The archive holds more than %1 files.").arg(nEnts)},
        {"a list naming more files than the archive holds", {{"ImpExp.ini", IniWith({}, longLst, {})}, {"WORK/l1.ctg", "1"}}, 0,
         "names more files than the archive holds"},
        {"a list of separators alone", {{"ImpExp.ini", IniWith({}, QString(900000, S), {})}, {"WORK/myjobs.ctg", "j"}}, 1},
        {"an entry 2,100 folders deep", {{"ImpExp.ini", ini}, {deep + "x", "x"}}, 0, nullptr, -1,
         QStringLiteral("has a name this program does not restore")},
        {"an entry five folders deep", {{"ImpExp.ini", ini}, {"WORK/a/b/c/d/myjobs.ctg", "x"}}, 0, nullptr, -1,
         rfsd + QStringLiteral("The archive's file \"WORK/a/b/c/d/myjobs.ctg\" has a name this program does not restore.")},
        {"settings naming many sections and keys", {{"ImpExp.ini", ini}, {"WORK/TLSettings.ini", many}}, 1},
        // Not written out, only named: the store in a folder of another case, files of other
        // folders, deeper or at the top after lists that do not name them.
        {"entries no list accounts for",
         {{"ImpExp.ini", ini}, {"WORK/myjobs.ctg", "jobs"}, {"work/TlStore.mdb", ownStr}, {"WORK/sub/myjobs.ctg", "x"}, {"Other/myjobs.ctg", "x"},
          {"notes.ctg", "x"}},
         1, nullptr, -1,
         QStringLiteral("Import Completed, except for these files of the archive, which were not restored:\r\nwork/TlStore.mdb (on no list of "
                        "the archive)\r\nWORK/sub/myjobs.ctg (on no list of the archive)\r\nOther/myjobs.ctg (on no list of the "
                        "archive)\r\nnotes.ctg (on no list of the archive)")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(MkZip(QStringLiteral("h.zip"), r.es));
        const qsizetype lgAt = lg().size();
        auto i = Eng();
        i->frByts = r.fr;
        i->frFls = r.frFls;
        EXPECT_EQ(Imp(*i, QStringLiteral("h.zip")), r.want) << lg().mid(lgAt).toStdString();
        if (r.lgHas) {
            EXPECT_TRUE(lg().mid(lgAt).contains(QLatin1String(r.lgHas))) << lg().mid(lgAt).toStdString();
        }
        EXPECT_EQ(i->boxes.size(), 1);
        if (!r.bxHas.isEmpty()) {
            EXPECT_TRUE(i->boxes.value(0).contains(r.bxHas)) << i->boxes.value(0).toStdString();
        }
        if (r.want == 0) {
            EXPECT_FALSE(i->boxes.join(QString()).contains(QStringLiteral("Import Completed")));
            EXPECT_EQ(Rd(wrk + QStringLiteral("TLSettings.ini")), sttngs);
        }
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
        EXPECT_EQ(Rows(), 3);
        ASSERT_NO_FATAL_FAILURE(NextRunsWork());
    }
    {
        // A page whose name an archive reads as that of a page the folder holds (an archive
        // itself cannot hold both: its reader refuses two entries that read alike).
        SCOPED_TRACE("a page whose name an archive reads as that of one the folder holds");
        const QString mine = wrk + QStringLiteral("SavePPDDB/M") + QChar(0xFC) + QStringLiteral("ller.htm");
        Wr(mine, "mine");
        ASSERT_NO_FATAL_FAILURE(MkZip(QStringLiteral("h.zip"), {{"ImpExp.ini", IniWith({}, {}, {})}, {"EXTRA/M\x81ller.htm", "cp437"}}));
        auto i = Eng();
        EXPECT_EQ(Imp(*i, QStringLiteral("h.zip")), 0);
        EXPECT_EQ(i->boxes, QStringList{rfsd + QStringLiteral("After it, the files \"%1\" and \"%2\" would have names that a settings "
                                                              "archive spells alike, so the settings could not be exported again.")
                                                   .arg(mine, wrk + QStringLiteral("SavePPDDB/M\\x81ller.htm"))});
        EXPECT_EQ(Rd(mine), QByteArray("mine"));
        ASSERT_TRUE(QFile::remove(mine));
        ASSERT_NO_FATAL_FAILURE(NextRunsWork());
    }
    // The many sections changed only the current file's own key in its own section.
    EXPECT_EQ(Rd(wrk + QStringLiteral("TLSettings.ini")), QByteArray(sttngs).replace("=/a\r\n", "=/new\r\n"));
    // Where free space is missing, the box says so.
    ASSERT_NO_FATAL_FAILURE(MkZip(QStringLiteral("h.zip"), {{"ImpExp.ini", ini}, {"EXTRA/p.htm", QByteArray(3 << 20, 'p')}}));
    auto i = Eng();
    i->frByts = CImpExp::kFrMrgn + (2 << 20);
    EXPECT_EQ(Imp(*i, QStringLiteral("h.zip")), 0);
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("The settings could not be imported; nothing was changed.\r\nThere is not enough free "
                                                   "space in \"%1\" to unpack the archive: its files take more than the 2,097,152 bytes an "
                                                   "import may use there (136,314,880 bytes are free, and an import keeps 134,217,728 of "
                                                   "them free).")
                                        .arg(QDir::toNativeSeparators(wrk))});
}

// Saved pages whose names differ in case alone are two files here: both travel and both come
// back. A list of an archive written where case did not count still finds its file.
TEST_F(ImpExp, PagesWhoseNamesDifferInCaseAloneBothComeBack)
{
    WrWorkFiles();
    const QString pgs = wrk + QStringLiteral("SavePPDDB/");
    Wr(pgs + QStringLiteral("cand007.htm"), "lower");
    Wr(pgs + QStringLiteral("CAND007.htm"), "upper");
    ASSERT_NO_FATAL_FAILURE(RoundTrip());
    EXPECT_EQ(Rd(pgs + QStringLiteral("cand007.htm")), QByteArray("lower"));
    EXPECT_EQ(Rd(pgs + QStringLiteral("CAND007.htm")), QByteArray("upper"));
    EXPECT_EQ(Rd(pgs + QStringLiteral("page1.htm")), QByteArray("<html>1</html>"));

    const QString a = tmp.filePath(QStringLiteral("a/"));
    Wr(a + QStringLiteral("ImpExp.ini"), IniWith({}, {}, S + QStringLiteral("P.HTM")));
    Wr(a + QStringLiteral("p.htm"), "p");
    ASSERT_NO_FATAL_FAILURE(Pack(a, QStringLiteral("a.zip")));
    auto j = Eng();
    ASSERT_EQ(Imp(*j, QStringLiteral("a.zip")), 1) << lg().toStdString();
    EXPECT_EQ(j->boxes, QStringList{QStringLiteral("Import Completed")});
    EXPECT_EQ(Rd(pgs + QStringLiteral("p.htm")), QByteArray("p"));
}

// Export reads its archive back against the files it staged: it needs no room for a second
// copy on the working folder's disk when the archive goes elsewhere. Import there needs the
// room to unpack, and says so when it is missing.
TEST_F(ImpExp, ExportNeedsNoSecondCopyOnTheWorkingFoldersDisk)
{
    WrWorkFiles();
    QByteArray pg(3 << 20, '\0');
    quint32 x = 12345;
    for (char& c : pg) c = char((x = x * 1103515245u + 12345u) >> 24);  // no compression shrinks it
    Wr(wrk + QStringLiteral("SavePPDDB/big.htm"), pg);
    auto e = Eng();
    e->frByts = CImpExp::kFrMrgn + (1 << 20);
    ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
    EXPECT_EQ(e->boxes, QStringList{QStringLiteral("Export Completed")});
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TLPro_50_Settings.zip")});
    auto i = Eng();
    i->frByts = CImpExp::kFrMrgn + (1 << 20);
    EXPECT_EQ(Imp(*i), 0);
    ASSERT_EQ(i->boxes.size(), 1);
    EXPECT_TRUE(i->boxes[0].contains(QStringLiteral("not enough free space"))) << i->boxes[0].toStdString();
    ASSERT_NO_FATAL_FAILURE(EmptyWrk());
    auto j = Eng();
    ASSERT_EQ(Imp(*j), 1) << lg().toStdString();
    EXPECT_TRUE(Rd(wrk + QStringLiteral("SavePPDDB/big.htm")) == pg);
}

// Many names in a list and many files in its folder cost one listing, and all of them land.
TEST_F(ImpExp, ALongListAndManyFilesImport)
{
    const QString a = tmp.filePath(QStringLiteral("a/"));
    QString lst;
    for (int n = 0; n < 500; ++n) {
        lst += S + QStringLiteral("l%1.ctg").arg(n);
        Wr(a + QStringLiteral("WORK/f%1.ctg").arg(n), QByteArray::number(n));
    }
    Wr(a + QStringLiteral("ImpExp.ini"), IniWith({}, lst, {}));
    ASSERT_NO_FATAL_FAILURE(Pack(a, QStringLiteral("a.zip")));
    auto i = Eng();
    ASSERT_EQ(Imp(*i, QStringLiteral("a.zip")), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    EXPECT_EQ(Rd(wrk + QStringLiteral("f499.ctg")), QByteArray("499"));
    ASSERT_NO_FATAL_FAILURE(NextRunsWork());
}

// A "Temp" an earlier run left behind, too deep for any path to name, is cleared first.
TEST_F(ImpExp, AStaleStagingFolderIsClearedNotFatal)
{
    WrWorkFiles();
    const int root = ::open(QFile::encodeName(wrk).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(root, 0);
    ASSERT_EQ(::mkdirat(root, "Temp", 0700), 0);
    int cur = ::openat(root, "Temp", O_RDONLY | O_DIRECTORY);
    ::close(root);
    for (int d = 0; d < 2100 && cur >= 0; ++d) {
        ASSERT_EQ(::mkdirat(cur, "dd", 0700), 0);
        const int fd = ::openat(cur, "f", O_WRONLY | O_CREAT, 0600);
        ::close(fd);
        const int nxt = ::openat(cur, "dd", O_RDONLY | O_DIRECTORY);
        ::close(cur);
        cur = nxt;
    }
    ASSERT_GE(cur, 0);
    ::close(cur);
    ASSERT_NO_FATAL_FAILURE(NextRunsWork());
}

// The "Temp" an import or export left when the system ended it goes at the program's start,
// whatever it holds, and nothing else: not what a link in it or a link in its place names, nor
// anything beside it in the working folder.
TEST_F(ImpExp, AStagingFolderLeftByAnEndedRunGoesAtStartAndNothingElse)
{
    const QString out = tmp.filePath(QStringLiteral("outside/"));
    Wr(out + QStringLiteral("kept.txt"), "kept");
    const QString tmpDir = wrk + QStringLiteral("Temp");
    const struct {
        const char* what;
        std::function<void()> mk;
    } rows[] = {
        {"an unpacked archive with links to a file and a folder outside",
         [&] {
             Wr(tmpDir + QStringLiteral("/arc/WORK/myjobs.ctg"), "j");
             Wr(tmpDir + QStringLiteral("/bak/deep/er/TlStore.mdb"), QByteArray(1 << 16, 's'));
             ASSERT_TRUE(QFile::link(out + QStringLiteral("kept.txt"), tmpDir + QStringLiteral("/arc/WORK/lnk.ctg")));
             ASSERT_TRUE(QFile::link(out, tmpDir + QStringLiteral("/arc/EXTRA")));
         }},
        {"a link in its place to a folder outside", [&] { ASSERT_TRUE(QFile::link(out, tmpDir)); }},
        {"a file in its place", [&] { Wr(tmpDir, "t"); }},
        {"none", [] {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Wr(wrk + QStringLiteral("Temp2/x"), "x");
        Wr(wrk + QStringLiteral(".Temp-stale-1/x"), "x");
        ASSERT_NO_FATAL_FAILURE(r.mk());
        const QStringList before = QDir(wrk).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_TRUE(CImpExp::RmLftTmp(wrk));
        CImpExp::WtBgRm();
        EXPECT_FALSE(QFileInfo(tmpDir).exists() || QFileInfo(tmpDir).isSymLink());
        QStringList want = before;
        want.removeAll(QStringLiteral("Temp"));
        EXPECT_EQ(QDir(wrk).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), want);
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("kept.txt")});
        EXPECT_EQ(Rd(out + QStringLiteral("kept.txt")), QByteArray("kept"));
    }
    // A working folder not made yet has none to remove.
    EXPECT_TRUE(CImpExp::RmLftTmp(tmp.filePath(QStringLiteral("no such folder"))));
}

// Where the file system refuses rename flags, the staging folder still goes after every run
// (an import leaves folders inside it), a stale one with folders inside is cleared first and
// one whose folders cannot be moved is moved aside whole; the same steps once through this
// file system's own renameat2.
TEST_F(ImpExp, TheStagingFolderGoesWhereRenameFlagsAreRefused)
{
    WrWorkFiles();
    const QString tmpDir = wrk + QStringLiteral("Temp");
    const auto mkStale = [&] {
        Wr(tmpDir + QStringLiteral("/arc/WORK/deep/f"), "f");
        Wr(tmpDir + QStringLiteral("/arc/WORK/g"), "g");
        QDir().mkpath(tmpDir + QStringLiteral("/bak/empty"));
    };
    const struct {
        const char* what;
        bool noFlgs;
    } rows[] = {{"rename flags refused", true}, {"this file system's renameat2", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        rnms = {r.noFlgs, false, 0};
        auto e = Eng();
        ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmpDir));
        auto i = Eng();
        ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
        EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
        EXPECT_FALSE(QFileInfo::exists(tmpDir));
        mkStale();
        ASSERT_NO_FATAL_FAILURE(NextRunsWork());
        EXPECT_EQ(rnms.rfsd > 0, r.noFlgs);

        mkStale();
        rnms.noMvUp = true;
        auto a = Eng();
        ASSERT_EQ(Exp(*a), 1) << lg().toStdString();
        EXPECT_EQ(a->boxes, QStringList{QStringLiteral("Export Completed")});
        EXPECT_EQ(Rd(wrk + QStringLiteral(".Temp-stale-1/arc/WORK/deep/f")), QByteArray("f"));
        ASSERT_TRUE(QDir(wrk + QStringLiteral(".Temp-stale-1")).removeRecursively());
        // The export's own staging folder holds folders within folders (its archive's check),
        // which cannot be emptied either while nothing moves up: the next run clears it.
        rnms.noMvUp = false;
        ASSERT_NO_FATAL_FAILURE(NextRunsWork());
        for (const QString& d : QDir(wrk).entryList({QStringLiteral(".Temp-stale-*")}, QDir::Dirs | QDir::Hidden))
            ASSERT_TRUE(QDir(wrk + d).removeRecursively());
    }
}

// A mail store with a damaged stretch in the middle (an append cut short, then messages added
// behind it) travels in the user's own archive and comes back whole into an empty working
// folder.
TEST_F(ImpExp, AMailStoreDamagedInTheMiddleComesBack)
{
    WrWorkFiles();  // message 0
    const QString idx = wrk + QStringLiteral("TlStoreMailDB.eoc");
    const QString bdy = wrk + QStringLiteral("TlStoreMailDB.ebx");
    ASSERT_EQ(st->SveDtaInStrMlDb(QStringLiteral("cut"), QStringLiteral("From: a@b.c\r\nSubject: 1\r\n")), 1);
    ASSERT_EQ(st->ClsStrMlDb(), 1);
    ASSERT_TRUE(QFile::resize(idx, QFileInfo(idx).size() - 10));
    ASSERT_EQ(st->SveDtaInStrMlDb(QStringLiteral("two"), QStringLiteral("From: a@b.c\r\nSubject: 2\r\n")), 2);
    ASSERT_EQ(st->SveDtaInStrMlDb(QStringLiteral("three"), QStringLiteral("From: a@b.c\r\nSubject: 3\r\n")), 3);
    ASSERT_EQ(st->ClsStrMlDb(), 1);
    const QByteArray idxB = Rd(idx);
    const QByteArray bdyB = Rd(bdy);

    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1) << lg().toStdString();  // with the saved resumes
    EXPECT_EQ(e->boxes, QStringList{QStringLiteral("Export Completed")});
    st->ClsTlStr();
    ASSERT_TRUE(QDir(wrk).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(wrk));

    auto i = Eng();
    ASSERT_EQ(Imp(*i), 1) << lg().toStdString();
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("Import Completed")});
    EXPECT_EQ(Rd(idx), idxB);
    EXPECT_EQ(Rd(bdy), bdyB);
    EXPECT_EQ(Sets(), 1);
    ASSERT_EQ(st->OpnStrMlDb(), 1);
    QString hdr;
    EXPECT_EQ(st->GtDtaFrmStrMlDb(0, hdr), QStringLiteral("a comment"));
    EXPECT_EQ(st->GtDtaFrmStrMlDb(1, hdr), QString());
    EXPECT_EQ(st->GtDtaFrmStrMlDb(2, hdr), QStringLiteral("two"));
    EXPECT_EQ(st->GtDtaFrmStrMlDb(3, hdr), QStringLiteral("three"));
    EXPECT_TRUE(hdr.contains(QStringLiteral("Subject: 3"))) << hdr.toStdString();
}

TEST_F(ImpExp, WithoutTheZipLibraryBothFailWithoutACompletionBox)
{
    WrWorkFiles();
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    QFile::remove(prg + QStringLiteral("QvZip.so"));
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    auto x = Eng();
    EXPECT_EQ(Exp(*x), 0);
    EXPECT_FALSE(x->boxes.contains(QStringLiteral("Export Completed")));
    auto i = Eng();
    EXPECT_EQ(Imp(*i), 0);
    EXPECT_FALSE(i->boxes.contains(QStringLiteral("Import Completed")));
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
}

TEST_F(ImpExp, RefusedDuringARunOrTransferAndWithoutSettingsOrArchive)
{
    WrWorkFiles();
    auto e = Eng();
    ASSERT_EQ(Exp(*e), 1);
    Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
    GlblSt::GrbBsyFlg = 1;
    auto i = Eng();
    EXPECT_EQ(Imp(*i), 0);
    EXPECT_TRUE(i->boxes.value(0).startsWith(QStringLiteral("Talentra is currently processing resumes.")));
    GlblSt::GrbBsyFlg = 0;
    GlblSt::TrnBsyFlg = 1;
    EXPECT_EQ(Exp(*i), 0);
    EXPECT_TRUE(i->boxes.value(1).startsWith(QStringLiteral("Talentra is currently transfering resumes.")));
    GlblSt::TrnBsyFlg = 0;
    EXPECT_EQ(Rd(wrk + QStringLiteral("myjobs.ctg")), QByteArray("mine"));

    auto n = Eng();
    n->m_ZpNme.clear();
    EXPECT_EQ(n->Run(0), 0);
    EXPECT_EQ(n->boxes, QStringList{QStringLiteral("Please specify the Zip file path")});
    EXPECT_EQ(n->Run(2), 0);
    QFile::remove(prg + QStringLiteral("ImpExp.ini"));
    auto m = Eng();
    EXPECT_EQ(Exp(*m), 0);
    EXPECT_EQ(m->boxes, QStringList{QStringLiteral("Internal Error. \r\nCould not continue...")});
}

// A fake xdg-email on the PATH that records its arguments and answers with the given exit
// status.
QString FakeMailer(const QString& bin, const QString& args, int code)
{
    Wr(bin + QStringLiteral("xdg-email"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + QFile::encodeName(args) +
                                              "'\nexit " + QByteArray::number(code) + "\n");
    QFile::setPermissions(bin + QStringLiteral("xdg-email"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return bin;
}

TEST_F(ImpExp, TheMailOptionHandsTheArchiveFromTheWorkingFolderToTheLauncher)
{
    WrWorkFiles();
    const QString args = tmp.filePath(QStringLiteral("args.txt"));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(FakeMailer(tmp.filePath(QStringLiteral("bin/")), args, 0)));
    auto e = Eng();
    e->StMlMd(1);
    EXPECT_EQ(e->m_ZpFldr, wrk);
    EXPECT_EQ(Exp(*e), 1);
    qputenv("PATH", oldPath);
    EXPECT_TRUE(e->boxes.isEmpty());
    const QString zip = wrk + QStringLiteral("TLPro_50_Settings.zip");
    EXPECT_TRUE(QFileInfo::exists(zip));
    EXPECT_EQ(QString::fromUtf8(Rd(args)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Talentra Settings"), QStringLiteral("--attach"), zip}));
}

// A hand-over that fails is no success: one box says where the archive lies; without a
// launcher a new message is still asked for through a mailto address, and when that fails too
// the same box says so (no box of its own).
TEST_F(ImpExp, AFailedMailHandOverSaysWhereTheArchiveIs)
{
    WrWorkFiles();
    const QString args = tmp.filePath(QStringLiteral("args.txt"));
    const QString zip = wrk + QStringLiteral("TLPro_50_Settings.zip");
    // An opener that refuses the mailto address as xdg-open does without a mail program.
    const QString opnr = tmp.filePath(QStringLiteral("opnr/"));
    Wr(opnr + QStringLiteral("xdg-open"), "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    QFile::setPermissions(opnr + QStringLiteral("xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto noMlr = [&](const QString& dir) { qputenv("PATH", QFile::encodeName(dir)); };
    const struct {
        const char* what;
        std::function<void()> st;
        int mailtos;     // caught by the desktop's mailto handler
        QString fllbck;  // what the box adds about the new message without the archive
    } rows[] = {
        {"the launcher refuses the attachment", [&] { noMlr(FakeMailer(tmp.filePath(QStringLiteral("b3/")), args, 3)); }, 1, {}},
        {"no launcher", [&] { noMlr(tmp.filePath(QStringLiteral("none"))); }, 1, {}},
        {"no launcher, and the desktop opens no mailto address", [&] { noMlr(tmp.filePath(QStringLiteral("none"))); }, -1,
         QStringLiteral("could not be opened either: the desktop has no program that opens it")},
        {"no launcher, and the opener refuses the mailto address", [&] { noMlr(opnr); }, -1,
         QStringLiteral("could not be opened either: the desktop's opener said: xdg-open: no method available for opening 'mailto:")},
        // Last: the mail library stays gone.
        {"no mail library", [&] { QFile::remove(prg + QStringLiteral("SendMail.so")); }, 0, {}},
    };
    // A refusal comes within the mail library's wait, however slowly the launcher starts.
    const tltest::MailWait wt(60000);
    const QByteArray oldPath = qgetenv("PATH");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QFile::remove(zip);
        UrlCatch cat;
        if (r.mailtos >= 0) QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &cat, "open");
        r.st();
        BoxAnswrr ans;
        auto m = Eng();
        m->StMlMd(1);
        EXPECT_EQ(Exp(*m), 0);
        qputenv("PATH", oldPath);
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        EXPECT_TRUE(QFileInfo::exists(zip));
        EXPECT_TRUE(ans.txts.empty()) << "a second box: " << ans.txts.front().toStdString();
        ASSERT_EQ(m->boxes.size(), 1);
        EXPECT_TRUE(m->boxes[0].startsWith(QStringLiteral("The settings archive could not be attached"))) << m->boxes[0].toStdString();
        EXPECT_TRUE(m->boxes[0].contains(zip)) << m->boxes[0].toStdString();
        EXPECT_EQ(m->boxes[0].contains(QStringLiteral("could not be opened either")), !r.fllbck.isEmpty()) << m->boxes[0].toStdString();
        if (!r.fllbck.isEmpty()) {
            EXPECT_TRUE(m->boxes[0].contains(r.fllbck)) << m->boxes[0].toStdString();
        }
        ASSERT_EQ(cat.urls.size(), std::max(r.mailtos, 0));
        if (r.mailtos > 0) {
            const QUrlQuery q(cat.urls[0]);
            EXPECT_EQ(cat.urls[0].scheme(), QStringLiteral("mailto"));
            EXPECT_TRUE(cat.urls[0].path().isEmpty());
            EXPECT_EQ(q.queryItemValue(QStringLiteral("subject")), QStringLiteral("TLPro_50_Settings.zip"));
            EXPECT_TRUE(q.hasQueryItem(QStringLiteral("body"))) << cat.urls[0].toString().toStdString();
        }
    }
}

// A mail program still open when the hand-over's wait ends can fail later: Export has returned
// by then and holds no window, and the failure's box and log line come while the event loop
// runs, also when the engine is gone; a good end shows nothing. Either way the watch ends.
TEST_F(ImpExp, AMailProgramThatFailsAfterTheWaitStillSaysWhereTheArchiveIs)
{
    WrWorkFiles();
    const QString zip = wrk + QStringLiteral("TLPro_50_Settings.zip");
    const QString line = QStringLiteral(" -- CImpExp -- SndStngsMl -- the archive was not handed to a new e-mail -- ") + zip;
    const QString fake = tmp.filePath(QStringLiteral("late/xdg-email"));
    const struct {
        const char* what;
        const char* end;
        bool told;
    } rows[] = {
        {"fails after the wait", "exit 3", true},
        {"ends well after the wait", "exit 0", false},
    };
    const QByteArray oldPath = qgetenv("PATH");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QFile::remove(fake + QStringLiteral(".stop"));
        Wr(fake, "#!/bin/sh\nwhile [ ! -e \"$0.stop\" ]; do sleep 0.05; done\n" + QByteArray(r.end) + "\n");
        QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const qsizetype lgAt = lg().size();
        BoxAnswrr ans;
        qputenv("PATH", QFile::encodeName(QFileInfo(fake).absolutePath()) + ":" + oldPath);
        auto m = Eng();
        m->StMlMd(1);
        EXPECT_EQ(Exp(*m), 1);
        qputenv("PATH", oldPath);
        EXPECT_TRUE(m->boxes.isEmpty());
        EXPECT_TRUE(ans.txts.empty()) << "nothing is told while the mail program runs";
        EXPECT_EQ(qApp->findChildren<CMlWtch*>().size(), 1);
        m.reset();
        ASSERT_TRUE(tltest::writeBytes(fake + QStringLiteral(".stop"), {}));
        EXPECT_TRUE(QTest::qWaitFor([] { return qApp->findChildren<CMlWtch*>().isEmpty(); }, 30000));
        ASSERT_EQ(ans.txts.size(), r.told ? 1U : 0U);
        if (r.told) {
            EXPECT_TRUE(ans.txts[0].startsWith(QStringLiteral("The settings archive could not be attached"))) << ans.txts[0].toStdString();
            EXPECT_TRUE(ans.txts[0].contains(zip)) << ans.txts[0].toStdString();
            EXPECT_EQ(ans.cptns[0], QStringLiteral("Talentra Pro v5.0"));
        }
        EXPECT_EQ(lg().mid(lgAt).contains(line), r.told);
    }
}

// ---- The dialog ---------------------------------------------------------------------------

class TstDlg : public CImpExpDlg {
public:
    using CImpExpDlg::CImpExpDlg;
    QString flAnswr;
    QString flInit;
    QStringList boxes;

protected:
    QString ChsFl(const QString& init) override
    {
        flInit = init;
        return flAnswr;
    }
    QString ChsFldr(const QString&) override { return {}; }
    void MsgBx(const QString& txt) override { boxes << txt; }
};

TEST_F(ImpExp, DialogStartsInItsModeAndReopensTheMailStore)
{
    const int no = st->SveDtaInStrMlDb(QStringLiteral("body"), QStringLiteral("hdr"));
    ASSERT_GE(no, 0);
    QString hdr;
    {
        TstDlg d(nullptr, Eng(), st.get());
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
        d.OnRdMl();
        EXPECT_EQ(d.Eng().GtMlMd(), 1);
        EXPECT_FALSE(d.GtBrwsBtn()->isEnabled());
        EXPECT_EQ(d.Eng().m_ZpFldr, wrk);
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
    EXPECT_EQ(d.boxes, QStringList{QString::fromLatin1(CImpExpDlg::kNoFl)});
    EXPECT_EQ(d.GtPth()->text(), out.chopped(1));
    // The action refuses a missing archive before the engine runs.
    d.GtPth()->setText(out + QStringLiteral("missing.zip"));
    d.OnActn();
    EXPECT_EQ(d.boxes.size(), 2);
    EXPECT_FALSE(d.result() == QDialog::Accepted);
}

// A box of the settings archive waits for its answer with the plain pointer, not the busy one of
// the work, and the dialog's command leaves no pointer of its own behind.
TEST_F(ImpExp, ItsBoxesWaitWithThePlainPointer)
{
    WrWorkFiles();
    struct {
        const char* nme;
        int md;
        QString pth;
        QString box;
    } const rows[] = {
        {"the dialog's refusal of a missing archive", 0, out + QStringLiteral("missing.zip"), QString::fromLatin1(CImpExpDlg::kNoFl)},
        {"the engine's box at the export's end", 1, out.chopped(1), QStringLiteral("Export Completed")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nme);
        auto eng = Eng();
        eng->realBxs = true;
        CImpExpDlg d(nullptr, std::move(eng), st.get());
        d.StMd(r.md);
        d.OnInitDialog();
        d.GtPth()->setText(r.pth);
        std::optional<Qt::CursorShape> shp;
        const tltest::ModalSeen seen = tltest::closeModalOf(tltest::MsgBox(), [&] { d.OnActn(); }, [&](QWidget*, tltest::ModalSeen&) {
            const QCursor* c = QApplication::overrideCursor();
            shp = c ? c->shape() : Qt::ArrowCursor;
        });
        EXPECT_EQ(seen.text, r.box);
        EXPECT_EQ(shp, std::optional(Qt::ArrowCursor));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The dialog takes input while its engine works: a second press of its command (again at once,
// by its shortcut, or just after Cancel while the work still ends) starts nothing, and the one
// run tells what it did. Imports of a large store of the former text order, then exports of it.
TEST_F(ImpExp, ASecondPressWhileAnImportOrExportWorksStartsNothing)
{
    WrWorkFiles();
    AddRows(4);
    constexpr int kBg = 400000;
    ASSERT_NO_FATAL_FAILURE(PackBigOldStr(kBg, QStringLiteral("big.zip")));
    enum class Prss { AtOnce, Shrtct, AftrCncl };
    struct {
        const char* nme;
        int md;
        Prss prss;
    } const rows[] = {
        {"Import, Cancel, Import", 0, Prss::AftrCncl},
        {"Import twice", 0, Prss::AtOnce},
        {"Import, then Alt+M", 0, Prss::Shrtct},
        {"Export twice", 1, Prss::AtOnce},
        {"Export, Cancel, Export", 1, Prss::AftrCncl},
    };
    const QString zip = out + QStringLiteral("TLPro_50_Settings.zip");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nme);
        const QByteArray arc = Rd(zip);
        const int rws = Rows();
        auto eng = Eng();
        TstImpExp& e = *eng;
        TstDlg d(nullptr, std::move(eng), st.get());
        d.StMd(r.md);
        d.OnInitDialog();
        d.GtPth()->setText(r.md == 0 ? out + QStringLiteral("big.zip") : out.chopped(1));
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        bool prssd = false;
        bool cncld = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (prssd) return;
            if (r.prss == Prss::AtOnce) {
                d.GtActnBtn()->click();
                // The dialog's other commands change nothing either.
                QTest::mouseClick(r.md == 0 ? static_cast<QWidget*>(d.GtBrwsBtn()) : d.GtRdMl(), Qt::LeftButton);
                prssd = true;
            } else if (r.prss == Prss::Shrtct) {
                QTest::keyClick(&d, Qt::Key_M, Qt::AltModifier);
                prssd = true;
            } else if (QProgressDialog* p = VsblPrgs()) {
                // The progress window hides at Cancel; the work still ends when Import is pressed.
                auto* b = p->findChild<QPushButton*>();
                if (!b || b->text() != QLatin1String("Cancel")) return;
                QTest::mouseClick(b, Qt::LeftButton);
                cncld = true;
                d.GtActnBtn()->click();
                prssd = true;
            }
        });
        poll.start(20);
        d.OnActn();
        poll.stop();
        // A shortcut's click comes a moment after its key.
        tltest::letPass();
        EXPECT_TRUE(prssd);
        EXPECT_EQ(e.runs, 1);
        EXPECT_EQ(d.boxes, QStringList{});
        EXPECT_EQ(d.flInit, QString());
        EXPECT_EQ(e.GtMlMd(), 0);
        EXPECT_TRUE(d.GtRdFldr()->isChecked());
        EXPECT_FALSE(d.GtRdMl()->isChecked());
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
        if (r.prss == Prss::AftrCncl) {
            EXPECT_TRUE(cncld);
            EXPECT_EQ(e.boxes, QStringList{});
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(Rows(), rws);
            EXPECT_EQ(Rd(zip), arc);
        } else {
            EXPECT_EQ(e.boxes, QStringList{QString::fromLatin1(r.md == 0 ? "Import Completed" : "Export Completed")}) << lg().toStdString();
            EXPECT_EQ(d.result(), QDialog::Accepted);
            if (r.md == 0) {
                EXPECT_EQ(Rows(), kBg);
            }
        }
    }
}

}  // namespace

#include "CImpExp_wtest.moc"

// An archive whose import replaces saved pages, the list file, the store, the settings and a file
// of the program folder, adds pages and a file of the working folder (one file of its top folder
// that its lists name twice, so one of its places gets a copy beside it), and leaves a page of
// the user's alone; the user's files as they are before it ("mine") and the step of the
// replacement past which the import is whole.
class ImpEnd : public ImpExp {
protected:
    void SetUp() override
    {
        ImpExp::SetUp();
        WrWorkFiles();
        for (int p = 2; p <= 6; ++p) Wr(wrk + QStringLiteral("SavePPDDB/page%1.htm").arg(p), "archive's page " + QByteArray::number(p));
        AddRows(7);
        auto e = Eng();
        ASSERT_EQ(Exp(*e), 1) << lg().toStdString();
        const QString h = CpyTree(Unpack());
        Wr(h + QStringLiteral("x.txt"), "archive's x");
        IniFile ini(h + QStringLiteral("ImpExp.ini"));
        for (const char* l : {"INST", "WORK"})
            ASSERT_TRUE(ini.writeString(QStringLiteral("LOCATION"), QLatin1String(l),
                                        ini.readString(QStringLiteral("LOCATION"), QLatin1String(l)) + S + QStringLiteral("x.txt")));
        ASSERT_NO_FATAL_FAILURE(Pack(h, QStringLiteral("steps.zip")));
        ASSERT_NO_FATAL_FAILURE(Mine());
        u = Snap();
        auto full = Eng();
        ASSERT_EQ(Imp(*full, QStringLiteral("steps.zip")), 1) << lg().toStdString();
        CImpExp::WtBgRm();
        a = Snap();
        last = full->stps;
        ASSERT_GT(last, 20);
        ASSERT_NE(u.fls, a.fls);
        ASSERT_EQ(a.rows, 7);
    }
    void TearDown() override
    {
        CImpExp::WtBgRm();
        ImpExp::TearDown();
    }
    void Mine()
    {
        ASSERT_EQ(st->OpnTlStr(), 1);
        ASSERT_EQ(st->GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM TBL_RECORD_HISTORY")), 1);
        AddRows(3);
        Wr(wrk + QStringLiteral("myjobs.ctg"), "my jobs");
        Wr(wrk + QStringLiteral("TLSettings.ini"), "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/mine\r\n");
        for (int p = 1; p <= 4; ++p) Wr(wrk + QStringLiteral("SavePPDDB/page%1.htm").arg(p), "my page " + QByteArray::number(p));
        for (const char* p : {"SavePPDDB/page5.htm", "SavePPDDB/page6.htm", "x.txt"}) QFile::remove(wrk + QLatin1String(p));
        Wr(wrk + QStringLiteral("SavePPDDB/mine.htm"), "only mine");
        Wr(prg + QStringLiteral("x.txt"), "my x");
    }
    // What an import may change: every file below the working folder, hidden ones included
    // (the store's own files and the log apart), the program folder's x.txt and hidden files,
    // and the store's rows.
    struct CStt {
        QMap<QString, QByteArray> fls;
        int rows = -1;
    };
    QMap<QString, QByteArray> Fls()
    {
        QMap<QString, QByteArray> m;
        for (const QString& rel : Files(wrk))
            if (!rel.startsWith(QLatin1String("TlStore.mdb")) && rel != QLatin1String("Talentra.log")) m.insert(rel, Rd(wrk + rel));
        for (const QString& rel : QDir(prg).entryList(QDir::Files | QDir::Hidden))
            if (rel == QLatin1String("x.txt") || rel.startsWith(QLatin1Char('.'))) m.insert(QStringLiteral("prg/") + rel, Rd(prg + rel));
        return m;
    }
    CStt Snap() { return {Fls(), Rows()}; }
    // The user's files, and an import over them ended as a kill would once every file of the
    // archive has taken its place: its journal is in "Temp".
    void EndAftrRnms()
    {
        ASSERT_NO_FATAL_FAILURE(Mine());
        st->ClsTlStr();
        auto i = Eng();
        i->endAt = last - 3;
        EXPECT_EQ(Imp(*i, QStringLiteral("steps.zip")), 0);
        ASSERT_TRUE(Chngd());
    }
    // The user's files as they were, or the archive's whole; nothing hidden beside them, no "Temp".
    void ChkWhl(bool arc)
    {
        const CStt s = Snap();
        const CStt& w = arc ? a : u;
        EXPECT_EQ(s.fls.keys(), w.fls.keys());
        EXPECT_EQ(s.fls, w.fls);
        EXPECT_EQ(s.rows, w.rows);
    }
    // A file of the user's that an ended run changed, the settling not yet run.
    bool Chngd()
    {
        const QMap<QString, QByteArray> f = Fls();
        for (auto it = u.fls.cbegin(); it != u.fls.cend(); ++it)
            if (f.value(it.key(), "(missing)") != it.value()) return true;
        return false;
    }
    CStt u, a;
    int last = 0;
};

// An end at each step of putting the archive's files in place (as a kill would leave it: no
// roll-back, "Temp" kept), then the next start's settling: every file is the user's, or, past
// the point of no return, the archive's; nothing hidden stays beside them, and "Temp" goes only
// after the settling, never while it holds a file of the user's that was replaced.
TEST_F(ImpEnd, AnImportEndedAtAnyStepIsWholeAfterTheNextStart)
{
    int chngd = 0;
    for (int k = 1; k <= last; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NO_FATAL_FAILURE(Mine());
        st->ClsTlStr();
        auto i = Eng();
        i->endAt = k;
        EXPECT_EQ(Imp(*i, QStringLiteral("steps.zip")), 0) << lg().toStdString();
        EXPECT_TRUE(i->boxes.isEmpty()) << i->boxes.join(QLatin1Char('|')).toStdString();
        if (Chngd()) {
            ++chngd;
            EXPECT_TRUE(QFileInfo(wrk + QStringLiteral("Temp/bak")).isDir());
        }
        EXPECT_TRUE(CImpExp::RmLftTmp(wrk));
        CImpExp::WtBgRm();
        ChkWhl(k == last);
    }
    // Ends came after files of the user's had been replaced.
    EXPECT_GT(chngd, 5);
}

// Cancel once every file has taken its place, before the store opens on them: all goes back,
// with no box, and the log says it was cancelled.
TEST_F(ImpEnd, CancelWhileFilesTakeTheirPlacesPutsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(Mine());
    auto i = Eng();
    std::atomic<bool> go{false};
    const int at = last - 3;  // the renames are done; the folders not yet synced
    i->atStp = [&](int s) {
        if (s == at)
            while (!go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* d = VsblPrgs();
        auto* b = d ? d->findChild<QPushButton*>() : nullptr;
        if (!b || go.load()) return;
        QTest::mouseClick(b, Qt::LeftButton);
        go = true;
    });
    poll.start(20);
    const qsizetype lgAt = lg().size();
    EXPECT_EQ(Imp(*i, QStringLiteral("steps.zip")), 0);
    poll.stop();
    EXPECT_TRUE(go.load());
    EXPECT_TRUE(i->boxes.isEmpty());
    EXPECT_TRUE(lg().mid(lgAt).contains(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"))) << lg().toStdString();
    CImpExp::WtBgRm();
    EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    ChkWhl(false);
}

// The program killed (SIGKILL) while an import puts its files in place, then started again: the user's files, or the archive's once past the
// point of no return. An export killed while it reads back its archive leaves the earlier
// archive as it was, and its hidden archive goes at the next start or export.
TEST_F(ImpEnd, AKilledImportOrExportIsSettledAtTheNextStart)
{
    const QString bin = tltest::testBinDir() + QStringLiteral("/tl_imp_end");
    const auto run = [&](const char* md, int stp, const QString& to, bool kill) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(bin, {QLatin1String(md), prg, wrk, to, QStringLiteral("steps.zip"), QString::number(stp)});
        EXPECT_TRUE(p.waitForStarted());
        QByteArray got;
        if (kill) {
            const QByteArray at = "at " + QByteArray::number(stp) + "\n";
            while (p.state() == QProcess::Running && !got.contains(at)) {
                p.waitForReadyRead(20);
                got += p.readAllStandardOutput();
            }
            EXPECT_EQ(p.state(), QProcess::Running) << got.constData();
            p.kill();
        }
        EXPECT_TRUE(p.waitForFinished(-1));
        return got + p.readAllStandardOutput();
    };
    const struct {
        int stp;
        bool arc;
    } rows[] = {{last / 2, false}, {last - 2, false}, {last - 1, false}, {last, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stp);
        ASSERT_NO_FATAL_FAILURE(Mine());
        st->ClsTlStr();
        run("imp", r.stp, out, true);
        EXPECT_TRUE(CImpExp::RmLftTmp(wrk));
        CImpExp::WtBgRm();
        ChkWhl(r.arc);
    }
    // Export: killed while it reads back what it wrote beside the archive.
    const QString zip = out + QStringLiteral("TLPro_50_Settings.zip");
    const QByteArray old = Rd(zip);
    const QString nw = out + QStringLiteral(".TLPro_50_Settings.zip.tlnew");
    Wr(out + QStringLiteral(".TLPro_50_Settings.zip.tlnew.keep"), "a file of the user's");
    const QString other = tmp.filePath(QStringLiteral("other/"));
    QDir().mkpath(other);
    for (const bool atStrt : {true, false}) {
        SCOPED_TRACE(atStrt ? "the next start" : "the next export");
        st->ClsTlStr();
        run("exp", 1, out, true);
        EXPECT_TRUE(QFileInfo::exists(nw));
        EXPECT_EQ(Rd(zip), old);
        if (atStrt) {
            EXPECT_TRUE(CImpExp::RmLftTmp(wrk));
        } else {
            auto e = Eng();
            e->m_ZpFldr = other;
            EXPECT_EQ(Exp(*e), 1) << lg().toStdString();
        }
        CImpExp::WtBgRm();
        QStringList fls = QDir(out).entryList(QDir::Files | QDir::Hidden);
        fls.sort();
        EXPECT_EQ(fls, QStringList({QStringLiteral(".TLPro_50_Settings.zip.tlnew.keep"), QStringLiteral("TLPro_50_Settings.zip"), QStringLiteral("steps.zip")}));
        EXPECT_EQ(Rd(zip), old);
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
}

// Cancel once the files have taken their places: the progress window stays, naming the
// roll-back, without Cancel and deaf to Escape, until every file is the user's again.
TEST_F(ImpEnd, AfterCancelTheProgressWindowStaysUntilEveryFileIsBack)
{
    ASSERT_NO_FATAL_FAILURE(Mine());
    auto i = Eng();
    std::atomic<bool> atAt{false};
    std::atomic<bool> go{false};
    std::atomic<bool> inBck{false};
    std::atomic<bool> seen{false};
    const int at = last - 3;  // the renames are done
    i->atStp = [&](int s) {
        if (s != at) return;
        atAt = true;
        while (!go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // The first file that goes back waits until the window has been looked at.
    i->atXchg = [&] {
        if (inBck.exchange(true)) return;
        for (int n = 0; n < 20000 && !seen.load(); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* d = VsblPrgs();
        if (!d) return;
        if (!go.load()) {
            auto* b = d->findChild<QPushButton*>();
            if (!b || !atAt.load()) return;
            QTest::mouseClick(b, Qt::LeftButton);
            go = true;
            return;
        }
        if (!inBck.load() || seen.load() || d->labelText() != QLatin1String("Putting back the files the import replaced...")) return;
        QTest::keyClick(d, Qt::Key_Escape);
        if (d->isVisible() && !d->findChild<QPushButton*>()) seen = true;
    });
    poll.start(20);
    EXPECT_EQ(Imp(*i, QStringLiteral("steps.zip")), 0);
    poll.stop();
    EXPECT_TRUE(inBck.load());
    EXPECT_TRUE(seen.load());
    EXPECT_EQ(VsblPrgs(), nullptr);
    EXPECT_TRUE(i->boxes.isEmpty());
    CImpExp::WtBgRm();
    ChkWhl(false);
}

// The next start after an import that did not end shows a window of its own before it reads
// the journal (here a pipe that gives it only once the window shows), naming the roll-back and
// deaf to Escape; the window goes once every file is the user's again.
TEST_F(ImpEnd, TheStartShowsAWindowOfItsOwnBeforeItReadsTheJournal)
{
    ASSERT_NO_FATAL_FAILURE(EndAftrRnms());
    const QString j = wrk + QStringLiteral("Temp/ImpJrnl");
    const QByteArray jb = Rd(j);
    ASSERT_TRUE(QFile::remove(j));
    ASSERT_EQ(::mkfifo(QFile::encodeName(j).constData(), 0600), 0);
    bool seen = false;
    bool fed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* d = VsblPrgs();
        if (fed || !d || d->labelText() != QLatin1String("Putting back the files of a settings import that did not end...")) return;
        QTest::keyClick(d, Qt::Key_Escape);
        seen = d->isVisible() && !d->findChild<QPushButton*>();
        const int fd = ::open(QFile::encodeName(j).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;  // not opened for reading yet
        ::fcntl(fd, F_SETFL, 0);
        fed = ::write(fd, jb.constData(), std::size_t(jb.size())) == jb.size();
        ::close(fd);
    });
    poll.start(20);
    EXPECT_TRUE(CImpExp::RmLftTmp(wrk)) << lg().toStdString();
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(fed);
    EXPECT_EQ(VsblPrgs(), nullptr);
    CImpExp::WtBgRm();
    ChkWhl(false);
}

// An import ended once the files had taken their places, its journal then damaged (a disk
// fault: cut to half, a byte changed, emptied): the next start, or the next Export or Import
// where no start came between, says in a box where the replaced files are, under their own
// names in a folder of their own in the working folder that the program never removes, and
// logs it; Import and Export then run again.
TEST_F(ImpEnd, AnUnreadableJournalIsToldItsFilesKeptByNameAndImportAndExportRunAgain)
{
    enum class By { Strt, Exp, Imp };
    const struct {
        const char* what;
        QByteArray (*dmg)(QByteArray);
        By by;
    } rows[] = {
        {"cut to half", [](QByteArray b) { return b.left(b.size() / 2); }, By::Strt},
        {"a byte changed", [](QByteArray b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20); return b; }, By::Strt},
        {"emptied, then Export", [](QByteArray) { return QByteArray(); }, By::Exp},
        {"cut to half, then Import", [](QByteArray b) { return b.left(b.size() / 2); }, By::Imp},
    };
    const QString other = tmp.filePath(QStringLiteral("other/"));
    QDir().mkpath(other);
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(EndAftrRnms());
        const QString j = wrk + QStringLiteral("Temp/ImpJrnl");
        Wr(j, r.dmg(Rd(j)));
        const qsizetype lgAt = lg().size();
        const QString kpt = wrk + QStringLiteral("Import backup %1").arg(++n);
        auto nxt = Eng();
        {
            BoxAnswrr bx;
            if (r.by == By::Strt) {
                EXPECT_TRUE(CImpExp::RmLftTmp(wrk));
            } else if (r.by == By::Exp) {
                nxt->m_ZpFldr = other;
                EXPECT_EQ(Exp(*nxt), 1) << lg().toStdString();
                EXPECT_EQ(nxt->boxes, QStringList{QStringLiteral("Export Completed")});
            } else {
                EXPECT_EQ(Imp(*nxt, QStringLiteral("steps.zip")), 1) << lg().toStdString();
            }
            ASSERT_EQ(bx.txts.size(), 1u);
            EXPECT_EQ(bx.cptns[0], QStringLiteral("Talentra Pro v5.0"));
            EXPECT_TRUE(bx.txts[0].startsWith(QStringLiteral("A settings import that did not end could not be undone")));
            EXPECT_TRUE(bx.txts[0].contains(QLatin1Char('"') + QDir::toNativeSeparators(kpt) + QLatin1Char('"'))) << bx.txts[0].toStdString();
        }
        const QString l = lg().mid(lgAt);
        EXPECT_TRUE(l.contains(QStringLiteral("cannot be read")) && l.contains(kpt)) << l.toStdString();
        CImpExp::WtBgRm();
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
        // Every file of the user's that the import replaced, by its name.
        EXPECT_EQ(Rd(kpt + QStringLiteral("/Working folder/myjobs.ctg")), QByteArray("my jobs"));
        EXPECT_EQ(Rd(kpt + QStringLiteral("/Program folder/x.txt")), QByteArray("my x"));
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(Rd(kpt + QStringLiteral("/Working folder/SavePPDDB/page%1.htm").arg(p)), "my page " + QByteArray::number(p));
        EXPECT_EQ(Rd(kpt + QStringLiteral("/Working folder/TLSettings.ini")), QByteArray("[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/mine\r\n"));
        if (r.by == By::Strt) {
            auto e = Eng();
            e->m_ZpFldr = other;
            EXPECT_EQ(Exp(*e), 1) << lg().toStdString();
            EXPECT_EQ(Imp(*nxt, QStringLiteral("steps.zip")), 1) << lg().toStdString();
        }
        CImpExp::WtBgRm();
        // The kept folder stays through later runs.
        EXPECT_TRUE(QFileInfo(kpt + QStringLiteral("/Working folder/myjobs.ctg")).isFile());
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
    }
}

// A full disk while the import puts its files in place: the box says so in the system's words,
// the log names the error, and the user's files are as they were.
TEST_F(ImpEnd, AFullDiskWhileFilesTakeTheirPlacesIsSaidWithTheSystemsError)
{
    ASSERT_NO_FATAL_FAILURE(Mine());
    auto i = Eng();
    i->cpyErr = ENOSPC;
    i->cpyErrAt = QStringLiteral("/mrg/TLSettings.ini");
    const qsizetype lgAt = lg().size();
    EXPECT_EQ(Imp(*i, QStringLiteral("steps.zip")), 0);
    const QString sys = QString::fromLocal8Bit(std::strerror(ENOSPC));
    EXPECT_EQ(i->boxes, QStringList{QStringLiteral("The settings could not be imported; nothing was changed.\r\nThere is not enough free space in "
                                                   "\"%1\" to put the archive's files in place (%2).")
                                        .arg(QDir::toNativeSeparators(wrk), sys)});
    EXPECT_TRUE(lg().mid(lgAt).contains(sys)) << lg().mid(lgAt).toStdString();
    CImpExp::WtBgRm();
    ChkWhl(false);
}

// A journal in "Temp" naming paths outside the program's folders (put there, or carried in a
// copied working folder) cannot be read: the next start changes nothing outside those folders,
// nor the file of the user's it names, says so in a box and the log, and goes on.
TEST_F(ImpExp, AJournalNamingPathsOutsideTheProgramsFoldersChangesNothing)
{
    const QString vic = tmp.filePath(QStringLiteral("victim/"));
    const QByteArray w = QFile::encodeName(wrk);
    const QByteArray t = w + "Temp/";
    const QByteArray v = QFile::encodeName(vic);
    const QByteArray mine = w + "myjobs.ctg";
    const auto fls = [&] {
        QMap<QString, QByteArray> m;
        for (const QString& rel : Files(vic)) m.insert(rel, Rd(vic + rel));
        m.insert(QStringLiteral("myjobs.ctg"), Rd(wrk + QStringLiteral("myjobs.ctg")));
        return m;
    };
    const auto ent = [](QByteArray dst, QByteArray bak, QByteArray bsd) {
        CImpJrnl::CEnt e;
        e.dst = std::move(dst);
        e.frm = e.bsd = std::move(bsd);
        e.bak = std::move(bak);
        return e;
    };
    const struct {
        const char* what;
        CImpJrnl::CEnt e;
        QByteArray idOf;   // the file whose identity the entry gives as the import's
        bool lnkBak = false;  // "Temp/bak" a link to the victim's folder
    } rows[] = {
        {"a place through \"..\"", ent(w + "SavePPDDB/../../victim/a.txt", v + "d.txt", v + ".a.txt.tlnew"), v + "a.txt"},
        {"a place elsewhere that was free", ent(v + "a.txt", {}, v + ".a.txt.tlnew"), v + "a.txt"},
        {"a backup outside Temp", ent(mine, v + "d.txt", w + ".myjobs.ctg.tlnew"), mine},
        {"a backup through \"..\" below Temp", ent(mine, t + "bak/../../../victim/d.txt", w + ".myjobs.ctg.tlnew"), mine},
        {"a hidden name not beside its place", ent(mine, t + "bak/Working folder/myjobs.ctg", v + ".a.txt.tlnew"), mine},
        {"a backup folder that is a link elsewhere", ent(mine, t + "bak/Working folder/myjobs.ctg", w + ".myjobs.ctg.tlnew"), mine, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::filesystem::remove_all(QFile::encodeName(vic).toStdString());
        for (const char* f : {"a.txt", "d.txt", ".a.txt.tlnew", "Working folder/myjobs.ctg"}) Wr(vic + QLatin1String(f), QByteArray("victim's ") + f);
        Wr(wrk + QStringLiteral("myjobs.ctg"), "mine");
        QDir().mkpath(wrk + QStringLiteral("Temp"));
        if (r.lnkBak)
            ASSERT_EQ(::symlink(v.constData(), (t + "bak").constData()), 0);
        else
            QDir().mkpath(wrk + QStringLiteral("Temp/bak/Working folder"));
        CImpJrnl j;
        j.stg = 2;
        j.ents.push_back(r.e);
        struct stat sb {};
        ASSERT_EQ(::lstat(r.idOf.constData(), &sb), 0);
        j.ents[0].dev = quint64(sb.st_dev);
        j.ents[0].ino = quint64(sb.st_ino);
        {
            const int fd = ::open(t.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_TRUE(j.Wrt(fd));
            ::close(fd);
        }
        const QMap<QString, QByteArray> bfr = fls();
        const qsizetype lgAt = lg().size();
        std::vector<QString> bxs;
        {
            BoxAnswrr bx;
            EXPECT_TRUE(CImpExp::RmLftTmp(wrk));
            bxs = bx.txts;
        }
        CImpExp::WtBgRm();
        EXPECT_EQ(fls(), bfr);
        EXPECT_EQ(bxs.size(), 1u);
        EXPECT_TRUE(!bxs.empty() && bxs[0].startsWith(QStringLiteral("A settings import that did not end could not be undone")));
        EXPECT_TRUE(lg().mid(lgAt).contains(QStringLiteral("cannot be read"))) << lg().mid(lgAt).toStdString();
        EXPECT_FALSE(QFileInfo::exists(wrk + QStringLiteral("Temp")));
        for (const QString& k : QDir(wrk).entryList({QStringLiteral("Import backup *")}, QDir::Dirs)) QDir(wrk + k).removeRecursively();
    }
}

// Export with its folder box left empty writes the archive into the working folder, where the
// archive for an e-mail goes too, never beside the program.
TEST_F(ImpExp, AnExportWithAnEmptyFolderBoxGoesToTheWorkingFolder)
{
    WrWorkFiles();
    auto e = Eng();
    e->m_ZpFldr.clear();
    const TstImpExp* eng = e.get();
    TstDlg d(nullptr, std::move(e), st.get());
    ASSERT_EQ(d.StMd(1), 1);
    d.OnInitDialog();
    d.GtPth()->clear();
    d.OnActn();
    EXPECT_EQ(eng->boxes, QStringList{QStringLiteral("Export Completed")});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(wrk + QStringLiteral("TLPro_50_Settings.zip")));
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("TLPro_50_Settings.zip")));
}

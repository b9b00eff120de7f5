// Transfers of grid rows to destination folders and to destination product drivers: the
// test product driver (answers and calls logged) and our sample spreadsheet and contact
// drivers, whose CSV and vCard files are read back.
#include "TestSupport.h"
#include "TrnFakes.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "app/CTalentraApp.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CParserFactory.h"
#include "core/plugins/CPRDDriver.h"
#include "core/plugins/CTrnDtaWrp.h"
#include "platform/IniFile.h"
#include "processing/CBusLgc.h"
#include "processing/CLnkOptWnds.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "processing/CRunSink.h"
#include "processing/CTrnWnds.h"
#include "res/MsgIds.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The end-of-document marker of a stored resume text.
const QString kEod = QChar(0xF3) + QStringLiteral("EndOfDocument") + QChar(0xF3);

// Progress callbacks are ignored and only finished grabs are counted; a failed direct transfer
// that ends its run is expected to raise cmplt to 1, while a user transfer leaves it at 0.
struct RunSnk : CRunSink {
    int cmplt = 0;
    void OnGrbStrt() override {}
    void OnGrbCmplt() override { ++cmplt; }
    void StPrgsFlTxt(const QString&) override {}
    void RfrshGrd(int) override {}
    QString GtFndCntTxt() override { return {}; }
    void StFndCntTxt(const QString&, int) override {}
    void UpdPrvNxtBtns() override {}
};

// Each test gets a fresh temporary home, reset global state, a log file inside that home, and one
// grid database. The business object is wired to the fake transfer windows and the counting sink,
// and the home's dst folder is the only destination folder.
class BusLgcTrnTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Per-user data paths are resolved through XDG_DATA_HOME on Linux, so pointing it at the
        // temporary folder keeps every store the program creates inside the test's own folder,
        // which disappears with it.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // Global flags and counters are reset before the logger is moved, so nothing left by an
        // earlier test is read by this one; log() then reads only test.log in this home.
        GlblSt::Rst();
        DelLgPtr();
        StLgFlPth(home.filePath(QStringLiteral("test.log")));
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        bus->StTrnWnds(&wnds);
        bus->StRunSnk(&snk);
        // With 1 here, TrnRec calls are user transfers that keep their rows; tests of a direct run
        // switch this to 0 before calling TrnRec with 0 as its second argument.
        StShwGrdBfrTrnsfr(1);
        StKwdStr(QString());
        // AllGrdStrGrbPrc must return 1 before a current grid database exists; the two null checks
        // after it depend on that call having made one.
        GlblSt::RunKnd = 1;
        ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
        db = GtGrdDbFctryPtr()->GtCurGrdDb();
        ASSERT_NE(db, nullptr);
        rws = db->GtGrdDbStr();
        ASSERT_NE(rws, nullptr);
        // Only dst is put in the destination folder list, so a test that picks the folder
        // destination copies into home/dst and counts the files there.
        QDir().mkpath(dir(QStringLiteral("src")));
        QDir().mkpath(dir(QStringLiteral("dst")));
        bus->ClrDstFldrs();
        bus->AddDstFldr(dir(QStringLiteral("dst")));
    }
    // Drivers added by the test are removed from the destination list, and the fake windows and
    // sink are unhooked, so the business object keeps no pointer to this fixture's objects once
    // the test ends.
    void TearDown() override
    {
        GtDrvFctry()->GtDstLst()->RmvAll();
        bus->StTrnWnds(nullptr);
        bus->StRunSnk(nullptr);
        GlblSt::Rst();
    }

    QString dir(const QString& sub) const { return home.filePath(sub); }
    // Writes the bytes to a path under the home and returns the full path, so a call can be passed
    // straight to addRow as the row's resume path.
    QString file(const QString& sub, const QByteArray& bytes)
    {
        tltest::writeBytes(home.filePath(sub), bytes);
        return home.filePath(sub);
    }
    // A row with the resume file and name, contact cells, and its mail-store message.
    int addRow(const QString& pth, const QString& nme, const QMap<int, QString>& cells = {},
               const QString& cmnts = {}, const QString& body = {})
    {
        // The row is sized to the store's column count. Column 36 holds the file name and 37 the
        // path, as the folder tests read them back; extra cells overwrite by column index.
        QStringList row(rws->GtClCnt());
        row[36] = nme;
        row[37] = pth;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) row[it.key()] = it.value();
        // The message carries the body and comments that later reach the destination as resume
        // text and notes. Column 61 stores the number AddMsg returns, which is how the row finds
        // its message again.
        CMlMsg msg;
        msg.StBdy(body);
        msg.StNts(cmnts);
        msg.StHdr(QStringLiteral("hdr"));
        row[61] = QString::number(db->GtMlDbStr()->AddMsg(msg, 0));
        // AddRw returns 1 on success. IncGrdResCnt keeps the global result count in step with the
        // grid, which the direct-transfer test expects to fall back to 0 as rows leave. The
        // returned index is the new row's.
        EXPECT_EQ(rws->AddRw(row), 1);
        IncGrdResCnt();
        return rws->GtLstRwIdx();
    }
    // A copy of the test product driver with its behaviour lines; it becomes destination 0.
    std::unique_ptr<CPRDDriver> testDrv(const QStringList& cfg)
    {
        // Each call copies the test driver under a new name (t1.prd, t2.prd, ...), so a second
        // driver in one test has its own cfg and log. drvPth always follows the newest copy, so
        // drvLog reads that driver's calls.
        const QString nme = QStringLiteral("t%1.prd").arg(++drvNo);
        drvPth = home.filePath(nme);
        EXPECT_TRUE(QFile::copy(QDir(tltest::testBinDir()).filePath(QStringLiteral("tlprd_full.prd")), drvPth));
        // The behaviour lines go one per line into a .cfg beside the copy, e.g.
        // "SetAllDataSeq=1,2,-3,-5,1"; an empty list writes a file holding just a newline.
        tltest::writeBytes(drvPth + QStringLiteral(".cfg"), cfg.join(QLatin1Char('\n')).toUtf8() + '\n');
        return addDrv(drvPth, nme);
    }
    std::unique_ptr<CPRDDriver> addDrv(const QString& pth, const QString& nme)
    {
        auto d = std::make_unique<CPRDDriver>();
        d->StPth(pth);
        d->StFlNme(nme);
        // LdSeq must return 0. The driver is then appended to the destination list and made
        // current by setting CurDstDrvIdx to the last index, so the newest driver is what TrnRec
        // uses.
        EXPECT_EQ(d->LdSeq(QString::fromLatin1(CTalentraApp::kClngAppNme)), 0);
        GtDrvFctry()->GtDstLst()->Ad(d.get());
        GlblSt::CurDstDrvIdx = GtDrvFctry()->GtDstLst()->GtArrCnt() - 1;
        return d;
    }
    // One of our sample drivers from the program folder, writing into `out`.
    std::unique_ptr<CPRDDriver> sampleDrv(const QString& fl, const QString& base, const QString& out)
    {
        // The sample driver reads its output file from this ini in the working folder, so the test
        // sets it to a file it can read back after the transfer.
        IniFile ini(GtUtls()->GtWrkDir() + base + QStringLiteral("Driver.ini"));
        EXPECT_TRUE(ini.writeString(QStringLiteral("Output"), QStringLiteral("File"), out));
        return addDrv(QDir(tltest::programDir()).filePath(fl), fl);
    }
    QStringList drvLog() const
    {
        // Each line the test driver logs names a call and its arguments; empty lines are dropped
        // so last() is the final call, e.g. "TxEnd".
        return QString::fromUtf8(tltest::readBytes(drvPth + QStringLiteral(".log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString log() const { return CTxtFlHlpr().RdWhlFl(home.filePath(QStringLiteral("test.log"))); }
    // An index equal to the driver count, one past the last driver, selects the folder destination
    // rather than a driver.
    void useFolders() { GlblSt::CurDstDrvIdx = GtDrvFctry()->GtDstLst()->GtArrCnt(); }

    QTemporaryDir home;
    CTalentraApp app;
    CBusLgc* bus = nullptr;
    CGrdDb* db = nullptr;
    CGrdDbStr* rws = nullptr;
    FakeTrnWnds wnds;
    RunSnk snk;
    QString drvPth;
    int drvNo = 0;
};

}  // namespace

// ---- Folder destination --------------------------------------------------------------------

TEST_F(BusLgcTrnTest, FolderTransferCopiesOrMovesEachRowAndSkipsWhatIsAlreadyThere)
{
    // One case per folder transfer outcome: move is the value given to StTrnsfrFldrOpt, and copied
    // says whether exactly one file should appear in dst and one row be marked.
    struct Case {
        const char* name;
        int move;
        const char* fileName;  // column 36
        bool inDst;            // the file already lies in the destination folder
        bool missing;
        bool copied;
    };
    const Case cases[] = {
        {"copy", 0, "a.txt", false, false, true},
        {"move", 1, "a.txt", false, false, true},
        {"name 0", 0, "0", false, false, false},
        {"already in the folder", 0, "a.txt", true, false, false},
        {"source gone", 0, "a.txt", false, true, false},
    };
    // The folder destination is selected once for all cases; each case then sets copy or move and
    // builds its own source file.
    useFolders();
    StCurrDst(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // wnds.l is the fake windows' record of calls, one string each ("mark ...", "box ...",
        // "open ..."); clearing it lets each case check only its own.
        wnds.l.clear();
        StTrnsfrFldrOpt(c.move);
        // For the "already in the folder" case the source is written into dst itself, so the
        // transfer must notice that source and destination folder are the same and copy nothing.
        const QString sub = c.inDst ? QStringLiteral("dst") : QStringLiteral("src");
        QString src = file(sub + QStringLiteral("/a.txt"), "resume");
        if (c.missing) {
            QFile::remove(src);
        }
        const int rw = addRow(src, QString::fromLatin1(c.fileName));
        // Files in dst are counted before and after, so the difference is 1 only when this case's
        // row produced a copy.
        const QStringList before = QDir(dir(QStringLiteral("dst"))).entryList(QDir::Files);
        ASSERT_EQ(bus->TrnRec({rw}, 1), 1);
        const QStringList after = QDir(dir(QStringLiteral("dst"))).entryList(QDir::Files);
        EXPECT_EQ(after.size() - before.size(), c.copied ? 1 : 0) << after.join(',').toStdString();
        EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), c.copied ? 1 : 0);
        if (c.copied) {
            EXPECT_EQ(QFileInfo::exists(src), c.move == 0);
            // A mark line reads "mark <row> <target>"; section from the third space-separated
            // field to the end keeps a target path whole even if it contains spaces.
            const QString mark = wnds.only(QStringLiteral("mark")).value(0);
            const QString trgt = mark.section(QLatin1Char(' '), 2);
            EXPECT_EQ(tltest::readBytes(trgt), QByteArray("resume"));
            EXPECT_TRUE(trgt.startsWith(dir(QStringLiteral("dst")) + QLatin1Char('/')));
            // After a successful copy the destination folder is opened with a trailing 0, unlike
            // OpnDest, which the destination test expects to log a trailing 1.
            EXPECT_TRUE(wnds.l.contains(QStringLiteral("open %1 0").arg(dir(QStringLiteral("dst")))));
        } else {
            EXPECT_TRUE(QFileInfo::exists(src) || c.missing);
        }
        if (c.missing) {
            // A vanished source gives a box with flag 1, and the fake records the modal flag as 1
            // while that box is up. mdlFlgs is cleared so the next case sees only its own boxes.
            EXPECT_TRUE(wnds.l.contains(QStringLiteral("box 1 The resume file \"%1\" moved or deleted.").arg(src)));
            EXPECT_EQ(wnds.mdlFlgs.value(0), 1) << "the modal flag is up while the box is";
            EXPECT_TRUE(wnds.l.contains(QStringLiteral("select current")));
            wnds.mdlFlgs.clear();
        }
        // Whatever the outcome, the modal flag is down again after TrnRec, and the transfer-check
        // message is posted; arg with base 16 formats its id in hex as the fake records it.
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
        EXPECT_TRUE(wnds.l.contains(QStringLiteral("post %1").arg(MsgIds::WM_TL_TRNCHK, 0, 16)));
        // dst is emptied so the next case's before and after counts start from an empty folder.
        for (const QString& f : QDir(dir(QStringLiteral("dst"))).entryList(QDir::Files)) QFile::remove(dir(QStringLiteral("dst/")) + f);
    }
}

TEST_F(BusLgcTrnTest, RowsOfTheSameNameNeverOverwriteEachOtherOrAFileAlreadyThere)
{
    // Move mode. dst already holds cv.doc, two rows carry the same name from different folders,
    // and a third row names a path that climbs out of dst.
    useFolders();
    StCurrDst(1);
    StTrnsfrFldrOpt(1);
    QDir().mkpath(dir(QStringLiteral("src/b")));
    const QString keep = file(QStringLiteral("dst/cv.doc"), "someone else's");
    const int r1 = addRow(file(QStringLiteral("src/cv.doc"), "first"), QStringLiteral("cv.doc"));
    const int r2 = addRow(file(QStringLiteral("src/b/cv.doc"), "second"), QStringLiteral("cv.doc"));
    // A name parsed from outside text cannot leave the folder.
    const int r3 = addRow(file(QStringLiteral("src/evil.doc"), "third"), QStringLiteral("../../evil.doc"));
    // With cv.doc taken, the two same-named rows get cv1.doc and cv2.doc in row order, the file
    // already there is untouched, and "../../evil.doc" lands in dst as evil.doc.
    ASSERT_EQ(bus->TrnRec({r1, r2, r3}, 1), 1);
    EXPECT_EQ(tltest::readBytes(keep), QByteArray("someone else's"));
    QStringList got;
    for (const QString& f : QDir(dir(QStringLiteral("dst"))).entryList(QDir::Files, QDir::Name))
        got << f + QLatin1Char('=') + QString::fromLatin1(tltest::readBytes(dir(QStringLiteral("dst/")) + f));
    EXPECT_EQ(got, (QStringList{"cv.doc=someone else's", "cv1.doc=first", "cv2.doc=second", "evil.doc=third"}));
    EXPECT_FALSE(QFileInfo::exists(dir(QStringLiteral("src/cv.doc")))) << "moved";
    // Progress text is posted once per row, numbered from 1 against the number of selected rows.
    EXPECT_EQ(wnds.only(QStringLiteral("text")),
              (QStringList{"text Transferring resume(s) 1 of 3...", "text Transferring resume(s) 2 of 3...",
                           "text Transferring resume(s) 3 of 3..."}));
}

TEST_F(BusLgcTrnTest, LongNamesAreCopiedUnderANameCutByBytesWithTheirExtension)
{
    // Copy mode. Each name is long enough that it may need cutting: 245 + 4 = 249 bytes, 251 + 4 =
    // 255 bytes, and 198 letters of two UTF-8 bytes each + 4 = 400 bytes.
    useFolders();
    StCurrDst(1);
    StTrnsfrFldrOpt(0);
    struct Row {
        const char* name;
        QString fileName;
    };
    const Row rows[] = {
        {"249 bytes", QString(245, QLatin1Char('a')) + QStringLiteral(".doc")},
        {"255 bytes", QString(251, QLatin1Char('b')) + QStringLiteral(".doc")},
        {"400 bytes of two-byte letters", QString(198, QChar(0xE9)) + QStringLiteral(".doc")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        wnds.l.clear();
        // The same source file is rewritten for each row; only the name in column 36 differs
        // between rows.
        const int rw = addRow(file(QStringLiteral("src/a.doc"), "resume"), r.fileName);
        ASSERT_EQ(bus->TrnRec({rw}, 1), 1);
        const QString mark = wnds.only(QStringLiteral("mark")).value(0);
        const QString trgt = mark.section(QLatin1Char(' '), 2);
        ASSERT_FALSE(trgt.isEmpty()) << "not transferred";
        EXPECT_EQ(tltest::readBytes(trgt), QByteArray("resume"));
        // Whatever the input, the target's UTF-8 length stays within kMxFlNmeBytes, keeps ".doc"
        // at the end and begins with the first eight characters of the row's name, so the cut is
        // made in bytes and before the extension.
        EXPECT_LE(QFileInfo(trgt).fileName().toUtf8().size(), CBusLgc::kMxFlNmeBytes);
        EXPECT_TRUE(trgt.endsWith(QStringLiteral(".doc")));
        EXPECT_TRUE(QFileInfo(trgt).fileName().startsWith(r.fileName.left(8)));
    }
    // A second copy of the longest name still gets a name of its own.
    const int again = addRow(file(QStringLiteral("src/a.doc"), "resume"), rows[1].fileName);
    wnds.l.clear();
    ASSERT_EQ(bus->TrnRec({again}, 1), 1);
    EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), 1);
    EXPECT_EQ(QDir(dir(QStringLiteral("dst"))).entryList(QDir::Files).size(), 4);
}

TEST_F(BusLgcTrnTest, AMoveKeepsTheSourceWhenItsCopyFails)
{
    useFolders();
    StCurrDst(1);
    StTrnsfrFldrOpt(1);
    // A folder where the resume should be: it exists, but cannot be copied.
    const QString src = dir(QStringLiteral("src/a.doc"));
    ASSERT_TRUE(QDir().mkpath(src));
    const int rw = addRow(src, QStringLiteral("a.doc"));
    // With no successful copy TrnRec returns 0, no row is marked, and the folder is not opened.
    EXPECT_EQ(bus->TrnRec({rw}, 1), 0) << "nothing was copied";
    EXPECT_TRUE(QFileInfo::exists(src));
    EXPECT_TRUE(wnds.only(QStringLiteral("mark")).isEmpty());
    EXPECT_TRUE(wnds.only(QStringLiteral("open")).isEmpty()) << "the empty folder is not opened";
    // No file is left in dst, so a target name set aside for the failed copy is not kept.
    EXPECT_TRUE(QDir(dir(QStringLiteral("dst"))).entryList(QDir::Files).isEmpty()) << "no reserved name left behind";
}

// Copies that fail are counted and shown in one box at the end, for the Transfer command
// and for a run's direct transfer alike.
TEST_F(BusLgcTrnTest, FailedCopiesShowOneBoxWithTheirCountAndReason)
{
    useFolders();
    StCurrDst(1);
    StTrnsfrFldrOpt(0);
    const QString dst = dir(QStringLiteral("dst"));
    // The box line reads "box <flag> <failed> of <total> resumes could not be copied to <folder>:
    // <reason>"; the test checks the fixed prefix and only that some reason follows.
    const QString boxPfx = QStringLiteral("box 0 3 of 5 resumes could not be copied to %1: ").arg(dst);
    QList<int> rows;
    for (int i = 0; i < 5; ++i) {
        // Rows 0, 2 and 4 name a folder: it exists but cannot be copied.
        const QString nme = QStringLiteral("r%1.doc").arg(i);
        QString src = dir(QStringLiteral("src/") + nme);
        // Even rows (0, 2, 4) are directories and fail, so 3 of 5 fail and 2 are copied; one
        // success is enough for TrnRec to return 1 and for the folder to be opened.
        if (i % 2 == 0)
            ASSERT_TRUE(QDir().mkpath(src));
        else
            src = file(QStringLiteral("src/") + nme, "resume");
        rows << addRow(src, nme);
    }
    ASSERT_EQ(bus->TrnRec(rows, 1), 1);
    const QStringList boxes = wnds.only(QStringLiteral("box"));
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes[0].startsWith(boxPfx)) << boxes[0].toStdString();
    EXPECT_GT(boxes[0].size(), boxPfx.size()) << "a reason is given";
    EXPECT_EQ(wnds.mdlFlgs.value(0), 1);
    EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), 2);
    EXPECT_EQ(wnds.only(QStringLiteral("open")).size(), 1) << "some were copied";
    // The same count line also goes to the log.
    EXPECT_TRUE(log().contains(QStringLiteral("3 of 5 resumes could not be copied to")));

    // A direct run: one row per call, one box when the run's transfer ends.
    wnds.l.clear();
    // Direct run: the grid is emptied before each row is added, so row 0 is that call's only row,
    // and ExpItmCnt tells the transfer how many rows the run will bring.
    StShwGrdBfrTrnsfr(0);
    GlblSt::ExpItmCnt = 2;
    for (int i = 0; i < 2; ++i) {
        const QString src = dir(QStringLiteral("src/d%1.doc").arg(i));
        ASSERT_TRUE(QDir().mkpath(src));
        while (rws->GtRwCnt() > 0) rws->DelRw(0);
        addRow(src, QStringLiteral("d%1.doc").arg(i));
        // Both direct rows fail, so each call returns 0, and the failures are only counted until
        // the run's transfer ends.
        EXPECT_EQ(bus->TrnRec({0}, 0), 0);
    }
    EXPECT_TRUE(wnds.only(QStringLiteral("box")).isEmpty()) << "no box while the run goes on";
    // Ending the run's transfer shows the one box for 2 of 2. A second end shows nothing, so the
    // count is cleared once it has been reported.
    bus->InvEdTrnNClsStsDlg(1);
    const QStringList drct = wnds.only(QStringLiteral("box"));
    ASSERT_EQ(drct.size(), 1);
    EXPECT_TRUE(drct[0].startsWith(QStringLiteral("box 0 2 of 2 resumes could not be copied to %1: ").arg(dst)));
    bus->InvEdTrnNClsStsDlg(1);
    EXPECT_EQ(wnds.only(QStringLiteral("box")).size(), 1) << "reported once";
}

TEST_F(BusLgcTrnTest, TheFailureBoxSaysCountTotalFolderAndReason)
{
    // A failure count of 0 shows no box. An empty reason is shown as "the copy failed". The total
    // and folder are printed as given.
    bus->ShTrnFlBx(0, 40, QStringLiteral("/x"), QStringLiteral("why"));
    EXPECT_TRUE(wnds.only(QStringLiteral("box")).isEmpty());
    bus->ShTrnFlBx(3, 40, QStringLiteral("/data/Resumes"), QStringLiteral("No space left on device"));
    bus->ShTrnFlBx(1, 1, QStringLiteral("/x"), QString());
    EXPECT_EQ(wnds.only(QStringLiteral("box")),
              (QStringList{"box 0 3 of 40 resumes could not be copied to /data/Resumes: No space left on device",
                           "box 0 1 of 1 resumes could not be copied to /x: the copy failed"}));
}

TEST_F(BusLgcTrnTest, RefusalsBeforeTheRowLoopTouchNothing)
{
    // No rows selected.
    EXPECT_EQ(bus->TrnRec({}, 1), 0);
    EXPECT_TRUE(wnds.l.contains(QStringLiteral("box 0 No resumes selected for Transfer. Please select resumes and try again.")));
    // A negative destination index.
    GlblSt::CurDstDrvIdx = -1;
    EXPECT_EQ(bus->TrnRec({0}, 1), 0);
    EXPECT_TRUE(log().contains(QStringLiteral(" -- TrnRec -- INVALID Dest index -- ")));
    // A driver destination without an option.
    const auto d = testDrv({});
    StCurrDst(0);
    EXPECT_EQ(bus->TrnRec({0}, 1), 0);
    EXPECT_TRUE(log().contains(QStringLiteral(" -- TrnRec -- Invalid Destination option index -- ")));
    // For the driver refusal the driver never receives a row.
    EXPECT_TRUE(drvLog().filter(QStringLiteral("SetAllData")).isEmpty());
    // A folder that cannot be made.
    file(QStringLiteral("plain"), "x");
    bus->ClrDstFldrs();
    bus->AddDstFldr(dir(QStringLiteral("plain/sub")));
    useFolders();
    StCurrDst(1);
    addRow(file(QStringLiteral("src/a.doc"), "x"), QStringLiteral("a.doc"));
    EXPECT_EQ(bus->TrnRec({0}, 1), 0);
    EXPECT_TRUE(wnds.l.contains(QStringLiteral("box 0 Destination folder not accessible.")));
    // An option past the folder list.
    StCurrDst(5);
    EXPECT_EQ(bus->TrnRec({0}, 1), 0);
}

TEST_F(BusLgcTrnTest, FolderListAndFolderComparison)
{
    // Entries are stored one after another, each ended by U+00BB. Reading them back replaces the
    // list's old content rather than appending to it.
    ASSERT_EQ(WrtDstFldrs(QStringLiteral("/a/b\u00BB/c d\u00BB")), 1);
    QStringList lst{QStringLiteral("old")};
    GtDstFldrLst(lst);
    EXPECT_EQ(lst, (QStringList{"/a/b", "/c d"}));
    bus->ClrDstFldrs();
    for (const QString& f : lst) bus->AddDstFldr(f);
    // GtDstFldrByIdx is 0-based; any index outside the list, negative included, gives an empty
    // string.
    EXPECT_EQ(bus->GtDstFldrByIdx(1), QStringLiteral("/c d"));
    EXPECT_EQ(bus->GtDstFldrByIdx(2), QString());
    EXPECT_EQ(bus->GtDstFldrByIdx(-1), QString());

    struct Row {
        const char* pth;
        const char* fldr;
        int eq;
    };
    // Folder names differ by case: a transfer from /data/resumes to /data/Resumes is a real one.
    for (const Row& r : {Row{"/a/B/cv.doc", "/a/b", 0}, Row{"/data/resumes/cv.doc", "/data/Resumes", 0},
                         Row{"/data/Resumes/cv.doc", "/data/Resumes", 1}, Row{"/a/b/cv.doc", "/a/b/", 1},
                         Row{"/a/b/./cv.doc", "/a//b", 1}, Row{"/a/b/c/cv.doc", "/a/b", 0}, Row{"cv.doc", "", 0},
                         Row{"/a/bc/cv.doc", "/a/b", 0}}) {
        SCOPED_TRACE(r.pth);
        EXPECT_EQ(CBusLgc::IsSrcEqDstFldr(QString::fromLatin1(r.pth), QString::fromLatin1(r.fldr)), r.eq);
    }
}

// ---- Product drivers ---------------------------------------------------------------------------

TEST_F(BusLgcTrnTest, DriverAnswersMarkGoOnOrAbort)
{
    // Answers 1, 2, -3, -5 over five rows: the two completed rows marked, the fifth never sent.
    const auto d = testDrv({QStringLiteral("SetAllDataSeq=1,2,-3,-5,1")});
    // Answers 1 and 2 complete their records and mark their rows, and -3 skips the third row
    // without stopping. The fourth answer, -5, aborts, so only four rows were sent and four
    // progress texts posted.
    StCurrDst(2);
    QList<int> rows;
    for (int i = 0; i < 5; ++i)
        rows << addRow(file(QStringLiteral("src/r%1.doc").arg(i), "x"), QStringLiteral("r%1.doc").arg(i),
                       {{10, QStringLiteral("N%1").arg(i)}});
    ASSERT_EQ(bus->TrnRec(rows, 1), 1);
    EXPECT_EQ(wnds.only(QStringLiteral("mark")), (QStringList{"mark 0 Test Product", "mark 1 Test Product"}));
    EXPECT_EQ(wnds.only(QStringLiteral("text")).size(), 4);
    EXPECT_EQ(drvLog().filter(QStringLiteral("SetAllData")).size(), 4);
    EXPECT_EQ(drvLog().filter(QStringLiteral("UpdateNewRecord")).size(), 2) << "1 and 2 complete the record";
    const QStringList lg = drvLog();
    // The abort still ends the driver's transfer with TxEnd, but without BringAppToFront before
    // it. TrnAbrtFlg is left at 1 and TrnRsltFlg at 0.
    EXPECT_EQ(lg.last(), QStringLiteral("TxEnd"));
    EXPECT_NE(lg.value(lg.size() - 2), QStringLiteral("BringAppToFront")) << "ended with 0 after the abort";
    EXPECT_EQ(GlblSt::TrnAbrtFlg.load(), 1);
    EXPECT_EQ(GlblSt::TrnRsltFlg.load(), 0);
    // A user transfer never removes rows from the grid, even after an abort.
    EXPECT_EQ(rws->GtRwCnt(), 5) << "a user transfer keeps its rows";
}

TEST_F(BusLgcTrnTest, TheSecondOfFiveAbortingStopsAtOnce)
{
    const auto d = testDrv({QStringLiteral("SetAllDataSeq=1,-5")});
    StCurrDst(1);
    QList<int> rows;
    // Rows without a resume path or file name still reach a driver; only the first-name cell is
    // set.
    for (int i = 0; i < 5; ++i) rows << addRow(QString(), QString(), {{10, QStringLiteral("N%1").arg(i)}});
    ASSERT_EQ(bus->TrnRec(rows, 1), 1);
    EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), 1);
    // The abort on the second row stops the loop at once: only row 1 is marked and no progress
    // text for rows 3 to 5 is posted.
    EXPECT_EQ(wnds.only(QStringLiteral("text")),
              (QStringList{"text Transferring resume(s) 1 of 5...", "text Transferring resume(s) 2 of 5..."}));
    const QStringList lg = drvLog();
    EXPECT_EQ(lg.last(), QStringLiteral("TxEnd"));
    EXPECT_NE(lg.value(lg.size() - 2), QStringLiteral("BringAppToFront"));
    // The next transfer starts afresh.
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    EXPECT_EQ(GlblSt::TrnAbrtFlg.load(), 0);
}

TEST_F(BusLgcTrnTest, ADirectTransferOfThreeRecordsStartsTheDriverOnce)
{
    const auto d = testDrv({});
    StCurrDst(2);
    StShwGrdBfrTrnsfr(0);
    // Direct run of three: each call carries row 0 of a grid holding only that row, and the row is
    // removed again after it is sent.
    GlblSt::ExpItmCnt = 3;
    for (int i = 0; i < 3; ++i) {
        addRow(QString(), QString(), {{10, QStringLiteral("N%1").arg(i)}});
        ASSERT_EQ(bus->TrnRec({0}, 0), 1);
        EXPECT_EQ(rws->GtRwCnt(), 0) << "the row leaves the grid again";
    }
    EXPECT_EQ(GlblSt::GrdResCnt.load(), 0);
    const QStringList lg = drvLog();
    // Across the three calls the driver is checked and started only once, and receives three
    // records; the anchored pattern counts only the exact "Start 0" line.
    EXPECT_EQ(lg.filter(QStringLiteral("IsInstalled")).size(), 1);
    EXPECT_EQ(lg.filter(QRegularExpression(QStringLiteral("^Start 0$"))).size(), 1);
    EXPECT_EQ(lg.filter(QStringLiteral("SetAllData")).size(), 3);
    // TxEnd is held back until the run's transfer ends; the progress range is set once as 0 to
    // ExpItmCnt.
    EXPECT_TRUE(lg.filter(QStringLiteral("TxEnd")).isEmpty()) << "the run keeps the transfer open";
    EXPECT_EQ(wnds.only(QStringLiteral("text")),
              (QStringList{"text Transferring resume(s) 1 of 3...", "text Transferring resume(s) 2 of 3...",
                           "text Transferring resume(s) 3 of 3..."}));
    EXPECT_EQ(wnds.only(QStringLiteral("range")), (QStringList{"range 0 3"}));
    // Ending the run's transfer brings the application forward and ends the driver's transfer, in
    // that order. The progress is then set to 100 and the status window hidden.
    bus->InvEdTrnNClsStsDlg(1);
    EXPECT_EQ(drvLog().mid(lg.size()), (QStringList{"BringAppToFront", "TxEnd"}));
    EXPECT_EQ(wnds.l.last(), QStringLiteral("pos 100"));
    EXPECT_FALSE(wnds.vsbl);
}

TEST_F(BusLgcTrnTest, ADriverThatCannotStartStopsTheTransfer)
{
    // Installed=0 makes the driver report itself missing, so the transfer cannot start and returns
    // 0.
    const auto d = testDrv({QStringLiteral("Installed=0")});
    StCurrDst(1);
    addRow(QString(), QString(), {{10, QStringLiteral("Ann")}});
    // In a user transfer a failed start only refuses: no abort flag, and the row stays.
    EXPECT_EQ(bus->TrnRec({0}, 1), 0);
    EXPECT_EQ(GlblSt::AbrtFlg.load(), 0);
    EXPECT_EQ(rws->GtRwCnt(), 1);
    // A direct transfer also stops the run and drops its row.
    StShwGrdBfrTrnsfr(0);
    // In a direct transfer the same failure aborts the run, finishes the grab once in the sink,
    // drops the row, and logs the failed start; no record reaches the driver.
    EXPECT_EQ(bus->TrnRec({0}, 0), 0);
    EXPECT_EQ(GlblSt::AbrtFlg.load(), 1);
    EXPECT_EQ(snk.cmplt, 1);
    EXPECT_EQ(rws->GtRwCnt(), 0);
    EXPECT_TRUE(drvLog().filter(QStringLiteral("SetAllData")).isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral(" -- TrnRec -- Start transfer failed -- ")));
}

// A direct run's row meets a destination that cannot start after Stop ended its run and a
// new run opened: the failure ends only the row's own run.
TEST_F(BusLgcTrnTest, ADirectTransferThatCannotStartEndsOnlyItsOwnRun)
{
    const auto d = testDrv({QStringLiteral("Installed=0")});
    StCurrDst(1);
    StShwGrdBfrTrnsfr(0);
    // The queue manager is never started; it is used only to open and end runs. Unset restores a
    // null manager when the test scope ends, even if an ASSERT returns early.
    CQueueMgr mgr;  // not started: its runs only
    bus->StQueMgr(&mgr);
    struct Unset {
        CBusLgc* b;
        ~Unset() { b->StQueMgr(nullptr); }
    } unset{bus};
    // The first run is opened and then claimed as ended, as Stop would do, and a second run is
    // opened after it. The row is then sent under the first run's number.
    const std::uint64_t stopped = mgr.OpnRunEnd();
    ASSERT_EQ(mgr.ClmRunEnd(), 1);
    const std::uint64_t next = mgr.OpnRunEnd();
    addRow(QString(), QString(), {{10, QStringLiteral("Ann")}});
    // A failure under the ended run's number leaves the newer run open, raises no abort and
    // finishes no grab, yet the row still leaves the grid.
    EXPECT_EQ(bus->TrnRec({0}, 0, rws, stopped), 0);
    EXPECT_EQ(mgr.IsRunOpn(next), 1) << "the next run was ended";
    EXPECT_EQ(GlblSt::AbrtFlg.load(), 0);
    EXPECT_EQ(snk.cmplt, 0);
    EXPECT_EQ(rws->GtRwCnt(), 0) << "the stopped run's row stayed";
    // In its own run the failure ends the run.
    addRow(QString(), QString(), {{10, QStringLiteral("Bob")}});
    // Under the current run's number the same failure closes that run, raises AbrtFlg and finishes
    // the grab once.
    EXPECT_EQ(bus->TrnRec({0}, 0, rws, next), 0);
    EXPECT_EQ(mgr.IsRunOpn(next), 0);
    EXPECT_EQ(GlblSt::AbrtFlg.load(), 1);
    EXPECT_EQ(snk.cmplt, 1);
    EXPECT_EQ(rws->GtRwCnt(), 0);
}

TEST_F(BusLgcTrnTest, TheDestinationOpensAndOffersItsFields)
{
    useFolders();
    StCurrDst(1);
    // For the folder destination OpnDest opens the folder itself with a trailing 1; GtDstFldsInMap
    // returns 0 for a folder.
    EXPECT_EQ(bus->OpnDest(0), 1);
    EXPECT_EQ(wnds.l.last(), QStringLiteral("open %1 1").arg(dir(QStringLiteral("dst"))));
    CDstFldMap mp;
    mp.insert(1, QStringLiteral("old"));
    EXPECT_EQ(bus->GtDstFldsInMap(mp), 0) << "the folder destination has no fields";

    const auto d = testDrv({});
    // With the driver current, OpnDest(1) does not run the application, while OpnDest(0) runs it
    // once.
    EXPECT_EQ(bus->OpnDest(1), 1);
    EXPECT_TRUE(drvLog().filter(QStringLiteral("RunApp")).isEmpty());
    EXPECT_EQ(bus->OpnDest(0), 1);
    EXPECT_EQ(drvLog().filter(QStringLiteral("RunApp")).size(), 1);
    // GtDstFldsInMap returns 1 for the driver and replaces the map's content: the earlier entry 1
    // is gone and only the driver's field 200 remains.
    EXPECT_EQ(bus->GtDstFldsInMap(mp), 1);
    EXPECT_EQ(mp.size(), 1u);
    EXPECT_EQ(mp.value(200), QStringLiteral("Skills"));
    EXPECT_TRUE(drvLog().contains(QStringLiteral("nvShSetAction 9 Talentra Pro v5.0 0")));
    QString fl;
    // GtPrdClsPtr returns the current driver's library pointer and writes the driver's file name
    // into its argument.
    EXPECT_EQ(bus->GtPrdClsPtr(fl), d->GtPRDDll());
    EXPECT_EQ(fl, d->GtFlNme());

    const auto gone = testDrv({QStringLiteral("Installed=0")});
    // A driver that reports itself missing makes OpnDest return 0 and show a box while the modal
    // flag is up.
    EXPECT_EQ(bus->OpnDest(0), 0);
    EXPECT_TRUE(wnds.l.last().startsWith(QStringLiteral("box 0 The application you have tried to run")));
    EXPECT_EQ(wnds.mdlFlgs.last(), 1);
}

// ---- Record data ------------------------------------------------------------------------------------

TEST_F(BusLgcTrnTest, CapIdsByColumnAndVariant)
{
    struct Row {
        int col;
        int bs;
        int hm;
    };
    // Grid column to field id, for variant 0 and variant 1; only columns 22, 12, 26 and 46 differ
    // between the two, and columns 45 and 9 have no id in either.
    for (const Row& r : {Row{10, 1, 1}, Row{22, 9, 18}, Row{12, 39, 112}, Row{26, 31, 111}, Row{17, 82, 82}, Row{46, 35, 36},
                         Row{45, -1, -1}, Row{9, -1, -1}}) {
        SCOPED_TRACE(r.col);
        EXPECT_EQ(CBusLgc::GtCapId(r.col, 0), r.bs);
        EXPECT_EQ(CBusLgc::GtCapId(r.col, 1), r.hm);
    }
}

TEST_F(BusLgcTrnTest, GeneratedFileNamesFollowTheChosenStyle)
{
    // Prefix "CV" with no suffix. Columns 10 and 11 are first and last name; the path's file name
    // is used by the styles that take it.
    StOptPrfx(QStringLiteral("CV"));
    StOptSfx(QString());
    QStringList cells(68);
    cells[10] = QStringLiteral("First");
    cells[11] = QStringLiteral("Last");
    cells[37] = QStringLiteral("/r/cv.final.doc");
    const QString dt = QDate::currentDate().toString(QStringLiteral("MM-dd-yy"));
    struct Row {
        int style;
        QString name;
    };
    // Styles 0 and 1 add today's date as MM-dd-yy, 2 and 3 omit it, 4 puts the part of the file
    // name before its first dot ahead of the names ("cv" from cv.final.doc), 5 uses that part
    // alone, and 9, outside these, leaves only the prefix.
    for (const Row& r : {Row{0, "CV Last First " + dt}, Row{1, "CV First Last " + dt}, Row{2, "CV Last First"},
                         Row{3, "CV First Last"}, Row{4, "CV cv - First Last"}, Row{5, "CV cv"}, Row{9, "CV"}}) {
        SCOPED_TRACE(r.style);
        StOptFrmtFlNme(r.style);
        EXPECT_EQ(bus->GetFormattedFileNameForTheRecord(cells), r.name);
    }
    // Style 5 without a dot in the name: prefix and suffix alone.
    cells[37] = QStringLiteral("/r/resume");
    StOptFrmtFlNme(5);
    StOptPrfx(QString());
    StOptSfx(QStringLiteral("x"));
    EXPECT_EQ(bus->GetFormattedFileNameForTheRecord(cells), QStringLiteral("x"));
}

TEST_F(BusLgcTrnTest, NotesAreTheContactBlockOrTheResumeWithoutItsTitle)
{
    StOptPstRsmToNts(1);
    // The body's first line is a title, and text after the end-of-document marker must never reach
    // the notes.
    const int rw = addRow(QString(), QString(),
                          {{10, "Ann"}, {11, "Lee"}, {22, "1 Main St"}, {13, "Springfield"}, {14, "IL"}, {15, "62701"},
                           {16, "555-1"}, {45, "ann@x.org"}},
                          QString(), QStringLiteral("Title: CV of Ann\r\nSkills\r\nWelding") + kEod + QStringLiteral("junk"));
    QStringList cells;
    ASSERT_EQ(rws->GtRw(rw, cells), 1);
    StCurrDst(2);
    // Under option 2 the notes are the contact block: name, street, "city, state, zip" joined by
    // ", ", phone and e-mail, each line ended by CRLF.
    EXPECT_EQ(bus->GtNts4dRec(cells, rw), QStringLiteral("Ann Lee\r\n1 Main St\r\nSpringfield, IL, 62701\r\n555-1\r\nann@x.org\r\n"));
    StCurrDst(1);
    // Under option 1 the notes are the resume text with its first line dropped and cut at the
    // marker; with the option off they are empty.
    EXPECT_EQ(bus->GtNts4dRec(cells, rw), QStringLiteral("Skills\r\nWelding"));
    StOptPstRsmToNts(0);
    EXPECT_EQ(bus->GtNts4dRec(cells, rw), QString());
}

TEST_F(BusLgcTrnTest, ARowReachesTheSpreadsheetWithItsExtrasNotesAndResumeCopy)
{
    // The sample spreadsheet driver is set to write out.csv. Resumes are copied (SvRsm 0) into
    // docs under a generated name in style 3, First Last, with no prefix or suffix.
    const QString csv = dir(QStringLiteral("out.csv"));
    const auto d = sampleDrv(QStringLiteral("Spreadsheet.prd"), QStringLiteral("Spreadsheet"), csv);
    StCurrDst(1);
    StOptSvRsm(0);
    StOptGnrtNwFlNme(1);
    StOptFrmtFlNme(3);
    StOptPrfx(QString());
    StOptSfx(QString());
    StOptSelLctn(1);
    StOptLctn1Pth(dir(QStringLiteral("docs")));
    StOptPstRsmToNts(1);
    const QString src = file(QStringLiteral("src/cv.txt"), "my resume");
    // Column 12 holds a typed e-mail and 45 the parsed one; 17 and 39 are cells whose values the
    // sheet turns into text; 9 is a status.
    addRow(src, QStringLiteral("cv.txt"),
           {{10, "Ann"}, {11, "Lee"}, {12, "typed@x.org"}, {45, "ann@x.org"}, {17, "7"}, {39, " 1 "}, {9, "Hired"}, {18, ""}},
           QString(), QStringLiteral("Title: x\r\nWelder"));
    addRow(src, QStringLiteral("cv.txt"), {{10, "Bob"}, {17, "many"}, {39, "0"}}, QStringLiteral("call back"));
    ASSERT_EQ(bus->TrnRec({0, 1}, 1), 1);
    EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), 2);
    const QString out = QString::fromUtf8(tltest::readBytes(csv));
    const QStringList lns = out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header line plus one line per row; a leading byte-order mark is removed from the header
    // before it is split into column names.
    ASSERT_EQ(lns.size(), 3) << out.toStdString();
    const QStringList hdr = lns[0].mid(lns[0].startsWith(QChar(0xFEFF)) ? 1 : 0).split(QLatin1Char(','));
    const auto cell = [&](int ln, const QString& col) {
        const qsizetype i = hdr.indexOf(col);
        return i < 0 ? QStringLiteral("<no column %1>").arg(col) : lns[ln].split(QLatin1Char(',')).value(i);
    };
    // The driver's field map gives each field id its column name, so cells are looked up by id
    // rather than by column position.
    const CDstFldMap tags = [&] {
        CDstFldMap m;
        bus->GtDstFldsInMap(m);
        return m;
    }();
    EXPECT_EQ(cell(1, tags.value(1)), QStringLiteral("Ann"));
    // Field 39 takes the parsed e-mail from column 45, not the typed one. Field 82 turns "7" into
    // "7 Years Approx." but passes "many" through, and field 128 gives "Yes" for " 1 " and nothing
    // for "0".
    EXPECT_EQ(cell(1, tags.value(39)), QStringLiteral("ann@x.org")) << "the e-mail as parsed";
    EXPECT_EQ(cell(1, tags.value(82)), QStringLiteral("7 Years Approx."));
    EXPECT_EQ(cell(2, tags.value(82)), QStringLiteral("many"));
    EXPECT_EQ(cell(1, tags.value(128)), QStringLiteral("Yes"));
    EXPECT_EQ(cell(2, tags.value(128)), QString());
    EXPECT_EQ(cell(1, tags.value(77)), QStringLiteral("Hired"));
    EXPECT_EQ(cell(1, tags.value(104)), QStringLiteral("B"));
    // Notes hold the body without its title line for Ann, and the comments for Bob, whose body is
    // empty.
    EXPECT_EQ(cell(1, QStringLiteral("Notes")), QStringLiteral("Welder"));
    EXPECT_EQ(cell(2, QStringLiteral("Notes")).contains(QStringLiteral("call back")), true) << "comments added as notes";
    // The copy is named from the contact's names plus the source's extension, "Ann Lee.txt"; with
    // no last name it is just "Bob.txt".
    EXPECT_EQ(cell(1, QStringLiteral("Attachments")), dir(QStringLiteral("docs/Ann Lee.txt")));
    EXPECT_EQ(tltest::readBytes(dir(QStringLiteral("docs/Ann Lee.txt"))), QByteArray("my resume"));
    EXPECT_TRUE(QFileInfo::exists(dir(QStringLiteral("docs/Bob.txt"))));
}

TEST_F(BusLgcTrnTest, AHomeContactReachesTheVCardWithItsContactBlockAsNotes)
{
    const QString vcf = dir(QStringLiteral("out.vcf"));
    const auto d = sampleDrv(QStringLiteral("Contacts.prd"), QStringLiteral("Contacts"), vcf);
    // Destination option 8 with linked resumes (SvRsm 1) and notes on: the address and e-mail go
    // to the home fields.
    StCurrDst(8);
    StOptSvRsm(1);
    StOptPstRsmToNts(1);
    const QString src = file(QStringLiteral("src/cv.doc"), "x");
    addRow(src, QStringLiteral("cv.doc"), {{10, "Ann"}, {11, "Lee"}, {13, "Springfield"}, {22, "1 Main St"}, {45, "ann@x.org"}});
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    // Folded lines unfolded, as a vCard reader does.
    const QStringList out = QString::fromUtf8(tltest::readBytes(vcf)).replace(QStringLiteral("\r\n "), QString()).split(QStringLiteral("\r\n"));
    // Home variant: the address and e-mail go to the home fields; the notes hold the contact
    // block, and the resume is linked where it lies, not copied.
    EXPECT_TRUE(out.contains(QStringLiteral("ADR;TYPE=home:;;1 Main St;Springfield;;;"))) << out.join('|').toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("EMAIL;TYPE=home:ann@x.org")));
    // With no state or zip in the row, the contact block's city line is "Springfield" alone. Lines
    // are escaped as \n, and the attachment line names the original source, since linked resumes
    // are not copied.
    EXPECT_TRUE(out.contains(QStringLiteral("NOTE:Ann Lee\\n1 Main St\\nSpringfield\\nann@x.org\\n\\nAttachment: ") + src))
        << out.join('|').toStdString();
}

TEST_F(BusLgcTrnTest, AddLinksRenamesTheResumeBeforeTheLinkIsSent)
{
    const auto d = testDrv({});
    // Option 32 with SvRsm 2 asks for a new name before linking; the fake dialog answers "Ann" and
    // accepts.
    StCurrDst(32);
    StOptSvRsm(2);
    const QString src = file(QStringLiteral("src/cv.final.doc"), "resume");
    file(QStringLiteral("src/Ann.doc"), "another file");
    addRow(src, QStringLiteral("cv.final.doc"), {{10, "Ann"}});
    wnds.nwSvAs = QStringLiteral("Ann");
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    // The dialog receives three items, the file name's part before its first dot, the extension
    // and the title.
    EXPECT_EQ(wnds.dlgArgs, (QStringList{"item 1", "item 2", "item 6", "cv", ".doc", "Talentra - Add Links"}));
    // Ann.doc already exists, so the resume is renamed to Ann1.doc. The row's path column 37 and
    // short-path column 27 follow the new name, and the attachment is sent as its UTF-8 byte
    // length followed by the path.
    const QString nw = dir(QStringLiteral("src/Ann1.doc"));
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(tltest::readBytes(nw), QByteArray("resume"));
    EXPECT_EQ(tltest::readBytes(dir(QStringLiteral("src/Ann.doc"))), QByteArray("another file")) << "never overwritten";
    EXPECT_EQ(rws->GtClTxt(0, 37), nw);
    EXPECT_EQ(rws->GtClTxt(0, 27), CUtls::GtShrtPth(nw));
    EXPECT_TRUE(drvLog().contains(QStringLiteral("SetAttachment %1 %2").arg(nw.toUtf8().size()).arg(nw)));
    EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), 1);

    // Cancelled: nothing sent, the row not marked.
    wnds.l.clear();
    // When the dialog is cancelled TrnRec still returns 1, but nothing is marked.
    wnds.dlgOk = false;
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    EXPECT_TRUE(wnds.only(QStringLiteral("mark")).isEmpty());
}

TEST_F(BusLgcTrnTest, NotesWithoutACurrentContactStopTheTransfer)
{
    // NoContact=1 makes the driver report no current contact under option 16; a box with flag 1 is
    // shown once, with the modal flag up.
    const auto d = testDrv({QStringLiteral("NoContact=1")});
    StCurrDst(16);
    addRow(QString(), QString(), {{10, "Ann"}}, QString(), QStringLiteral("text"));
    addRow(QString(), QString(), {{10, "Bob"}});
    ASSERT_EQ(bus->TrnRec({0, 1}, 1), 1);
    EXPECT_EQ(wnds.only(QStringLiteral("box")),
              (QStringList{"box 1 Sorry! There is no current contact to attach. Please select a contact and try again."}));
    EXPECT_EQ(wnds.mdlFlgs, (QList<int>{1}));
    // Three GetData calls for the first row and none after, then TrnAbrtFlg is set: the second row
    // is never handled.
    EXPECT_EQ(drvLog().filter(QStringLiteral("GetData")).size(), 3) << "the second row is never asked";
    EXPECT_EQ(GlblSt::TrnAbrtFlg.load(), 1);
}

TEST_F(BusLgcTrnTest, AddNotesSendsTheResumeTextToTheCurrentContact)
{
    const auto d = testDrv({});
    StCurrDst(16);
    addRow(QString(), QString(), {{10, "Ann"}}, QString(), QStringLiteral("Welder") + kEod + QStringLiteral("rest"));
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    // The notes are the body up to the end-of-document marker, sent with their length (6 for
    // "Welder"); no attachment goes with them.
    EXPECT_TRUE(drvLog().contains(QStringLiteral("SetNotes 6 Welder")));
    EXPECT_TRUE(drvLog().filter(QStringLiteral("SetAttachment")).isEmpty());
    EXPECT_EQ(wnds.dlgArgs.value(5), QStringLiteral("Talentra - Add Notes"));
}

TEST_F(BusLgcTrnTest, MappedUserFieldsFixedTextsAndASecondNoteReachTheDriver)
{
    const auto d = testDrv({});
    StCurrDst(1);
    CBusLgc* mp = bus;
    // StFldUiSts maps a grid column to a destination field id: column 28 to 200, 29 to 59 and 30
    // to 201.
    mp->StFldUiSts(28, QStringLiteral("Skills"), 200);
    mp->StFldUiSts(29, QStringLiteral("Second note"), 59);
    mp->StFldUiSts(30, QStringLiteral("Empty"), 201);
    // StFldInf gives a field a fixed text and a column. Field 200 already takes column 28, so its
    // fixed text is not used; 301's placeholder text is replaced by column 13; 302 has no text;
    // field 1 is not a user field, so its text is ignored.
    mp->StFldInf(200, QStringLiteral("Skills"), QStringLiteral("ignored: the column gives it"), -1);
    mp->StFldInf(300, QStringLiteral("Source"), QStringLiteral("Talentra"), -1);
    mp->StFldInf(301, QStringLiteral("Town"), QStringLiteral("-click here to map-"), 13);
    mp->StFldInf(302, QStringLiteral("Nothing"), QString(), 0);
    mp->StFldInf(1, QStringLiteral("First Name"), QStringLiteral("not a user field"), -1);
    addRow(QString(), QString(), {{10, " Ann "}, {13, "Springfield"}, {28, "Welding"}, {29, "met at the fair"}},
           QStringLiteral("call back"));
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    const QStringList lg = drvLog();
    // The first name is trimmed, empty column 30 sends no 201, and 302 is absent. The fields go in
    // id order, each as id=value joined by '|'.
    EXPECT_EQ(lg.filter(QStringLiteral("SetAllData")),
              (QStringList{"SetAllData 6 1=Ann|13=Springfield|104=B|200=Welding|300=Talentra|301=Springfield"}));
    // The comments and then the second note go to the new contact after it was completed.
    EXPECT_EQ(drvLog().filter(QStringLiteral("SetNotes")), (QStringList{"SetNotes 9 call back", "SetNotes 15 met at the fair"}));
    // The user field mapping is cleared and a new map file created and loaded, so the fields set
    // here do not remain in the business object.
    mp->UsFldsRmvUiStsInfo();
    mp->CrtNLdMapFle(dir(QStringLiteral("clean.map")));
}

TEST_F(BusLgcTrnTest, AMailBodyFileTakesTheCandidatesNameWithoutReplacingAnother)
{
    const QString body = file(QStringLiteral("src/tl_body3.txt"), "body");
    const QString other = file(QStringLiteral("src/Ann Lee.txt"), "another candidate");
    CQueueRec rec;
    // The record's file path is the mail body file; columns 10 and 11 supply first and last name.
    rec.StFld(CQueueRec::kFlPth, body);
    rec.StFld(10, QStringLiteral("Ann"));
    rec.StFld(11, QStringLiteral("Lee/../../x"));
    bus->ChkNChngFlNme(rec);
    // The body is renamed to "First Last" plus its extension, with the slashes in the last name
    // dropped ("Lee/../../x" gives "Lee....x"), so the new file stays in the same folder; the old
    // file is gone.
    EXPECT_EQ(rec.GtFld(CQueueRec::kFlPth).toStdString(), dir(QStringLiteral("src/Ann Lee....x.txt")).toStdString());
    EXPECT_FALSE(QFileInfo::exists(body));

    const QString body2 = file(QStringLiteral("src/tl_body4.txt"), "body 2");
    rec.StFld(CQueueRec::kFlPth, body2);
    rec.StFld(11, QStringLiteral("Lee"));
    bus->ChkNChngFlNme(rec);
    // "Ann Lee.txt" belongs to another file, so the new body takes "Ann Lee1.txt" and the existing
    // file keeps its content.
    EXPECT_EQ(rec.GtFld(CQueueRec::kFlPth), dir(QStringLiteral("src/Ann Lee1.txt")));
    EXPECT_EQ(tltest::readBytes(other), QByteArray("another candidate"));
    EXPECT_EQ(tltest::readBytes(dir(QStringLiteral("src/Ann Lee1.txt"))), QByteArray("body 2"));

    // A body that cannot be copied stays where it is, under its own name.
    const QString stuck = dir(QStringLiteral("src/tl_body5.txt"));
    // A body path that is a directory cannot be copied; the record keeps its path, the directory
    // stays, and no "Ann Lee2.txt" is left from the attempt.
    ASSERT_TRUE(QDir().mkpath(stuck));
    rec.StFld(CQueueRec::kFlPth, stuck);
    bus->ChkNChngFlNme(rec);
    EXPECT_EQ(rec.GtFld(CQueueRec::kFlPth), stuck);
    EXPECT_TRUE(QFileInfo(stuck).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir(QStringLiteral("src/Ann Lee2.txt")))) << "no reserved name left behind";
}

// Resumes the document setup copies for a destination driver and could not: the records
// still go, without them, and the failures are counted into the folder transfer's one box, at
// once for the Transfer command and when a direct run's transfer ends.
TEST_F(BusLgcTrnTest, ResumeCopiesADriverTransferCouldNotMakeShowTheFailureBox)
{
    const auto d = testDrv({});
    // Copy resumes (SvRsm 0) under their own names into docs, with a driver as destination.
    StCurrDst(1);
    StOptSvRsm(0);
    StOptGnrtNwFlNme(0);
    StOptSelLctn(1);
    const QString docs = dir(QStringLiteral("docs"));
    StOptLctn1Pth(docs);
    // Rows 0 and 2 name a folder where the resume should be: it exists, but cannot be copied.
    const auto src = [&](const QString& nme, bool bad) {
        if (!bad) return file(QStringLiteral("src/") + nme, "resume");
        EXPECT_TRUE(QDir().mkpath(dir(QStringLiteral("src/") + nme)));
        return dir(QStringLiteral("src/") + nme);
    };
    QList<int> rows;
    for (int i = 0; i < 3; ++i)
        rows << addRow(src(QStringLiteral("r%1.doc").arg(i), i != 1), QStringLiteral("r%1.doc").arg(i), {{10, QStringLiteral("N%1").arg(i)}});
    // The failed copies do not stop the records: all three are sent and marked, and only r1 gets
    // an attachment and a file in docs. A single box counts 2 of 3 against docs.
    ASSERT_EQ(bus->TrnRec(rows, 1), 1);
    const QStringList boxes = wnds.only(QStringLiteral("box"));
    const QString boxPfx = QStringLiteral("box 0 2 of 3 resumes could not be copied to %1: ").arg(docs);
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes[0].startsWith(boxPfx)) << boxes[0].toStdString();
    EXPECT_GT(boxes[0].size(), boxPfx.size()) << "a reason is given";
    EXPECT_EQ(wnds.mdlFlgs.value(0), 1);
    EXPECT_EQ(drvLog().filter(QStringLiteral("SetAllData")).size(), 3);
    EXPECT_EQ(drvLog().filter(QStringLiteral("SetAttachment")).size(), 1);
    EXPECT_EQ(QDir(docs).entryList(QDir::Files), (QStringList{"r1.doc"}));
    EXPECT_EQ(wnds.only(QStringLiteral("mark")).size(), 3) << "the records themselves were taken";

    // A direct run: one row per call, one box when the run's transfer ends.
    wnds.l.clear();
    StShwGrdBfrTrnsfr(0);
    GlblSt::ExpItmCnt = 3;
    for (int i = 0; i < 3; ++i) {
        while (rws->GtRwCnt() > 0) rws->DelRw(0);
        addRow(src(QStringLiteral("d%1.doc").arg(i), i != 1), QStringLiteral("d%1.doc").arg(i));
        // In a direct run each call returns 1 even when its copy fails, because the record itself
        // was taken; the box waits for the run's end and is shown only once.
        EXPECT_EQ(bus->TrnRec({0}, 0), 1);
    }
    EXPECT_TRUE(wnds.only(QStringLiteral("box")).isEmpty()) << "no box while the run goes on";
    bus->InvEdTrnNClsStsDlg(1);
    const QStringList drct = wnds.only(QStringLiteral("box"));
    ASSERT_EQ(drct.size(), 1);
    EXPECT_TRUE(drct[0].startsWith(QStringLiteral("box 0 2 of 3 resumes could not be copied to %1: ").arg(docs))) << drct[0].toStdString();
    bus->InvEdTrnNClsStsDlg(1);
    EXPECT_EQ(wnds.only(QStringLiteral("box")).size(), 1) << "reported once";
}

TEST_F(BusLgcTrnTest, ACopyForARecordTheDriverSkippedIsNotLeftBehind)
{
    // The driver skips the first record (-3) and completes the second; both rows point at the same
    // source.
    const auto d = testDrv({QStringLiteral("SetAllDataSeq=-3,1")});
    StCurrDst(1);
    StOptSvRsm(0);
    StOptGnrtNwFlNme(0);
    StOptSelLctn(1);
    StOptLctn1Pth(dir(QStringLiteral("docs")));
    const QString src = file(QStringLiteral("src/cv.doc"), "resume");
    addRow(src, QStringLiteral("cv.doc"), {{10, "Ann"}});
    addRow(src, QStringLiteral("cv.doc"), {{10, "Bob"}});
    ASSERT_EQ(bus->TrnRec({0, 1}, 1), 1);
    // The skipped row's copy went again, so the taken row's copy got the plain name.
    const QString cpy = dir(QStringLiteral("docs/cv.doc"));
    // The skipped row's copy is removed, so the second row's copy takes the plain name cv.doc. The
    // attachment length here is a character count, which matches the byte count only because the
    // path is ASCII.
    EXPECT_EQ(QDir(dir(QStringLiteral("docs"))).entryList(QDir::Files), (QStringList{"cv.doc"}));
    EXPECT_EQ(drvLog().filter(QStringLiteral("SetAttachment")), (QStringList{QStringLiteral("SetAttachment %1 %2").arg(cpy.size()).arg(cpy)}));
    // Linked, the row's own resume is what the driver gets, and it is never removed.
    StOptSvRsm(1);
    const auto d2 = testDrv({QStringLiteral("SetAllData=-3")});
    ASSERT_EQ(bus->TrnRec({0}, 1), 1);
    EXPECT_TRUE(QFileInfo::exists(src));
}

// ---- Transfer options of the destination ----------------------------------------------------

namespace {
struct FakeLnkOptWnds : CLnkOptWnds {
    int ans = 1;
    int runs = 0;
    QWidget* GtMnWnd() const override { return nullptr; }
    int RunDstFldrDlg(CBusLgc&) override { return ++runs, ans; }
};
}  // namespace

TEST_F(BusLgcTrnTest, TransferOptionsRunTheFolderDialogOrTheDriversOwnSetup)
{
    // This local wnds hides the fixture's fake transfer windows for the rest of the test.
    FakeLnkOptWnds wnds;
    bus->StLnkOptWnds(&wnds);
    // Every launch logs its Begin line; the lambda also checks for the expected line when one is
    // given, and returns LnchLnkOptns's result.
    const auto lnch = [&](const char* line) {
        const int r = bus->LnchLnkOptns(nullptr);
        EXPECT_TRUE(log().contains(QStringLiteral(" -- Busn -- LnchLnkOptns -- Begin -- "))) << r;
        if (line) {
            EXPECT_TRUE(log().contains(QString::fromLatin1(line))) << line;
        }
        return r;
    };

    // A negative index refuses before any dialog runs.
    GlblSt::CurDstDrvIdx = -1;
    EXPECT_EQ(lnch(" -- Busn -- LnchLnkOptns -- INVALID Dest index -- "), 0);
    EXPECT_EQ(wnds.runs, 0);

    useFolders();
    // For folders the dialog runs; a save gives 2 and a cancel gives 0 with a logged line, and the
    // dialog has then run twice.
    EXPECT_EQ(lnch(nullptr), 2) << "saved";
    wnds.ans = 0;
    EXPECT_EQ(lnch(" -- Busn -- LnchLnkOptns -- User Cancelled link options of folders. -- "), 0);
    EXPECT_EQ(wnds.runs, 2);

    auto drv = testDrv({});
    drv->StPrprd(0);
    // The sizes taken before the launch let the checks read only the log text and driver calls
    // that this launch adds.
    const qsizetype before = log().size();
    const qsizetype calls0 = drvLog().size();
    EXPECT_EQ(lnch(nullptr), 1);
    EXPECT_EQ(wnds.runs, 2) << "a product driver runs its own setup";
    // A product driver runs its own setup instead of the folder dialog: prepared, parented, set up
    // and ended in that order, with the field-tag menu flag raised.
    EXPECT_EQ(drvLog().mid(calls0).filter(QRegularExpression(QStringLiteral("^(SetQueryEx|nvSetParentHwnd|DoSetupEx|TxEnd)"))),
              (QStringList{QStringLiteral("SetQueryEx Talentra Pro v5.0 0"), QStringLiteral("nvSetParentHwnd 0 0"),
                           QStringLiteral("DoSetupEx Talentra Pro v5.0 1"), QStringLiteral("TxEnd")}))
        << "prepared, parented, set up and ended";
    EXPECT_EQ(GlblSt::FldTgMnuFlg.load(), 1) << "the field-tag menu is built for the driver again";
    const QString lg = log().mid(before);
    const qsizetype strt = lg.indexOf(QStringLiteral(" -- Busn -- LnchLnkOptns -- Called Setup Launcher Started -- "));
    const qsizetype end = lg.indexOf(QStringLiteral(" -- Busn -- LnchLnkOptns -- Called Setup Launcher Ended -- "));
    const qsizetype dn = lg.indexOf(QStringLiteral(" -- Busn -- LnchLnkOptns -- Ended -- "));
    // The started, ended and closing log lines must appear in that order.
    EXPECT_TRUE(strt >= 0 && strt < end && end < dn) << qPrintable(lg);

    // Index 5 is beyond the one driver and the folder slot, so no driver is found and 0 is
    // returned.
    GlblSt::CurDstDrvIdx = 5;  // beyond the folders: no such driver
    EXPECT_EQ(lnch(" -- Busn -- LnchLnkOptns -- Driver pointer is INVALID -- "), 0);
    bus->StLnkOptWnds(nullptr);
}

// ---- A saved set opened again -----------------------------------------------------------------

// Rows grabbed as a run adds them (the real parser), transferred, saved in the store and opened
// again through its real load: the new set gives the preview's contact block and each
// destination exactly what the grabbed rows gave them, the e-mail address among them.
TEST_F(BusLgcTrnTest, AReopenedSavedSetGivesThePreviewAndTheDestinationsWhatTheGrabbedRowsGave)
{
    // The real parser factory and file types are set up so rows are grabbed as a run adds them.
    // Unwire clears the store's business link at scope exit, even on an early ASSERT return.
    GtPrsrFctry()->Init();
    StChkFlTypArr({2, 4, 8, 16, 32, 128});
    CTlStrAcc& st = *GtTlStrAccPtr();
    ASSERT_EQ(st.ChkNCrtTlStrDb(), 1);  // as the program's start makes it
    st.StBusSvc(bus);
    struct Unwire {
        CTlStrAcc& st;
        ~Unwire() { st.StBusSvc(nullptr); }
    } unwire{st};
    const struct {
        const char* fl;
        const char* eml;
    } grbd[] = {{"r01_classic.txt", "mthompson@mailbox.net"}, {"r02_caps_pipes.txt", "sarah.kowalski@inboxmail.com"}};
    // Each fixture resume is copied into src, parsed with PrcResmDta and added to the grid; both
    // calls must return 1.
    for (const auto& g : grbd) {
        const QString pth = dir(QStringLiteral("src/")) + QLatin1String(g.fl);
        ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/")) + QLatin1String(g.fl), pth));
        CQueueRec rec;
        rec.StRunCtx(bus->GtRunCtx());
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        ASSERT_EQ(bus->PrcResmDta(rec), 1) << log().toStdString();
        ASSERT_EQ(bus->AdResDtaToGrd(rec), 1) << log().toStdString();
    }
    // The current grid is looked up again on each use because loading a saved set may replace it.
    const auto curRws = [] { return GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr(); };
    ASSERT_EQ(curRws()->GtRwCnt(), 2);

    // What the preview's contact block shows of each row: field id and text.
    const auto prvw = [&] {
        std::vector<std::string> out;
        for (int rw = 0; rw < curRws()->GtRwCnt(); ++rw) {
            QStringList cells;
            curRws()->GtRw(rw, cells);
            QString inf;
            CFrmDtaMap mp;
            bus->GtFrmDta(inf, cells, mp, 1);
            QStringList flds;
            for (auto it = mp.cbegin(); it != mp.cend(); ++it) flds << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
            out.push_back(flds.join(QLatin1Char('|')).toStdString());
        }
        return out;
    };
    // Both rows to the spreadsheet (business fields) and to the contacts file (home fields,
    // with the contact block as notes); what each destination's file gained.
    const QString csv = dir(QStringLiteral("out.csv"));
    const QString vcf = dir(QStringLiteral("out.vcf"));
    const auto xls = sampleDrv(QStringLiteral("Spreadsheet.prd"), QStringLiteral("Spreadsheet"), csv);
    const auto cnt = sampleDrv(QStringLiteral("Contacts.prd"), QStringLiteral("Contacts"), vcf);
    StOptSvRsm(1);
    // Both rows go first to the spreadsheet (driver 0, option 1, notes off) and then to the
    // contacts file (driver 1, option 8, notes on). Each output file must only grow, and the
    // appended bytes are kept per destination.
    const auto trnsfr = [&] {
        QList<QByteArray> gnd;
        for (const auto& [drv, out, dst, nts] : {std::tuple{0, csv, 1, 0}, std::tuple{1, vcf, 8, 1}}) {
            const QByteArray bfr = tltest::readBytes(out);
            GlblSt::CurDstDrvIdx = drv;
            StCurrDst(dst);
            StOptPstRsmToNts(nts);
            EXPECT_EQ(bus->TrnRec({0, 1}, 1), 1);
            const QByteArray aftr = tltest::readBytes(out);
            EXPECT_TRUE(aftr.startsWith(bfr));
            gnd << aftr.mid(bfr.size());
        }
        return gnd;
    };
    const std::vector<std::string> prvwBfr = prvw();
    const QList<QByteArray> bfr = trnsfr();
    ASSERT_EQ(prvwBfr.size(), 2u);
    // Field 39 of each row's preview holds that row's e-mail.
    for (int rw = 0; rw < 2; ++rw) EXPECT_NE(prvwBfr[rw].find(std::string("39=") + grbd[rw].eml), std::string::npos);
    ASSERT_EQ(bfr.size(), 2);
    // Each vCard contributes one home e-mail line, so two transferred rows give two.
    EXPECT_EQ(bfr[1].count("\r\nEMAIL;TYPE=home:"), 2) << bfr[1].toStdString();
    // The spreadsheet's header line came with its first rows.
    const QByteArray csvRws = bfr[0].mid(bfr[0].indexOf("\r\n") + 2);
    EXPECT_TRUE(csvRws.contains(grbd[0].eml) && csvRws.contains(grbd[1].eml)) << csvRws.toStdString();

    // The set is saved under a name and loaded back through the store; the reloaded rows must give
    // the same preview and append the same bytes to each file.
    ASSERT_EQ(st.SaveSearchResultsInDB(QStringLiteral("H2 set"), QStringLiteral("d"), QString(), nullptr), 1) << log().toStdString();
    ASSERT_EQ(st.LdSrchRes(QStringLiteral("H2 set"), nullptr), 1) << log().toStdString();
    ASSERT_EQ(curRws()->GtRwCnt(), 2);
    EXPECT_EQ(prvw(), prvwBfr);
    const QList<QByteArray> aftr = trnsfr();
    ASSERT_EQ(aftr.size(), 2);
    EXPECT_EQ(aftr[0].toStdString(), csvRws.toStdString());
    EXPECT_EQ(aftr[1].toStdString(), bfr[1].toStdString());

    // A row whose resume is gone since the save opens without a resume text of its own: never
    // with the text of the row whose message took its old number in the new set.
    ASSERT_TRUE(QFile::remove(dir(QStringLiteral("src/r01_classic.txt"))));
    ASSERT_EQ(st.LdSrchRes(QStringLiteral("H2 set"), nullptr), 1);
    ASSERT_EQ(curRws()->GtRwCnt(), 2);
    EXPECT_EQ(bus->GtCmtRResByIdx(0, CBusLgc::kSelRsm).toStdString(), std::string());
    EXPECT_TRUE(bus->GtCmtRResByIdx(1, CBusLgc::kSelRsm).contains(QStringLiteral("Kowalski"), Qt::CaseInsensitive));
    EXPECT_EQ(prvw(), prvwBfr);
}

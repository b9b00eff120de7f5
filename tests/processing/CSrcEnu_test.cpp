// The source enumeration on the fake desktop: the dispatch on the grab source, the selected
// text, files and folders with their refusals, the result-data list and the drivers of a
// window title.
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDrvLst.h"
#include "FakeDesktop.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "processing/CSrcEnu.h"
#include "processing/CEpnMnuMp.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Fake host that records what the enumeration asks of it: steps go into log as short words,
// message boxes go into boxes as "owner:text", and the answers come from the public fields below,
// which each test sets before calling the enumeration.
class FkHst : public CSrcEnuHst {
public:
    bool HsMnWnd() override { return true; }
    // Answers with the tool field, so a test can make the tool window absent.
    bool HsToolWnd() override { return tool; }
    void BrngToolWndFrnt() override { log << QStringLiteral("tool front"); }
    void BrngMnWndFrnt() override { log << QStringLiteral("main front"); }
    // The owner argument is kept in front of the text, so the expected boxes tell the main-window
    // prompts (0) from the tool-window ones (1), as in "1:Please select resume folder(s) to
    // Grab.".
    void MsgBx(const QString& txt, int own) override { boxes << QStringLiteral("%1:%2").arg(own).arg(txt); }
    void OnGrbCmplt() override { log << QStringLiteral("complete"); }
    void StStsTxt(const QString& txt, int) override { status = txt; }
    int AllGrdStrGrbPrc(int, int) override { log << QStringLiteral("prepare"); return 1; }
    int DelCurEmptGrdDb(int) override { log << QStringLiteral("drop"); return 1; }
    int GtDstDrvCnt() override { return 2; }
    // QStringList::value gives an empty string for an index outside dstFldrs, so an unset index
    // reads as no folder.
    QString GtDstFldrByIdx(int idx) override { return dstFldrs.value(idx); }
    // Only positions listed in fldrItms count as folder items; with the list empty, none do.
    int IsEpnFldrItm(int pos) override { return fldrItms.contains(pos) ? 1 : 0; }
    int GtEpnDrvIdx(int pos) override { return pos; }
    QString GtPpdWndNme(CDriver& drv) override { return drv.GtTtl(); }
    // Logs "e-mail" and the link name before onStrt runs and before it answers, so the log shows
    // the attempt even when the start is refused (epnStrt 0 or -1).
    int StrtEpnDrv(CDriver& drv) override
    {
        log << QStringLiteral("e-mail ") + drv.GtLnkNme();
        if (onStrt) onStrt();
        return epnStrt;
    }
    // Tests add drivers here; the drivers are freed by the tests themselves, either with delete or
    // through their own unique_ptr vector.
    CDrvLst* GtCapSrcLst() override { return &capLst; }
    // No page parser runs here.
    QObject* GtDrvDtaWnd() override { return nullptr; }
    WndId GtMnWndHnd() override { return 0; }
    void ShWtCrsr(bool) override {}
    void ShMnWndFrmTl() override {}
    void ClrTlKwdNFcsMn() override {}
    void ShCurGrdDb() override {}

    bool tool = true;
    int epnStrt = 1;  // StrtEpnDrv's answer
    std::function<void()> onStrt;  // what happens while the driver's start waits
    QStringList log, boxes, dstFldrs;
    QString status;
    QList<int> fldrItms;
    CDrvLst capLst;
};

// Minimal source driver whose kind, link name and title come from the constructor; only these
// three values vary between the drivers the tests add.
class FkDrv : public CDriver {
public:
    FkDrv(int knd, const QString& lnk, const QString& ttl)
    {
        StKnd(knd);
        StLnkNme(lnk);
        StTtl(ttl);
    }
    int PreLoad(const QString&) override { return -1; }
    int Load(const QString&) override { return 1; }
    int IsSrc() override { return 1; }
    int IsDst() override { return 0; }
    int Prpr() override { return 1; }
    int Unld() override { return 1; }
};

// The members are initialised in declaration order, so dsk, hst, mgr and det already exist when
// enu is built with references to them.
class SrcEnuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Global flags set by one test would otherwise leak into the next, so they are reset
        // before and after each test.
        GlblSt::Rst();
        // Grid-first is on by default here; in the same-folder test, the row with this on is not
        // refused, so other file grabs never hit that refusal.
        StShwGrdBfrTrnsfr(1);
    }
    void TearDown() override { GlblSt::Rst(); }

    // Drains the input queue and returns each record's file path in pop order; the queue is empty
    // afterwards, so a later call sees only records queued since.
    QStringList Queued()
    {
        QStringList out;
        CQueueRec r;
        while (mgr.GtInQ().Pop(r) == 1) out << r.GtFld(CQueueRec::kFlPth);
        return out;
    }
    WndId FileManager(const QStringList& paths)
    {
        QByteArray uris;
        for (const QString& p : paths) uris += QUrl::fromLocalFile(p).toEncoded() + "\r\n";
        auto w = FakeDesktop::Window::of(QStringLiteral("Thunar"), true);
        w.selection = {{QStringLiteral("text/uri-list"), uris}};
        const WndId id = dsk.addWindow(w);
        GlblSt::TrgtWnd = id;
        return id;
    }
    // Creates the parent folders first, then a small file; a failed open stops only this helper,
    // not the calling test.
    static void Touch(const QString& p)
    {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resume");
    }

    FakeDesktop dsk;
    FkHst hst;
    CQueueMgr mgr;
    CActvWndDet det;
    CSrcEnu enu{dsk, hst, mgr, det};
    QTemporaryDir tmp;
};
}  // namespace

TEST_F(SrcEnuTest, DispatchOnTheGrabSource)
{
    struct Row {
        int src;
        const char* want;   // first host step or message
    };
    // Each grab source is paired with the first message box, or else the first "page" or "e-mail"
    // log step; an empty string means neither happened.
    const Row rows[] = {
        {15500, "0:Please select contact information to Grab."},
        {15501, "0:Please select contact information to Grab."},
        {15503, "0:Please select resume(s) to Grab."},
        {15504, "1:Please select resume folder(s) to Grab."},
        {15551, "0:Open search engine window for Talentra to retrieve search results and try again!"},
        {15601, "0:Open search engine window for Talentra to retrieve search results and try again!"},
        {15625, "e-mail first"}, {15675, ""},  // no driver at position 50: nothing started
        {15502, ""}, {15550, ""}, {15602, ""}, {15624, ""}, {15676, ""},
    };
    // One e-mail driver at position 0, so source 15625 (15625 + 0) reaches it and 15675 (position
    // 50) finds none.
    hst.capLst.Ad(new FkDrv(CDriver::kEpn, QStringLiteral("first"), {}));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.src);
        hst.log.clear();
        hst.boxes.clear();
        StKwdStr(QStringLiteral("java"));
        GlblSt::PpdSnglFlg = 1;
        // The page-parser sources are 15551 to 15601.
        const bool ppdSrc = r.src >= 15551 && r.src <= 15601;
        // The page-file mark flips with every run, whatever the run was before.
        GlblSt::PpdFlRunFlg = ppdSrc ? 0 : 1;
        StGrbSrc(r.src);
        EXPECT_EQ(enu.BgEnuPrc(), 1);
        EXPECT_EQ(GlblSt::PpdFlRunFlg.load(), ppdSrc ? 1 : 0);
        // value(0) on an empty filter gives an empty string, which matches the rows that expect
        // nothing.
        const QString got = !hst.boxes.isEmpty() ? hst.boxes.first()
                            : hst.log.filter(QRegularExpression(QStringLiteral("page|e-mail"))).value(0);
        EXPECT_EQ(got, QLatin1String(r.want));
        const bool ppd = r.src >= 15551 && r.src <= 15601;
        // The keyword set above is cleared only by a page-parser grab.
        EXPECT_EQ(GtKwdStr().isEmpty(), ppd);
        // Known sources are 15500 to 15504 without 15502, the page range, and 15625 to 15675. Only
        // known non-page sources clear PpdSnglFlg: 15503 leaves 0, while 15502 or 15551 leave 1.
        const bool known = ppd || (r.src >= 15500 && r.src <= 15504 && r.src != 15502) || (r.src >= 15625 && r.src <= 15675);
        EXPECT_EQ(GlblSt::PpdSnglFlg.load(), (known && !ppd) ? 0 : 1);
    }
    // Frees the driver made with new above.
    delete hst.capLst.GtDrv(0);
}

// An e-mail grab whose driver does not start (or is not there) ends its run at once; a started
// one is left to its driver thread. A run that ended while the driver's start waited (Stop), or
// no run at all, is not completed again.
TEST_F(SrcEnuTest, AnEMailDriverThatDoesNotStartEndsTheRun)
{
    // The single e-mail driver sits at position 0 with link name "first", so 15625 starts it and
    // 15675 has no driver.
    hst.capLst.Ad(new FkDrv(CDriver::kEpn, QStringLiteral("first"), {}));
    struct Row {
        const char* name;
        int src, strt;
        QStringList want;
    };
    const Row rows[] = {
        {"started", 15625, 1, {"prepare", "e-mail first"}},
        {"refused", 15625, 0, {"prepare", "e-mail first", "drop", "complete"}},
        {"no table", 15625, -1, {"prepare", "e-mail first", "drop", "complete"}},
        {"no driver", 15675, 1, {"prepare", "drop", "complete"}},
        {"refused after its run ended", 15625, 0, {"prepare", "e-mail first"}},
        {"no run open", 15625, 0, {"prepare", "e-mail first"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hst.log.clear();
        hst.epnStrt = r.strt;
        StGrbSrc(r.src);
        // The Grab's run; the driver's start ends it (a Stop during its wait), or none opened.
        const std::uint64_t run = mgr.OpnRunEnd();
        const std::string nm = r.name;
        // Claiming the run while StrtEpnDrv waits stands for a Stop during the driver's start, so
        // the refused start must not drop and complete again.
        if (nm == "refused after its run ended") hst.onStrt = [&] { mgr.ClmRunEnd(run); };
        // Claimed before the grab, so there is no open run to end.
        if (nm == "no run open") mgr.ClmRunEnd(run);
        EXPECT_EQ(enu.BgEnuPrc(), 1);
        // The lambda holds run by reference, and run goes out of scope after this row, so it is
        // cleared here.
        hst.onStrt = nullptr;
        EXPECT_EQ(hst.log, r.want);
    }
    delete hst.capLst.GtDrv(0);
}

// The grabbed text is kept byte for byte as the clipboard gave it, in Windows-1252: its line
// breaks, the last one too, and nothing after it; blank text alone gives way to the HTML.
TEST_F(SrcEnuTest, SelectedTextIsKeptAsTheClipboardGaveItAndFallsBackToHtml)
{
    struct Row {
        const char* name;
        QMap<QString, QByteArray> clip;
        const char* file;
        QByteArray bytes;
    };
    // UTF8_STRING is the X11 selection target for UTF-8 text; text/html is the fallback.
    const QString utf8 = QStringLiteral("UTF8_STRING");
    const QString html = QStringLiteral("text/html");
    const Row rows[] = {
        {"ending with a line break", {{utf8, "Jane Doe\nJava (2019 - present)\n"}, {html, "<b>Jane</b>"}}, "TLResume.txt",
         "Jane Doe\nJava (2019 - present)\n"},
        {"without a last line break", {{utf8, "Jane Doe\nJava (2019 - present)"}}, "TLResume.txt", "Jane Doe\nJava (2019 - present)"},
        {"CR LF line breaks", {{utf8, "Jane Doe\r\nJava (2019 - present)\r\n"}}, "TLResume.txt",
         "Jane Doe\r\nJava (2019 - present)\r\n"},
        {"blank lines and spaces around it", {{utf8, "  Jane Doe\n\n"}}, "TLResume.txt", "  Jane Doe\n\n"},
        {"letters of Windows-1252", {{utf8, "Jos\xC3\xA9 M\xC3\xBCller (present)\n"}}, "TLResume.txt",
         "Jos\xE9 M\xFCller (present)\n"},
        {"html only", {{html, " <script>x()</script><b>Jane</b>\n"}}, "TLResume.html", " <script>x()</script><b>Jane</b>\n"},
        {"blank text gives way to the html", {{utf8, " \r\n"}, {html, "<b>Jane</b>"}}, "TLResume.html", "<b>Jane</b>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a new browser window as its target, with the clipboard contents the window
        // gives on select-all.
        auto w = FakeDesktop::Window::of(QStringLiteral("firefox"));
        w.all = r.clip;
        GlblSt::TrgtWnd = dsk.addWindow(w);
        // Cleared first so the check below shows that the grab itself set the no-validation flag.
        GlblSt::NoVldtFlg = 0;
        StGrbSrc(15501);
        enu.BgEnuPrc();
        // The grabbed text lands in TLResume.txt, or TLResume.html when the HTML is used, in the
        // working folder.
        const QString fl = GtUtls()->GtWrkDir() + QLatin1String(r.file);
        EXPECT_EQ(Queued(), QStringList{fl});
        QFile f(fl);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Comparing hex dumps makes a failure show exactly which bytes differ, such as a missing
        // final "\n" or é left as the two UTF-8 bytes instead of 0xE9.
        EXPECT_EQ(f.readAll().toHex(' '), r.bytes.toHex(' '));
        f.close();
        // Removed so the next row cannot pass on a file left by this one.
        QFile::remove(fl);
        EXPECT_EQ(GlblSt::NoVldtFlg.load(), 1);
        EXPECT_EQ(GlblSt::SelTxtGrbFlg.load(), 1);
        // The status reports the running scanned-file count.
        EXPECT_EQ(hst.status, QStringLiteral("%1 File(s) Scanned.").arg(GlblSt::ScndFlCnt.load()));
    }
    // Every row's grab sent the same Home, Ctrl+A, Ctrl+C sequence, so there are seven of them.
    EXPECT_EQ(dsk.keyText().count(QStringLiteral("Home Ctrl+A Ctrl+C")), int(std::size(rows)));
}

TEST_F(SrcEnuTest, SelectedTextRefusals)
{
    // Nothing selected.
    GlblSt::TrgtWnd = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("Gedit")));
    // A window with no clipboard contents: the grab returns 0, prompts in the main window, brings
    // the tool window forward, then drops the empty set and completes.
    EXPECT_EQ(enu.BgnSelAllEnu(), 0);
    EXPECT_EQ(hst.boxes, QStringList{QStringLiteral("0:Please select contact information to Grab.")});
    EXPECT_EQ(hst.log, (QStringList{"tool front", "drop", "complete"}));
    // No X11 display.
    hst.boxes.clear();
    // With the desktop unavailable, the box carries the desktop's own explanation text.
    dsk.setAvailable(false);
    EXPECT_EQ(enu.BgnSelAllEnu(), 0);
    EXPECT_EQ(hst.boxes, QStringList{QStringLiteral("0:") + dsk.unavailableText()});
    EXPECT_TRUE(dsk.unavailableText().contains(QLatin1String("Wayland")));
    // Stopped before the record was queued.
    dsk.setAvailable(true);
    auto w = FakeDesktop::Window::of(QStringLiteral("Gedit"));
    w.all = {{QStringLiteral("UTF8_STRING"), QByteArray("text")}};
    GlblSt::TrgtWnd = dsk.addWindow(w);
    // A Stop before queueing still lets the grab return 1, but no record reaches the queue.
    GlblSt::AbrtFlg = 1;
    EXPECT_EQ(enu.BgnSelAllEnu(), 1);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(SrcEnuTest, SelectedFilesAreQueuedInOrder)
{
    // The selection is not in sorted order, and the files are never created; they are queued by
    // path in the order selected.
    const QStringList fls{tmp.filePath("b.doc"), tmp.filePath("a.pdf")};
    FileManager(fls);
    // Reset so the status text reads exactly 2.
    GlblSt::ScndFlCnt = 0;
    EXPECT_EQ(enu.BgnPcFlsEnu(), 1);
    EXPECT_EQ(Queued(), fls);
    EXPECT_EQ(GlblSt::ExpItmCnt.load(), 2);
    EXPECT_EQ(hst.status, QStringLiteral("2 File(s) Scanned."));
    // The result set is prepared before the main window is brought forward.
    EXPECT_EQ(hst.log, (QStringList{"prepare", "main front"}));
}

// Only the record of a selected-text grab is named after its text: the mark rides on that
// record's own run context, never on the run's shared one or on a flag a later grab could see.
TEST_F(SrcEnuTest, OnlyTheSelectedTextRecordCarriesTheTextMark)
{
    // A shared run context with a keyword is set on the queue manager before the grab.
    auto run = std::make_shared<CRunCtx>();
    run->kwdTxt = QStringLiteral("java");
    mgr.StRunCtx(run);
    auto w = FakeDesktop::Window::of(QStringLiteral("Gedit"));
    w.all = {{QStringLiteral("UTF8_STRING"), QByteArray("Jane Doe")}};
    GlblSt::TrgtWnd = dsk.addWindow(w);
    StGrbSrc(15501);
    enu.BgEnuPrc();
    CQueueRec r;
    ASSERT_EQ(mgr.GtInQ().Pop(r), 1);
    ASSERT_TRUE(r.GtRunCtx());
    // The record gets its own copy of the context with the text mark set, while the manager's
    // shared context stays unmarked.
    EXPECT_EQ(r.GtRunCtx()->selTxt, 1);
    EXPECT_EQ(r.GtRunCtx()->kwdTxt, QStringLiteral("java")) << "the rest of the run's context is kept";
    EXPECT_EQ(mgr.GtRunCtx()->selTxt, 0);

    FileManager({tmp.filePath("b.doc")});
    // A file grab after the text grab must not inherit the mark.
    StGrbSrc(CSrcEnu::kSelFls);
    enu.BgEnuPrc();
    ASSERT_EQ(mgr.GtInQ().Pop(r), 1);
    ASSERT_TRUE(r.GtRunCtx());
    EXPECT_EQ(r.GtRunCtx()->selTxt, 0);
    EXPECT_EQ(GlblSt::SelTxtGrbFlg.load(), 0);
}

TEST_F(SrcEnuTest, SameFolderRefusalOnlyForADirectTransferToThatFolder)
{
    // The destination list holds the source folder and the same path in upper case.
    const QString fldr = tmp.path();
    hst.dstFldrs = {fldr, fldr.toUpper()};
    struct Row {
        const char* name;
        int dstIdx, curDst, grdFrst;
        bool refused;
    };
    // Only the first row is refused: changing the destination index, the current destination or
    // grid-first, each on its own, lets the file through.
    const Row rows[] = {
        {"direct to the same folder", 2, 1, 0, true},
        {"grid first", 2, 1, 1, false},
        {"a product destination", 1, 1, 0, false},
        {"same letters in other case", 2, 2, 0, false},
        {"default transfer folder", 2, 0, 0, false},
    };
    const QString msg = QStringLiteral("0:Source and destination folders are same. Please select different destination folder and try again!");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hst.boxes.clear();
        // A fresh file manager window with one not-yet-created file for each row.
        FileManager({tmp.filePath("x.doc")});
        GlblSt::CurDstDrvIdx = r.dstIdx;
        StCurrDst(r.curDst);
        StShwGrdBfrTrnsfr(r.grdFrst);
        EXPECT_EQ(enu.BgnPcFlsEnu(), r.refused ? 0 : 1);
        EXPECT_EQ(hst.boxes.contains(msg), r.refused);
        // A refused grab queues nothing; an accepted one queues its single file.
        EXPECT_EQ(Queued().size(), r.refused ? 0 : 1);
    }
}

TEST_F(SrcEnuTest, FoldersWalkHiddenFoldersSkipHiddenFilesAndStopAtAnEmptyOne)
{
    const QString one = tmp.filePath("one"), two = tmp.filePath("two"), three = tmp.filePath("three");
    // one holds a visible file, a hidden file and a hidden folder with a nested file; two holds
    // only a hidden file, so it counts as empty; three comes after two.
    Touch(one + "/cv.doc");
    Touch(one + "/.hidden.doc");
    Touch(one + "/.cache/deep/inner.doc");
    Touch(two + "/.only-hidden");
    Touch(three + "/late.doc");
    // Selection order is a missing path, then one, two and three. The missing path queues nothing
    // and raises no box, and the walk stops at two, so three's file is never queued.
    FileManager({tmp.filePath("missing"), one, two, three});
    EXPECT_EQ(enu.BgnPCFlsEnu(), 0);
    QStringList got = Queued();
    // Sorted because the folder walk's order is not the thing being checked.
    got.sort();
    EXPECT_EQ(got, (QStringList{one + "/.cache/deep/inner.doc", one + "/cv.doc"}));
    EXPECT_EQ(hst.boxes, QStringList{QStringLiteral("0:The folder \"%1\" selected is empty.").arg(two)});
    // Files were already queued, so the set is not dropped even though the grab returns 0.
    EXPECT_FALSE(hst.log.contains(QStringLiteral("drop")));
    EXPECT_EQ(hst.log.last(), QStringLiteral("complete"));
    EXPECT_EQ(GlblSt::ExpItmCnt.load(), 2);
}

TEST_F(SrcEnuTest, FolderWalkDoesNotFollowALinkBackUp)
{
    Touch(tmp.filePath("f/a.doc"));
    // f/loop links back to f; the walk must list a.doc once and not loop.
    ASSERT_TRUE(QFile::link(tmp.filePath("f"), tmp.filePath("f/loop")));
    QStringList fls;
    CSrcEnu::GtFlsFrmFldNSbFld(tmp.filePath("f"), fls);
    EXPECT_EQ(fls, QStringList{tmp.filePath("f/a.doc")});
    // An empty path and a plain file are both not folders.
    EXPECT_EQ(CSrcEnu::IsDir(QString()), 0);
    EXPECT_EQ(CSrcEnu::IsDir(tmp.filePath("f/a.doc")), 0);
}

TEST_F(SrcEnuTest, NothingSelectedInTheFileManager)
{
    // An empty selection refuses both the file grab and the folder grab, each dropping and
    // completing on its own.
    FileManager({});
    EXPECT_EQ(enu.BgnPcFlsEnu(), 0);
    EXPECT_EQ(enu.BgnPCFlsEnu(), 0);
    EXPECT_EQ(hst.boxes, (QStringList{"0:Please select resume(s) to Grab.", "1:Please select resume folder(s) to Grab."}));
    EXPECT_EQ(hst.log, (QStringList{"drop", "complete", "drop", "complete"}));
}

TEST_F(SrcEnuTest, ResultDataListKeepsCopies)
{
    CQueueRec r;
    r.StFld(CQueueRec::kFlPth, QStringLiteral("/a"));
    // The list keeps copies: changing r to "/b" afterwards leaves the first entry at "/a".
    enu.AddResDta(r);
    r.StFld(CQueueRec::kFlPth, QStringLiteral("/b"));
    enu.AddResDta(r);
    ASSERT_EQ(enu.GtResDtaCnt(), 2);
    EXPECT_EQ(enu.GtResDtaPtr(0)->GtFld(CQueueRec::kFlPth), QStringLiteral("/a"));
    // Index 2 is one past the end and -1 is below it; both give nullptr instead of failing.
    EXPECT_EQ(enu.GtResDtaPtr(2), nullptr);
    EXPECT_EQ(enu.GtResDtaPtr(-1), nullptr);
    enu.ClrNwSrchWithArr();
    EXPECT_EQ(enu.GtResDtaCnt(), 0);
}

TEST_F(SrcEnuTest, DriverOfAWindowTitle)
{
    // The drivers are owned here; the capture list is given raw pointers.
    std::vector<std::unique_ptr<FkDrv>> drvs;
    auto add = [&](int knd, const char* lnk, const char* ttl) {
        drvs.push_back(std::make_unique<FkDrv>(knd, QLatin1String(lnk), QLatin1String(ttl)));
        hst.capLst.Ad(drvs.back().get());
    };
    add(CDriver::kPpd, "", "");                          // 0: no name from its library
    add(CDriver::kPpd, "Boards", "JobBoard");            // 1
    add(CDriver::kEpn, "Mailbox", "");                   // 2
    add(CDriver::kEpn, "Outlook Express 5.0/6.0", "");   // 3
    // Each e-mail driver's "Email" item as the grab bar numbers it: driver i after k e-mail
    // drivers sits at position i + k.
    EXPECT_EQ(enu.AtDetEPNItm(QStringLiteral("Inbox - MAILBOX")), 15625 + 2);
    // Driver 3 with one e-mail driver before it: 15625 + 3 + 1 = 15625 + 4.
    EXPECT_EQ(enu.AtDetEPNItm(QStringLiteral("Outlook Express")), 15625 + 4);
    EXPECT_EQ(enu.AtDetEPNItm(QStringLiteral("Text editor")), -1);
    // Page-parser ids count from 15551 by driver position; the JobBoard title matches "jobboard"
    // whatever the case at position 1.
    EXPECT_EQ(enu.AtDetPPDItm(QStringLiteral("Results - jobboard - Browser")), 15551 + 1);
    EXPECT_EQ(enu.AtDetPPDItm(QStringLiteral("Text editor")), -1);
    add(CDriver::kEpn, "", "");  // an empty link name matches every title
    // The third e-mail driver: the same id the grab bar's menu gives its "Email" item.
    EXPECT_EQ(enu.AtDetEPNItm(QStringLiteral("Text editor")), 15629 + 2);
    CEpnMnuMp mp;
    // Built from the same list, the menu's fifth item must carry the id just computed and must not
    // be a folder item.
    const QList<CEpnMnuItm> itms = mp.Bld(&hst.capLst);
    ASSERT_EQ(itms.size(), 6);
    EXPECT_EQ(itms[4].id, 15629 + 2);
    EXPECT_EQ(itms[4].fldr, 0);
}

TEST_F(SrcEnuTest, AnEMailGivesARecordPerReadableAttachmentOrOneForItsBody)
{
    // The mail header uses CR LF line ends, and the sender address is later checked in field 58.
    const QString hdr = QStringLiteral("From: Ann Lee <ann@example.com>\r\nTo: jobs@example.com\r\n"
                                       "Subject: My resume\r\nMessage-ID: <m1@example.com>\r\n");
    const QString doc = tmp.filePath("cv.doc"), txt = tmp.filePath("cv.txt");
    // Readable attachments each make a record; pdf and unknown kinds are skipped.
    ASSERT_EQ(enu.StrtPrcEmlNFllpDta(hdr, QStringLiteral("line one\nline two"),
                                     {QStringLiteral("  ") + doc, tmp.filePath("cv.pdf"), tmp.filePath("cv.xyz"), txt}),
              1);
    // Two records are expected, popped in attachment order; the check after them proves there is
    // no third.
    std::vector<CQueueRec> recs(2);
    ASSERT_EQ(mgr.GtInQ().Pop(recs[0]), 1);
    ASSERT_EQ(mgr.GtInQ().Pop(recs[1]), 1);
    EXPECT_TRUE(Queued().isEmpty());
    // The leading spaces given before the .doc path are not part of the queued path.
    EXPECT_EQ(recs[0].GtFld(CQueueRec::kFlPth), doc);
    EXPECT_EQ(recs[1].GtFld(CQueueRec::kFlPth), txt);
    for (const CQueueRec& r : recs) {
        SCOPED_TRACE(r.GtFld(CQueueRec::kFlPth).toStdString());
        EXPECT_EQ(r.GtFld(38), QStringLiteral("1"));
        EXPECT_EQ(r.GtFld(CQueueRec::kAttCnt), QStringLiteral("1"));
        // Field 51 is the file path followed by the » character.
        EXPECT_EQ(r.GtFld(51), r.GtFld(CQueueRec::kFlPth) + QChar(0xBB));
        // Line breaks in the body are shown as <BR>.
        EXPECT_EQ(r.GtFld(49), QStringLiteral("line one<BR>line two"));
        EXPECT_EQ(r.GtFld(55), QStringLiteral("My resume"));
        EXPECT_TRUE(r.GtFld(58).contains(QStringLiteral("ann@example.com")));
    }

    // Nothing readable attached: the body itself goes into a working file of its kind.
    struct Row {
        const char* name;
        QString body;
        QString ext;
        QString shown;
    };
    const Row rows[] = {
        {"plain text", QStringLiteral("Hello\nworld"), QStringLiteral(".txt"), QStringLiteral("Hello<BR>world")},
        {"html", QStringLiteral("<html><body><p>Hi</p></body></html>"), QStringLiteral(".html"),
         QStringLiteral("<html><body><p>Hi</p></body></html>")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only a pdf is attached, which is skipped, so the body itself becomes the single record.
        ASSERT_EQ(enu.StrtPrcEmlNFllpDta(hdr, row.body, {tmp.filePath("cv.pdf")}), 1);
        CQueueRec r;
        ASSERT_EQ(mgr.GtInQ().Pop(r), 1);
        const QString fl = r.GtFld(CQueueRec::kFlPth);
        // The body file is made under TempTransFolder with the tl_body prefix in the working
        // folder.
        EXPECT_TRUE(fl.startsWith(GtUtls()->GtWrkDir() + QStringLiteral("TempTransFolder/tl_body"))) << qPrintable(fl);
        EXPECT_TRUE(fl.endsWith(row.ext)) << qPrintable(fl);
        QFile f(fl);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The body as it came, nothing after it.
        EXPECT_EQ(f.readAll(), row.body.toLatin1());
        EXPECT_EQ(r.GtFld(CQueueRec::kAttCnt), QStringLiteral("1"));
        EXPECT_EQ(r.GtFld(49), row.shown);
        // Exactly one record per mail here; the queue is empty after the pop.
        EXPECT_TRUE(Queued().isEmpty());
    }

    // Stop pressed: nothing is queued and the delivery says so.
    GlblSt::AbrtFlg = 1;
    // With Stop set, the call returns -1 whether or not an attachment is given.
    EXPECT_EQ(enu.StrtPrcEmlNFllpDta(hdr, QStringLiteral("body"), {doc}), -1);
    EXPECT_EQ(enu.StrtPrcEmlNFllpDta(hdr, QStringLiteral("body"), {}), -1);
    EXPECT_TRUE(Queued().isEmpty());
}

// The program's composition answers what its windows ask: each command is driven through the
// window that runs it, on the windows and business logic the application object made, to its
// effect on the result sets, the rows, the transfer status dialog or the desktop.
#include "app/CTalentraApp.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "grid/CGrdCell.h"
#include "grid/CGrdFndDlg.h"
#include "grid/CTLGridView.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "preview/CPrevwHdrBar.h"
#include "preview/CTLPreviewView.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueRec.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"
#include "PumpWait.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kCmdBck = 32831;
constexpr int kCmdFwd = 32832;
constexpr int kCmdNw = 32895;
constexpr int kCmdVrfyAddr = 32868;
constexpr int kCmdFndInGrd = 32878;

class AppSvcsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldDsp = qgetenv("DISPLAY");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        // No desktop to capture from: every grab here ends before it queues anything.
        qunsetenv("DISPLAY");
        DelUtls();
        GlblSt::Rst();
        m_app = std::make_unique<CTalentraApp>();
        ASSERT_EQ(m_app->InitInstance(), 1);
        // The start-up's own posted commands (the grab bar's destination) run first.
        QCoreApplication::processEvents();
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        mn = m_app->GtMnFrm();
        tl = m_app->GtToolDlg();
        ASSERT_NE(mn, nullptr);
        ASSERT_NE(tl, nullptr);
    }
    void TearDown() override
    {
        GtUtls()->StDskOpnFn({});
        m_app->DstryWnds();
        m_app->ExitInstance();
        m_app.reset();
        qputenv("XDG_DATA_HOME", m_oldData);
        if (!m_oldDsp.isNull()) qputenv("DISPLAY", m_oldDsp);
        DelUtls();
        GlblSt::Rst();
    }

    // A result set of the keywords with n rows; row r's first name is the keyword's and r.
    CGrdDb* mkSet(const QString& kwd, int n)
    {
        CGrdDb* db = GtGrdDbFctryPtr()->CrtGrdDB(kwd, 0);
        if (!db) return nullptr;
        CGrdDbStr* str = db->GtGrdDbStr();
        for (int r = 0; r < n; ++r) {
            QStringList f(str->GtClCnt(), QString());
            f[0] = QString::number(r + 1);
            f[10] = kwd + QString::number(r);
            str->AddRw(f);
        }
        return db;
    }
    // A run of its own whose one record is the resume fixture, taken through the worker's two
    // steps: the new row's index, -1 when it made none.
    int grbRw(const QString& fx)
    {
        const QString pth = m_home.filePath(fx);
        if (!QFile::copy(tltest::fixture(QStringLiteral("resumes/") + fx), pth)) return -1;
        GlblSt::GrbBsyFlg = 1;
        const int opnd = bus->AllGrdStrGrbPrc(0, 0);
        GlblSt::GrbBsyFlg = 0;
        if (opnd != 1) return -1;
        CQueueRec rec;
        rec.StRunCtx(bus->GtRunCtx());
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        if (bus->PrcResmDta(rec) != 1 || bus->AdResDtaToGrd(rec) != 1) return -1;
        return bus->GtCurrGridDbRecCnt() - 1;
    }
    // The page the preview shows last.
    QByteArray pg() const { return tltest::readBytes(mn->GtPrvwVw()->GtPgPth()); }
    static QWidget* trnDlg()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QLatin1String("Talentra Transfer")) return w;
        return nullptr;
    }

    std::unique_ptr<CTalentraApp> m_app;
    CBusLgc* bus = nullptr;
    CMainFrame* mn = nullptr;
    CTlDlg* tl = nullptr;

private:
    QTemporaryDir m_home;
    QByteArray m_oldData;
    QByteArray m_oldDsp;
};

}  // namespace

// A newcomer's Grab with nothing to grab, to the first run's direct-transfer destination, twice:
// each says why, and each run's end hides the transfer window it showed and frees the commands.
TEST_F(AppSvcsTest, AnEmptyDirectTransferGrabEndsItsRunEachTime)
{
    ASSERT_EQ(GtShwGrdBfrTrnsfr(0), 0) << "the first run transfers directly";
    ASSERT_NE(trnDlg(), nullptr);
    QStringList boxes;
    bool trnShwnDuringBox = false;
    QTimer tmr;
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            trnShwnDuringBox = trnShwnDuringBox || trnDlg()->isVisible();
            box->done(QMessageBox::Ok);
        }
    });
    tmr.start(10);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        tl->OnGrb();
        QCoreApplication::processEvents();
        EXPECT_FALSE(trnDlg()->isVisible());
        EXPECT_EQ(GlblSt::TrnBsyFlg.load(), 0);
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
        for (int id : {int(CTlDlg::kOptns), int(CTlDlg::kAbt), int(CTlDlg::kExt)}) EXPECT_TRUE(CTlDlg::IsCmdEnbld(id)) << id;
    }
    tmr.stop();
    ASSERT_EQ(boxes.size(), 2) << qPrintable(boxes.join(" | "));
    EXPECT_EQ(boxes[0], boxes[1]) << "the second grab runs as the first, it is not refused";
    EXPECT_TRUE(trnShwnDuringBox) << "the grab to a product shows the transfer window";
}

// Back, Forward and New of the main window move among the result sets, a new grab drops the
// sets ahead of the current one, and Verify Address corrects the row it was asked for.
TEST_F(AppSvcsTest, TheMainWindowsNavigationAndRowCommandsReachTheResultSets)
{
    StShwGrdBfrTrnsfr(1);
    CGrddbFctry* fct = GtGrdDbFctryPtr();
    CGrdDb* java = mkSet(QStringLiteral("java"), 3);
    CGrdDb* sql = mkSet(QStringLiteral("sql"), 5);
    ASSERT_TRUE(java && sql);
    CTLGridView* grd = mn->GtGrdVw();
    ASSERT_NE(grd, nullptr);

    const struct {
        const char* name;
        int cmd, idx;
        const char* kwd;
        int rws;
    } steps[] = {{"back", kCmdBck, 0, "java", 3}, {"forward", kCmdFwd, 1, "sql", 5}, {"back again", kCmdBck, 0, "java", 3}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        EXPECT_TRUE(mn->RunCmd(st.cmd));
        QCoreApplication::processEvents();
        EXPECT_EQ(fct->GtCurIdx(), st.idx);
        EXPECT_EQ(tl->GtKwdTxt(), QString::fromLatin1(st.kwd));
        EXPECT_EQ(grd->GtGrd().GtNumRws(), st.rws);
    }

    // Verify Address on the second row of the java set.
    CGrdDbStr* rws = java->GtGrdDbStr();
    QStringList f;
    ASSERT_EQ(rws->GtRw(1, f), 1);
    f[22] = QStringLiteral("1 Main St");
    f[13] = QStringLiteral("Boston");
    f[14] = QStringLiteral("ma");
    f[15] = QStringLiteral("021081234");
    ASSERT_EQ(rws->RplcRw(1, f), 1);
    GlblSt::PopupRw = 1;
    EXPECT_TRUE(mn->RunCmd(kCmdVrfyAddr));
    EXPECT_EQ(rws->GtClTxt(1, 14), QStringLiteral("MA"));
    EXPECT_EQ(rws->GtClTxt(1, 15), QStringLiteral("02108-1234"));
    CGrdCell cell;
    grd->GtGrd().GtCellIndrct(15, 1, cell);
    EXPECT_EQ(cell.GtTxt(), QStringLiteral("02108-1234")) << "the grid shows the corrected row";

    // File > New on a fresh result set goes to the newest set.
    GlblSt::NwRsFlg = 1;
    EXPECT_TRUE(mn->RunCmd(kCmdNw));
    EXPECT_EQ(fct->GtCurIdx(), 1);
    GlblSt::NwRsFlg = 0;
    EXPECT_TRUE(mn->RunCmd(kCmdBck));
    ASSERT_EQ(fct->GtCurIdx(), 0);

    // A grab with other keywords, its run opened as the main window opens it: the set ahead
    // goes, the new one follows the current one.
    tl->StKwdTxt(QStringLiteral("nurse"));
    GlblSt::GrbBsyFlg = 1;
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);
    GlblSt::GrbBsyFlg = 0;
    ASSERT_EQ(fct->GtGrdDbCnt(), 2);
    EXPECT_EQ(fct->GtGrdDbAt(0), java);
    EXPECT_NE(fct->GtGrdDbAt(1), sql);
    EXPECT_EQ(fct->GtCurIdx(), 1);
}

// A grabbed row's phone has the one form the address library gives it wherever it shows: in
// the grid and on the preview's page right after the grab, and after Back and Forward have
// refilled the set.
TEST_F(AppSvcsTest, AGrabbedRowKeepsOnePhoneFormThroughBackAndForward)
{
    StShwGrdBfrTrnsfr(1);
    StLstSvdVw(2);
    ASSERT_NE(mkSet(QStringLiteral("java"), 1), nullptr);
    const int rw = grbRw(QStringLiteral("r02_caps_pipes.txt"));
    ASSERT_EQ(rw, 0);
    CTLGridView* grd = mn->GtGrdVw();
    ASSERT_EQ(grd->AddNewRecordInGrid(rw + 1), 1);
    const auto phn = [&] {
        CGrdCell c;
        grd->GtGrd().GtCellIndrct(16, rw, c);
        return c.GtTxt();
    };
    const QString want = QStringLiteral("(608) 555-0187");
    EXPECT_EQ(phn(), want) << "right after the grab";
    EXPECT_TRUE(pg().contains(want.toLatin1()));
    for (const int cmd : {kCmdBck, kCmdFwd}) {
        ASSERT_TRUE(mn->RunCmd(cmd));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(GtGrdDbFctryPtr()->GtCurIdx(), 1);
    EXPECT_EQ(phn(), want) << "after Back and Forward";
    EXPECT_TRUE(pg().contains(want.toLatin1()));
}

// After Verify Address the preview's page of the row shows the corrected address the grid
// shows, not the one it was made with.
TEST_F(AppSvcsTest, VerifyAddressShowsTheCorrectedRowOnThePreviewsPage)
{
    StShwGrdBfrTrnsfr(1);
    StLstSvdVw(2);
    const int rw = grbRw(QStringLiteral("r02_caps_pipes.txt"));
    ASSERT_EQ(rw, 0);
    CGrdDbStr* rws = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
    QStringList f;
    ASSERT_EQ(rws->GtRw(rw, f), 1);
    f[22] = QStringLiteral("1 Main St");
    f[13] = QStringLiteral("Boston");
    f[14] = QStringLiteral("ma");
    f[15] = QStringLiteral("021081234");
    ASSERT_EQ(rws->RplcRw(rw, f), 1);
    ASSERT_EQ(mn->GtGrdVw()->AddNewRecordInGrid(rw + 1), 1);
    ASSERT_TRUE(pg().contains("021081234"));
    GlblSt::PopupRw = rw;
    ASSERT_TRUE(mn->RunCmd(kCmdVrfyAddr));
    ASSERT_EQ(rws->GtClTxt(rw, 15), QStringLiteral("02108-1234"));
    EXPECT_TRUE(pg().contains("02108-1234"));
    EXPECT_FALSE(pg().contains("021081234"));
}

// Open Destination of the tool menu opens the current system folder on the desktop, made
// when it is missing.
TEST_F(AppSvcsTest, OpenDestinationOpensTheCurrentFolder)
{
    QTemporaryDir dst;
    ASSERT_TRUE(dst.isValid());
    const QString fldr = dst.path() + QStringLiteral("/Shortlist");
    QList<QUrl> opnd;
    GtUtls()->StDskOpnFn([&](const QUrl& u) {
        opnd << u;
        return true;
    });
    bus->ClrDstFldrs();
    bus->AddDstFldr(fldr);
    const CDrvLst* lst = GtDrvFctry()->GtDstLst();
    GlblSt::CurDstDrvIdx = lst ? lst->GtArrCnt() : 0;
    StCurrDst(1);
    EXPECT_TRUE(tl->OnCmd(CTlDlg::kOpnDst));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo(fldr).isDir());
    EXPECT_EQ(opnd, QList<QUrl>{QUrl::fromLocalFile(fldr)});
}

// The preview shows the grid's current row whatever made it current (Ctrl+End, Ctrl+Home,
// Find, a click after Select All), the one row highlighted is the one the status bar counts,
// and an edit of a cell of the shown row reaches the preview's page.
TEST_F(AppSvcsTest, ThePreviewFollowsTheCurrentRowWhateverMovedIt)
{
    StShwGrdBfrTrnsfr(1);
    StLstSvdVw(2);
    QTemporaryDir fls;
    ASSERT_TRUE(fls.isValid());
    // Six candidates, each with a resume file and its text; the fifth lives in Seattle.
    constexpr int kRws = 6;
    CGrdDb* db = GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
    ASSERT_NE(db, nullptr);
    CGrdDbStr* rws = db->GtGrdDbStr();
    const auto nme = [](int r) { return QStringLiteral("Lastname%1").arg(QChar(u'A' + r)); };
    for (int r = 0; r < kRws; ++r) {
        const QString pth = fls.filePath(QStringLiteral("r%1.txt").arg(r));
        ASSERT_TRUE(tltest::writeBytes(pth, "resume"));
        CMlMsg m;
        m.StBdy(QStringLiteral("Jane %1, Java developer").arg(nme(r)));
        QStringList f(rws->GtClCnt(), QString());
        f[0] = QString::number(r + 1);
        f[10] = QStringLiteral("Jane");
        f[11] = nme(r);
        f[13] = r == 4 ? QStringLiteral("Seattle") : QStringLiteral("Portland");
        f[15] = QStringLiteral("9720%1").arg(r);
        f[37] = pth;
        f[61] = QString::number(db->GtMlDbStr()->AddMsg(m, 0));
        rws->AddRw(f);
    }
    mn->resize(1000, 700);
    mn->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mn));
    QApplication::setActiveWindow(mn);
    CTLGridView* gv = mn->GtGrdVw();
    ASSERT_EQ(gv->AddNewRecordInGrid(kRws), 1);
    CGrdCtl& g = gv->GtGrd();
    QWidget* area = g.GtPrt(CGrdPrtKnd::CellArea)->Wdgt();
    const CPrevwHdrBar& hdr = *mn->GtPrvwVw()->GtHdrBar();
    // The preview shows row r: its header's row and its page (the candidate's own name).
    const auto shows = [&](int r) { return hdr.GtCurRecIdx() == r && pg().contains(nme(r).toLatin1()); };
    const auto clk = [&](int col, int r) {
        QRect c;
        ASSERT_EQ(g.GtCellRct(col, r, c), 0);
        QTest::mouseClick(area, Qt::LeftButton, {}, c.center());
    };
    // Keys go where the user's would: to the grid, which has the focus (also once the find
    // dialog has closed).
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QApplication::setActiveWindow(mn);
        area->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), area);
        QTest::keyClick(area, k, m);
    };
    // The status bar's count, which reaches the main window's pane through its queue.
    const auto cnts = [&](const QString& sel) -> testing::AssertionResult {
        if (tltest::pumpUntil([&] { return mn->GtFndCntTxt().endsWith(sel); }, 5000)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(mn->GtFndCntTxt());
    };
    const auto fnd = [&](const QString& txt) {
        ASSERT_TRUE(mn->RunCmd(kCmdFndInGrd));
        CGrdFndDlg* dlg = g.GtFndDlg();
        ASSERT_NE(dlg, nullptr);
        dlg->TxtEdt()->setText(txt);
        dlg->FndBtn()->click();
        dlg->reject();
    };
    const struct {
        const char* nme;
        int frm;
        std::function<void()> mv;
        int to;
    } mvs[] = {
        {"Ctrl+End", 2, [&] { key(Qt::Key_End, Qt::ControlModifier); }, kRws - 1},
        {"Ctrl+Home", 3, [&] { key(Qt::Key_Home, Qt::ControlModifier); }, 0},
        {"a click on the current row after Select All", 2,
         [&] {
             key(Qt::Key_A, Qt::ControlModifier);
             EXPECT_TRUE(cnts(QStringLiteral("(6 Selected)")));
             clk(10, 2);
         },
         2},
        {"Find", 1, [&] { fnd(QStringLiteral("Seattle")); }, 4},
    };
    for (const auto& m : mvs) {
        SCOPED_TRACE(m.nme);
        clk(10, m.frm);
        ASSERT_TRUE(tltest::pumpUntil([&] { return shows(m.frm); }, 15000));
        m.mv();
        EXPECT_TRUE(tltest::pumpUntil([&] { return g.GtCurRw() == m.to && shows(m.to); }, 15000))
            << "current row " << g.GtCurRw() << ", preview's row " << hdr.GtCurRecIdx();
        // What is highlighted is what the status bar counts.
        QList<int> hl;
        g.GtSeltRws(hl);
        EXPECT_EQ(hl, QList<int>{m.to});
        EXPECT_TRUE(cnts(QStringLiteral("(1 Selected)")));
    }

    // The Zip of the shown row edited in its cell and stored by Tab: the preview shows it.
    // What the user types next, before and after the preview has shown the row again, goes
    // into the cell Tab moved to (Phone), wherever the keys go: to the widget with the focus.
    clk(10, 3);
    ASSERT_TRUE(tltest::pumpUntil([&] { return shows(3); }, 15000));
    ASSERT_TRUE(pg().contains("97203"));
    g.GotoCol(15);
    key(Qt::Key_F2);
    ASSERT_TRUE(gv->IsEdtOpn());
    QWidget* ed = g.GtEdtCtrl();
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ed, QStringLiteral("98101"));
    QTest::keyClick(ed, Qt::Key_Tab);
    const auto typ = [&](const QString& t) {
        QCoreApplication::processEvents();
        QWidget* fcs = QApplication::focusWidget();
        ASSERT_NE(fcs, nullptr);
        QTest::keyClicks(fcs, t);
    };
    typ(QStringLiteral("5550100"));
    EXPECT_EQ(rws->GtClTxt(3, 15), QStringLiteral("98101"));
    EXPECT_TRUE(tltest::pumpUntil([&] { return shows(3) && pg().contains("98101"); }, 15000));
    EXPECT_FALSE(pg().contains("97203"));
    typ(QStringLiteral("9"));
    ASSERT_TRUE(g.IsEdtng()) << "the next cell's edit is open";
    EXPECT_EQ(g.GtEdtCol(), 16);
    // Enter stores it and takes the edit, and the current row with it, down to the next row
    // of its column: the preview goes along.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(rws->GtClTxt(3, 16), QStringLiteral("55501009"));
    EXPECT_TRUE(tltest::pumpUntil([&] { return g.GtCurRw() == 4 && shows(4); }, 15000))
        << "current row " << g.GtCurRw() << ", preview's row " << hdr.GtCurRecIdx();
    EXPECT_EQ(g.GtEdtCol(), 16);
    EXPECT_EQ(g.CGrdWnd::GtEdtRw(), 4);
    if (g.IsEdtng()) QTest::keyClick(g.GtEdtCtrl(), Qt::Key_Escape);
}

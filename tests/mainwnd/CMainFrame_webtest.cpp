// The main window offscreen: the one exit gate, the command enabling table, New, Search,
// the completion's "No resume(s) found." rule, Stop, the driver messages and the choice of
// the grab's target window on a fake desktop.
// The window carries the web preview, so this runs with the web engine; the one worker
// thread it starts only holds a record.
#include "core/AppObjs.h"
#include "core/CTlAppBs.h"
#include "core/CUtls.h"
#include "controls/CCmdUI.h"
#include "core/GlblSt.h"
#include "core/PrgFls.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/COptionsBar.h"
#include "mainwnd/CTlDlg.h"
#include "archive/CMlWtch.h"
#include "../archive/LateBox.h"
#include "FakeDesktop.h"
#include "FakeTray.h"
#include "platform/Paths.h"
#include "platform/WinMsg.h"
#include "grid/CGrdCtl.h"
#include "grid/CTLGridView.h"
#include "preview/CPrevwHdrBar.h"
#include "preview/CTLPreviewView.h"
#include "processing/CBusLgc.h"
#include "processing/CMnThrdSnk.h"
#include "processing/CBusStps.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "processing/CRecPrcsr.h"
#include "res/MsgIds.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"
#include "MdlBx.h"
#include "PumpWait.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Answers every message box that opens while it lives and keeps their texts.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::No) : m_answer(answer)
    {
        QObject::connect(&m_tmr, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.push_back(box->text());
            if (QAbstractButton* b = box->button(m_answer))
                b->click();
            else
                box->done(QMessageBox::Ok);
        });
        m_tmr.start(10);
    }
    QStringList texts;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_tmr;
};

// The run steps the main window asks of the business services.
class FakeStps : public CBusStps {
public:
    int accm = 0;
    int BgEnuPrc() override { return 1; }
    int CnAccmlteRslts() override { return accm; }
    int SveLstSelRwInfInGrdStr() override { return 1; }
    int ShTrnStsDlg(const QImage&, int) override { return 1; }
    int trns = 0;
    int TrnRec(const QList<int>&, int) override
    {
        ++trns;
        return 1;
    }
    int InvEdTrnNClsStsDlg(int) override { return 1; }
    int DltRcdAdd4DrtTrans(int) override { return 1; }
    int DelCurEmptGrdDb(int) override { return 1; }
};

class RecSvcs : public CMnFrmQuietSvcs {
public:
    QList<QList<int>> bck;
    int fwdDrops = 0;
    int svDlgs = 0;
    void HndBckBtn(int knd, int pos, int flg) override { bck.push_back({knd, pos, flg}); }
    void DelAllFwdGrdDbPtrs() override { ++fwdDrops; }
    int RunSvSrchResDlg(QWidget*) override { return ++svDlgs; }
};

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        mn = std::make_unique<CMainFrame>();
        ASSERT_TRUE(mn->Crt());
        mn->StStps(&stps);
        mn->StSvcs(&svcs);
    }
    void TearDown() override
    {
        mn.reset();
        GtGrdDbFctryPtr()->DelAllGrdStr();
        GlblSt::Rst();
    }
    // n result sets, the current one holding rows rows.
    void MkSets(int n, int rows)
    {
        for (int i = 0; i < n; ++i) GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
        CGrdDbStr* str = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
        for (int r = 0; r < rows; ++r) str->AddRw(QStringList(str->GtClCnt(), QStringLiteral("1")));
    }
    bool Enbld(int id)
    {
        mn->UpdCmdUI();
        return mn->GtCmdAct(id)->isEnabled();
    }

    CTlAppBs app;
    FakeStps stps;
    RecSvcs svcs;
    std::unique_ptr<CMainFrame> mn;
};

}  // namespace

TEST_F(MainFrameTest, CloseDuringARunOrATransferWarnsAndStaysElseEndsOnce)
{
    for (auto* flg : {&GlblSt::GrbBsyFlg, &GlblSt::TrnBsyFlg}) {
        *flg = 1;
        BoxAnswerer box;
        EXPECT_EQ(SendMsg(mn.get(), MsgIds::WM_CLOSE), 0);
        EXPECT_EQ(box.texts, QStringList{QString::fromLatin1(CMainFrame::kBsyMsg)});
        EXPECT_FALSE(app.IsClsng());
        *flg = 0;
    }
    // The close asks the save question only when the grid holds unsaved rows.
    MkSets(1, 2);
    BoxAnswerer box;
    SendMsg(mn.get(), MsgIds::WM_CLOSE);
    EXPECT_EQ(box.texts, QStringList{QStringLiteral("Do you want to save the result(s) in the grid?")});
    EXPECT_TRUE(app.IsClsng());
    EXPECT_EQ(GlblSt::AppRunFlg.load(), 0);
    // Later requests find shut-down begun and ask nothing more.
    SendMsg(mn.get(), MsgIds::WM_CLOSE);
    SendMsg(mn.get(), CMainFrame::kMsgExt);
    EXPECT_EQ(box.texts.size(), 1);
}

// The save question at the close must be answered: Escape leaves it open (it would otherwise
// answer No and drop the grid's rows); No goes on without saving, Yes opens the save dialog.
TEST_F(MainFrameTest, TheSaveQuestionTakesNoEscapeAndItsAnswersHold)
{
    MkSets(1, 2);
    struct Case {
        const char* name;
        QMessageBox::StandardButton answer;
        int svDlgs;
    };
    for (const Case& c : {Case{"No", QMessageBox::No, 0}, Case{"Yes", QMessageBox::Yes, 1}}) {
        SCOPED_TRACE(c.name);
        svcs.svDlgs = 0;
        const bool opnAftrEsc =
            tltest::escapeThenAnswer(tltest::MsgBoxSaying(QStringLiteral("Do you want to save the result(s) in the grid?")),
                                     [&] { mn->AskSvRslts(); }, [&](QMessageBox& q) { q.button(c.answer)->click(); });
        EXPECT_TRUE(opnAftrEsc) << "Escape answered the question";
        EXPECT_EQ(svcs.svDlgs, c.svDlgs);
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
    }
}

// Exit with the late mail-failure box open over the window: the question "Do you want to save
// the result(s) in the grid?" is answerable, none of its buttons under a window that stays on
// top; answered, the program ends.
TEST_F(MainFrameTest, ExitWithTheLateMailBoxOpenLetsTheQuestionBeAnswered)
{
    MkSets(1, 2);
    mn->resize(800, 500);
    mn->show();
    CMlWtch::Wtch(latebox::EndedWith(3), QStringLiteral(" -- mail -- failed"), QStringLiteral("Talentra Pro v5.0"),
                  QStringLiteral("The settings archive could not be attached to a new e-mail."), mn.get());
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QList<QWidget*> tps = QApplication::topLevelWidgets();
            return std::any_of(tps.cbegin(), tps.cend(), [](const QWidget* w) { return qobject_cast<const QMessageBox*>(w) && w->isVisible(); });
        },
        5000))
        << "the late box is open";
    const QString qstn = QStringLiteral("Do you want to save the result(s) in the grid?");
    bool clr = false;
    QElapsedTimer t;
    t.start();
    QTimer tm;
    QObject::connect(&tm, &QTimer::timeout, [&] {
        auto* q = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!q || q->text() != qstn || !q->isVisible()) return;
        clr = !latebox::BtnsCvrd(*q);
        if (clr || t.elapsed() > 5000) {
            tm.stop();
            q->button(QMessageBox::No)->click();
        }
    });
    tm.start(10);
    SendMsg(mn.get(), MsgIds::WM_CLOSE);
    EXPECT_TRUE(clr) << "a window that stays on top covers the question's buttons";
    EXPECT_TRUE(app.IsClsng());
    qDeleteAll(qApp->findChildren<CMlWtch*>());
}

TEST_F(MainFrameTest, CommandsFollowTheRunAndNavigationState)
{
    MkSets(3, 2);
    struct Row {
        const char* name;
        int busy, modal, nav, trn, rslts, pos;
        // New, Save, Exit, Back, Forward, Stop, Search, Transfer, Options, Largest
        std::array<bool, 10> on;
    };
    const Row rows[] = {
        {"idle in the middle", 0, 0, 0, 0, 1, 1, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
        {"first set", 0, 0, 0, 0, 1, 0, {1, 1, 1, 0, 1, 0, 1, 1, 1, 1}},
        {"last set", 0, 0, 0, 0, 1, 2, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1}},
        {"run open", 1, 0, 0, 0, 1, 1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"modal dialog", 0, 1, 0, 0, 1, 1, {0, 0, 0, 1, 1, 0, 1, 1, 1, 1}},
        {"navigating", 0, 0, 1, 0, 1, 1, {1, 0, 1, 0, 0, 0, 0, 1, 1, 1}},
        {"transferring", 0, 0, 0, 1, 1, 1, {1, 1, 0, 1, 1, 0, 1, 0, 1, 1}},
        {"no results shown", 0, 0, 0, 0, 0, 1, {1, 1, 1, 1, 1, 0, 1, 0, 1, 0}},
    };
    const int ids[] = {32895, 32834, 57665, 32831, 32832, 32833, 32847, 32855, 32856, 32931};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GlblSt::GrbBsyFlg = r.busy;
        GlblSt::MdlDlgOpnFlg = r.modal;
        GlblSt::NvgBsyFlg = r.nav;
        GlblSt::TrnBsyFlg = r.trn;
        GlblSt::RsltsAvlFlg = r.rslts;
        GtGrdDbFctryPtr()->StCurIdx(r.pos);
        // Save counts the rows of the set now current: only the last set was given rows.
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(ids[i]);
            const bool want = ids[i] == 32834 || ids[i] == 32855 ? r.on[i] && r.pos == 2 : r.on[i];
            EXPECT_EQ(Enbld(ids[i]), want);
        }
    }
    // A disabled command does not run when it arrives as a message.
    GlblSt::GrbBsyFlg = 0;
    GtGrdDbFctryPtr()->StCurIdx(0);
    EXPECT_EQ(SendMsg(mn.get(), MsgIds::WM_COMMAND, 32831), 0);
    EXPECT_TRUE(svcs.bck.isEmpty());
    GtGrdDbFctryPtr()->StCurIdx(1);
    EXPECT_EQ(SendMsg(mn.get(), MsgIds::WM_COMMAND, 32831), 1);
    EXPECT_EQ(svcs.bck, (QList<QList<int>>{{3, -1, 0}}));
}

// The grid pop-up's commands that change or remove rows run on the window thread: they
// follow the Standard bar Transfer's rule, so none runs while a grab adds rows or a transfer
// runs (the pop-up's Transfer once shared the converter with the worker during a grab).
TEST_F(MainFrameTest, RowChangingPopUpCommandsFollowTheTransferRule)
{
    MkSets(1, 2);
    struct Row {
        const char* name;
        int busy, trn, rslts;
        bool on;
    };
    const Row rows[] = {
        {"idle", 0, 0, 1, true},
        {"grab running", 1, 0, 1, false},
        {"transferring", 0, 1, 1, false},
        {"no results shown", 0, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GlblSt::GrbBsyFlg = r.busy;
        GlblSt::TrnBsyFlg = r.trn;
        GlblSt::RsltsAvlFlg = r.rslts;
        for (int id : {32855, 32870, 32900, 32896, 32897, 32868}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Enbld(id), r.on);
        }
    }
    // Arriving as a message during a grab, the pop-up's Transfer does not run.
    GlblSt::GrbBsyFlg = 1;
    GlblSt::TrnBsyFlg = 0;
    GlblSt::RsltsAvlFlg = 1;
    SendMsg(mn.get(), MsgIds::WM_COMMAND, 32870);
    EXPECT_EQ(stps.trns, 0);
    GlblSt::GrbBsyFlg = 0;
    SendMsg(mn.get(), MsgIds::WM_COMMAND, 32870);
    EXPECT_EQ(stps.trns, 1);
}

// The grid's own pop-up menu shows greyed what its commands would refuse: the row-changing
// ones during a grab or a transfer. Every other item, and every item when idle, is enabled.
TEST_F(MainFrameTest, TheGridsPopUpGreysTheCommandsARunRefuses)
{
    MkSets(1, 2);
    CTLGridView& gv = *mn->GtGrdVw();
    gv.StGrdRwCnt(2);
    const QList<int> rwCmds{32900, 32896, 32897, 32868, 32870};
    struct Row {
        const char* name;
        int busy, trn;
        QList<int> off;
    };
    const Row rows[] = {
        {"idle", 0, 0, {}},
        {"grab running", 1, 0, rwCmds},
        {"transferring", 0, 1, rwCmds},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GlblSt::GrbBsyFlg = r.busy;
        GlblSt::TrnBsyFlg = r.trn;
        GlblSt::RsltsAvlFlg = 1;
        QList<int> off;
        int itms = 0;
        QTimer tmr;
        QObject::connect(&tmr, &QTimer::timeout, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m) return;
            for (const QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                ++itms;
                if (!a->isEnabled()) off << a->data().toInt();
            }
            m->close();
        });
        tmr.start(10);
        gv.GtGrd().NfyRClk(11, 1, 1, QRect(), QPoint(), 0);
        tmr.stop();
        EXPECT_EQ(itms, 15);
        std::sort(off.begin(), off.end());
        QList<int> want = r.off;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(off, want);
    }
}

TEST_F(MainFrameTest, NewTwiceMakesTheLastSetCurrentTheSecondTime)
{
    MkSets(2, 1);
    GlblSt::RsltsAvlFlg = 1;
    mn->GtKwdEdt()->setText(QStringLiteral("java"));
    mn->StFndCntTxt(QStringLiteral("1 Resume(s) Found."), 1);
    ASSERT_TRUE(mn->RunCmd(32895));
    EXPECT_EQ(GlblSt::NwRsFlg.load(), 1);
    EXPECT_EQ(GlblSt::RsltsAvlFlg.load(), 0);
    EXPECT_EQ(GlblSt::GrdResCnt.load(), 0);
    EXPECT_TRUE(mn->GtKwdEdt()->text().isEmpty());
    EXPECT_TRUE(mn->GtFndCntTxt().isEmpty());
    EXPECT_EQ(mn->windowTitle(), QStringLiteral("Talentra Pro v5.0"));
    EXPECT_TRUE(svcs.bck.isEmpty());
    ASSERT_TRUE(mn->RunCmd(32895));
    EXPECT_EQ(svcs.bck, (QList<QList<int>>{{5, 1, 0}}));
}

TEST_F(MainFrameTest, SearchRefusesAnEmptyTextAndAnEmptySetAndCompletesWhenNothingStarts)
{
    MkSets(1, 0);
    {
        BoxAnswerer box;
        mn->OnSrch();
        EXPECT_EQ(box.texts, QStringList{QStringLiteral("Please enter the keyword(s) for search.")});
    }
    mn->GtKwdEdt()->setText(QStringLiteral("java"));
    {
        BoxAnswerer box;
        mn->OnSrch();
        EXPECT_EQ(box.texts, QStringList{QStringLiteral("Sorry! No resume(s) available for search.")});
    }
    // With rows but no business logic to search them the run is closed at once.
    MkSets(1, 2);
    mn->OnGrbStrt();
    GlblSt::SvdResLdFlg = 1;
    mn->OnSrch();
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
    EXPECT_EQ(GlblSt::SvdResLdFlg.load(), 0);
}

TEST_F(MainFrameTest, NoResumesFoundOnlyForAnAccumulatingRunThatAddedNothing)
{
    struct Row {
        const char* name;
        int accm, cnt, prv, emlSrc, emlHit;
        bool box;
    };
    const Row rows[] = {
        {"accumulating, nothing added", 1, 3, 3, 0, 0, true},
        {"accumulating, rows added", 1, 5, 3, 0, 0, false},
        {"accumulating onto an empty grid", 1, 0, 0, 0, 0, false},
        {"new result set", 0, 3, 3, 0, 0, false},
        {"e-mail source without a hit", 1, 3, 3, 1, 0, false},
        {"e-mail source with a hit", 1, 3, 3, 1, 1, true},
    };
    {
        // Results go to the grid first.
        QFile f(GtUtls()->GtWrkDir() + QStringLiteral("TLSettings.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[OPTIONSETTINGS]\r\nShowGridBeforeTransfer=1\r\n");
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        stps.accm = r.accm;
        StGrbSrc(r.emlSrc ? 15625 : 15500);
        mn->OnGrbStrt();
        GlblSt::EmlSrcHitFlg = r.emlHit;
        GlblSt::GrdResCnt = r.cnt;
        GlblSt::PrvFndCnt = r.prv;
        BoxAnswerer box;
        mn->OnGrbCmplt();
        EXPECT_EQ(box.texts, r.box ? QStringList{QStringLiteral("No resume(s) found.")} : QStringList{});
        if (r.box) {
            EXPECT_EQ(GlblSt::PrvFndCnt.load(), 0);
        }
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
        EXPECT_EQ(GlblSt::RsltsAvlFlg.load(), r.cnt > 0 ? 1 : 0);
        EXPECT_EQ(GlblSt::AutoSrcTrckFlg.load(), 1);
    }
}

TEST_F(MainFrameTest, StopCompletesTheRunIdleOrMidRunAndLateRecordsAreDropped)
{
    for (const int open : {0, 1}) {
        SCOPED_TRACE(open);
        if (open) mn->OnGrbStrt();
        GlblSt::PrcsdFlCnt = 4;
        mn->StMnFrmTtl(QStringLiteral("Saved"));
        ASSERT_TRUE(mn->RunCmd(32833) || !open);
        if (!open) mn->OnStpBtnClk();
        EXPECT_EQ(GlblSt::AbrtFlg.load(), 1);
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
        EXPECT_EQ(GlblSt::PrcsdFlCnt.load(), 0);
        EXPECT_EQ(mn->GtStsTxt(), QStringLiteral("Process Aborted"));
        EXPECT_EQ(mn->windowTitle(), QStringLiteral("Talentra Pro v5.0"));
    }
    // A page record or an e-mail that arrives after Stop prepares nothing and opens nothing.
    StKwdStr(QStringLiteral("java"));
    const int sets = GtGrdDbFctryPtr()->GtGrdDbCnt();
    int dummy = 0;
    EXPECT_EQ(SendMsg(mn.get(), CMainFrame::kMsgPpdRec, 0, reinterpret_cast<LPARAM>(&dummy)), 1);
    EXPECT_EQ(SendMsg(mn.get(), MsgIds::WM_TL_EPNEML, 0, reinterpret_cast<LPARAM>(&dummy)), 1);
    EXPECT_EQ(GlblSt::RsPrpdFlg.load(), 0);
    EXPECT_EQ(GtGrdDbFctryPtr()->GtGrdDbCnt(), sets);
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
    // The next run starts clean.
    mn->OnGrbStrt();
    EXPECT_EQ(GlblSt::AbrtFlg.load(), 0);
    EXPECT_EQ(mn->GtStsTxt(), QStringLiteral("Processing..."));
}

TEST_F(MainFrameTest, StatusMessagesOfTheDrivers)
{
    const QString empty;
    const QString txt = QStringLiteral("  Reading 3 of 9  ");
    EXPECT_EQ(SendMsg(mn.get(), CMainFrame::kMsgPpdSts, 0, reinterpret_cast<LPARAM>(&empty)), 1);
    EXPECT_EQ(mn->GtStsTxt(), QStringLiteral("Processing..."));
    EXPECT_EQ(SendMsg(mn.get(), MsgIds::WM_TL_EPNSTS, 0, reinterpret_cast<LPARAM>(&txt)), 1);
    EXPECT_EQ(mn->GtStsTxt(), QStringLiteral("Reading 3 of 9"));
    // The end markers change nothing.
    EXPECT_EQ(SendMsg(mn.get(), CMainFrame::kMsgPpdRec, 0, 0), 1);
    EXPECT_EQ(SendMsg(mn.get(), MsgIds::WM_TL_EPNEML, 0, 0), 1);
    EXPECT_EQ(GlblSt::RsPrpdFlg.load(), 0);
}

namespace {
// Holds the first record until released, so the worker's queues are not empty meanwhile.
class HldPrcsr : public CRecPrcsr {
public:
    int PrcResmDta(CQueueRec&) override
    {
        std::unique_lock lk(m);
        ++tkn;
        cv.notify_all();
        cv.wait(lk, [&] { return rls; });
        return -1;
    }
    int AdResDtaToGrd(CQueueRec&) override { return -1; }
    int SndMsgToRfsGrd(int, const CQueueRec&) override { return 0; }
    void EndDrctTrn(const CRunCtx*) override {}
    void Release()
    {
        std::lock_guard lk(m);
        rls = true;
        cv.notify_all();
    }
    bool WaitTaken()
    {
        std::unique_lock lk(m);
        return cv.wait_for(lk, std::chrono::seconds(10), [&] { return tkn > 0; });
    }
    std::mutex m;
    std::condition_variable cv;
    int tkn = 0;
    bool rls = false;
};
}  // namespace

TEST_F(MainFrameTest, DriverEndLeavesTheRunOpenWhileTheWorkerHoldsRecords)
{
    HldPrcsr prc;
    CQueueMgr que;
    // No window: the worker neither opens nor completes runs here.
    que.Strt(prc, nullptr, nullptr);
    mn->StQueMgr(&que);
    mn->OnGrbStrt();
    CQueueRec rec;
    rec.StFld(CQueueRec::kFlPth, QStringLiteral("/tmp/a.txt"));
    que.Add(rec);
    que.Add(rec);
    ASSERT_TRUE(prc.WaitTaken());
    SendMsg(mn.get(), MsgIds::WM_TL_DRVDN);
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1);
    prc.Release();
    que.Stp();
    // With the queues empty the driver's end completes the run.
    SendMsg(mn.get(), MsgIds::WM_TL_DRVDN);
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
    mn->StQueMgr(nullptr);
}

// A stopped parser still running hands over page records naming its run: once the next run is
// open they are dropped, not taken into it; a record of the open run, or of no known run, is taken.
TEST_F(MainFrameTest, APageRecordOfAnEndedRunIsNotTakenIntoTheNextRun)
{
    HldPrcsr prc;
    CQueueMgr que;
    que.Strt(prc, nullptr, nullptr);
    mn->StQueMgr(&que);
    StKwdStr(QStringLiteral("java"));
    const auto stopped = std::uint64_t(SendMsg(mn.get(), MsgIds::WM_TL_GRBSTRT));
    mn->OnStpBtnClk();
    const auto open = std::uint64_t(SendMsg(mn.get(), MsgIds::WM_TL_GRBSTRT));
    ASSERT_NE(stopped, CQueueMgr::kNoRun);
    ASSERT_NE(open, stopped);
    int dummy = 0;
    const struct {
        const char* name;
        std::uint64_t run;
        int taken;
    } rows[] = {{"the stopped run's", stopped, 0}, {"the open run's", open, 1}, {"of no known run", CQueueMgr::kNoRun, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        GlblSt::RsPrpdFlg = 0;
        const int sets = GtGrdDbFctryPtr()->GtGrdDbCnt();
        EXPECT_EQ(SendMsg(mn.get(), CMainFrame::kMsgPpdRec, WPARAM(r.run), reinterpret_cast<LPARAM>(&dummy)), 1);
        EXPECT_EQ(GlblSt::RsPrpdFlg.load(), r.taken) << "the record prepared the run's result set";
        if (!r.taken) {
            EXPECT_EQ(GtGrdDbFctryPtr()->GtGrdDbCnt(), sets);
        }
        EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1) << "the open run goes on";
    }
    que.Stp();
    mn->StQueMgr(nullptr);
}

TEST_F(MainFrameTest, TargetWindowIsTheFirstSuitableWindowOfAnotherProgram)
{
    FakeDesktop dsk;
    mn->StDsk(&dsk);
    const auto add = [&](const char* cls, long pid, bool shown = true, QSize sz = {400, 300}) {
        FakeDesktop::Window w = FakeDesktop::Window::of(QString::fromLatin1(cls));
        w.pid = pid;
        w.shown = shown;
        w.client = sz;
        return dsk.addWindow(w);
    };
    const long own = long(::getpid());
    const WndId ours = add("Talentra", own);
    const WndId hidden = add("Gedit", 7, false);
    const WndId busy = add("TL Busy(Dialog)", 7);
    const WndId bar = add(" basebar ", 7);
    const WndId flat = add("xterm", 7, true, {300, 0});
    const WndId editor = add("Gedit", 8);
    const WndId desk = add("Xfdesktop", 9);
    struct Row {
        const char* name;
        std::vector<WndId> order;
        WndId want;
    };
    const Row rows[] = {
        {"own windows, hidden, busy box, bar and empty client skipped", {ours, hidden, busy, bar, flat, editor, desk},
         editor},
        {"the desktop", {ours, desk, editor}, desk},
        {"nothing suitable keeps the previous target", {ours, hidden, flat}, desk},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dsk.setStacking(r.order);
        mn->FndTrgtWnd();
        EXPECT_EQ(GlblSt::TrgtWnd.load(), r.want);
    }
    // A window that went away in the meantime is passed over.
    dsk.removeWindow(editor);
    dsk.setStacking({editor, desk});
    GlblSt::TrgtWnd = 0;
    EXPECT_EQ(mn->FndTrgtWnd(), desk);
    mn->StDsk(nullptr);
}

TEST_F(MainFrameTest, FrameCarriesItsBarsMenusPanesAndTheCommandIcons)
{
    EXPECT_EQ(mn->findChild<QObject*>(QStringLiteral("Lbl32849"))->property("text").toString(),
              QStringLiteral("Transfer To : "));
    EXPECT_EQ(mn->findChild<QObject*>(QStringLiteral("Lbl32845"))->property("text").toString(),
              QStringLiteral(" Search  For : "));
    EXPECT_EQ(mn->GtCmdAct(57665)->text(), QStringLiteral("E&xit Talentra"));
    EXPECT_EQ(mn->GtCmdAct(32895)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(mn->GtMnFrmCntrlTxt(32849), QStringLiteral("Transfer To : "));
    mn->StMnFrmCntrlTxt(32849, QStringLiteral("To : "));
    EXPECT_EQ(mn->GtMnFrmCntrlTxt(32849), QStringLiteral("To : "));
    EXPECT_EQ(mn->GtMnFrmCntrlTxt(32847), QString()) << "Search is on the Header bar";
    int icns = 0;
    for (int id : {32855, 32856, 32847, 32870, 32878, 32895, 57665, 32885, 32912, 32900})
        icns += CMainFrame::GtCmdIcn(id).isNull() ? 0 : 1;
    EXPECT_EQ(icns, 10);
    EXPECT_FALSE(CMainFrame::GtCmdIcn(32833).isNull()) << "Stop has a picture on the Header bar";
    EXPECT_TRUE(CMainFrame::GtCmdIcn(32849).isNull()) << "a label has none";
    mn->StMnFrmTtl(QStringLiteral("Set A"));
    EXPECT_EQ(mn->windowTitle(), QStringLiteral("Talentra Pro v5.0 - [Set A]"));
    // The close button hides the window; the program goes on.
    mn->show();
    mn->close();
    EXPECT_FALSE(mn->isVisible());
    EXPECT_FALSE(app.IsClsng());
}

TEST_F(MainFrameTest, EveryCommandPictureResolvesWithoutADesktopThemeAndNoBarRepeatsOne)
{
    const QString oldThm = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("tl-no-such-theme"));
    // Every command with a picture has one that draws, found by its object name.
    int withPic = 0;
    for (QAction* a : mn->findChildren<QAction*>()) {
        if (!a->objectName().startsWith(QLatin1String("Cmd"))) continue;
        const int id = a->objectName().mid(3).toInt();
        SCOPED_TRACE(id);
        if (mn->GtCmdAct(id) != a) continue;  // a label's stand-in, replaced by its widget
        if (CMainFrame::GtCmdIcnRes(id) == 0 && a->icon().isNull()) continue;
        ++withPic;
        EXPECT_FALSE(a->icon().pixmap(16, 16).isNull());
    }
    EXPECT_GE(withPic, 30);
    // Within each bar and menu the pictures differ: compared as drawn, at menu size.
    QList<QWidget*> bars;
    for (QToolBar* b : mn->findChildren<QToolBar*>()) bars << b;
    for (QMenu* m : mn->findChildren<QMenu*>()) bars << m;
    ASSERT_GE(bars.size(), 8);
    for (QWidget* bar : bars) {
        SCOPED_TRACE(qPrintable(bar->objectName().isEmpty() ? bar->windowTitle() : bar->objectName()));
        QList<QPair<QString, QImage>> seen;
        for (QAction* a : bar->actions()) {
            if (a->icon().isNull() || a->menu()) continue;
            const QImage img = a->icon().pixmap(16, 16).toImage();
            for (const auto& [txt, other] : seen) EXPECT_NE(img, other) << qPrintable(txt + " and " + a->text());
            seen.push_back({a->text(), img});
        }
    }
    // The Standard and Header bars each show their four to six pictures at the bars' size.
    for (const char* nme : {"StdBar", "HdrBar"}) {
        auto* bar = mn->findChild<QToolBar*>(QString::fromLatin1(nme));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->iconSize(), QSize(CMainFrame::kBarIcnSz, CMainFrame::kBarIcnSz));
        int pics = 0;
        for (QAction* a : bar->actions()) pics += a->icon().pixmap(bar->iconSize()).isNull() ? 0 : 1;
        EXPECT_GE(pics, 4) << nme;
    }
    QIcon::setThemeName(oldThm);
}

TEST_F(MainFrameTest, AGrabWithoutBusinessLogicDoesNotLeaveARunOpen)
{
    FakeDesktop dsk;
    mn->StDsk(&dsk);
    mn->GtKwdEdt()->setText(QStringLiteral("old"));
    mn->OnGrbCmd();
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
    EXPECT_TRUE(mn->GtKwdEdt()->text().isEmpty());
    mn->StDsk(nullptr);
}

TEST_F(MainFrameTest, ANewResultSetEndsTheBarsToAccumulatingThatHotWordChangesAndKeywordsSet)
{
    struct Row {
        const char* name;
        int accm, frc;
        bool clrd;
    };
    const Row rows[] = {
        {"new result set", 0, 0, true},
        {"adding to the current set", 1, 0, false},
        {"forced clear", 0, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        stps.accm = r.accm;
        GlblSt::AccmKwdFlg = 1;
        GlblSt::HtWrdChgdFlg = 1;
        EXPECT_EQ(mn->PrpGrd4NwRsts(r.frc), 1);
        EXPECT_EQ(GlblSt::AccmKwdFlg.load(), r.clrd ? 0 : 1);
        EXPECT_EQ(GlblSt::HtWrdChgdFlg.load(), r.clrd ? 0 : 1);
    }
    GlblSt::AccmKwdFlg = 0;
    GlblSt::HtWrdChgdFlg = 0;
}

TEST_F(MainFrameTest, ARowAddedOnTheWorkerLightsThePreviewsNextPicture)
{
    const auto bus = std::make_unique<CBusLgc>();
    mn->StBusLgc(bus.get());
    const auto unset = qScopeGuard([&] { mn->StBusLgc(nullptr); });
    MkSets(1, 1);
    CTLPreviewView& pv = *mn->GtPrvwVw();
    pv.ShCurrRes(0, 2, 0);
    const CHdrImg& nxt = *pv.GtHdrBar()->GtImg(HdrCtl::kNxt);
    ASSERT_FALSE(nxt.IsActv());
    // The worker adds the second row and tells the main window, which hands it to the preview.
    CGrdDbStr* str = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
    CMnThrdSnk snk(mn.get(), mn.get());
    std::thread([&] {
        str->AddRw(QStringList(str->GtClCnt(), QStringLiteral("1")));
        snk.UpdPrvNxtBtns();
    }).join();
    EXPECT_TRUE(tltest::pumpUntil([&] { return nxt.IsActv(); }, 30000));
    EXPECT_EQ(nxt.GtBmp(), 312);
}

// Help, the demo, Live Update and the samples open what lies in the program folder. In each
// of the three menus that offer them (tool, tray, main window) they are greyed while it is
// not there; F1, which cannot be greyed, says there is no help.
TEST_F(MainFrameTest, ProgramFolderCommandsAreGreyedInEveryMenuWhileWhatTheyOpenIsMissing)
{
    CTlDlg tl;
    tl.StTray(std::make_unique<FakeTray>());
    tl.StMnFrm(mn.get());
    tl.Crt();
    const QToolButton* hlpBtn = tl.OptnsBr()->BtnOf(COptionsBar::kHlp);
    ASSERT_TRUE(hlpBtn);
    EXPECT_FALSE(hlpBtn->isEnabled()) << "no help ships";

    QTemporaryDir none, all;
    for (const char* f : {"Talentra.chm", "tlpro50_demo.exe", "Samples/Sample Resume One.rtf",
                          "Samples/Harold Brennick Sample.htm", "liveupdate"}) {
        QDir().mkpath(all.filePath("Samples"));
        ASSERT_TRUE(tltest::writeBytes(all.filePath(f), "#!/bin/sh\n"));
    }
    QFile::setPermissions(all.filePath("liveupdate"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const auto states = [](QMenu* m) {
        QMap<int, bool> on;
        emit m->aboutToShow();
        std::function<void(QMenu*)> walk = [&](QMenu* mm) {
            for (QAction* a : mm->actions()) {
                if (a->menu()) walk(a->menu());
                // The tool and tray menus' items carry their command as a property, the main
                // window's as their data.
                else if (const int id = GtCmdId(a) ? GtCmdId(a) : a->data().toInt()) on[id] = a->isEnabled();
            }
        };
        walk(m);
        return on;
    };
    QMenu* mnHlp = nullptr;
    for (QAction* a : mn->menuBar()->actions())
        if (a->text() == QStringLiteral("&Help")) mnHlp = a->menu();
    ASSERT_TRUE(mnHlp);

    struct Row {
        const char* name;
        QString dir;
        bool hlp, dmo, lvUpd, smpls;
    };
    const Row rows[] = {
        {"nothing there", none.path(), false, false, false, false},
        {"as the build ships it", tltest::programDir(), false, false, false, true},
        {"everything there", all.path(), true, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Paths::setProgramDir(r.dir);
        for (const auto& [mnu, ids] :
             {std::pair{tl.TlMnu(), std::array{32813, 32814, 32815}}, std::pair{tl.TrayMnu().Mnu(), std::array{32813, 32814, 32815}},
              std::pair{mnHlp, std::array{32837, 32884, 32883}}}) {
            SCOPED_TRACE(qPrintable(mnu->objectName()));
            const QMap<int, bool> on = states(mnu);
            const auto chk = [&](int id, bool want) {
                EXPECT_TRUE(on.contains(id)) << id << " offered";
                EXPECT_EQ(on.value(id, !want), want) << id;
            };
            chk(ids[0], r.hlp);
            chk(ids[1], r.dmo);
            chk(ids[2], r.lvUpd);
            if (mnu == mnHlp) continue;
            for (int smpl : {32879, 32880, 32881}) chk(smpl, r.smpls);
        }
    }
    Paths::setProgramDir(none.path());
    for (QWidget* w : {static_cast<QWidget*>(mn.get()), static_cast<QWidget*>(&tl)}) {
        BoxAnswerer boxes(QMessageBox::Ok);
        w->show();
        QTest::keyClick(w, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(PrgFls::kNoHlpTxt)}) << qPrintable(w->objectName());
        w->hide();
    }
    Paths::setProgramDir(tltest::programDir());
}

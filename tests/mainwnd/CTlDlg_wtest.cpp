/*
 * Exercises the tool window CTlDlg together with the shared flags in GlblSt and the settings
 * accessors. It covers the about box and its modal flag, the hide-or-close message, staying on top
 * and owning other windows, the close path, the layout switch, the grab gesture, menu enabling and
 * the toolbar toggles. The free tests each build a CTlAppBs and a CTlDlg. The ToolWindow fixture
 * resets GlblSt around every test and links a CMainFrame and a FakeTray. A modal box a call opens
 * is closed through tltest::closeModalOf, which returns what the box showed, so the test goes on
 * instead of blocking. Setting GlblSt flags directly stands in the tests for a run, a transfer or
 * an open dialog.
 */
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/SttngsAcc.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "res/CmdIds.h"
#include "FakeTray.h"
#include "platform/Paths.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "MdlBx.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What the about box showed; every field stays empty when no box with the expected title appears,
// which the missing-library test relies on.
struct AboutSeen {
    QString title;
    QString heading;
    QString sysInfo;
};

// Runs call, closes the box titled "About Information" and reads its two labels by object name; a
// label that is not found leaves its field empty.
AboutSeen closeAboutOf(const std::function<void()>& call)
{
    AboutSeen a;
    // The labels are read inside the callback, while the box still exists.
    const tltest::ModalSeen seen = tltest::closeModalOf(tltest::Titled(QStringLiteral("About Information")), call, [&](QWidget* box, tltest::ModalSeen&) {
        if (auto* l = box->findChild<QLabel*>("aboutDisplayText")) a.heading = l->text();
        if (auto* l = box->findChild<QLabel*>("aboutSysInfo")) a.sysInfo = l->text();
    });
    a.title = seen.title;
    return a;
}

}  // namespace

TEST(CTlDlg, AboutBoxComesFromTheLibraryAndIsModal)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.Crt();
    bool flagDuring = false;
    QTimer::singleShot(20, [&] { flagDuring = GlblSt::MdlDlgOpnFlg != 0; });
    const AboutSeen seen = closeAboutOf([&] { tl.ShAbtBx(); });
    EXPECT_TRUE(flagDuring);
    EXPECT_EQ(seen.title, "About Information");
    EXPECT_EQ(seen.heading, "Talentra Pro v5.0");
    EXPECT_TRUE(seen.sysInfo.contains(QSysInfo::prettyProductName()));
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
}

TEST(CTlDlg, WithoutTheAboutLibraryNothingShowsAndTheFlagIsCleared)
{
    QTemporaryDir empty;
    // An empty program directory leaves the about library absent; it is put back before the
    // checks, so later tests see the normal directory.
    Paths::setProgramDir(empty.path());
    CTlAppBs app;
    CTlDlg tl;
    const AboutSeen seen = closeAboutOf([&] { tl.ShAbtBx(); });
    Paths::setProgramDir(tltest::programDir());
    EXPECT_TRUE(seen.title.isEmpty());
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
}

TEST(CTlDlg, EscapeKeepsItAndMessage0x808HidesOrClosesIt)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.StTray(std::make_unique<FakeTray>());  // a desktop with a notification area: hiding hides
    tl.Crt();
    tl.show();
    // Escape must neither close nor hide the tool window.
    QTest::keyClick(&tl, Qt::Key_Escape);
    EXPECT_TRUE(tl.isVisible());

    // wParam 1 hides the window, and the hide is visible at once; the message returns 1 for both
    // wParam values.
    EXPECT_EQ(SendMsg(&tl, MsgIds::WM_TL_CLSHIDE, 1), 1);
    EXPECT_FALSE(tl.isVisible());
    tl.show();
    // wParam 0: the tool window closes (and the main window, when there is one).
    EXPECT_EQ(SendMsg(&tl, MsgIds::WM_TL_CLSHIDE, 0), 1);
    // Unlike the hide, the close only shows once pending events have run.
    QApplication::processEvents();
    EXPECT_FALSE(tl.isVisible());
}

TEST(CTlDlg, TopmostFollowsTheCallAndKeepsThePosition)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.Crt();
    tl.show();
    // After Crt and show, the window starts out staying on top.
    EXPECT_TRUE(tl.IsTpMst());
    tl.move(21, 33);
    // Changing Qt window flags hides a widget, so StTpMst has to show it again and keep its place;
    // the visibility and position checks below cover both.
    tl.StTpMst(false);
    EXPECT_FALSE(tl.IsTpMst());
    EXPECT_TRUE(tl.isVisible());
    EXPECT_EQ(tl.pos(), QPoint(21, 33));
    tl.StTpMst(true);
    EXPECT_TRUE(tl.IsTpMst());
}

// While the tool window stays on top, the windows the program shows take it as their owner, so
// the window manager keeps them above it; a window kept on top and a window-modal box keep their
// own. Once the tool window no longer stays on top, a window it owned gets its own owner back.
TEST(CTlDlg, OwnsTheProgramsWindowsWhileItStaysOnTop)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.Crt();
    tl.show();
    ASSERT_TRUE(tl.IsTpMst());
    QWidget mn;
    mn.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mn));
    // One window kind: a name for the trace, a factory, and the transient parent it is expected to
    // get once shown.
    struct Case {
        const char* name;
        std::function<QWidget*()> mk;
        const QWindow* ownr;
    };
    // The first three cases take the tool window as owner; the dialog kept on top and the
    // window-modal box keep the main window.
    const Case cases[] = {
        {"a dialog of the main window", [&] { return new QDialog(&mn); }, tl.windowHandle()},
        {"a box without a parent", [] { return new QMessageBox(QMessageBox::Question, "T", "Go on?"); }, tl.windowHandle()},
        {"a tool window of the main window", [&] { return new QWidget(&mn, Qt::Tool); }, tl.windowHandle()},
        {"a dialog kept on top", [&] { return new QDialog(&mn, Qt::Dialog | Qt::WindowStaysOnTopHint); }, mn.windowHandle()},
        {"a window-modal box",
         [&] {
             auto* bx = new QMessageBox(QMessageBox::Question, "T", "Go on?", QMessageBox::Yes | QMessageBox::No, &mn);
             bx->setWindowModality(Qt::WindowModal);
             return bx;
         },
         mn.windowHandle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each window is deleted at the end of its iteration, so only one extra window is open at
        // a time.
        const std::unique_ptr<QWidget> w(c.mk());
        w->show();
        // A widget has a window handle only once it has been shown as a top-level window.
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), c.ownr);
    }

    QDialog dlg(&mn);
    dlg.show();
    EXPECT_EQ(dlg.windowHandle()->transientParent(), tl.windowHandle());
    // Ownership is decided on each show, so the dialog is hidden, the tool window stops staying on
    // top, and the dialog is shown again to pick up its own owner.
    dlg.hide();
    tl.StTpMst(false);
    dlg.show();
    EXPECT_EQ(dlg.windowHandle()->transientParent(), mn.windowHandle());
}

TEST(CTlDlg, CloseWhileAModalDialogIsOpenOnlyStoresTheLayout)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.Crt();
    // The run flag stands for a running program; OnTlCls clears it when it goes through.
    GlblSt::AppRunFlg = 1;
    GlblSt::MdlDlgOpnFlg = 1;
    // With the modal flag set, OnTlCls leaves both the run flag and the stored placement as they
    // were; once the flag is cleared, it clears the run flag and writes the placement.
    tl.OnTlCls();
    EXPECT_EQ(GlblSt::AppRunFlg.load(), 1);
    EXPECT_TRUE(app.GtPrflStr("TL_WINDOW_PLACEMENT", "ToolbarWindowPosition").isEmpty());
    GlblSt::MdlDlgOpnFlg = 0;
    tl.OnTlCls();
    EXPECT_EQ(GlblSt::AppRunFlg.load(), 0);
    EXPECT_FALSE(app.GtPrflStr("TL_WINDOW_PLACEMENT", "ToolbarWindowPosition").isEmpty());
}

TEST(CTlDlg, KeywordTextIsTrimmed)
{
    CTlAppBs app;
    CTlDlg tl;
    // Only outer spaces and the tab go; the double space inside stays.
    tl.StKwdTxt("  java  developer \t");
    EXPECT_EQ(tl.GtKwdTxt(), "java  developer");
}

namespace {

// The tool window as the program makes it, with a main window to show and hide.
class ToolWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears any flags an earlier test left, then fixes the two settings every test starts
        // from and links the main frame and a fake tray; each test calls crt itself, after
        // changing any setting Crt should read.
        GlblSt::Rst();
        StShwGrdBfrTrnsfr(0);
        StTbarAlwysOnFrnt(1);
        tl.StMnFrm(&mn);
        tl.StTray(std::make_unique<FakeTray>());
    }
    // Resets again so the next test does not inherit the flags this one set.
    void TearDown() override { GlblSt::Rst(); }
    // Initialised, with the destination commands it posts to its grab bar handled.
    void crt()
    {
        tl.Crt();
        QApplication::processEvents();
    }
    // The members are built in this order and destroyed in reverse, so tl goes before the main
    // frame it points to.
    CTlAppBs app;
    CMainFrame mn;
    CTlDlg tl;
};

// The enabled state of every command item of the menu, by id.
QMap<int, bool> enabledItems(QMenu* m)
{
    // Walks submenus recursively and skips actions whose command id is 0; when an id appears
    // twice, the value inserted last wins.
    QMap<int, bool> r;
    for (QAction* a : m->actions()) {
        if (a->menu())
            r.insert(enabledItems(a->menu()));
        else if (GtCmdId(a) != 0)
            r.insert(GtCmdId(a), a->isEnabled());
    }
    return r;
}

}  // namespace

TEST_F(ToolWindow, OpensInTheLayoutTheSettingNames)
{
    struct Row {
        const char* name;
        int setting;  // -1: the key is missing
        int flag;
        QSize size;
    };
    const QSize full(CTlDlg::kFllW, CTlDlg::kFllH);
    // The reduced size is the full size less the compact deltas of CTlDlg.
    const QSize reduced = full - QSize(CTlDlg::kCmpctDW, CTlDlg::kCmpctDH);
    // A missing key opens in the full layout, like setting 1; only 0 gives the reduced layout and
    // flag 0.
    for (const Row& r : {Row{"Missing", -1, 1, full}, Row{"One", 1, 1, full}, Row{"Zero", 0, 0, reduced}}) {
        SCOPED_TRACE(r.name);
        if (r.setting < 0)
            QFile::remove(GtUtls()->GtSttngsIniPth());
        else
            StTbarIsCmpct(r.setting);
        // A fresh window for each row, so every Crt starts from the setting just written.
        CTlDlg t;
        t.Crt();
        EXPECT_EQ(t.GtLytFlg(), r.flag);
        // The grab bar check below leaves 3 pixels between the bar's last column and the window's
        // right edge, in both layouts.
        EXPECT_EQ(t.size(), r.size);
        // The reduced layout cuts the keyword row off.
        EXPECT_EQ(t.rect().contains(t.KwdEdt()->geometry()), r.flag == 1);
        // The grab bar fits the window either way.
        EXPECT_EQ(t.GrbBr()->geometry().right() + 1 + 3, r.size.width());
    }
}

TEST_F(ToolWindow, TheCaptionStripAndTheLinkToggleTheLayout)
{
    StTbarIsCmpct(1);
    crt();
    tl.show();
    const QSize full = tl.size();
    // A double click at (100, 5), in the caption strip, shrinks the window by 175 by 50; a second
    // double click restores it.
    QTest::mouseDClick(&tl, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(tl.GtLytFlg(), 0);
    EXPECT_EQ(tl.size(), full - QSize(175, 50));
    QTest::mouseDClick(&tl, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(tl.size(), full);
    // The link names the layout it switches to, so from the full layout a click makes it compact.
    EXPECT_EQ(tl.CmpctLnk()->text(), "Switch to compact toolbar");
    QTest::mouseClick(tl.CmpctLnk(), Qt::LeftButton);
    EXPECT_EQ(tl.GtLytFlg(), 0);
    // Closing stores the layout the user left.
    tl.OnTlCls();
    // Compact was the layout left, so 0 is stored.
    EXPECT_EQ(GtTbarIsCmpct(), 0);
}

TEST_F(ToolWindow, GrabIsRefusedWhileBusyOrWhileADialogIsOpen)
{
    const QString prcs = "Talentra is currently processing resumes. Please wait for the current process to complete and "
                         "try again!";
    const QString trns = "Talentra is currently transfering resumes. Please wait for the current process to complete and "
                         "try again!";
    struct Row {
        const char* name;
        int grbBsy, trnBsy, mdl, grid;
        QString text;
    };
    // A busy flag picks its text from the grid setting, not from which flag is set: grid 1 gives
    // the processing text and grid 0 the transfer text. Busy is checked before the modal flag, as
    // the row with both set shows.
    const Row rows[] = {
        {"RunToGrid", 1, 0, 0, 1, prcs},
        {"RunDirect", 1, 0, 0, 0, trns},
        {"TransferToGrid", 0, 1, 0, 1, prcs},
        {"TransferDirect", 0, 1, 0, 0, trns},
        {"BusyWinsOverModal", 1, 0, 1, 0, trns},
        {"Modal", 0, 0, 1, 0, "Some window is open . Please close the window and try again!"},
    };
    crt();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GlblSt::GrbBsyFlg = r.grbBsy;
        GlblSt::TrnBsyFlg = r.trnBsy;
        GlblSt::MdlDlgOpnFlg = r.mdl;
        StShwGrdBfrTrnsfr(r.grid);
        // The keyword is preset so the check below shows that a refusal leaves it untouched.
        StKwdStr("before");
        int res = 0;
        const tltest::ModalSeen seen = tltest::closeModalOf(tltest::MsgBox(), [&] { res = tl.OnGrb(); });
        // A refusal returns -1 and shows a box titled with the program name.
        EXPECT_EQ(res, -1);
        EXPECT_EQ(seen.title, "Talentra Pro v5.0");
        EXPECT_EQ(seen.text, r.text);
        EXPECT_EQ(GtKwdStr(), "before");
        EXPECT_FALSE(mn.isVisible());
    }
}

TEST_F(ToolWindow, GrabHandsSourceAndTrimmedKeywordsOnAndShowsOrHidesTheMainWindow)
{
    crt();
    tl.GrbBr()->OnCmd(15504);
    tl.KwdEdt()->setText("  java  ");
    // The tracker flag is on before the grab; the filter records its value when the main window
    // takes command 31002, and 0 is expected.
    GlblSt::AutoSrcTrckFlg = 1;
    StShwGrdBfrTrnsfr(1);
    // The main window completes the run at once here (nothing to read), which lets the
    // tracker go on again: what counts is the flag while the main window takes the grab.
    struct FlgAtGrb : QObject {
        int seen = -1;
        bool eventFilter(QObject*, QEvent* ev) override
        {
            if (ev->type() == WinMsgEvent::eventType()) {
                const auto* m = static_cast<WinMsgEvent*>(ev);
                // Only WM_COMMAND carrying 31002 is recorded; returning false lets every event
                // through to the main window.
                if (m->msg() == MsgIds::WM_COMMAND && m->wParam() == 31002) seen = GlblSt::AutoSrcTrckFlg.load();
            }
            return false;
        }
    } flg;
    // A modified saved result set is offered for saving before the grab.
    struct SvdChk : CMnFrmQuietSvcs {
        int asked = 0;
        // Counts the calls and returns the count, so the first call yields 1.
        int ChkNSvSvdResChngs() override { return ++asked; }
    } svcs;
    mn.StSvcs(&svcs);
    mn.installEventFilter(&flg);
    EXPECT_EQ(tl.OnGrb(), 1);
    mn.removeEventFilter(&flg);
    // The services object is local to this test while the main frame belongs to the fixture, so
    // the pointer is cleared before svcs is destroyed.
    mn.StSvcs(nullptr);
    EXPECT_EQ(svcs.asked, 1);
    EXPECT_EQ(GtGrbSrc(), 15504);
    EXPECT_EQ(GtKwdStr(), "java");
    EXPECT_EQ(flg.seen, 0);
    // With grid-before-transfer on, the grab shows the main window.
    EXPECT_TRUE(mn.isVisible());
    // A direct transfer hides the grid first.
    StShwGrdBfrTrnsfr(0);
    EXPECT_EQ(tl.OnGrb(), 1);
    EXPECT_FALSE(mn.isVisible());
    // Enter in the keyword box is the same gesture.
    tl.show();
    tl.KwdEdt()->setText(" sql ");
    tl.KwdEdt()->setFocus();
    QTest::keyClick(tl.KwdEdt(), Qt::Key_Return);
    EXPECT_EQ(GtKwdStr(), "sql");
}

TEST_F(ToolWindow, CloseDuringARunOrTransferIsRefusedBeforeAnythingChanges)
{
    crt();
    GlblSt::AppRunFlg = 1;
    for (int which : {0, 1}) {
        SCOPED_TRACE(which == 0 ? "run" : "transfer");
        (which == 0 ? GlblSt::GrbBsyFlg : GlblSt::TrnBsyFlg) = 1;
        StTbarIsCmpct(0);
        const tltest::ModalSeen seen = tltest::closeModalOf(tltest::MsgBox(), [&] { tl.OnTlCls(); });
        // Both the run and the transfer refusal show the processing text.
        EXPECT_TRUE(seen.text.startsWith("Talentra is currently processing resumes."));
        EXPECT_EQ(GlblSt::AppRunFlg.load(), 1);
        EXPECT_EQ(GtTbarIsCmpct(), 0);
        EXPECT_TRUE(mn.isEnabled());
        // Both flags are cleared so the next row starts with only its own flag set.
        GlblSt::GrbBsyFlg = 0;
        GlblSt::TrnBsyFlg = 0;
    }
}

TEST_F(ToolWindow, MenuCommandsWaitForTheRunAndTheDialogs)
{
    crt();
    // These four commands are enabled only when no run, transfer or modal dialog is under way.
    const QList<int> guarded{CTlDlg::kOptns, CTlDlg::kLvUpd, CTlDlg::kAbt, CTlDlg::kExt};
    struct Row {
        const char* name;
        int grbBsy, trnBsy, mdl;
    };
    for (const Row& r : {Row{"Idle", 0, 0, 0}, Row{"Run", 1, 0, 0}, Row{"Transfer", 0, 1, 0}, Row{"Modal", 0, 0, 1}}) {
        SCOPED_TRACE(r.name);
        GlblSt::GrbBsyFlg = r.grbBsy;
        GlblSt::TrnBsyFlg = r.trnBsy;
        GlblSt::MdlDlgOpnFlg = r.mdl;
        // Runs the update pass over the menu with the tool window as target before the states are
        // read.
        UpdItmsCmdUI(tl.TlMnu(), &tl);
        const QMap<int, bool> en = enabledItems(tl.TlMnu());
        const bool idle = !r.grbBsy && !r.trnBsy && !r.mdl;
        for (auto it = en.begin(); it != en.end(); ++it) {
            SCOPED_TRACE(it.key());
            // Help, the demo and Live Update ship nothing to open: greyed whatever the state.
            const bool fl = it.key() == CTlDlg::kHlp || it.key() == CTlDlg::kDmo || it.key() == CTlDlg::kLvUpd;
            EXPECT_EQ(it.value(), !fl && (guarded.contains(it.key()) ? idle : true));
            // The static check must agree with what the update pass set on the menu.
            EXPECT_EQ(CTlDlg::IsCmdEnbld(it.key()), it.value());
        }
        // The count includes the items of submenus.
        EXPECT_EQ(en.size(), 15);
    }
    // The last row left only the modal flag set; clearing it and the grab flag makes the state
    // idle again.
    GlblSt::GrbBsyFlg = 0;
    GlblSt::MdlDlgOpnFlg = 0;
    // The grid item names what it will do.
    UpdItmsCmdUI(tl.TlMnu(), &tl);
    mn.show();
    // The update runs once with the main window hidden and again after it is shown; the item must
    // then read "Hide &Grid".
    UpdItmsCmdUI(tl.TlMnu(), &tl);
    QStringList txts;
    // Only top-level items are searched, and exactly one is expected to carry the grid command.
    for (QAction* a : tl.TlMnu()->actions())
        if (GtCmdId(a) == CTlDlg::kShGrd) txts << a->text();
    EXPECT_EQ(txts, QStringList{"Hide &Grid"});
}

TEST_F(ToolWindow, AlwaysInFrontTwiceRestoresWindowAndSetting)
{
    for (int first : {1, 0}) {
        SCOPED_TRACE(first);
        StTbarAlwysOnFrnt(first);
        tl.StTpMst(first == 1);
        // Each toggle flips both the setting and the window; for first = 1 the setting becomes 0
        // and the window stops staying on top, and a second toggle restores both.
        tl.OnAlwysInFrnt();
        EXPECT_EQ(GtTbarAlwysOnFrnt(), 1 - first);
        EXPECT_EQ(tl.IsTpMst(), first == 0);
        tl.OnAlwysInFrnt();
        EXPECT_EQ(GtTbarAlwysOnFrnt(), first);
        EXPECT_EQ(tl.IsTpMst(), first == 1);
    }
}

TEST_F(ToolWindow, ShowToolbarShowsHidesOrBringsForward)
{
    crt();
    tl.hide();
    // A hidden toolbar is shown whatever the setting.
    tl.OnShTlbr();
    EXPECT_TRUE(tl.isVisible());
    StTbarAlwysOnFrnt(1);
    // A visible toolbar with always-on-front set is hidden; with the setting 0, it stays visible.
    tl.OnShTlbr();
    EXPECT_FALSE(tl.isVisible());
    tl.show();
    StTbarAlwysOnFrnt(0);
    tl.OnShTlbr();
    EXPECT_TRUE(tl.isVisible());
}

TEST_F(ToolWindow, TheTrackerSwitchesTheSourceOnlyOnAChange)
{
    crt();
    // 1 is returned when the command names a source.
    EXPECT_EQ(tl.SlSrcByCmd(15504), 1);
    // Events are processed before the grab bar is read, so any switch posted to it has arrived.
    QApplication::processEvents();
    EXPECT_EQ(tl.GrbBr()->GtSrcId(), 15504);
    // 15502 is no source; a page parser beyond the list is none either.
    tl.SlSrcByCmd(15502);
    QApplication::processEvents();
    EXPECT_EQ(tl.GrbBr()->GtSrcId(), 15504);
}

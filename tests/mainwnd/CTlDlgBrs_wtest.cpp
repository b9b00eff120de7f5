// The tool window with its bars and its tray icon: the caption buttons, the menu button, the
// paint manager's colours and layout, the tray icon's clicks and menu, and the way back when
// the desktop has no notification area.
#include "../controls/MsgRcvr.h"
#include "controls/CCmdUI.h"
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/COptionsBar.h"
#include "mainwnd/CTlDlg.h"
#include "mainwnd/CTrayIcon.h"
#include "mainwnd/CTrayMnu.h"
#include "FakeTray.h"
#include "platform/Paths.h"
#include "res/MsgIds.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Settings are written and a fake tray is handed to the tool window before crt runs, so creation
// reads them and talks only to the fake.
class TlBrs : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        StShwGrdBfrTrnsfr(1);
        StTbarAlwysOnFrnt(1);
        StTbarIsCmpct(1);
        auto t = std::make_unique<FakeTray>();
        // Ownership moves into tl, and the raw pointer stays valid only as long as tl does.
        tray = t.get();
        tl.StTray(std::move(t));
        tl.StMnFrm(&mn);
    }
    void TearDown() override { GlblSt::Rst(); }
    void crt()
    {
        tl.Crt();
        tl.show();
        // Waiting until the window is exposed gives real geometry for the layout checks and real
        // painting for the render test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tl));
        QApplication::processEvents();
    }
    QAction* trayItm(int id)
    {
        // A std::function is needed so the lambda can call itself on submenus. It returns the
        // first action with the id, or nullptr.
        std::function<QAction*(QMenu*)> find = [&](QMenu* m) -> QAction* {
            for (QAction* a : m->actions()) {
                if (a->menu()) {
                    if (QAction* s = find(a->menu())) return s;
                } else if (GtCmdId(a) == id) {
                    return a;
                }
            }
            return nullptr;
        };
        return find(tl.TrayMnu().Mnu());
    }

    CTlAppBs app;
    CMainFrame mn;
    CTlDlg tl;
    FakeTray* tray = nullptr;
};

}  // namespace

TEST_F(TlBrs, CaptionBarShowsFourButtonsAtTheTopRightLeftOfTheMenuButton)
{
    crt();
    COptionsBar* ob = tl.OptnsBr();
    ASSERT_NE(ob, nullptr);
    const QList<QToolButton*> btns = ob->Btns();
    ASSERT_EQ(btns.size(), 4);
    QStringList tips;
    for (QToolButton* b : btns) {
        tips << b->toolTip();
        EXPECT_TRUE(b->isVisible());
    }
    EXPECT_EQ(tips, QStringList({"Click to see Help", "Hide Talentra Toolbar", "Maximize", "Close Talentra Pro"}));
    // geometry().right() is the last pixel inside, so adding 1 gives the bar's outer edge, nine
    // pixels short of the window's width.
    EXPECT_EQ(ob->geometry().right() + 1, tl.width() - 9) << "nine pixels from the right edge";
    EXPECT_EQ(ob->y(), 0);
    QToolButton* mb = tl.MnBr()->Btn();
    EXPECT_TRUE(mb->isVisible());
    EXPECT_EQ(mb->menu(), tl.TlMnu());
    // The menu bar's outer edge sits two pixels left of the caption bar.
    EXPECT_EQ(tl.MnBr()->geometry().right() + 1, ob->x() - 2);
}

TEST_F(TlBrs, TheCaptionButtonsRunTheirCommands)
{
    crt();
    QTest::mouseClick(tl.OptnsBr()->BtnOf(COptionsBar::kCmpct), Qt::LeftButton);
    // Each click toggles the layout flag, and the paint manager's full-layout flag follows it in
    // step.
    EXPECT_EQ(tl.GtLytFlg(), 0) << "compact";
    EXPECT_EQ(tl.PntMgr().GtFllLyt(), 0);
    QTest::mouseClick(tl.OptnsBr()->BtnOf(COptionsBar::kCmpct), Qt::LeftButton);
    EXPECT_EQ(tl.GtLytFlg(), 1);
    EXPECT_EQ(tl.PntMgr().GtFllLyt(), 1);
    QTest::mouseClick(tl.OptnsBr()->BtnOf(COptionsBar::kHd), Qt::LeftButton);
    EXPECT_FALSE(tl.isVisible()) << "with a tray the hide button hides";
}

TEST_F(TlBrs, TheGrabBarsGradientRunsOnBehindTheKeywordRowInTheFullLayout)
{
    crt();
    ASSERT_EQ(tl.GtLytFlg(), 1);
    QWidget* bar = tl.GrbBr();
    auto bottomLeft = [&] {
        QImage img(bar->size(), QImage::Format_ARGB32);
        bar->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The bottom row's middle pixel is clear of the rounded corners. In the full layout it
        // lies behind the keyword row.
        return img.pixelColor(bar->width() / 2, bar->height() - 1);  // clear of the rounded corners
    };
    const QColor full = bottomLeft();
    tl.OnCmpctTgl();
    const QColor cmpct = bottomLeft();
    EXPECT_EQ(cmpct, tl.PntMgr().GtDrkClr()) << "compact: the bar ends dark";
    // Summed channels: the full layout's pixel is lighter, because the gradient has not yet
    // reached its dark end there.
    EXPECT_GT(full.red() + full.green() + full.blue(), cmpct.red() + cmpct.green() + cmpct.blue());
}

TEST_F(TlBrs, TheTrayIconIsAddedWithTheProgramsTexts)
{
    crt();
    // The icon is added first and then modified, which replaces the tip with the click hint.
    ASSERT_GE(tray->calls().size(), 2u);
    EXPECT_EQ(tray->calls()[0].cmd, Tray::Cmd::Add);
    EXPECT_EQ(tray->calls()[0].data.tip, "Talentra Pro v5.0");
    EXPECT_TRUE(tray->calls()[0].data.flags & Tray::Message);
    EXPECT_FALSE(tray->calls()[0].data.icon.isNull());
    EXPECT_EQ(tray->calls()[1].cmd, Tray::Cmd::Modify);
    EXPECT_EQ(tray->current().tip, "Click to show Talentra Pro toolbar");
    EXPECT_EQ(tray->menu(), tl.TrayMnu().Mnu()) << "the menu for desktops that report only plain clicks";
}

TEST_F(TlBrs, ALeftClickHidesAndShowsTheToolWindow)
{
    crt();
    tray->click(Tray::Click::Left);
    QApplication::processEvents();
    EXPECT_FALSE(tl.isVisible());
    tray->click(Tray::Click::Left);
    QApplication::processEvents();
    EXPECT_TRUE(tl.isVisible());

    // Not always in front: a visible window is brought forward instead of hidden.
    StTbarAlwysOnFrnt(0);
    tray->click(Tray::Click::Left);
    QApplication::processEvents();
    EXPECT_TRUE(tl.isVisible());
}

TEST_F(TlBrs, TheTrayMenusShowHideCaptionsFollowTheWindows)
{
    crt();
    struct Row {
        const char* name;
        bool tlVis, mnVis;
        const char* tlTxt;
        const char* mnTxt;
    };
    for (const Row& r : {Row{"both shown", true, true, "Hide &Toolbar", "Hide &Grid"},
                         Row{"both hidden", false, false, "Show &Toolbar", "Show &Grid"}}) {
        SCOPED_TRACE(r.name);
        tl.setVisible(r.tlVis);
        mn.setVisible(r.mnVis);
        // The captions are refreshed when the menu is about to show, so the signal is emitted
        // without opening the menu.
        emit tl.TrayMnu().Mnu()->aboutToShow();
        EXPECT_EQ(trayItm(32792)->text(), QString::fromLatin1(r.tlTxt));
        EXPECT_EQ(trayItm(32893)->text(), QString::fromLatin1(r.mnTxt));
    }
}

TEST_F(TlBrs, DuringARunTheTrayMenuDisablesWhatTheToolMenuDisables)
{
    crt();
    // A program folder with everything the menu's commands open.
    QTemporaryDir prg;
    // Every file a menu command opens is created, so the enabled states depend only on the busy
    // flag.
    for (const char* f : {"Talentra.chm", "tlpro50_demo.exe", "liveupdate", "Samples/Sample Resume One.rtf",
                          "Samples/Harold Brennick Sample.htm"}) {
        QDir().mkpath(prg.filePath("Samples"));
        ASSERT_TRUE(tltest::writeBytes(prg.filePath(f), "#!/bin/sh\n"));
    }
    // liveupdate is made executable for the owner only.
    QFile::setPermissions(prg.filePath("liveupdate"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Paths::setProgramDir(prg.path());
    GlblSt::GrbBsyFlg = 1;
    emit tl.TrayMnu().Mnu()->aboutToShow();
    for (const int id : {32826, 32815, 32816, 32795}) EXPECT_FALSE(trayItm(id)->isEnabled()) << id;
    for (const int id : {32893, 32792, 32813, 32814, 32879, 32880, 32881}) EXPECT_TRUE(trayItm(id)->isEnabled()) << id;
    GlblSt::GrbBsyFlg = 0;
    emit tl.TrayMnu().Mnu()->aboutToShow();
    for (const int id : {32826, 32815, 32816, 32795}) EXPECT_TRUE(trayItm(id)->isEnabled()) << id;
    // The normal program folder is restored for later tests.
    Paths::setProgramDir(tltest::programDir());
}

TEST_F(TlBrs, ARightClickOpensTheTrayMenuAndItsCommandsReachTheToolWindow)
{
    crt();
    bool shown = false;
    bool chsn = false;
    // The timer fires inside the menu's own loop once the right click has opened it. It records
    // that the menu is visible, then chooses the toolbar show/hide item with Return.
    QTimer::singleShot(50, [&] {
        QMenu* m = tl.TrayMnu().Mnu();
        shown = m->isVisible();
        chsn = true;
        m->setActiveAction(trayItm(32792));
        QTest::keyClick(m, Qt::Key_Return);
    });
    // Parented to the menu, this closes it after two seconds if the choice never arrives, so the
    // wait cannot hang on an open menu.
    QTimer::singleShot(2000, tl.TrayMnu().Mnu(), [&] { tl.TrayMnu().Mnu()->close(); });
    tray->click(Tray::Click::Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chsn && !tl.isVisible(); }, 30000));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(tl.isVisible()) << "Hide &Toolbar chosen";
}

TEST_F(TlBrs, WithoutANotificationAreaEveryHideMinimisesWithATaskListEntry)
{
    // No notification area, and the first tray call fails, so no icon is ever added.
    tray->setAvailable(false);
    tray->failNext(1);
    crt();
    EXPECT_FALSE(tl.TrayIcn()->HsIcn());
    struct Way {
        const char* name;
        std::function<void()> hide;
    };
    const Way ways[] = {
        {"hide button", [&] { QTest::mouseClick(tl.OptnsBr()->BtnOf(COptionsBar::kHd), Qt::LeftButton); }},
        {"message 0x808 with 1", [&] { SendMsg(&tl, MsgIds::WM_TL_CLSHIDE, 1); }},
        {"toolbar toggle", [&] { SendMsg(&tl, MsgIds::WM_COMMAND, CTrayMnu::kShTlbr); }},
        {"minimise", [&] { tl.showMinimized(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.hide();
        QApplication::processEvents();
        EXPECT_TRUE(tl.isVisible());
        EXPECT_TRUE(tl.isMinimized());
        // While minimised the window is a plain Qt::Window, which gives it a task-list entry.
        // Restoring turns it back into a Qt::Tool.
        EXPECT_EQ(tl.windowType(), Qt::Window) << "a task-list entry while minimised";
        EXPECT_TRUE(QApplication::topLevelWidgets().contains(&tl)) << "still a window";
        // The way back: the toolbar toggle (or a second start of the program) restores it.
        SendMsg(&tl, MsgIds::WM_COMMAND, CTrayMnu::kShTlbr);
        QApplication::processEvents();
        EXPECT_FALSE(tl.isMinimized());
        EXPECT_TRUE(tl.isVisible());
        EXPECT_EQ(tl.windowType(), Qt::Tool);
    }
}

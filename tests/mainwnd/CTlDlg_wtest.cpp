#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "mainwnd/CTlDlg.h"
#include "platform/Paths.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "MdlBx.h"
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct AboutSeen {
    QString title;
    QString heading;
    QString sysInfo;
};

AboutSeen closeAboutOf(const std::function<void()>& call)
{
    AboutSeen a;
    const tltest::ModalSeen seen = tltest::closeModalOf(call, [&](QWidget* box, tltest::ModalSeen&) {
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
    tl.Crt();
    tl.show();
    QTest::keyClick(&tl, Qt::Key_Escape);
    EXPECT_TRUE(tl.isVisible());

    EXPECT_EQ(SendMsg(&tl, MsgIds::WM_TL_CLSHIDE, 1), 1);
    EXPECT_FALSE(tl.isVisible());
    tl.show();
    // wParam 0: the tool window closes (and the main window, when there is one).
    EXPECT_EQ(SendMsg(&tl, MsgIds::WM_TL_CLSHIDE, 0), 1);
    QApplication::processEvents();
    EXPECT_FALSE(tl.isVisible());
}

TEST(CTlDlg, TopmostFollowsTheCallAndKeepsThePosition)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.Crt();
    tl.show();
    EXPECT_TRUE(tl.IsTpMst());
    tl.move(21, 33);
    tl.StTpMst(false);
    EXPECT_FALSE(tl.IsTpMst());
    EXPECT_TRUE(tl.isVisible());
    EXPECT_EQ(tl.pos(), QPoint(21, 33));
    tl.StTpMst(true);
    EXPECT_TRUE(tl.IsTpMst());
}

TEST(CTlDlg, CloseWhileAModalDialogIsOpenOnlyStoresTheLayout)
{
    CTlAppBs app;
    CTlDlg tl;
    tl.Crt();
    GlblSt::AppRunFlg = 1;
    GlblSt::MdlDlgOpnFlg = 1;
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
    tl.StKwdTxt("  java  developer \t");
    EXPECT_EQ(tl.GtKwdTxt(), "java  developer");
}

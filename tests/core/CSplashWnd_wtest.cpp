/*
 * Checks the splash window and the about-library loader. A splash is made only while its flag is
 * on, and the application object keeps track of it. It is sized to its picture with no title bar,
 * reused on a second request and dropped once its timer runs out. Without the library in the
 * program folder, a splash object with no window stays and blocks further attempts. The loader's
 * entries answer -1 until a library has been loaded from the program folder.
 */
#include "core/CAboutDll.h"
#include "core/CSplashWnd.h"
#include "core/CTlAppBs.h"
#include "platform/Paths.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Restores the test's program folder on every exit, including the early return of a failed ASSERT.
struct PrgDirSwap {
    explicit PrgDirSwap(const QString& dir) { Paths::setProgramDir(dir); }
    ~PrgDirSwap() { Paths::setProgramDir(tltest::programDir()); }
};

}  // namespace

TEST(CSplashWnd, ShowsTheLibraryImageOnceAndGoesOnItsTimer)
{
    CTlAppBs app;
    StSplshEnbld(1);
    QElapsedTimer t;
    t.start();
    ShSplshWnd(nullptr);
    CSplashWnd* splsh = app.GtCurSplsh();
    ASSERT_NE(splsh, nullptr);
    ASSERT_TRUE(splsh->HsWnd());
    EXPECT_TRUE(splsh->isVisible());
    EXPECT_EQ(splsh->size(), splsh->GtPxmp().size());
    EXPECT_FALSE(splsh->windowFlags().testFlag(Qt::WindowTitleHint));

    // A second request while it shows changes nothing.
    ShSplshWnd(nullptr);
    EXPECT_EQ(app.GtCurSplsh(), splsh);

    // It stays for its timer's time (a coarse timer may come a little early), then goes on the
    // first tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.GtCurSplsh(); }, 30000));
    // Up to a tenth less than the timer's time is accepted, to allow for a coarse timer.
    EXPECT_GE(t.elapsed(), CSplashWnd::kTmrMs * 9 / 10) << "gone before its time";
}

TEST(CSplashWnd, NothingWhileTheFlagIsOff)
{
    CTlAppBs app;
    ShSplshWnd(nullptr);
    EXPECT_EQ(app.GtCurSplsh(), nullptr);
}

TEST(CSplashWnd, WithoutTheLibraryNoWindowAndNoSecondAttempt)
{
    QTemporaryDir empty;
    PrgDirSwap swap(empty.path());
    CTlAppBs app;
    StSplshEnbld(1);
    ShSplshWnd(nullptr);
    CSplashWnd* splsh = app.GtCurSplsh();
    ASSERT_NE(splsh, nullptr);
    EXPECT_FALSE(splsh->HsWnd());
    EXPECT_FALSE(splsh->isVisible());
    ShSplshWnd(nullptr);
    EXPECT_EQ(app.GtCurSplsh(), splsh);
}

TEST(CAboutDll, MissingLibraryOrEntriesAnswerMinusOne)
{
    CAboutDll none;
    EXPECT_EQ(none.Load(""), 0);
    EXPECT_EQ(none.Load(tltest::programDir() + "/nosuch.dll"), 0);
    EXPECT_EQ(none.qvSetFileName("Talentra.exe", 12), -1);
    EXPECT_EQ(none.qvSetDisplayText("Talentra Pro v5.0", 17), -1);
    EXPECT_EQ(none.qvShowSysInfo(1), -1);
    EXPECT_EQ(none.qvAbout(), -1);

    // Only the program folder is searched.
    QTemporaryDir other;
    ASSERT_TRUE(QFile::copy(tltest::programDir() + "/about.so", other.path() + "/about.so"));
    // The library sits right beside the requested path, yet a folder other than the program's is
    // refused.
    EXPECT_EQ(none.Load(other.path() + "/about.dll"), 0);

    CAboutDll real;
    ASSERT_EQ(real.Load(tltest::programDir() + "/about.dll"), 1);
    EXPECT_TRUE(real.IsLdd());
    EXPECT_EQ(real.qvSetFileName("Talentra.exe", 12), 1);
    EXPECT_EQ(real.qvShowSysInfo(0), 1);
    // A failed reload leaves no stale entries behind.
    EXPECT_EQ(real.Load(""), 0);
    EXPECT_EQ(real.qvShowSysInfo(1), -1);
}

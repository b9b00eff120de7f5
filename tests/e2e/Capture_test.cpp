// The capture from another program's window through the real X11 layer: a small program of
// our own shows a window with selected text (or selected files, as a file manager), and the
// capture makes it copy with XTest key presses and reads what it put on the clipboard.
#include "E2eTest.h"
#include "core/GlblSt.h"
#include "platform/X11Desktop.h"
#include "processing/CClpbrdCap.h"
#include "processing/CSrcWndHldr.h"
#include "processing/ExplrSel.h"

#include <QThread>

using namespace std::chrono_literals;

namespace {
class CaptureTest : public e2e::E2eTest {
protected:
    void TearDown() override
    {
        GlblSt::Rst();
        E2eTest::TearDown();
    }
};
}  // namespace

TEST_F(CaptureTest, SelectedAndWholeTextOfAnEditorWindow)
{
    const auto peer = startPeer({QStringLiteral("text"), QStringLiteral("Resume draft"),
                                 QStringLiteral("Jane Doe, Java developer"),
                                 QStringLiteral("Jane Doe, Java developer\nBoston, MA")});
    ASSERT_TRUE(peer);
    X11Desktop dsk(desktop().display());
    ASSERT_TRUE(dsk.available());
    EXPECT_EQ(GtWndCls(dsk, peer->id), QStringLiteral("Notepad"));
    EXPECT_EQ(dsk.windowTitle(peer->id), QStringLiteral("Resume draft"));

    CClpbrdCap cap(dsk);
    EXPECT_EQ(cap.Run(peer->id, 0), 1);
    EXPECT_EQ(cap.GtSelTxt(), QStringLiteral("Jane Doe, Java developer"));
    EXPECT_EQ(cap.GtSelHtml(), QStringLiteral("<html><body><p>Jane Doe, Java developer</p></body></html>"));
    EXPECT_EQ(cap.GtAllTxt(), QStringLiteral("Jane Doe, Java developer\nBoston, MA"));
    EXPECT_TRUE(cap.GtSelRtf().isEmpty());

    // The selected-text source's own road: select all, copy, read.
    GlblSt::TrgtWnd = peer->id;
    EXPECT_EQ(CpySrcWndTxt(dsk, 1), 1);
    ASSERT_EQ(Wt4Clpbrd(dsk, 2000), 1);
    EXPECT_EQ(x().clipboardText(e2e::scaled(2000ms)).value_or(QString()),
              QStringLiteral("Jane Doe, Java developer\nBoston, MA"));
}

TEST_F(CaptureTest, SelectedFilesOfAFileManagerWindow)
{
    const QString a = homeDir() + QStringLiteral("/cv one.doc"), b = homeDir() + QStringLiteral("/cv2.pdf");
    const auto peer = startPeer({QStringLiteral("files"), QStringLiteral("Resumes - File Manager"), a, b});
    ASSERT_TRUE(peer);
    X11Desktop dsk(desktop().display());
    ASSERT_TRUE(dsk.available());
    EXPECT_EQ(ChkExplrWnd(dsk, peer->id), 1);
    GlblSt::TrgtWnd = peer->id;
    QStringList fls;
    EXPECT_EQ(GtExplrSelFls(dsk, fls), 1);
    EXPECT_EQ(fls, (QStringList{a, b}));
}

TEST(CaptureWithoutDisplay, SaysCaptureIsUnavailable)
{
    qunsetenv("DISPLAY");
    X11Desktop dsk;
    EXPECT_FALSE(dsk.available());
    EXPECT_FALSE(dsk.unavailableText().isEmpty());
    EXPECT_EQ(dsk.activeWindow(), WndId(0));
    EXPECT_TRUE(dsk.clipboardFormats().isEmpty());
}

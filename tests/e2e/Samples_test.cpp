// A new user's first try, on a fresh working folder: the tool menu's Sample submenu (drawn
// as a submenu, with its arrow) opens the rich text sample resume that ships beside the
// program in the desktop's opener, and a grab of that file gives its candidate's row.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

class Samples : public e2e::E2eTest {};

}  // namespace

TEST_F(Samples, TheSampleSubmenuOpensTheShippedRichTextResumeWhichGrabsAsARow)
{
    const QString note = fakeOpener();
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));

    // Options, Open Destination, Show Grid, Toolbar always in front, then Sample: Right opens
    // the submenu at its first item, "Rich Text Resume".
    ASSERT_NO_FATAL_FAILURE(openToolMenu(c.tool, 5));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("tool-menu"));
    ASSERT_TRUE(x().key(QStringLiteral("Right")));
    std::this_thread::sleep_for(scaled(400ms));
    saveScreenshot(QStringLiteral("sample-submenu"));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));

    ASSERT_TRUE(waitUntil([&] { return QFileInfo(note).size() > 0; }, scaled(10000ms), "the sample handed to the opener"));
    const QString opened = QString::fromUtf8(tltest::readBytes(note)).trimmed();
    const QString file = QUrl(opened).isLocalFile() ? QUrl(opened).toLocalFile() : opened;
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Samples/Sample Resume One.rtf"))) << qPrintable(opened);
    ASSERT_TRUE(QFileInfo(file).isFile());

    // The user grabs the opened sample from a file manager showing it.
    const auto fm = startPeer({QStringLiteral("files"), QStringLiteral("Samples - File Manager"), file});
    ASSERT_TRUE(fm);
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, *fm));
    EXPECT_TRUE(rowsAddedAre(1));
    const QString log = programLog();
    EXPECT_FALSE(log.contains(QStringLiteral("Resume is not matched"))) << qPrintable(log);
    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    ASSERT_TRUE(waitForRow(c)) << "the sample's row";
    saveScreenshot(QStringLiteral("sample-row"), c.mn.geometry);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

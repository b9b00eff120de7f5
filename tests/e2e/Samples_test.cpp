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

class Samples : public e2e::E2eTest {
protected:
    void toldNotOpened(const QByteArray& path, const QString& said);
};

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

// The same first try where the desktop cannot open the sample: a box over the tool window
// says which file could not be opened (with the opener's own message when it gave one), and
// the log has the line. The program is started with `path` as its PATH.
void Samples::toldNotOpened(const QByteArray& path, const QString& said)
{
    const QByteArray saved = qgetenv("PATH");
    qputenv("PATH", path);
    Copy c;
    startReady(c, scaled(3000ms));
    qputenv("PATH", saved);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_NO_FATAL_FAILURE(openToolMenu(c.tool, 5));
    std::this_thread::sleep_for(scaled(300ms));
    ASSERT_TRUE(x().key(QStringLiteral("Right")));
    std::this_thread::sleep_for(scaled(400ms));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));

    const e2e::WindowQuery box{QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true};
    std::optional<e2e::WindowInfo> told;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find(box))
                if (w.id != c.tool.id && w.geometry.height() < 400) told = w;
            return told.has_value();
        },
        scaled(10000ms), "the box of the sample not opened"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("sample-not-opened"));
    const QString log = programLog();
    EXPECT_TRUE(log.contains(QStringLiteral(" -- CUtls -- OpnInDsk -- The desktop did not open -- ")
                             + QDir::toNativeSeparators(tltest::programDir() + QStringLiteral("/Samples/Sample Resume One.rtf"))
                             + (said.isEmpty() ? QString() : QStringLiteral(" -- ") + said)))
        << qPrintable(log);

    // The box closes with Return and the program goes on as before.
    x().requestActivate(told->id);
    ASSERT_TRUE(waitUntilActive(*told, scaled(3000ms)));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(told->id).viewable; }, scaled(5000ms), "the box closed"));
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
}

// A machine whose desktop has no opener (no xdg-open on the PATH).
TEST_F(Samples, WithoutAnOpenerTheSampleResumeIsToldNotOpened)
{
    const QString noBin = homeDir() + QStringLiteral("/nobin");
    ASSERT_TRUE(QDir().mkpath(noBin));
    toldNotOpened(QFile::encodeName(noBin), QString());
}

// A machine with xdg-open but no desktop: its handler for rich text fails at once, as the
// terminal editor it falls back to finds no terminal, and says so on its stderr.
TEST_F(Samples, AnOpenerWhoseHandlerFailsIsToldWithItsMessage)
{
    const QString bin = homeDir() + QStringLiteral("/failbin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString xdg = bin + QStringLiteral("/xdg-open");
    ASSERT_TRUE(tltest::writeBytes(xdg, "#!/bin/sh\necho 'x-terminal-emulator: not found' >&2\nexit 3\n"));
    ASSERT_TRUE(QFile::setPermissions(xdg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    toldNotOpened(QFile::encodeName(bin) + ':' + qgetenv("PATH"), QStringLiteral("x-terminal-emulator: not found"));
}

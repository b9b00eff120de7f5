// Resumes whose folder and file names Windows-1252 cannot spell, as a recruiter meets them: a
// doc and a txt in "~/Загрузки", one named "Łukasz CV.doc", selected in a file manager (our
// own peer program) and grabbed into the grid on a fresh working folder. Both become rows,
// View opens the file itself and Transfer carries the row to the destination.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

class FileNames : public e2e::E2eTest {
protected:
    // Opens the grid's pop-up menu on the point and picks an item by its mnemonic.
    void PopUp(const QPoint& at, const QString& key)
    {
        x().click(at, 3);
        std::this_thread::sleep_for(scaled(700ms));
        ASSERT_TRUE(x().key(key));
        std::this_thread::sleep_for(scaled(300ms));
    }
};

}  // namespace

TEST_F(FileNames, ResumesNamedInCyrillicAndPolishBecomeRowsThatOpenAndTransfer)
{
    const QString note = fakeOpener();
    const QString fldr = homeDir() + QString::fromUtf8("/\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438");
    ASSERT_TRUE(QDir().mkpath(fldr));
    const QString doc = fldr + QString::fromUtf8("/\u0141ukasz CV.doc");
    const QString txt = fldr + QString::fromUtf8("/\u0420\u0435\u0437\u044e\u043c\u0435.txt");
    ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/r65_word97_cv.doc")), doc));
    ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/r01_classic.txt")), txt));

    // The file manager in front: the grab source follows it, and Grab reads its selection.
    const auto fm = startPeer({QStringLiteral("files"), QStringLiteral("Downloads - File Manager"), doc, txt});
    ASSERT_TRUE(fm);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *fm));
    EXPECT_TRUE(logCountIs(kRowBegun, 2));
    const QString log = programLog();
    EXPECT_FALSE(log.contains(QStringLiteral("converter failed"))) << qPrintable(log);
    const auto rw = waitForRow(c);
    ASSERT_TRUE(rw) << "the grid's rows";
    const e2e::WindowInfo& mn = c.mn;
    saveScreenshot(QStringLiteral("two-rows"), mn.geometry);
    const QPoint at = mn.geometry.topLeft() + *rw;

    // View: the row's file itself goes to the desktop's opener, under its own name.
    x().click(at);
    std::this_thread::sleep_for(scaled(300ms));
    PopUp(at, QStringLiteral("i"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(note); }, scaled(10000ms), "the file handed to the opener"));
    const QString opened = QString::fromUtf8(tltest::readBytes(note)).trimmed();
    const QString shown = QUrl(opened).isLocalFile() ? QUrl(opened).toLocalFile() : opened;
    EXPECT_TRUE(shown == doc || shown == txt) << qPrintable(opened);
    EXPECT_TRUE(QFile::exists(shown));

    // Transfer: the row's file is found under its own name and goes to the destination.
    PopUp(at, QStringLiteral("t"));
    ASSERT_TRUE(waitForLog(QStringLiteral(" -- TrnRec -- TransferRecords - End -- "), scaled(15000ms)));
    EXPECT_FALSE(programLog().contains(QStringLiteral("Could not copy")));
    saveScreenshot(QStringLiteral("after-transfer"));

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

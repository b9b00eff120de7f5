// The preview as the user meets it, in Original View (the last view chosen): Show Grid before
// any grab shows the "no resume" page; a grab of a text file and a Word file from the file
// manager (our own peer program) shows the text file, the find bar's Highlight colours a word
// in it, and Down in the grid shows the Word file converted, not the page saying that there is
// no word processor.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"

#include <QColor>
#include <QDir>
#include <QFile>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

const QString kNoRes = QStringLiteral("There is no resume(s) to view.");
const QString kNoWrd = QStringLiteral("Word is not installed");

class Preview : public e2e::E2eTest {
protected:
    QString pgTxt() const
    {
        return QString::fromLatin1(tltest::readBytes(workDir() + QStringLiteral("PreviewPane.htm")));
    }
};

}  // namespace

TEST_F(Preview, OriginalViewShowsTheTextFileHighlightsAWordAndShowsTheWordFileConverted)
{
    ASSERT_TRUE(QDir().mkpath(workDir()));
    QFile ini(workDir() + QStringLiteral("TLSettings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Original View was the last view chosen.
    ini.write("[UISETTINGS]\r\nKEY_LAST_SAVED_VIEW=3\r\n");
    ini.close();
    const QString dir = homeDir() + QStringLiteral("/resumes");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString txt = dir + QStringLiteral("/a_thompson.txt");
    const QString doc = dir + QStringLiteral("/b_resume.doc");
    ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/r01_classic.txt")), txt));
    ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("convert/resume.doc")), doc));

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    const e2e::WindowInfo& tool = c.tool;

    // Show Grid with no results: the preview's "no resume" page.
    ASSERT_NO_FATAL_FAILURE(toolMenuItem(tool, 3));
    EXPECT_TRUE(waitUntil([&] { return pgTxt().contains(kNoRes); }, scaled(5000ms), "the no-resume page"));
    ASSERT_TRUE(waitUntil([&] { return mainWindow(tool).has_value(); }, scaled(5000ms), "the main window shown"));
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("no-resume"));
    // Hidden again, so the grab reads the file manager below.
    ASSERT_NO_FATAL_FAILURE(toolMenuItem(tool, 3));
    ASSERT_TRUE(waitUntil([&] { return !mainWindow(tool).has_value(); }, scaled(5000ms), "the main window hidden"));

    // Results to the grid, then the grab of the two files the file manager has selected.
    const auto fm = startPeer({QStringLiteral("files"), QStringLiteral("Resumes - File Manager"), txt, doc});
    ASSERT_TRUE(fm);
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(tool, *fm));
    EXPECT_TRUE(logCountIs(kRowBegun, 2));

    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    std::this_thread::sleep_for(scaled(1500ms));
    const QRect g = x().info(c.mn.id).geometry;
    saveScreenshot(QStringLiteral("text-file"), g);
    EXPECT_FALSE(pgTxt().contains(kNoWrd));

    // The find bar along the preview's bottom: its box is the first white band above the
    // status bar, right of the status bar's own box.
    const QImage img = x().grab(g);
    constexpr int kEdtX = 205;
    int edtY = -1;
    for (int y = img.height() - 1, run = 0; y > img.height() / 2 && edtY < 0; --y) {
        if (img.pixelColor(kEdtX, y) == Qt::white)
            ++run;
        else if (run >= 10)
            edtY = y + run / 2;
        else
            run = 0;
    }
    ASSERT_GT(edtY, 0) << "the find bar's box";
    x().click(g.topLeft() + QPoint(kEdtX, edtY));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_TRUE(x().type(QStringLiteral("Supervisor")));
    // Highlight, right of the box and Find Next.
    x().click(g.topLeft() + QPoint(40 + 180 + 6 + 90 + 6 + 45, edtY));
    const QColor grn(0x90, 0xEE, 0x90);
    EXPECT_TRUE(waitUntil([&] { return countColour(x().grab(g), grn) > 50; }, scaled(5000ms), "the highlight"));
    saveScreenshot(QStringLiteral("highlight"), g);

    // Down in the grid: the Word file, converted. The last row lies just above the grid's
    // empty white area; a click there and Up come back to the text file first.
    const int lstRw = blankTop(img) - 9;
    ASSERT_GT(lstRw, 0) << "the grid's rows";
    x().click(g.topLeft() + QPoint(g.width() / 3, lstRw));
    std::this_thread::sleep_for(scaled(500ms));
    ASSERT_TRUE(x().key(QStringLiteral("Up")));
    std::this_thread::sleep_for(scaled(1000ms));
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    std::this_thread::sleep_for(scaled(1500ms));
    saveScreenshot(QStringLiteral("word-file"), g);
    EXPECT_FALSE(pgTxt().contains(kNoWrd)) << "the page for a missing word processor";
    EXPECT_EQ(countColour(x().grab(g), grn), 0) << "another page";
    EXPECT_FALSE(programLog().contains(QStringLiteral(" -- ShCurrRes -- "))) << qPrintable(programLog());

    // Leaving asks whether to save the results in the grid: No.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

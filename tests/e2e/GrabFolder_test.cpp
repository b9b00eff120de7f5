// A new user's first grab of a folder of resumes: on a fresh working folder, with a file
// manager (our own peer program) showing the folder, Select All there and Grab in the tool
// window give one row in the grid per resume, whatever its kind (doc, rtf, txt, html). With
// the resume validator turned on, the documents that are no resumes are left out.
#include "E2eTest.h"
#include "ToolWndPts.h"
#include "mainwnd/CMainFrame.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

const QStringList kResumes{QStringLiteral("r01_classic.txt"),     QStringLiteral("r21_nurse.txt"),
                           QStringLiteral("r46_html_basic.html"), QStringLiteral("r48_html_divs.html"),
                           QStringLiteral("r49_rtf_basic.rtf"),   QStringLiteral("r51_rtf_cv.rtf"),
                           QStringLiteral("r64_word97.doc"),      QStringLiteral("r65_word97_cv.doc")};
const QStringList kOthers{QStringLiteral("n09_invoice.txt"), QStringLiteral("n21_cover.rtf"),
                          QStringLiteral("n20_newsletter.html"), QStringLiteral("n30_word97_memo.doc")};

class GrabFolder : public e2e::E2eTest {
protected:
    // A folder of the user's holding copies of the fixtures.
    QString Fldr(const QStringList& names)
    {
        const QString dir = homeDir() + QStringLiteral("/Resumes");
        QDir().mkpath(dir);
        for (const QString& n : names) EXPECT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/") + n), dir + '/' + n));
        return dir;
    }
    // Starts the program, shows the folder in the file manager, selects all there and grabs
    // into the grid; the run added exactly `want` rows.
    void SelectAllAndGrab(const QString& dir, int want)
    {
        Copy c;
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        const e2e::WindowInfo& tool = c.tool;
        ASSERT_TRUE(showResultsInGrid(tool));

        // The source box, which shows the grab source the tool window follows.
        const QImage src = sourceName(tool);
        const auto fm = startPeer({QStringLiteral("files"), QStringLiteral("Resumes - File Manager"), dir});
        ASSERT_TRUE(fm);
        x().requestActivate(fm->id);
        ASSERT_TRUE(waitUntilActive(*fm, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Ctrl+a")));
        // The grab source follows the file manager in front.
        ASSERT_TRUE(waitForSourceOtherThan(tool, src, scaled(5000ms)));
        x().click(tool.geometry.topLeft() + e2e::kGrabBtn);
        ASSERT_TRUE(waitForLog(kGrabDone, scaled(60000ms)));
        EXPECT_TRUE(rowsAddedAre(want));

        const auto mn = x().findOne({QString::fromLatin1(CMainFrame::kCptn), QString::fromLatin1(kWmClass), 0, true});
        if (mn) {
            EXPECT_TRUE(waitUntilPainted(mn->id, scaled(5000ms)));
            saveScreenshot(QStringLiteral("grid"), x().info(mn->id).geometry);
        }
        ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
        ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
    }
};

}  // namespace

TEST_F(GrabFolder, SelectAllOfAFolderOfResumesGivesOneRowPerResume)
{
    const QString dir = Fldr(kResumes);
    ASSERT_NO_FATAL_FAILURE(SelectAllAndGrab(dir, int(kResumes.size())));
    EXPECT_FALSE(programLog().contains(QStringLiteral("Resume is not matched with the given Filter")));
    EXPECT_FALSE(settingsText().contains(QStringLiteral("Chk_FileType"))) << "the user never chose file kinds";
}

TEST_F(GrabFolder, WithTheResumeValidatorOnDocumentsThatAreNoResumesGiveNoRow)
{
    // "Turn On Resume Validator" is the user's choice in the options.
    QDir().mkpath(workDir());
    ASSERT_TRUE(tltest::writeBytes(workDir() + QStringLiteral("TLSettings.ini"), "[OPTIONSETTINGS]\r\nDO_VALIDATION=1\r\n"));
    const QString dir = Fldr(kResumes + kOthers);
    ASSERT_NO_FATAL_FAILURE(SelectAllAndGrab(dir, int(kResumes.size())));
    EXPECT_EQ(programLog().count(QStringLiteral("Not a valid Resume")), kOthers.size());
}

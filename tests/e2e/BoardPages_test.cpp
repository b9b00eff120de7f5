// Pages of the sample talent board reach their page parser as a new user meets them, on a
// fresh working folder: a browser (our own peer program, a window of Firefox's class and
// title) hands a candidate card page over to the program, or a result-list page, through a
// grab-data file and the instance channel; and a card page brought to the front makes the
// card parser the grab bar's source, so that Grab reads the page in front.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

const QString kCardTitle = QStringLiteral("Candidate Card - Sample Talent Board - Mozilla Firefox");
const QString kListTitle = QStringLiteral("welder - Result List - Sample Talent Board - Mozilla Firefox");
constexpr const char* kNoParser = " -- PrcPpdFrmBrowr --  Setting source ppd form window name FAILED -- ";

// A card page of the board: one candidate with her resume.
const QByteArray kCardPage =
    "<html><head><title>Candidate Card - Sample Talent Board</title></head><body>\n"
    "<div data-tl-card=\"2031\">\n"
    "<h1><span data-tl=\"first-name\">Harriet</span> <span data-tl=\"last-name\">Quill</span></h1>\n"
    "<span data-tl=\"city\">Millbrook</span> <span data-tl=\"state\">OR</span>\n"
    "<span data-tl=\"email\">harriet.quill@example.org</span> <span data-tl=\"phone\">(503) 555-0142</span>\n"
    "<div data-tl=\"resume\"><h2>Harriet Quill</h2><p>Millbrook, OR - harriet.quill@example.org</p>\n"
    "<h3>Objective</h3><p>Site welder looking for a lead position.</p>\n"
    "<h3>Experience</h3><p>2014 - present: Welder, Riverside Steel Works, Millbrook.</p>\n"
    "<h3>Education</h3><p>2013: Welding certificate, Millbrook Community College.</p></div>\n"
    "</div></body></html>\n";

class BoardPages : public e2e::E2eTest {
protected:
    // A page of the board saved in the user's folder, for the browser to show.
    QString savePage(const QString& name, const QByteArray& html)
    {
        const QString pth = homeDir() + QLatin1Char('/') + name;
        EXPECT_TRUE(tltest::writeBytes(pth, html));
        return pth;
    }
    // The browser showing the page, titled as Firefox titles it.
    std::optional<e2e::WindowInfo> browser(const QString& title, const QString& page)
    {
        return startPeer({QStringLiteral("browser"), title, page});
    }
    // The browser's hand-over: the page, its window's title and handle in a grab-data file of
    // the hand-over folder, then the file's name on the instance channel; the channel's answer.
    QByteArray handOver(const e2e::WindowInfo& brw, const QByteArray& html, const QString& name)
    {
        const QString run = userEnv().value(QStringLiteral("XDG_RUNTIME_DIR"));
        const QString dir = run + QStringLiteral("/TalentraPro HandOver");
        QDir().mkpath(dir);
        ::chmod(QFile::encodeName(dir).constData(), 0700);
        const QByteArray data = "<HTMLText>" + html + "</HTMLText><WindowTitle>" + brw.title.toLatin1() +
                                "</WindowTitle><WindowHandle>" + QByteArray::number(qulonglong(brw.id)) +
                                "</WindowHandle>";
        EXPECT_TRUE(tltest::writeBytes(dir + QLatin1Char('/') + name, data));
        return requestOverChannel("COPYDATA " + name.toUtf8()).value_or("no answer");
    }
    // After the run: the main window with its grid, for the screenshot; then the end, the
    // rows not kept.
    void seeRowsAndClose(Copy& c, const QString& shot)
    {
        ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
        EXPECT_TRUE(waitForRow(c));
        saveScreenshot(shot, x().info(c.mn.id).geometry);
        ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
        ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
    }
};

}  // namespace

TEST_F(BoardPages, ACandidateCardHandedOverGivesOneRowWithTheCandidatesName)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    const auto brw = browser(kCardTitle, savePage(QStringLiteral("card.html"), kCardPage));
    ASSERT_TRUE(brw);

    EXPECT_EQ(handOver(*brw, kCardPage, QStringLiteral("card-2031.txt")), "1");
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kGrabDone), scaled(30000ms)));
    EXPECT_TRUE(rowsAddedAre(1));
    const QString log = programLog();
    EXPECT_FALSE(log.contains(QString::fromLatin1(kNoParser))) << qPrintable(log);
    // The card parser read the candidate: her resume is kept under her name.
    const QByteArray cv = tltest::readBytes(workDir() + QStringLiteral("Downloaded Resumes/Harriet Quill.html"));
    EXPECT_TRUE(cv.contains("Riverside Steel Works")) << cv.constData();
    EXPECT_FALSE(QFile::exists(userEnv().value(QStringLiteral("XDG_RUNTIME_DIR")) +
                               QStringLiteral("/TalentraPro HandOver/card-2031.txt")))
        << "the hand-over file is deleted once read";
    ASSERT_NO_FATAL_FAILURE(seeRowsAndClose(c, QStringLiteral("card-row")));
}

TEST_F(BoardPages, AResultListHandedOverGivesARowPerLinkedResume)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    // Two results linking to resumes the browser saved in the program's download folder, and
    // one without a link.
    const QString dwnld = workDir() + QStringLiteral("Downloaded Resumes/");
    QDir().mkpath(dwnld);
    QStringList cvs;
    for (const char* f : {"r01_classic.txt", "r21_nurse.txt"}) {
        cvs << dwnld + QLatin1String(f);
        ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/") + QLatin1String(f)), cvs.back()));
    }
    const QByteArray list = "<html><head><title>welder - Result List - Sample Talent Board</title></head><body>\n"
                            "<ol data-tl=\"results\" data-tl-page=\"1\" data-tl-validate=\"no\">\n"
                            "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"" + cvs[0].toUtf8() +
                            "\">First</a><p data-tl=\"snippet\">Welder, 10 years</p></li>\n"
                            "<li data-tl=\"result\"><p data-tl=\"snippet\">Profile hidden by the candidate</p></li>\n"
                            "<li data-tl=\"result\"><a data-tl=\"resume-link\" href=\"" + cvs[1].toUtf8() +
                            "\">Second</a></li>\n"
                            "</ol></body></html>\n";
    const auto brw = browser(kListTitle, savePage(QStringLiteral("list.html"), list));
    ASSERT_TRUE(brw);

    EXPECT_EQ(handOver(*brw, list, QStringLiteral("list-1.txt")), "1");
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kGrabDone), scaled(30000ms)));
    EXPECT_TRUE(rowsAddedAre(2));
    const QString log = programLog();
    EXPECT_FALSE(log.contains(QString::fromLatin1(kNoParser))) << qPrintable(log);
    ASSERT_NO_FATAL_FAILURE(seeRowsAndClose(c, QStringLiteral("list-rows")));
}

TEST_F(BoardPages, ACardPageInFrontMakesTheCardParserTheSourceAndGrabReadsIt)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    const QImage before = sourceName(c.tool);
    const auto brw = browser(kCardTitle, savePage(QStringLiteral("card.html"), kCardPage));
    ASSERT_TRUE(brw);
    ASSERT_TRUE(activate(*brw));
    ASSERT_TRUE(waitForSourceOtherThan(c.tool, before, scaled(5000ms)));
    saveScreenshot(QStringLiteral("card-source"), x().info(c.tool.id).geometry);

    // Grab reads the page in front with the source the window chose: the card parser's row.
    x().click(c.tool.geometry.topLeft() + e2e::kGrabBtn);
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kGrabDone), scaled(30000ms)));
    EXPECT_TRUE(rowsAddedAre(1));
    const QString log = programLog();
    EXPECT_TRUE(QFile::exists(workDir() + QStringLiteral("Downloaded Resumes/Harriet Quill.html"))) << qPrintable(log);
    ASSERT_NO_FATAL_FAILURE(seeRowsAndClose(c, QStringLiteral("card-grabbed")));
}

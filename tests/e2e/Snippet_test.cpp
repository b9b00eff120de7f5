// Snippet View as a new user meets it: keywords typed into the tool window and a grab of
// another program's selected text show the resume's sentences with the keyword in yellow; the
// More arrow reveals the neighbouring sentences tinted LightCyan, a click in the page takes the
// tint away, and Less hides them again. A resume far too long for one page (10 MB of text)
// shows promptly, says that the rest of it is left out, and its More and Less work as well.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "TestSupport.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <iostream>
#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

// The images' own colours (the artwork in the preview's resources) and the page's.
const QColor kMoreArrws(0, 96, 208);
const QColor kLessArrws(208, 96, 0);
const QColor kTck(16, 128, 16);
const QColor kYllw(255, 255, 0);
const QColor kLghtCyn(224, 255, 255);

class Snippet : public e2e::E2eTest {
protected:
    QString pgTxt() const
    {
        return QString::fromLatin1(tltest::readBytes(workDir() + QStringLiteral("PreviewPane.htm")));
    }
    // The leftmost pixel of the topmost picture drawn in colour c: the first image's first area.
    static std::optional<QPoint> frstImg(const QImage& img, const QColor& c)
    {
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (img.pixelColor(x, y) != c)
                    continue;
                QPoint best(x, y);
                for (int yy = y; yy < std::min(img.height(), y + 12); ++yy)
                    for (int xx = 0; xx < best.x(); ++xx)
                        if (img.pixelColor(xx, yy) == c && std::abs(xx - x) < 40)
                            best = QPoint(xx, yy);
                return best;
            }
        }
        return std::nullopt;
    }
};

}  // namespace

TEST_F(Snippet, MoreShowsTheNeighboursTintedAClickClearsTheTintAndLessHidesThem)
{
    const QString cv = QStringLiteral(
        "Jane Doe\njane.doe@example.com\n(617) 555-0134\n\n"
        "Summary of the candidate follows here. She wrote Java services for eight years. "
        "Her team shipped a billing platform on time. She mentors new engineers weekly.\n\n"
        "Education: B.S. Computer Science, Boston University, with honours.");
    const auto peer = startEditor(cv);
    ASSERT_TRUE(peer);

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    // The keyword box lies on the full layout's lower row, right of its label.
    x().click(c.tool.geometry.topLeft() + QPoint(c.tool.geometry.width() / 2, 65));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, *peer));
    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    ASSERT_TRUE(waitUntil([&] { return pgTxt().contains(QStringLiteral("Keyword Matching Snippets from Resume")); },
                          scaled(5000ms), "the Snippet View page"))
        << qPrintable(programLog());
    const QRect g = x().info(c.mn.id).geometry;
    std::optional<QPoint> more;
    EXPECT_TRUE(waitUntil([&] { return (more = frstImg(x().grab(g), kMoreArrws)).has_value(); }, scaled(5000ms),
                          "the More arrow"));
    saveScreenshot(QStringLiteral("snippet"), g);
    EXPECT_GT(countColour(x().grab(g), kYllw), 20) << "the keyword's yellow";
    EXPECT_FALSE(pgTxt().contains(QStringLiteral("Her team shipped"))) << "a sentence without the keyword";
    ASSERT_TRUE(more);

    // More: the sentences before and after, tinted.
    x().click(g.topLeft() + *more + QPoint(1, 0));
    EXPECT_TRUE(waitUntil([&] { return countColour(x().grab(g), kLghtCyn) > 200; }, scaled(5000ms), "the tint"));
    saveScreenshot(QStringLiteral("more"), g);
    std::optional<QPoint> less = frstImg(x().grab(g), kLessArrws);
    ASSERT_TRUE(less) << "the Less arrows";

    // A click in the page (on the tick, which is no link) takes the tint away.
    const auto tck = frstImg(x().grab(g), kTck);
    ASSERT_TRUE(tck);
    x().click(g.topLeft() + *tck + QPoint(3, 3));
    EXPECT_TRUE(waitUntil([&] { return countColour(x().grab(g), kLghtCyn) == 0; }, scaled(5000ms), "the tint cleared"));

    // Less: the block is one sentence again, with the More arrows.
    x().click(g.topLeft() + *frstImg(x().grab(g), kLessArrws) + QPoint(1, 0));
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage img = x().grab(g);
            return countColour(img, kLessArrws) == 0 && countColour(img, kMoreArrws) > 0;
        },
        scaled(5000ms), "the block back to one sentence"));
    saveScreenshot(QStringLiteral("less"), g);

    // Leaving asks whether to save the results in the grid: No.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

TEST_F(Snippet, ATextTooLongForAPageShowsItsStartSaysSoAndMoreAndLessWork)
{
    const QString dir = homeDir() + QStringLiteral("/resumes");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString big = dir + QStringLiteral("/big_resume.txt");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray txt = "Jane Doe\njane.doe@example.com\n(617) 555-0134\n\n";
        const QByteArray para = "Summary of the candidate follows here. She wrote Java services for eight years. "
                                "Her team shipped a billing platform on time. She mentors new engineers weekly.\n\n";
        while (txt.size() < (10 << 20))
            txt += para;
        ASSERT_EQ(f.write(txt), txt.size());
    }

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    x().click(c.tool.geometry.topLeft() + QPoint(c.tool.geometry.width() / 2, 65));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    std::this_thread::sleep_for(scaled(200ms));
    const auto fm = startPeer({QStringLiteral("files"), QStringLiteral("Resumes - File Manager"), big});
    ASSERT_TRUE(fm);
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, *fm));
    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(waitUntil([&] { return pgTxt().contains(QStringLiteral("too long to show here in full")); },
                          scaled(5000ms), "the Snippet View page, cut"))
        << qPrintable(programLog());
    const QRect g = x().info(c.mn.id).geometry;
    std::optional<QPoint> more;
    EXPECT_TRUE(waitUntil([&] { return (more = frstImg(x().grab(g), kMoreArrws)).has_value(); }, scaled(5000ms),
                          "the More arrow"));
    std::cout << "big resume: page and arrows shown " << t.elapsed() << " ms after the grid" << std::endl;
    saveScreenshot(QStringLiteral("big-snippet"), g);
    EXPECT_LT(QFileInfo(workDir() + QStringLiteral("PreviewPane.htm")).size(), 2 << 20) << "a page of bounded size";
    ASSERT_TRUE(more);

    // The window still answers: More tints the neighbours, Less takes them back.
    x().click(g.topLeft() + *more + QPoint(1, 0));
    EXPECT_TRUE(waitUntil([&] { return countColour(x().grab(g), kLghtCyn) > 200; }, scaled(5000ms), "the tint"));
    saveScreenshot(QStringLiteral("big-more"), g);
    const std::optional<QPoint> less = frstImg(x().grab(g), kLessArrws);
    ASSERT_TRUE(less) << "the Less arrows";
    x().click(g.topLeft() + *less + QPoint(1, 0));
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage img = x().grab(g);
            return countColour(img, kLessArrws) == 0 && countColour(img, kMoreArrws) > 0;
        },
        scaled(5000ms), "the block back to one sentence"));
    saveScreenshot(QStringLiteral("big-less"), g);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

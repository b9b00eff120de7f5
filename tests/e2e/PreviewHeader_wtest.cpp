// The preview's header bar as a new user walks it: a grab of three resumes with a keyword shows
// the first with Next ready; a row chosen in the grid, the Up key and the header's Previous and
// Next pictures walk the rows, the pictures following the row shown; with the panes side by
// side the narrow header hides its pictures behind the chevron, whose pop-up bar keeps open for
// its check box, opens the view-mode menu from its label and walks on with its Next.
// The pictures are found by their artwork, drawn here from the program's icon table.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "controls/IcnTbl.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

// The pictures of the previous and next resume (active), and their boxes' size in the bar.
constexpr int kPrvPic = 314;
constexpr int kNxtPic = 312;
constexpr int kPrvNxtSz = 16;
constexpr int kPicSz = 22;

class PreviewHeader : public e2e::E2eTest {
protected:
    QString pgTxt() const { return QString::fromLatin1(workFile(QStringLiteral("PreviewPane.htm"))); }
    // An active picture as the bars draw it: the artwork at the command bars' size, fitted into
    // its box.
    static QImage pic(int res, int box)
    {
        const QPixmap pm = IcnTbl::Icn(res).pixmap(QSize(kPicSz, kPicSz), 1.0);
        QImage img(box, box, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.drawPixmap(QRect(0, 0, box, box), pm);
        p.end();
        return img.convertToFormat(QImage::Format_ARGB32);
    }
    // The centre of the picture where it shows in the screen's rectangle: every opaque pixel of
    // it found there; nothing when it is not shown (or greyed).
    std::optional<QPoint> picAt(const QRect& r, const QImage& pc)
    {
        const QImage img = x().grab(r).convertToFormat(QImage::Format_ARGB32);
        std::vector<std::pair<QPoint, QRgb>> ink;
        for (int y = 0; y < pc.height(); ++y)
            for (int xx = 0; xx < pc.width(); ++xx)
                if (qAlpha(pc.pixel(xx, y)) == 255) ink.emplace_back(QPoint(xx, y), pc.pixel(xx, y));
        if (ink.size() < 12) return std::nullopt;
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        for (int y = 0; y + pc.height() <= img.height(); ++y)
            for (int xx = 0; xx + pc.width() <= img.width(); ++xx)
                if (std::all_of(ink.begin(), ink.end(),
                                [&](const auto& p) { return near(img.pixel(xx + p.first.x(), y + p.first.y()), p.second); }))
                    return r.topLeft() + QPoint(xx + pc.width() / 2, y + pc.height() / 2);
        return std::nullopt;
    }
    // Waits until the picture shows (or, with shwn false, no longer shows).
    std::optional<QPoint> waitPic(const QRect& r, const QImage& pc, bool shwn, const std::string& what)
    {
        std::optional<QPoint> at;
        waitUntil([&] { return bool(at = picAt(r, pc)) == shwn; }, scaled(10000ms), what);
        return at;
    }
    // A resume of its own name with the keyword.
    QString cv(const QString& nme, const QString& frst)
    {
        const QString pth = homeDir() + QStringLiteral("/resumes/") + nme;
        tltest::writeBytes(pth, (frst + QStringLiteral(" Walker\n") + frst.toLower() +
                                 QStringLiteral(".walker@example.com\n(617) 555-0134\nObjective: Senior Java developer\n"
                                                "Experience: 8 years of Java, Spring and SQL development\n"))
                                    .toLatin1());
        return pth;
    }
};

}  // namespace

TEST_F(PreviewHeader, RowsWalkWithKeysAndPicturesAndThePopUpBarAnswersOnANarrowPane)
{
    ASSERT_TRUE(QDir().mkpath(homeDir() + QStringLiteral("/resumes")));
    const QStringList frst{QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Carla")};
    const QString a = cv(QStringLiteral("a.txt"), frst[0]);
    const QString b = cv(QStringLiteral("b.txt"), frst[1]);
    const QString d = cv(QStringLiteral("c.txt"), frst[2]);
    const auto fm = startPeer({QStringLiteral("files"), QStringLiteral("Resumes - File Manager"), a, b, d});
    ASSERT_TRUE(fm);

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(10000ms)));
    // The keyword box lies on the full layout's lower row, right of its label.
    x().click(c.tool.geometry.topLeft() + QPoint(c.tool.geometry.width() / 2, 65));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    std::this_thread::sleep_for(scaled(200ms));
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, *fm));
    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    ASSERT_EQ(programLog().count(kRowAdded), 3) << qPrintable(programLog());
    const QRect g = x().info(c.mn.id).geometry;
    const QImage prv = pic(kPrvPic, kPrvNxtSz);
    const QImage nxt = pic(kNxtPic, kPrvNxtSz);

    // The first row shown, and Next ready for the rows that came after it.
    const auto shws = [&](int i) {
        return waitUntil([&] { return pgTxt().contains(frst[i]); }, scaled(10000ms), frst[i].toStdString());
    };
    ASSERT_TRUE(shws(0));
    const auto nxtAt = waitPic(g, nxt, true, "Next ready");
    ASSERT_TRUE(nxtAt) << "the Next picture greyed with three rows";
    EXPECT_FALSE(waitPic(g, prv, false, "Previous greyed on the first row"));
    saveScreenshot(QStringLiteral("1-first-row"), g);

    // The last row chosen in the grid: Next greys, Previous is ready.
    const auto lst = waitForRow(c);
    ASSERT_TRUE(lst);
    x().click(g.topLeft() + *lst);
    ASSERT_TRUE(shws(2));
    EXPECT_FALSE(waitPic(g, nxt, false, "Next greyed on the last row"));
    auto prvAt = waitPic(g, prv, true, "Previous ready");
    ASSERT_TRUE(prvAt);
    saveScreenshot(QStringLiteral("2-last-row"), g);

    // Up in the grid, then the header's Previous and Next.
    ASSERT_TRUE(x().key(QStringLiteral("Up")));
    ASSERT_TRUE(shws(1));
    EXPECT_TRUE(waitPic(g, nxt, true, "Next ready in the middle"));
    x().click(*prvAt);
    ASSERT_TRUE(shws(0));
    EXPECT_FALSE(waitPic(g, prv, false, "Previous greyed on the first row again"));
    x().click(*nxtAt);
    ASSERT_TRUE(shws(1));
    saveScreenshot(QStringLiteral("3-middle-row"), g);

    // Vertical puts the panes side by side: the header is too narrow for its pictures, which
    // wait behind the chevron at its right end.
    const auto vrt = waitPic(QRect(g.topLeft(), QSize(g.width(), 110)), pic(373, kPicSz), true, "the Vertical button");
    ASSERT_TRUE(vrt);
    x().click(*vrt);
    ASSERT_TRUE(waitUntil([&] { return settingsText().contains(QStringLiteral("ACTIVE_ALTERNATE_VIEW=1")); },
                          scaled(3000ms), "the panes side by side"));
    // The tool window stays on top over the header: the user moves it out of the way.
    moveToolAside(c);
    x().requestMove(c.tool.id, QPoint(c.tool.geometry.left(), g.bottom() + 20));
    std::this_thread::sleep_for(scaled(500ms));
    const QRect hdr(g.left(), g.top() + 80, g.width(), 80);
    const auto drp = waitPic(hdr, pic(267, kPicSz), true, "the header's view-mode arrow");
    ASSERT_TRUE(drp);
    EXPECT_FALSE(picAt(hdr, nxt)) << "Next waits behind the chevron";
    saveScreenshot(QStringLiteral("4-side-by-side"), g);

    // The chevron opens the pop-up bar below the header's right end.
    const QPoint chvrn(g.right() - 9, drp->y());
    x().click(chvrn);
    const QRect pop(g.left(), drp->y() + 10, x().screenSize().width() - g.left(), 160);
    const auto popNxt = waitPic(pop, nxt, true, "the pop-up bar's Next");
    ASSERT_TRUE(popNxt) << "the pop-up bar with the Next picture";
    const auto popPrv = picAt(pop, prv);
    ASSERT_TRUE(popPrv);
    saveScreenshot(QStringLiteral("5-pop-up-bar"));

    // Its check box, right of Previous and Next, checks the row and leaves the bar open.
    const QPoint chk = *popPrv + QPoint(kPrvNxtSz / 2 + 5 + 9, 4);
    x().click(chk);
    std::this_thread::sleep_for(scaled(700ms));
    saveScreenshot(QStringLiteral("6-pop-up-checked"));
    EXPECT_TRUE(picAt(pop, nxt)) << "the bar stays open after its check box";

    // Its view-mode label opens the menu of view modes; Escape closes it.
    const auto popDrp = picAt(pop, pic(267, kPicSz));
    ASSERT_TRUE(popDrp);
    const QRect mnu(*popDrp - QPoint(60, -10), QSize(160, 80));
    const QImage noMnu = x().grab(mnu);
    x().click(*popDrp - QPoint(40, 0));
    EXPECT_TRUE(waitUntil([&] { return x().grab(mnu) != noMnu; }, scaled(3000ms), "the view-mode menu open"));
    saveScreenshot(QStringLiteral("7-view-mode-menu"));
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    std::this_thread::sleep_for(scaled(500ms));

    // Opened again, its Next walks on to the last row and closes it.
    x().click(chvrn);
    const auto popNxt2 = waitPic(pop, nxt, true, "the pop-up bar again");
    ASSERT_TRUE(popNxt2);
    x().click(*popNxt2);
    ASSERT_TRUE(shws(2));
    EXPECT_FALSE(waitPic(pop, nxt, false, "the pop-up bar closed"));
    saveScreenshot(QStringLiteral("8-last-row"));

    // Leaving asks whether to save the results in the grid: No.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

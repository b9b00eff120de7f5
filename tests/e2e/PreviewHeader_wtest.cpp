// The preview's header bar as a new user walks it: after a grab of three resumes with a keyword
// the header's Next answers at once on the first row, a row chosen in the grid and the Up key
// walk the rows; with the panes side by side the narrow header hides its
// pictures behind the chevron, whose pop-up bar's Previous walks back a row and closes the bar. Over
// rows whose names differ in length the pictures stay put: Next, Previous and the check box
// answer at the same screen points.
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

// The size of the bars' pictures.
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
    // A new user's grab: three resumes of these first names, with the keyword "Java" typed in
    // the tool window, into the grid of the main window as it first opens; the tool window is
    // then moved out of the header's way.
    void grabThree(Copy& c, const QStringList& frst)
    {
        ASSERT_TRUE(QDir().mkpath(homeDir() + QStringLiteral("/resumes")));
        QStringList args{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")};
        for (int i = 0; i < 3; ++i) args << cv(QStringLiteral("%1.txt").arg(QChar(u'a' + i)), frst[i]);
        const auto fm = startPeer(args);
        ASSERT_TRUE(fm);
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(10000ms)));
        // The keyword box lies on the full layout's lower row, right of its label.
        x().click(c.tool.geometry.topLeft() + QPoint(c.tool.geometry.width() / 2, 65));
        std::this_thread::sleep_for(scaled(200ms));
        ASSERT_TRUE(x().type(QStringLiteral("Java")));
        std::this_thread::sleep_for(scaled(200ms));
        ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, *fm));
        ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
        ASSERT_TRUE(rowsAddedAre(3));
        // The tool window stays on top over the header: the user moves it out of the way.
        ASSERT_NO_FATAL_FAILURE(moveToolAside(c));
    }
    // Waits until the preview shows the resume of that first name.
    testing::AssertionResult shows(const QString& frst)
    {
        return waitUntil([&] { return pgTxt().contains(frst); }, scaled(10000ms), frst.toStdString());
    }
};

// Where Previous, Next and the check box stand from the view-mode arrow's centre.
constexpr QPoint kPrvOff(157, -9);
constexpr QPoint kNxtOff(157, 9);
constexpr QPoint kChkOff(178, 0);

}  // namespace

TEST_F(PreviewHeader, RowsWalkWithKeysAndPicturesAndThePopUpBarAnswersOnANarrowPane)
{
    const QStringList frst{QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Carla")};
    Copy c;
    ASSERT_NO_FATAL_FAILURE(grabThree(c, frst));
    const QRect g = x().info(c.mn.id).geometry;
    const auto shws = [&](int i) { return shows(frst[i]); };
    ASSERT_TRUE(shws(0));
    // The header's Next picture, found from its view-mode arrow: right of it, below Previous.
    const auto drp = waitPic(g, pic(267, kPicSz), true, "the header's view-mode arrow");
    ASSERT_TRUE(drp);
    const QPoint nxtAt = *drp + kNxtOff;
    saveScreenshot(QStringLiteral("1-first-row"), g);

    // Next at once, while the first row is the one shown since the grab.
    x().click(nxtAt);
    ASSERT_TRUE(shws(1)) << "Next did not answer";
    saveScreenshot(QStringLiteral("2-next"), g);

    // The last row chosen in the grid, then Up from the keyboard.
    const auto lst = waitForRow(c);
    ASSERT_TRUE(lst);
    x().click(g.topLeft() + *lst);
    ASSERT_TRUE(shws(2));
    ASSERT_TRUE(x().key(QStringLiteral("Up")));
    ASSERT_TRUE(shws(1));
    saveScreenshot(QStringLiteral("3-middle-row"), g);

    // Vertical puts the panes side by side: the header is too narrow for its pictures, which
    // wait behind the chevron at its right end.
    const auto vrt = waitPic(QRect(g.topLeft(), QSize(g.width(), 110)), pic(373, kPicSz), true, "the Vertical button");
    ASSERT_TRUE(vrt);
    x().click(*vrt);
    ASSERT_TRUE(waitUntil([&] { return settingsText().contains(QStringLiteral("ACTIVE_ALTERNATE_VIEW=1")); },
                          scaled(3000ms), "the panes side by side"));
    EXPECT_FALSE(waitPic(g, pic(242, kPicSz), false, "the comments picture behind the chevron"));
    saveScreenshot(QStringLiteral("4-side-by-side"), g);

    // The chevron at the header's right end (its dark marks below the bars) opens the pop-up
    // bar below it, with the grid image.
    const QRect edg(g.right() - 15, g.top() + 80, 12, 100);
    const QImage edgImg = x().grab(edg);
    int chvrnY = -1;
    for (int y = 0; y < edgImg.height() && chvrnY < 0; ++y)
        for (int xx = 0; xx < edgImg.width(); ++xx)
            if (qGray(edgImg.pixel(xx, y)) < 100) chvrnY = edg.top() + y + 3;
    ASSERT_GT(chvrnY, 0) << "the chevron";
    x().click(QPoint(g.right() - 9, chvrnY));
    const QRect pop(g.left(), chvrnY + 10, x().screenSize().width() - g.left(), 160);
    const auto popGrd = waitPic(pop, pic(250, kPicSz), true, "the pop-up bar");
    ASSERT_TRUE(popGrd);
    saveScreenshot(QStringLiteral("5-pop-up-bar"));

    // Its Previous picture (above Next, left of the check box) walks back a row and closes it.
    const auto popCmts = picAt(pop, pic(242, kPicSz));
    ASSERT_TRUE(popCmts) << "the pop-up bar's comments picture";
    const auto popTrn = picAt(pop, pic(247, kPicSz));
    ASSERT_TRUE(popTrn) << "the pop-up bar's Transfer picture";
    // Pictures stand a step apart: Previous follows Transfer by one step.
    const int stp = (popTrn->x() - popCmts->x()) / 3;
    ASSERT_GT(stp, 0);
    x().click(QPoint(popTrn->x() + stp - 3, popTrn->y() - 7));
    ASSERT_TRUE(shws(0)) << "Previous on the pop-up bar did not answer";
    std::this_thread::sleep_for(scaled(500ms));
    EXPECT_FALSE(picAt(pop, pic(250, kPicSz))) << "Previous closed the bar";

    // Leaving asks whether to save the results in the grid: No.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

TEST_F(PreviewHeader, PicturesStayUnderThePointerWhileRowsOfNamesOfOtherLengthsShow)
{
    // A short name, a long one after it, a shorter one after that.
    const QStringList frst{QStringLiteral("Ida"), QStringLiteral("Maximiliana"), QStringLiteral("Bruno")};
    Copy c;
    ASSERT_NO_FATAL_FAILURE(grabThree(c, frst));
    const QRect g = x().info(c.mn.id).geometry;
    ASSERT_TRUE(shows(frst[0]));
    const auto drp = waitPic(g, pic(267, kPicSz), true, "the header's view-mode arrow");
    ASSERT_TRUE(drp);
    // The pointer rests on the page below, away from the header's pictures and their tips.
    const QPoint away = g.topLeft() + QPoint(g.width() / 2, g.height() - 60);
    x().moveMouse(away);
    // The pictures as they stand over the first row: the view-mode arrow, comments and
    // Transfer (the finer line art of the others has too few solid pixels to be found by;
    // Previous, Next and the check box prove their place by answering where they stood).
    const std::vector<int> pics{267, 242, 247};
    const auto where = [&] {
        std::vector<std::optional<QPoint>> at;
        for (int p : pics) at.push_back(picAt(g, pic(p, kPicSz)));
        return at;
    };
    std::vector<std::optional<QPoint>> at0;
    const bool all = waitUntil([&] { return std::ranges::all_of(at0 = where(), [](const auto& p) { return p.has_value(); }); },
                               scaled(5000ms), "the header's pictures");
    for (size_t i = 0; i < pics.size(); ++i) EXPECT_TRUE(at0[i]) << "picture " << pics[i];
    ASSERT_TRUE(all);
    const QPoint prvAt = *drp + kPrvOff;
    const QPoint nxtAt = *drp + kNxtOff;
    const QPoint chkAt = *drp + kChkOff;
    saveScreenshot(QStringLiteral("1-short-name"), g);

    // Next, Next and Previous at the same points walk the rows forward, forward and back; the
    // pictures stay where they were.
    struct Step {
        const char* nme;
        QPoint at;
        int row;
    };
    const Step steps[] = {{"Next to the long name", nxtAt, 1},
                          {"Next to the shorter name", nxtAt, 2},
                          {"Previous back to the long name", prvAt, 1}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.nme);
        x().click(st.at);
        ASSERT_TRUE(shows(frst[st.row])) << "the click missed";
        x().moveMouse(away);
        EXPECT_TRUE(waitUntil([&] { return where() == at0; }, scaled(3000ms), "the pictures where they were"));
    }
    saveScreenshot(QStringLiteral("2-long-name"), g);

    // The check box at its point checks the long name's row: it shows checked, not on the
    // next row, and again when the row comes back; a second click takes the mark off.
    const QRect chkBx(chkAt - QPoint(12, 12), QSize(24, 24));
    // As a hand does: the pointer comes to rest on the box, then clicks.
    const auto clickChk = [&] {
        x().moveMouse(chkAt);
        std::this_thread::sleep_for(scaled(300ms));
        x().click(chkAt);
        std::this_thread::sleep_for(scaled(200ms));
    };
    const QImage off = x().grab(chkBx);
    clickChk();
    x().moveMouse(away);
    QImage on;
    ASSERT_TRUE(waitUntil([&] { return (on = x().grab(chkBx)) != off; }, scaled(3000ms), "the check box checked"));
    saveScreenshot(QStringLiteral("3-checked"), g);
    x().click(nxtAt);
    ASSERT_TRUE(shows(frst[2]));
    x().moveMouse(away);
    EXPECT_TRUE(waitUntil([&] { return x().grab(chkBx) == off; }, scaled(3000ms), "the next row unchecked"));
    x().click(prvAt);
    ASSERT_TRUE(shows(frst[1]));
    x().moveMouse(away);
    EXPECT_TRUE(waitUntil([&] { return x().grab(chkBx) == on; }, scaled(3000ms), "the row kept its check"));
    clickChk();
    x().moveMouse(away);
    EXPECT_TRUE(waitUntil([&] { return x().grab(chkBx) == off; }, scaled(3000ms), "the check taken off"));
    EXPECT_EQ(where(), at0);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms)));
}

// The main window's Standard bar in the running program: the destination combo lists the
// user's destination folders and its choice reaches the grab bar; after a grab that brings
// rows, Hide Snip hides the preview and shows it again, and Vertical puts the panes side by
// side. Each step leaves its mark in the settings file; the program ends at the close.
// The bar's buttons are found by their pictures, drawn here from the program's icon table by
// the names it gives the commands, so the look can change without touching the scenario.
#include "E2eTest.h"

#include "controls/IcnTbl.h"
#include "mainwnd/CMainFrame.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

QPoint kwdBoxPoint(const e2e::WindowInfo& tool) { return tool.geometry.topLeft() + QPoint(tool.geometry.width() / 2, 65); }

class PaneLayout : public e2e::E2eTest {
protected:
    void TearDown() override
    {
        if (m_peer) m_peer->stop();
        E2eTest::TearDown();
    }
    void WrtFl(const QString& nme, const QByteArray& bytes)
    {
        QDir().mkpath(workDir());
        QFile f(workDir() + nme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString Sttngs() const
    {
        QFile f(workDir() + QStringLiteral("TLSettings.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    bool WtSttng(const QString& kv)
    {
        return bool(waitUntil([&] { return Sttngs().contains(kv); }, scaled(3000ms), kv.toStdString()));
    }
    // Where an enabled Standard-bar button shows the picture of an icon id: the middle of the
    // place in the window's top band where every opaque pixel of the picture, drawn at the bar's
    // size, is found and the bar's light background shows through every clear one; nothing
    // while the button is disabled (its picture greyed).
    std::optional<QPoint> IcnAt(const QRect& wnd, int res, int bandH = 110)
    {
        const QRect band(wnd.topLeft(), QSize(wnd.width(), bandH));
        const QImage img = x().grab(band).convertToFormat(QImage::Format_ARGB32);
        const int sz = CMainFrame::kBarIcnSz;
        const QImage pic = IcnTbl::Icn(res).pixmap(QSize(sz, sz), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        std::vector<std::pair<QPoint, QRgb>> ink;
        std::vector<QPoint> clear;
        for (int y = 0; y < pic.height(); ++y)
            for (int xx = 0; xx < pic.width(); ++xx) {
                if (qAlpha(pic.pixel(xx, y)) == 255) ink.emplace_back(QPoint(xx, y), pic.pixel(xx, y));
                if (qAlpha(pic.pixel(xx, y)) == 0) clear.emplace_back(xx, y);
            }
        if (ink.size() < 12) return std::nullopt;
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        for (int y = 0; y + pic.height() <= img.height(); ++y)
            for (int xx = 0; xx + pic.width() <= img.width(); ++xx) {
                const bool all = std::all_of(ink.begin(), ink.end(),
                                             [&](const auto& p) { return near(img.pixel(xx + p.first.x(), y + p.first.y()), p.second); }) &&
                                 std::all_of(clear.begin(), clear.end(),
                                             [&](const QPoint& p) { return qGray(img.pixel(xx + p.x(), y + p.y())) > 150; });
                if (all) return band.topLeft() + QPoint(xx + pic.width() / 2, y + pic.height() / 2);
            }
        return std::nullopt;
    }
    std::optional<QPoint> WtIcn(const QRect& wnd, int res, int bandH = 110)
    {
        std::optional<QPoint> p;
        waitUntil([&] { return bool(p = IcnAt(wnd, res, bandH)); }, scaled(10000ms), "icon " + std::to_string(res));
        return p;
    }
    std::unique_ptr<e2e::ChildProcess> m_peer;
};

}  // namespace

TEST_F(PaneLayout, DestinationComboListsFoldersAndHideSnipAndVerticalWorkAfterAGrab)
{
    // Results go to the grid first; the system folders are the destination, with two folders.
    const QByteArray sep("\xBB");
    WrtFl(QStringLiteral("TLSettings.ini"),
          "[OPTIONSETTINGS]\r\nShowGridBeforeTransfer=1\r\n[UISETTINGS]\r\nLAST_SAVED_DESTPRDNAME=System Folders\r\n");
    const QString hm = homeDir();
    WrtFl(QStringLiteral("destfolders.dat"), (hm + QStringLiteral("/Out/Alpha/")).toUtf8() + sep +
                                                 (hm + QStringLiteral("/Out/Beta/")).toUtf8() + sep);

    const QString all = QStringLiteral(
        "Jane Doe\n12 Harbor Street, Boston, MA 02110\njane.doe@example.com (617) 555-0134\n\nObjective\n"
        "Senior Java Developer seeking a lead role building reliable services.\n\nExperience\n"
        "2016 - 2024 Senior Java Developer, Acme Systems, Boston, MA\nDesigned and built order services in Java "
        "and Spring, led a team of five engineers and cut release time by half.\n2012 - 2016 Java Developer, "
        "Beacon Software, Cambridge, MA\nWrote billing modules and their tests.\n\nEducation\n2008 - 2012 B.S. "
        "Computer Science, Northeastern University\n\nSkills\nJava, Spring, SQL, Linux, Git\n");
    e2e::ChildProcess::Options o;
    o.program = QStringLiteral(TL_CAPTURE_PEER);
    o.args = {QStringLiteral("text"), QStringLiteral("Resume draft"), QStringLiteral("Jane Doe"), all};
    o.env = userEnv();
    o.env.insert(QStringLiteral("DISPLAY"), desktop().display());
    o.outputFile = outputDir() + QStringLiteral("/peer.out");
    m_peer = std::make_unique<e2e::ChildProcess>();
    ASSERT_TRUE(m_peer->start(o));
    ASSERT_TRUE(waitUntil([&] { return bool(x().findOne({QStringLiteral("Resume draft"), {}, 0, false})); },
                          scaled(10000ms), "the editor window"));

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(2000ms)));

    // The grab: keywords typed into the tool window, Enter.
    x().click(kwdBoxPoint(c.tool));
    ASSERT_TRUE(waitUntilActive(c.tool, scaled(2000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitForLog(kGrabDone, scaled(15000ms)));
    const auto mn = x().findOne({QString::fromLatin1(CMainFrame::kCptn), QString::fromLatin1(kWmClass), 0, true});
    ASSERT_TRUE(mn) << "no main window shown";
    ASSERT_TRUE(waitUntilPainted(mn->id, scaled(3000ms)));

    // With rows in the grid the pane buttons are enabled: Hide Snip shows its picture.
    const auto hdSnp = WtIcn(mn->geometry, 363);
    ASSERT_TRUE(hdSnp) << qPrintable(programLog());
    saveScreenshot(QStringLiteral("1-results"), mn->geometry);
    // The panes below the bars: each layout looks different there.
    const QRect body(mn->geometry.left(), mn->geometry.top() + 120, mn->geometry.width(), mn->geometry.height() - 160);
    const auto chngd = [&](const QImage& from, const char* what) {
        return waitUntil([&] { return x().grab(body) != from; }, scaled(5000ms), what);
    };
    const QImage stckd = x().grab(body);
    x().click(*hdSnp);
    ASSERT_TRUE(WtSttng(QStringLiteral("PREVIEW_HIDDEN=1")));
    EXPECT_TRUE(chngd(stckd, "the grid alone on screen"));
    const QImage alone = x().grab(body);
    // The button now reads Show Snip with its own icon; Vertical is disabled meanwhile.
    const auto shSnp = WtIcn(mn->geometry, 362);
    ASSERT_TRUE(shSnp);
    EXPECT_FALSE(IcnAt(mn->geometry, 373));
    saveScreenshot(QStringLiteral("2-snip-hidden"), mn->geometry);
    x().click(*shSnp);
    ASSERT_TRUE(WtSttng(QStringLiteral("PREVIEW_HIDDEN=0")));
    EXPECT_TRUE(chngd(alone, "the preview back on screen"));

    // The preview's header bar: its grid image (250) hides the grid pane, and the image it
    // shows then (259) brings the grid back.
    const auto hdGrd = WtIcn(mn->geometry, 250, mn->geometry.height());
    ASSERT_TRUE(hdGrd) << qPrintable(programLog());
    x().click(*hdGrd);
    ASSERT_TRUE(WtSttng(QStringLiteral("GRID_HIDDEN=1")));
    const auto shGrd = WtIcn(mn->geometry, 259, mn->geometry.height());
    ASSERT_TRUE(shGrd);
    saveScreenshot(QStringLiteral("2b-grid-hidden"), mn->geometry);
    x().click(*shGrd);
    ASSERT_TRUE(WtSttng(QStringLiteral("GRID_HIDDEN=0")));

    // The header's view-mode menu, opened from its arrow (267): the grab showed Snippet View;
    // with keywords typed the menu holds Snippet, Text and Original View.
    ASSERT_TRUE(WtSttng(QStringLiteral("KEY_LAST_SAVED_VIEW=1")));
    // The tool window stays on top over the middle of the header: the user moves it below.
    x().requestMove(c.tool.id, QPoint(c.tool.geometry.left(), mn->geometry.bottom() + 20));
    ASSERT_TRUE(waitUntil([&] { return x().info(c.tool.id).geometry.top() > mn->geometry.bottom(); }, scaled(3000ms),
                          "the tool window below the main window"));
    // Found in the header's own band: a small triangle is no rare shape in a window.
    const QRect hdr(mn->geometry.left(), hdGrd->y() - 20, mn->geometry.width(), 40);
    const auto drp = WtIcn(hdr, 267, hdr.height());
    ASSERT_TRUE(drp);
    const QRect mnu(*drp, QSize(120, 60));
    const QImage noMnu = x().grab(mnu);
    x().click(*drp);
    ASSERT_TRUE(waitUntil([&] { return x().grab(mnu) != noMnu; }, scaled(3000ms), "the view-mode menu open"));
    saveScreenshot(QStringLiteral("2c-view-modes"), mn->geometry);
    const QImage opn = x().grab(mnu);
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(WtSttng(QStringLiteral("KEY_LAST_SAVED_VIEW=2")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(mnu) != opn; }, scaled(3000ms), "the view-mode menu closed"));
    saveScreenshot(QStringLiteral("2d-text-view"), mn->geometry);

    const auto vrt = WtIcn(mn->geometry, 373);
    ASSERT_TRUE(vrt);
    const QImage shwn = x().grab(body);
    x().click(*vrt);
    ASSERT_TRUE(WtSttng(QStringLiteral("ACTIVE_ALTERNATE_VIEW=1")));
    ASSERT_TRUE(WtIcn(mn->geometry, 374));
    EXPECT_TRUE(chngd(shwn, "the panes side by side on screen"));
    saveScreenshot(QStringLiteral("3-side-by-side"), mn->geometry);

    // Side by side the header is too narrow: the pictures past its edge hide behind the
    // chevron at its right end, which opens the pop-up bar with them; its grid image works as
    // the header's does.
    const QRect sbsHdr(mn->geometry.left(), mn->geometry.top() + 80, mn->geometry.width(), 80);
    const auto sbsDrp = WtIcn(sbsHdr, 267, sbsHdr.height());
    ASSERT_TRUE(sbsDrp);
    EXPECT_FALSE(IcnAt(sbsHdr, 250, sbsHdr.height())) << "the grid image is behind the chevron";
    x().click(QPoint(mn->geometry.right() - 9, sbsDrp->y()));
    // The pop-up opens at the header's right end and may reach past the main window.
    const QRect popBnd(mn->geometry.left(), sbsDrp->y() + 10, x().screenSize().width() - mn->geometry.left(), 160);
    const auto popGrd = WtIcn(popBnd, 250, popBnd.height());
    ASSERT_TRUE(popGrd) << "the pop-up bar with the grid image";
    saveScreenshot(QStringLiteral("3b-pop-up-bar"));
    x().click(*popGrd);
    ASSERT_TRUE(WtSttng(QStringLiteral("GRID_HIDDEN=1")));
    const auto sbsShGrd = WtIcn(mn->geometry, 259, mn->geometry.height());
    ASSERT_TRUE(sbsShGrd);
    x().click(*sbsShGrd);
    ASSERT_TRUE(WtSttng(QStringLiteral("GRID_HIDDEN=0")));

    // The combo: Default Folder, Alpha, Beta. Choosing Beta by keyboard reaches the grab bar
    // and is what the program keeps as the last destination at the end.
    const auto cmbAt = [&] {
        // The combo (200 wide) ends where the Transfer button begins, just before its picture.
        const auto trn = IcnAt(mn->geometry, 230);
        return trn ? std::optional<QPoint>(*trn - QPoint(120, 0)) : std::nullopt;
    };
    const auto cmb = cmbAt();
    ASSERT_TRUE(cmb);
    const QRect lst(*cmb + QPoint(-60, 14), QSize(120, 40));
    const QRect cmbBx(*cmb - QPoint(90, 8), QSize(170, 16));
    const QImage shut = x().grab(lst);
    const QImage was = x().grab(cmbBx);
    x().click(*cmb);
    ASSERT_TRUE(waitUntil([&] { return x().grab(lst) != shut; }, scaled(3000ms), "the destination list open"));
    saveScreenshot(QStringLiteral("4-destinations"));
    ASSERT_TRUE(x().key(QStringLiteral("End")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(lst) == shut && x().grab(cmbBx) != was; }, scaled(3000ms),
                          "the list closed on the new destination"));
    saveScreenshot(QStringLiteral("5-grab-bar"));

    // The end: the tool window's close, which saves the last destination; the rows in the grid
    // are not kept (the save question answered No).
    ASSERT_TRUE(requestOverChannel("MSG TalentraToolDlgClass 0x0112 0xF060"));
    ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
    EXPECT_TRUE(Sttngs().contains(QStringLiteral("LAST_ACCESS_DEST=2"))) << qPrintable(Sttngs());
}

// The result grid in the running program: once the main window shows, its upper pane is the
// result grid with its headings, in the text size the user chose last time.
#include "E2eTest.h"

#include "core/CTlAppBs.h"

#include <QColor>
#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

class ResultGrid : public e2e::E2eTest {
protected:
    static constexpr const char* kMnCptn = "Talentra Pro v5.0";
    // Pixels of the headings' colour (235, 233, 230) in a band of the image.
    static int hdgPxls(const QImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(235, 233, 230)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(ResultGrid, MainWindowsUpperPaneIsTheResultGridWithItsHeadingsInTheStoredTextSize)
{
    // The last session left the largest text size.
    ASSERT_TRUE(QDir().mkpath(workDir()));
    QFile ini(workDir() + QStringLiteral("TLSettings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[UISETTINGS]\r\nKEY_GRID_TEXT_SIZE=1\r\n");
    ini.close();

    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(2000ms)));
    // Another process of the user asks the copy, over its instance channel, to show its main
    // window.
    const auto asked = requestOverChannel(QByteArray("ACTIVATE ") + CTlAppBs::kMnFrmCls);
    ASSERT_TRUE(asked && *asked != "0");
    // The main window by its caption, once it shows painted content (under load the window
    // manager may still be placing it, or hold an earlier mapping of it, when it is first listed).
    std::optional<e2e::WindowInfo> mn;
    QString seen;
    const bool shwn = waitUntil(
        [&] {
            seen.clear();
            for (const auto& w : x().find({QString::fromLatin1(kMnCptn), QString(), c.prog->pid(), true})) {
                if (w.id == c.tool.id) continue;
                const QImage img = x().grab(w.geometry);
                seen += QStringLiteral("%1x%2+%3+%4 black %5; ")
                            .arg(w.geometry.width()).arg(w.geometry.height()).arg(w.geometry.x()).arg(w.geometry.y())
                            .arg(e2e::blackShare(img));
                if (!img.isNull() && e2e::blackShare(img) < 0.1 && e2e::countColours(img, 16) >= 16) mn = w;
            }
            return mn.has_value();
        },
        scaled(8000ms), "the main window shows painted");
    ASSERT_TRUE(shwn) << seen.toStdString();
    saveScreenshot(QStringLiteral("main"), mn->geometry);

    // The headings' band runs along the top of the upper pane.
    const QRect top(mn->geometry.left(), mn->geometry.top(), mn->geometry.width(), mn->geometry.height() / 2);
    EXPECT_TRUE(waitUntil([&] { return hdgPxls(x().grab(top)) > 2000; }, scaled(5000ms), "grid headings painted"));
    saveScreenshot(QStringLiteral("grid"), top);

    ASSERT_TRUE(closeKeepingNothing(c, scaled(8000ms), Asks::Never));
    // The stored size is the one the grid took and wrote back.
    QFile back(workDir() + QStringLiteral("TLSettings.ini"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll().contains("KEY_GRID_TEXT_SIZE=1"));
}

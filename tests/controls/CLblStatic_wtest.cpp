/*
 * Exercises CLblStatic, a label that can paint a gradient or plain background, blink its text or
 * background, change colour under the cursor and act as a web or mail link. It also covers the
 * CClrStatic variant and the ColorRef conversion these colours go through. UrlSink replaces the
 * desktop-open function for its lifetime, so clicks record their URLs instead of launching
 * anything. The tests check colours through CurTxtClr and painted pixels, and link behaviour
 * through the recorded URLs or the WM_NOTIFY message that a notifying label sends its parent.
 */
#include "MsgRcvr.h"
#include "controls/CLblStatic.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "platform/ColorRef.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEnterEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Catches what the labels open instead of the desktop.
class UrlSink : public QObject {
    Q_OBJECT
public:
    UrlSink()
    {
        // Returning true reports the URL as opened; the destructor restores the default by setting
        // an empty function.
        GtUtls()->StDskOpnFn([this](const QUrl& u) {
            opn(u);
            return true;
        });
    }
    ~UrlSink() override
    {
        GtUtls()->StDskOpnFn({});
    }
    QList<QUrl> urls;
public slots:
    void opn(const QUrl& u) { urls << u; }
};

TEST(ColorRef, RedIsTheLowByte)
{
    EXPECT_EQ(ColorRef::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorRef::toQColor(0xFF0000), QColor(0, 0, 255));
    // Worked example: red 0x12, green 0x34 and blue 0x56 pack as 0x563412, with blue in the high
    // byte.
    EXPECT_EQ(ColorRef::fromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ColorRef::fromQColor(ColorRef::toQColor(0xFFABCDEF)), 0xABCDEFu);  // top byte dropped
}

TEST(LblStatic, GradientNarrowerThanTheBandCountDrawsOneBandPerColumn)
{
    QImage img(50, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        CLblStatic::DrwGrdnt(p, img.rect(), 0x000000, 0x0000FF, 100);
    }
    // Fifty columns and 100 bands give one band per column, and red grows in 8.8 fixed point: step
    // = 65280 / 50 = 1305, so column 25 gets 25*1305 >> 8 = 127 and column 49 gets 249.
    const int step = (255 << 8) / 50;
    for (int x : {0, 1, 25, 49}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(img.pixelColor(x, 2).red(), (x * step) >> 8);
        EXPECT_EQ(img.pixelColor(x, 2).blue(), 0);
    }
}

TEST(LblStatic, GradientOfWideAndEmptyRectangles)
{
    QImage img(250, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // 100 bands of two pixels; the last band reaches the right edge.
    CLblStatic::DrwGrdnt(p, img.rect(), 0x000000, 0x00FF00, 100);
    // With 250 columns, each of the 100 bands is 2 pixels wide, so columns 0 and 1 match and
    // column 2 starts a new band. The bands cover 200 columns, so the rest is left to the last
    // band, which column 249 checks.
    EXPECT_EQ(img.pixelColor(0, 0), img.pixelColor(1, 0));
    EXPECT_NE(img.pixelColor(1, 0), img.pixelColor(2, 0));
    EXPECT_NE(img.pixelColor(249, 0), QColor(Qt::white));
    // A zero-width label draws nothing (and does not divide by zero).
    QImage none(4, 4, QImage::Format_RGB32);
    none.fill(Qt::white);
    QPainter q(&none);
    CLblStatic::DrwGrdnt(q, QRect(1, 1, 0, 3), 0, 0xFFFFFF, 100);
    q.end();
    EXPECT_EQ(none.pixelColor(1, 1), QColor(Qt::white));
}

TEST(LblStatic, BlinkingTextAlternatesBetweenBlackAndItsColour)
{
    CLblStatic lbl;
    lbl.StTxt(QStringLiteral("New")).StTxtClr(0x0000FF).StBlnkTxt(true);
    lbl.show();
    EXPECT_EQ(lbl.CurTxtClr(), 0x000000u);  // phase 0 without custom brush
    // The wait allows up to 30 seconds for the blink timer to flip the phase.
    QTRY_COMPARE_WITH_TIMEOUT(lbl.BlnkPhs(), 1, 30000);
    EXPECT_EQ(lbl.CurTxtClr(), 0x0000FFu);
    QTRY_COMPARE_WITH_TIMEOUT(lbl.BlnkPhs(), 0, 30000);
    EXPECT_EQ(lbl.CurTxtClr(), 0x000000u);
    // Off: the normal colour at once, whatever the phase.
    lbl.StBlnkTxt(false);
    EXPECT_EQ(lbl.CurTxtClr(), 0x0000FFu);
    // Background blinking ticks but leaves the text steady.
    lbl.StBlnkBk(true);
    EXPECT_EQ(lbl.BlnkMode(), CLblStatic::kBlnkBk);
    EXPECT_EQ(lbl.CurTxtClr(), 0x0000FFu);
}

TEST(LblStatic, LinkModesOpenTargetOrTextAndNotifyModeOnlyReports)
{
    UrlSink sink;
    MsgRcvr dlg;
    auto* lbl = new CLblStatic(&dlg);
    lbl->setProperty("ctrlId", 1234);
    lbl->StTxt(QStringLiteral("https://example.com/own"));
    dlg.show();

    struct Row {
        const char* name;
        std::function<void()> set;
        QString url;
    };
    const std::vector<Row> rows = {
        {"link, empty target: the text", [&] { lbl->StLnk(true, false).StLnkTrgt(QString()); }, QStringLiteral("https://example.com/own")},
        {"link with target", [&] { lbl->StLnkTrgt(QStringLiteral("https://example.com/t")); }, QStringLiteral("https://example.com/t")},
        {"mail: always the text", [&] { lbl->StTxt(QStringLiteral("ann@example.com")).StMlLnk(true, false); }, QStringLiteral("mailto:ann@example.com")},
    };
    // Rows run in order and each changes only part of the settings: the second row keeps the link
    // mode set by the first, and the mail row replaces the text.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        sink.urls.clear();
        r.set();
        QTest::mouseClick(lbl, Qt::LeftButton);
        ASSERT_EQ(sink.urls.size(), 1);
        EXPECT_EQ(sink.urls.front().toString(), r.url);
    }
    sink.urls.clear();
    // With the notify flag set, a click opens nothing and instead sends WM_NOTIFY to the parent,
    // carrying the label's ctrlId and the clicked code.
    lbl->StLnk(true, true);
    QTest::mouseClick(lbl, Qt::LeftButton);
    EXPECT_TRUE(sink.urls.isEmpty());
    ASSERT_EQ(dlg.Cnt(MsgIds::WM_NOTIFY), 1);
    EXPECT_EQ(dlg.msgs.back().wParam, 1234u);
    EXPECT_EQ(dlg.msgs.back().ntfyCode, MsgIds::LBL_NTFY_CLKD);
}

// A label's text naming a file relative to the working folder opens that file by its absolute
// path, also a name that starts with "-".
TEST(LblStatic, ATextNamingARelativeFileOpensItsAbsolutePath)
{
    UrlSink sink;
    QTemporaryDir cwd;
    const QString old = QDir::currentPath();
    // The working folder is changed for the test and restored at the end; names starting with "-"
    // must still resolve as files.
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    for (const char* nme : {"-relative.pdf", "--help"}) {
        SCOPED_TRACE(nme);
        QFile f(cwd.filePath(QString::fromLatin1(nme)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        sink.urls.clear();
        EXPECT_TRUE(OpnTxtAsUrl(QString::fromLatin1(nme)));
        EXPECT_EQ(sink.urls, QList<QUrl>{QUrl::fromLocalFile(cwd.filePath(QString::fromLatin1(nme)))});
    }
    QDir::setCurrent(old);
}

TEST(LblStatic, HoverColourWhileTheCursorIsOver)
{
    CLblStatic lbl;
    lbl.StTxtClr(0x000080).StHvr(true);
    lbl.resize(80, 20);
    lbl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lbl));
    QEnterEvent en(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&lbl, &en);
    EXPECT_TRUE(lbl.IsHvrd());
    // Under the cursor, the label shows ColorRef 0xFF0000, which is blue, in place of its normal
    // text colour; leaving restores the normal colour.
    EXPECT_EQ(lbl.CurTxtClr(), 0xFF0000u);
    QEvent lv(QEvent::Leave);
    QApplication::sendEvent(&lbl, &lv);
    EXPECT_EQ(lbl.CurTxtClr(), 0x000080u);
}

TEST(LblStatic, PaintsItsBackgroundAndText)
{
    CLblStatic lbl;
    lbl.resize(60, 20);
    lbl.StBkClr(0x00FF00).StTxt(QString());
    const QImage img = lbl.grab().toImage();
    EXPECT_EQ(img.pixelColor(30, 10), QColor(0, 255, 0));
    // Transparent mode 1 stops the label from filling its own background, so the green fill no
    // longer appears.
    lbl.StTrnsprnt(1);  // direct drawing: no background of its own
    EXPECT_NE(lbl.grab().toImage().pixelColor(30, 10), QColor(0, 255, 0));
}

TEST(ClrStatic, ClickOpensItsOwnText)
{
    UrlSink sink;
    CClrStatic lbl;
    lbl.StTxt(QStringLiteral("https://example.com/kw")).StTxtClr(0x0000FF).StBld(true);
    // The ColorRef value 0x0000FF reaches the palette as red.
    EXPECT_EQ(lbl.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(lbl.font().bold());
    lbl.show();
    QTest::mouseClick(&lbl, Qt::LeftButton);
    ASSERT_EQ(sink.urls.size(), 1);
    EXPECT_EQ(sink.urls.front().toString(), QStringLiteral("https://example.com/kw"));
}

}  // namespace

#include "CLblStatic_wtest.moc"

// Message boxes wide enough for their whole caption in a window manager's title bar.
#include "platform/MsgBoxWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCptn = QStringLiteral("Talentra Pro v5.0");

// The width of a shown box with the text, with the filter installed or not.
int shownWidth(const QString& txt, bool fitted)
{
    MsgBoxWidth filter;
    if (fitted) qApp->installEventFilter(&filter);
    QMessageBox bx(QMessageBox::Warning, kCptn, txt, QMessageBox::Ok);
    bx.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&bx));
    if (fitted) {
        EXPECT_GE(bx.width(), MsgBoxWidth::captionWidth(bx));
    }
    return bx.width();
}

}  // namespace

// A short box ("Export Completed") is widened to its caption with room for a title bar's icon
// and buttons; a box whose text is wider anyway keeps its own width.
TEST(MsgBoxWidth, AShortBoxIsWideEnoughForItsCaption)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const int cptnPx = QFontMetrics(f).horizontalAdvance(kCptn);

    const QString shrt = QStringLiteral("Export Completed");
    const int plain = shownWidth(shrt, false);
    const int fitted = shownWidth(shrt, true);
    EXPECT_GT(fitted, plain) << "the short box was not widened";
    EXPECT_GE(fitted, cptnPx + 100) << "no room beside the caption";

    const QString lng = QStringLiteral("The settings could not be exported: there is not enough free space in \"/home/pat\".");
    EXPECT_EQ(shownWidth(lng, true), shownWidth(lng, false)) << "a wide box is left as it is";
}

// Message boxes wide enough for their whole caption in a window manager's title bar.
#include "platform/MsgBoxWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

// A short box ("Export Completed") is widened to its caption with room for a title bar's icon
// and buttons; a box whose text is wider anyway keeps its own width, and its text stays whole.
TEST(MsgBoxWidth, AShortBoxIsWideEnoughForItsCaption)
{
    MsgBoxWidth filter;
    qApp->installEventFilter(&filter);
    const QString cptn = QStringLiteral("Talentra Pro v5.0");
    const QString lng = QStringLiteral("The settings could not be exported: there is not enough free space in \"/home/pat\".");
    const struct {
        const char* what;
        QString txt;
    } rows[] = {
        {"a short text", QStringLiteral("Export Completed")},
        {"a long text", lng},
    };
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const int cptnPx = QFontMetrics(f).horizontalAdvance(cptn);
    int plain = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (const bool fitted : {false, true}) {
            if (!fitted) qApp->removeEventFilter(&filter);
            QMessageBox bx(QMessageBox::Warning, cptn, r.txt, QMessageBox::Ok);
            bx.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&bx));
            if (!fitted) {
                plain = bx.width();
                qApp->installEventFilter(&filter);
                continue;
            }
            EXPECT_GE(bx.width(), MsgBoxWidth::captionWidth(bx));
            EXPECT_GE(bx.width(), cptnPx + 100) << "no room beside the caption";
            if (r.txt == lng) {
                EXPECT_EQ(bx.width(), plain) << "a wide box is left as it is";
            } else {
                EXPECT_GT(bx.width(), plain) << "the short box was not widened";
            }
        }
    }
    qApp->removeEventFilter(&filter);
}

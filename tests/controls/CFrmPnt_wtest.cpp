// The option pages' frame: a grey rounded outline, the light caption band, then the gradient
// from the light to the dark frame colour, in the colours of the widget's style.
#include "controls/CFrmPnt.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct OwnClrs : QProxyStyle, CFrmPnt {
    QColor GtLghtClr() const override { return Qt::yellow; }
    QColor GtDrkClr() const override { return Qt::blue; }
};

QImage frm(QWidget& w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    CFrmPnt::DrwPgFrm(p, w);
    return img;
}

}  // namespace

TEST(CFrmPnt, PageFrameHasAGreyOutlineALightBandAndAGradientToTheDarkColour)
{
    QWidget w;
    w.resize(120, 80);
    const QColor lght = ColorRef::toQColor(CFrmPnt::kLghtClr);
    const QColor drk = ColorRef::toQColor(CFrmPnt::kDrkClr);
    QImage img = frm(w);
    EXPECT_EQ(img.pixelColor(60, 0), QColor(0x80, 0x80, 0x80)) << "outline";
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0) << "outside the rounded corner";
    EXPECT_EQ(img.pixelColor(60, 5), lght) << "band";
    EXPECT_EQ(img.pixelColor(60, CFrmPnt::kBndH - 1), lght) << "band's last row";
    EXPECT_EQ(img.pixelColor(60, CFrmPnt::kBndH), lght) << "gradient's first row";
    EXPECT_EQ(img.pixelColor(60, 78), drk) << "gradient's last row";

    OwnClrs stl;
    w.setStyle(&stl);
    img = frm(w);
    EXPECT_EQ(img.pixelColor(60, 5), QColor(Qt::yellow));
    EXPECT_EQ(img.pixelColor(60, 78), QColor(Qt::blue));
    w.setStyle(nullptr);
}

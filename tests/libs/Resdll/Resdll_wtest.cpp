/*
 * Loads the resource library, fetches its splash bitmap and checks its size, row stride and that a
 * second fetch returns the same object. It then samples the pixels for an opaque, many-coloured
 * picture, frees it, and expects a fresh fetch to draw an identical image.
 */
#include "Resdll/Resdll.h"
#include "platform/DynLib.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>

TEST(Resdll, DrawsOneSplashImageUntilItIsFreed)
{
    DynLib lib;
    ASSERT_TRUE(lib.load("Resdll.dll")) << qPrintable(lib.errorText());
    auto gt = lib.function<GetSplashBitmapFn>("GetSplashBitmap");
    auto fr = lib.function<FreeSplashBitmapFn>("FreeSplashBitmap");
    ASSERT_TRUE(gt);
    ASSERT_TRUE(fr);

    const ResSplashBitmap* bmp = gt();
    ASSERT_NE(bmp, nullptr);
    ASSERT_NE(bmp->bits, nullptr);
    EXPECT_GT(bmp->width, 200);
    EXPECT_GT(bmp->height, 100);
    // ARGB32 uses 4 bytes per pixel, and rows may be padded beyond that.
    EXPECT_GE(bmp->bytesPerLine, bmp->width * 4);
    EXPECT_EQ(gt(), bmp);

    // An opaque picture with drawn text: many colours, none transparent.
    const QImage img(bmp->bits, bmp->width, bmp->height, bmp->bytesPerLine, QImage::Format_ARGB32);
    std::set<QRgb> colours;
    bool opaque = true;
    // Only every third row and column is sampled.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            colours.insert(img.pixel(x, y));
            opaque = opaque && qAlpha(img.pixel(x, y)) == 255;
        }
    EXPECT_TRUE(opaque);
    EXPECT_GT(colours.size(), 20u);

    // Copied first, since freeing releases the pixels that img reads.
    const QImage first = img.copy();
    fr();
    const ResSplashBitmap* again = gt();
    ASSERT_NE(again, nullptr);
    // After the free, the image is drawn anew and must equal the first.
    EXPECT_EQ(QImage(again->bits, again->width, again->height, again->bytesPerLine, QImage::Format_ARGB32), first);
    fr();
}

// The splash image: the product name on a clean background, drawn when first asked for.
#include "Resdll.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <memory>
#include <mutex>

#define RESDLL_EXPORT __attribute__((visibility("default")))

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 240;

// Holds the image beside its view because view.bits points into the image's pixels; the heap
// object stays put when gSplash takes it, so the view's address stays the same.
struct Splash {
    QImage image;
    ResSplashBitmap view{};
};

// Guards gSplash, so concurrent first calls draw only once and a free cannot interleave with a
// get.
std::mutex gMutex;
std::unique_ptr<Splash> gSplash;

QImage drawSplash()
{
    // ARGB32 gives the 32-bit 0xAARRGGBB pixels that ResSplashBitmap describes.
    QImage img(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bg(0, 0, 0, kHeight);
    bg.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    bg.setColorAt(1.0, QColor(0xE8, 0xEE, 0xF6));
    p.fillRect(img.rect(), bg);
    // A 10-pixel band along the bottom, rows 230 to 239.
    p.fillRect(QRect(0, kHeight - 10, kWidth, 10), QColor(0x2F, 0x5D, 0x9A));
    p.setPen(QColor(0x9A, 0xA8, 0xBA));
    // Shrinking by one keeps the outline's right and bottom edges on pixels 419 and 239, inside
    // the image.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));

    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1F, 0x3D, 0x66));
    p.drawText(QRect(0, 60, kWidth, 60), Qt::AlignCenter, QStringLiteral("Talentra Pro"));

    QFont sub(QStringLiteral("Sans Serif"));
    sub.setPixelSize(16);
    p.setFont(sub);
    p.setPen(QColor(0x4A, 0x5A, 0x70));
    p.drawText(QRect(0, 120, kWidth, 30), Qt::AlignCenter, QStringLiteral("Version 5.0"));
    p.end();
    return img;
}

}  // namespace

extern "C" RESDLL_EXPORT const ResSplashBitmap* GetSplashBitmap(void)
{
    std::lock_guard lock(gMutex);
    if (gSplash) return &gSplash->view;
    // Text cannot be drawn without the program's graphical session (its fonts).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    auto s = std::make_unique<Splash>();
    s->image = drawSplash();
    // A failed draw leaves gSplash empty, so the next call tries again.
    if (s->image.isNull()) return nullptr;
    s->view.width = s->image.width();
    s->view.height = s->image.height();
    s->view.bytesPerLine = static_cast<int>(s->image.bytesPerLine());
    s->view.bits = s->image.constBits();
    gSplash = std::move(s);
    return &gSplash->view;
}

extern "C" RESDLL_EXPORT void FreeSplashBitmap(void)
{
    std::lock_guard lock(gMutex);
    // Pointers from earlier GetSplashBitmap calls dangle once the image is released.
    gSplash.reset();
}

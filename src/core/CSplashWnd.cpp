/*
 * Shows an image fetched from a resource library in a frameless, always-on-top window and removes
 * it at the first timer tick. Crt loads the library, checks and copies the image, places and shows
 * the window, then starts the timer. timerEvent stops the timer, frees the library's bitmap, hides
 * the window and queues the application base's DelCurSplsh, so the object is deleted only after
 * the event returns.
 */
#include "CSplashWnd.h"

#include "CTlAppBs.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

namespace {
constexpr int kMaxSide = 4096;
}

CSplashWnd::CSplashWnd(QWidget* owner)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_pOwnr(owner)
{
    setObjectName(QStringLiteral("TalentraSplash"));
    setCursor(Qt::ArrowCursor);
}

CSplashWnd::~CSplashWnd() { FreeBmp(); }

bool CSplashWnd::Crt()
{
    if (!m_lib.load(QStringLiteral("Resdll.dll"))) return false;
    m_gtBmp = m_lib.function<GetSplashBitmapFn>("GetSplashBitmap");
    if (!m_gtBmp) return false;
    const ResSplashBitmap* bmp = m_gtBmp();
    // The image comes from outside the program: take it only when its sizes are sound.
    if (!bmp || !bmp->bits || bmp->width <= 0 || bmp->height <= 0 || bmp->width > kMaxSide || bmp->height > kMaxSide ||
        bmp->bytesPerLine < bmp->width * 4)
        return false;
    const QImage img(bmp->bits, bmp->width, bmp->height, bmp->bytesPerLine, QImage::Format_ARGB32);
    // copy() gives the pixmap its own pixels, because FreeBmp later frees the library's buffer and
    // unloads it.
    m_pxmp = QPixmap::fromImage(img.copy());
    if (m_pxmp.isNull()) return false;

    setFixedSize(m_pxmp.size());
    QRect r(QPoint(0, 0), m_pxmp.size());
    // With no visible, unminimised owner the window is centred on the primary screen's available
    // area; with no screen it stays at 0,0.
    if (m_pOwnr && m_pOwnr->isVisible() && !m_pOwnr->isMinimized()) {
        r.moveCenter(m_pOwnr->geometry().center());
    } else if (const QScreen* s = QGuiApplication::primaryScreen()) {
        r.moveCenter(s->availableGeometry().center());
    }
    move(r.topLeft());
    show();
    // Paints at once instead of waiting for the event loop.
    repaint();
    m_tmr.start(kTmrMs, this);
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_pxmp);
}

void CSplashWnd::timerEvent(QTimerEvent* ev)
{
    if (ev->timerId() != m_tmr.timerId()) {
        QWidget::timerEvent(ev);
        return;
    }
    m_tmr.stop();
    FreeBmp();
    hide();
    if (m_pOwnr) m_pOwnr->update();
    // The application drops this object once the event has been handled.
    CTlAppBs* app = TlAppBs();
    QMetaObject::invokeMethod(app, [app] { app->DelCurSplsh(); }, Qt::QueuedConnection);
}

void CSplashWnd::FreeBmp()
{
    // The destructor calls this again after the timer did; the unloaded library makes that second
    // call do nothing.
    if (!m_lib.isLoaded()) return;
    if (!m_freeBmp) m_freeBmp = m_lib.function<FreeSplashBitmapFn>("FreeSplashBitmap");
    if (m_freeBmp) m_freeBmp();
    m_freeBmp = nullptr;
    m_gtBmp = nullptr;
    m_lib.unload();
}

void StSplshEnbld(int flg) { TlAppBs()->StSplshEnbld(flg); }

void ShSplshWnd(QWidget* owner)
{
    CTlAppBs* app = TlAppBs();
    if (app->GtSplshEnbld() == 0 || app->GtCurSplsh()) return;
    auto splsh = std::make_unique<CSplashWnd>(owner);
    CSplashWnd* p = splsh.get();
    // Stored before Crt, so a failed Crt still counts as this run's splash and later calls return
    // early.
    app->StCurSplsh(std::move(splsh));
    if (p->Crt()) {
        p->raise();
        p->activateWindow();
    }
}

/*
 * Loads numbered resource pictures with their transparent colour masked out and keeps a normal and
 * a highlight pixmap. Each paint draws whichever one CurBmp picks, offset by kAt, and sizeHint
 * adds the same offset so the picture fits.
 */
#include "CBmpStc.h"

#include <QBitmap>
#include <QPainter>

namespace {
constexpr QPoint kAt(0, 2);
}

CBmpStc::CBmpStc(QWidget* parent) : QWidget(parent) {}

QPixmap CBmpStc::LdTrnsprnt(const QString& path)
{
    QPixmap pm(path);
    // A missing picture stays null, so callers can test isNull.
    if (!pm.isNull()) pm.setMask(pm.createMaskFromColor(QColor::fromRgb(kTrnsprnt), Qt::MaskInColor));
    return pm;
}

// Resource ids are 16-bit; the high word is ignored.
QPixmap CBmpStc::RsBmp(int id) { return LdTrnsprnt(QStringLiteral(":/bmp/%1").arg(id & 0xFFFF)); }

bool CBmpStc::LdBmp(int id)
{
    m_bmp = RsBmp(id);
    // The size hint follows the bitmap, so layouts are told to ask for it again.
    updateGeometry();
    return !m_bmp.isNull();
}

bool CBmpStc::LdHvrBmp(int id)
{
    m_hvrBmp = RsBmp(id);
    return !m_hvrBmp.isNull();
}

void CBmpStc::StHghlght(int state)
{
    const bool chngd = state != m_nHghlght;
    m_nHghlght = state;
    if (chngd) repaint();
}

void CBmpStc::StCrsr(const QCursor& crsr) { setCursor(crsr); }

const QPixmap& CBmpStc::CurBmp() const
{
    // When highlighted with no hover bitmap loaded, the normal one is kept.
    return m_nHghlght != 0 && !m_hvrBmp.isNull() ? m_hvrBmp : m_bmp;
}

QSize CBmpStc::sizeHint() const
{
    const QPixmap& pm = CurBmp();
    return pm.isNull() ? QSize(0, 0) : pm.size() + QSize(kAt.x(), kAt.y());
}

void CBmpStc::paintEvent(QPaintEvent*)
{
    const QPixmap& pm = CurBmp();
    if (pm.isNull()) return;
    QPainter p(this);
    p.drawPixmap(kAt, pm);
}

/*
 * Paints the arrow: the painter is clipped to the Otln polygon with odd-even fill, CFrmPnt's
 * gradient between the two colours fills the clipped area, and the same outline is then stroked
 * with a 2-pixel pen in the frame's dark colour.
 */
#include "CArrwStc.h"

#include "CFrmPnt.h"

#include <QPainter>
#include <QPainterPath>

CArrwStc::CArrwStc(QWidget* parent) : QWidget(parent) {}

QPolygon CArrwStc::Otln()
{
    return QPolygon({QPoint(1, 5), QPoint(1, 14), QPoint(11, 14), QPoint(11, 19), QPoint(26, 10), QPoint(26, 9),
                     QPoint(11, 0), QPoint(11, 5)});
}

QSize CArrwStc::sizeHint() const { return {28, 20}; }

void CArrwStc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPolygon otln = Otln();
    QPainterPath clip;
    clip.setFillRule(Qt::OddEvenFill);
    clip.addPolygon(otln);
    clip.closeSubpath();
    // Without the clip the gradient would fill its whole rectangle.
    p.setClipPath(clip);
    CFrmPnt::FllGrdnt(p, QRect(QPoint(1, 1), QPoint(24, 18)), ColorRef::toQColor(0x646464),
                      ColorRef::toQColor(0xF0F0F0));
    p.setPen(QPen(CFrmPnt::Of(this).GtDrkClr(), 2));
    p.drawPolygon(otln);
}

#include "CFrmPnt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QWidget>

QColor CFrmPnt::GtLghtClr() const { return ColorRef::toQColor(kLghtClr); }
QColor CFrmPnt::GtDrkClr() const { return ColorRef::toQColor(kDrkClr); }

const CFrmPnt& CFrmPnt::Of(const QWidget* w)
{
    static const CFrmPnt dflt;
    for (; w; w = w->parentWidget()) {
        if (const auto* own = dynamic_cast<const CFrmPnt*>(w->style())) return *own;
    }
    return dflt;
}

void CFrmPnt::FllGrdnt(QPainter& p, const QRect& r, const QColor& top, const QColor& btm)
{
    if (r.isEmpty()) return;
    // Stops at the centres of the first and last rows, so those rows get the end colours exactly.
    QLinearGradient g(0, r.top() + 0.5, 0, r.bottom() + 0.5);
    g.setColorAt(0, top);
    g.setColorAt(1, btm);
    p.fillRect(r, g);
}

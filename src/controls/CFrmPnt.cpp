/*
 * Supplies the colours of the tool window's look and paints with them. Of looks for the colours in
 * a widget's style, then in each ancestor's style. FllGrdnt paints a two-colour vertical gradient.
 * DrwPgFrm uses both to draw a page frame: a rounded outline, a light caption band and a gradient
 * body.
 */
#include "CFrmPnt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QWidget>

QColor CFrmPnt::GtLghtClr() const { return ColorRef::toQColor(kLghtClr); }
QColor CFrmPnt::GtDrkClr() const { return ColorRef::toQColor(kDrkClr); }

const CFrmPnt& CFrmPnt::Of(const QWidget* w)
{
    // Shared fallback, returned for a null w and when no style in the chain derives from CFrmPnt.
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

void CFrmPnt::DrwPgFrm(QPainter& p, const QWidget& w)
{
    const CFrmPnt& clrs = Of(&w);
    const QColor lght = clrs.GtLghtClr();
    QRect r = w.rect();
    if (r.isEmpty()) return;
    p.save();
    const QColor gry = ColorRef::toQColor(0x808080);
    p.setPen(QPen(gry, 1));
    p.setBrush(gry);
    // Corner ellipses of 16 x 16 pixels.
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 8, 8);
    r.adjust(1, 1, -1, -1);
    // The band covers rows 1 to kBndH - 1 inside the outline, rows 1 to 17 for kBndH 18, and the
    // gradient begins at row kBndH.
    p.fillRect(QRect(QPoint(1, 1), QPoint(r.right(), kBndH - 1)), lght);
    r.setTop(kBndH);
    FllGrdnt(p, r, lght, clrs.GtDrkClr());
    p.restore();
}

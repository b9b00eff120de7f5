#include "CPrvwBmps.h"

#include <QPainter>

namespace CPrvwBmps {

QColor Clr(int res) { return QColor::fromHsv((res * 47) % 360, 140, 200); }

QPixmap Gt(int res)
{
    if (res < kFrst || res > kLst) return {};
    constexpr int kSz = 18;
    QPixmap pm(kSz, kSz);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = Clr(res);
    p.setBrush(bg);
    p.setPen(bg.darker(150));
    p.drawRoundedRect(QRectF(0.5, 0.5, kSz - 1, kSz - 1), 3, 3);
    p.setPen(Qt::white);
    if (res == kChvrn) {
        // Two right-pointing angles: more controls lie past the edge.
        for (int x : {4, 9}) {
            p.drawLine(x, 5, x + 4, 9);
            p.drawLine(x + 4, 9, x, 13);
        }
    } else {
        for (int i = 0; i < res % 4 + 1; ++i) p.drawLine(4, 5 + i * 3, 14, 5 + i * 3);
    }
    return pm;
}

}  // namespace CPrvwBmps

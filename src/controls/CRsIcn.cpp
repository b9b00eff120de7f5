#include "CRsIcn.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPixmap>

QIcon CRsIcn::Gt(int res)
{
    if (res == 0) return {};
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(res); it != cache.constEnd()) return *it;
    // A small mark of the number, so that neighbouring tiles differ in more than colour.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = QColor::fromHsv((res * 47) % 360, 140, 200);
    p.setBrush(bg);
    p.setPen(bg.darker(150));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::white);
    for (int i = 0; i < res % 4 + 1; ++i) p.drawLine(4, 4 + i * 3, 12, 4 + i * 3);
    p.end();
    QIcon icn(pm);
    cache.insert(res, icn);
    return icn;
}

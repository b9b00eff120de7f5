#include "GrdFnt.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace GrdFnt {

QFont ToQFont(const CGrdLogFnt& lf)
{
    QFont f;
    if (!lf.fc.isEmpty()) f.setFamily(lf.fc);
    f.setWeight(lf.wght < 100 ? QFont::Normal : QFont::Weight(std::min(lf.wght, 900)));
    f.setItalic(lf.itlc != 0);
    f.setUnderline(lf.undrln != 0);
    f.setStrikeOut(lf.strkOut != 0);
    if (lf.hght < 0) {
        f.setPixelSize(-lf.hght);
    } else if (lf.hght > 0) {
        // A cell height: scale the pixel size so ascent + descent come out at that height.
        f.setPixelSize(lf.hght);
        const int h = QFontMetrics(f).height();
        if (h > 0 && h != lf.hght) f.setPixelSize(std::max(1, int(std::lround(double(lf.hght) * lf.hght / h))));
    }
    return f;
}

}  // namespace GrdFnt

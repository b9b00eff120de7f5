/*
 * Maps the flat look's system colours onto palette roles and draws 1-pixel 3-D rings. Drw3dRct
 * paints four edge strips through FllSld. DrwFrm2 and DrwFrm3 stack two or three of these rings,
 * each one pixel further inside the rectangle.
 */
#include "FltLkDrw.h"

#include <QPainter>

namespace FltLk {

QColor GtSysClr(const QPalette& pal, SysClr c)
{
    switch (c) {
    case SysClr::BtnFace: return pal.color(QPalette::Button);
    case SysClr::BtnShadow: return pal.color(QPalette::Dark);
    case SysClr::BtnHighlight: return pal.color(QPalette::Light);
    case SysClr::DkShadow3d: return pal.color(QPalette::Shadow);
    case SysClr::Light3d: return pal.color(QPalette::Midlight);
    case SysClr::Window: return pal.color(QPalette::Base);
    case SysClr::WindowText: return pal.color(QPalette::WindowText);
    }
    // Reached only for a value outside the enum, which yields an invalid colour.
    return {};
}

void FllSld(QPainter& p, int x, int y, int w, int h, const QColor& c)
{
    p.fillRect(QRect(x, y, w, h).normalized(), c);
}

void Drw3dRct(QPainter& p, int x, int y, int w, int h, const QColor& tl, const QColor& br)
{
    // The top and left strips stop one pixel short, so the br colour owns the corners. For w=4 and
    // h=3 at 0,0, the top strip covers x 0 to 2, the left strip covers y 0 to 1, and the right
    // column at x=3 covers y 0 to 2.
    FllSld(p, x, y, w - 1, 1, tl);
    FllSld(p, x, y, 1, h - 1, tl);
    FllSld(p, x + w - 1, y, 1, h, br);
    FllSld(p, x, y + h - 1, w, 1, br);
}

namespace {
void ring(QPainter& p, const QPalette& pal, const QRect& r, int in, SysClr tl, SysClr br)
{
    const QRect q = r.adjusted(in, in, -in, -in);
    // A ring inset past the middle has no area left and is skipped; for example, a 4x4 rectangle
    // at inset 2 leaves 0x0.
    if (q.width() > 0 && q.height() > 0)
        Drw3dRct(p, q.x(), q.y(), q.width(), q.height(), GtSysClr(pal, tl), GtSysClr(pal, br));
}
}  // namespace

void DrwFrm2(QPainter& p, const QPalette& pal, const QRect& r, SysClr c1, SysClr c2, SysClr c3, SysClr c4)
{
    ring(p, pal, r, 0, c1, c2);
    ring(p, pal, r, 1, c3, c4);
}

void DrwFrm3(QPainter& p, const QPalette& pal, const QRect& r, SysClr c1, SysClr c2, SysClr c3, SysClr c4,
             SysClr c5, SysClr c6)
{
    DrwFrm2(p, pal, r, c1, c2, c3, c4);
    ring(p, pal, r, 2, c5, c6);
}

}  // namespace FltLk

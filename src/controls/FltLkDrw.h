#pragma once
// Drawing routines of the flat look and the labels: the system colours of the 3-D look, read
// from a palette, and the 1-pixel rings of the thin and sunken frames.
#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;

namespace FltLk {

enum class SysClr { BtnFace, BtnShadow, BtnHighlight, DkShadow3d, Light3d, Window, WindowText };

QColor GtSysClr(const QPalette& pal, SysClr c);

// Fills the rectangle; a negative width or height extends left or up.
void FllSld(QPainter& p, int x, int y, int w, int h, const QColor& c);
// The 3-D rectangle: top and left edges without their last pixel in tl, the whole right and
// bottom edges in br.
void Drw3dRct(QPainter& p, int x, int y, int w, int h, const QColor& tl, const QColor& br);
// Outer ring (c1 top-left, c2 bottom-right), one pixel inside the inner ring (c3, c4).
void DrwFrm2(QPainter& p, const QPalette& pal, const QRect& r, SysClr c1, SysClr c2, SysClr c3, SysClr c4);
// DrwFrm2 and a third ring two pixels inside (c5, c6).
void DrwFrm3(QPainter& p, const QPalette& pal, const QRect& r, SysClr c1, SysClr c2, SysClr c3, SysClr c4,
             SysClr c5, SysClr c6);

}  // namespace FltLk

#pragma once
// The two frame colours of the tool window's look (its bars, the Grab button, the arrow, the
// transfer dialogs) and the vertical gradient they are painted with. The tool window's paint
// manager is a style that carries its own pair; a control asks the first style that does,
// looking at its own and then its parents' styles, so it paints the same look outside the
// tool window too.
#include "platform/ColorRef.h"

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

class CFrmPnt {
public:
    static constexpr ColorRef::Value kLghtClr = 0xF4F5F6;  // COLORREF
    static constexpr ColorRef::Value kDrkClr = 0xC8D0D4;

    virtual ~CFrmPnt() = default;
    virtual QColor GtLghtClr() const;
    virtual QColor GtDrkClr() const;

    // The colours for painting inside w: its own or an ancestor's style, else the defaults.
    static const CFrmPnt& Of(const QWidget* w);
    // Vertical gradient over r: `top` on its first row, `btm` on its last.
    static void FllGrdnt(QPainter& p, const QRect& r, const QColor& top, const QColor& btm);
    // The frame of the option sheet and its pages over w's client area: a grey rounded
    // outline, a light caption band of kBndH pixels, then a light-to-dark gradient below it.
    static constexpr int kBndH = 18;
    static void DrwPgFrm(QPainter& p, const QWidget& w);
};

#pragma once
// The look of the main window's bars: menu bar, command bars and status bar share one
// vertical gradient between the program's two frame colours (the tool window's pair, so controls
// and dialogs inside the main window paint the same look); everything else is drawn by the style
// the program runs with.
#include "controls/CFrmPnt.h"

#include <QProxyStyle>

class CMnPntMgr : public QProxyStyle, public CFrmPnt {
    Q_OBJECT
public:
    CMnPntMgr();

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    // The bars' background in the rectangle.
    void PntBk(QPainter* p, const QRect& r) const;
};

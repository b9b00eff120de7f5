#pragma once
// The look of the main window's bars: menu bar, command bars and status bar share one
// vertical gradient between the program's two fixed colours; everything else is drawn by the
// style the program runs with.
#include <QColor>
#include <QProxyStyle>

class CMnPntMgr : public QProxyStyle {
    Q_OBJECT
public:
    static inline const QColor kLght{246, 245, 244};
    static inline const QColor kDrk{212, 208, 200};

    CMnPntMgr();

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    // The bars' background in the rectangle.
    static void PntBk(QPainter* p, const QRect& r);
};

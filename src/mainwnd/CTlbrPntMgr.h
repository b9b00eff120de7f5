#pragma once
// The tool window's paint manager: the style of its command bars. Each bar names its toolbar
// resource in the "tlbrRes" property; the grab bars (131, 133) get a light-to-dark gradient
// that reaches 50 pixels further down while the full layout shows, the caption-button and menu
// bars (141, 143, 367) the light colour under a grey top line, bars 147 and 128 no border.
// The tool window's own bars have no borders or gaps (they are placed by hand); everything
// else is the base style's. It carries the two frame colours the bars' controls
// paint with (CFrmPnt).
#include "controls/CFrmPnt.h"

#include <QProxyStyle>

class CTlbrPntMgr : public QProxyStyle, public CFrmPnt {
    Q_OBJECT
public:
    static constexpr const char* kResProp = "tlbrRes";
    static constexpr int kFllLytDH = 50;  // the full layout's keyword row below the grab bar
    static constexpr ColorRef::Value kGry = 0x808080;

    CTlbrPntMgr();

    // The frame colours, -1 for the base colours.
    void StFrmClrs(qint64 lght, qint64 drk);
    QColor GtLghtClr() const override;
    QColor GtDrkClr() const override;
    void StFllLyt(int on) { m_nFllLyt = on ? 1 : 0; }
    int GtFllLyt() const { return m_nFllLyt; }

    // Gives the bar its resource number and this style.
    void Attch(QWidget* bar, int res);

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const override;

private:
    static int ResOf(const QWidget* w);
    // The tool window's own bars: placed by hand to the pixel, so without borders or gaps.
    static bool IsTlBr(int res);

    int m_nFllLyt = 0;
    qint64 m_lght = -1;
    qint64 m_drk = -1;
};

/*
 * Converts between packed 0x00BBGGRR values and QColor, and maps the program's system colour names
 * to palette roles.
 */
#include "ColorRef.h"

#include <QGuiApplication>
#include <QPalette>

namespace ColorRef {

QColor toQColor(Value v) { return QColor(red(v), green(v), blue(v)); }

Value fromQColor(const QColor& c)
{
    const QColor rgbC = c.toRgb();
    return rgb(rgbC.red(), rgbC.green(), rgbC.blue());
}

Value sys(Sys which)
{
    // Without a QGuiApplication the application palette cannot be asked, so Qt's default palette
    // stands in.
    const QPalette pal = qGuiApp ? QGuiApplication::palette() : QPalette();
    QPalette::ColorRole role = QPalette::Text;
    switch (which) {
    case Sys::WindowText: role = QPalette::Text; break;
    case Sys::Window: role = QPalette::Base; break;
    case Sys::HighlightText: role = QPalette::HighlightedText; break;
    case Sys::Highlight: role = QPalette::Highlight; break;
    case Sys::BtnFace: role = QPalette::Button; break;
    case Sys::BtnHighlight: role = QPalette::Light; break;
    case Sys::BtnShadow: role = QPalette::Dark; break;
    case Sys::InfoBk: role = QPalette::ToolTipBase; break;
    }
    // Only the Active group is read, so the colours do not follow window focus.
    return fromQColor(pal.color(QPalette::Active, role));
}

}  // namespace ColorRef

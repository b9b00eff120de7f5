#pragma once
// Colours as the program stores and passes them: 0x00BBGGRR values, as Windows writes
// colours, converted to and from QColor in one place. System colours come from the
// application palette; a palette change is the system colour change.
#include <QColor>
#include <cstdint>

namespace ColorRef {

using Value = std::uint32_t;

constexpr Value rgb(int r, int g, int b)
{
    return Value(r & 0xFF) | (Value(g & 0xFF) << 8) | (Value(b & 0xFF) << 16);
}
constexpr int red(Value v) { return int(v & 0xFF); }
constexpr int green(Value v) { return int((v >> 8) & 0xFF); }
constexpr int blue(Value v) { return int((v >> 16) & 0xFF); }

QColor toQColor(Value v);
// Alpha is dropped: a stored colour is always opaque.
Value fromQColor(const QColor& c);

// The system colours the program reads.
enum class Sys { WindowText, Window, HighlightText, Highlight, BtnFace, BtnHighlight, BtnShadow, InfoBk };
// From the application palette; without a GUI application, from Qt's default palette.
Value sys(Sys which);

}  // namespace ColorRef

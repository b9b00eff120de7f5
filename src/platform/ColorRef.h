#pragma once
// Colours as the program's data keeps them: COLORREF, 0x00BBGGRR (red in the low byte).
#include <QColor>
#include <QtGlobal>

namespace ColorRef {

// The top byte is not a colour channel and is ignored.
inline QColor fromColorRef(quint32 ref)
{
    return QColor(int(ref & 0xFFu), int((ref >> 8) & 0xFFu), int((ref >> 16) & 0xFFu));
}

inline quint32 toColorRef(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

}  // namespace ColorRef

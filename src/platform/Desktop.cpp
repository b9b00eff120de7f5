/*
 * The default reason given when available() is false; implementations may override it.
 */
#include "Desktop.h"

QString Desktop::unavailableText() const
{
    return QStringLiteral("Capture from other windows needs an X11 display; it is not available "
                          "in this session (Wayland or no display).");
}

#pragma once
// The program decides how to copy from another program's window by that window's class
// name as Windows names it. This table gives the class name of the matching
// Linux programs' windows (their X11 WM_CLASS), so those decisions read the same.
#include <QString>

namespace WindowClassMap {
// The platform class name for an X11 WM_CLASS class (compared ignoring case); the X11 class
// itself when no program of the table owns the window.
QString toPlatformClass(const QString& x11Class);
// True when the X11 class is one of the file managers.
bool isFileManager(const QString& x11Class);
}  // namespace WindowClassMap

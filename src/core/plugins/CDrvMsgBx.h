#pragma once
// The warning boxes of driver checks ("not installed", "not running"). Drivers may be driven
// from the worker or a driver thread, and widgets live on the main thread only: the box is
// shown there and the caller waits until it is closed.
#include <QString>

// Caption of every driver message box.
inline constexpr const char* kDrvMsgCptn = "Talentra Pro v5.0";

// Shows a topmost warning box owned by the main window (when one exists).
void ShDrvWrnBx(const QString& text);

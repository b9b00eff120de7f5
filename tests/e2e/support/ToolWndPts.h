#pragma once
// Points of the tool window's controls, from its top-left corner: the grab bar starts at
// (3, 18) with the logo, the source box, the arrow, the destination box and the Grab button.
#include "mainwnd/CLocastraBar.h"
#include "mainwnd/CTlDlg.h"

#include <QPoint>

namespace e2e {

constexpr int kBarLeft = CTlDlg::kBarX + CLocastraBar::kLogoW;
constexpr QPoint kDstBox(kBarLeft + CLocastraBar::kBxW + CLocastraBar::kArrwW + CLocastraBar::kBxW / 2,
                         CTlDlg::kBarY + CLocastraBar::kBxH / 2);
constexpr QPoint kGrabBtn(kBarLeft + 2 * CLocastraBar::kBxW + CLocastraBar::kArrwW + CLocastraBar::kGrbW / 2,
                          CTlDlg::kBarY + CLocastraBar::kBxH / 2);

// The tool menu's drop-down button, left of the four caption buttons, for a tool window
// `width` pixels wide.
constexpr QPoint tlMnuBtn(int width) { return QPoint(width - 9 - 4 * 16 - 6, 7); }

}  // namespace e2e

#pragma once
// Control ids with the original numbers.

namespace CtrlIds {
// Tool window (dialog 102).
inline constexpr int IDC_TL_KWDEDT = 1000;   // keyword box
inline constexpr int IDC_TL_KWDLBL = 1001;   // "Keywords :"
// Grid view (dialog 101): the static the grid takes over.
inline constexpr int IDC_GRD_STC = 1003;
// Main window.
inline constexpr int IDC_MN_DSTCMB = 103;
inline constexpr int IDC_MN_KWDEDT = 104;
// The preview's browser control (the framework's first-pane id).
inline constexpr int IDC_PRVW_BRWSR = 0xE900;
// About box (dialog 100).
inline constexpr int IDOK = 1;
}  // namespace CtrlIds

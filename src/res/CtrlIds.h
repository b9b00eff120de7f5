#pragma once
// Control ids as the program's resources number them.

namespace CtrlIds {
// Tool window (dialog 102).
inline constexpr int IDC_TL_KWDEDT = 1000;   // keyword box
inline constexpr int IDC_TL_KWDLBL = 1001;   // "Keywords :"
// Grid view (dialog 101): the static the grid takes over.
inline constexpr int IDC_GRD_STC = 1003;
// Main window.
inline constexpr int IDC_MN_DSTCMB = 103;
inline constexpr int IDC_MN_KWDEDT = 104;
// The preview's browser control (the first pane's id).
inline constexpr int IDC_PRVW_BRWSR = 0xE900;
// The preview's find bar (dialog 179).
inline constexpr int IDC_FND_NXT = 1009;     // "Find Next"
inline constexpr int IDC_FND_LBL = 1011;     // "Find:"
inline constexpr int IDC_FND_EDT = 1012;     // the text to find
inline constexpr int IDC_CMNTS_EDT = 1012;   // the comments window's text (a window of its own)
inline constexpr int IDC_FND_HGHLGHT = 1013; // "Highlight"
inline constexpr int IDC_FND_RSLT = 1039;    // the result text
// About box (dialog 100).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// Yes/No dialog (dialog 366).
inline constexpr int IDC_YN_TXT = 1119;
inline constexpr int IDC_YN_DNTSHW = 1120;   // "Don't show me this again"
inline constexpr int IDC_YN_ICN = 1121;
inline constexpr int IDC_YN_YES = 1122;
inline constexpr int IDC_YN_NO = 1123;
// The in-place editor of the editable list.
inline constexpr int IDC_LST_CELLEDT = 4660;
// The main window's splitter: the first pane id; a pane's id is this plus 16 x row plus column.
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;
// Folder picker: the label of the path field, the path edit and the "Open" button.
inline constexpr int IDC_FLD_LBL = 1090;
inline constexpr int IDC_FLD_PTHEDT = 181;
inline constexpr int IDC_FLD_OPNBTN = 182;
// Colour popup (dialog 5100): palette cells 5101 to 5120, then "more colours".
inline constexpr int IDC_CLR_CELL0 = 5101;
inline constexpr int IDC_CLR_MORE = 5121;
}  // namespace CtrlIds

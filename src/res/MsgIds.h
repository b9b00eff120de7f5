#pragma once
// Window messages, with the numbers the program and the processes that talk to it use.

namespace MsgIds {
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;
// The desktop's commands on a window; SC_CLOSE (low four bits free) is its close request.
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned SC_CLOSE = 0xF060;
// To the tool window from another process: wParam 0 closes the tool and main windows,
// 1 hides the tool window.
inline constexpr unsigned WM_TL_CLSHIDE = 0x808;
// To the tool window from its tray icon: wParam the icon id, lParam the mouse message below.
inline constexpr unsigned WM_TL_TRAY = 0xA2C;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_NOTIFY = 0x004E;
// From the editable list to its dialog, wParam the list's notify id: an in-place edit was
// written back (0x464); End, Home, Up or Down moved the selection (0x467).
inline constexpr unsigned WM_LST_EDTDN = 0x464;
inline constexpr unsigned WM_LST_SELMVD = 0x467;
// From the auto-complete box to its parent, lParam the box: wParam 256 an entry was put into
// the box, 1024 its text changed. Also from the suggestion list to its box.
inline constexpr unsigned WM_AC_SEL = 0x8B0;
inline constexpr unsigned AC_SEL_TKN = 256;
inline constexpr unsigned AC_TXT_CHNGD = 1024;
// WM_NOTIFY code of a label in notify mode when it is clicked.
inline constexpr unsigned LBL_NTFY_CLKD = 0x8200;
// To the processing worker thread: start the processing loop.
inline constexpr unsigned WM_TL_PRCQ = 0x808;
// To the main window: add the newest rows of the current result set to the grid
// (lParam = count of results in the grid).
inline constexpr unsigned WM_TL_RFRSGRD = 0xA91;
// To the main window: open a run (the e-mail and page-parser starters wait for the grab-busy
// flag afterwards).
inline constexpr unsigned WM_TL_GRBSTRT = 0xBDB;
// To the main window: complete the run.
inline constexpr unsigned WM_TL_GRBCMPLT = 0xBDA;
// To the main window: a driver call has returned on its driver thread; the run ends when the
// queues are empty.
inline constexpr unsigned WM_TL_DRVDN = 0xBDD;
// To the e-mail driver thread: run the fetch (lParam = the driver's CEPNDll).
inline constexpr unsigned WM_TL_EPNPRSE = 0x815;
// To the data window: one e-mail (sent, wParam = the run of the driver thread, 0 when not
// known, lParam = address of a CEmlHldr valid during the call), or the end marker after the
// driver call (posted, lParam 0).
inline constexpr unsigned WM_TL_EPNEML = 0x813;
// To the status window: one e-mail driver status text (sent, lParam = address of a QString
// valid during the call).
inline constexpr unsigned WM_TL_EPNSTS = 0x814;
// To the page-parser driver thread: run the parse (lParam = the driver's CPPDDll).
inline constexpr unsigned WM_TL_PPDPRSE = 0x806;
// To the data window: one page-data record (sent, lParam = address of a CPpdDta valid during
// the call), or the end marker after the parse (posted, lParam 0).
inline constexpr unsigned WM_TL_PPDDTA = 0x811;
// To the status window: one page-parser status text (sent, wParam = the driver's status code,
// lParam = address of a QString valid during the call).
inline constexpr unsigned WM_TL_PPDSTS = 0x810;
// To the preview (lParam = grid row): show the row in the last view mode.
inline constexpr unsigned WM_TL_SHWRES = 0xBD0;
// To the preview: show the blank page.
inline constexpr unsigned WM_TL_BLNKPG = 0xBD2;
// To the grid view (lParam = grid row): the row became current; check it in the record history.
inline constexpr unsigned WM_TL_CURRWCHG = 0xBD1;
// To the preview (lParam = 0 or 1): the check-box state of the shown resume.
inline constexpr unsigned WM_TL_CHKSTS = 0xBD3;
// To the grid view, posted at the end of a transfer: pass the current row's check state on.
inline constexpr unsigned WM_TL_TRNCHK = 0xBD4;
// To the grid view from the preview and its bars after a click or key there: repaint.
inline constexpr unsigned WM_TL_PRVWFCS = 0xBD6;
}  // namespace MsgIds

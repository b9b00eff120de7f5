#pragma once
// Window messages with the original numbers.

namespace MsgIds {
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;
// To the tool window from another process: wParam 0 closes the tool and main windows,
// 1 hides the tool window.
inline constexpr unsigned WM_TL_CLSHIDE = 0x808;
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
// To the data window: one e-mail (sent, lParam = address of a CEmlHldr valid during the call),
// or the end marker after the driver call (posted, lParam 0).
inline constexpr unsigned WM_TL_EPNEML = 0x813;
// To the status window: one e-mail driver status text (sent, lParam = address of a QString
// valid during the call).
inline constexpr unsigned WM_TL_EPNSTS = 0x814;
}  // namespace MsgIds

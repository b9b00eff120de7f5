#pragma once
// Window messages with the original numbers.

namespace MsgIds {
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;
// The desktop's commands on a window; SC_CLOSE (low four bits free) is its close request.
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned SC_CLOSE = 0xF060;
// To the tool window from another process: wParam 0 closes the tool and main windows,
// 1 hides the tool window.
inline constexpr unsigned WM_TL_CLSHIDE = 0x808;
// To the processing worker thread: start the processing loop.
inline constexpr unsigned WM_TL_PRCQ = 0x808;
// To the main window: add the newest rows of the current result set to the grid
// (lParam = count of results in the grid).
inline constexpr unsigned WM_TL_RFRSGRD = 0xA91;
}  // namespace MsgIds

#pragma once
// Command ids as the program's resources number them.

namespace CmdIds {
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_APP_ABOUT = 57664;

inline constexpr int ID_TL_CLOSE = 32779;    // the tool window's close caption button
inline constexpr int ID_TL_EXIT = 32795;     // "E&xit Talentra"
inline constexpr int ID_TL_ABOUT = 32816;    // "&About Talentra..."
inline constexpr int ID_TL_SHOWGRID = 32893; // "Show &Grid" / "Hide &Grid"

// The editable list's right-click popup: "&Add" and "&Remove" of list kinds 1 and 2.
inline constexpr int ID_LST1_ADD = 5001;
inline constexpr int ID_LST1_RMV = 5003;
inline constexpr int ID_LST2_ADD = 5011;
inline constexpr int ID_LST2_RMV = 5013;

// The rich edit's context menu: "Copy" and "Select All" (4600 to 4609 reach its handler).
inline constexpr int ID_RCH_COPY = 4600;
inline constexpr int ID_RCH_SELALL = 4601;
inline constexpr int ID_RCH_LAST = 4609;
}  // namespace CmdIds

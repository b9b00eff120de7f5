#pragma once
// Dialog templates and resource ids of the windows, as the program's resources number them.

namespace DlgIds {
inline constexpr int IDD_ABOUTBOX = 100;     // "About Talentra"
inline constexpr int IDD_TLGRIDVIEW = 101;   // the grid view's form
inline constexpr int IDD_TLDLG = 102;        // the floating tool window
inline constexpr int IDD_DSTFLDR = 117;      // "Talentra Pro  - Destination Selection"
inline constexpr int IDD_SVSRCHRES = 119;    // "Talentra Pro - Save Search Results"
inline constexpr int IDD_OPNSRCHRES = 120;   // "Talentra Pro  - Open Search Results"
inline constexpr int IDD_SRCHRESMNT = 121;   // "Talentra Pro  - Search Results Maintenance"
inline constexpr int IDR_MAINFRAME = 128;    // main window menu, icon and title "Talentra Pro"
inline constexpr int IDD_CMNTSWND = 125;     // "Add/Edit Comments - " + the candidate
inline constexpr int IDD_PAUSE = 132;        // the invisible pause dialog
inline constexpr int IDD_PRVWHDRBAR = 178;   // the preview's header bar
inline constexpr int IDD_PRVWPOPUPBAR = 146; // the pop-up copy of the header bar
inline constexpr int IDD_PRVWFNDBAR = 179;   // the preview's find bar
inline constexpr int IDD_TRNSTSDLG = 285;    // the transfer status dialog
inline constexpr int IDD_YESNODLG = 366;     // the Yes/No question box
inline constexpr int IDI_YESNO = 369;        // the question icon of the Yes/No box
inline constexpr int IDD_LDPRGS = 377;       // the saved result set's loading progress
inline constexpr int IDD_CLRPCKDLG = 5100;   // the colour picker's popup
inline constexpr int IDI_RCH_COPY = 255;     // the rich edit's "Copy" image
// The options sheet's pages and the name-entry dialog.
inline constexpr int IDD_DOCSTP = 105;       // "Document Setup"
inline constexpr int IDD_JBRNKS = 108;       // "Setup Status / Job Categories"
inline constexpr int IDD_MISC = 109;         // "Miscellaneous"
inline constexpr int IDD_ADVKWDS = 110;      // "Advanced Keywords", the host of the three keyword pages
inline constexpr int IDD_PREFCTYST = 111;    // "Preferred State/City/Zip"
inline constexpr int IDD_KWDSTP = 112;       // "Keyword Setup"
inline constexpr int IDD_ALTKWDS = 113;      // "Alternate Keywords"
inline constexpr int IDD_JBCTG = 114;        // "Job"
inline constexpr int IDD_NMDLG = 115;        // the name-entry dialog
inline constexpr int IDD_HTRSMS = 116;       // "Hot Resumes"
inline constexpr int IDD_ADDHDDST = 127;     // "Add/Remove Destination Options"
inline constexpr int IDD_DSTSTP = 180;       // "Destination Setup"
}  // namespace DlgIds

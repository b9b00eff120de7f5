#pragma once
// Process-wide values shared by the windows, the business logic, the worker and the driver
// threads. Flags and counters are atomics (each is set and read whole and guards no other
// data); the texts sit behind one mutex.
#include <QString>
#include <atomic>
#include <cstdint>

// ---- Values with accessors --------------------------------------------------------------
void StSvdSrchResNme(QString name);
QString GtSvdSrchResNme();
int IsSvdSrchResOpn();

void StKwdStr(QString text);
QString GtKwdStr();
// Trims the stored keyword text; 1 when something is left, else 0.
int ChkKwdStr();

void StGrbSrc(int src);
int GtGrbSrc();
void StCurrDst(int dst);
int GtCurrDst();

void IncGrdResCnt();
void DecGrdResCnt();
void IncScndFlCnt();
void IncPrcsdFlCnt();

void StTrnCpyPth(QString path);
QString GtTrnCpyPth();
void StCtgPgBkp(QString text);
QString GtCtgPgBkp();
// The folder last selected in the destination-folder dialog's folder browser this run.
void StLstBrwsdFldr(QString path);
QString GtLstBrwsdFldr();

// ---- The table of process-wide values ---------------------------------------------------
namespace GlblSt {
using Flag = std::atomic<int>;

inline Flag GrdResCnt{0};     // results in the grid
inline Flag ScndFlCnt{0};     // files scanned in the run
inline Flag PrcsdFlCnt{0};    // items processed in the run
inline Flag GrbSrc{0};        // grab source index
inline Flag CurrDst{0};       // current destination option (menu command id - 15700)

inline Flag AppRunFlg{0};     // the application runs (tool window's watcher loops on it)
inline Flag AbrtFlg{0};       // Stop pressed or a transfer aborted
inline Flag FldTgMnuFlg{0};   // destination field-tag menu built
inline Flag PpdGrdFlg{0};     // current result set came from a page-parser run (web results)
inline Flag MdlDlgOpnFlg{0};  // one of the program's modal dialogs is open
inline Flag GrbBsyFlg{0};     // a run is open
inline Flag DrvRunDnFlg{1};   // no e-mail or page-parser driver call is running
inline Flag PpdThrdBsyFlg{0}; // the page-parser thread is inside its parse call
inline Flag GrbItmCnt{0};     // items of the current grab (reset when an e-mail run starts)
inline Flag EpnStsSnFlg{0};   // the e-mail driver of the run has shown a status text
inline Flag EmlFldrItmFlg{0}; // the e-mail grab reads the driver's folder item (mode 9)
inline Flag PpdSnglFlg{0};    // a per-page page-parser run is under way
inline Flag PpdFlRunFlg{0};   // the last run began with a page parser on page files (no Google View)
inline Flag PpdBlkFlg{0};     // the page parser delivers in bulk
inline Flag PpdItmFlg{0};     // items come from a page parser
inline Flag TrnBsyFlg{0};     // the transfer status dialog is shown for a transfer
inline Flag TrnAbrtFlg{0};    // the running transfer is to stop
inline Flag TrnRsltFlg{0};    // the last transfer passed its checks and was not aborted by its driver
inline Flag KwdColFlg{0};     // keyword columns shown and counted without keyword text
inline Flag SvdResLdFlg{0};   // a saved result set is being loaded
inline Flag NwRsFlg{0};       // New made an empty result set current
inline Flag RsltsAvlFlg{0};   // the shown result set has rows
inline Flag AutoSrcTrckFlg{0};
inline Flag RsPrpdFlg{0};
inline Flag RunKnd{0};        // 0 none, 1 grab, 2 search within the results
inline Flag FrstPlcmntFlg{0};
inline Flag NvgBsyFlg{0};
inline Flag PrvwShwnFlg{0};
inline Flag GrdHddnFlg{0};
inline Flag HddnAsRowFlg{0};
inline Flag PopupRw{0};
inline Flag TrckThrdRunFlg{0};
inline Flag WtchThrdAlvFlg{0};
inline Flag GrbHndOvrFlg{0};
inline Flag EmlSrcHitFlg{0};
inline Flag NoVldtFlg{0};
inline Flag FrstRecFlg{0};
inline Flag DrctTrnIdx{0};    // rows transferred directly in the current run
inline Flag DrctTrnTtl{0};
inline Flag AccmKwdFlg{0};
inline Flag ShwnRecStsKnd{0};
inline Flag ShwnRecFlTyp{0};
inline Flag LdAbrtFlg{0};
inline Flag OptsFrmDstFlg{0};
inline Flag OptShwChc{0};
inline Flag HtWrdChgdFlg{0};
// The keyword pages' highlight colour (COLORREF), highlight flag and page flags, kept from one
// showing of a page to the next for the rest of the run (not in the settings file).
inline Flag JbHltClr{0};
inline Flag JbHltFlg{0};
inline Flag JbIncAltKwds{0};
inline Flag JbEntrQlfdJb{0};
inline Flag KwdHltClr{0};
inline Flag KwdHltFlg{0};
inline Flag KwdIncOccr{0};
inline Flag KwdIncAltKwds{0};
inline Flag KwdEntrMtchng{0};
inline Flag SelTxtGrbFlg{0};  // a selected-text grab started the run; its row takes the text's name
inline Flag ExpItmCnt{0};     // items the run's transfer expects
inline Flag PpdThrdStrtdFlg{0}; // the current run has started a page-parser thread

// The result grid and its view (user-interface thread only).
inline Flag GrdTxtSz{3};      // the grid's text-size preset, 1 Largest .. 5 Smallest
inline Flag EdtOpnFlg{0};     // the grid's in-place edit is open or about to open
inline Flag WhlRwFlg{0};      // the next click in the grid highlights the whole row
inline Flag PrvwStpFlg{0};    // the next arrow key reaching the grid came from the preview's buttons
inline Flag LstClkRw{-1};     // the grid cell of the last click (the Send Email and report commands act on its row)
inline Flag LstClkCol{-1};

inline Flag CurDstDrvIdx{0};  // destination index; the driver count selects the folders
inline Flag PrvFndCnt{0};     // grid count when an accumulating run began
inline Flag SrchTrmCnt{0};    // search terms of the run's keyword search

inline std::atomic<std::uintptr_t> TrgtWnd{0};  // the window a grab acts on

// Back to the values at load, for tests.
void Rst();
}  // namespace GlblSt

#pragma once
// Accessors of the settings file "TLSettings.ini" in the working folder: one getter and one
// setter per key, each with its default. No other code knows the file's sections and keys.
// Also the destination-folder list "destfolders.dat" and the hand-over file "InsTmp.ini".
#include <QList>
#include <QMap>
#include <QString>

// 1 when the settings file exists in the working folder.
int ChkSttngsFlExst();

// ---- UISETTINGS -----------------------------------------------------------------------------
int GtTbarIsCmpct();
void StTbarIsCmpct(int v);
int GtIntlUiLnch();
void StIntlUiLnch(int v);
// Takes over a waiting "InsTmp.ini" (then deleted) before the stored value.
int GtLstAccsDst();
// A negative index is stored as 0.
void StLstAccsDst(int v);
// Takes over a waiting "InsTmp.ini" (then deleted); a hand-over name counts only when it is
// a plain driver file name.
QString GtLstSvdDstPrdNme();
void StLstSvdDstPrdNme(QString v);
int GtLstSvdVw();
void StLstSvdVw(int v);
int GtGrdTxtSz();
void StGrdTxtSz(int v);

// ---- OPTIONSETTINGS -------------------------------------------------------------------------
int GtShwErrRprt();
void StShwErrRprt(int v);
int GtShwRjctRprt();
void StShwRjctRprt(int v);
// 0 shows the splash window at start.
int GtShwSplshScrn();
void StShwSplshScrn(int v);
int GtDoVldtn();
void StDoVldtn(int v);
int GtNtvFrmtOpt();
void StNtvFrmtOpt(int v);
int GtAutoSrcSel();
void StAutoSrcSel(int v);
int GtShwSlyFrmt();
void StShwSlyFrmt(int v);
QString GtFrmDtStmp();
void StFrmDtStmp(QString v);
QString GtToDtStmp();
void StToDtStmp(QString v);
QString GtEdtPrvMnths();
void StEdtPrvMnths(QString v);
QString GtEdtPrvDys();
void StEdtPrvDys(QString v);
QString GtChkFlTyp();
void StChkFlTyp(QString v);
// The file-kind codes, each stored followed by the byte 0xBB; blanks read as -1.
void GtChkFlTypArr(QList<int>& arr);
void StChkFlTypArr(const QList<int>& arr);
QString GtDtFltrCrtrStr();
void StDtFltrCrtrStr(QString v);
// Appends 1, 2 or 3, or 0 for anything else.
void GtDtFltrCrtr(QList<int>& arr);
void StDtFltrCrtr(const QList<int>& arr);
// 0 without a settings file; 1 without reading while the shown results came from a page
// parser, unless frc is 1; else the stored value.
int GtShwGrdBfrTrnsfr(int frc);
void StShwGrdBfrTrnsfr(int v);
int GtTbarAlwysOnFrnt();
void StTbarAlwysOnFrnt(int v);

// ---- OTHER_SETTINGS -------------------------------------------------------------------------
int GtTrnsfrFldrOpt();
void StTrnsfrFldrOpt(int v);
void StLstTrnsfrFldr(QString v);
int GtOptPstRsmToNts();
void StOptPstRsmToNts(int v);
int GtOptSvRsm();
void StOptSvRsm(int v);
int GtOptCnvrtToRtf();
void StOptCnvrtToRtf(int v);
int GtOptGnrtNwFlNme();
void StOptGnrtNwFlNme(int v);
QString GtOptPrfx();
void StOptPrfx(QString v);
QString GtOptSfx();
void StOptSfx(QString v);
int GtOptFrmtFlNme();
void StOptFrmtFlNme(int v);
int GtOptSelLctn();
void StOptSelLctn(int v);
QString GtOptLctn1Nme();
void StOptLctn1Nme(QString v);
QString GtOptLctn1Pth();
void StOptLctn1Pth(QString v);
QString GtOptLctn2Nme();
void StOptLctn2Nme(QString v);
QString GtOptLctn2Pth();
void StOptLctn2Pth(QString v);
int GtTrnsfrDlgTp();
void StTrnsfrDlgTp(int v);
int GtDntShwInFtr();
void StDntShwInFtr(int v);

// ---- HELP_FILES (no setters) ----------------------------------------------------------------
QString GtMnHlpFl();
QString GtHlpKwdStp();
QString GtHlpJbStp();
QString GtHlpAltKwdStp();
QString GtHlpMislStp();
QString GtHlpJbRnksStp();
QString GtHlpHtRsmsStp();
QString GtHlpPrfCtyStStp();
QString GtHlpSysFldr();
QString GtHlpDstStp();
QString GtHlpDocStp();
QString GtHlpAddHdDst();
QString GtHlpFrmtStp();

// ---- TL_WINDOW_PLACEMENT --------------------------------------------------------------------
int GtVrtVwWdthOfRw0();
void StVrtVwWdthOfRw0(int v);
int GtVrtVwHghtOfRw0();
void StVrtVwHghtOfRw0(int v);
int GtGrdHddn();
void StGrdHddn(int v);
int GtPrvwHddn();
void StPrvwHddn(int v);
int GtActvAltVw();
void StActvAltVw(int v);

// ---- GRID_FONT_SECTION, GENERAL_SECTION -----------------------------------------------------
QString GtGrdFntStyl();
QString GtRprtBgEmlId();
QString GtDmoFlNme();
// Default: the user's home folder.
QString GtBrwsFldPth4Imp();
void StBrwsFldPth4Imp(QString v);
QString GtBrwsFldPth4Exp();
void StBrwsFldPth4Exp(QString v);

// ---- ADDHIDE_SECTION: the destination options a driver hides ---------------------------------
void GtAddHdDstLst(const QString& drvNme, QMap<QString, QString>& map);
void StAddHdDstLst(const QString& drvNme, const QMap<QString, QString>& map);

// ---- VERSION ----------------------------------------------------------------------------------
QString GtPrdctNme();

// ---- Settings: read and written by name through the generic pair ----------------------------
inline constexpr const char* kSttngsSctn = "Settings";
inline constexpr const char* kCtgFrstTmKey = "CategoryFirstTime";  // default 1
inline constexpr const char* kKwdFrstTmKey = "KeywordFirstTime";   // default 1
inline constexpr const char* kCurPgKey = "CurPage";                // default 0
int GtSttngsInt(const QString& section, const QString& key, int def);
int StSttngsInt(const QString& section, const QString& key, int value);

// ---- destfolders.dat --------------------------------------------------------------------------
// The whole list: each folder followed by the byte 0xBB; 1 when written.
int WrtDstFldrs(const QString& text);
QString RdDstFldrs();
// The user's destination folders of "destfolders.dat", split at the byte 0xBB; none when
// the file is missing.
void GtDstFldrLst(QStringList& fldrs);

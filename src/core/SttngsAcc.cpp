/*
 * Maps each settings key to a row of a constant table that gives its section, key name, reading
 * pattern and default, and builds the public getters and setters from that table through three
 * macros. Each generated getter goes through rdInt or rdStr, which open the settings file afresh
 * on every call and use the row's pattern to decide when the default wins; setters write straight
 * through. Two getters first consume a waiting hand-over file, so whichever runs first deletes it
 * for both. List values are text split at kItmSep, and the destination-folder list is kept in its
 * own file in the working folder.
 */
#include "SttngsAcc.h"

#include "AppObjs.h"
#include "CTxtFlHlpr.h"
#include "CUtls.h"
#include "GlblSt.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>
#include <optional>

namespace {

const QChar kItmSep(0xBB);  // Windows-1252 byte 0xBB

// How a key's getter finds its value:
//  I    int: the default without a settings file, else the stored value or the default
//  I0   int: as I, and a stored 0 also gives the default
//  IRd  int: the stored value or the default, read whatever the file
//  S    string: the default without a settings file, else the stored text ("" when missing)
//  SE   string: the default without a settings file, else the stored text or, when empty, the default
//  E    string: the stored text, or the default when it is empty
//  SK   string: the default without a settings file or the key, else the stored text, "" included
//  W    string without a getter
enum class Ptrn { I, I0, IRd, S, SE, E, SK, W };

// One enumerator per table row, in the table's order; Cnt is the row count and must stay last.
enum class K {
    TbarIsCmpct, IntlUiLnch, LstAccsDst, LstSvdDstPrdNme, LstSvdVw, GrdTxtSz,
    ShwErrRprt, ShwRjctRprt, ShwSplshScrn, DoVldtn, NtvFrmtOpt, AutoSrcSel, ShwSlyFrmt,
    FrmDtStmp, ToDtStmp, EdtPrvMnths, EdtPrvDys, ChkFlTyp, DtFltrCrtr, ShwGrdBfrTrnsfr, TbarAlwysOnFrnt,
    TrnsfrFldrOpt, LstTrnsfrFldr, OptPstRsmToNts, OptSvRsm, OptCnvrtToRtf, OptGnrtNwFlNme, OptPrfx, OptSfx,
    OptFrmtFlNme, OptSelLctn, OptLctn1Nme, OptLctn1Pth, OptLctn2Nme, OptLctn2Pth, TrnsfrDlgTp, DntShwInFtr,
    MnHlpFl, HlpKwdStp, HlpJbStp, HlpAltKwdStp, HlpMislStp, HlpJbRnksStp, HlpHtRsmsStp, HlpPrfCtyStStp,
    HlpSysFldr, HlpDstStp, HlpDocStp, HlpAddHdDst, HlpFrmtStp,
    VrtVwWdthOfRw0, VrtVwHghtOfRw0, GrdHddn, PrvwHddn, ActvAltVw,
    GrdFntStyl, RprtBgEmlId, DmoFlNme, BrwsFldPth4Imp, BrwsFldPth4Exp,
    PrdctNme, CtgFrstTm, KwdFrstTm, CurPg,
    Cnt
};

// A table row: intDef serves the integer patterns and strDef the string ones, so each row needs
// only the one its pattern reads.
struct SttngDsc {
    K id;
    const char* sctn;
    const char* key;
    Ptrn ptrn;
    int intDef;
    const char* strDef;  // null: the user's home folder
};

// Section names shared by several rows; the other rows name their section inline.
constexpr const char* kUi = "UISETTINGS";
constexpr const char* kOpt = "OPTIONSETTINGS";
constexpr const char* kOth = "OTHER_SETTINGS";
constexpr const char* kHlp = "HELP_FILES";
constexpr const char* kPlc = "TL_WINDOW_PLACEMENT";
constexpr const char* kGen = "GENERAL_SECTION";

// Every key of the settings file with its section, kind and default.
constexpr SttngDsc kTbl[] = {
    {K::TbarIsCmpct, kUi, "TOOLBAR_IS_COMPACT", Ptrn::I, 1, ""},
    {K::IntlUiLnch, kUi, "INITIALUILAUNCH", Ptrn::I, 1, ""},
    {K::LstAccsDst, kUi, "LAST_ACCESS_DEST", Ptrn::I, 1, ""},
    {K::LstSvdDstPrdNme, kUi, "LAST_SAVED_DESTPRDNAME", Ptrn::SE, 0, "Excel.prd"},
    {K::LstSvdVw, kUi, "KEY_LAST_SAVED_VIEW", Ptrn::I, 0, ""},
    {K::GrdTxtSz, kUi, "KEY_GRID_TEXT_SIZE", Ptrn::I0, 3, ""},

    {K::ShwErrRprt, kOpt, "SHOW_ERROR_REPORT", Ptrn::I, 0, ""},
    {K::ShwRjctRprt, kOpt, "SHOW_REJECT_REPORT", Ptrn::I, 0, ""},
    {K::ShwSplshScrn, kOpt, "SHOW_SPLASH_SCREEN", Ptrn::I, 1, ""},
    {K::DoVldtn, kOpt, "DO_VALIDATION", Ptrn::I, 0, ""},
    {K::NtvFrmtOpt, kOpt, "NATIVE_FORMAT_OPTION", Ptrn::I, 0, ""},
    {K::AutoSrcSel, kOpt, "AUTO_SOURCE_SELECTION", Ptrn::I, 1, ""},
    {K::ShwSlyFrmt, kOpt, "SHOW_SLY_FORMAT", Ptrn::I, 0, ""},
    {K::FrmDtStmp, kOpt, "From_Datestamp", Ptrn::S, 0, ""},
    {K::ToDtStmp, kOpt, "To_Datestamp", Ptrn::S, 0, ""},
    {K::EdtPrvMnths, kOpt, "editPrevMonths", Ptrn::S, 0, ""},
    {K::EdtPrvDys, kOpt, "editPrevDays", Ptrn::S, 0, ""},
    // A new user accepts every kind (doc, rtf, pdf, text, html, selected text); a stored empty list, none.
    {K::ChkFlTyp, kOpt, "Chk_FileType", Ptrn::SK, 0, "2\xBB" "4\xBB" "8\xBB" "16\xBB" "32\xBB" "128\xBB"},
    {K::DtFltrCrtr, kOpt, "Key_Date_Filter_Criteria", Ptrn::S, 0, ""},
    {K::ShwGrdBfrTrnsfr, kOpt, "ShowGridBeforeTransfer", Ptrn::I, 0, ""},
    {K::TbarAlwysOnFrnt, kOpt, "TOOLBAR_ALWAYS_ON_FRONT", Ptrn::I, 1, ""},

    {K::TrnsfrFldrOpt, kOth, "TRANSFER_FOLDER_OPTION", Ptrn::I, 0, ""},
    {K::LstTrnsfrFldr, kOth, "LAST_TRANSFER_FOLDER", Ptrn::W, 0, ""},
    {K::OptPstRsmToNts, kOth, "optPasteResumeToNotes", Ptrn::I, 1, ""},
    {K::OptSvRsm, kOth, "optSaveResume", Ptrn::I, 2, ""},
    {K::OptCnvrtToRtf, kOth, "optConvertToRtf", Ptrn::I, 0, ""},
    {K::OptGnrtNwFlNme, kOth, "optGenerateNewFileName", Ptrn::I, 0, ""},
    {K::OptPrfx, kOth, "optPrefix", Ptrn::S, 0, ""},
    {K::OptSfx, kOth, "optSuffix", Ptrn::S, 0, ""},
    {K::OptFrmtFlNme, kOth, "optFormatFilename", Ptrn::I, 4, ""},
    {K::OptSelLctn, kOth, "optSelectedLocation", Ptrn::I, 1, ""},
    {K::OptLctn1Nme, kOth, "optLocation1Name", Ptrn::S, 0, "Location-1"},
    {K::OptLctn1Pth, kOth, "optLocation1Path", Ptrn::S, 0, ""},
    {K::OptLctn2Nme, kOth, "optLocation2Name", Ptrn::S, 0, "Location-2"},
    {K::OptLctn2Pth, kOth, "optLocation2Path", Ptrn::S, 0, ""},
    {K::TrnsfrDlgTp, kOth, "KEY_TRANSFER_DLG_TOP", Ptrn::IRd, 0, ""},
    {K::DntShwInFtr, kOth, "DONT_SHOW_IN_FUTURE", Ptrn::I, 0, ""},

    {K::MnHlpFl, kHlp, "ID_MAIN_HELP_FILE", Ptrn::SE, 0, "Talentra.chm"},
    {K::HlpKwdStp, kHlp, "ID_HELP_KEYWORD_SETUP", Ptrn::E, 0, "::/Setup_Options_Keyword_Setup.htm"},
    {K::HlpJbStp, kHlp, "ID_HELP_JOB_SETUP", Ptrn::E, 0, "::/Setup_Options_Job.htm"},
    {K::HlpAltKwdStp, kHlp, "ID_HELP_ALTERNATEKEY_SETUP", Ptrn::E, 0, "::/Setup_Options_Alternate_Keywords.htm"},
    {K::HlpMislStp, kHlp, "ID_HELP_MISL_SETUP", Ptrn::E, 0, "::/Miscellaneous_Setup.htm"},
    {K::HlpJbRnksStp, kHlp, "ID_HELP_JOB_RANKS_SETUP", Ptrn::E, 0, "::/Add_custom_recruitment_status.htm"},
    {K::HlpHtRsmsStp, kHlp, "ID_HELP_HOT_RESUMES_SETUP", Ptrn::E, 0, "::/Mark_Resume.htm"},
    {K::HlpPrfCtyStStp, kHlp, "ID_HELP_PREFCITYSTATE_SETUP", Ptrn::E, 0, "::/Specify_location_.htm"},
    {K::HlpSysFldr, kHlp, "ID_HELP_SYSTEM_FOLDER", Ptrn::E, 0, "::/Add_Custom_Folders.htm"},
    {K::HlpDstStp, kHlp, "ID_HELP_DEST_SETUP", Ptrn::E, 0, "::/destination_setup.htm"},
    {K::HlpDocStp, kHlp, "ID_HELP_DOC_SETUP", Ptrn::E, 0, "::/Document.htm"},
    {K::HlpAddHdDst, kHlp, "ID_HELP_ADD_HIDE_DEST", Ptrn::E, 0, "::/Add_or_Hide_Destination_Options.htm"},
    {K::HlpFrmtStp, kHlp, "ID_HELP_FORMAT_SETUP", Ptrn::E, 0, "::/format_options.htm"},

    {K::VrtVwWdthOfRw0, kPlc, "VERTICALVIEWWIDTHOFROW0", Ptrn::I0, 184, ""},
    {K::VrtVwHghtOfRw0, kPlc, "VERTICALVIEWHEIGHTOFROW0", Ptrn::I0, 205, ""},
    {K::GrdHddn, kPlc, "GRID_HIDDEN", Ptrn::I, 0, ""},
    {K::PrvwHddn, kPlc, "PREVIEW_HIDDEN", Ptrn::I, 0, ""},
    {K::ActvAltVw, kPlc, "ACTIVE_ALTERNATE_VIEW", Ptrn::I0, 2, ""},

    {K::GrdFntStyl, "GRID_FONT_SECTION", "GRID_FONT_STYLE", Ptrn::E, 0, "Tahoma"},
    // No installation names a support address here; the key overrides it.
    {K::RprtBgEmlId, kGen, "REPORT_BUG_EMAILID", Ptrn::E, 0, "support@talentra-pro.example"},
    {K::DmoFlNme, kGen, "DEMO_FILE_NAME", Ptrn::E, 0, "tlpro50_demo.exe"},
    {K::BrwsFldPth4Imp, kGen, "BROWSEFLDPATH4IMP", Ptrn::S, 0, nullptr},
    {K::BrwsFldPth4Exp, kGen, "BROWSEFLDPATH4EXP", Ptrn::S, 0, nullptr},

    {K::PrdctNme, "VERSION", "Name", Ptrn::E, 0, "Talentra"},
    {K::CtgFrstTm, kSttngsSctn, kCtgFrstTmKey, Ptrn::I, 1, ""},
    {K::KwdFrstTm, kSttngsSctn, kKwdFrstTmKey, Ptrn::I, 1, ""},
    {K::CurPg, kSttngsSctn, kCurPgKey, Ptrn::I, 0, ""},
};
// Adding an enumerator without its row, or a row without its enumerator, fails to compile here.
static_assert(std::size(kTbl) == static_cast<std::size_t>(K::Cnt));

// Checked at compile time because dsc indexes the table by enumerator value, so a row out of place
// would make a getter silently read another key.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < std::size(kTbl); ++i)
        if (static_cast<std::size_t>(kTbl[i].id) != i) return false;
    return true;
}
static_assert(tableInOrder(), "every key sits at its own index");

const SttngDsc& dsc(K k) { return kTbl[static_cast<std::size_t>(k)]; }
QString sctnOf(K k) { return QString::fromLatin1(dsc(k).sctn); }
QString keyOf(K k) { return QString::fromLatin1(dsc(k).key); }

// A null default becomes the home folder with a trailing '/', computed on each call. A non-null
// default is read as Latin-1, so the 0xBB bytes in the ChkFlTyp default become the same character
// as kItmSep, and that default splits into six items.
QString strDef(K k)
{
    const char* d = dsc(k).strDef;
    return d ? QString::fromLatin1(d) : QDir::homePath() + QLatin1Char('/');
}

QString wrkDir() { return GtUtls()->GtWrkDir(); }
// A fresh IniFile on every call, so nothing is cached and a value written by one accessor is seen
// by the next read.
IniFile sttngs() { return IniFile(GtUtls()->GtSttngsIniPth()); }

int rdInt(K k)
{
    const SttngDsc& d = dsc(k);
    if (d.ptrn != Ptrn::IRd && !ChkSttngsFlExst()) return d.intDef;
    const int v = sttngs().readInt(sctnOf(k), keyOf(k), d.intDef);
    return d.ptrn == Ptrn::I0 && v == 0 ? d.intDef : v;
}

void wrInt(K k, int v) { sttngs().writeInt(sctnOf(k), keyOf(k), v); }

QString rdStr(K k)
{
    const Ptrn p = dsc(k).ptrn;
    // E ignores whether the file exists, and every other pattern gives its default without it. For
    // OptLctn1Nme (S, default "Location-1") the default appears only when there is no file; with a
    // file but no key the result is empty.
    if (p != Ptrn::E && !ChkSttngsFlExst()) return strDef(k);
    const IniFile ini = sttngs();
    // SK tells a missing key from an empty value: for ChkFlTyp a missing key gives the six-item
    // default, while a stored empty string stays empty.
    if (p == Ptrn::SK && !ini.hasKey(sctnOf(k), keyOf(k))) return strDef(k);
    const QString v = ini.readString(sctnOf(k), keyOf(k));
    return p != Ptrn::S && p != Ptrn::SK && v.isEmpty() ? strDef(k) : v;
}

void wrStr(K k, const QString& v) { sttngs().writeString(sctnOf(k), keyOf(k), v); }

// Items of a list value, each followed by the byte 0xBB; text after the last one is ignored.
QStringList lstItms(const QString& text)
{
    QStringList items;
    CUtls::SpltStr(text, kItmSep, items);
    return items;
}

// The driver file name a hand-over may name: one plain file name of a destination driver.
bool isDrvFlNme(const QString& name)
{
    // Accepts only a bare name whose suffix contains "prd" in any case. "Excel.prd" passes;
    // ".prd", "x/y.prd", an empty name and a name with a control character all fail.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) return false;
    return QFileInfo(name).suffix().contains(QLatin1String("prd"), Qt::CaseInsensitive);
}

struct HndOvr {
    int lstAccsDst = 1;
    QString lstSvdDstPrdNme;
};

// Takes over "InsTmp.ini" when one is waiting: its index 0 and its driver name go into the
// settings file, and the file is deleted whatever was taken.
std::optional<HndOvr> takeHndOvr()
{
    const QString path = wrkDir() + QStringLiteral("InsTmp.ini");
    if (!QFileInfo(path).isFile()) return std::nullopt;
    // The hand-over file uses the same section and key names as the settings file for these two
    // values.
    const IniFile ins(path);
    HndOvr h;
    h.lstAccsDst = ins.readInt(sctnOf(K::LstAccsDst), keyOf(K::LstAccsDst), 1);
    h.lstSvdDstPrdNme = ins.readString(sctnOf(K::LstSvdDstPrdNme), keyOf(K::LstSvdDstPrdNme)).trimmed();
    if (!isDrvFlNme(h.lstSvdDstPrdNme)) h.lstSvdDstPrdNme.clear();
    // Only an index of 0 and a usable name are written into the settings, so any other hand-over
    // index reaches only the caller of this take-over.
    if (h.lstAccsDst == 0) wrInt(K::LstAccsDst, 0);
    if (!h.lstSvdDstPrdNme.isEmpty()) wrStr(K::LstSvdDstPrdNme, h.lstSvdDstPrdNme);
    // The file is removed even when nothing usable was read, so a hand-over is taken at most once,
    // and the getter that runs second sees only what was written into the settings above.
    QFile::remove(path);
    return h;
}

}  // namespace

int ChkSttngsFlExst() { return QFileInfo(wrkDir() + QStringLiteral("TLSettings.ini")).isFile() ? 1 : 0; }

// Each use defines the public getter and setter pair for one key; TL_STR_GT defines only the
// getter, as the help keys need.
#define TL_INT_ACC(N)                  \
    int Gt##N() { return rdInt(K::N); } \
    void St##N(int v) { wrInt(K::N, v); }
#define TL_STR_ACC(N)                      \
    QString Gt##N() { return rdStr(K::N); } \
    void St##N(QString v) { wrStr(K::N, v); }
#define TL_STR_GT(N) \
    QString Gt##N() { return rdStr(K::N); }

TL_INT_ACC(TbarIsCmpct)
TL_INT_ACC(IntlUiLnch)
TL_INT_ACC(LstSvdVw)
TL_INT_ACC(GrdTxtSz)

TL_INT_ACC(ShwErrRprt)
TL_INT_ACC(ShwRjctRprt)
TL_INT_ACC(ShwSplshScrn)
TL_INT_ACC(DoVldtn)
TL_INT_ACC(NtvFrmtOpt)
TL_INT_ACC(AutoSrcSel)
TL_INT_ACC(ShwSlyFrmt)
TL_STR_ACC(FrmDtStmp)
TL_STR_ACC(ToDtStmp)
TL_STR_ACC(EdtPrvMnths)
TL_STR_ACC(EdtPrvDys)
TL_STR_ACC(ChkFlTyp)
TL_INT_ACC(TbarAlwysOnFrnt)

TL_INT_ACC(TrnsfrFldrOpt)
TL_INT_ACC(OptPstRsmToNts)
TL_INT_ACC(OptSvRsm)
TL_INT_ACC(OptCnvrtToRtf)
TL_INT_ACC(OptGnrtNwFlNme)
TL_STR_ACC(OptPrfx)
TL_STR_ACC(OptSfx)
TL_INT_ACC(OptFrmtFlNme)
TL_INT_ACC(OptSelLctn)
TL_STR_ACC(OptLctn1Nme)
TL_STR_ACC(OptLctn1Pth)
TL_STR_ACC(OptLctn2Nme)
TL_STR_ACC(OptLctn2Pth)
TL_INT_ACC(TrnsfrDlgTp)
TL_INT_ACC(DntShwInFtr)

TL_STR_GT(MnHlpFl)
TL_STR_GT(HlpKwdStp)
TL_STR_GT(HlpJbStp)
TL_STR_GT(HlpAltKwdStp)
TL_STR_GT(HlpMislStp)
TL_STR_GT(HlpJbRnksStp)
TL_STR_GT(HlpHtRsmsStp)
TL_STR_GT(HlpPrfCtyStStp)
TL_STR_GT(HlpSysFldr)
TL_STR_GT(HlpDstStp)
TL_STR_GT(HlpDocStp)
TL_STR_GT(HlpAddHdDst)
TL_STR_GT(HlpFrmtStp)

TL_INT_ACC(VrtVwWdthOfRw0)
TL_INT_ACC(VrtVwHghtOfRw0)
TL_INT_ACC(GrdHddn)
TL_INT_ACC(PrvwHddn)
TL_INT_ACC(ActvAltVw)

TL_STR_GT(GrdFntStyl)
TL_STR_GT(RprtBgEmlId)
TL_STR_GT(DmoFlNme)
TL_STR_ACC(BrwsFldPth4Imp)
TL_STR_ACC(BrwsFldPth4Exp)

#undef TL_INT_ACC
#undef TL_STR_ACC
#undef TL_STR_GT

int GtLstAccsDst()
{
    // A hand-over index is returned as read, even when negative; only the stored value is clamped
    // to 0 below.
    if (const auto h = takeHndOvr()) return h->lstAccsDst;
    if (!ChkSttngsFlExst()) return dsc(K::LstAccsDst).intDef;
    const int v = sttngs().readInt(sctnOf(K::LstAccsDst), keyOf(K::LstAccsDst), dsc(K::LstAccsDst).intDef);
    return v < 0 ? 0 : v;
}

void StLstAccsDst(int v) { wrInt(K::LstAccsDst, v < 0 ? 0 : v); }

QString GtLstSvdDstPrdNme()
{
    // A hand-over without a usable name leaves the stored name in force.
    if (const auto h = takeHndOvr(); h && !h->lstSvdDstPrdNme.isEmpty()) return h->lstSvdDstPrdNme;
    if (!ChkSttngsFlExst()) return strDef(K::LstSvdDstPrdNme);
    // Unlike rdStr for SE, the stored name is trimmed first, so a value made only of spaces also
    // gives the default name.
    const QString v = sttngs().readString(sctnOf(K::LstSvdDstPrdNme), keyOf(K::LstSvdDstPrdNme)).trimmed();
    return v.isEmpty() ? strDef(K::LstSvdDstPrdNme) : v;
}

void StLstSvdDstPrdNme(QString v) { wrStr(K::LstSvdDstPrdNme, v); }

void GtChkFlTypArr(QList<int>& arr)
{
    // Appends to arr without clearing it; each item that ends with a separator becomes one
    // integer, and any text after the last separator is dropped.
    for (const QString& item : lstItms(GtChkFlTyp())) arr.append(CUtls::GtIntVal(item));
}

void StChkFlTypArr(const QList<int>& arr)
{
    QString text;
    // Each code is followed by the separator, the last one included, so {2, 4} is written as 2,
    // 0xBB, 4, 0xBB.
    for (const int v : arr) text += QString::number(v) + kItmSep;
    StChkFlTyp(text);
}

QString GtDtFltrCrtrStr() { return rdStr(K::DtFltrCrtr); }
void StDtFltrCrtrStr(QString v) { wrStr(K::DtFltrCrtr, v); }

void GtDtFltrCrtr(QList<int>& arr)
{
    const QString text = GtDtFltrCrtrStr();
    // Appends exactly one value: a value that reads as 1 to 3 is kept, and an empty or any other
    // value gives 0.
    const int v = text.isEmpty() ? 0 : CUtls::GtIntVal(text);
    arr.append(v >= 1 && v <= 3 ? v : 0);
}

void StDtFltrCrtr(const QList<int>& arr)
{
    QString text;
    // The values are joined with no separator, so {1, 2} is stored as "12", and the getter reads
    // that whole text as one value.
    for (const int v : arr) text += QString::number(v);
    StDtFltrCrtrStr(text);
}

int GtShwGrdBfrTrnsfr(int frc)
{
    // This check comes before the global flag, so without a settings file the answer is 0 even
    // when the flag is set.
    if (!ChkSttngsFlExst()) return 0;
    if (GlblSt::PpdGrdFlg.load() == 1 && frc == 0) return 1;
    return rdInt(K::ShwGrdBfrTrnsfr);
}

void StShwGrdBfrTrnsfr(int v) { wrInt(K::ShwGrdBfrTrnsfr, v); }

void StLstTrnsfrFldr(QString v) { wrStr(K::LstTrnsfrFldr, v); }

namespace {
// One key per driver name: "Excel.prd" gives "Excel.prd_KEY_ADD_HIDE_DEST_LIST".
QString addHdKey(const QString& drvNme) { return drvNme + QStringLiteral("_KEY_ADD_HIDE_DEST_LIST"); }
const QString kAddHdSctn = QStringLiteral("ADDHIDE_SECTION");
}  // namespace

void GtAddHdDstLst(const QString& drvNme, QMap<QString, QString>& map)
{
    if (!ChkSttngsFlExst()) return;
    // Items become keys with empty values and are added to whatever the map already holds; without
    // a settings file the map is left untouched.
    for (const QString& item : lstItms(sttngs().readString(kAddHdSctn, addHdKey(drvNme)))) map.insert(item, QString());
}

void StAddHdDstLst(const QString& drvNme, const QMap<QString, QString>& map)
{
    QString text;
    // Only the map's keys are stored, in QMap's sorted order, each followed by the separator; the
    // values are dropped.
    for (auto it = map.keyBegin(); it != map.keyEnd(); ++it) text += *it + kItmSep;
    sttngs().writeString(kAddHdSctn, addHdKey(drvNme), text);
}

QString GtPrdctNme()
{
    // Reads whether or not the settings file exists and trims the result; when no name is stored,
    // the default is used.
    return sttngs().readString(sctnOf(K::PrdctNme), keyOf(K::PrdctNme), strDef(K::PrdctNme)).trimmed();
}

int GtSttngsInt(const QString& section, const QString& key, int def) { return GtUtls()->RdSttngsInt(section, key, def); }

int StSttngsInt(const QString& section, const QString& key, int value) { return GtUtls()->WrtSttngsInt(section, key, value); }

int WrtDstFldrs(const QString& text) { return CTxtFlHlpr().WrtWhlFl(wrkDir() + QStringLiteral("destfolders.dat"), text); }

void GtDstFldrLst(QStringList& fldrs)
{
    // The list is cleared first, so a missing or empty file leaves it empty.
    fldrs.clear();
    QString txt = RdDstFldrs();
    // The file ends with the NUL byte its writer adds.
    while (txt.endsWith(QChar(0))) txt.chop(1);
    CUtls::SpltStr(txt, QChar(0xBB), fldrs);
}

QString RdDstFldrs() { return CTxtFlHlpr().RdWhlFl(wrkDir() + QStringLiteral("destfolders.dat")); }

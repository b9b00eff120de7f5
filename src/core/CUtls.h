#pragma once
// The application-wide utility object: where the program and its data live, safe and unique
// file names, file kinds, path parts, dates and ages, text helpers, the INI primitives the
// settings accessors stand on, and the desktop's browser and help. Paths use '/'; folder
// texts end in '/'. Cached folders are filled once and kept for the run.
#include "core/DskOpnr.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QUrl;
class QWidget;

// File-kind codes of GtFlTyp; the codes other than kFlTypNone are distinct bits.
enum : int {
    kFlTypNone = -1,
    kFlTypDoc = 2,
    kFlTypRtf = 4,
    kFlTypPdf = 8,
    kFlTypTxt = 16,
    kFlTypHtml = 32,
    kFlTypSelTxt = 128,
};

class CUtls {
public:
    // Shows the program's Yes/No dialog: owner, text, caption, icon id, check-box flag.
    using YsNoDlgFn = std::function<int(QWidget*, const QString&, const QString&, int, int)>;
    // Hands a file, folder or address to the desktop; true when the desktop took it.
    using DskOpnFn = std::function<bool(const QUrl&)>;

    CUtls() = default;
    virtual ~CUtls();
    CUtls(const CUtls&) = delete;
    CUtls& operator=(const CUtls&) = delete;

    // ---- Folders and paths ----------------------------------------------------------------
    QString GtExeNme();
    // Program folder with a trailing '/'; "./" when none is known.
    QString GtExeDir();
    QString GtMdlFlNme();
    // The folder "qvw2k.dll" names for the product of "Product.ini", else the program folder.
    QString GtWrkDir();
    QString GtSttngsIniPth();
    // Computed afresh on each call; empty when there is no working folder.
    QString GtSttngsIniPth2();
    QString GtLgFlPth();

    static QString GtFldrPth(const QString& path);
    static QString GtFlNme(const QString& path);
    static QString GtFlExt(const QString& path);
    // "/.../Last/file.doc" for deeper paths; a file in the root stays; otherwise "".
    static QString GtShrtPth(const QString& path);
    // A path naming no existing file, with ":*?<>|\" dropped from the file name. The name is
    // reserved by creating the file empty and exclusively, so concurrent callers never get
    // the same one: write into it, or copy onto it with CpyToRsrvdFl. "" for a path that
    // is not absolute or names no file (a folder, a bare name). A taken name gets a number
    // (name1, name2, ...): the lowest free one when the numbers are taken without gaps, else
    // a free one found in a few probes, so thousands of files of one name stay cheap.
    static QString GtUnqFlNme(const QString& path);
    // A number n >= from with tkn(n) false, found by doubling steps from `from` and halving
    // back, when tkn(from) is true; from itself when it is free. The first free number when
    // the taken ones run without gaps from `from`.
    static qint64 FndFreeNo(qint64 from, const std::function<bool(qint64)>& tkn);
    // Copies a file into a name GtUnqFlNme reserved: written only while it is still that
    // empty regular file (or missing), never when it has content or is a link. 1 when copied,
    // else 0 and the target is empty or as it was; why, when given, gets the reason.
    static int CpyToRsrvdFl(const QString& src, const QString& dst, QString* why = nullptr);
    static int GtFlTyp(const QString& path);
    // Deletes the files directly in an absolute folder; subfolders stay. 0 for an empty or
    // relative folder, else 1.
    static int DelAllFls(const QString& folder);
    // Last-write date "MM/dd/yyyy"; "" for a missing or unreadable file, or a date in the
    // future or before 1970.
    static QString GtFlDt(const QString& path);

    // ---- Text operations ------------------------------------------------------------------
    // Trimmed decimal value; -1 when empty, 0 when it starts with no number.
    static int GtIntVal(const QString& text);
    // Appends the piece before each separator; the rest after the last one is dropped.
    static void SpltStr(const QString& text, QChar sep, QStringList& arr);
    static QString RmvFlTypSfx(const QString& text);
    static int IsHtml(const QString& text);
    static QString StrpPnctn(const QString& text);
    // SQL quoting (' doubled). The store binds parameters instead; these remain for texts
    // stored in that form.
    static QString EscQts(const QString& text);
    static QString UnEscQts(const QString& text);
    static void CptlzWrds(QString& text);
    static QString GtFstNChrs(const QString& text, int n);
    // Index of the first element equal to the text (case-sensitive); -1 for none or a null text.
    static int FndStrInArr(const QString& text, const char* const* arr, int count);
    static int FndInUIntArr(const QList<int>& arr, int value, int& idx);
    // 36 upper-case characters; "" when no GUID can be made.
    static QString GtNwGuid();
    static QString GtAgeTxt(double days);
    // 0 for the program's built-in destination fields, 1 for the destination's own, -1 on error.
    int IsUsrFld(int fldId);
    // The business logic tells which destination is current (a driver's file name).
    void StDstLnkNmeFn(std::function<QString()> fn);

    // ---- Files and resources --------------------------------------------------------------
    static int WrtInf2HtmlPg(const QString& path, const QString& text);
    // The HTML resource ":/html/<id>.htm" up to its first NUL byte; "" for -1 or none.
    static QString LdHtmlRsrc(int id);
    // The template of "Emails/tplemail.ini" whose key occurs in the text; "" for none.
    QString GtDEmlTmplNme(const QString& text);

    // ---- INI primitives -------------------------------------------------------------------
    static int WrtIniStr(const QString& section, const QString& key, const QString& value, const QString& file);
    static void RdIniStr(const QString& section, const QString& key, QString& value, const QString& file);
    static int WrtIniInt(const QString& section, const QString& key, int value, const QString& file);
    // Reads with the int's current value as the default.
    static void RdIniInt(const QString& section, const QString& key, int& value, const QString& file);
    // "TLSettings.ini": the default when the key is missing or empty, else the number at its start.
    int RdSttngsInt(const QString& section, const QString& key, int def);
    // Non-zero when written.
    int WrtSttngsInt(const QString& section, const QString& key, int value);

    // ---- Windows, desktop and help --------------------------------------------------------
    const QFont& GtBldFnt();
    const QFont& GtNrmlFnt();
    // Moves a window inside the available screen area; the second keeps 25 pixels free above
    // the bottom edge.
    void KpWndOnScrn(QWidget* wnd);
    void KpWndOnScrn2(QWidget* wnd);
    // The window's new top-left inside the limits (exclusive right and bottom) with margin m.
    static QPoint KpRctInLmts(const QRect& wnd, const QRect& lmts, int m);
    // The desktop's default web browser program, lower-cased; "" when none is known. Asked
    // once per run: the grid asks for every row it draws.
    QString GtDefBrw();
    // The one hand-over of a file, folder or address to the desktop's own program. When the
    // desktop takes none (no launcher is installed, or it cannot start), a box over the owner
    // (else the active window) names what could not be opened and the log has a line. xdg-open,
    // when on the PATH, is started here and watched for kDskOpnWtchMs without holding the
    // window: when it fails within that time, the same box and line come then, with its own
    // message. 1 when handed over (or xdg-open started), 0 when told at once.
    int OpnInDsk(const QUrl& url, QWidget* owner = nullptr);
    // The same hand-over for a caller that tells a refusal in its own box: no box here, the log
    // line only. Waits, handling events other than user input, until the opener's watch ends
    // (at most kDskOpnWtchMs). True when handed over; else false, and why (when given) says
    // why in a phrase the caller's box can end with.
    bool OpnInDskQt(const QUrl& url, QString* why);
    // The desktop's open service unless set; tests put a stand-in here, {} restores it.
    void StDskOpnFn(DskOpnFn fn);
    // How long a started xdg-open is watched: kDskOpnWtchMs unless set (a test's own limit).
    void StDskOpnWtchMs(int ms);
    // The box and log line of a hand-over the desktop refused; `what` is the file, folder or
    // address as the user knows it. The box only on the widgets' thread.
    void TllNtOpnd(const QString& what, QWidget* owner = nullptr);
    // The same with the opener's own message `msg` added to the box and the log line ("": none).
    static void TllNtOpndBx(const QString& what, QWidget* owner, const QString& msg);
    // Opens an http, https or mailto address with the desktop's browser or mail program;
    // 1 when handed over, 0 when refused.
    int OpnUrlInBrwsr(const QString& url);
    // Opens a file (or an address) with the desktop's default program; 1 when handed over.
    int OpnFl(const QString& path);
    // Opens the help file in the folder, at the topic ("::/page.htm") when its page lies in
    // the help folder named after the file; 0 when there is no help to show.
    int ShHlp(const QString& folder, const QString& hlpFl, const QString& topic);
    // No word processor is switched on this system: not installed, nothing to switch, no window.
    int IsWrdInstld();
    int StWrdEdtFlgs(int restore);
    std::uintptr_t FndWhtFlOpnOrNt(const QString& path);
    // Runs the program's Yes/No dialog (registered by the controls) modally; its result.
    int ShYsNoDlg(QWidget* owner, const QString& text, const QString& caption, int icnId, int chkBx);
    void StYsNoDlgFn(YsNoDlgFn fn);

    // The product name of "Product.ini" beside the program.
    QString GtPrdctNmeFrmIni();

private:
    // The log line of a hand-over the desktop refused.
    static void LgNtOpnd(const QString& what, const QString& msg);
    // The log line of a hand-over started without its waiter wtr (none when wtr is empty).
    static void LgNoWtr(const QString& wtr);
    void KpWndOnScrnM(QWidget* wnd, int m);
    static QString FndDefBrw();

    std::recursive_mutex m_mutex;
    QString m_exeNme;
    QString m_exeDir;
    QString m_wrkDir;
    QString m_sttngsPth;
    std::optional<QFont> m_bldFnt;
    std::optional<QFont> m_nrmlFnt;
    std::optional<QString> m_defBrw;
    std::function<QString()> m_dstLnkNmeFn;
    YsNoDlgFn m_ysNoDlgFn;
    DskOpnFn m_dskOpnFn;
    int m_dskOpnWtchMs = kDskOpnWtchMs;
};

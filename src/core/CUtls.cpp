/*
 * Gathers the program's shared helpers: folder and file paths, text conversions, INI settings,
 * fonts, window placement, and handing files, folders and addresses to the desktop. Values found
 * lazily (program name and folder, working folder, settings path, fonts, default browser) are
 * cached in members guarded by m_mutex. Callbacks set through the St…Fn methods are copied out
 * under that lock and called after it is released. The settings and log paths exist only once
 * GtWrkDir yields a folder. A desktop hand-over tries an installed callback first, then a watched
 * xdg-open, then Qt's desktop services.
 */
#include "CUtls.h"

#include "CLogFile.h"
#include "CWrkDirDll.h"
#include "DskOpnr.h"
#include "ExcGrd.h"
#include "PrgFls.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/PlnMsgBx.h"
#include "platform/Win1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every path split here is on '/', so these helpers expect forward-slash paths.
const QLatin1Char kSep('/');

// The ceiling of a / b, capped.
int ceilCap(double a, double b, int cap)
{
    const double q = a / b;
    int n = static_cast<int>(q);
    // Rounds up any fraction: ceilCap(10, 7, 4) gives q≈1.43, n=1, then 2; ceilCap(30, 7, 4) gives
    // 5, capped to 4.
    if (q > n) ++n;
    return std::min(n, cap);
}

// The box of a hand-over the desktop did not take; %1 is the file, folder or address.
constexpr char kNtOpndTxt[] =
    "Could not open \"%1\": the desktop has no program that opens it.\n\n"
    "Files, folders, web pages and e-mails are handed to the desktop through xdg-open "
    "(the package xdg-utils).";

// A file or folder by its path, an address as the user would type it.
QString DskTrgt(const QUrl& u)
{
    return u.isLocalFile() ? QDir::toNativeSeparators(u.toLocalFile()) : u.toDisplayString();
}

// A local file by its absolute path: the opener must never see a relative name, which could
// start with "-" and be taken for an option.
QUrl AbsUrl(const QUrl& u)
{
    // Addresses and absolute paths pass unchanged; only a relative local path is resolved, against
    // the process's current folder.
    if (!u.isLocalFile() || QDir::isAbsolutePath(u.toLocalFile())) return u;
    return QUrl::fromLocalFile(QFileInfo(u.toLocalFile()).absoluteFilePath());
}

bool isExisting(const QString& path)
{
    const QFileInfo fi(path);
    // A dangling symbolic link counts as present: exists() follows the link and answers false, yet
    // the name is still taken.
    return fi.exists() || fi.isSymLink();
}

}  // namespace

CUtls::~CUtls() = default;

// ---- Folders and paths ------------------------------------------------------------------

QString CUtls::GtExeNme()
{
    std::lock_guard lock(m_mutex);
    // Worked out on the first call only; with no application object or no path, a fixed fallback
    // name is cached.
    if (m_exeNme.isEmpty()) {
        const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
        m_exeNme = exe.isEmpty() ? QStringLiteral("Talentra") : QFileInfo(exe).fileName();
    }
    return m_exeNme;
}

QString CUtls::GtExeDir()
{
    std::lock_guard lock(m_mutex);
    if (m_exeDir.isEmpty()) {
        const QString dir = Paths::programDir();
        // Falls back to "./" when no folder is reported; otherwise the folder ends in a slash, so
        // callers append file names directly.
        m_exeDir = dir.isEmpty() ? QStringLiteral("./") : Paths::withSlash(dir);
    }
    return m_exeDir;
}

QString CUtls::GtMdlFlNme() { return GtExeDir() + GtExeNme(); }

QString CUtls::GtPrdctNmeFrmIni()
{
    return IniFile(GtExeDir() + QStringLiteral("Product.ini"))
        .readString(QStringLiteral("VERSION"), QStringLiteral("Name"), QStringLiteral("Talentra Pro 5.0"));
}

QString CUtls::GtWrkDir()
{
    std::lock_guard lock(m_mutex);
    if (!m_wrkDir.isEmpty()) return m_wrkDir;
    // The buffer starts zeroed, so if the call writes nothing the name decodes as empty, m_wrkDir
    // stays empty and the next call asks again.
    std::array<char, QVW2K_FOLDER_SIZE> buf{};
    {
        CWrkDirDll dll;
        dll.QvGetWorkingDirectory(Win1252::fromUnicode(GtPrdctNmeFrmIni()).constData(), buf.data(), static_cast<int>(buf.size()));
    }
    // Never the program folder: it is shared by every user and often read-only. Without a
    // folder of the user's own there is none, and the start is refused.
    const QString dir = QFile::decodeName(buf.data());
    // An empty result is never cached, and every path built on it (settings, log) is empty too.
    m_wrkDir = dir.isEmpty() ? QString() : Paths::withSlash(dir);
    return m_wrkDir;
}

QString CUtls::GtSttngsIniPth()
{
    std::lock_guard lock(m_mutex);
    // Cached only once non-empty, so a missing working folder is asked for again on the next call.
    if (m_sttngsPth.isEmpty()) m_sttngsPth = GtSttngsIniPth2();
    return m_sttngsPth;
}

QString CUtls::GtSttngsIniPth2()
{
    const QString dir = GtWrkDir();
    // Uncached twin of GtSttngsIniPth, used by the settings readers and writers.
    return dir.isEmpty() ? QString() : dir + QStringLiteral("TLSettings.ini");
}

QString CUtls::GtLgFlPth()
{
    const QString dir = GtWrkDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("Talentra.log");
}

QString CUtls::GtFldrPth(const QString& path)
{
    const qsizetype i = path.lastIndexOf(kSep);
    // Keeps the trailing slash: "/a/b/c.txt" gives "/a/b/"; a path without a slash gives "".
    return i < 0 ? QString() : path.left(i + 1);
}

QString CUtls::GtFlNme(const QString& path)
{
    const qsizetype i = path.lastIndexOf(kSep);
    // "/a/b/c.txt" gives "c.txt"; a bare name without a slash gives "", not the name itself.
    return i < 0 ? QString() : path.mid(i + 1);
}

QString CUtls::GtFlExt(const QString& path)
{
    const qsizetype i = path.lastIndexOf(QLatin1Char('.'));
    // Searches the whole path, not only the file name: "/a.b/c" gives "b/c".
    return i < 0 ? QString() : path.mid(i + 1);
}

QString CUtls::GtShrtPth(const QString& path)
{
    // Paths here have no drive part: a ':' is an ordinary character of a name.
    const qsizetype b = path.lastIndexOf(kSep);
    if (b == 0) return path;  // a file in the root
    if (b < 0) return {};
    const QString folder = path.left(b);
    const qsizetype f = folder.lastIndexOf(kSep);
    if (f < 0) return {};
    // "/home/u/docs/a.txt" gives "/.../docs/a.txt"; "docs/a.txt" has no second slash and gives "".
    return QStringLiteral("/...") + folder.mid(f) + path.mid(b);
}

QString CUtls::GtUnqFlNme(const QString& path)
{
    // Reserves the name by creating an empty file there, so a later caller sees it taken.
    return RunGrd("GtUnqFlNme", path, [&]() -> QString {
        const QString dir = GtFldrPth(path);
        QString file = path.mid(dir.size());
        static const QString kBad = QStringLiteral(":*?<>|\\");
        // Characters in kBad are dropped from the file name only; the folder part is kept as
        // given.
        file.removeIf([](QChar c) { return kBad.contains(c); });
        // A relative name would be reserved in whatever folder the process runs in, and a
        // folder has no name to make unique.
        if (!QDir::isAbsolutePath(dir) || file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
            return QString();
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        const QString name = dot < 0 ? file : file.left(dot);
        const QString ext = dot < 0 ? QString() : file.mid(dot);
        // cand(0) is the name unchanged; cand(3) for "report.txt" is dir + "report3.txt".
        const auto cand = [&](qint64 n) { return dir + name + (n ? QString::number(n) : QString()) + ext; };
        // Probing every number from 1 made thousands of files of one name take minutes.
        for (qint64 from = 0;;) {
            // The probe counts symbolic links as taken, so the reserved name never follows a link.
            const qint64 n = FndFreeNo(from, [&](qint64 k) { return isExisting(cand(k)); });
            QFile f(cand(n));
            // NewOnly fails if the name appeared since the probe, so two callers never both get
            // one name.
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return cand(n);
            // Not there and still not creatable (no such folder): nothing to reserve.
            if (!isExisting(cand(n))) return cand(n);
            from = n + 1;  // taken meanwhile by another caller
        }
    });
}

// Gallops from `from` by doubling steps, then bisects between the last taken number and the first
// free one. Example with 0..9 taken: the probes at 1, 3 and 7 are taken and 15 is free; bisection
// checks 11 (free), 9 (taken) and 10 (free), and returns 10. This assumes the taken numbers run
// unbroken from `from`. With gaps it still returns a number that was free when checked, though not
// always the smallest.
qint64 CUtls::FndFreeNo(qint64 from, const std::function<bool(qint64)>& tkn)
{
    if (!tkn(from)) return from;
    qint64 lo = from;  // taken
    qint64 stp = 1;
    while (tkn(lo + stp)) {
        lo += stp;
        // Capping the step at 2^40 keeps lo + stp from overflowing qint64.
        if (stp < (qint64(1) << 40)) stp *= 2;
    }
    qint64 hi = lo + stp;  // free
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (tkn(mid) ? lo : hi) = mid;
    }
    return hi;
}

int CUtls::CpyToRsrvdFl(const QString& src, const QString& dst, QString* why)
{
    // Records the reason when the caller asked for one; every failure returns 0.
    const auto fl = [why](const QString& rsn) {
        if (why) *why = rsn;
        return 0;
    };
    return RunGrd("CpyToRsrvdFl", 0, [&]() -> int {
        const QString tkn = QStringLiteral("the target file is taken");
        QFile in(src);
        if (!in.open(QIODevice::ReadOnly)) return fl(in.errorString());
        struct stat srcSt {};
        // Only a regular source file is copied; a folder or device fails with "not a file".
        if (::fstat(in.handle(), &srcSt) != 0 || !S_ISREG(srcSt.st_mode)) return fl(QStringLiteral("not a file"));
        // The copy goes into the reservation itself, which only an empty regular file (or a
        // missing name) allows. A copy made beside it and renamed into its place freed a file
        // per copy, and thousands of copies into one folder spent seconds in the file system.
        const QByteArray d = QFile::encodeName(dst);
        // O_NOFOLLOW makes a symbolic link at dst fail with ELOOP, which is reported as "taken".
        int fd = ::open(d.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        // Creates only a missing name, exclusively and with mode 0600. If another process creates
        // it in between, the open fails with EEXIST.
        if (fd < 0 && errno == ENOENT) fd = ::open(d.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return fl(errno == ELOOP ? tkn : qt_error_string(errno));
        QFile out;
        // From here on, out owns fd and closes it; only a failed open leaves the close to this
        // code.
        if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fl(out.errorString());
        }
        struct stat st {};
        // A non-empty reservation means someone else has written into it, so it is left alone.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return fl(tkn);
        // A copy that fails half-way leaves the empty reservation, never part of a file.
        const auto bck = [&](const QString& rsn) {
            const int r = ::ftruncate(fd, 0);
            Q_UNUSED(r);
            return fl(rsn);
        };
        // Copies in 64 KiB chunks. An empty read ends the loop both at end of file and on a read
        // error, which the check below tells apart.
        for (QByteArray buf; !(buf = in.read(1 << 16)).isEmpty();)
            if (out.write(buf) != buf.size()) return bck(out.errorString());
        if (in.error() != QFileDevice::NoError) return bck(in.errorString());
        // The source's permission bits, including setuid, setgid and sticky (07777), replace the
        // 0600 of creation only after the data is in.
        if (::fchmod(fd, srcSt.st_mode & 07777) != 0) return bck(qt_error_string(errno));
        return 1;
    });
}

int CUtls::GtFlTyp(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return kFlTypNone;
    const QString ext = path.mid(dot + 1).toLower();
    if (ext == QLatin1String("doc")) return kFlTypDoc;
    if (ext == QLatin1String("rtf")) return kFlTypRtf;
    if (ext == QLatin1String("pdf")) return kFlTypPdf;
    // A .txt path that contains "SelTxtFiles" anywhere, folder included, gets kFlTypSelTxt.
    if (ext == QLatin1String("txt")) return path.contains(QLatin1String("SelTxtFiles")) ? kFlTypSelTxt : kFlTypTxt;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html")) return kFlTypHtml;
    return kFlTypNone;
}

int CUtls::DelAllFls(const QString& folder)
{
    // A relative folder is refused so the current folder is never emptied. Subfolders stay, and
    // failed removals still give 1.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : files) QFile::remove(fi.filePath());
    return 1;
}

QString CUtls::GtFlDt(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    const QDateTime when = QFileInfo(f).lastModified();
    // Files that are not regular, cannot be opened, or have a time in the future or before 1970
    // give "". The format puts the month first.
    if (!when.isValid() || when > QDateTime::currentDateTime() || when.date().year() < 1970) return {};
    return when.toString(QStringLiteral("MM/dd/yyyy"));
}

// ---- Text operations --------------------------------------------------------------------

int CUtls::GtIntVal(const QString& text)
{
    const QString t = text.trimmed();
    // Blank text gives -1; anything else is left to IniFile::parseInt.
    return t.isEmpty() ? -1 : IniFile::parseInt(t, 0);
}

void CUtls::SpltStr(const QString& text, QChar sep, QStringList& arr)
{
    qsizetype from = 0;
    // A piece is taken only when a separator ends it, and arr is appended to, not cleared. "a;;b;"
    // adds "a", "" and "b"; "a;b" adds only "a".
    for (qsizetype i = text.indexOf(sep); i >= 0; i = text.indexOf(sep, from)) {
        arr.append(text.mid(from, i - from));
        from = i + 1;
    }
}

QString CUtls::RmvFlTypSfx(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype i = t.indexOf(QLatin1String("filetype:"));
    // Trims first, then cuts at the first "filetype:": "report filetype:pdf" gives "report " with
    // its space kept.
    return i < 0 ? t : t.left(i);
}

int CUtls::IsHtml(const QString& text)
{
    static const std::array<QLatin1String, 9> kTags = {
        QLatin1String("<html>"), QLatin1String("<x-html>"), QLatin1String("</html>"),
        QLatin1String("<body>"), QLatin1String("</body>"),  QLatin1String("<br>"),
        QLatin1String("<td>"),   QLatin1String("</td>"),    QLatin1String("</font>")};
    const QString low = text.toLower();
    // Matches exact lowercase tags, so "<BODY>" counts but "<body class=x>" does not.
    return std::any_of(kTags.begin(), kTags.end(), [&](QLatin1String t) { return low.contains(t); }) ? 1 : 0;
}

QString CUtls::StrpPnctn(const QString& text)
{
    static const QString kPnct = QStringLiteral(":/. -\\()'");
    QString out = text;
    // The space is in the set, so "(555) 123-4567" gives "5551234567"; the trim then only removes
    // other whitespace.
    out.removeIf([](QChar c) { return kPnct.contains(c); });
    return out.trimmed();
}

QString CUtls::EscQts(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("'"), QLatin1String("''"));
    // Quotes are doubled for single-quoted text and backslash-escaped for double-quoted text;
    // UnEscQts undoes the two in the same order.
    out.replace(QLatin1String("\""), QLatin1String("\\\""));
    return out;
}

QString CUtls::UnEscQts(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("''"), QLatin1String("'"));
    out.replace(QLatin1String("\\\""), QLatin1String("\""));
    return out;
}

void CUtls::CptlzWrds(QString& text)
{
    // Splitting with SkipEmptyParts collapses runs of spaces and drops outer ones. Every word is
    // non-empty, so w[0] exists: "  hello   wORLD" gives "Hello WORLD".
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& w : words) w[0] = w[0].toUpper();
    text = words.join(QLatin1Char(' '));
}

QString CUtls::GtFstNChrs(const QString& text, int n)
{
    return RunGrd("GtFstNChrs", QString(), [&]() -> QString {
        // -1 or any n at least the length returns all of the text; other negative n return "".
        if (n == -1 || n >= text.size()) return text;
        return text.left(std::max(n, 0));
    });
}

int CUtls::FndStrInArr(const QString& text, const char* const* arr, int count)
{
    // A null text is refused, but an empty one can match; null entries in arr are skipped, and
    // count is taken as given.
    if (text.isNull() || !arr) return -1;
    for (int i = 0; i < count; ++i)
        if (arr[i] && Win1252::fromCString(arr[i]) == text) return i;
    return -1;
}

int CUtls::FndInUIntArr(const QList<int>& arr, int value, int& idx)
{
    // Negative values are never searched for; idx is written only on a hit.
    if (value < 0) return 0;
    const qsizetype i = arr.indexOf(value);
    if (i < 0) return 0;
    idx = static_cast<int>(i);
    return 1;
}

QString CUtls::GtNwGuid()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull()) return {};
    // Gives the 36-character upper-case form without braces, or "" for a null id.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString CUtls::GtAgeTxt(double d)
{
    // The negated test also catches NaN, which compares false to everything.
    if (!(d >= 0)) return QStringLiteral("( 0 days )");
    if (d < 7) return d == 1 ? QStringLiteral("( 1 day )") : QString::asprintf("( %0.0f days )", d);
    if (d < 31) {
        // 10 days gives ceil(10/7) = 2 weeks; 30 days gives 5, capped to 4 weeks.
        const int w = ceilCap(d, 7, 4);
        return w == 1 ? QStringLiteral("( 1 week )") : QString::asprintf("( %d weeks )", w);
    }
    if (d < 365) {
        // 45 days gives ceil(45/30) = 2 months; 364 days gives 13, capped to 11.
        const int m = ceilCap(d, 30, 11);
        return m == 1 ? QStringLiteral("( 1 month )") : QString::asprintf("( %d months )", m);
    }
    if (d == 365) return QStringLiteral("( 1 year )");
    // Capping at 1e15 keeps the cast within long long. 400 days gives 1 year and 35 left, so
    // ceil(35/30) = 2 and "( 1 year & 2 mon )"; 730 gives "( 2 yr )".
    const long long whole = static_cast<long long>(std::min(d, 1e15));
    const long long y = whole / 365;
    const long long r = whole % 365;
    const QString yr = y == 1 ? QStringLiteral("1 year") : QString::asprintf("%lld yr", y);
    const int m = ceilCap(static_cast<double>(r), 30, 11);
    if (m == 0) return QStringLiteral("( %1 )").arg(yr);
    const QString mon = m == 1 ? QStringLiteral("1 month") : QString::asprintf("%d mon", m);
    return QStringLiteral("( %1 & %2 )").arg(yr, mon);
}

int CUtls::IsUsrFld(int fldId)
{
    return RunGrd("IsUsrFld", -1, [&]() -> int {
        static constexpr std::array<int, 51> kBltIn = {1,  2,  4,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  17,  18,  19,
                                                       20, 21, 22, 23, 24, 26, 27, 28, 29, 31,  33,  34,  35,  36,  38,  39,  41,
                                                       45, 46, 67, 72, 73, 76, 77, 78, 79, 80,  85,  111, 112, 113, 118, 119, 120};
        // Ids in kBltIn give 0, and ids outside it and not 81 or 82 give 1.
        if (std::find(kBltIn.begin(), kBltIn.end(), fldId) != kBltIn.end()) return 0;
        // Ids 81 and 82 count as built in only when the installed name callback returns a text
        // with the word tested below; with no callback they give 1.
        if (fldId == 81 || fldId == 82) {
            std::function<QString()> fn;
            {
                std::lock_guard lock(m_mutex);
                fn = m_dstLnkNmeFn;
            }
            // The callback is copied under the lock and called after it is released, so it may
            // call back into this object.
            if (fn && fn().contains(QLatin1String("Excel"))) return 0;
        }
        return 1;
    });
}

void CUtls::StDstLnkNmeFn(std::function<QString()> fn)
{
    std::lock_guard lock(m_mutex);
    m_dstLnkNmeFn = std::move(fn);
}

// ---- Files and resources ----------------------------------------------------------------

int CUtls::WrtInf2HtmlPg(const QString& path, const QString& text)
{
    // Its exception line is spelled apart from the common one, so the common guard cannot serve.
    try {
        // Empty text is refused as well as an empty path, so no empty page is written.
        if (path.isEmpty() || text.isEmpty()) {
            WrtLg(QStringLiteral(" -- WrtInf2HtmlPg -- Path or content is empty -- "));
            return 0;
        }
        QSaveFile f(path);
        // QSaveFile keeps any existing page until the commit succeeds.
        if (!f.open(QIODevice::WriteOnly)) return 0;
        const QByteArray bytes = Win1252::fromUnicode(text);
        if (f.write(bytes) != bytes.size()) {
            f.cancelWriting();
            return 0;
        }
        return f.commit() ? 1 : 0;
    } catch (...) {
        WrtLg(QStringLiteral(" -- WrtInf2HtmlPg -- EXCEPTION RAISED -- "));
        return 0;
    }
}

QString CUtls::LdHtmlRsrc(int id)
{
    if (id == -1) return {};
    // Reads the embedded resource named after the id; -1 means none.
    QFile f(QStringLiteral(":/html/%1.htm").arg(id));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    const qsizetype nul = bytes.indexOf('\0');
    // Cut at the first NUL in the same way as RdWhlFl.
    if (nul >= 0) bytes.truncate(nul);
    return Win1252::toUnicode(bytes);
}

QString CUtls::GtDEmlTmplNme(const QString& text)
{
    return RunGrd("GtDEmlTmplNme", QString(), [&]() -> QString {
        WrtLg(QStringLiteral(" -- GtDEmlTmplNme -- Begin -- "));
        QFile f(GtExeDir() + QStringLiteral("Emails/tplemail.ini"));
        if (!f.open(QIODevice::ReadOnly)) {
            WrtLg(QStringLiteral(" -- GtDEmlTmplNme -- Could Not Open The Email template ini File -- "));
            return {};
        }
        const QStringList lines = Win1252::toUnicode(f.readAll()).split(QLatin1Char('\n'));
        for (QString line : lines) {
            // Drops a CR so files with CRLF line ends give the same keys.
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (line.isEmpty() || eq < 0) continue;
            // The first line whose key (the text before its first '=') occurs anywhere in text
            // wins, so line order matters. A line starting with '=' has an empty key, which every
            // text contains.
            if (!text.contains(line.left(eq))) continue;
            const QString value = line.mid(eq + 1);
            WrtLg(QStringLiteral(" -- GtDEmlTmplNme -- Parsing With Email template Name -- "));
            WrtLg(value);
            return value;
        }
        return {};
    });
}

// ---- INI primitives ---------------------------------------------------------------------

int CUtls::WrtIniStr(const QString& section, const QString& key, const QString& value, const QString& file)
{
    return IniFile(file).writeString(section, key, value) ? 1 : 0;
}

void CUtls::RdIniStr(const QString& section, const QString& key, QString& value, const QString& file)
{
    // A missing key leaves value empty.
    value = IniFile(file).readString(section, key, QString());
}

int CUtls::WrtIniInt(const QString& section, const QString& key, int value, const QString& file)
{
    return IniFile(file).writeInt(section, key, value) ? 1 : 0;
}

void CUtls::RdIniInt(const QString& section, const QString& key, int& value, const QString& file)
{
    // The value passed in serves as the default, so it is left unchanged when the key is missing.
    value = IniFile(file).readInt(section, key, value);
}

int CUtls::RdSttngsInt(const QString& section, const QString& key, int def)
{
    const QString path = GtSttngsIniPth2();
    if (path.isEmpty()) return def;
    const QString text = IniFile(path).readString(section, key, QString::number(def)).trimmed();
    // A missing key yields def through the default text, and a blank value also gives def;
    // anything else is parsed.
    return text.isEmpty() ? def : IniFile::parseInt(text, 0);
}

int CUtls::WrtSttngsInt(const QString& section, const QString& key, int value)
{
    const QString path = GtSttngsIniPth2();
    if (path.isEmpty()) return 0;
    return IniFile(path).writeInt(section, key, value) ? 1 : 0;
}

// ---- Windows, desktop and help ----------------------------------------------------------

const QFont& CUtls::GtBldFnt()
{
    std::lock_guard lock(m_mutex);
    // The reference points into a member that is set once and never reset, so it stays valid for
    // this object's life.
    if (!m_bldFnt) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(14);
        f.setWeight(QFont::Bold);
        m_bldFnt = f;
    }
    return *m_bldFnt;
}

const QFont& CUtls::GtNrmlFnt()
{
    std::lock_guard lock(m_mutex);
    if (!m_nrmlFnt) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        m_nrmlFnt = f;
    }
    return *m_nrmlFnt;
}

QPoint CUtls::KpRctInLmts(const QRect& wnd, const QRect& lmts, int m)
{
    const int lftL = lmts.x();
    const int topL = lmts.y();
    const int rgtL = lmts.x() + lmts.width();
    const int btmL = lmts.y() + lmts.height();
    int l = wnd.x();
    int t = wnd.y();
    const int w = wnd.width();
    const int h = wnd.height();
    if (t <= topL) {
        l = std::max(l, lftL);
        t = topL;
    }
    if (l <= lftL) {
        l = lftL;
        t = std::max(t, topL);
    }
    // Example with limits 0,0,1920×1040 and window 1800,1000 200×100, m=1: the bottom 1100 passes
    // 1040, so t = 1040-100-1 = 939.
    if (t + h >= btmL) t = btmL - h - m;
    // The right edge always keeps a gap of 1 whatever m is; in the same example l = 1920-200-1 =
    // 1719. A window larger than the limits ends up with a negative offset.
    if (l + w >= rgtL) l = rgtL - w - 1;
    return {l, t};
}

void CUtls::KpWndOnScrnM(QWidget* wnd, int m)
{
    if (!wnd) return;
    if (!wnd->isVisible()) QThread::msleep(50);
    QScreen* scr = wnd->screen();
    if (!scr) return;
    // The available area already leaves out the desktop's panels, as the task bar was.
    const QRect full = scr->geometry();
    const QRect avl = scr->availableGeometry();
    const int lft = std::max(avl.x(), full.x() + 1);
    // The limits start at least one pixel inside the screen's top-left corner, even where the
    // available area reaches the edge.
    const int top = std::max(avl.y(), full.y() + 1);
    // Width and height are measured from the shifted corner, so the right and bottom edges stay
    // those of the available area.
    const QRect lmts(lft, top, avl.x() + avl.width() - lft, avl.y() + avl.height() - top);
    const QPoint to = KpRctInLmts(wnd->frameGeometry(), lmts, m);
    if (to != wnd->frameGeometry().topLeft()) wnd->move(to);
}

void CUtls::KpWndOnScrn(QWidget* wnd) { KpWndOnScrnM(wnd, 1); }
// Keeps 25 pixels between the window and the bottom limit instead of 1.
void CUtls::KpWndOnScrn2(QWidget* wnd) { KpWndOnScrnM(wnd, 25); }

QString CUtls::GtDefBrw()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_defBrw) return *m_defBrw;
    }
    // The desktop may take seconds to answer; every other use of this object goes on
    // meanwhile. Two first askers may both ask; the first answer is kept.
    const QString found = FndDefBrw();
    std::lock_guard lock(m_mutex);
    if (!m_defBrw) m_defBrw = found;
    return *m_defBrw;
}

QString CUtls::FndDefBrw()
{
    return RunGrd("GtDefBrw", QString(), [&]() -> QString {
        // The user's own choice first, then the desktop's registered browser.
        QString cmd = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0).trimmed();
        if (cmd.isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
            // Waits up to three seconds; a stuck xdg-settings is killed and the browser stays
            // unknown.
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(1000);
                return {};
            }
            const QString desktop = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
            // A name containing '/' is refused, so the lookup stays inside the applications
            // folders.
            if (desktop.isEmpty() || desktop.contains(kSep)) return {};
            const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktop);
            if (entry.isEmpty()) return {};
            QString exec = IniFile(entry).readString(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
            cmd = QProcess::splitCommand(exec).value(0);
        }
        if (cmd.isEmpty()) return {};
        const QStringList parts = QProcess::splitCommand(cmd);
        QString prog = parts.isEmpty() ? cmd : parts.first();
        // A bare command name is resolved on PATH; if it is not found, the name is kept as it
        // stands.
        if (!QDir::isAbsolutePath(prog)) {
            const QString found = QStandardPaths::findExecutable(prog);
            if (!found.isEmpty()) prog = found;
        }
        // The result is lower-cased, so callers compare it without regard to case.
        return prog.toLower();
    });
}

int CUtls::OpnInDsk(const QUrl& asked, QWidget* owner)
{
    const QUrl url = AbsUrl(asked);
    DskOpnFn fn;
    int wtchMs = 0;
    {
        std::lock_guard lock(m_mutex);
        fn = m_dskOpnFn;
        wtchMs = m_dskOpnWtchMs;
    }
    if (fn) {
        // An installed opener replaces every other route; when it answers false, the user gets the
        // box.
        if (fn(url)) return 1;
        TllNtOpnd(DskTrgt(url), owner);
        return 0;
    }
    const QString what = DskTrgt(url);
    // xdg-open is started and watched here: Qt's desktop services start it unwatched, and a
    // handler that fails at once (no terminal for a text editor, no mail program) says so only
    // on a terminal the user does not see.
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdg.isEmpty() && QCoreApplication::instance()) {
        // The failure callback can run after the owner window is gone; QPointer then gives null,
        // and the box falls back to the active window.
        const QPointer<QWidget> ownr(owner);
        QString noWtr;
        // Success means xdg-open was started. If StrtDskOpnr calls the callback later, a failure
        // reaches the user as a box.
        if (StrtDskOpnr(xdg, url, [what, ownr](const QString& msg) { TllNtOpndBx(what, ownr.data(), msg); }, {}, &noWtr, wtchMs)) {
            LgNoWtr(noWtr);
            return 1;
        }
        TllNtOpndBx(what, owner, QStringLiteral("xdg-open could not be started"));
        return 0;
    }
    // Without xdg-open Qt's desktop services answer false: no launcher could be started.
    if (QDesktopServices::openUrl(url)) return 1;
    TllNtOpnd(what, owner);
    return 0;
}

bool CUtls::OpnInDskQt(const QUrl& asked, QString* why)
{
    const QUrl url = AbsUrl(asked);
    DskOpnFn fn;
    int wtchMs = 0;
    {
        std::lock_guard lock(m_mutex);
        fn = m_dskOpnFn;
        wtchMs = m_dskOpnWtchMs;
    }
    bool ok = false;
    QString msg;
    // The executable is looked up only when no opener is installed.
    const QString xdg = fn ? QString() : QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (fn) {
        ok = fn(url);
    } else if (!xdg.isEmpty() && QCoreApplication::instance()) {
        // The watch's answers outlive this call when the loop is left early (the program
        // quitting): they reach it only through this state.
        struct Wt {
            bool failed = false;
            QString msg;
            QEventLoop* lp = nullptr;
        };
        // Shared ownership keeps this state alive for callbacks that arrive after this call has
        // returned.
        const auto wt = std::make_shared<Wt>();
        QString noWtr;
        ok = StrtDskOpnr(
            xdg, url,
            [wt](const QString& m) {
                wt->failed = true;
                wt->msg = m;
            },
            [wt] {
                if (wt->lp) wt->lp->quit();
                // Clearing lp makes a later call of this callback a no-op, so it never touches a
                // finished loop.
                wt->lp = nullptr;
            },
            &noWtr, wtchMs);
        LgNoWtr(noWtr);
        if (ok) {
            QEventLoop lp;
            wt->lp = &lp;
            // Waits without taking user input until the done callback quits the loop.
            lp.exec(QEventLoop::ExcludeUserInputEvents);
            wt->lp = nullptr;
            // A reported failure overrides the successful start.
            ok = !wt->failed;
            msg = wt->msg;
        } else {
            msg = QStringLiteral("xdg-open could not be started");
        }
    } else {
        ok = QDesktopServices::openUrl(url);
    }
    if (ok) return true;
    LgNtOpnd(DskTrgt(url), msg);
    // With no message from the opener, a general reason is given.
    if (why) *why = msg.isEmpty() ? QStringLiteral("the desktop has no program that opens it") : QStringLiteral("the desktop's opener said: ") + msg;
    return false;
}

void CUtls::LgNoWtr(const QString& wtr)
{
    if (!wtr.isEmpty()) WrtLg(QStringLiteral(" -- CUtls -- OpnInDsk -- Hand-over waiter not started, opened without its watch -- ") + wtr);
}

void CUtls::LgNtOpnd(const QString& what, const QString& msg)
{
    WrtLg(QStringLiteral(" -- CUtls -- OpnInDsk -- The desktop did not open -- ") + what
          + (msg.isEmpty() ? QString() : QStringLiteral(" -- ") + msg));
}

void CUtls::TllNtOpnd(const QString& what, QWidget* owner)
{
    TllNtOpndBx(what, owner, QString());
}

void CUtls::TllNtOpndBx(const QString& what, QWidget* owner, const QString& msg)
{
    LgNtOpnd(what, msg);
    // A box needs the widgets' thread; elsewhere the log line is all there is.
    const QCoreApplication* app = QCoreApplication::instance();
    // Only the main thread of a QApplication shows the box; elsewhere the log line written above
    // is all.
    if (!qobject_cast<const QApplication*>(app) || QThread::currentThread() != app->thread()) return;
    if (!owner) owner = QApplication::activeWindow();
    QString txt = QString::fromLatin1(kNtOpndTxt).arg(what);
    if (!msg.isEmpty()) txt += QStringLiteral("\n\nThe desktop's opener said: ") + msg;
    PlnMsgBx(QMessageBox::Warning, QStringLiteral("Talentra Pro v5.0"), txt, QMessageBox::Ok, owner);
}

void CUtls::StDskOpnFn(DskOpnFn fn)
{
    std::lock_guard lock(m_mutex);
    m_dskOpnFn = std::move(fn);
}

void CUtls::StDskOpnWtchMs(int ms)
{
    std::lock_guard lock(m_mutex);
    m_dskOpnWtchMs = ms;
}

int CUtls::OpnUrlInBrwsr(const QString& url)
{
    // StrictMode refuses malformed text, and only http, https and mailto pass; anything else gives
    // 0 with no box.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")))
        return 0;
    return OpnInDsk(u);
}

int CUtls::OpnFl(const QString& path)
{
    const QString p = path.trimmed();
    if (p.isEmpty()) return 0;
    const QUrl asUrl(p, QUrl::StrictMode);
    const bool isUrl = !QDir::isAbsolutePath(p) && asUrl.isValid() && asUrl.scheme().size() > 1;
    if (isUrl && !asUrl.isLocalFile()) return OpnUrlInBrwsr(p);
    const QString file = isUrl ? asUrl.toLocalFile() : p;
    // A missing file gives 0 with no box; a relative path is checked and made absolute against the
    // current folder.
    if (!QFileInfo::exists(file)) return 0;
    return OpnInDsk(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

int CUtls::ShHlp(const QString& folder, const QString& hlpFl, const QString& topic)
{
    return RunGrd("CUtls", "ShHlp", 0, [&]() -> int {
        const QString trgt = PrgFls::GtHlpTrgt(folder, hlpFl, topic);
        // An empty help target gives 0 without trying the desktop.
        if (trgt.isEmpty()) return 0;
        return OpnInDsk(QUrl::fromLocalFile(trgt));
    });
}

int CUtls::IsWrdInstld() { return 0; }

int CUtls::StWrdEdtFlgs(int /*restore*/) { return 0; }

std::uintptr_t CUtls::FndWhtFlOpnOrNt(const QString& path)
{
    if (path.isEmpty()) WrtLg(QStringLiteral(" -- FndWhtFlOpnOrNt - File path is empty - Returning -- "));
    return 0;
}

int CUtls::ShYsNoDlg(QWidget* owner, const QString& text, const QString& caption, int icnId, int chkBx)
{
    YsNoDlgFn fn;
    {
        std::lock_guard lock(m_mutex);
        fn = m_ysNoDlgFn;
    }
    // Gives 0 with no callback installed; the callback runs after the lock is released, so the
    // dialog may call back into this object.
    return fn ? fn(owner, text, caption, icnId, chkBx) : 0;
}

void CUtls::StYsNoDlgFn(YsNoDlgFn fn)
{
    std::lock_guard lock(m_mutex);
    m_ysNoDlgFn = std::move(fn);
}

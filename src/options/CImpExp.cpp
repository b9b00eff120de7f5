#include "CImpExp.h"

#include "ArcNms.h"
#include "CArcChk.h"
#include "CImpJrnl.h"
#include "CImpPrgsDlg.h"
#include "CMlWtch.h"
#include "CStrPrp.h"
#include "CZipWrp.h"
#include "QvZip/QvZip.h"
#include "SendMail/SendMail.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "platform/DynLib.h"
#include "platform/IniFile.h"
#include "platform/MsgBoxWidth.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "stores/CDbAcc.h"
#include "stores/CMlDbFls.h"
#include "stores/CMlStrmChk.h"
#include "stores/CTlStrAcc.h"
#include "stores/CTlStrSchm.h"
#include "stores/StrObjs.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstring>
#include <deque>
#include <utility>
#include <exception>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <memory>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const char kIntrnlErr[] = "Internal Error. \r\nCould not continue...";
const char kNoZp[] = "Please specify the Zip file path";
const char kExpDn[] = "Export Completed";
const char kImpDn[] = "Import Completed";
const char kExpWhy[] = "The settings could not be exported.\r\n%1";
const char kExpChk[] = "The settings could not be exported: Import could not restore the archive they make, so it was "
                       "not written.\r\n%1";
const char kImpFld[] = "The settings could not be imported; nothing was changed. The log says why.";
const char kImpHd[] = "The settings could not be imported; nothing was changed.";
const char kImpPrt[] = "Import Completed, except for these files of the archive, which were not restored:";
const char kImpPrtMr[] = "... and %1 more (the log names them all).";
const char kImpSpc[] = "The settings could not be imported; nothing was changed.\r\nThere is not enough free space in \"%1\" to "
                       "unpack the archive: %2";
const char kImpFlEnts[] = "The settings could not be imported; nothing was changed.\r\nThere are not enough free file entries "
                          "(inodes) in \"%1\" to unpack the archive: %2";
const char kExpMnyPgs[] = "The settings could not be exported.\r\nThe working folder holds %1 saved pages in \"%2\"; a settings "
                          "archive holds at most %3.";
const char kExpMnyFls[] = "The settings could not be exported.\r\n%1 files match the masks of ImpExp.ini; a settings archive holds "
                          "at most %2 of them.";
const char kExpNme[] = "The settings could not be exported.\r\nThe name of the file \"%1\" holds %2, which a settings archive "
                       "cannot hold. Rename the file and export again.";
const char kExpAdd[] = "The settings could not be exported.\r\nThe file \"%1\" could not be added to the archive: %2.";
const char kExpClsh[] = "The settings could not be exported.\r\nThe files \"%1\" and \"%2\" have names that a settings archive "
                        "spells alike (a name that is no UTF-8 reads as CP437 there). Rename one of them and export again.";
const char kStrPrpFld[] = "The settings could not be imported; nothing was changed.\r\nThe archive's store \"%1\" could not be "
                          "prepared for this version: %2.";
const char kImpMnyFls[] = "The settings could not be imported; nothing was changed.\r\nIt would add %1 files matching the masks of "
                          "ImpExp.ini to the %2 the folders hold, %3 more than the %4 a settings archive holds, so the settings could "
                          "not be exported again.";
const char kImpClsh[] = "The settings could not be imported; nothing was changed.\r\nAfter it, the files \"%1\" and \"%2\" "
                        "would have names that a settings archive spells alike, so the settings could not be exported again.";
const char kImpMnyPgs[] = "The settings could not be imported; nothing was changed.\r\nIt would add %1 saved pages to the %2 that "
                          "\"%3\" holds, %4 more than the %5 a settings archive holds, so the settings could not be exported again.";
const char kExpSpc[] = "The settings could not be exported: there is not enough free space in \"%1\" (%2 bytes are free).";
const char kExpFlEnts[] = "The settings could not be exported: there are no free file entries (inodes) left in \"%1\".";
const char kImpExc[] = "The settings could not be imported; nothing was changed.\r\nThe import stopped: %1.";
const char kExpExc[] = "The settings could not be exported.\r\nThe export stopped: %1.";
const char kMlFld[] = "The settings archive could not be attached to a new e-mail.\r\nIt was written to:\r\n%1";
const char kMlFllbckFld[] = "\r\n\r\nA new e-mail without it could not be opened either: %1";
const char kMlNtHndd[] = " -- CImpExp -- SndStngsMl -- the archive was not handed to a new e-mail -- %1";
const char kPrcsTxt[] = "Talentra is currently processing resumes. Please wait for the current process to complete "
                        "and try again!";
// The progress window's label while the files an import replaced go back, and at the start
// after an import that did not end.
const char kBckLbl[] = "Putting back the files the import replaced...";
const char kStlLbl[] = "Putting back the files of a settings import that did not end...";
const char kImpRplcSpc[] = "The settings could not be imported; nothing was changed.\r\nThere is not enough free space in \"%1\" to "
                           "put the archive's files in place (%2).";
const char kJrnlBx[] = "A settings import that did not end could not be undone: its record of the files it replaced cannot be "
                       "read.\r\nThe files of yours it had replaced are kept in \"%1\", under their names in the working folder "
                       "(\"Working folder\") and the program folder (\"Program folder\"). Files of the archive may still be in "
                       "their places: copy yours back from there where you need them.";
const char kJrnlNoBak[] = "A settings import that did not end could not be undone: its record of the files it replaced cannot be "
                          "read.\r\nIt had kept none of your files, so none was replaced.";
const char kJrnlKptFld[] = "A settings import that did not end could not be undone: its record of the files it replaced cannot be "
                           "read.\r\nThe files of yours it had replaced are in \"%1\", which could not be moved to a folder of its "
                           "own (%2), so Import and Export cannot run until it is. The log says more.";
const char kTrnsTxt[] = "Talentra is currently transfering resumes. Please wait for the current process to complete "
                        "and try again!";
const QString kDbNme = QString::fromLatin1(CArcChk::kStrNme);
const char kArcNme[] = "arc";  // the unpacked archive, in "Temp"
constexpr int kMaxRptd = 15;  // names the closing box lists; the log has them all
constexpr qsizetype kMaxBxNme = 120;  // characters of an entry's name a refusal's box shows

// Settings the import never takes over: where help lives and which demo to start belong to
// this installation.
const char kHlpSctn[] = "HELP_FILES";
const char kDmoKey[] = "DEMO_FILE_NAME";

void Lg(const QString& s) { WrtLg(s); }

using ArcNms::Dec;
using ArcNms::Enc;
using ArcNms::Spl;

// A path as a box shows it: native separators, and each character that would not print (a
// control character, DEL, a byte that is no UTF-8) as its escape.
QString Shwn(const QString& pth)
{
    QString out;
    const auto hex = [&](char16_t b) { out += QLatin1String("\\x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper(); };
    for (const QChar c : QDir::toNativeSeparators(pth)) {
        const char16_t u = c.unicode();
        if (u == '\t')
            out += QLatin1String("\\t");
        else if (u == '\n')
            out += QLatin1String("\\n");
        else if (u == '\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || u == 0x7F)
            hex(u);
        else if (u >= 0xDC80 && u <= 0xDCFF)
            hex(char16_t(u - 0xDC00));
        else
            out += c;
    }
    return out;
}

// A figure of a box: bytes or files, with thousands separators.
QString Fgr(long long n) { return QLocale(QLocale::English).toString(n); }

// The name beside dst of a file on its way there: "." + dst's name + sfx, or, where that
// would be longer than a name may be, its hash in place of the name.
QString Bsd(const QString& dst, const char* sfx)
{
    const QFileInfo di(dst);
    QString n = QLatin1Char('.') + di.fileName() + QLatin1String(sfx);
    if (Enc(n).size() > NAME_MAX)
        n = QLatin1Char('.') + QString::fromLatin1(QCryptographicHash::hash(Enc(di.fileName()), QCryptographicHash::Sha1).toHex()) +
            QLatin1String(sfx);
    return di.absolutePath() + QLatin1Char('/') + n;
}

// Reads up to n bytes, fewer only at the end of the file; -1 on an error.
ssize_t RdFll(int fd, char* p, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += std::size_t(r);
    }
    return ssize_t(got);
}

bool IsPlnFl(const QString& pth)
{
    struct stat sb {};
    return ::lstat(Enc(pth).constData(), &sb) == 0 && S_ISREG(sb.st_mode);
}

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

Fd OpnDir(int at, const char* nme)
{
    return Fd(::openat(at, nme, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The entries of an open folder: names and whether each is a folder (never a link to one).
std::vector<std::pair<std::string, bool>> Lst(int dfd)
{
    std::vector<std::pair<std::string, bool>> out;
    const int dup = ::fcntl(dfd, F_DUPFD_CLOEXEC, 0);
    if (dup < 0) return out;
    DIR* d = ::fdopendir(dup);
    if (!d) {
        ::close(dup);
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        bool dir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat sb {};
            dir = ::fstatat(dfd, e->d_name, &sb, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(sb.st_mode);
        }
        out.emplace_back(n, dir);
    }
    ::closedir(d);
    return out;
}

// The system's text of an error.
QString SysErr(int err) { return QString::fromLocal8Bit(std::strerror(err ? err : EIO)); }

// Runs wrk on a thread of its own while the window's thread takes its events, until it has
// ended; an exception of wrk is thrown again here. Where the application's end leaves the
// event loop first, stp (when given) asks wrk to stop, and it is waited for.
void RunOff(const std::function<void()>& wrk, std::atomic<bool>* stp)
{
    std::exception_ptr exc;
    const std::unique_ptr<QThread> th(QThread::create([&] {
        try {
            wrk();
        } catch (...) {
            exc = std::current_exception();
        }
    }));
    QEventLoop lp;
    QObject::connect(th.get(), &QThread::finished, &lp, &QEventLoop::quit, Qt::QueuedConnection);
    th->start();
    lp.exec();
    if (!th->isFinished() && stp) *stp = true;
    th->wait();
    if (exc) std::rethrow_exception(exc);
}

// The zip library's question while it writes an archive: whether the user cancelled.
int AskCncl(void* cncl) { return static_cast<const std::atomic<bool>*>(cncl)->load() ? 1 : 0; }

// The rename call: ::renameat2, or what a test makes of it.
using RnmFn = std::function<int(int, const char*, int, const char*, unsigned)>;

int SysRnm(int from, const char* nme, int to, const char* nw, unsigned flgs) { return ::renameat2(from, nme, to, nw, flgs); }

// Moves the entry nme of the folder from into the folder to, under the first name pfx + a
// number (counted on in n) that no entry holds, never over another entry: with
// RENAME_NOREPLACE, or, where the file system takes no rename flags (EINVAL, as NFS and FUSE
// file systems without rename2 answer; ENOSYS), with a plain rename to a name just seen
// free. The new name, or empty when tries names were taken or the move failed.
std::string MvToFrNme(const RnmFn& rnm, int from, const char* nme, int to, const char* pfx, unsigned long long& n,
                      unsigned long long tries)
{
    bool flgs = true;
    for (unsigned long long t = 0; t < tries; ++t) {
        const std::string nw = pfx + std::to_string(++n);
        if (flgs) {
            if (rnm(from, nme, to, nw.c_str(), RENAME_NOREPLACE) == 0) return nw;
            if (errno == EEXIST) continue;
            if (errno != EINVAL && errno != ENOSYS) return {};
            flgs = false;
        }
        struct stat sb {};
        if (::fstatat(to, nw.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (errno != ENOENT) return {};
        if (rnm(from, nme, to, nw.c_str(), 0) == 0) return nw;
        // Taken in between by a folder that is not empty or by an entry of another kind.
        if (errno != EEXIST && errno != ENOTEMPTY && errno != ENOTDIR && errno != EISDIR) return {};
    }
    return {};
}

// The plain files of a folder (links left out), by their names as the system spells them.
QStringList PlnFls(const QString& dir)
{
    QStringList out;
    const Fd d(::open(Enc(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!d.ok()) return out;
    for (const auto& [n, isDir] : Lst(d.get())) {
        struct stat sb {};
        if (!isDir && ::fstatat(d.get(), n.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(sb.st_mode))
            out << Dec(QByteArray::fromStdString(n));
    }
    out.sort();
    return out;
}

// Removes the entry nme of the open folder at and, for a folder, all it holds, never through
// a link and never by a path: each folder met inside is moved up into the top folder under a
// name of its own and emptied there, so any depth costs two open folders and no long path.
bool RmTreeAt(int at, const char* nme, const RnmFn& rnm = SysRnm, const std::function<bool()>& stp = {})
{
    struct stat sb {};
    if (::fstatat(at, nme, &sb, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(sb.st_mode)) return ::unlinkat(at, nme, 0) == 0;
    const Fd top = OpnDir(at, nme);
    if (!top.ok()) return false;
    std::deque<std::string> todo;
    unsigned long long n = 0;
    const auto emptyInto = [&](int dfd) {
        for (const auto& [c, dir] : Lst(dfd)) {
            if (stp && stp()) return;
            if (!dir) {
                ::unlinkat(dfd, c.c_str(), 0);
                continue;
            }
            if (dfd == top.get()) {
                todo.push_back(c);
                continue;
            }
            // The names counted on cannot all be taken: the top folder holds finitely many.
            std::string up = MvToFrNme(rnm, dfd, c.c_str(), top.get(), ".tlrm", n, std::numeric_limits<unsigned long long>::max());
            if (!up.empty()) todo.push_back(std::move(up));
        }
    };
    emptyInto(top.get());
    while (!todo.empty()) {
        if (stp && stp()) return false;
        const std::string d = todo.front();
        todo.pop_front();
        {
            const Fd sub = OpnDir(top.get(), d.c_str());
            if (sub.ok()) emptyInto(sub.get());
        }
        ::unlinkat(top.get(), d.c_str(), AT_REMOVEDIR);
    }
    return ::unlinkat(at, nme, AT_REMOVEDIR) == 0;
}

// An end of the run through ChkStp, as the system's end would leave it.
struct CEnd {};

// What earlier runs left to remove is moved aside under this name and a number.
const char kRmPfx[] = ".Temp-rm-";
// An export's file in its "Temp" naming the hidden archive it writes beside the archive's
// place, on disk before that is made.
const char kExpMrk[] = "ExpNw";

// Removes the entry nme of the folder dir on a thread of the application's pool, which the
// program's end waits for: the removal stops there, and the next start removes the rest.
void BgRm(const QByteArray& dir, const std::string& nme)
{
    QThreadPool::globalInstance()->start([dir, nme] {
        const Fd d(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (d.ok()) RmTreeAt(d.get(), nme.c_str(), SysRnm, [] { return QCoreApplication::closingDown(); });
    });
}

// Moves the entry nme of the open folder wrk (the folder dir) aside and removes it on a thread
// of its own, so that nothing waits for it; where it cannot be moved, it is removed here.
bool RmAsd(int wrk, const QByteArray& dir, const char* nme, const RnmFn& rnm)
{
    struct stat sb {};
    if (::fstatat(wrk, nme, &sb, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (S_ISDIR(sb.st_mode)) {
        unsigned long long n = 0;
        const std::string asd = MvToFrNme(rnm, wrk, nme, wrk, kRmPfx, n, 999);
        if (!asd.empty()) {
            BgRm(dir, asd);
            return true;
        }
    }
    return RmTreeAt(wrk, nme, rnm);
}

// Whether a path names a hidden copy of the program's own beside an archive: ".<name>.tlnew",
// or the zip library's file on its way to that name (".<name>.tlnew." and six characters).
bool IsOwnNw(const QByteArray& nme, const QByteArray& nw)
{
    if (nme == nw) return nme.startsWith('.') && nme.endsWith(".tlnew");
    if (!nme.startsWith(nw + '.') || nme.size() != nw.size() + 7) return false;
    for (qsizetype i = nw.size() + 1; i < nme.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nme[i]))) return false;
    return true;
}

// Removes the hidden archive an export of the open folder tmp (its "Temp") named, with what the
// zip library left on its way to it, when the export ended short of its place.
void StlExp(int tmp)
{
    QByteArray pth;
    {
        const Fd f(::openat(tmp, kExpMrk, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        char buf[PATH_MAX + 1];
        const ssize_t n = f.ok() ? RdFll(f.get(), buf, sizeof buf) : -1;
        if (n <= 0 || n > PATH_MAX) return;
        pth = QByteArray(buf, n);
    }
    const qsizetype cut = pth.lastIndexOf('/');
    if (cut < 0) return;
    const QByteArray nw = pth.mid(cut + 1);
    if (!IsOwnNw(nw, nw)) return;
    const Fd d(::open(pth.left(cut + 1).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!d.ok()) return;
    for (const auto& [n, dir] : Lst(d.get())) {
        const QByteArray b = QByteArray::fromStdString(n);
        if (!dir && IsOwnNw(b, nw) && ::unlinkat(d.get(), n.c_str(), 0) == 0)
            Lg(QStringLiteral(" -- CImpExp -- an export that did not end left a hidden archive, removed -- %1").arg(Dec(pth.left(cut + 1) + b)));
    }
    ::fsync(d.get());
}

// The folders an import of the program folder prg and the working folder wrk writes in.
CImpJrnl::CPlcs Plcs(const QString& prg, const QString& wrk)
{
    const QByteArray w = Enc(Paths::withSlash(wrk));
    return {Enc(Paths::withSlash(prg)), w, w + CImpExp::kPgDirNme + '/', w + CImpExp::kTmpNme + '/', CArcChk::kStrNme};
}

// What an import keeps of an unreadable journal's backups is moved to this name and a number
// in the working folder: the user's, never removed by the program.
const char kKptPfx[] = "Import backup ";

// The backups of an import whose journal cannot be read (why, for the log), in "Temp/bak" of the
// open folder tmp: moved into the working folder wrk (the folder wrkDir) under a name of their
// own, so that "Temp" may go and Import and Export run again, and the user told in a box where
// they are. false, told too, when they could not be moved: "Temp" then stays.
bool KpBak(int wrk, int tmp, const QString& wrkDir, const RnmFn& rnm, const QByteArray& why, QWidget* ownr)
{
    // A box only where there are windows, on their thread; the log says it everywhere.
    const auto bx = [&](int icn, const QString& txt) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (qobject_cast<const QApplication*>(app) && QThread::currentThread() == app->thread()) CImpExp::ShBx(icn, txt, ownr);
    };
    const QString lgHd = QStringLiteral(" -- CImpExp -- the journal of an import that did not end cannot be read (%1)").arg(Dec(why));
    struct stat sb {};
    if (::fstatat(tmp, CImpJrnl::kBakNme, &sb, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(sb.st_mode)) {
        Lg(lgHd + QStringLiteral("; it kept no file of the user's"));
        CImpJrnl::Rm(tmp);
        bx(QMessageBox::Warning, QString::fromLatin1(kJrnlNoBak));
        return true;
    }
    unsigned long long n = 0;
    const std::string kpt = MvToFrNme(rnm, tmp, CImpJrnl::kBakNme, wrk, kKptPfx, n, 999);
    if (kpt.empty()) {
        const int err = errno;
        const QString bak = Paths::withSlash(wrkDir) + QLatin1String(CImpExp::kTmpNme) + QLatin1Char('/') + QLatin1String(CImpJrnl::kBakNme);
        Lg(lgHd + QStringLiteral("; the files it replaced could not be moved aside, Temp is kept -- %1: %2").arg(bak, SysErr(err)));
        bx(QMessageBox::Critical, QString::fromLatin1(kJrnlKptFld).arg(Shwn(bak), SysErr(err)));
        return false;
    }
    ::fsync(wrk);
    // Told once: what is left in "Temp" is an ordinary leftover now.
    CImpJrnl::Rm(tmp);
    const QString kptPth = Paths::withSlash(wrkDir) + Dec(QByteArray::fromStdString(kpt));
    Lg(lgHd + QStringLiteral("; the files it replaced are kept in -- %1").arg(kptPth));
    bx(QMessageBox::Warning, QString::fromLatin1(kJrnlBx).arg(Shwn(kptPth)));
    return true;
}

// Settles what a run the system ended left in the "Temp" of the open folder wrk (the folder
// wrkDir), of the folders plcs: an export's hidden archive goes; an import that had begun to
// put its files in place is rolled back, where wnd says so off the window's thread behind a
// window of its own, shown before the journal is read; an import whose journal cannot be read
// is told in a box owned by ownr, its backups kept for the user (KpBak). false when "Temp" must
// stay: it holds what a roll-back could not put back, or backups that could not be moved.
bool StlLft(int wrk, const QString& wrkDir, const CImpJrnl::CPlcs& plcs, const RnmFn& rnm, bool wnd, QWidget* ownr)
{
    const Fd tmp = OpnDir(wrk, CImpExp::kTmpNme);
    if (!tmp.ok()) return true;
    StlExp(tmp.get());
    struct stat sb {};
    if (::fstatat(tmp.get(), CImpJrnl::kNme, &sb, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) return true;
    std::unique_ptr<CImpPrgsDlg> dlg;
    if (wnd && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dlg = std::make_unique<CImpPrgsDlg>(QString::fromLatin1(kStlLbl), false, ownr);
        dlg->StBck(QString::fromLatin1(kStlLbl), 0);
        dlg->show();
    }
    std::atomic<std::size_t> all{0};
    std::atomic<std::size_t> dn{0};
    int rd = 0;
    QByteArray why;
    bool ok = false;
    CImpJrnl::CFlt flt;
    const auto stl = [&] {
        try {
            CImpJrnl j;
            rd = CImpJrnl::Rd(tmp.get(), plcs, j, &why);
            if (rd != 1) return;
            all = j.ents.size();
            Lg(QStringLiteral(" -- CImpExp -- an import that did not end is rolled back -- %1 files").arg(j.ents.size()));
            ok = j.Rlbck(tmp.get(), rnm, &dn, &flt);
            if (ok && !CImpJrnl::Rm(tmp.get())) {
                flt = {QByteArray(CImpJrnl::kNme), errno};
                ok = false;
            }
        } catch (...) {
            ok = false;
        }
    };
    if (dlg) {
        QTimer tck;
        tck.setInterval(50);
        QObject::connect(&tck, &QTimer::timeout, dlg.get(), [&] {
            dlg->StBck(QString::fromLatin1(kStlLbl), all.load());
            dlg->StDn(dn.load());
        });
        tck.start();
        RunOff(stl, nullptr);
    } else {
        stl();
    }
    dlg.reset();
    if (rd == 0) return true;
    if (rd < 0) return KpBak(wrk, tmp.get(), wrkDir, rnm, why, ownr);
    if (!ok) {
        Lg(QStringLiteral(" -- CImpExp -- the roll-back of an import that did not end is not complete; Temp is kept -- %1: %2")
               .arg(Dec(flt.pth), SysErr(flt.err)));
        return false;
    }
    return true;
}

// An import's journal that cannot be read in the "Temp" of wrkDir, told and its backups kept
// (KpBak) on the window's thread, before work that runs off it makes a new "Temp".
void StlUnrd(const QString& prgDir, const QString& wrkDir, const RnmFn& rnm, QWidget* ownr)
{
    const Fd wrk(::open(Enc(wrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!wrk.ok()) return;
    const Fd tmp = OpnDir(wrk.get(), CImpExp::kTmpNme);
    CImpJrnl j;
    const CImpJrnl::CPlcs plcs = Plcs(prgDir, wrkDir);
    if (tmp.ok() && CImpJrnl::Rd(tmp.get(), plcs, j) < 0) StlLft(wrk.get(), wrkDir, plcs, rnm, false, ownr);
}

// The names a list file cannot carry as code: libraries, drivers, programs and scripts.
bool IsCdNme(const QString& nme)
{
    static const char* const kExts[] = {"so", "dll", "exe", "com", "bat", "cmd", "sh", "bin", "run", "py", "pl", "desktop", "appimage"};
    const QString lw = nme.toLower();
    const QString ext = QFileInfo(lw).suffix();
    for (const char* e : kExts)
        if (ext == QLatin1String(e)) return true;
    // Drivers: an extension holding "epn", "ppd" or "prd"; libraries with a version ("x.so.1").
    if (ext.contains(QLatin1String("epn")) || ext.contains(QLatin1String("ppd")) || ext.contains(QLatin1String("prd"))) return true;
    return lw.contains(QLatin1String(".so."));
}

bool IsPrgrmFl(const QString& src)
{
    const Fd f(::open(Enc(src).constData(), O_RDONLY | O_CLOEXEC));
    char head[4] = {};
    if (!f.ok() || RdFll(f.get(), head, sizeof head) < 0) return false;
    return std::memcmp(head, "\x7f" "ELF", 4) == 0 || std::memcmp(head, "#!", 2) == 0 || std::memcmp(head, "MZ", 2) == 0;
}

// A settings file of the archive, read whole only when it is no longer than lim.
bool RdSmll(const QString& pth, QByteArray& out, long long lim = CImpExp::kMaxIniByts)
{
    const Fd f(::open(Enc(pth).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat sb {};
    if (!f.ok() || ::fstat(f.get(), &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_size > lim) return false;
    out.resize(qsizetype(sb.st_size) + 1);
    const ssize_t got = RdFll(f.get(), out.data(), std::size_t(out.size()));
    if (got < 0 || got > lim) return false;
    out.resize(got);
    return true;
}

bool SmCntnt(const QString& a, const QString& b)
{
    const Fd fa(::open(Enc(a).constData(), O_RDONLY | O_CLOEXEC));
    const Fd fb(::open(Enc(b).constData(), O_RDONLY | O_CLOEXEC));
    struct stat sa {};
    struct stat sb {};
    if (!fa.ok() || !fb.ok() || ::fstat(fa.get(), &sa) != 0 || ::fstat(fb.get(), &sb) != 0 || sa.st_size != sb.st_size) return false;
    std::vector<char> x(1 << 16);
    std::vector<char> y(1 << 16);
    for (;;) {
        const ssize_t n = RdFll(fa.get(), x.data(), x.size());
        if (n < 0 || RdFll(fb.get(), y.data(), std::size_t(n)) != n || std::memcmp(x.data(), y.data(), std::size_t(n)) != 0) return false;
        if (std::size_t(n) < x.size()) return true;
    }
}

dev_t DevOf(const QString& pth)
{
    struct stat sb {};
    return ::stat(Enc(pth).constData(), &sb) == 0 ? sb.st_dev : dev_t(-1);
}

// Every file written in the folders below reaches the disk: one sync per file system.
void SyncDirs(const QSet<QString>& dirs)
{
    QSet<dev_t> dn;
    for (const QString& d : dirs) {
        const Fd fd(::open(Enc(d).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd.ok()) continue;
        struct stat sb {};
        if (::fstat(fd.get(), &sb) == 0 && !dn.contains(sb.st_dev)) {
            dn.insert(sb.st_dev);
            ::syncfs(fd.get());
        }
        ::fsync(fd.get());
    }
}

// A file, or a folder's entries, reach the disk.
void Fsync(const QString& pth, bool dir)
{
    const Fd fd(::open(Enc(pth).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (dir ? O_DIRECTORY : 0)));
    if (fd.ok()) ::fsync(fd.get());
}

// The allocation unit of the folder's file system, which every file fills whole.
long long BlkByts(const QString& dir)
{
    struct statvfs sv {};
    if (::statvfs(Enc(dir).constData(), &sv) != 0) return 4096;
    const unsigned long b = sv.f_frsize ? sv.f_frsize : sv.f_bsize;
    return b ? (long long)(b) : 4096;
}

// Files that many are synced with their file system at once (which waits for everything it
// holds, also what other programs wrote); fewer one by one.
constexpr qsizetype kMnyFls = 64;

}  // namespace

CImpExp::CImpExp(QString prgDir, QString wrkDir, CTlStrAcc* st)
    : m_PrgDir(Paths::withSlash(prgDir.isEmpty() ? Paths::programDir() : prgDir)),
      m_WrkDir(wrkDir.isEmpty() ? GtUtls()->GtWrkDir().trimmed() : Paths::withSlash(wrkDir)), m_pStr(st)
{
    if (!m_WrkDir.isEmpty()) m_WrkDir = Paths::withSlash(m_WrkDir);
}

CImpExp::~CImpExp() { RmTmp(); }

CTlStrAcc* CImpExp::Str() const { return m_pStr ? m_pStr : GtTlStrAccPtr(); }

void CImpExp::StMlMd(int opt)
{
    m_nMlMd = opt;
    // The archive lies in the working folder, which only the user may enter.
    if (opt == 1) m_ZpFldr = m_WrkDir;
}

bool CImpExp::Bsy()
{
    // The worker opens store connections of its own, which nothing keeps out of a swap.
    if (GlblSt::GrbBsyFlg) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kPrcsTxt));
        return true;
    }
    if (GlblSt::TrnBsyFlg) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kTrnsTxt));
        return true;
    }
    return false;
}

int CImpExp::Run(int md)
{
    if (md != 0 && md != 1) return 0;
    // The window takes input while a run plans or its Cancel ends: a second press, or a run
    // of the other kind, would share this one's "Temp" and flags.
    if (m_Rng) {
        Lg(QStringLiteral(" -- CImpExp -- Run -- an import or export is under way; nothing started"));
        return 0;
    }
    m_Rng = true;
    const auto endRn = qScopeGuard([this] { m_Rng = false; });
    if (Bsy()) return 0;
    if (m_WrkDir.isEmpty()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kIntrnlErr));
        return 0;
    }
    // Whatever stops a run, the user learns that it failed and why; an import has put back
    // what it replaced before its exception reaches here.
    int r = 0;
    const char* why = nullptr;
    try {
        r = md == 1 ? Exprt() : Imprt();
    } catch (const std::bad_alloc&) {
        why = CArcChk::kNoMem;
    } catch (...) {
        why = CArcChk::kUnxpctd;
    }
    if (why) {
        Lg(QStringLiteral(" -- %1 -- Exception Raised -- ").arg(QLatin1String(md == 1 ? "Exprt" : "Imprt")));
        RmTmp();
        MsgBx(QMessageBox::Critical, QString::fromLatin1(md == 1 ? kExpExc : kImpExc).arg(QLatin1String(why)));
        return 0;
    }
    RmTmp();
    return r;
}

void CImpExp::MsgBx(int icn, const QString& txt) { ShBx(icn, txt, m_pOwnr); }

void CImpExp::ShBx(int icn, const QString& txt, QWidget* ownr)
{
    QMessageBox bx(QMessageBox::Icon(icn), QString::fromLatin1(kCptn), txt, QMessageBox::Ok, ownr);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    bx.exec();
    QApplication::restoreOverrideCursor();
}

QString CImpExp::GtOfrdZpNme() const
{
    const QString n = IniFile(m_PrgDir + QLatin1String(kIniNme)).readString(QStringLiteral("PROPERTIES"), QStringLiteral("ZIPNAME")).trimmed();
    return n.isEmpty() ? QString::fromLatin1(kDfltZpNme) : n;
}

bool CImpExp::RdImpExpIni()
{
    m_InstMsks.clear();
    m_WrkMsks.clear();
    const QString pth = m_PrgDir + QLatin1String(kIniNme);
    if (!IsPlnFl(pth)) return false;
    const IniFile ini(pth);
    m_IniZpNme = ini.readString(QStringLiteral("PROPERTIES"), QStringLiteral("ZIPNAME"));
    const auto rd = [&](const char* sctn, QStringList& msks) {
        const int n = ini.readInt(QLatin1String(sctn), QStringLiteral("COUNT"), 0);
        for (int i = 1; i <= n; ++i) {
            const QString v = ini.readString(QLatin1String(sctn), QStringLiteral("FILE%1").arg(i)).trimmed();
            if (!v.isEmpty()) msks << QLatin1Char('*') + v;
        }
    };
    rd("FILES_INS_DIR", m_InstMsks);
    rd("FILES_WRK_DIR", m_WrkMsks);
    return !m_InstMsks.isEmpty() && !m_WrkMsks.isEmpty();
}

void CImpExp::ExpndMsks(const QStringList& msks, const QString& dir, QStringList& nms) const
{
    // Each file once, by its exact name: names that differ in case alone are two files here,
    // and both go.
    QSet<QString> seen(nms.cbegin(), nms.cend());
    const QStringList fls = PlnFls(dir);
    for (const QString& m : msks) {
        // Names match without regard to case, as the masks were written for; links are left.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(m), QRegularExpression::CaseInsensitiveOption);
        for (const QString& n : fls) {
            if (n.isEmpty() || seen.contains(n) || !re.match(n).hasMatch() || n.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0)
                continue;
            seen.insert(n);
            nms << n;
        }
    }
}

bool CImpExp::MkTmp()
{
    RmTmp();
    const Fd wrk(::open(Enc(m_WrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!wrk.ok()) {
        Lg(QStringLiteral(" -- CImpExp -- cannot open -- %1").arg(m_WrkDir));
        return false;
    }
    // A "Temp" an earlier run could not remove (or a link of that name) goes first, never
    // followed; one that will not go is moved aside, also where the file system takes no
    // rename flags, so it never stops a run.
    const RnmFn rnm = std::bind_front(&CImpExp::RnmAt, this);
    // What it holds is settled first: a "Temp" with an import's journal may hold the only copy
    // of a file of the user's. The store is closed while its file may be put back.
    {
        CTlStrAcc* st = Str();
        std::unique_lock<CDbAcc::Mtx> lck;
        CImpJrnl j;
        const Fd tmp = OpnDir(wrk.get(), kTmpNme);
        const CImpJrnl::CPlcs plcs = Plcs(m_PrgDir, m_WrkDir);
        const bool jrnl = tmp.ok() && CImpJrnl::Rd(tmp.get(), plcs, j) == 1;
        if (jrnl && st) {
            lck = st->GtDbAcc().Lck();
            if (st->GtDbAcc().IsOpn()) st->GtDbAcc().ChkPntTrnc();
            st->ClsTlStr();
        }
        const bool stld = StlLft(wrk.get(), m_WrkDir, plcs, rnm, false, m_pOwnr);
        if (jrnl && st) st->OpnTlStr();
        if (!stld) return false;
    }
    if (!RmTreeAt(wrk.get(), kTmpNme, rnm)) {
        unsigned long long n = 0;
        const std::string aside = MvToFrNme(rnm, wrk.get(), kTmpNme, wrk.get(), ".Temp-stale-", n, 999);
        if (!aside.empty())
            Lg(QStringLiteral(" -- CImpExp -- an old staging folder could not be removed, moved aside -- %1")
                   .arg(QString::fromStdString(aside)));
    }
    if (::mkdirat(wrk.get(), kTmpNme, 0700) != 0) {
        Lg(QStringLiteral(" -- CImpExp -- cannot create -- %1%2").arg(m_WrkDir, QLatin1String(kTmpNme)));
        return false;
    }
    m_TmpDir = m_WrkDir + QLatin1String(kTmpNme);
    m_KpTmp = false;
    return true;
}

void CImpExp::RmTmp()
{
    if (m_TmpDir.isEmpty()) return;
    if (m_KpTmp) {
        m_TmpDir.clear();
        return;
    }
    // Tens of thousands of backups of replaced files take long to remove (they free the old
    // files): such a folder is moved aside and removed off the window's thread, and nothing
    // waits for it.
    const Fd wrk(::open(Enc(m_WrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const RnmFn rnm = std::bind_front(&CImpExp::RnmAt, this);
    const bool bg = std::exchange(m_BgRm, false);
    if (!wrk.ok() || !(bg ? RmAsd(wrk.get(), Enc(m_WrkDir), kTmpNme, rnm) : RmTreeAt(wrk.get(), kTmpNme, rnm)))
        Lg(QStringLiteral(" -- CImpExp -- cannot remove -- %1").arg(m_TmpDir));
    m_TmpDir.clear();
}

bool CImpExp::RmLftTmp(const QString& wrkDir)
{
    const Fd wrk(::open(Enc(wrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!wrk.ok() && errno == ENOENT) return true;
    // A window of its own says so while an import's files go back.
    if (wrk.ok() && StlLft(wrk.get(), wrkDir, Plcs(Paths::programDir(), wrkDir), SysRnm, true, nullptr)) {
        const QByteArray dir = Enc(Paths::withSlash(wrkDir));
        // What the removals of earlier runs left when the program ended goes too.
        for (const auto& [n, isDir] : Lst(wrk.get()))
            if (isDir && n.starts_with(kRmPfx)) BgRm(dir, n);
        if (RmAsd(wrk.get(), dir, kTmpNme, SysRnm)) return true;
    }
    Lg(QStringLiteral(" -- CImpExp -- RmLftTmp -- cannot remove -- %1").arg(Paths::withSlash(wrkDir) + QLatin1String(kTmpNme)));
    return false;
}

void CImpExp::WtBgRm() { QThreadPool::globalInstance()->waitForDone(); }

bool CImpExp::ChkStp(int) { return true; }

int CImpExp::RnmAt(int from, const char* nme, int to, const char* nw, unsigned flgs) const { return SysRnm(from, nme, to, nw, flgs); }

bool CImpExp::IsStrFl(const QString& pth) const
{
    return QFileInfo(pth).fileName().compare(kDbNme, Qt::CaseInsensitive) == 0 &&
           QFileInfo(pth).absolutePath() == QFileInfo(m_WrkDir + kDbNme).absolutePath();
}

bool CImpExp::Stg(const QString& src, const QString& sub, const QString& nme)
{
    const QString dir = m_TmpDir + QLatin1Char('/') + sub;
    if (!QFileInfo(dir).isDir() && ::mkdir(Enc(dir).constData(), 0700) != 0) return false;
    const QString dst = dir + QLatin1Char('/') + nme;
    bool ok = false;
    if (IsStrFl(src) && Str()) {
        // The store compacted by SQLite, rows still in its log included: an archive never
        // carries the pages the store freed, so Import can refuse any store that does.
        CTlStrAcc* st = Str();
        if (st->OpnTlStr() == 1) ok = st->GtDbAcc().VcmInto(dst, &m_Cncl) == 1;
    } else {
        // A second name costs nothing where the file system allows one; nothing writes to a
        // staged file.
        ok = IsPlnFl(src) && ::link(Enc(src).constData(), Enc(dst).constData()) == 0;
        if (!ok) ok = CpyFl(src, dst);
    }
    if (!ok) {
        m_StgErr = errno;
        Lg(QStringLiteral(" -- CpyFls2Tmp -- Err -- %1").arg(src));
    }
    return ok;
}

long long CImpExp::FrByts(const QString& dir) const
{
    struct statvfs sv {};
    if (::statvfs(Enc(dir).constData(), &sv) != 0) return -1;
    return (long long)(sv.f_bavail) * (long long)(sv.f_frsize);
}

long long CImpExp::FrFls(const QString& dir) const
{
    struct statvfs sv {};
    // A file system that counts no inodes (f_files 0) makes files without limit.
    if (::statvfs(Enc(dir).constData(), &sv) != 0 || sv.f_files == 0) return -1;
    return (long long)(sv.f_favail);
}

bool CImpExp::CpyFl(const QString& src, const QString& dst)
{
    const Fd in(::open(Enc(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!IsPlnFl(src) || !in.ok()) return false;
    const QString tmp = Bsd(dst, ".tlimp");
    const QByteArray tp = Enc(tmp);
    ::unlink(tp.constData());
    // A file that exists keeps its permissions; a new one is the user's alone.
    struct stat sb {};
    const mode_t md = (::lstat(Enc(dst).constData(), &sb) == 0 && S_ISREG(sb.st_mode)) ? (sb.st_mode & 0666) : 0600;
    const int fd = ::open(tp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, md);
    if (fd < 0) return false;
    ::fchmod(fd, md);
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t got = RdFll(in.get(), buf.data(), buf.size());
        if (got <= 0) {
            ok = ok && got == 0;
            break;
        }
        const char* p = buf.data();
        ssize_t left = got;
        while (left > 0) {
            const ssize_t w = ::write(fd, p, std::size_t(left));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            p += w;
            left -= w;
        }
        if (!ok) break;
    }
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tp.constData(), Enc(dst).constData()) != 0) ok = false;
    if (!ok) ::unlink(tp.constData());
    return ok;
}

// ---- Export -----------------------------------------------------------------------------

QString CImpExp::NoArcNme(const QString& nme)
{
    for (const QChar c : nme) {
        const char16_t u = c.unicode();
        if (u == '\t') return QStringLiteral("a tab");
        if (u == '\n' || u == '\r') return QStringLiteral("a line break");
        if (u < 0x20) return QStringLiteral("a control character");
        if (u == 0x7F) return QStringLiteral("the character DEL");
        if (u == '\\') return QStringLiteral("a backslash");
    }
    return {};
}

bool CImpExp::IsLstbl(const QString& nme)
{
    if (nme.isEmpty() || nme != nme.trimmed() || nme.contains(QChar(kSep))) return false;
    for (const QChar c : nme)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return Win1252::toUnicode(Win1252::fromUnicode(nme)) == nme;
}

bool CImpExp::ExpArc(QString& zpPth, CBx& bx)
{
    if (!RdImpExpIni()) {
        bx = {QMessageBox::Critical, QString::fromLatin1(kIntrnlErr)};
        return false;
    }
    m_ZpNme = m_IniZpNme;
    QStringList inst;
    QStringList wrk;
    ExpndMsks(m_InstMsks, m_PrgDir, inst);
    ExpndMsks(m_WrkMsks, m_WrkDir, wrk);
    // The stores count against the limit whether or not they travel, as Import counts them
    // in the folders it fills: an archive written here always imports back.
    const qsizetype lstCnt = inst.size() + wrk.size();
    if (!m_nInclSvdRs) {
        for (QStringList* l : {&inst, &wrk})
            l->removeIf([](const QString& n) {
                return n.contains(QLatin1String(".mdb"), Qt::CaseInsensitive) || n.contains(QLatin1String(".eoc"), Qt::CaseInsensitive) ||
                       n.contains(QLatin1String(".ebx"), Qt::CaseInsensitive);
            });
    }
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme);
    const QStringList xtr = PlnFls(pgDir);

    // Every refusal's box says which file and why; the log line says it for developers.
    const auto fld = [&](const QString& why, const QString& txt) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- %1").arg(why));
        bx = {QMessageBox::Critical, txt};
        return false;
    };
    const auto bxTxt = [](const QString& txt) { return QString::fromLatin1(kExpWhy).arg(txt); };
    // What an archive cannot carry is refused before anything is staged, and the box says
    // what: more files than Import takes, a name no entry may hold.
    if (xtr.size() > kMaxPgs)
        return fld(QStringLiteral("%1 saved pages, more than %2").arg(xtr.size()).arg(kMaxPgs),
                   QString::fromLatin1(kExpMnyPgs).arg(Fgr(xtr.size()), Shwn(pgDir), Fgr(kMaxPgs)));
    if (lstCnt > kMaxLstFls)
        return fld(QStringLiteral("%1 files of the masks, more than %2").arg(lstCnt).arg(kMaxLstFls),
                   QString::fromLatin1(kExpMnyFls).arg(Fgr(lstCnt), Fgr(kMaxLstFls)));
    const std::pair<const QStringList*, QString> fldrs[] = {{&inst, m_PrgDir}, {&wrk, m_WrkDir}, {&xtr, Paths::withSlash(pgDir)}};
    for (const auto& [nms, dir] : fldrs)
        for (const QString& n : *nms)
            if (const QString why = NoArcNme(n); !why.isEmpty())
                return fld(QStringLiteral("a name no archive holds (%1) -- %2").arg(why, Shwn(dir + n)),
                           QString::fromLatin1(kExpNme).arg(Shwn(dir + n), why));
    if (!MkTmp())
        return fld(QStringLiteral("no staging folder"),
                   bxTxt(QStringLiteral("The folder \"%1\" could not be made.").arg(Shwn(m_WrkDir + QLatin1String(kTmpNme)))));
    QStringList stgd;
    QString instLst, wrkLst, xtrLst;
    QString nStgd;  // the file that could not be staged
    // Saved pages are read where they lie, through a link named as their list folder: a second
    // name for each costs seconds for tens of thousands of them. Where the file system takes
    // no such link, each is staged.
    const bool pgLnk =
        !xtr.isEmpty() && ::symlink(Enc(pgDir).constData(), Enc(m_TmpDir + QLatin1Char('/') + QLatin1String(kXtr)).constData()) == 0;
    const auto stgLst = [&](const QStringList& nms, const QString& dir, const char* sub, QString& lst, bool lnkd = false) {
        for (const QString& n : nms) {
            if (m_Cncl.load()) return false;
            if (!lnkd && !Stg(dir + n, QLatin1String(sub), n)) {
                nStgd = dir + n;
                return false;
            }
            // A name the list would spell otherwise travels as its folder's entry alone.
            if (IsLstbl(n)) lst += QChar(kSep) + n;
            stgd << m_TmpDir + QLatin1Char('/') + QLatin1String(sub) + QLatin1Char('/') + n;
        }
        return true;
    };
    if (!stgLst(inst, m_PrgDir, kInst, instLst) || !stgLst(wrk, m_WrkDir, kWrk, wrkLst) ||
        !stgLst(xtr, Paths::withSlash(pgDir), kXtr, xtrLst, pgLnk)) {
        if (m_Cncl.load()) return false;
        // A file is staged as a second name, or as a copy where it must be (the store): only
        // a copy needs room, and where that is missing the box says so.
        const long long fr = FrByts(m_WrkDir);
        if (fr >= 0 && fr < QFileInfo(nStgd).size() + (1 << 20)) {
            Lg(QStringLiteral(" -- CImpExp -- Exprt -- no room to stage -- %1").arg(nStgd));
            bx = {QMessageBox::Critical, QString::fromLatin1(kExpSpc).arg(QDir::toNativeSeparators(m_WrkDir), Fgr(fr))};
            return false;
        }
        return fld(QStringLiteral("a file could not be staged -- %1").arg(nStgd),
                   bxTxt(QStringLiteral("The file \"%1\" could not be copied into \"%2\" (%3).")
                          .arg(Shwn(nStgd), Shwn(m_TmpDir), QString::fromLocal8Bit(std::strerror(m_StgErr ? m_StgErr : EIO)))));
    }

    // The lists go into the archive's own copy: the program folder may be read-only.
    const QString iniCpy = m_TmpDir + QLatin1Char('/') + QLatin1String(kIniNme);
    if (!CpyFl(m_PrgDir + QLatin1String(kIniNme), iniCpy))
        return fld(QStringLiteral("no copy of ImpExp.ini"),
                   bxTxt(QStringLiteral("The file \"%1\" could not be copied into \"%2\".").arg(Shwn(m_PrgDir + QLatin1String(kIniNme)), Shwn(m_TmpDir))));
    IniFile ini(iniCpy);
    if (!ini.writeStrings({{QStringLiteral("LOCATION"), QLatin1String(kInst), instLst},
                           {QStringLiteral("LOCATION"), QLatin1String(kWrk), wrkLst},
                           {QStringLiteral("LOCATION"), QLatin1String(kXtr), xtrLst}}))
        return fld(QStringLiteral("the lists could not be written"),
                   bxTxt(QStringLiteral("The lists of the archive could not be written into \"%1\".").arg(Shwn(iniCpy))));
    stgd.prepend(iniCpy);

    // The archive is written beside its place and takes it only once the import's own checks
    // pass on it; an older archive of the name stays otherwise.
    // With no folder given, the archive goes into the working folder, as for an e-mail: the
    // program folder is often not the user's to write, and never where the user's files go.
    const QString fldr = m_ZpFldr.trimmed().isEmpty() ? m_WrkDir : Paths::withSlash(m_ZpFldr);
    const QString nme = m_ZpNme.trimmed().isEmpty() ? QString::fromLatin1(kDfltZpNme) : m_ZpNme.trimmed();
    // Only a plain name inside the folder.
    if (nme.contains(QLatin1Char('/')) || nme == QLatin1String("..") || nme == QLatin1String("."))
        return fld(QStringLiteral("no plain archive name"),
                   bxTxt(QStringLiteral("\"%1\" is no plain file name for the archive.").arg(Shwn(nme))));
    zpPth = fldr + nme;
    const QString nw = Bsd(zpPth, ".tlnew");
    const QString nwNme = QFileInfo(nw).fileName();
    ::unlink(Enc(nw).constData());
    // Named in "Temp", on disk, before it is made: whatever ends the export, the next start or
    // export removes it.
    {
        const QByteArray mrk = Enc(QFileInfo(nw).absoluteFilePath());
        const Fd tmp(::open(Enc(m_TmpDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const Fd f(tmp.ok() ? ::openat(tmp.get(), kExpMrk, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600) : -1);
        if (!f.ok() || ::write(f.get(), mrk.constData(), std::size_t(mrk.size())) != mrk.size() || ::fsync(f.get()) != 0 ||
            ::fsync(tmp.get()) != 0)
            return fld(QStringLiteral("the archive's place could not be noted -- %1").arg(zpPth),
                       bxTxt(QStringLiteral("The folder \"%1\" could not be written.").arg(Shwn(m_TmpDir))));
    }
    // The new archive goes whatever ends the export short of its place.
    struct CNw {
        QByteArray pth;
        ~CNw()
        {
            if (!pth.isEmpty()) ::unlink(pth.constData());
        }
    } nwGrd{Enc(nw)};
    CZpFlt flt;
    if (!ZpFlsFrmTmp(stgd, fldr, nwNme, flt)) {
        if (m_Cncl.load()) return false;
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- the archive could not be written -- %1").arg(zpPth));
        // The file a staged one was staged from.
        const auto srcOf = [&](const QString& rel) {
            const auto [sub, n] = Spl(rel);
            return sub == QLatin1String(kInst)  ? m_PrgDir + n
                   : sub == QLatin1String(kWrk) ? m_WrkDir + n
                   : sub == QLatin1String(kXtr) ? Paths::withSlash(pgDir) + n
                                                : m_TmpDir + QLatin1Char('/') + rel;
        };
        const QString sysTxt = QString::fromLocal8Bit(std::strerror(flt.sys ? flt.sys : EIO));
        QString txt;
        if (flt.sys == ENOSPC || flt.sys == EDQUOT) {
            // The system says the same for the last block and the last inode.
            txt = FrFls(fldr) == 0 ? QString::fromLatin1(kExpFlEnts).arg(QDir::toNativeSeparators(fldr))
                                   : QString::fromLatin1(kExpSpc).arg(QDir::toNativeSeparators(fldr), Fgr(std::max(0LL, FrByts(fldr))));
        } else if (!flt.bad.isEmpty()) {
            const QString src = srcOf(flt.bad.mid(m_TmpDir.size() + 1));
            if (flt.err == QVZIP_ERR_EXISTS && !flt.othr.isEmpty()) {
                Lg(QStringLiteral(" -- CImpExp -- Exprt -- two names an archive spells alike -- %1").arg(Shwn(srcOf(Dec(flt.othr)))));
                txt = QString::fromLatin1(kExpClsh).arg(Shwn(srcOf(Dec(flt.othr))), Shwn(src));
            } else {
                const QString why = flt.err == QVZIP_ERR_READ ? QStringLiteral("it cannot be read (%1)").arg(sysTxt)
                                    : flt.err == QVZIP_ERR_KIND ? QStringLiteral("it is no plain file")
                                    : flt.err == QVZIP_ERR_NAME ? QStringLiteral("its name cannot be the name of an entry")
                                    : flt.err == QVZIP_ERR_EXISTS ? QStringLiteral("the archive holds a file of that name already")
                                                                  : QStringLiteral("the zip library refused it");
                txt = QString::fromLatin1(kExpAdd).arg(Shwn(src), why);
            }
        } else {
            txt = bxTxt(QStringLiteral("The archive could not be written to \"%1\" (%2).").arg(Shwn(zpPth), sysTxt));
        }
        bx = {QMessageBox::Critical, txt};
        return false;
    }
    // Read back as Import reads it, against the staged files its entries were made of: no
    // second copy of it is unpacked.
    m_nStp = 0;
    Stp();
    CImpPln chk;
    m_ChkOnly = true;
    const bool ok = PlnImp(fldr, nwNme, chk);
    m_ChkOnly = false;
    if (m_Cncl.load()) return false;
    if (ok && chk.lst > 0) {
        for (const QString& s : chk.skpd) Lg(QStringLiteral(" -- CImpExp -- Exprt -- Import would leave out -- %1").arg(s));
    }
    if (!ok || chk.lst > 0) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- Import would not restore the archive; it is not written -- %1").arg(zpPth));
        // Import's reason, without the words of its own box that do not fit here.
        QString rsn;
        if (!ok) {
            rsn = chk.why;
            for (const char* hd : {kImpFld, kImpHd})
                if (rsn.startsWith(QLatin1String(hd))) rsn = rsn.mid(qsizetype(std::strlen(hd)));
            while (rsn.startsWith(QLatin1String("\r\n"))) rsn = rsn.mid(2);
            if (rsn.isEmpty()) rsn = QStringLiteral("Import refuses it: %1.").arg(chk.lgWhy);
        } else {
            rsn = QStringLiteral("Import would leave out:\r\n") + chk.skpd.mid(0, kMaxRptd).join(QStringLiteral("\r\n"));
        }
        bx = {QMessageBox::Critical, QString::fromLatin1(kExpChk).arg(rsn)};
        return false;
    }
    // A Cancel once the archive is in its place comes too late: the export is done.
    if (!PlcArc(nw, zpPth))
        return fld(QStringLiteral("the archive could not take its place -- %1").arg(zpPth),
                   bxTxt(QStringLiteral("The archive could not be written to \"%1\" (%2).")
                          .arg(Shwn(zpPth), QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)))));
    nwGrd.pth.clear();
    return true;
}

int CImpExp::Exprt()
{
    QString zpPth;
    CBx bx;
    bool plcd = false;
    // The export makes its "Temp" off the window's thread: what an import left there that needs
    // a box is settled first.
    StlUnrd(m_PrgDir, m_WrkDir, std::bind_front(&CImpExp::RnmAt, this), m_pOwnr);
    if (!PlnOffUi([&] { plcd = ExpArc(zpPth, bx); }, QStringLiteral("Exporting the settings...")) && !plcd) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- the export was cancelled"));
        return 0;
    }
    if (!plcd) {
        if (!bx.txt.isEmpty()) MsgBx(bx.icn, bx.txt);
        return 0;
    }
    RmTmp();
    if (m_nMlMd == 1) {
        m_MlFllbck.clear();
        if (SndStngsMl(zpPth)) return 1;
        Lg(QString::fromLatin1(kMlNtHndd).arg(zpPth));
        // One box for the failure, with the fallback's own failure in it.
        QString txt = QString::fromLatin1(kMlFld).arg(QDir::toNativeSeparators(zpPth));
        if (!m_MlFllbck.isEmpty()) txt += QString::fromLatin1(kMlFllbckFld).arg(m_MlFllbck);
        MsgBx(QMessageBox::Warning, txt);
        return 0;
    }
    MsgBx(QMessageBox::Warning, QString::fromLatin1(kExpDn));
    return 1;
}

bool CImpExp::PlcArc(const QString& src, const QString& dst)
{
    // Moved within a file system, else copied beside its place first; on disk before it
    // replaces an older archive.
    const QFileInfo di(dst);
    QString from = src;
    QString nw;
    if (DevOf(QFileInfo(src).absolutePath()) != DevOf(di.absolutePath())) {
        nw = Bsd(dst, ".tlnew");
        ::unlink(Enc(nw).constData());
        if (!CpyFl(src, nw)) return false;
        from = nw;
    }
    bool ok = false;
    {
        const Fd f(::open(Enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        ok = f.ok() && ::fchmod(f.get(), 0600) == 0 && ::fsync(f.get()) == 0;
    }
    ok = ok && ::rename(Enc(from).constData(), Enc(dst).constData()) == 0;
    if (!ok) {
        if (!nw.isEmpty()) ::unlink(Enc(nw).constData());
        return false;
    }
    const Fd d(::open(Enc(di.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.ok()) ::fsync(d.get());
    return true;
}

bool CImpExp::ZpFlsFrmTmp(const QStringList& fls, const QString& fldr, const QString& nme, CZpFlt& flt)
{
    return RunGrdLn(QStringLiteral(" -- ZpFlsFrmTmp -- Exception Raised -- "), false, [&] {
        CZipWrp zp;
        if (!zp.Load(m_PrgDir + QLatin1String(kZpLib))) return false;
        // The writes stop at Cancel; the library forgets the question before this object goes.
        zp.StWrtCncl(&AskCncl, &m_Cncl);
        const struct CFrgt {
            CZipWrp& zp;
            ~CFrgt() { zp.StWrtCncl(nullptr, nullptr); }
        } frgt{zp};
        const QByteArray f = Enc(fldr);
        const QByteArray n = Enc(nme);
        if (zp.StFlPth(f.constData(), 0) != 1 || zp.StFlNme(n.constData(), 0) != 1 || zp.Init() != 1) return false;
        // Every file under the staging folder as its base, so each list keeps its folder.
        const QByteArray base = Enc(m_TmpDir + QLatin1Char('/'));
        bool ok = true;
        for (const QString& fl : fls) {
            if (m_Cncl.load()) {
                ok = false;
                break;
            }
            const QByteArray p = Enc(fl);
            if (zp.StFlPth(base.constData(), int(base.size()) + 1) != 1 || zp.AdFl(p.constData(), int(p.size()), 0) != 1) {
                Lg(QStringLiteral(" -- ZpFlsFrmTmp -- Err -- %1").arg(fl));
                flt.bad = fl;
                flt.err = zp.GtLstErr(&flt.sys);
                if (flt.err == QVZIP_ERR_EXISTS) flt.othr = zp.GtLstErrNme();
                ok = false;
                break;
            }
        }
        // Closing writes the archive; a refused one leaves an older archive as it was.
        if (!ok) {
            zp.StFlPth(f.constData(), 0);
            zp.Uninit(0);
            return false;
        }
        if (zp.Uninit(0) != 1) {
            zp.GtLstErr(&flt.sys);
            return false;
        }
        // An entry that expands past Import's ratio would pass only through the allowance that
        // crafted archives share: the user's own file is stored as it is instead, so that its
        // archive never depends on what the rest of it holds.
        const int strd = zp.StFlPth(f.constData(), 0) == 1 && zp.StFlNme(n.constData(), 0) == 1 ? zp.StrPstRto(kMaxRto) : -1;
        if (strd < 0) {
            zp.GtLstErr(&flt.sys);
            return false;
        }
        if (strd > 0) Lg(QStringLiteral(" -- ZpFlsFrmTmp -- %1 entries stored uncompressed, as they expand more than %2 times").arg(strd).arg(kMaxRto));
        return true;
    });
}

bool CImpExp::SndStngsMl(const QString& zpPth)
{
    DynLib lib;
    if (!lib.loadFile(DynLib::fileFor(QLatin1String(kMlLib), m_PrgDir))) return false;
    const auto crt = lib.function<CreateMailFn>("CreateMail");
    const auto dta = lib.function<GetMailDataFn>("GetMailData");
    if (!crt || !dta) return false;
    dta(SENDMAIL_ATTACH, Enc(zpPth).constData());
    const bool ok = crt("Talentra Settings", "", 1) == 1;
    if (ok) {
        // A mail program still running when the library's wait ended can still fail: it is
        // watched without holding the window, and a failure is told as one within the wait.
        if (const auto tk = lib.function<TakeMailStatusFn>("TakeMailStatus"))
            CMlWtch::Wtch(tk(), QString::fromLatin1(kMlNtHndd).arg(zpPth),
                          QString::fromLatin1(kCptn), QString::fromLatin1(kMlFld).arg(QDir::toNativeSeparators(zpPth)), m_pOwnr);
    } else {
        // A new message without the archive; the user is told where it lies, in one box with
        // this one's failure.
        QUrl u(QStringLiteral("mailto:"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("subject"), QFileInfo(zpPth).fileName());
        q.addQueryItem(QStringLiteral("body"), QString());
        u.setQuery(q);
        GtUtls()->OpnInDskQt(u, &m_MlFllbck);
    }
    lib.unload();
    QThread::msleep(100);
    return ok;
}

// ---- Import -----------------------------------------------------------------------------

QStringList CImpExp::SpltLst(const QString& txt, qsizetype maxNms, bool* ovr)
{
    // Walked piece by piece: a list of separators alone costs no string for each.
    QStringList out;
    if (ovr) *ovr = false;
    const QStringView v(txt);
    qsizetype at = v.indexOf(QChar(kSep));
    while (at >= 0) {
        const qsizetype nxt = v.indexOf(QChar(kSep), at + 1);
        const QStringView t = v.mid(at + 1, nxt < 0 ? -1 : nxt - at - 1).trimmed();
        if (!t.isEmpty()) {
            if (maxNms >= 0 && out.size() >= maxNms) {
                if (ovr) *ovr = true;
                break;
            }
            out << t.toString();
        }
        at = nxt;
    }
    return out;
}

bool CImpExp::IsRstrbl(const QString& nme, const QStringList& msks, const QString& src, Dst dst)
{
    if (nme.isEmpty() || nme == QLatin1String(".") || nme == QLatin1String("..")) return false;
    for (const QChar c : nme)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (dst == Dst::Pgs) return true;
    if (nme.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0 || nme.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0)
        return false;
    bool mtch = false;
    for (const QString& m : msks)
        if (nme.endsWith(m.mid(1), Qt::CaseInsensitive)) mtch = true;
    if (!mtch) return false;
    // Only the program folder is a place the program loads or runs a file from.
    if (dst != Dst::Prg) return true;
    return !IsCdNme(nme) && (src.isEmpty() || !IsPrgrmFl(src));
}

bool CImpExp::ExtFls2Tmp(const QString& fldr, const QString& nme, CTmpIdx& idx, QString& why)
{
    why = QString::fromLatin1(kImpFld);
    return RunGrdLn(QStringLiteral(" -- CImpExp -- -- ExtFls2tmp -- Exception Raised -- "), false, [&] {
        CZipWrp zp;
        if (!zp.Load(m_PrgDir + QLatin1String(kZpLib))) return false;
        const QByteArray f = Enc(Paths::withSlash(fldr));
        const QByteArray n = Enc(nme);
        const QString arc = m_TmpDir + QLatin1Char('/') + QLatin1String(kArcNme);
        if (zp.StFlPth(f.constData(), 0) != 1 || zp.StFlNme(n.constData(), 0) != 1 || ::mkdir(Enc(arc).constData(), 0700) != 0)
            return false;
        // All the archive writes must fit where it is unpacked, with room to spare; Export's
        // check writes nothing.
        const long long frByts = m_ChkOnly ? -1 : FrByts(arc);
        const long long room = m_ChkOnly ? std::numeric_limits<long long>::max() / 4 : frByts - kFrMrgn;
        const long long frFls = m_ChkOnly ? -1 : FrFls(arc);
        const QString wrk = QDir::toNativeSeparators(m_WrkDir);
        // What ran out, with the figures: the bytes or the files (inodes) an import may use.
        const auto noByts = [&] {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- no free space to unpack it"));
            return QString::fromLatin1(kImpSpc).arg(wrk, QStringLiteral("its files take more than the %1 bytes an import may use there (%2 bytes are free, and an import keeps %3 of them free).")
                                                              .arg(Fgr(std::max(0LL, room)), Fgr(frByts), Fgr(kFrMrgn)));
        };
        const auto noFls = [&] {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- no free file entries to unpack it"));
            return QString::fromLatin1(kImpFlEnts).arg(wrk, QStringLiteral("its files and folders, with a backup of each file, need more than the %1 file entries an import may use there (%2 are free, and an import keeps %3 of them free).")
                                                                 .arg(Fgr(std::max(0LL, frFls - kFrFls)), Fgr(frFls), Fgr(kFrFls)));
        };
        if (room <= 0) {
            why = noByts();
            return false;
        }
        bool ok = true;
        if (m_ChkOnly) {
            ok = CArcChk::StRl(zp, room, 0, 0, m_InstMsks + m_WrkMsks);
        } else {
            // Some inodes are left for the program's own files.
            if (frFls >= 0 && frFls <= kFrFls) {
                why = noFls();
                return false;
            }
            // Each file it unpacks may replace one of the user's, whose backup takes an entry too
            // (a copy where the file system makes no second name): half of them for the files.
            ok = CArcChk::StRl(zp, room, BlkByts(arc), frFls < 0 ? 0 : std::max(1LL, (frFls - kFrFls) / 2), m_InstMsks + m_WrkMsks);
        }
        CArcChk chk(!m_ChkOnly, [&](const QString& rel) { idx.Add(rel); }, [&](const QString& rel) { idx.lft << rel; }, &m_Cncl);
        ok = ok && zp.StExtrctChk(&CArcChk::Cb, &chk) == 1;
        if (!ok) {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the zip library cannot limit an extraction"));
            return false;
        }
        const QByteArray x = Enc(arc + QLatin1Char('/'));
        const bool dn = zp.StExtrctFldr(x.constData(), int(x.size())) == 1 && zp.Extrct() == 1;
        int sys = 0;
        const int err = dn ? QVZIP_ERR_NONE : zp.GtLstErr(&sys);
        const QByteArray errNme = dn ? QByteArray() : zp.GtLstErrNme();
        zp.StExtrctChk(nullptr, nullptr);
        if (dn) {
            m_StrRm.clear();
            for (const QString& f : idx.fls)
                if (long long rm = 0; CArcChk::IsStrNme(Spl(f).second) && zp.GtExtrctRm(Enc(f), rm)) m_StrRm.insert(ArcPth(f), rm);
            return true;
        }
        idx = {};
        if (m_Cncl.load()) return false;
        if (chk.Exc()) {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the check of an entry stopped: %1").arg(chk.Why()));
            why = QString::fromLatin1(m_ChkOnly ? kExpExc : kImpExc).arg(chk.Why());
        } else if (!chk.Why().isEmpty()) {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- %1").arg(chk.Why()));
            why = chk.Bx();
        } else if (err == QVZIP_ERR_FILES && !m_ChkOnly) {
            why = noFls();
        } else if ((err == QVZIP_ERR_TOTAL || err == QVZIP_ERR_DISK) && !m_ChkOnly) {
            why = noByts();
        } else if (sys == ENOSPC || sys == EDQUOT) {
            // The disk filled while it was unpacked (another program wrote to it meanwhile): the
            // system says the same for the last block and the last inode; the figures now tell.
            const long long nwFls = FrFls(m_TmpDir);
            const long long nwByts = FrByts(m_TmpDir);
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the disk ran out of room while it was unpacked"));
            why = nwFls == 0 ? QString::fromLatin1(kImpFlEnts).arg(wrk, QStringLiteral("none is free now."))
                             : QString::fromLatin1(kImpSpc).arg(wrk, QStringLiteral("the disk filled while it was unpacked (%1 bytes are free now).").arg(Fgr(nwByts)));
        } else {
            const QString rsn = ZpRfsl(err, errNme);
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the zip library refused the archive (%1): %2").arg(err).arg(rsn));
            if (!rsn.isEmpty()) why = QString::fromLatin1(kImpHd) + QStringLiteral("\r\n") + rsn;
        }
        return false;
    });
}

QString CImpExp::ZpRfsl(int err, const QByteArray& nme) const
{
    // The entry as the box can show it: its bytes as the system spells names, no control
    // character, not past a line.
    QString n = Dec(nme);
    for (QChar& c : n)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
    if (n.size() > kMaxBxNme) n = n.left(kMaxBxNme) + QStringLiteral("...");
    const auto fl = [&](const char* txt) { return QString::fromLatin1(txt).arg(n); };
    switch (err) {
    case QVZIP_ERR_READ: return QStringLiteral("The archive cannot be read: it is no zip archive, or it is damaged.");
    case QVZIP_ERR_ENTRIES:
        return QStringLiteral("The archive holds more than %1 files.").arg(QLocale(QLocale::English).toString(kMaxEnts));
    case QVZIP_ERR_NAME: return fl("The archive's file \"%1\" has a name this program does not restore.");
    case QVZIP_ERR_KIND: return fl("The archive's file \"%1\" is a link, a device or encrypted, which this program does not restore.");
    case QVZIP_ERR_ENTRY_SIZE: return fl("The archive's file \"%1\" is larger than a file of its kind can be.");
    case QVZIP_ERR_TOTAL: return QStringLiteral("The archive's files are larger than any settings this program exports.");
    case QVZIP_ERR_RATIO: return fl("The archive's file \"%1\" expands far more than its compressed size.");
    case QVZIP_ERR_DATA:
        return n.isEmpty() ? QStringLiteral("The archive is damaged.") : fl("The archive's file \"%1\" is damaged.");
    case QVZIP_ERR_WRITE:
        return QStringLiteral("The archive's file \"%1\" could not be unpacked into \"%2\".").arg(n, QDir::toNativeSeparators(m_TmpDir));
    default: return {};
    }
}

QString CImpExp::ArcPth(const QString& rel) const
{
    return m_TmpDir + QLatin1Char('/') + (m_ChkOnly ? QString() : QLatin1String(kArcNme) + QLatin1Char('/')) + rel;
}

void CImpExp::CTmpIdx::Add(const QString& rel)
{
    const auto [dir, nme] = Spl(rel);
    dirs[dir].insert(nme);
    auto& f = fldd[dir];
    const QString fld = nme.toCaseFolded();
    if (!f.contains(fld)) f.insert(fld, nme);  // the first of a fold stays the one found
    fls << rel;
}

QString CImpExp::CTmpIdx::Fnd(const QString& dir, const QString& nme) const
{
    const auto d = dirs.constFind(dir);
    if (d == dirs.cend()) return {};
    QString hit;
    if (d->contains(nme)) {
        hit = nme;
    } else {
        hit = fldd.value(dir).value(nme.toCaseFolded());
        if (hit.isEmpty()) return {};
    }
    return dir.isEmpty() ? hit : dir + QLatin1Char('/') + hit;
}

void CImpExp::PlnLst(const CTmpIdx& idx, const QStringList& lstd, const QString& sub, const QString& dstDir, const QStringList& msks,
                     std::vector<CRplc>& pln, QSet<QString>& dsts, QSet<QString>& used, QStringList& skpd, int& nLst) const
{
    // Archives with list folders: every file of the folder (the names the list could not
    // spell travel only so) and what the list names. Archives of one folder: the list.
    // Names differing in case alone are two files, as they are here.
    const Dst kd = sub == QLatin1String(kInst) ? Dst::Prg : sub == QLatin1String(kWrk) ? Dst::Wrk : Dst::Pgs;
    const auto d = idx.dirs.constFind(sub);
    const bool fldr = d != idx.dirs.cend();
    QStringList nms = lstd;
    if (fldr) nms += d->values();
    QSet<QString> seen;
    for (const QString& n : nms) {
        QString rel = idx.Fnd(sub, n);
        if (rel.isEmpty()) rel = idx.Fnd(QString(), n);
        if (rel.isEmpty()) {
            // A list folder holds every file of its list; the list's other names are names
            // it could not spell, whose files came with the folder.
            if (!fldr) {
                skpd << QStringLiteral("%1 (listed, but not in the archive)").arg(n);
                ++nLst;
            }
            continue;
        }
        if (seen.contains(rel)) continue;
        seen.insert(rel);
        const QString fl = Spl(rel).second;
        // The archive's settings file is merged and its "ImpExp.ini" read, neither restored;
        // a saved page of either name is the user's page.
        if (used.contains(rel) &&
            (fl.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0 || fl.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0))
            continue;
        used.insert(rel);
        const QString src = ArcPth(rel);
        if (!IsRstrbl(fl, msks, src, kd)) {
            skpd << QStringLiteral("%1 (not a file this installation restores)").arg(rel);
            continue;
        }
        const QString dst = dstDir + fl;
        if (dsts.contains(dst)) continue;
        dsts.insert(dst);
        pln.push_back({src, dst});
    }
}

bool CImpExp::ChkExpLmts(const std::vector<CRplc>& pln, QString& why) const
{
    // Counted as Export counts them, the stores included, over what the folders hold and what
    // the import adds to them; only what it adds is refused: a file it replaces by one of the
    // same name counts once, and folders already past a limit still take an archive that adds
    // nothing there.
    QStringList inst;
    QStringList wrk;
    ExpndMsks(m_InstMsks, m_PrgDir, inst);
    ExpndMsks(m_WrkMsks, m_WrkDir, wrk);
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    QSet<QString> lstFls;
    QSet<QString> pgs;
    QSet<QString> nw;  // what the import writes
    for (const QString& n : inst) lstFls.insert(m_PrgDir + n);
    for (const QString& n : wrk) lstFls.insert(m_WrkDir + n);
    for (const QString& n : PlnFls(pgDir)) pgs.insert(pgDir + n);
    const qsizetype hldFls = lstFls.size();
    const qsizetype hldPgs = pgs.size();
    for (const CRplc& r : pln) {
        if (r.src.isEmpty()) continue;
        (r.dst.startsWith(pgDir) ? pgs : lstFls).insert(r.dst);
        nw.insert(r.dst);
    }
    // The box says what the folders would hold after it beyond what an archive holds.
    const auto bynd = [](qsizetype aftr, long long lim) { return (long long)(aftr) - lim; };
    if (lstFls.size() > hldFls && lstFls.size() > kMaxLstFls) {
        why = QString::fromLatin1(kImpMnyFls).arg(Fgr(lstFls.size() - hldFls), Fgr(hldFls), Fgr(bynd(lstFls.size(), kMaxLstFls)), Fgr(kMaxLstFls));
        return false;
    }
    // Two files of one folder whose names an archive reads alike, one of them the import's:
    // the next Export could carry only one of them.
    QHash<QString, QString> spld;  // folder + name as read back -> the file
    for (const QSet<QString>* st : {&lstFls, &pgs})
        for (const QString& f : *st) {
            const qsizetype cut = f.lastIndexOf(QLatin1Char('/')) + 1;
            const QString k = f.left(cut) + ArcNms::Spld(f.mid(cut));
            const auto it = spld.constFind(k);
            if (it == spld.cend()) {
                spld.insert(k, f);
                continue;
            }
            if (!nw.contains(f) && !nw.contains(*it)) continue;
            const auto [a, b] = std::minmax(*it, f);
            why = QString::fromLatin1(kImpClsh).arg(Shwn(a), Shwn(b));
            return false;
        }
    if (pgs.size() > hldPgs && pgs.size() > kMaxPgs) {
        why = QString::fromLatin1(kImpMnyPgs).arg(Fgr(pgs.size() - hldPgs), Fgr(hldPgs), Shwn(pgDir), Fgr(bynd(pgs.size(), kMaxPgs)), Fgr(kMaxPgs));
        return false;
    }
    return true;
}

bool CImpExp::ChkStrs(const std::vector<CRplc>& pln, QString& why) const
{
    QHash<QString, std::pair<QString, QString>> mlStrs;  // base -> index file, body file
    for (const CRplc& r : pln) {
        if (IsStrFl(r.dst)) {
            // Only the file itself is restored, so only the file itself is checked: a log or
            // journal beside it would be read into the check.
            for (const char* x : {"-wal", "-shm", "-journal"}) RmTreeAt(AT_FDCWD, Enc(r.src + QLatin1String(x)).constData());
            std::vector<CDbSchmObj> objs;
            QString dff;
            // Its schema and the widths of its texts first: the integrity check reads every page
            // and compares every key, a cost only the program's own content keeps in bounds.
            CDbFrgnChk chk;
            chk.Pre = [](const std::vector<CDbSchmObj>& o, std::vector<CDbFrgnChk::CQry>& qrys) {
                QString w;
                if (!CTlStrSchm::IsOwnSchm(o, &w)) return w.isEmpty() ? QStringLiteral("another schema") : w;
                qrys = CTlStrSchm::WdthQrys();
                return QString();
            };
            chk.TmpDir = m_TmpDir;
            const long long dsk = FrByts(m_TmpDir);
            chk.Rm = dsk < 0 ? kMaxStrByts : std::max(0LL, dsk - kFrMrgn);
            chk.Cncl = &m_Cncl;
            if (CDbAcc::RdFrgnSchm(r.src, objs, &chk) != 1) dff = chk.Why.isEmpty() ? QStringLiteral("no sound database") : chk.Why;
            if (m_Cncl.load()) return false;
            for (const char* x : {"-wal", "-shm", "-journal"}) RmTreeAt(AT_FDCWD, Enc(r.src + QLatin1String(x)).constData());
            if (!dff.isEmpty()) {
                Lg(QStringLiteral(" -- CImpExp -- Imprt -- the archived store is refused: %1").arg(dff));
                why = QString::fromLatin1(CArcChk::kStrFld).arg(kDbNme, dff);
                return false;
            }
        }
        const QFileInfo di(r.dst);
        if (di.absolutePath() != QFileInfo(m_WrkDir + kDbNme).absolutePath()) continue;
        const QString nme = di.fileName();
        const QString base = r.dst.left(r.dst.size() - 4);
        if (nme.endsWith(QLatin1String(".eoc"), Qt::CaseInsensitive)) mlStrs[base.toCaseFolded()].first = r.src;
        if (nme.endsWith(QLatin1String(".ebx"), Qt::CaseInsensitive)) mlStrs[base.toCaseFolded()].second = r.src;
    }
    for (auto it = mlStrs.cbegin(); it != mlStrs.cend(); ++it) {
        QString dff;
        if (it->first.isEmpty() || it->second.isEmpty())
            dff = QStringLiteral("half of it");
        else if (!CMlDbFls::ChkFls(it->first, it->second, &dff))
            dff = dff.isEmpty() ? QStringLiteral("not its format") : dff;
        if (!dff.isEmpty()) {
            const QString nme = QFileInfo(it->first.isEmpty() ? it->second : it->first).completeBaseName();
            Lg(QStringLiteral(" -- CImpExp -- Imprt -- the archived mail store %1 is refused: %2").arg(nme, dff));
            why = QString::fromLatin1(CArcChk::kMlStrFld).arg(nme, dff);
            return false;
        }
    }
    return true;
}

bool CImpExp::PlnImp(const QString& fldr, const QString& nme, CImpPln& p)
{
    const auto fld = [&](const QString& why, const QString& txt = QString::fromLatin1(kImpFld)) {
        // A cancelled import refuses nothing: the caller says it was cancelled.
        if (m_Cncl.load()) return false;
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- %1").arg(why));
        p.why = txt;
        p.lgWhy = why;
        return false;
    };
    CTmpIdx idx;
    QString why;
    if (!ExtFls2Tmp(fldr, nme, idx, why)) return fld(QStringLiteral("the archive could not be read or was refused"), why);

    // The archive's settings files read once, when small enough.
    QString arcIni = idx.Fnd(QString(), QLatin1String(kIniNme));
    QString arcSttngs = idx.Fnd(QLatin1String(kWrk), QLatin1String(kSttngsNme));
    if (arcSttngs.isEmpty()) arcSttngs = idx.Fnd(QString(), QLatin1String(kSttngsNme));
    // Else the first of the name in any folder but the saved pages', which are the user's.
    for (const QString& f : idx.fls) {
        if (!arcIni.isEmpty() && !arcSttngs.isEmpty()) break;
        const auto [dir, n] = Spl(f);
        if (dir == QLatin1String(kXtr)) continue;
        if (arcIni.isEmpty() && n.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0) arcIni = f;
        if (arcSttngs.isEmpty() && n.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0) arcSttngs = f;
    }
    if (arcIni.isEmpty()) return fld(QStringLiteral("no ImpExp.ini in the archive"));
    QByteArray iniByts;
    // Its lists name at most every file of the archive.
    if (!RdSmll(ArcPth(arcIni), iniByts, kMaxIniByts + kLstNmByts * idx.fls.size()))
        return fld(QStringLiteral("the archive's ImpExp.ini is no settings file"));
    const IniIndex ini(iniByts);
    iniByts.clear();
    const QString loc = QStringLiteral("LOCATION");
    // A list names no more files than the archive holds: the lists Export writes never do.
    QStringList lsts[3];
    {
        const char* const keys[] = {kInst, kWrk, kXtr};
        for (int k = 0; k < 3; ++k) {
            bool ovr = false;
            lsts[k] = SpltLst(ini.readString(loc, QLatin1String(keys[k])).trimmed(), idx.fls.size(), &ovr);
            if (ovr) return fld(QStringLiteral("the archive's list %1 names more files than the archive holds").arg(QLatin1String(keys[k])));
        }
    }

    std::vector<CRplc>& pln = p.pln;
    QStringList& skpd = p.skpd;
    QSet<QString> dsts;
    QSet<QString> used{arcIni};
    if (!arcSttngs.isEmpty()) used.insert(arcSttngs);
    const QFileInfo pi(m_PrgDir);
    {
        std::vector<CRplc> inst;
        QSet<QString> instDsts;
        PlnLst(idx, lsts[0], QLatin1String(kInst), m_PrgDir, m_InstMsks, inst, instDsts, used, skpd, p.lst);
        for (CRplc& r : inst) {
            if (pi.isWritable()) {
                dsts.insert(r.dst);
                pln.push_back(std::move(r));
            } else if (!SmCntnt(r.src, r.dst)) {
                // This installation's own copy stays; only a different one is worth a word.
                Lg(QStringLiteral(" -- CpyFlsFrmTmp -- program folder not writable, skipped -- %1").arg(r.dst));
                skpd << QStringLiteral("%1 (the program folder cannot be written)").arg(QFileInfo(r.dst).fileName());
            }
        }
    }
    PlnLst(idx, lsts[1], QLatin1String(kWrk), m_WrkDir, m_WrkMsks, pln, dsts, used, skpd, p.lst);
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    // Saved pages: any plain name.
    PlnLst(idx, lsts[2], QLatin1String(kXtr), pgDir, {QStringLiteral("*")}, pln, dsts, used, skpd, p.lst);
    for (const QString& f : idx.fls)
        if (!used.contains(f)) {
            skpd << QStringLiteral("%1 (on no list of the archive)").arg(f);
            ++p.lst;
        }
    for (const QString& f : idx.lft) skpd << QStringLiteral("%1 (on no list of the archive)").arg(f);
    p.lst += int(idx.lft.size());
    skpd.removeDuplicates();

    // An archived store and mail store must be the program's own before anything is replaced.
    if (!ChkStrs(pln, why)) return fld(QStringLiteral("an archived store is refused"), why);
    if (!m_ChkOnly) {
        // What Import restores, Export carries again.
        if (!ChkExpLmts(pln, why)) return fld(QStringLiteral("the next Export could not carry what it restores"), why);
        // The store in its current form before it takes its place, its growth within what the
        // archive may still write and the disk's room: its first open then has nothing to do.
        for (const CRplc& r : pln) {
            if (!IsStrFl(r.dst)) continue;
            QString prp;
            if (!CStrPrp::Prp(r.src, m_TmpDir, m_StrRm.value(r.src, 0), FrByts(m_TmpDir), prp, &m_Cncl))
                return fld(QStringLiteral("the archived store could not be prepared: %1").arg(prp), QString::fromLatin1(kStrPrpFld).arg(kDbNme, prp));
        }
    }

    // The settings merge, worked out before anything is replaced.
    if (!arcSttngs.isEmpty()) {
        QByteArray b;
        if (!RdSmll(ArcPth(arcSttngs), b)) return fld(QStringLiteral("the archive's TLSettings.ini is no settings file (unreadable, or larger than %1 bytes)").arg(kMaxIniByts));
        if (!PrpMrg(IniIndex(b), p.mrg)) return fld(QStringLiteral("the settings cannot be read"));
        // Kept for a roll-back.
        if (!p.mrg.empty()) pln.push_back({QString(), m_WrkDir + QLatin1String(kSttngsNme)});
    }
    return true;
}

int CImpExp::Imprt()
{
    if (m_ZpFldr.trimmed().isEmpty() || m_ZpNme.trimmed().isEmpty()) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kNoZp));
        return 0;
    }
    if (!RdImpExpIni()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kIntrnlErr));
        return 0;
    }
    const auto fld = [&](const QString& why, const QString& txt = QString::fromLatin1(kImpFld)) {
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- %1").arg(why));
        MsgBx(QMessageBox::Critical, txt);
        return 0;
    };
    if (!MkTmp()) return fld(QStringLiteral("no staging folder"));
    CImpPln plan;
    bool plnd = false;
    if (!PlnOffUi([&] { plnd = PlnImp(m_ZpFldr, m_ZpNme, plan); }, QStringLiteral("Importing the settings..."))) {
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"));
        return 0;
    }
    if (!plnd) {
        MsgBx(QMessageBox::Critical, plan.why);
        return 0;
    }
    // A run or a transfer may have started meanwhile (a hot key, a hand-over from outside).
    if (Bsy()) return 0;
    // The files take their places off the window's thread, behind the progress window; its
    // Cancel rolls them back until the point of no return.
    bool dn = false;
    bool endd = false;
    QString why;
    PlnOffUi(
        [&] {
            try {
                dn = Rplc(plan, why);
                // "Temp" moved aside here too: the rename may wait for the disk the syncs kept busy.
                if (dn) RmTmp();
            } catch (const CEnd&) {
                endd = true;
            }
        },
        QStringLiteral("Importing the settings..."));
    if (endd) {
        // As the system's end leaves it: nothing more of this run, not even its "Temp" removed.
        m_Endd = true;
        m_TmpDir.clear();
        if (CTlStrAcc* st = Str()) st->ClsTlStr();
        return 0;
    }
    if (!dn) {
        if (why.isEmpty()) {
            Lg(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"));
            return 0;
        }
        // A full disk is said in the box, with the system's words.
        if (m_RplcErr == ENOSPC || m_RplcErr == EDQUOT) {
            const QString wrk = QDir::toNativeSeparators(m_WrkDir);
            return fld(why, FrFls(m_WrkDir) == 0 ? QString::fromLatin1(kImpFlEnts).arg(wrk, QStringLiteral("none is free now."))
                                                 : QString::fromLatin1(kImpRplcSpc).arg(wrk, SysErr(m_RplcErr)));
        }
        return fld(why);
    }
    const QStringList& skpd = plan.skpd;
    RmTmp();
    if (skpd.isEmpty()) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kImpDn));
        return 1;
    }
    QStringList txt{QString::fromLatin1(kImpPrt)};
    for (const QString& s : skpd) Lg(QStringLiteral(" -- CpyFlsFrmTmp -- not restored -- %1").arg(s));
    txt += skpd.mid(0, kMaxRptd);
    if (skpd.size() > kMaxRptd) txt << QString::fromLatin1(kImpPrtMr).arg(skpd.size() - kMaxRptd);
    MsgBx(QMessageBox::Warning, txt.join(QStringLiteral("\r\n")));
    return 1;
}

void CImpExp::Stp()
{
    if (!ChkStp(++m_nStp)) throw CEnd{};
}

bool CImpExp::Rplc(CImpPln& plan, QString& why)
{
    std::vector<CRplc>& pln = plan.pln;
    m_nStp = 0;
    m_RplcErr = 0;
    const Fd tmp(::open(Enc(m_TmpDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!tmp.ok()) {
        why = QStringLiteral("no staging folder");
        return false;
    }
    const auto cncld = [&] {
        why.clear();
        return false;
    };
    // The settings are merged into a copy, which takes the file's place as any other file does.
    if (!plan.mrg.empty()) {
        const QString mrgDir = m_TmpDir + QStringLiteral("/mrg");
        const QString mrgd = mrgDir + QLatin1Char('/') + QLatin1String(kSttngsNme);
        if (::mkdir(Enc(mrgDir).constData(), 0700) != 0 || !CpyFl(m_WrkDir + QLatin1String(kSttngsNme), mrgd) ||
            !IniFile(mrgd).writeStrings(plan.mrg)) {
            m_RplcErr = errno;
            why = QStringLiteral("the settings could not be merged: %1").arg(SysErr(m_RplcErr));
            return false;
        }
        for (CRplc& r : pln)
            if (r.src.isEmpty()) r.src = mrgd;
    }
    // The store is closed, and held so, while its file may change: nothing opens it on the old
    // file, which a rename then replaces under it.
    CTlStrAcc* st = Str();
    const bool str = st && std::any_of(pln.begin(), pln.end(), [&](const CRplc& r) { return IsStrFl(r.dst); });
    std::unique_lock<CDbAcc::Mtx> strLck;
    if (str) {
        strLck = st->GtDbAcc().Lck();
        // The store file alone must hold every row before it is replaced.
        if (st->GtDbAcc().IsOpn() && st->GtDbAcc().ChkPntTrnc() != 1) {
            why = QStringLiteral("the store is busy");
            return false;
        }
        st->ClsTlStr();
    }
    const QString bakDir = m_TmpDir + QLatin1Char('/') + QLatin1String(CImpJrnl::kBakNme);
    if (::mkdir(Enc(bakDir).constData(), 0700) != 0) {
        m_RplcErr = errno;
        why = QStringLiteral("no backup folder: %1").arg(SysErr(m_RplcErr));
        return false;
    }
    m_BgRm = true;
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    if (!QFileInfo(pgDir).isDir() && std::any_of(pln.begin(), pln.end(), [&](const CRplc& r) { return r.dst.startsWith(pgDir); }))
        QDir().mkpath(pgDir);

    // Each file that will be replaced gets a second name in the backup folder (a copy where the
    // file system makes none): nothing of the user's changes yet, and an end here leaves a
    // "Temp" that may go.
    CImpJrnl j;
    j.ents.reserve(pln.size());
    QSet<QString> dstDirs;
    QHash<QString, dev_t> devs;  // folder -> its file system
    const dev_t tmpDev = DevOf(m_TmpDir);
    QHash<QString, int> uses;  // one file of an archive of one folder may go to two places
    for (const CRplc& r : pln) ++uses[r.src];
    std::vector<unsigned> mds;  // the mode each new file gets
    mds.reserve(pln.size());
    // Each backup under its own name relative to its folder: where the journal cannot be read,
    // the user finds the files by their names.
    const CImpJrnl::CPlcs plcs = Plcs(m_PrgDir, m_WrkDir);
    QSet<QByteArray> bakDirs;
    for (const CRplc& r : pln) {
        if (m_Cncl.load()) return cncld();
        CImpJrnl::CEnt e;
        e.dst = Enc(r.dst);
        e.bsd = Enc(Bsd(r.dst, ".tlnew"));
        e.str = IsStrFl(r.dst);
        const QString dir = r.dst.left(r.dst.lastIndexOf(QLatin1Char('/')));
        dstDirs.insert(dir);
        auto dv = devs.constFind(dir);
        if (dv == devs.cend()) dv = devs.insert(dir, DevOf(dir));
        struct stat sb {};
        unsigned md = 0600;
        if (::lstat(e.dst.constData(), &sb) == 0) {
            // A file that exists keeps its permissions; a link of the user's is kept as the link it is.
            if (S_ISREG(sb.st_mode)) md = sb.st_mode & 0666;
            e.bak = CImpJrnl::BakPth(plcs, e.dst);
            Stp();
            const QByteArray bd = e.bak.left(e.bak.lastIndexOf('/'));
            if (!e.bak.isEmpty() && !bakDirs.contains(bd)) {
                if (!CImpJrnl::MkBakDirs(plcs, e.bak)) {
                    m_RplcErr = errno;
                    why = QStringLiteral("no backup folder for %1: %2").arg(r.dst, SysErr(m_RplcErr));
                    return false;
                }
                bakDirs.insert(bd);
            }
            if (e.bak.isEmpty() || ::link(e.dst.constData(), e.bak.constData()) != 0) {
                if (!S_ISREG(sb.st_mode) || !CpyFl(r.dst, Dec(e.bak))) {
                    m_RplcErr = S_ISREG(sb.st_mode) ? errno : 0;
                    why = m_RplcErr ? QStringLiteral("no backup of %1: %2").arg(r.dst, SysErr(m_RplcErr)) : QStringLiteral("no backup of %1").arg(r.dst);
                    return false;
                }
                e.bakCpy = true;
            }
        }
        // What takes the place: the unpacked file itself, by a rename, where it lies on the
        // place's file system and goes to no other place; else a copy beside the place.
        e.frm = --uses[r.src] == 0 && *dv == tmpDev ? Enc(r.src) : e.bsd;
        j.ents.push_back(std::move(e));
        mds.push_back(md);
    }

    // From the first copy beside a place on, the journal names every hidden copy, and from the
    // first rename on every file's place, its backup and the file that took it: an end at any
    // point is rolled back at the next start. Before the journal is removed, a failure or a
    // Cancel rolls back here.
    bool jrnl = false;
    const auto rlbck = [&] {
        if (str) {
            if (st->GtDbAcc().IsOpn()) st->GtDbAcc().ChkPntTrnc();
            st->ClsTlStr();
        }
        if (jrnl) {
            // The progress window names the roll-back and counts the files back.
            m_BckAll = j.ents.size();
            CImpJrnl::CFlt flt;
            if (!j.Rlbck(tmp.get(), std::bind_front(&CImpExp::RnmAt, this), &m_BckDn, &flt) || !CImpJrnl::Rm(tmp.get())) {
                // "Temp" holds what could not be put back: it stays for the next start.
                Lg(QStringLiteral(" -- CImpExp -- Imprt -- the roll-back is not complete; Temp is kept -- %1 -- %2: %3")
                       .arg(m_TmpDir, Dec(flt.pth), SysErr(flt.err ? flt.err : errno)));
                m_KpTmp = true;
            }
        }
        if (str && QFileInfo::exists(m_WrkDir + kDbNme)) st->OpnTlStr();
    };
    // A failure of the system names its error.
    const auto fld = [&](const QString& w, int err = 0) {
        m_RplcErr = err;
        why = err ? QStringLiteral("%1: %2").arg(w, SysErr(err)) : w;
        rlbck();
        return false;
    };
    // "Temp" itself, and so the journal in it, stays across a power cut.
    Fsync(m_WrkDir, true);
    try {
        const bool cpys = std::any_of(j.ents.begin(), j.ents.end(), [](const CImpJrnl::CEnt& e) { return e.frm == e.bsd; });
        if (cpys) {
            j.stg = 1;
            Stp();
            if (!j.Wrt(tmp.get())) return fld(QStringLiteral("the journal could not be written"), errno);
            jrnl = true;
        }
        for (std::size_t k = 0; k < j.ents.size(); ++k) {
            if (m_Cncl.load()) {
                rlbck();
                return cncld();
            }
            CImpJrnl::CEnt& e = j.ents[k];
            if (e.frm == e.bsd) {
                Stp();
                if (!CImpJrnl::CpyOnDsk(Enc(pln[k].src), e.bsd, mds[k])) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
            } else {
                if (::chmod(e.frm.constData(), mds[k]) != 0) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
            }
            struct stat sb {};
            if (::lstat(e.frm.constData(), &sb) != 0) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
            e.dev = quint64(sb.st_dev);
            e.ino = quint64(sb.st_ino);
        }
        // Every file that replaces one, and every backup, on disk before the first place
        // changes. A file that goes to a free place replaces nothing: it reaches the disk
        // with the renames, before the point of no return.
        const bool mny = qsizetype(j.ents.size()) > kMnyFls;
        const bool rplcs = std::any_of(j.ents.begin(), j.ents.end(), [](const CImpJrnl::CEnt& e) { return !e.bak.isEmpty(); });
        Stp();
        if (mny && rplcs) {
            QSet<QString> all = dstDirs;
            all.insert(m_TmpDir);
            SyncDirs(all);
        } else if (rplcs) {
            for (std::size_t k = 0; k < j.ents.size(); ++k)
                if (!j.ents[k].bak.isEmpty() && j.ents[k].frm != j.ents[k].bsd) Fsync(Dec(j.ents[k].frm), false);
            for (const CImpJrnl::CEnt& e : j.ents)
                if (e.bakCpy) Fsync(Dec(e.bak), false);
            for (const QByteArray& d : bakDirs) Fsync(Dec(d), true);
        }
        j.stg = 2;
        Stp();
        if (!j.Wrt(tmp.get())) return fld(QStringLiteral("the journal could not be written"), errno);
        jrnl = true;
        // From here a Cancel puts files back behind the progress window.
        m_Rnmng = true;

        // The files to their places, each by one rename. One whose place was free goes there
        // only while it is free: a file that came meanwhile is the user's.
        for (std::size_t k = 0; k < j.ents.size(); ++k) {
            if (m_Cncl.load()) {
                rlbck();
                return cncld();
            }
            const CImpJrnl::CEnt& e = j.ents[k];
            Stp();
            bool ok = true;
            if (e.bak.isEmpty()) {
                if (RnmAt(AT_FDCWD, e.frm.constData(), AT_FDCWD, e.dst.constData(), RENAME_NOREPLACE) != 0) {
                    struct stat sb {};
                    ok = (errno == EINVAL || errno == ENOSYS) && ::lstat(e.dst.constData(), &sb) != 0 && errno == ENOENT &&
                         ::rename(e.frm.constData(), e.dst.constData()) == 0;
                }
            } else {
                ok = ::rename(e.frm.constData(), e.dst.constData()) == 0;
            }
            if (!ok) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
            if (e.str) {
                // No log of a replaced store may be replayed into the new one.
                QFile::remove(pln[k].dst + QStringLiteral("-wal"));
                QFile::remove(pln[k].dst + QStringLiteral("-shm"));
            }
        }
        Stp();
        if (mny) {
            SyncDirs(dstDirs);
        } else {
            for (const CImpJrnl::CEnt& e : j.ents)
                if (e.bak.isEmpty()) Fsync(Dec(e.dst), false);
            for (const QString& d : dstDirs) Fsync(d, true);
        }
        if (m_Cncl.load()) {
            rlbck();
            return cncld();
        }
        Stp();
        if (!FnlChk()) return fld(QStringLiteral("the store does not open after the import"));
        // The point of no return: the new set is whole on disk and the store opens on it.
        Stp();
        if (!CImpJrnl::Rm(tmp.get())) return fld(QStringLiteral("the journal could not be removed"), errno);
        m_Rnmng = false;
        // Past it, an end leaves the new set, and "Temp" may go.
        Stp();
    } catch (const CEnd&) {
        throw;
    } catch (...) {
        rlbck();
        throw;
    }
    return true;
}

bool CImpExp::PlnOffUi(const std::function<void()>& wrk, const QString& lbl)
{
    m_Cncl = false;
    m_Rnmng = false;
    m_BckAll = 0;
    m_BckDn = 0;
    std::atomic<bool> endd{false};
    // The progress window, once the work takes longer than a moment; only where there are windows.
    std::unique_ptr<CImpPrgsDlg> dlg;
    std::unique_ptr<QTimer> bck;
    bool crsr = false;
    const auto shw = [&] {
        dlg->show();
        if (crsr) return;
        // The window's Cancel still takes a click.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        crsr = true;
    };
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dlg = std::make_unique<CImpPrgsDlg>(lbl, true, m_pOwnr);
        dlg->setMinimumDuration(kPrgsMs);
        QObject::connect(dlg.get(), &QProgressDialog::canceled, dlg.get(), [&] {
            m_Cncl = true;
            // Once files may have taken their places, the window stays while they go back.
            if (m_Rnmng.load())
                dlg->StBck(QString::fromLatin1(kBckLbl), m_BckAll.load());
            else
                dlg->cancel();
        });
        QTimer::singleShot(kPrgsMs, dlg.get(), [&] {
            if ((m_Cncl.load() && !dlg->IsBck()) || endd.load()) return;
            shw();
        });
        // While files go back, after Cancel or a failure, the window says so and how many are
        // back, until the work has ended.
        bck = std::make_unique<QTimer>();
        bck->setInterval(50);
        QObject::connect(bck.get(), &QTimer::timeout, dlg.get(), [&] {
            const std::size_t all = m_BckAll.load();
            if (all == 0 || endd.load()) return;
            dlg->StBck(QString::fromLatin1(kBckLbl), all);
            dlg->StDn(m_BckDn.load());
            if (!dlg->isVisible()) shw();
        });
        bck->start();
    }
    const auto end = qScopeGuard([&] {
        bck.reset();
        if (crsr) QApplication::restoreOverrideCursor();
        dlg.reset();
    });
    RunOff(
        [&] {
            const auto dn = qScopeGuard([&] { endd = true; });
            wrk();
        },
        &m_Cncl);
    return !m_Cncl.load();
}

bool CImpExp::FnlChk()
{
    CTlStrAcc* st = Str();
    if (!st || !QFileInfo::exists(m_WrkDir + kDbNme)) return true;
    return st->OpnTlStr() == 1;
}

bool CImpExp::PrpMrg(const IniIndex& arc, std::vector<IniFile::Entry>& out) const
{
    const QString cur = m_WrkDir + QLatin1String(kSttngsNme);
    QFile f(cur);
    if (!f.open(QIODevice::ReadOnly)) return true;  // nothing to merge into
    const QByteArray byts = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    // The current file's sections and keys, each once.
    QStringList sctns;
    QStringList kys;
    QSet<QString> seenS;
    QSet<QString> seenK;
    for (const QByteArray& raw : byts.split('\n')) {
        const QString ln = Win1252::toUnicode(raw).trimmed();
        if (ln.isEmpty()) continue;
        const qsizetype br = ln.indexOf(QLatin1Char(']'), 1);
        if (br > 0) {
            const QString s = ln.mid(1, br - 1);
            if (!seenS.contains(s.toCaseFolded())) {
                seenS.insert(s.toCaseFolded());
                sctns << s;
            }
            continue;
        }
        const qsizetype eq = ln.indexOf(QLatin1Char('='), 1);
        if (eq > 0) {
            const QString k = ln.left(eq).trimmed();
            if (!seenK.contains(k.toCaseFolded())) {
                seenK.insert(k.toCaseFolded());
                kys << k;
            }
        }
    }
    // Every key the current file names, in each of its sections the archive has it in.
    const IniIndex now(byts);
    for (const QString& s : sctns) {
        if (s.compare(QLatin1String(kHlpSctn), Qt::CaseInsensitive) == 0 || !arc.hasSection(s)) continue;
        for (const QString& k : kys) {
            if (k.compare(QLatin1String(kDmoKey), Qt::CaseInsensitive) == 0) continue;
            const QString v = arc.readString(s, k);
            if (v.isEmpty() || now.value(s, k) == v) continue;
            out.push_back({s, k, v});
        }
    }
    return true;
}

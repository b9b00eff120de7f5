/*
 * Descriptor-based file work: entries are listed, tested, moved and removed with the *at calls and
 * no-follow flags, so a link met on the way is an entry and is never entered. Names reach the
 * system through ArcNms Enc and come back through Dec.
 */
#include "ArcFls.h"

#include "ArcNms.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <cerrno>
#include <deque>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace ArcFls {

using ArcNms::Dec;
using ArcNms::Enc;

QString Bsd(const QString& dst, const char* sfx)
{
    const QFileInfo di(dst);
    // For dst "/d/a.zip" and sfx ".part" this gives "/d/.a.zip.part". The length is checked on the
    // encoded bytes, as NAME_MAX counts bytes; the long case puts the 40 hex digits of SHA-1 in
    // place of the name.
    QString n = QLatin1Char('.') + di.fileName() + QLatin1String(sfx);
    if (Enc(n).size() > NAME_MAX)
        n = QLatin1Char('.') + QString::fromLatin1(QCryptographicHash::hash(Enc(di.fileName()), QCryptographicHash::Sha1).toHex()) +
            QLatin1String(sfx);
    return di.absolutePath() + QLatin1Char('/') + n;
}

ssize_t RdFll(int fd, char* p, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, p + got, n - got);
        // A read cut short by a signal is retried; a zero read is the end of the file, so the
        // count so far is returned.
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
    // lstat, not stat: a link to a plain file answers false.
    return ::lstat(Enc(pth).constData(), &sb) == 0 && S_ISREG(sb.st_mode);
}

Fd OpnDir(int at, const char* nme)
{
    return Fd(::openat(at, nme, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::vector<std::pair<std::string, bool>> Lst(int dfd)
{
    std::vector<std::pair<std::string, bool>> out;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate goes
    // in and the caller's dfd stays open.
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
        // Where the file system leaves d_type unknown, fstatat decides without following links; a
        // failed check means no folder.
        if (e->d_type == DT_UNKNOWN) {
            struct stat sb {};
            dir = ::fstatat(dfd, e->d_name, &sb, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(sb.st_mode);
        }
        out.emplace_back(n, dir);
    }
    ::closedir(d);
    return out;
}

int SysRnm(int from, const char* nme, int to, const char* nw, unsigned flgs) { return ::renameat2(from, nme, to, nw, flgs); }

std::string MvToFrNme(const RnmFn& rnm, int from, const char* nme, int to, const char* pfx, unsigned long long& n,
                      unsigned long long tries)
{
    bool flgs = true;
    for (unsigned long long t = 0; t < tries; ++t) {
        // n rises before use, so from n at 0 the first name tried is pfx + "1", and a later call
        // with the same n goes on from where this one stopped.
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

QStringList PlnFls(const QString& dir)
{
    QStringList out;
    // This open follows a link at dir itself; only the entries inside are checked without
    // following.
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

bool RmTreeAt(int at, const char* nme, const RnmFn& rnm, const std::function<bool()>& stp)
{
    struct stat sb {};
    // A missing entry counts as removed; any other entry that is not a folder, a link included, is
    // unlinked as it stands.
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
            // Folders directly in top are queued as they are; deeper ones are first moved up into
            // top.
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
            // sub is closed at the end of this block, before its folder is removed.
            const Fd sub = OpnDir(top.get(), d.c_str());
            if (sub.ok()) emptyInto(sub.get());
        }
        ::unlinkat(top.get(), d.c_str(), AT_REMOVEDIR);
    }
    // Failures inside are not reported one by one: this last removal fails while anything is left,
    // and its result is the answer.
    return ::unlinkat(at, nme, AT_REMOVEDIR) == 0;
}

dev_t DevOf(const QString& pth)
{
    struct stat sb {};
    // Follows links; dev_t(-1) when the path cannot be stat'ed.
    return ::stat(Enc(pth).constData(), &sb) == 0 ? sb.st_dev : dev_t(-1);
}

}  // namespace ArcFls

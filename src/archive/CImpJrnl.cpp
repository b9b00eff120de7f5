#include "CImpJrnl.h"

#include <QSet>
#include <QtGlobal>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMgc[] = "TLIMPJ1\n";
const char kTmpNme[] = "ImpJrnl.new";

// FNV-1a over the journal's bytes: a journal is renamed into place whole, this tells one that
// was changed or cut since.
quint64 Sm(const char* p, std::size_t n)
{
    quint64 h = 1469598103934665603ULL;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

void PtU64(std::string& o, quint64 v)
{
    for (int i = 0; i < 8; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}

bool GtU64(const std::string& b, std::size_t& at, quint64& v)
{
    if (b.size() < at + 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= quint64(static_cast<unsigned char>(b[at + i])) << (8 * i);
    at += 8;
    return true;
}

void PtStr(std::string& o, const QByteArray& s)
{
    PtU64(o, quint64(s.size()));
    o.append(s.constData(), std::size_t(s.size()));
}

bool GtStr(const std::string& b, std::size_t& at, QByteArray& s)
{
    quint64 n = 0;
    if (!GtU64(b, at, n) || n > b.size() - at) return false;
    s = QByteArray(b.data() + at, qsizetype(n));
    at += n;
    return true;
}

bool WrAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

void FsyncPth(const QByteArray& p, bool dir)
{
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (dir ? O_DIRECTORY : 0));
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QByteArray DirOf(const QByteArray& p)
{
    const qsizetype cut = p.lastIndexOf('/');
    return cut <= 0 ? QByteArray("/") : p.left(cut);
}

bool SmFl(const struct stat& a, quint64 dev, quint64 ino)
{
    return quint64(a.st_dev) == dev && quint64(a.st_ino) == ino;
}

}  // namespace

bool CImpJrnl::Wrt(int tmp) const
{
    std::string b(kMgc);
    PtU64(b, quint64(stg));
    PtU64(b, quint64(ents.size()));
    for (const CEnt& e : ents) {
        PtU64(b, quint64((e.bakCpy ? 1 : 0) | (e.str ? 2 : 0)));
        PtU64(b, e.dev);
        PtU64(b, e.ino);
        PtStr(b, e.dst);
        PtStr(b, e.frm);
        PtStr(b, e.bak);
        PtStr(b, e.bsd);
    }
    PtU64(b, Sm(b.data(), b.size()));
    ::unlinkat(tmp, kTmpNme, 0);
    const int fd = ::openat(tmp, kTmpNme, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WrAll(fd, b.data(), b.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::renameat(tmp, kTmpNme, tmp, kNme) == 0 && ::fsync(tmp) == 0;
    if (!ok) ::unlinkat(tmp, kTmpNme, 0);
    return ok;
}

int CImpJrnl::Rd(int tmp, CImpJrnl& out)
{
    out = {};
    const int fd = ::openat(tmp, kNme, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    std::string b;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return -1;
        }
        if (n == 0) break;
        b.append(buf, std::size_t(n));
    }
    ::close(fd);
    const std::size_t mgc = std::strlen(kMgc);
    if (b.size() < mgc + 24 || b.compare(0, mgc, kMgc) != 0) return -1;
    std::size_t end = b.size() - 8;
    quint64 sm = 0;
    if (!GtU64(b, end, sm) || sm != Sm(b.data(), b.size() - 8)) return -1;
    b.resize(b.size() - 8);
    std::size_t at = mgc;
    quint64 stg = 0;
    quint64 n = 0;
    if (!GtU64(b, at, stg) || !GtU64(b, at, n) || (stg != 1 && stg != 2)) return -1;
    out.stg = int(stg);
    for (quint64 i = 0; i < n; ++i) {
        CEnt e;
        quint64 flgs = 0;
        if (!GtU64(b, at, flgs) || !GtU64(b, at, e.dev) || !GtU64(b, at, e.ino) || !GtStr(b, at, e.dst) || !GtStr(b, at, e.frm) ||
            !GtStr(b, at, e.bak) || !GtStr(b, at, e.bsd) || e.dst.isEmpty())
            return -1;
        e.bakCpy = flgs & 1;
        e.str = flgs & 2;
        out.ents.push_back(std::move(e));
    }
    return at == b.size() ? 1 : -1;
}

bool CImpJrnl::Rlbck() const
{
    bool ok = true;
    QSet<QByteArray> dirs;
    for (auto it = ents.rbegin(); it != ents.rend(); ++it) {
        const CEnt& e = *it;
        // The hidden copy beside the place, whatever it was made for.
        if (!e.bsd.isEmpty() && ::unlink(e.bsd.constData()) != 0 && errno != ENOENT) ok = false;
        if (stg < 2) continue;  // no file of the user's changed before stage 2
        dirs.insert(DirOf(e.dst));
        struct stat sb {};
        if (!e.bak.isEmpty()) {
            if (::lstat(e.bak.constData(), &sb) != 0) {
                // Put back already (a rename moves it), or lost: the user's file must be there.
                if (errno != ENOENT || ::lstat(e.dst.constData(), &sb) != 0 || SmFl(sb, e.dev, e.ino)) ok = false;
            } else if (e.bakCpy) {
                // A copy goes back through the hidden name, then one rename.
                if (e.bsd.isEmpty() || !CpyOnDsk(e.bak, e.bsd, sb.st_mode & 0777) || ::rename(e.bsd.constData(), e.dst.constData()) != 0) {
                    if (!e.bsd.isEmpty()) ::unlink(e.bsd.constData());
                    ok = false;
                }
            } else if (::rename(e.bak.constData(), e.dst.constData()) != 0) {
                // Where the user's file still holds its place, bak is its second name: nothing
                // moves (a rename of one file onto itself).
                ok = false;
            }
        } else if (::lstat(e.dst.constData(), &sb) == 0 && SmFl(sb, e.dev, e.ino)) {
            // A free place the import filled: only the file it put there goes.
            if (::unlink(e.dst.constData()) != 0) ok = false;
        }
        if (e.str) {
            // A log of the archive's store must never be read into the user's.
            for (const char* x : {"-wal", "-shm"}) {
                const QByteArray l = e.dst + x;
                if (::unlink(l.constData()) != 0 && errno != ENOENT) ok = false;
            }
        }
    }
    for (const QByteArray& d : dirs) FsyncPth(d, true);
    return ok;
}

bool CImpJrnl::Rm(int tmp)
{
    ::unlinkat(tmp, kTmpNme, 0);
    if (::unlinkat(tmp, kNme, 0) != 0 && errno != ENOENT) return false;
    return ::fsync(tmp) == 0;
}

bool CImpJrnl::CpyOnDsk(const QByteArray& src, const QByteArray& dst, unsigned md)
{
    const int in = ::open(src.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(dst.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, md);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = ::fchmod(out, md) == 0;
    std::vector<char> buf(1 << 16);
    while (ok) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = WrAll(out, buf.data(), std::size_t(n));
    }
    ok = ok && ::fsync(out) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

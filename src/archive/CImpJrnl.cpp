#include "CImpJrnl.h"

#include <QList>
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

// Where a roll-back moves the files the import put in free places, in "Temp".
const char kAddNme[] = "add";

// Whether s is the name of one entry of a folder: not empty, no slash, not "." or "..".
bool IsNm(const QByteArray& s) { return !s.isEmpty() && !s.contains('/') && !s.contains('\0') && s != "." && s != ".."; }

// The part of p below the folder dir (given with its slash) when each of its steps is a name;
// else empty.
QByteArray Blw(const QByteArray& p, const QByteArray& dir)
{
    if (dir.isEmpty() || !p.startsWith(dir) || p.size() == dir.size()) return {};
    const QByteArray r = p.mid(dir.size());
    for (const QByteArray& s : r.split('/'))
        if (!IsNm(s)) return {};
    return r;
}

// Whether the folders of a path below "Temp" are folders, not links that lead elsewhere; each
// folder looked at once.
class CDirChk {
public:
    explicit CDirChk(QByteArray tmp) : m_tmp(std::move(tmp)) {}
    bool Ok(const QByteArray& pth)
    {
        qsizetype at = m_tmp.size();
        for (qsizetype cut = pth.indexOf('/', at); cut >= 0; cut = pth.indexOf('/', cut + 1)) {
            const QByteArray d = pth.left(cut);
            if (m_ok.contains(d)) continue;
            struct stat sb {};
            if (::lstat(d.constData(), &sb) == 0 ? !S_ISDIR(sb.st_mode) : errno != ENOENT) return false;
            m_ok.insert(d);
        }
        return true;
    }

private:
    const QByteArray m_tmp;
    QSet<QByteArray> m_ok;
};

// Why an entry names a path an import of plcs never writes; null when it names none: its place
// lies directly in one of the folders; what takes it, the unpacked file in "Temp" or the
// hidden name beside it; its backup, the place's own below "Temp/bak"; the store's logs only
// beside the store.
const char* Vld(const CImpJrnl::CPlcs& plcs, const CImpJrnl::CEnt& e, CDirChk& dirs)
{
    const qsizetype cut = e.dst.lastIndexOf('/') + 1;
    const QByteArray dir = e.dst.left(cut);
    const QByteArray nme = e.dst.mid(cut);
    if (!IsNm(nme) || (dir != plcs.prg && dir != plcs.wrk && dir != plcs.pgs)) return "a place outside the program's folders";
    if (!e.bsd.isEmpty()) {
        const qsizetype bc = e.bsd.lastIndexOf('/') + 1;
        const QByteArray bn = e.bsd.mid(bc);
        if (e.bsd.left(bc) != dir || !IsNm(bn) || !bn.startsWith('.') || !bn.endsWith(".tlnew") || bn == nme)
            return "a hidden name not beside its place";
    }
    if (e.frm != e.bsd && (Blw(e.frm, plcs.tmp).isEmpty() || !dirs.Ok(e.frm))) return "a file to take the place from outside Temp";
    if (!e.bak.isEmpty() && (e.bak != CImpJrnl::BakPth(plcs, e.dst) || !dirs.Ok(e.bak))) return "a backup not kept under its name in Temp";
    if (e.str && (dir != plcs.wrk || nme.compare(plcs.str, Qt::CaseInsensitive) != 0)) return "a store that is not the working folder's";
    return nullptr;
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
    if (!ok) {
        // The caller names the failure's error.
        const int err = errno;
        ::unlinkat(tmp, kTmpNme, 0);
        errno = err;
    }
    return ok;
}

int CImpJrnl::Rd(int tmp, const CPlcs& plcs, CImpJrnl& out, QByteArray* why)
{
    out = {};
    const auto bad = [&](const char* w, const QByteArray& pth = {}) {
        if (why) *why = pth.isEmpty() ? QByteArray(w) : QByteArray(w) + " -- " + pth;
        out = {};
        return -1;
    };
    const int fd = ::openat(tmp, kNme, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : bad("it cannot be opened");
    std::string b;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return bad("it cannot be read");
        }
        if (n == 0) break;
        b.append(buf, std::size_t(n));
    }
    ::close(fd);
    const std::size_t mgc = std::strlen(kMgc);
    if (b.size() < mgc + 24 || b.compare(0, mgc, kMgc) != 0) return bad("it is cut short or not a journal");
    std::size_t end = b.size() - 8;
    quint64 sm = 0;
    if (!GtU64(b, end, sm) || sm != Sm(b.data(), b.size() - 8)) return bad("its checksum does not match");
    b.resize(b.size() - 8);
    std::size_t at = mgc;
    quint64 stg = 0;
    quint64 n = 0;
    if (!GtU64(b, at, stg) || !GtU64(b, at, n) || (stg != 1 && stg != 2)) return bad("its stage is none");
    out.stg = int(stg);
    CDirChk dirs(plcs.tmp);
    for (quint64 i = 0; i < n; ++i) {
        CEnt e;
        quint64 flgs = 0;
        if (!GtU64(b, at, flgs) || !GtU64(b, at, e.dev) || !GtU64(b, at, e.ino) || !GtStr(b, at, e.dst) || !GtStr(b, at, e.frm) ||
            !GtStr(b, at, e.bak) || !GtStr(b, at, e.bsd) || e.dst.isEmpty())
            return bad("an entry is cut short");
        e.bakCpy = flgs & 1;
        e.str = flgs & 2;
        if (const char* w = Vld(plcs, e, dirs)) return bad(w, e.dst);
        out.ents.push_back(std::move(e));
    }
    if (at != b.size()) return bad("it holds more than its entries");
    return 1;
}

QByteArray CImpJrnl::BakPth(const CPlcs& plcs, const QByteArray& dst)
{
    const qsizetype cut = dst.lastIndexOf('/') + 1;
    const QByteArray dir = dst.left(cut);
    const QByteArray nme = dst.mid(cut);
    if (!IsNm(nme)) return {};
    QByteArray rel;
    // The working folder first: a program folder that is the working folder too is one place.
    if (dir == plcs.wrk)
        rel = QByteArray(kBakWrk) + '/';
    else if (dir == plcs.pgs && !Blw(plcs.pgs.chopped(1), plcs.wrk).isEmpty())
        rel = QByteArray(kBakWrk) + '/' + plcs.pgs.mid(plcs.wrk.size());
    else if (dir == plcs.prg)
        rel = QByteArray(kBakPrg) + '/';
    else
        return {};
    return plcs.tmp + kBakNme + '/' + rel + nme;
}

bool CImpJrnl::MkBakDirs(const CPlcs& plcs, const QByteArray& bak)
{
    const QByteArray rel = Blw(bak, plcs.tmp);
    if (rel.isEmpty()) {
        errno = EINVAL;
        return false;
    }
    QByteArray dir = plcs.tmp;
    const QList<QByteArray> stps = rel.split('/');
    for (qsizetype i = 0; i + 1 < stps.size(); ++i) {
        dir += stps[i];
        if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return false;
        dir += '/';
    }
    return true;
}

bool CImpJrnl::Rlbck(int tmp, const CRnm& rnm, std::atomic<std::size_t>* dn, CFlt* flt) const
{
    bool ok = true;
    const auto fl = [&](const QByteArray& pth) {
        if (ok && flt) *flt = {pth, errno};
        ok = false;
    };
    QSet<QByteArray> dirs;
    bool addDir = false;
    std::size_t k = ents.size();
    for (auto it = ents.rbegin(); it != ents.rend(); ++it) {
        const CEnt& e = *it;
        --k;
        const struct CDn {
            std::atomic<std::size_t>* dn;
            ~CDn()
            {
                if (dn) dn->fetch_add(1, std::memory_order_relaxed);
            }
        } cnt{dn};
        // The hidden copy beside the place, whatever it was made for.
        if (!e.bsd.isEmpty() && ::unlink(e.bsd.constData()) != 0 && errno != ENOENT) fl(e.bsd);
        if (stg < 2) continue;  // no file of the user's changed before stage 2
        dirs.insert(DirOf(e.dst));
        struct stat db {};
        const bool hs = ::lstat(e.dst.constData(), &db) == 0;
        if (!hs && errno != ENOENT) {
            fl(e.dst);
            continue;
        }
        // The import's file holds the place.
        const bool imp = hs && S_ISREG(db.st_mode) && SmFl(db, e.dev, e.ino);
        if (!e.bak.isEmpty()) {
            struct stat bb {};
            if (::lstat(e.bak.constData(), &bb) != 0) {
                // Put back already by a rename, or lost: the user's file must hold its place.
                if (errno != ENOENT || !hs || imp) fl(e.bak);
            } else if (hs && !imp) {
                // The user's file holds its place: the import's never took it, or has traded
                // places with it already (bak is then the import's file, or the user's file's
                // second name).
            } else if (e.bakCpy) {
                // A copy goes back through the hidden name, then one rename.
                if (e.bsd.isEmpty() || !CpyOnDsk(e.bak, e.bsd, bb.st_mode & 0777) || ::rename(e.bsd.constData(), e.dst.constData()) != 0) {
                    fl(e.dst);
                    if (!e.bsd.isEmpty()) ::unlink(e.bsd.constData());
                }
            } else if (!hs) {
                if (::rename(e.bak.constData(), e.dst.constData()) != 0) fl(e.dst);
            } else if (rnm(AT_FDCWD, e.bak.constData(), AT_FDCWD, e.dst.constData(), RENAME_EXCHANGE) != 0) {
                // A file system without the exchange: the backup's rename frees the import's
                // file where it stands.
                if ((errno != EINVAL && errno != ENOSYS) || ::rename(e.bak.constData(), e.dst.constData()) != 0) fl(e.dst);
            }
        } else if (imp) {
            // A free place the import filled: only the file it put there goes, into "Temp";
            // where "Temp" lies on another file system, it is removed here.
            if (!addDir && ::mkdirat(tmp, kAddNme, 0700) != 0 && errno != EEXIST) {
                fl(e.dst);
                continue;
            }
            addDir = true;
            const std::string to = std::string(kAddNme) + '/' + std::to_string(k);
            if (::renameat(AT_FDCWD, e.dst.constData(), tmp, to.c_str()) != 0 && (errno != EXDEV || ::unlink(e.dst.constData()) != 0))
                fl(e.dst);
        }
        if (e.str) {
            // A log of the archive's store must never be read into the user's.
            for (const char* x : {"-wal", "-shm"}) {
                const QByteArray l = e.dst + x;
                if (::unlink(l.constData()) != 0 && errno != ENOENT) fl(l);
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
    const int err = errno;
    ::close(in);
    errno = err;
    return ok;
}

// The settings archive's zip library over libzip. Writing goes through libzip's own temporary
// file, renamed over the archive only when it is complete; reading is ours, so that what an
// archive may write is decided here: names confined to the extraction folder, no links, and
// limits counted on the bytes actually written.
#include "QvZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define QVZIP_EXPORT __attribute__((visibility("default")))

namespace {

// Entries whose names end in the suffix (lower case), or lie below the folder, may write
// this much.
struct KindLimit {
    std::string suffix;
    long long bytes = 0;
};

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

struct Limits {
    long long entries = QVZIP_MAX_ENTRIES;
    long long entryBytes = QVZIP_MAX_ENTRY_BYTES;
    long long totalBytes = QVZIP_MAX_TOTAL_BYTES;
    std::vector<KindLimit> kinds;
    std::vector<KindLimit> folders;  // suffix holds the folder with its '/'
    int depth = QVZIP_MAX_DEPTH;
    int nameBytes = QVZIP_MAX_NAME_BYTES;
    long long ratio = 0;  // off
    long long allowance = 0;  // what all entries may write past their ratio
    long long diskBytes = 0;  // off
    long long block = 0;
    long long dirEntry = 0;
    long long files = 0;

    long long entryLimit(const std::string& name) const
    {
        const std::string lw = lower(name);
        long long lim = entryBytes;
        std::size_t best = 0;
        for (const KindLimit& f : folders)
            if (f.suffix.size() > best && lw.compare(0, f.suffix.size(), f.suffix) == 0) {
                best = f.suffix.size();
                lim = f.bytes;
            }
        if (best) return lim;
        for (const KindLimit& k : kinds)
            if (k.suffix.size() > best && lw.size() >= k.suffix.size() &&
                lw.compare(lw.size() - k.suffix.size(), k.suffix.size(), k.suffix) == 0) {
                best = k.suffix.size();
                lim = k.bytes;
            }
        return lim;
    }
};

// The state the callers set between calls; one per process, as the entry points carry none.
struct State {
    std::mutex mtx;
    QString folder;     // archive folder, or the base folder of the next add
    QString name;       // archive file name
    QString extn;
    QString extractTo;  // extraction folder
    QString archive;    // the path of the archive being written
    zip_t* za = nullptr;
    bool created = false;  // the archive file was made empty for this write
    int added = 0;
    Limits limits;
    qvZipExtractCheckFn check = nullptr;
    void* checkCtx = nullptr;
    qvZipCancelFn cancel = nullptr;  // asked while an archive is written
    void* cancelCtx = nullptr;
    int lastErr = QVZIP_ERR_NONE;
    int sysErr = 0;
    std::string lastName;  // the entry the last extraction failed on
    // After an extraction: each written entry's room left within its ratio, and what is left
    // of the allowance.
    std::map<std::string, long long> room;
    long long allowanceLeft = 0;
};

State& st()
{
    static State s;
    return s;
}

QString text(const char* p, int len)
{
    if (!p) return {};
    const QByteArray b = len > 0 ? QByteArray(p, int(::strnlen(p, std::size_t(len)))) : QByteArray(p);
    return QFile::decodeName(b);
}

QByteArray fsName(const QString& s) { return QFile::encodeName(s); }

QString joined(const QString& dir, const QString& name)
{
    if (dir.isEmpty()) return name;
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

int fill(const QString& s, char* buf, int size)
{
    if (!buf || size <= 0) return 0;
    const QByteArray b = QFile::encodeName(s);
    if (b.size() >= size) {
        buf[0] = '\0';
        return 0;
    }
    std::memcpy(buf, b.constData(), std::size_t(b.size()) + 1);
    return 1;
}

// An entry name that stays inside the extraction folder: relative, '/' separated, no "."
// or ".." component, no drive, no backslash, no control character; no deeper and no longer
// than the shape allows.
bool safeName(const std::string& n, int maxDepth = QVZIP_MAX_DEPTH, int maxBytes = QVZIP_MAX_NAME_BYTES)
{
    if (n.empty() || n.front() == '/' || n.size() > std::size_t(maxBytes)) return false;
    if (n.size() >= 2 && n[1] == ':') return false;
    for (const unsigned char c : n)
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    std::size_t b = 0;
    int depth = 0;
    while (b < n.size()) {
        std::size_t e = n.find('/', b);
        if (e == std::string::npos) e = n.size();
        const std::string comp = n.substr(b, e - b);
        if (comp.empty() && e != n.size() - 1 && e != n.size()) return false;  // "a//b"
        if (comp == "." || comp == ".." || comp.size() > QVZIP_MAX_COMPONENT_BYTES) return false;
        if (!comp.empty() && ++depth > maxDepth) return false;
        b = e + 1;
    }
    return true;
}

// Undoes an extraction that was refused: every file and folder it made, newest first.
class Written {
public:
    explicit Written(int root) : m_root(root) {}
    ~Written()
    {
        if (m_keep) return;
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            ::unlinkat(m_root, it->first.c_str(), it->second ? AT_REMOVEDIR : 0);
    }
    Written(const Written&) = delete;
    Written& operator=(const Written&) = delete;
    void add(const std::string& rel, bool dir) { m_items.emplace_back(rel, dir); }
    void keep() { m_keep = true; }

private:
    int m_root;
    std::vector<std::pair<std::string, bool>> m_items;
    bool m_keep = false;
};

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_fd = o.m_fd;
            o.m_fd = -1;
        }
        return *this;
    }
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

struct Archive {
    zip_t* za = nullptr;
    ~Archive()
    {
        if (za) zip_discard(za);
    }
};

struct Entry {
    std::string name;
    bool dir = false;
    zip_uint64_t idx = 0;
    long long declared = 0;  // the size the archive claims
    long long limit = 0;     // what the entry may write
    long long byRatio = 0;   // what it may write before it draws on the allowance
};

// a * b, or LLONG_MAX where that is more.
long long satMul(long long a, long long b)
{
    return (a > 0 && b > 0 && a > LLONG_MAX / b) ? LLONG_MAX : a * b;
}

// Opens (making it when missing) the folder rel below root, one component at a time, never
// through a link; records what it made.
Fd openDir(int root, const std::string& rel, Written& wr)
{
    Fd cur(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    std::string path;
    std::size_t b = 0;
    while (b < rel.size() && cur.get() >= 0) {
        std::size_t e = rel.find('/', b);
        if (e == std::string::npos) e = rel.size();
        const std::string comp = rel.substr(b, e - b);
        b = e + 1;
        if (comp.empty()) continue;
        path += (path.empty() ? "" : "/") + comp;
        if (::mkdirat(cur.get(), comp.c_str(), 0700) == 0)
            wr.add(path, true);
        else if (errno != EEXIST)
            return Fd();
        cur = Fd(::openat(cur.get(), comp.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return cur;
}

std::uint64_t le(const unsigned char* p, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Reads len bytes at off; false when the file has fewer.
bool readAt(int fd, long long off, unsigned char* p, std::size_t len)
{
    std::size_t got = 0;
    while (got < len) {
        const ssize_t r = ::pread(fd, p + got, len - got, off + (long long)(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += std::size_t(r);
    }
    return true;
}

// The most entries any end record of the archive claims (its 64-bit record where it has one),
// read from the file's tail before the directory is: an archive that names too many is refused
// before they cost any memory. -1 when no end record is found (the archive is then left to the
// reader to refuse).
long long claimedEntries(int fd, long long size)
{
    constexpr long long kEnd = 22;
    const long long tail = std::min<long long>(size, kEnd + 0xFFFF + 20);
    std::vector<unsigned char> b(static_cast<std::size_t>(tail));
    if (tail < kEnd || !readAt(fd, size - tail, b.data(), b.size())) return -1;
    long long most = -1;
    for (long long i = tail - kEnd; i >= 0; --i) {
        const unsigned char* e = b.data() + i;
        if (le(e, 4) != 0x06054b50u || i + kEnd + (long long)(le(e + 20, 2)) > tail) continue;
        long long n = (long long)(le(e + 10, 2));
        if (n == 0xFFFF && i >= 20 && le(e - 20, 4) == 0x07064b50u) {
            // The 64-bit end record, where the locator before this one points.
            unsigned char z[40];
            const std::uint64_t at = le(e - 20 + 8, 8);
            if (at < std::uint64_t(size) && readAt(fd, (long long)(at), z, sizeof z) && le(z, 4) == 0x06064b50u) {
                const std::uint64_t n64 = le(z + 32, 8);
                n = n64 > std::uint64_t(LLONG_MAX) ? LLONG_MAX : (long long)(n64);
            }
        }
        most = std::max(most, n);
    }
    return most;
}

int extract(State& s)
{
    const std::string* at = nullptr;  // the entry being looked at
    const auto fail = [&](int code, int sys = 0) {
        s.lastErr = code;
        s.sysErr = sys;
        s.lastName = at ? *at : std::string();
        return 0;
    };
    s.lastErr = QVZIP_ERR_NONE;
    s.sysErr = 0;
    s.lastName.clear();
    if (s.folder.isEmpty() || s.name.isEmpty() || s.extractTo.isEmpty()) return fail(QVZIP_ERR_READ);
    const QByteArray zipPath = fsName(joined(s.folder, s.name));
    struct stat zsb {};
    if (::lstat(zipPath.constData(), &zsb) != 0 || !S_ISREG(zsb.st_mode)) return fail(QVZIP_ERR_READ, errno);
    {
        const Fd zf(::open(zipPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (zf.get() < 0) return fail(QVZIP_ERR_READ, errno);
        if (claimedEntries(zf.get(), (long long)(zsb.st_size)) > s.limits.entries) return fail(QVZIP_ERR_ENTRIES);
    }
    int err = 0;
    Archive ar;
    ar.za = zip_open(zipPath.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!ar.za) return fail(QVZIP_ERR_READ);
    const zip_int64_t n = zip_get_num_entries(ar.za, 0);
    if (n < 0) return fail(QVZIP_ERR_READ);
    if (n > s.limits.entries) return fail(QVZIP_ERR_ENTRIES);

    // Every name, kind and declared size is checked before anything is written.
    std::vector<Entry> entries;
    entries.reserve(std::size_t(n));
    long long declaredTotal = 0;
    long long compTotal = 0;
    long long pastRatio = 0;  // what the declared sizes draw on the allowance
    for (zip_uint64_t i = 0; i < zip_uint64_t(n); ++i) {
        at = nullptr;
        const char* nm = zip_get_name(ar.za, i, ZIP_FL_ENC_RAW);
        if (!nm) return fail(QVZIP_ERR_READ);
        Entry e;
        e.name = nm;
        e.idx = i;
        at = &e.name;
        if (!safeName(e.name, s.limits.depth, s.limits.nameBytes)) return fail(QVZIP_ERR_NAME);
        e.dir = e.name.back() == '/';
        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        if (zip_file_get_external_attributes(ar.za, i, 0, &opsys, &attr) != 0) return fail(QVZIP_ERR_READ);
        if (opsys == ZIP_OPSYS_UNIX) {
            const mode_t mode = mode_t(attr >> 16);
            const mode_t kind = mode & S_IFMT;
            if (kind != 0 && kind != S_IFREG && kind != S_IFDIR) return fail(QVZIP_ERR_KIND);  // links, devices, pipes
            if (kind == S_IFDIR) e.dir = true;
        }
        zip_stat_t zs;
        zip_stat_init(&zs);
        if (zip_stat_index(ar.za, i, 0, &zs) != 0) return fail(QVZIP_ERR_READ);
        if ((zs.valid & ZIP_STAT_ENCRYPTION_METHOD) && zs.encryption_method != ZIP_EM_NONE) return fail(QVZIP_ERR_KIND);
        if (!(zs.valid & ZIP_STAT_SIZE) || !(zs.valid & ZIP_STAT_COMP_SIZE)) return fail(QVZIP_ERR_READ);
        // Compressed bytes the archive file cannot hold are bytes that two entries share.
        if (zs.comp_size > zip_uint64_t(zsb.st_size)) return fail(QVZIP_ERR_DATA);
        compTotal += (long long)(zs.comp_size);
        if (compTotal > (long long)(zsb.st_size)) return fail(QVZIP_ERR_DATA);
        if (zs.size > zip_uint64_t(s.limits.totalBytes)) return fail(QVZIP_ERR_TOTAL);
        e.declared = (long long)(zs.size);
        if (e.declared > s.limits.entryLimit(e.name)) return fail(QVZIP_ERR_ENTRY_SIZE);
        e.limit = e.declared;
        declaredTotal += e.declared;
        if (declaredTotal > s.limits.totalBytes) return fail(QVZIP_ERR_TOTAL);
        e.byRatio = s.limits.ratio > 0 ? satMul((long long)(zs.comp_size), s.limits.ratio) : LLONG_MAX;
        if (e.declared > e.byRatio) {
            pastRatio += e.declared - e.byRatio;
            if (pastRatio > s.limits.allowance) return fail(QVZIP_ERR_RATIO);
        }
        entries.push_back(std::move(e));
    }
    at = nullptr;
    if (s.limits.diskBytes > 0) {
        // Every file in whole blocks and a directory entry, every folder a block and an entry,
        // also the folders the names only imply.
        const long long blk = std::max(1LL, s.limits.block);
        // A directory entry: its fixed part and the name's bytes.
        const auto dent = [&](const std::string& path) {
            const std::size_t c = path.rfind('/');
            return s.limits.dirEntry + (long long)(c == std::string::npos ? path.size() : path.size() - c - 1);
        };
        std::set<std::string> dirs;
        long long disk = 0;
        long long made = 0;
        for (const Entry& e : entries) {
            at = &e.name;
            std::size_t cut = e.name.find('/');
            while (cut != std::string::npos && cut + 1 < e.name.size()) {
                if (dirs.insert(e.name.substr(0, cut)).second) {
                    disk += blk + dent(e.name.substr(0, cut));
                    ++made;
                }
                cut = e.name.find('/', cut + 1);
            }
            if (e.dir) {
                std::string d = e.name;
                while (!d.empty() && d.back() == '/') d.pop_back();
                if (dirs.insert(d).second) {
                    disk += blk + dent(d);
                    ++made;
                }
                continue;
            }
            disk += satMul((e.declared + blk - 1) / blk, blk) + dent(e.name);
            ++made;
            if (s.limits.files > 0 && made > s.limits.files) return fail(QVZIP_ERR_FILES);
            if (disk > s.limits.diskBytes) return fail(QVZIP_ERR_DISK);
        }
        at = nullptr;
        if (s.limits.files > 0 && made > s.limits.files) return fail(QVZIP_ERR_FILES);
        if (disk > s.limits.diskBytes) return fail(QVZIP_ERR_DISK);
    }
    s.room.clear();

    Fd root(::open(fsName(s.extractTo).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (root.get() < 0) return fail(QVZIP_ERR_WRITE, errno);
    Written wr(root.get());
    long long total = 0;
    long long drawn = 0;  // what the entries written so far took of the allowance
    std::vector<char> buf(64 * 1024);
    // The folder of the last file written, kept open for the next of the same folder.
    std::string lastParent;
    Fd lastDir;
    for (const Entry& e : entries) {
        at = &e.name;
        if (e.dir) {
            if (openDir(root.get(), e.name, wr).get() < 0) return fail(QVZIP_ERR_WRITE, errno);
            continue;
        }
        int mode = 1;
        if (s.check) {
            mode = s.check(s.checkCtx, e.name.c_str(), e.declared, nullptr, 0);
            if (mode != 1 && mode != 2) return fail(QVZIP_ERR_CHECK);
        }
        Fd out;
        if (mode == 1) {
            const std::size_t cut = e.name.rfind('/');
            const std::string parent = cut == std::string::npos ? std::string() : e.name.substr(0, cut);
            if (lastDir.get() < 0 || parent != lastParent) {
                lastDir = openDir(root.get(), parent, wr);
                lastParent = parent;
            }
            if (lastDir.get() < 0) return fail(QVZIP_ERR_WRITE, errno);
            const std::string leaf = cut == std::string::npos ? e.name : e.name.substr(cut + 1);
            out = Fd(::openat(lastDir.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (out.get() < 0) return fail(QVZIP_ERR_WRITE, errno);
            wr.add(e.name, false);
        }
        zip_file_t* zf = zip_fopen_index(ar.za, e.idx, 0);
        if (!zf) return fail(QVZIP_ERR_DATA);
        long long written = 0;
        int why = QVZIP_ERR_NONE;
        int sys = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
            if (got < 0) {
                why = QVZIP_ERR_DATA;  // damaged bytes, or a checksum that does not match them
                break;
            }
            if (got == 0) break;
            written += got;
            total += got;
            // An entry that writes more than it declared is a bomb whose header lies.
            if (written > e.limit || total > declaredTotal) {
                why = QVZIP_ERR_DATA;
                break;
            }
            // The ratio once more, on the bytes themselves.
            if (written > e.byRatio && drawn + (written - e.byRatio) > s.limits.allowance) {
                why = QVZIP_ERR_RATIO;
                break;
            }
            if (s.check && s.check(s.checkCtx, e.name.c_str(), e.declared, buf.data(), got) != 1) {
                why = QVZIP_ERR_CHECK;
                break;
            }
            const char* p = buf.data();
            zip_int64_t left = mode == 1 ? got : 0;
            while (left > 0) {
                const ssize_t w = ::write(out.get(), p, std::size_t(left));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    why = QVZIP_ERR_WRITE;
                    sys = w < 0 ? errno : ENOSPC;
                    break;
                }
                p += w;
                left -= w;
            }
            if (why) break;
        }
        if (zip_fclose(zf) != 0 && !why) why = QVZIP_ERR_DATA;
        if (!why && written != e.declared) why = QVZIP_ERR_DATA;
        if (!why && s.check && s.check(s.checkCtx, e.name.c_str(), e.declared, nullptr, -1) != 1) why = QVZIP_ERR_CHECK;
        if (why) return fail(why, sys);
        if (written > e.byRatio) drawn += written - e.byRatio;
        if (mode == 1) s.room[e.name] = e.byRatio == LLONG_MAX ? LLONG_MAX : std::max(0LL, e.byRatio - written);
    }
    s.allowanceLeft = s.limits.ratio > 0 ? s.limits.allowance - drawn : LLONG_MAX;
    wr.keep();
    return 1;
}

int initialize(State& s)
{
    s.lastErr = QVZIP_ERR_WRITE;
    s.sysErr = 0;
    if (s.za || s.name.isEmpty()) return 0;
    const QString path = joined(s.folder, s.name);
    const QByteArray fp = fsName(path);
    struct stat sb {};
    s.created = false;
    if (::lstat(fp.constData(), &sb) == 0) {
        // An archive holds candidates' data: an older one of the name is made private too,
        // and libzip's temporary file takes the mode of the file it replaces.
        if (!S_ISREG(sb.st_mode) || ::chmod(fp.constData(), 0600) != 0) {
            s.sysErr = errno;
            return 0;
        }
    } else {
        const int fd = ::open(fp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            s.sysErr = errno;
            return 0;
        }
        ::close(fd);
        s.created = true;
    }
    int err = 0;
    s.za = zip_open(fp.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!s.za) {
        if (s.created) ::unlink(fp.constData());
        return 0;
    }
    s.archive = path;
    s.added = 0;
    s.lastErr = QVZIP_ERR_NONE;
    return 1;
}

// The path's bytes as they are: a name that is no UTF-8 survives no round trip through a
// QString.
// A name as libzip spells it in UTF-8 when it compares names: strict UTF-8 as it is, another
// by its guess (CP437 where its UTF-8 test fails). Asked of a scratch archive in memory.
std::string spelled(const QByteArray& entry, zip_flags_t enc)
{
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    if (!mem) return {};
    zip_t* t = zip_open_from_source(mem, ZIP_TRUNCATE, nullptr);
    if (!t) {
        zip_source_free(mem);
        return {};
    }
    std::string out;
    zip_source_t* e = zip_source_buffer(t, nullptr, 0, 0);
    if (e && zip_file_add(t, entry.constData(), e, enc) >= 0) {
        if (const char* n = zip_get_name(t, 0, 0)) out = n;
    } else if (e) {
        zip_source_free(e);
    }
    zip_discard(t);
    return out;
}

int addFile(State& s, const QByteArray& file)
{
    s.lastName.clear();
    s.sysErr = 0;
    s.lastErr = QVZIP_ERR_WRITE;
    if (!s.za || file.isEmpty()) return 0;
    QByteArray fp = file;
    if (!fp.startsWith('/')) fp = fsName(QDir::currentPath()) + '/' + fp;
    QByteArray base = fsName(s.folder);
    if (!base.endsWith('/')) base += '/';
    s.lastErr = QVZIP_ERR_NAME;
    if (!fp.startsWith(base)) return 0;
    const QByteArray entry = fp.mid(base.size());
    // safeName refuses "." and ".." anywhere, so the entry stays below the base.
    if (entry.isEmpty() || !safeName(entry.toStdString())) return 0;
    struct stat sb {};
    if (::lstat(fp.constData(), &sb) != 0) {
        s.lastErr = QVZIP_ERR_READ;
        s.sysErr = errno;
        return 0;
    }
    s.lastErr = QVZIP_ERR_KIND;
    if (!S_ISREG(sb.st_mode)) return 0;
    s.lastErr = QVZIP_ERR_READ;
    zip_source_t* src = zip_source_file(s.za, fp.constData(), 0, -1);
    if (!src) {
        s.sysErr = zip_error_code_system(zip_get_error(s.za));
        zip_error_clear(s.za);
        return 0;
    }
    // A name that is strict UTF-8 carries the archive's UTF-8 mark. Any other keeps its bytes
    // under libzip's own guess: unmarked where its UTF-8 test fails (Latin-1), marked where
    // that looser test passes (the UTF-8 form of a UTF-16 surrogate, ED A0 80), for which it
    // refuses a CP437 claim. The reader takes names as their bytes either way.
    const bool utf8 = QString::fromUtf8(entry).toUtf8() == entry;
    const zip_flags_t enc = utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
    const zip_int64_t idx = zip_file_add(s.za, entry.constData(), src, enc);
    if (idx < 0) {
        zip_source_free(src);
        if (zip_error_code_zip(zip_get_error(s.za)) == ZIP_ER_EXISTS) {
            // Two names the readers take for one: the box names the entry it would meet.
            s.lastErr = QVZIP_ERR_EXISTS;
            const std::string sp = spelled(entry, enc);
            const zip_int64_t n = zip_get_num_entries(s.za, 0);
            for (zip_int64_t j = 0; j < n && !sp.empty(); ++j) {
                const char* other = zip_get_name(s.za, zip_uint64_t(j), 0);
                if (other && sp == other) {
                    if (const char* raw = zip_get_name(s.za, zip_uint64_t(j), ZIP_FL_ENC_RAW)) s.lastName = raw;
                    break;
                }
            }
        } else {
            s.lastErr = QVZIP_ERR_WRITE;
        }
        zip_error_clear(s.za);
        return 0;
    }
    // Entries carry no more than read and write for the user.
    zip_file_set_external_attributes(s.za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | 0600) << 16);
    ++s.added;
    s.lastErr = QVZIP_ERR_NONE;
    return 1;
}

int askCancel(zip_t*, void* ud)
{
    const auto* s = static_cast<const State*>(ud);
    return s->cancel && s->cancel(s->cancelCtx) != 0 ? 1 : 0;
}

// Writes the archive za, asking the cancel question as it goes; on a failure lastErr and
// sysErr say why and za is discarded.
bool closeArchive(State& s, zip_t* za)
{
    if (s.cancel) zip_register_cancel_callback_with_state(za, &askCancel, nullptr, &s);
    if (zip_close(za) == 0) return true;
    zip_error_t* e = zip_get_error(za);
    if (zip_error_code_zip(e) == ZIP_ER_CANCELLED)
        s.lastErr = QVZIP_ERR_CANCELLED;
    else if (zip_error_system_type(e) == ZIP_ET_SYS)
        s.sysErr = zip_error_code_system(e);
    zip_discard(za);
    return false;
}

int storePastRatio(State& s, long long ratio)
{
    s.lastErr = QVZIP_ERR_READ;
    s.sysErr = 0;
    if (s.za || s.folder.isEmpty() || s.name.isEmpty() || ratio <= 0) return -1;
    const QByteArray fp = fsName(joined(s.folder, s.name));
    int err = 0;
    zip_t* za = zip_open(fp.constData(), 0, &err);
    if (!za) return -1;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    int stored = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t zs;
        zip_stat_init(&zs);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &zs) != 0 || !(zs.valid & ZIP_STAT_SIZE) || !(zs.valid & ZIP_STAT_COMP_SIZE)) {
            zip_discard(za);
            return -1;
        }
        if (zs.size <= zip_uint64_t(satMul((long long)(zs.comp_size), ratio))) continue;
        if (zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0) != 0) {
            zip_discard(za);
            return -1;
        }
        ++stored;
    }
    if (stored == 0) {
        zip_discard(za);
        s.lastErr = QVZIP_ERR_NONE;
        return 0;
    }
    // libzip writes a new file beside the archive and renames it over it when complete.
    s.lastErr = QVZIP_ERR_WRITE;
    if (!closeArchive(s, za)) return -1;
    ::chmod(fp.constData(), 0600);
    s.lastErr = QVZIP_ERR_NONE;
    return stored;
}

int uninitialize(State& s)
{
    if (!s.za) return 0;
    const QByteArray fp = fsName(s.archive);
    int ok = 0;
    s.lastErr = QVZIP_ERR_WRITE;
    s.sysErr = 0;
    if (s.added == 0) {
        // Nothing to write: an older archive stays as it was.
        zip_discard(s.za);
    } else if (closeArchive(s, s.za)) {
        ok = ::chmod(fp.constData(), 0600) == 0 ? 1 : 0;
    }
    if (ok) s.lastErr = QVZIP_ERR_NONE;
    if (!ok && s.created) ::unlink(fp.constData());
    s.za = nullptr;
    s.created = false;
    s.added = 0;
    return ok;
}

}  // namespace

extern "C" {

QVZIP_EXPORT int qvZipSetFilePath(const char* path, int len)
{
    if (!path) return 0;
    std::lock_guard lk(st().mtx);
    st().folder = text(path, len);
    return 1;
}

QVZIP_EXPORT int qvZipGetFilePath(char* buffer, int size)
{
    std::lock_guard lk(st().mtx);
    return fill(st().folder, buffer, size);
}

QVZIP_EXPORT int qvZipSetFileName(const char* name, int len)
{
    if (!name) return 0;
    std::lock_guard lk(st().mtx);
    st().name = text(name, len);
    return 1;
}

QVZIP_EXPORT int qvZipGetFileName(char* buffer, int size)
{
    std::lock_guard lk(st().mtx);
    return fill(st().name, buffer, size);
}

QVZIP_EXPORT int qvZipSetExtn(const char* extn, int len)
{
    if (!extn) return 0;
    std::lock_guard lk(st().mtx);
    st().extn = text(extn, len);
    return 1;
}

QVZIP_EXPORT int qvZipInitialize(void)
{
    std::lock_guard lk(st().mtx);
    return initialize(st());
}

QVZIP_EXPORT int qvZipAddFile(const char* path, int len, int)
{
    if (!path) return 0;
    std::lock_guard lk(st().mtx);
    return addFile(st(), len > 0 ? QByteArray(path, int(::strnlen(path, std::size_t(len)))) : QByteArray(path));
}

// Every regular file below the folder (links left out), each under its path from the base.
QVZIP_EXPORT int qvZipAddFolderNFiles(const char* folder, int len, int)
{
    if (!folder) return 0;
    std::lock_guard lk(st().mtx);
    QDirIterator it(text(folder, len), QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    int ok = 1;
    while (it.hasNext())
        if (addFile(st(), fsName(it.next())) != 1) ok = 0;
    return ok;
}

QVZIP_EXPORT int qvZipUninitialize(int)
{
    std::lock_guard lk(st().mtx);
    return uninitialize(st());
}

QVZIP_EXPORT int qvZipSetFolderPathToExtract(const char* path, int len)
{
    if (!path) return 0;
    std::lock_guard lk(st().mtx);
    st().extractTo = text(path, len);
    return 1;
}

QVZIP_EXPORT int qvZipExtract(void)
{
    std::lock_guard lk(st().mtx);
    return extract(st());
}

QVZIP_EXPORT int qvZipGetFileCount(void)
{
    std::lock_guard lk(st().mtx);
    if (st().za) return int(zip_get_num_entries(st().za, 0));
    int err = 0;
    Archive ar;
    ar.za = zip_open(fsName(joined(st().folder, st().name)).constData(), ZIP_RDONLY, &err);
    return ar.za ? int(zip_get_num_entries(ar.za, 0)) : -1;
}

QVZIP_EXPORT int qvZipSetExtractLimits(long long entries, long long entryBytes, long long totalBytes)
{
    std::lock_guard lk(st().mtx);
    Limits& l = st().limits;
    if (entries > 0) l.entries = entries;
    if (entryBytes > 0) l.entryBytes = entryBytes;
    if (totalBytes > 0) l.totalBytes = totalBytes;
    return 1;
}

QVZIP_EXPORT int qvZipSetExtractEntryLimit(const char* suffix, int len, long long bytes)
{
    std::lock_guard lk(st().mtx);
    std::vector<KindLimit>& kinds = st().limits.kinds;
    if (!suffix) {
        kinds.clear();
        return 1;
    }
    std::string sfx = len > 0 ? std::string(suffix, ::strnlen(suffix, std::size_t(len))) : std::string(suffix);
    if (sfx.empty() || bytes <= 0) return 0;
    for (char& c : sfx)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (KindLimit& k : kinds)
        if (k.suffix == sfx) {
            k.bytes = bytes;
            return 1;
        }
    kinds.push_back({std::move(sfx), bytes});
    return 1;
}

QVZIP_EXPORT int qvZipSetExtractFolderLimit(const char* folder, int len, long long bytes)
{
    std::lock_guard lk(st().mtx);
    std::vector<KindLimit>& folders = st().limits.folders;
    if (!folder) {
        folders.clear();
        return 1;
    }
    std::string dir = lower(len > 0 ? std::string(folder, ::strnlen(folder, std::size_t(len))) : std::string(folder));
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    if (dir.empty() || bytes <= 0) return 0;
    dir += '/';
    for (KindLimit& f : folders)
        if (f.suffix == dir) {
            f.bytes = bytes;
            return 1;
        }
    folders.push_back({std::move(dir), bytes});
    return 1;
}

QVZIP_EXPORT int qvZipSetExtractCheck(qvZipExtractCheckFn check, void* ctx)
{
    std::lock_guard lk(st().mtx);
    st().check = check;
    st().checkCtx = check ? ctx : nullptr;
    return 1;
}

QVZIP_EXPORT int qvZipSetWriteCancel(qvZipCancelFn cancel, void* ctx)
{
    std::lock_guard lk(st().mtx);
    st().cancel = cancel;
    st().cancelCtx = cancel ? ctx : nullptr;
    return 1;
}

QVZIP_EXPORT int qvZipGetLastError(int* sysErr)
{
    std::lock_guard lk(st().mtx);
    if (sysErr) *sysErr = st().sysErr;
    return st().lastErr;
}

QVZIP_EXPORT int qvZipGetLastErrorName(char* buffer, int size)
{
    std::lock_guard lk(st().mtx);
    const std::string& n = st().lastName;
    if (buffer && size > 0) {
        const std::size_t k = std::min(n.size(), std::size_t(size) - 1);
        std::memcpy(buffer, n.data(), k);
        buffer[k] = '\0';
    }
    return int(std::min<std::size_t>(n.size(), INT_MAX));
}

QVZIP_EXPORT int qvZipSetExtractShape(int depth, int nameBytes)
{
    std::lock_guard lk(st().mtx);
    if (depth > 0) st().limits.depth = depth;
    if (nameBytes > 0) st().limits.nameBytes = nameBytes;
    return 1;
}

QVZIP_EXPORT int qvZipSetExtractDisk(long long bytes, long long block, long long entryBytes, long long files)
{
    std::lock_guard lk(st().mtx);
    Limits& l = st().limits;
    l.diskBytes = bytes > 0 ? bytes : 0;
    l.block = block > 0 ? block : 0;
    l.dirEntry = entryBytes > 0 ? entryBytes : 0;
    l.files = files > 0 ? files : 0;
    return 1;
}

QVZIP_EXPORT int qvZipGetExtractRoom(const char* name, int len, long long* room)
{
    std::lock_guard lk(st().mtx);
    if (room) *room = 0;
    if (!name) return 0;
    const std::string n = len > 0 ? std::string(name, ::strnlen(name, std::size_t(len))) : std::string(name);
    const auto it = st().room.find(n);
    if (it == st().room.end()) return 0;
    if (room) {
        const long long left = std::max(0LL, st().allowanceLeft);
        *room = it->second > LLONG_MAX - left ? LLONG_MAX : it->second + left;
    }
    return 1;
}

QVZIP_EXPORT int qvZipStorePastRatio(long long ratio)
{
    std::lock_guard lk(st().mtx);
    return storePastRatio(st(), ratio);
}

QVZIP_EXPORT int qvZipSetExtractRatio(long long ratio, long long allowanceBytes)
{
    std::lock_guard lk(st().mtx);
    st().limits.ratio = ratio > 0 ? ratio : 0;
    st().limits.allowance = allowanceBytes > 0 ? allowanceBytes : 0;
    return 1;
}

}  // extern "C"

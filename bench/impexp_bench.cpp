// Settings import of archives that would decide its cost. Each import must end (refused or
// imported) within 2 s, write no more than 100 MB and hold no more than 100 MB above the
// memory the process had before it; a refused one leaves the working folder as it was. The
// archives, made on the fly when their row first runs (zeros deflate to a thousandth):
// - settings naming many sections and keys; a list of 2,000 names beside 2,000 files;
// - a 400 MB "ImpExp.ini" in an archive of about 1.4 MB;
// - a saved page of 1 GB of zeros, some ten times past the 100x ratio of its archive;
// - entries 32,000 and 2,100 folders deep;
// - a store of 8.9 GB of zeros (an archive of about 8.7 MB);
// - the program's own store followed by 8.9 GB of zeros, and followed by zeros up to 1.9 GB,
//   inside the store's size limit;
// - a mail store whose index and body file are its writer's header and signature, each
//   followed by 4 GB of zeros (inside the size limit of a mail store's file);
// - a mail store whose body file is followed by 1 GB of zeros, beside a page that does not
//   compress so that the ratio lets it by: its check refuses it as it streams;
// - a store of 2 GiB of zeros in a folder "work" (the list folder is "WORK"), no store to the
//   import but an entry all the same;
// - the program's own store grown by some 2 GB of rows, the rows deleted again: its header
//   accounts for its size and names the freed pages (built once, on disk);
// - the program's own store followed by zeros up to 2 GiB (the most a store may be), its page
//   count made to cover them;
// - a mail store whose body file holds 1 GiB of zeros in runs each one byte short of 16 MiB,
//   beside an 11 MiB page that does not compress;
// - a saved page of 1 GiB of repeated table rows beside the same page;
// - 400,000 empty entries whose list names each of them in 256 bytes (98 MB), and 1,000,000
//   empty entries, stored uncompressed;
// - a store of the former text order (no contact index) of some 410 MB in 100,000 rows, built
//   once on disk, that expands some hundred times: it is brought to the current form in
//   "Temp" before it takes its place, within what the archive may still write, or refused;
// - stores of the former text order (World::oldFrm): 100,000 contacts with names of 3,800
//   characters, wider than their column, without and with the contact index (refused before
//   anything costly); 400,000 contacts within their columns, once with two saved sets' names
//   that the store's order reads as one (refused, naming them) and once as the program could
//   have written it (imported, its preparation timed);
// - 50,000 saved pages of one byte each where the working folder's disk has 200 MB free: they
//   take some 205 MB of blocks.
// Every row starts from the same working folder, one that Export and Import accept. The
// counters: the bytes the import wrote (MB_written), the peak growth of the used space of the
// working folder's disk (disk_peak_MB, sampled), its peak above the memory before it, whether
// it imported, the log the store keeps beside it afterwards (wal_MB), for a refused one whether
// every entry below the working folder kept its size and time (wrk_unchanged), and whether the
// next Export and Import (not timed) both completed. A refused row's label names the rule the
// log gives.
// Then the round trip of what the program itself keeps: Export, the working folder emptied
// (not timed), Import, with 10,000 saved pages, a 40 MB saved resume, a store of mostly free
// pages (saved sets deleted), as many saved pages as an archive may carry (50,000 of about
// 1 kB), thirteen 8 MB or two 52 MB RTF resumes whose pictures are white bitmaps in hex (each
// past the ratio of its entry, together past the allowance). Each within 10 s and 200 MB above
// the memory before it; the counters say whether the import completed and brought everything
// back byte for byte. Export of those 50,000 pages with the window's thread sampled: its
// longest pause while the archive is made off it; and the import of that archive over the
// same 50,000 pages, every one replaced: the window's longest pause while they take their
// places off it and the replaced ones are removed. The way back from that import timed beside
// its way forward: its last step made to fail once every page has taken its place (as Cancel
// there does), on this file system and on one that refuses rename flags (no exchange), and
// the import ended there as a kill would, settled by the next start's roll-back.
// Last, Export of 100 MB of saved pages that do not compress where the working folder's disk
// has 199 MB free (as the engine's free-space query answers for it and its "Temp"), the
// archive going to another folder: it must succeed, as the check of what it wrote makes no
// second copy on that disk.
#include "BenchEnv.h"
#include "QvZip/QvZip.h"
#include "archive/CImpExp.h"
#include "archive/CImpJrnl.h"
#include "platform/Paths.h"
#include "stores/CDbAcc.h"
#include "stores/CMlDbFls.h"
#include "stores/CMlDbStr.h"
#include "stores/CTlStrAcc.h"
#include "stores/CTlStrSchm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kZip = QStringLiteral("TLPro_50_Settings.zip");
constexpr long long kGB = 1000LL * 1000 * 1000;

bool wr(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

QByteArray rd(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The engine with its boxes kept, as the dialog's would be shown, and, where lowByts is set,
// a disk of that little free space under lowDir (the working folder and its "Temp").
class Eng : public CImpExp {
public:
    using CImpExp::CImpExp;
    QStringList boxes;
    QString lowDir;
    long long lowByts = -1;

protected:
    void MsgBx(int, const QString& txt) override { boxes << txt; }
    long long FrByts(const QString& dir) const override
    {
        if (lowByts >= 0 && Paths::withSlash(dir).startsWith(lowDir)) return lowByts;
        return CImpExp::FrByts(dir);
    }
};

// A value of a "key: value" file of /proc/self, times unit; -1 when it has no such line.
long long procVal(const char* file, const char* key, long long unit)
{
    std::ifstream in(file);
    std::string ln;
    while (std::getline(in, ln))
        if (ln.rfind(key, 0) == 0) return std::stoll(ln.substr(std::strlen(key))) * unit;
    return -1;
}

// The process's resident memory now and at its peak since the last reset, in bytes.
long long vm(const char* key) { return procVal("/proc/self/status", key, 1024); }
void resetPeak()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

long long ioWr() { return procVal("/proc/self/io", "write_bytes:", 1); }

// Whether the kernel counts this process's writes to the file system of dir in write_bytes
// (as their pages are dirtied, so also what is removed before it reaches the disk): tmpfs
// and some container layers count none. Probed with 1 MiB written and removed again.
bool ioCounts(const std::string& dir)
{
    const std::string f = dir + "/.tl-write-probe";
    const long long before = ioWr();
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> b(1 << 20, 'w');
    const bool wrote = ::write(fd, b.data(), b.size()) == ssize_t(b.size());
    ::close(fd);
    ::unlink(f.c_str());
    return wrote && before >= 0 && ioWr() - before >= (1 << 20);
}

// Every folder of this program lies below the temporary folder, so one probe of its file
// system decides the count; the output's context says which it is.
const bool kIoCounts = [] {
    const bool c = ioCounts(std::filesystem::temp_directory_path().string());
    benchmark::AddCustomContext("MB_written", c ? "write_bytes of /proc/self/io during the timed run"
                                                : "peak growth of the used space of the working folder's file system (statvfs), "
                                                  "sampled every 2 ms during the timed run");
    return c;
}();

// The peak of a figure, sampled every 2 ms on a thread of its own until it is read.
class PkSmp {
public:
    explicit PkSmp(std::function<long long()> f) : m_f(std::move(f))
    {
        m_peak = m_f();
        m_smp = std::jthread([this](std::stop_token stp) {
            while (!stp.stop_requested()) {
                m_peak = std::max(m_peak.load(), m_f());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    long long peak()
    {
        m_smp.request_stop();
        if (m_smp.joinable()) m_smp.join();
        return std::max(m_peak.load(), m_f());
    }

private:
    const std::function<long long()> m_f;
    std::atomic<long long> m_peak{0};
    std::jthread m_smp;
};

// The peak growth of the used space of a folder's file system, sampled every 2 ms.
class DskPk {
public:
    explicit DskPk(const QString& dir) : m_dir(QFile::encodeName(dir).toStdString()), m_at(used()), m_pk([this] { return used(); }) {}
    long long bytes() { return std::max(0LL, m_pk.peak() - m_at); }

private:
    long long used() const
    {
        struct statvfs sv {};
        if (::statvfs(m_dir.c_str(), &sv) != 0) return 0;
        return (long long)(sv.f_blocks - sv.f_bfree) * (long long)(sv.f_frsize);
    }
    const std::string m_dir;
    const long long m_at;
    PkSmp m_pk;
};

// The bytes of the files the process holds open in the system's temporary folders (SQLite's
// sort and temporary files are made there unless a connection says otherwise, and are deleted
// as soon as they are open), from /proc/self/fd; those below skip (the working folder, which
// the bench keeps in a temporary folder too) left out.
long long sysTmpHeld(const std::string& skip)
{
    static const std::vector<std::string> dirs = [] {
        std::vector<std::string> d{QFile::encodeName(QDir::tempPath()).toStdString() + '/', "/tmp/", "/var/tmp/", "/usr/tmp/"};
        if (const char* e = std::getenv("SQLITE_TMPDIR")) d.push_back(std::string(e) + '/');
        return d;
    }();
    long long n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code ec2;
        const std::string t = std::filesystem::read_symlink(e.path(), ec2).string();
        if (ec2 || t.rfind(skip, 0) == 0 || std::none_of(dirs.begin(), dirs.end(), [&](const std::string& d) { return t.rfind(d, 0) == 0; }))
            continue;
        struct stat sb {};
        if (::stat(e.path().c_str(), &sb) == 0 && S_ISREG(sb.st_mode)) n += (long long)(sb.st_size);
    }
    return n;
}

// The bytes a run writes: write_bytes of /proc/self/io where the kernel counts them; else the
// peak growth of the used space of dir's file system, sampled (which then also counts what
// other processes write meanwhile, and misses a file that lives shorter than a sample).
class WrMtr {
public:
    explicit WrMtr(const QString& dir)
    {
        if (kIoCounts)
            m_at = ioWr();
        else
            m_dp.emplace(dir);
    }
    // The bytes written since the meter was made.
    long long bytes() { return kIoCounts ? ioWr() - m_at : m_dp->bytes(); }

private:
    long long m_at = 0;
    std::optional<DskPk> m_dp;
};

// Every entry below a folder, links not followed, with its size and modification time: what
// a refused import must leave as it was.
std::map<std::string, std::pair<long long, long long>> lstng(const QString& dir)
{
    std::map<std::string, std::pair<long long, long long>> out;
    std::vector<std::string> todo{QFile::encodeName(Paths::withSlash(dir)).toStdString()};
    while (!todo.empty()) {
        const std::string d = todo.back();
        todo.pop_back();
        DIR* h = ::opendir(d.c_str());
        if (!h) continue;
        while (const dirent* e = ::readdir(h)) {
            const std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            struct stat sb {};
            if (::lstat((d + n).c_str(), &sb) != 0) continue;
            out[d + n] = {sb.st_size, sb.st_mtim.tv_sec * 1000000000LL + sb.st_mtim.tv_nsec};
            if (S_ISDIR(sb.st_mode)) todo.push_back(d + n + '/');
        }
        ::closedir(h);
    }
    return out;
}

// Bytes made on the fly: the head, then the pattern repeated up to the size, so that no
// archive of gigabytes needs them in memory or on disk.
struct Gen {
    QByteArray head;
    QByteArray pat;
    zip_uint64_t size = 0;
    zip_uint64_t at = 0;
};

zip_int64_t genCb(void* ud, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* g = static_cast<Gen*>(ud);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        g->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(len, g->size - g->at);
        const auto hd = zip_uint64_t(g->head.size());
        auto* out = static_cast<char*>(data);
        zip_uint64_t i = 0;
        for (; i < n && g->at + i < hd; ++i) out[i] = g->head[qsizetype(g->at + i)];
        if (g->pat.size() == 1)
            std::memset(out + i, g->pat[0], std::size_t(n - i));
        else
            for (; i < n; ++i) out[i] = g->pat[qsizetype((g->at + i - hd) % zip_uint64_t(g->pat.size()))];
        g->at += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = g->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        delete g;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_FREE, ZIP_SOURCE_ERROR, -1);
    default:
        return -1;
    }
}

struct Ent {
    std::string name;
    QByteArray data;       // the bytes, or the pattern of a generated entry
    zip_uint64_t gen = 0;  // bytes to generate, head included; 0 for data as it is
    QByteArray head{};     // a generated entry's first bytes
    QString file{};        // a file whose bytes the entry holds, in place of data
};

bool mkZip(const QString& path, const std::vector<Ent>& es)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    for (const Ent& e : es) {
        zip_source_t* src = nullptr;
        if (!e.file.isEmpty()) {
            src = zip_source_file(za, QFile::encodeName(e.file).constData(), 0, -1);
        } else if (e.gen) {
            auto g = std::make_unique<Gen>(Gen{e.head, e.data, e.gen, 0});
            src = zip_source_function(za, &genCb, g.get());
            if (src) g.release();  // the source frees it
        } else {
            src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        }
        const zip_int64_t i = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW) : -1;
        if (i < 0) {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
        // Nothing to compress: no compressor is made for it (a million of them cost minutes).
        if (!e.gen && e.file.isEmpty() && e.data.isEmpty()) zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    if (zip_close(za) == 0) return true;
    zip_discard(za);
    return false;
}

struct World;

// A hostile archive: its file, what it holds, and its entries; and the free space of the
// working folder's disk, when not its own.
struct Hostile {
    const char* zip;
    const char* what;
    std::vector<Ent> (*ents)(World&);
    long long lowByts = -1;
};

// A program folder with the zip library and the shipped masks, a working folder with a
// store, settings, lists and saved pages, and the hostile archives beside them.
struct World {
    BenchEnv env;
    QString prg = env.dir() + QStringLiteral("/prg/");
    QString wrk = env.dir() + QStringLiteral("/wrk/");
    QString out = env.dir() + QStringLiteral("/out/");
    std::unique_ptr<CTlStrAcc> st;
    QByteArray ini;

    World()
    {
        for (const QString& d : {prg, wrk, out}) QDir().mkpath(d);
        const QString bin = QStringLiteral(TL_PROGRAM_DIR "/");
        QFile::copy(bin + QStringLiteral("QvZip.so"), prg + QStringLiteral("QvZip.so"));
        QFile::copy(bin + QStringLiteral("ImpExp.ini"), prg + QStringLiteral("ImpExp.ini"));
        QFile::copy(bin + QStringLiteral("Abbr.txt"), prg + QStringLiteral("Abbr.txt"));
        Paths::setProgramDir(prg);
        ini = rd(prg + QStringLiteral("ImpExp.ini"));
        baseWrk();
    }
    // The working folder every row starts from: a store of 200 contacts, settings, a list and
    // a saved page, which Export and Import accept.
    void baseWrk()
    {
        if (st) st->ClsTlStr();
        st.reset();
        QDir(wrk).removeRecursively();
        QDir().mkpath(wrk);
        st = std::make_unique<CTlStrAcc>(wrk);
        st->ChkNCrtTlStrDb();
        st->OpnTlStr();
        for (int i = 0; i < 200; ++i)
            st->GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName) VALUES (?)"), {QString::number(i)});
        // A settings file of some 2.5 KB: 10 sections of 10 keys.
        QByteArray s;
        for (int sc = 0; sc < 10; ++sc) {
            s += "[SECTION_" + QByteArray::number(sc) + "]\r\n";
            for (int k = 0; k < 10; ++k) s += "KEY_" + QByteArray::number(sc * 10 + k) + "=value\r\n";
        }
        wr(wrk + QStringLiteral("TLSettings.ini"), s);
        wr(wrk + QStringLiteral("myjobs.ctg"), "Sales\xA7" "1\r\n");
        wr(wrk + QStringLiteral("SavePPDDB/page.htm"), "<html></html>");
    }

    QByteArray locIni(const QByteArray& work, const QByteArray& xtra = {}) const
    {
        return ini + "[LOCATION]\r\nINST=\r\nWORK=" + work + "\r\nEXTRA=" + xtra + "\r\n";
    }
    QString lg() const { return env.home.filePath(QStringLiteral("bench.log")); }

    // The store file of the working folder as it lies, every row in it.
    QByteArray ownStr()
    {
        {
            auto lk = st->GtDbAcc().Lck();
            st->GtDbAcc().ChkPntTrnc();
        }
        return rd(wrk + QStringLiteral("TlStore.mdb"));
    }
    // The program's own store in the folder nm after the statements sqls, checkpointed. Built
    // once.
    QString ownStrWith(const QString& nm, const QStringList& sqls)
    {
        const QString dir = env.dir() + QLatin1Char('/') + nm + QLatin1Char('/');
        const QString f = dir + QStringLiteral("TlStore.mdb");
        if (QFileInfo::exists(f)) return f;
        QDir().mkpath(dir);
        CTlStrAcc g(dir);
        g.ChkNCrtTlStrDb();
        g.OpnTlStr();
        CDbAcc& db = g.GtDbAcc();
        for (const QString& sql : sqls) db.ExecuteDDL(sql);
        {
            auto lk = db.Lck();
            db.ChkPntTrnc();
        }
        g.ClsTlStr();
        return f;
    }
    // The program's own store grown by some 2 GB of rows of 1 MiB, deleted again: the store
    // keeps its size, the freed pages zeros, and its header names them.
    QString grownStr()
    {
        return ownStrWith(QStringLiteral("grown"),
                          {QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000) "
                                          "INSERT INTO TBL_RECORD_HISTORY (vContactName, vRejectedKeywords) "
                                          "SELECT 'gone', printf('%.*c', 1048576, 'r') FROM c"),
                           QStringLiteral("DELETE FROM TBL_RECORD_HISTORY WHERE vContactName = 'gone'")});
    }
    // The program's own store with one saved set whose column cl (of table tbl) holds a text
    // of 60 MB, which the program never writes there.
    QString lngTxtStr(const char* tbl, const char* cl)
    {
        return ownStrWith(QStringLiteral("lng-%1").arg(QLatin1String(cl)),
                          {QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, dCreateDate, vGUID) VALUES ('Set', '2026-01-05T14:03:07', 'g')"),
                           QStringLiteral("INSERT INTO TBL_SEARCHRESULTSSTORE (vGUID, nActualRecordNo, nExperience) VALUES ('g', 1, 3)"),
                           QStringLiteral("UPDATE %1 SET %2 = printf('%.*c', 62914560, 'x')").arg(QLatin1String(tbl), QLatin1String(cl))});
    }
    // 11 MiB that do not compress.
    static QByteArray noise()
    {
        QByteArray b(11 << 20, '\0');
        std::mt19937 rnd(11);
        for (char& c : b) c = char(rnd());
        return b;
    }

    // A mail store of one message as its writer leaves it: its index and its body file.
    std::pair<QByteArray, QByteArray> ownMl()
    {
        const QString base = env.dir() + QStringLiteral("/ml/TlStoreMailDB");
        if (!QFileInfo::exists(base + QStringLiteral(".eoc"))) {
            QDir().mkpath(env.dir() + QStringLiteral("/ml"));
            CMlDbStr ml(base);
            CMlMsg m;
            m.StHdr(QStringLiteral("From: a@example.org\r\nSubject: Resume\r\n"));
            m.StBdy(QStringLiteral("Resume text of a candidate"));
            ml.AddMsg(m, 0);
        }
        return {rd(base + QStringLiteral(".eoc")), rd(base + QStringLiteral(".ebx"))};
    }

    // The archive of the row, made when it is first asked for.
    bool mk(const Hostile& h) { return QFileInfo::exists(out + QLatin1String(h.zip)) || mkZip(out + QLatin1String(h.zip), h.ents(*this)); }

    std::unique_ptr<Eng> eng(const QString& zip)
    {
        auto e = std::make_unique<Eng>(prg, wrk, st.get());
        e->m_ZpFldr = out;
        e->m_ZpNme = zip;
        return e;
    }
    // A later Export and Import of what the user has, both completed.
    bool nextRunsWork()
    {
        auto e = eng(kZip);
        e->m_nInclSvdRs = 1;
        if (e->Run(1) != 1 || e->boxes != QStringList{QStringLiteral("Export Completed")}) return false;
        auto i = eng(kZip);
        return i->Run(0) == 1 && i->boxes == QStringList{QStringLiteral("Import Completed")} &&
               !QFileInfo::exists(wrk + QStringLiteral("Temp"));
    }
    // A store of the former text order, no contact index: 100,000 rows of some 4 kB, each a
    // contact, 10 hex digits that do not repeat and keywords that do, so that it expands some
    // hundred times. Built once.
    QString oldStr()
    {
        const QString dir = env.dir() + QStringLiteral("/old/");
        const QString f = dir + QStringLiteral("TlStore.mdb");
        if (QFileInfo::exists(f)) return f;
        QDir().mkpath(dir);
        CDbAcc db;
        db.CrtDb(f);
        db.OpnDb(f);
        for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(), &CTlStrSchm::SrchRsltsUsrFlds()})
            db.ExecuteDDL(t->CrtSql().replace(QStringLiteral("TLNOCASE"), QStringLiteral("NOCASE")));
        db.ExecuteDDL(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100000) "
                                     "INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail, vRejectedKeywords) "
                                     "SELECT 'Contact ' || i, 'c' || i || '@example.org', hex(randomblob(5)) || printf('%.*c', 4090, 'k') FROM c"));
        {
            auto lk = db.Lck();
            db.ChkPntTrnc();
        }
        db.ClsDb();
        return f;
    }
    // Stores of the former text order as crafted archives carry them, built once each:
    // - kLng: 100,000 contacts whose names are 3,800 characters alike but for their last ten,
    //   the names wider than their column (some 410 MB), without the contact index or (kLngIdx)
    //   with it (some 800 MB);
    // - kFt: 400,000 contacts within their columns' widths and the contact index, a store the
    //   program itself could have written, and (kClsh) the same with two saved sets whose names
    //   differ only in an accented letter's case, which the store's order reads as one.
    // Each row holds some random hex so that the archive stays within its ratio.
    enum OldKnd { kLng, kLngIdx, kFt, kClsh };
    QString oldFrm(OldKnd k)
    {
        const char* const nms[] = {"lng", "lngidx", "ft", "clsh"};
        const QString dir = env.dir() + QStringLiteral("/old%1/").arg(QLatin1String(nms[k]));
        const QString f = dir + QStringLiteral("TlStore.mdb");
        if (QFileInfo::exists(f)) return f;
        QDir().mkpath(dir);
        CDbAcc db;
        db.CrtDb(f);
        db.OpnDb(f);
        for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(), &CTlStrSchm::SrchRsltsUsrFlds()})
            db.ExecuteDDL(t->CrtSql().replace(QStringLiteral("TLNOCASE"), QStringLiteral("NOCASE")));
        if (k == kLng || k == kLngIdx)
            db.ExecuteDDL(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100000) "
                                         "INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail, vActualFilePath) "
                                         "SELECT printf('%.*c', 3790, 'n') || printf('%010d', i), 'c' || i || '@example.org', "
                                         "hex(randomblob(40)) FROM c"));
        else
            db.ExecuteDDL(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 400000) "
                                         "INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail, vTruncatedFilePath, vActualFilePath, "
                                         "vEmailSubjectName, vRejectedKeywords, nVisited, nCommentsMailDbRowNo) "
                                         "SELECT 'Contact ' || i, 'c' || i || '@example.org', hex(randomblob(30)), "
                                         "'/home/u/Resumes/' || hex(randomblob(30)) || '.doc', 'Resume ' || hex(randomblob(8)), "
                                         "printf('%.*c', 200, 'k'), 1, -1 FROM c"));
        if (k != kLng) db.ExecuteDDL(CTlStrSchm::CntctIdxSql());
        for (const QString& n : k == kClsh ? QStringList{QString::fromUtf8("Émile"), QString::fromUtf8("émile")} : QStringList{QStringLiteral("Set")})
            db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES (?, 'g')"), {n});
        {
            auto lk = db.Lck();
            db.ChkPntTrnc();
        }
        db.ClsDb();
        return f;
    }
};

World& world()
{
    static World w;
    return w;
}

// Empty entries of saved pages, "EXTRA/p<n>.htm".
std::vector<Ent> emptyPgs(long long n, Ent first)
{
    std::vector<Ent> es;
    es.reserve(std::size_t(n) + 1);
    es.push_back(std::move(first));
    for (long long i = 0; i < n; ++i) es.push_back({"EXTRA/p" + std::to_string(i) + ".htm", {}});
    return es;
}

const Hostile kHostile[] = {
    {"many.zip", "settings naming many sections and keys",
     [](World& w) -> std::vector<Ent> {
         // Every key of the settings in every one of its sections and in 300 more.
         QByteArray many;
         for (int sc = 0; sc < 310; ++sc) {
             many += "[SECTION_" + QByteArray::number(sc) + "]\r\n";
             for (int k = 0; k < 100; ++k) many += "KEY_" + QByteArray::number(k) + "=other\r\n";
         }
         return {{"ImpExp.ini", w.locIni({})}, {"WORK/TLSettings.ini", many}};
     }},
    {"lists.zip", "a list of 2,000 names beside 2,000 files",
     [](World& w) {
         QByteArray lst;
         std::vector<Ent> files{{"ImpExp.ini", {}}};
         for (int i = 0; i < 2000; ++i) {
             lst += "\xA7l" + QByteArray::number(i) + ".ctg";
             files.push_back({"WORK/f" + std::to_string(i) + ".ctg", QByteArray::number(i)});
         }
         files[0].data = w.locIni(lst);
         return files;
     }},
    {"ini400.zip", "a 400 MB ImpExp.ini",
     [](World&) -> std::vector<Ent> {
         return {{"ImpExp.ini", "[LOCATION]\r\nWORK=\xA7myjobs.ctg\xA7myjobs.ctg\xA7myjobs.ctg\r\n", 400LL << 20}};
     }},
    {"bomb.zip", "a saved page of 1 GB of zeros, far past 100x its archive",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni({}, "\xA7page.htm")}, {"EXTRA/page.htm", QByteArray(1, '\0'), 1LL << 30}};
     }},
    {"deep32000.zip", "an entry 32,000 folders deep",
     [](World& w) -> std::vector<Ent> {
         std::string d;
         for (int i = 0; i < 32000; ++i) d += "d/";
         return {{"ImpExp.ini", w.locIni({})}, {d + "x", "x"}};
     }},
    {"deep2100.zip", "an entry 2,100 folders deep",
     [](World& w) -> std::vector<Ent> {
         std::string d;
         for (int i = 0; i < 2100; ++i) d += "d/";
         return {{"ImpExp.ini", w.locIni({})}, {d + "x", "x"}};
     }},
    {"strzeros.zip", "a store of 8.9 GB of zeros",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", QByteArray(1, '\0'), zip_uint64_t(89 * kGB / 10)}};
     }},
    {"strpad.zip", "the program's own store followed by 8.9 GB of zeros",
     [](World& w) -> std::vector<Ent> {
         const QByteArray s = w.ownStr();
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")},
                 {"WORK/TlStore.mdb", QByteArray(1, '\0'), zip_uint64_t(s.size() + 89 * kGB / 10), s}};
     }},
    {"strpad19.zip", "the program's own store followed by zeros up to 1.9 GB, inside its limits",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")},
                 {"WORK/TlStore.mdb", QByteArray(1, '\0'), zip_uint64_t(19 * kGB / 10), w.ownStr()}};
     }},
    {"mlzeros.zip", "a mail store's header and signature, each followed by 4 GB of zeros",
     [](World& w) -> std::vector<Ent> {
         const auto [idx, bdy] = w.ownMl();
         return {{"ImpExp.ini", w.locIni("\xA7TlStoreMailDB.eoc\xA7TlStoreMailDB.ebx")},
                 {"WORK/TlStoreMailDB.eoc", QByteArray(1, '\0'), zip_uint64_t(CMlDbFls::kHdrSz + 4 * kGB), idx.left(CMlDbFls::kHdrSz)},
                 {"WORK/TlStoreMailDB.ebx", QByteArray(1, '\0'), zip_uint64_t(CMlDbFls::kSigSz + 4 * kGB), bdy.left(CMlDbFls::kSigSz)}};
     }},
    {"mlbody.zip", "a mail store whose body is followed by 1 GB of zeros, inside the ratio",
     [](World& w) -> std::vector<Ent> {
         const auto [idx, bdy] = w.ownMl();
         // 16 MB that do not compress let the ratio pass 1.6 GB; they come last, never written.
         QByteArray noise(16 << 20, '\0');
         std::mt19937 rnd(3);
         for (char& c : noise) c = char(rnd());
         return {{"ImpExp.ini", w.locIni("\xA7TlStoreMailDB.eoc\xA7TlStoreMailDB.ebx", "\xA7noise.pdf")},
                 {"WORK/TlStoreMailDB.eoc", idx},
                 {"WORK/TlStoreMailDB.ebx", QByteArray(1, '\0'), zip_uint64_t(bdy.size() + kGB), bdy},
                 {"EXTRA/noise.pdf", noise}};
     }},
    {"strwork.zip", "a store of 2 GiB of zeros in a folder of another case",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"work/TlStore.mdb", QByteArray(1, '\0'), zip_uint64_t(2LL << 30)}};
     }},
    {"strgrown.zip", "the program's own store grown by 2 GB of rows, deleted again",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.grownStr()}};
     }},
    {"strcount.zip", "the program's own store followed by zeros up to 2 GiB, its page count covering them",
     [](World& w) -> std::vector<Ent> {
         QByteArray s = w.ownStr();
         const quint32 pg = quint32(quint8(s[16])) << 8 | quint8(s[17]);
         const quint64 size = quint64(CImpExp::kMaxStrByts);
         const quint64 cnt = size / (pg == 1 ? 65536 : pg);
         for (int i = 0; i < 4; ++i) s[28 + i] = char(cnt >> (24 - 8 * i));
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", QByteArray(1, '\0'), zip_uint64_t(size), s}};
     }},
    {"mlruns.zip", "a mail store's body of zero runs one byte short of 16 MiB, 1 GiB in all, beside 11 MiB of noise",
     [](World& w) -> std::vector<Ent> {
         const auto [idx, bdy] = w.ownMl();
         const QByteArray run = QByteArray((16 << 20) - 1, '\0') + "x";
         return {{"ImpExp.ini", w.locIni("\xA7TlStoreMailDB.eoc\xA7TlStoreMailDB.ebx", "\xA7noise.pdf")},
                 {"EXTRA/noise.pdf", World::noise()},
                 {"WORK/TlStoreMailDB.eoc", idx},
                 {"WORK/TlStoreMailDB.ebx", run, zip_uint64_t(bdy.size() + 64 * run.size()), bdy}};
     }},
    {"pgrows.zip", "a saved page of 1 GiB of repeated table rows beside 11 MiB of noise",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni({}, "\xA7noise.pdf\xA7rows.htm")},
                 {"EXTRA/noise.pdf", World::noise()},
                 {"EXTRA/rows.htm", "<tr><td>Sales manager</td><td>Cape Town</td><td>10 years</td></tr>\n", zip_uint64_t(1LL << 30),
                  "<html><body><table>\n"}};
     }},
    {"ents400k.zip", "400,000 empty entries with a 98 MB list",
     [](World& w) {
         // The list names every entry, each name padded with blanks to the bytes a name may
         // take (the blanks are trimmed off): the most "ImpExp.ini" may hold for so many.
         constexpr long long n = 400000;
         QByteArray lst;
         lst.reserve(qsizetype(n * CImpExp::kLstNmByts));
         for (long long i = 0; i < n; ++i) {
             const QByteArray nm = "p" + QByteArray::number(i) + ".htm";
             lst += '\xA7' + QByteArray(qsizetype(CImpExp::kLstNmByts) - 1 - nm.size(), ' ') + nm;
         }
         return emptyPgs(n, {"ImpExp.ini", w.locIni({}, lst)});
     }},
    {"ents1m.zip", "1,000,000 empty entries", [](World& w) { return emptyPgs(1000000, {"ImpExp.ini", w.locIni({})}); }},
    {"oldstr.zip", "a store of the former text order, 410 MB of 100,000 rows",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.oldStr()}};
     }},
    {"oldlng.zip", "a store of the former text order, 100,000 contacts with names of 3,800 characters, no contact index",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.oldFrm(World::kLng)}};
     }},
    {"oldlngidx.zip", "a store of the former text order, 100,000 contacts with names of 3,800 characters and their index",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.oldFrm(World::kLngIdx)}};
     }},
    {"oldclsh.zip", "a store of the former text order, 400,000 contacts, two saved sets' names one under the store's order",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.oldFrm(World::kClsh)}};
     }},
    {"oldft.zip", "a store of the former text order, 400,000 contacts within their columns and their index",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.oldFrm(World::kFt)}};
     }},
    {"intcol.zip", "the program's own store, a saved set holding a 60 MB text in a number column",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")},
                 {"WORK/TlStore.mdb", {}, 0, {}, w.lngTxtStr("TBL_SEARCHRESULTSSTORE", "nExperience")}};
     }},
    {"datecol.zip", "the program's own store, a saved set holding a 60 MB text in its date column",
     [](World& w) -> std::vector<Ent> {
         return {{"ImpExp.ini", w.locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", {}, 0, {}, w.lngTxtStr("TBL_MAP_NAME_STORE", "dCreateDate")}};
     }},
    {"blocks.zip", "50,000 one-byte saved pages on a disk with 200 MB free",
     [](World& w) {
         std::vector<Ent> es{{"ImpExp.ini", w.locIni({})}};
         for (long long i = 0; i < CImpExp::kMaxPgs; ++i) es.push_back({"EXTRA/p" + std::to_string(i) + ".htm", "p"});
         return es;
     },
     200LL << 20},
};

// The first entry the log has taken since it was at byte at: its text behind its last " -- "
// (a refusal of the zip library names the entry and the rule).
QString lgRsn(const QString& lg, qint64 at)
{
    QFile f(lg);
    if (!f.open(QIODevice::ReadOnly)) return {};
    if (f.size() >= at) f.seek(at);  // else the log was rotated
    for (const QByteArray& e : f.readAll().split('\n')) {
        QString t = QString::fromLatin1(e).trimmed();
        if (t.isEmpty()) continue;
        return t.mid(t.lastIndexOf(QLatin1String(" -- ")) + 4);
    }
    return {};
}

void BM_ImportHostileArchive(benchmark::State& state)
{
    World& w = world();
    const Hostile& h = kHostile[state.range(0)];
    if (!w.mk(h)) {
        state.SkipWithError("the archive could not be made");
        return;
    }
    const QString zip = QString::fromLatin1(h.zip);
    long long peak = 0;
    long long wrtn = 0;
    long long dsk = 0;
    long long wal = 0;
    long long sysTmp = 0;
    int imported = 0;
    bool same = true;
    int next = 1;
    QString rsn;
    for (auto _ : state) {
        state.PauseTiming();
        w.baseWrk();
        auto e = w.eng(zip);
        e->lowDir = Paths::withSlash(w.wrk);
        e->lowByts = h.lowByts;
        const auto before = lstng(w.wrk);
        const qint64 lgAt = QFileInfo(w.lg()).size();
        resetPeak();
        const long long base = vm("VmRSS:");
        WrMtr wm(w.wrk);
        DskPk dp(w.wrk);
        PkSmp tp([skip = QFile::encodeName(w.wrk).toStdString()] { return sysTmpHeld(skip); });
        state.ResumeTiming();
        imported = e->Run(0);
        state.PauseTiming();
        sysTmp = std::max(sysTmp, tp.peak());
        dsk = std::max(dsk, dp.bytes());
        wrtn = std::max(wrtn, wm.bytes());
        peak = std::max(peak, vm("VmHWM:") - base);
        wal = std::max(wal, QFileInfo(w.wrk + QStringLiteral("TlStore.mdb-wal")).size());
        if (!imported) {
            same = same && lstng(w.wrk) == before;
            rsn = lgRsn(w.lg(), lgAt);
        }
        next = next && w.nextRunsWork();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1: %2 of %3 kB, %4")
                       .arg(QLatin1String(h.what), zip)
                       .arg(QFileInfo(w.out + zip).size() / 1024)
                       .arg(imported ? QStringLiteral("imported") : QStringLiteral("refused: ") + rsn)
                       .toStdString());
    state.counters["MB_written"] = double(wrtn) / (1 << 20);
    state.counters["disk_peak_MB"] = double(dsk) / (1 << 20);
    if (imported) state.counters["wal_MB"] = double(wal) / (1 << 20);
    state.counters["peak_MB_above_base"] = double(peak) / (1 << 20);
    state.counters["sys_tmp_MB"] = double(sysTmp) / (1 << 20);
    state.counters["imported"] = imported;
    if (!imported) state.counters["wrk_unchanged"] = same;
    state.counters["next_export_import_ok"] = next;
}
BENCHMARK(BM_ImportHostileArchive)->DenseRange(0, int(std::size(kHostile)) - 1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A working folder of its own beside the hostile archives' (sharing their program folder),
// holding what one round trip (or the export with little room) carries.
struct Own {
    QString wrk;
    QString out;
    std::unique_ptr<CTlStrAcc> st;
    int pages = 0;
    QByteArray resume;
    int rows = 0;
    std::vector<std::pair<QString, QByteArray>> kept;  // saved pages that must come back as they were

    explicit Own(int kind)
    {
        World& w = world();
        wrk = w.env.dir() + QStringLiteral("/own%1/wrk/").arg(kind);
        out = w.env.dir() + QStringLiteral("/own%1/out/").arg(kind);
        QDir().mkpath(wrk);
        QDir().mkpath(out);
        openStore();
        wr(wrk + QStringLiteral("TLSettings.ini"), "[GENERAL_SECTION]\r\nBROWSEFLDPATH4EXP=/a\r\n");
        std::mt19937 rnd(7);
        if (kind == 0) {
            // Pages of some 4 kB, as a board's result pages are.
            pages = 10000;
            for (int i = 0; i < pages; ++i) {
                QByteArray b = "<html><body><h1>Candidate " + QByteArray::number(i) + "</h1>";
                while (b.size() < 4096) b += "<p>Skill " + QByteArray::number(rnd() % 100000) + ", years " + QByteArray::number(rnd() % 40) + "</p>";
                wr(wrk + QStringLiteral("SavePPDDB/cand%1.htm").arg(i), b + "</body></html>");
            }
        } else if (kind == 1) {
            // A portfolio whose streams are compressed already: bytes that do not deflate.
            resume.resize(40 << 20);
            for (char& c : resume) c = char(rnd());
            wr(wrk + QStringLiteral("SavePPDDB/Portfolio.pdf"), resume);
        } else if (kind == 4) {
            // As many small pages as Export carries.
            pages = int(CImpExp::kMaxPgs);
            for (int i = 0; i < pages; ++i) {
                QByteArray b = "<html><body><h1>Candidate " + QByteArray::number(i) + "</h1>";
                while (b.size() < 1024) b += "<p>Skill " + QByteArray::number(rnd() % 100000) + "</p>";
                wr(wrk + QStringLiteral("SavePPDDB/cand%1.htm").arg(i), b + "</body></html>");
            }
        } else if (kind == 5 || kind == 6) {
            // RTF resumes whose pictures are uncompressed white bitmaps in hex: an A4 page at
            // 300 dpi in the larger ones.
            const int n = kind == 5 ? 13 : 2;
            const int sz = kind == 5 ? (8 << 20) : (52 << 20);
            for (int i = 0; i < n; ++i) {
                QByteArray b = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Candidate " + QByteArray::number(i) +
                               "\\par Sales manager\\par {\\pict\\dibitmap0\\picw2480\\pich3508 ";
                b += QByteArray(sz - b.size() - 8, 'f') + "}\\par }";
                const QString nme = QStringLiteral("Resume%1.rtf").arg(i);
                wr(wrk + QStringLiteral("SavePPDDB/") + nme, b);
                kept.emplace_back(nme, std::move(b));
            }
        } else if (kind == 3) {
            // 100 MB of pages that do not compress: the archive is as large.
            pages = 100;
            QByteArray b(1 << 20, '\0');
            for (int i = 0; i < pages; ++i) {
                for (char& c : b) c = char(rnd());
                wr(wrk + QStringLiteral("SavePPDDB/big%1.htm").arg(i), b);
            }
        } else {
            // 5,000 contacts kept, and some 90 MB of saved rows deleted again: the store keeps
            // its size, the freed pages zeros.
            rows = 5000;
            CDbAcc& db = st->GtDbAcc();
            {
                CDbTrn trn(db);
                for (int i = 0; i < rows; ++i)
                    db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail) VALUES (?, ?)"),
                                  {QStringLiteral("Contact %1").arg(i), QStringLiteral("c%1@example.org").arg(i)});
                const QString big(8 << 10, QLatin1Char('r'));
                for (int i = 0; i < 11000; ++i)
                    db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vRejectedKeywords) VALUES ('gone', ?)"),
                                  {big + QString::number(i)});
                trn.Cmt();
            }
            db.ExecuteDDL(QStringLiteral("DELETE FROM TBL_RECORD_HISTORY WHERE vContactName = 'gone'"));
        }
    }
    void openStore()
    {
        st = std::make_unique<CTlStrAcc>(wrk);
        st->ChkNCrtTlStrDb();
        st->OpnTlStr();
    }
    std::unique_ptr<Eng> eng()
    {
        auto e = std::make_unique<Eng>(world().prg, wrk, st.get());
        e->m_ZpFldr = out;
        e->m_ZpNme = kZip;
        e->m_nInclSvdRs = 1;
        return e;
    }
    void empty()
    {
        st->ClsTlStr();
        QDir(wrk).removeRecursively();
        QDir().mkpath(wrk);
    }
    // Everything the round trip carries is back.
    bool back()
    {
        const QString pg = wrk + QStringLiteral("SavePPDDB/");
        if (pages && QDir(pg).entryList(QDir::Files).size() != pages) return false;
        if (!resume.isEmpty()) {
            QFile f(pg + QStringLiteral("Portfolio.pdf"));
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != resume) return false;
        }
        for (const auto& [nme, b] : kept)
            if (rd(pg + nme) != b) return false;
        if (rows) {
            if (st->OpnTlStr() != 1) return false;
            auto lk = st->GtDbAcc().Lck();
            if (st->GtDbAcc().ExctQry(QStringLiteral("SELECT count(*) AS n FROM TBL_RECORD_HISTORY")) != 1 || st->GtDbAcc().MvNxt() != 1 ||
                st->GtDbAcc().GtInt(QStringLiteral("n")) != rows)
                return false;
        }
        return true;
    }
};

// The working folder of its kind, made when it is first asked for.
Own& ownOf(std::size_t kind)
{
    static std::unique_ptr<Own> owns[7];
    if (!owns[kind]) owns[kind] = std::make_unique<Own>(int(kind));
    return *owns[kind];
}

void BM_OwnArchiveRoundTrip(benchmark::State& state)
{
    const auto kind = std::size_t(state.range(0));
    Own& o = ownOf(kind);
    static const char* const kWhat[] = {"10,000 saved pages", "a 40 MB saved resume", "a store of mostly free pages", "",
                                        "50,000 saved pages, the most an archive carries",
                                        "thirteen 8 MB RTF resumes of white bitmaps", "two 52 MB RTF resumes of white bitmaps"};
    long long peak = 0;
    bool ok = true;
    long long arcKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = o.eng();
        auto i = o.eng();
        resetPeak();
        const long long base = vm("VmRSS:");
        state.ResumeTiming();
        const bool exp = e->Run(1) == 1;
        state.PauseTiming();
        arcKb = QFileInfo(o.out + kZip).size() / 1024;
        o.empty();
        state.ResumeTiming();
        const bool imp = i->Run(0) == 1;
        state.PauseTiming();
        peak = std::max(peak, vm("VmHWM:") - base);
        ok = ok && exp && imp && e->boxes == QStringList{QStringLiteral("Export Completed")} &&
             i->boxes == QStringList{QStringLiteral("Import Completed")} && o.back();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1, archive of %2 kB").arg(QLatin1String(kWhat[kind])).arg(arcKb).toStdString());
    state.counters["peak_MB_above_base"] = double(peak) / (1 << 20);
    state.counters["round_trip_ok"] = ok;
}
BENCHMARK(BM_OwnArchiveRoundTrip)->DenseRange(0, 2)->DenseRange(4, 6)->Iterations(2)->Unit(benchmark::kMillisecond);

// The longest the window's thread goes without its turn: a 1 ms timer of that thread notes
// each gap between two of its turns, from the sampler's start to its reading.
class PsSmp {
public:
    PsSmp()
    {
        m_t.setTimerType(Qt::PreciseTimer);
        m_t.setInterval(1);
        QObject::connect(&m_t, &QTimer::timeout, [this] { tick(); });
        m_lst = Clk::now();
        m_t.start();
    }
    double longestMs()
    {
        tick();
        m_t.stop();
        return std::chrono::duration<double, std::milli>(m_max).count();
    }

private:
    using Clk = std::chrono::steady_clock;
    void tick()
    {
        const auto n = Clk::now();
        m_max = std::max(m_max, n - m_lst);
        m_lst = n;
    }
    QTimer m_t;
    Clk::time_point m_lst;
    Clk::duration m_max{};
};

// Export of the user's own 50,000 saved pages (the most an archive carries), the window's
// thread sampled while it runs: the archive is made off that thread, so its longest pause is
// what is left on it (the counter, in ms), not the export's length.
void BM_ExportKeepsTheWindowAnswering(benchmark::State& state)
{
    Own& o = ownOf(4);
    double pause = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = o.eng();
        state.ResumeTiming();
        PsSmp ps;
        const bool exp = e->Run(1) == 1;
        const double ms = ps.longestMs();
        state.PauseTiming();
        pause = std::max(pause, ms);
        ok = ok && exp && e->boxes == QStringList{QStringLiteral("Export Completed")};
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("50,000 saved pages, archive of %1 kB").arg(QFileInfo(o.out + kZip).size() / 1024).toStdString());
    state.counters["window_longest_pause_ms"] = pause;
    state.counters["export_ok"] = ok;
}
BENCHMARK(BM_ExportKeepsTheWindowAnswering)->Iterations(3)->Unit(benchmark::kMillisecond);

// Import of an archive of 50,000 saved pages (made by Export) into a working folder holding
// 50,000 pages of the same names, every one replaced, the window's thread sampled: the files
// take their places off that thread behind the progress window and the replaced ones are
// removed after the box on a thread of their own, so its longest pause is what is left on it
// (the counter, in ms; the target is 100 ms). The removal is waited for outside the timing.
void BM_ImportOverTheSamePagesKeepsTheWindowAnswering(benchmark::State& state)
{
    Own& o = ownOf(4);
    bool ok = QFileInfo::exists(o.out + kZip) || o.eng()->Run(1) == 1;
    double pause = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto i = o.eng();
        state.ResumeTiming();
        PsSmp ps;
        const bool imp = i->Run(0) == 1;
        const double ms = ps.longestMs();
        state.PauseTiming();
        pause = std::max(pause, ms);
        ok = ok && imp && i->boxes == QStringList{QStringLiteral("Import Completed")} && o.back();
        CImpExp::WtBgRm();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("50,000 saved pages over 50,000 of the same names, archive of %1 kB")
                       .arg(QFileInfo(o.out + kZip).size() / 1024)
                       .toStdString());
    state.counters["window_longest_pause_ms"] = pause;
    state.counters["import_ok"] = ok;
}
BENCHMARK(BM_ImportOverTheSamePagesKeepsTheWindowAnswering)->Iterations(3)->Unit(benchmark::kMillisecond);

// The engine with the time each step of its replacement of files began, its last check before
// the point of no return made to fail (a roll-back follows) or the run ended just past it as a
// kill would, and, where noFlgs is set, a file system that refuses rename flags.
class TmdEng : public Eng {
public:
    using Eng::Eng;
    using Clk = std::chrono::steady_clock;
    std::vector<Clk::time_point> stps;
    Clk::time_point fnl;  // the last check began
    Clk::time_point bx;   // the failure's box came
    std::size_t rnms = 0;  // the files the journal names: each took its place by one step
    bool fnlFls = false;
    bool endAftrFnl = false;
    bool noFlgs = false;

protected:
    bool ChkStp(int) override
    {
        stps.push_back(Clk::now());
        return !(endAftrFnl && fnl != Clk::time_point{});
    }
    bool FnlChk() override
    {
        fnl = Clk::now();
        // What the journal names, read as the next start reads it.
        const QString w = GtWrkDir();
        const QByteArray wb = QFile::encodeName(w);
        const CImpJrnl::CPlcs plcs{QFile::encodeName(GtPrgDir()), wb, wb + "SavePPDDB/", wb + "Temp/", "TlStore.mdb"};
        const int tmp = ::open((wb + "Temp").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        CImpJrnl j;
        if (tmp >= 0 && CImpJrnl::Rd(tmp, plcs, j) == 1) rnms = j.ents.size();
        if (tmp >= 0) ::close(tmp);
        return !fnlFls && Eng::FnlChk();
    }
    void MsgBx(int icn, const QString& txt) override
    {
        bx = Clk::now();
        Eng::MsgBx(icn, txt);
    }
    int RnmAt(int from, const char* nme, int to, const char* nw, unsigned flgs) const override
    {
        if (noFlgs && flgs != 0) {
            errno = EINVAL;
            return -1;
        }
        return Eng::RnmAt(from, nme, to, nw, flgs);
    }
};

// Each saved page's file (its inode): the user's pages are back when every one is.
std::map<QString, ino_t> pgInos(const QString& wrk)
{
    std::map<QString, ino_t> m;
    const QString pg = wrk + QStringLiteral("SavePPDDB/");
    for (const QString& n : QDir(pg).entryList(QDir::Files | QDir::Hidden)) {
        struct stat sb {};
        if (::lstat(QFile::encodeName(pg + n).constData(), &sb) == 0) m.emplace(n, sb.st_ino);
    }
    return m;
}

// The import of BM_ImportOverTheSamePagesKeepsTheWindowAnswering turned back once every page
// has taken its place: the forward step (the renames and their syncs, from the first rename to
// the last check) beside the way back (the failed check to the failure's box: the roll-back,
// the journal removed, the store opened again; or the next start's settling, RmLftTmp, after
// an end there). The removal of what the import left in "Temp" is waited for outside the
// timing. back_ok: every page is the user's own file again, nothing hidden beside them.
void BM_RollBackBesideTheForwardStep(benchmark::State& state)
{
    static const char* const kHow[] = {"its last check failed (as Cancel there)", "its last check failed, a file system without rename flags",
                                       "ended there as a kill would, settled by the next start"};
    const int how = int(state.range(0));
    Own& o = ownOf(4);
    bool ok = QFileInfo::exists(o.out + kZip) || o.eng()->Run(1) == 1;
    double fwd = 0;
    double bck = 0;
    std::size_t fls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::map<QString, ino_t> mine = pgInos(o.wrk);
        auto i = std::make_unique<TmdEng>(world().prg, o.wrk, o.st.get());
        i->m_ZpFldr = o.out;
        i->m_ZpNme = kZip;
        i->m_nInclSvdRs = 1;
        i->fnlFls = how < 2;
        i->noFlgs = how == 1;
        i->endAftrFnl = how == 2;
        state.ResumeTiming();
        const bool imp = i->Run(0) == 1;
        TmdEng::Clk::time_point end = i->bx;
        if (how == 2) {
            ok = ok && CImpExp::RmLftTmp(o.wrk);
            end = TmdEng::Clk::now();
            o.st->OpnTlStr();
        }
        state.PauseTiming();
        const std::size_t n = i->stps.size();
        // The last two steps before the check are the renames' syncs and the check itself;
        // the renames, one step each, come before them.
        if (i->rnms == 0 || n < i->rnms + 2) {
            ok = false;
        } else {
            fls = i->rnms;
            fwd = std::chrono::duration<double>(i->fnl - i->stps[n - (how == 2 ? 3 : 2) - i->rnms]).count();
            bck = std::chrono::duration<double>(end - i->fnl).count();
        }
        ok = ok && !imp && mine == pgInos(o.wrk) && !QFileInfo::exists(o.wrk + QStringLiteral("Temp/ImpJrnl"));
        CImpExp::WtBgRm();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 files of 50,000 saved pages over the same names, %2").arg(fls).arg(QLatin1String(kHow[how])).toStdString());
    state.counters["forward_s"] = fwd;
    state.counters["back_s"] = bck;
    state.counters["back_per_forward"] = fwd > 0 ? bck / fwd : 0;
    state.counters["back_ok"] = ok;
}
BENCHMARK(BM_RollBackBesideTheForwardStep)->DenseRange(0, 2)->Iterations(2)->Unit(benchmark::kMillisecond);

// Export of 100 MB of saved pages with 199 MB free on the working folder's disk (and its
// "Temp"), the archive going to a folder whose disk has room.
void BM_ExportWithLittleRoomOnTheWorkingDisk(benchmark::State& state)
{
    static std::unique_ptr<Own> own;
    if (!own) own = std::make_unique<Own>(3);
    Own& o = *own;
    long long peak = 0;
    long long wrtn = 0;
    bool ok = true;
    QString box;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = o.eng();
        e->lowDir = Paths::withSlash(o.wrk);
        e->lowByts = 199LL << 20;
        resetPeak();
        const long long base = vm("VmRSS:");
        WrMtr wm(o.wrk);
        state.ResumeTiming();
        const bool exp = e->Run(1) == 1;
        state.PauseTiming();
        wrtn = std::max(wrtn, wm.bytes());
        peak = std::max(peak, vm("VmHWM:") - base);
        if (!exp || e->boxes != QStringList{QStringLiteral("Export Completed")}) {
            ok = false;
            box = e->boxes.join(QStringLiteral(" / "));
        }
        state.ResumeTiming();
    }
    QString lbl = QStringLiteral("100 MB of saved pages, 199 MB free on the working folder's disk, archive of %1 kB elsewhere")
                      .arg(QFileInfo(o.out + kZip).size() / 1024);
    if (!ok) lbl += QStringLiteral(": ") + box;
    state.SetLabel(lbl.toStdString());
    state.counters["MB_written"] = double(wrtn) / (1 << 20);
    state.counters["peak_MB_above_base"] = double(peak) / (1 << 20);
    state.counters["export_ok"] = ok;
}
BENCHMARK(BM_ExportWithLittleRoomOnTheWorkingDisk)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

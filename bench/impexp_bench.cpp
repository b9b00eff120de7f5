// Settings import of archives that would decide its cost: settings naming many sections and
// keys, a list of 2,000 names beside 2,000 files, a 400 MB "ImpExp.ini" in an archive of
// about 1.4 MB, an 8 MB archive that would write 8 GB, and entries 32,000 and 2,100 folders
// deep. Each import must end (refused or imported) within 2 s and 100 MB above the memory
// the process had before it; the counters say the peak above that and whether the next
// Export and Import (not timed) worked.
// Then the round trip of what the program itself keeps: Export, the working folder emptied
// (not timed), Import, with 10,000 saved pages, a 40 MB saved resume, or a store of mostly
// free pages (saved sets deleted). Each within 10 s and 200 MB above the memory before it;
// the counters say whether the import completed and brought everything back.
#include "BenchEnv.h"
#include "options/CImpExp.h"
#include "platform/Paths.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <zip.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

const QString kZip = QStringLiteral("TLPro_50_Settings.zip");

bool wr(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// The engine with its boxes kept, as the dialog's would be shown.
class Eng : public CImpExp {
public:
    using CImpExp::CImpExp;
    QStringList boxes;

protected:
    void MsgBx(int, const QString& txt) override { boxes << txt; }
};

// The process's resident memory now and at its peak since the last reset, in bytes.
long long vm(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string ln;
    while (std::getline(in, ln))
        if (ln.rfind(key, 0) == 0) return std::stoll(ln.substr(std::strlen(key))) * 1024;
    return -1;
}
void resetPeak()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

// Bytes made on the fly: the pattern repeated up to the size, so that no archive of
// gigabytes needs them in memory or on disk.
struct Gen {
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
        auto* out = static_cast<char*>(data);
        for (zip_uint64_t i = 0; i < n; ++i) out[i] = g->pat[qsizetype((g->at + i) % zip_uint64_t(g->pat.size()))];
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
    zip_uint64_t gen = 0;  // bytes to generate; 0 for data as it is
    int copyOf = -1;       // the compressed bytes of an earlier entry again
};

bool mkZip(const QString& path, const std::vector<Ent>& es)
{
    int err = 0;
    // Entries that repeat another's compressed bytes: the others are written (and compressed)
    // once into a first part, and every entry is taken from there as it stands.
    std::vector<Ent> first;
    std::vector<int> at;  // each entry's index in the first part
    for (const Ent& e : es) {
        at.push_back(e.copyOf >= 0 ? -1 : int(first.size()));
        if (e.copyOf < 0) first.push_back(e);
    }
    const bool parts = first.size() != es.size();
    const QString part = path + QStringLiteral(".part");
    zip_t* rd = nullptr;
    if (parts) {
        if (!mkZip(part, first)) return false;
        rd = zip_open(QFile::encodeName(part).constData(), ZIP_RDONLY, &err);
        if (!rd) return false;
    }
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    for (std::size_t i = 0; i < es.size(); ++i) {
        const Ent& e = es[i];
        zip_source_t* src = nullptr;
        if (parts)
            src = zip_source_zip(za, rd, zip_uint64_t(e.copyOf >= 0 ? at[std::size_t(e.copyOf)] : at[i]), ZIP_FL_COMPRESSED, 0, -1);
        else if (e.gen)
            src = zip_source_function(za, &genCb, new Gen{e.data, e.gen, 0});
        else
            src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        if (!src || zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW) < 0) return false;
    }
    const bool ok = zip_close(za) == 0;
    if (rd) zip_discard(rd);
    QFile::remove(part);
    return ok;
}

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
        QFile f(prg + QStringLiteral("ImpExp.ini"));
        f.open(QIODevice::ReadOnly);
        ini = f.readAll();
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
        mkArchives();
    }

    QByteArray locIni(const QByteArray& work) const { return ini + "[LOCATION]\r\nINST=\r\nWORK=" + work + "\r\nEXTRA=\r\n"; }

    void mkArchives()
    {
        // Every key of the settings in every one of its sections and in 300 more.
        QByteArray many;
        for (int sc = 0; sc < 310; ++sc) {
            many += "[SECTION_" + QByteArray::number(sc) + "]\r\n";
            for (int k = 0; k < 100; ++k) many += "KEY_" + QByteArray::number(k) + "=other\r\n";
        }
        mkZip(out + QStringLiteral("many.zip"), {{"ImpExp.ini", locIni({})}, {"WORK/TLSettings.ini", many}});
        QByteArray lst;
        std::vector<Ent> files{{"ImpExp.ini", {}}};
        for (int i = 0; i < 2000; ++i) {
            lst += "\xA7l" + QByteArray::number(i) + ".ctg";
            files.push_back({"WORK/f" + std::to_string(i) + ".ctg", QByteArray::number(i)});
        }
        files[0].data = locIni(lst);
        mkZip(out + QStringLiteral("lists.zip"), files);
        mkZip(out + QStringLiteral("ini400.zip"),
              {{"ImpExp.ini", "[LOCATION]\r\nWORK=\xA7myjobs.ctg\xA7myjobs.ctg\xA7myjobs.ctg\r\n", 400LL << 20}});
        // Eight copies of one entry of 1 GB of zeros.
        std::vector<Ent> bomb{{"ImpExp.ini", locIni("\xA7" "TlStore.mdb")}, {"WORK/TlStore.mdb", QByteArray(1, '\0'), 1LL << 30}};
        for (int i = 1; i < 8; ++i) bomb.push_back({"WORK/x" + std::to_string(i) + ".mdb", {}, 0, 1});
        mkZip(out + QStringLiteral("bomb.zip"), bomb);
        std::string d32, d21;
        for (int i = 0; i < 32000; ++i) d32 += "d/";
        for (int i = 0; i < 2100; ++i) d21 += "d/";
        mkZip(out + QStringLiteral("deep32000.zip"), {{"ImpExp.ini", locIni({})}, {d32 + "x", "x"}});
        mkZip(out + QStringLiteral("deep2100.zip"), {{"ImpExp.ini", locIni({})}, {d21 + "x", "x"}});
    }

    std::unique_ptr<Eng> eng(const QString& zip)
    {
        auto e = std::make_unique<Eng>(prg, wrk, st.get());
        e->m_ZpFldr = out;
        e->m_ZpNme = zip;
        return e;
    }
    // A later Export and Import of what the user has.
    bool nextRunsWork()
    {
        auto e = eng(kZip);
        e->m_nInclSvdRs = 1;
        if (e->Run(1) != 1) return false;
        auto i = eng(kZip);
        return i->Run(0) == 1 && !QFileInfo::exists(wrk + QStringLiteral("Temp"));
    }
};

World& world()
{
    static World w;
    return w;
}

const char* const kArchives[] = {"many.zip", "lists.zip", "ini400.zip", "bomb.zip", "deep32000.zip", "deep2100.zip"};

void BM_ImportHostileArchive(benchmark::State& state)
{
    World& w = world();
    const QString zip = QString::fromLatin1(kArchives[state.range(0)]);
    state.SetLabel(QStringLiteral("%1 of %2 kB").arg(zip).arg(QFileInfo(w.out + zip).size() / 1024).toStdString());
    long long peak = 0;
    int imported = 0;
    int next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = w.eng(zip);
        resetPeak();
        const long long base = vm("VmRSS:");
        state.ResumeTiming();
        imported = e->Run(0);
        state.PauseTiming();
        peak = std::max(peak, vm("VmHWM:") - base);
        next = next && w.nextRunsWork();
        state.ResumeTiming();
    }
    state.counters["peak_MB_above_base"] = double(peak) / (1 << 20);
    state.counters["imported"] = imported;
    state.counters["next_export_import_ok"] = next;
}
BENCHMARK(BM_ImportHostileArchive)->DenseRange(0, 5)->Iterations(3)->Unit(benchmark::kMillisecond);

// A working folder of its own beside the hostile archives' (sharing their program folder),
// holding what one round trip carries.
struct Own {
    QString wrk;
    QString out;
    std::unique_ptr<CTlStrAcc> st;
    int pages = 0;
    QByteArray resume;
    int rows = 0;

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

void BM_OwnArchiveRoundTrip(benchmark::State& state)
{
    static std::unique_ptr<Own> owns[3];
    const auto kind = std::size_t(state.range(0));
    if (!owns[kind]) owns[kind] = std::make_unique<Own>(int(kind));
    Own& o = *owns[kind];
    static const char* const kWhat[] = {"10,000 saved pages", "a 40 MB saved resume", "a store of mostly free pages"};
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
BENCHMARK(BM_OwnArchiveRoundTrip)->DenseRange(0, 2)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

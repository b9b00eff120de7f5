// Row table of a result set: adding, reading, changing and sorting 100,000 rows of 68 fixed
// and 5 keyword columns.
#include "stores/CGrdDbStr.h"

#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Row count shared by every benchmark here; rows() builds exactly this many once, and
// BM_ChangeOneCell strides over it.
constexpr int kRows = 100000;
// 68 fixed columns (0..67) plus 5 keyword columns (68..72); mkRow fills the last five with small
// hit counts.
constexpr int kCols = 68 + 5;
constexpr int kChanged = 10000;

// A plausible result row: flags, names, contact fields, paths, some empty cells, hit counts.
QStringList mkRow(int i)
{
    // First names cycle with i % 8 and last names with (i / 8) % 8, so a first and last name pair
    // only repeats after 64 rows; row 11 also gets an i % 1000 suffix.
    static const char* const kFirst[] = {"James", "Maria", "Wei", "Olga", "Ahmed", "Lucia", "Tom", "Priya"};
    static const char* const kLast[] = {"Smith", "Garcia", "Chen", "Ivanova", "Khan", "Rossi", "Brown", "Patel"};
    static const char* const kCity[] = {"Austin", "Boston", "Denver", "Seattle", "Miami", "Chicago"};
    // Sized with kCols empty strings, so any column not assigned below (9, 20, 23 to 26 and
    // others) stays an empty cell.
    QStringList r(kCols);
    r[0] = QString::number(i + 1);
    // Columns 1 to 6 take bits 1 to 6 of i; for example, i = 6 (binary 110) gives column 1 = "1",
    // column 2 = "1", column 3 = "0".
    for (int c = 1; c <= 6; ++c) r[c] = QString::number((i >> c) & 1);
    r[7] = u"2"_qs;
    r[8] = QString::number((i * 37) % 101);
    r[10] = QString::fromLatin1(kFirst[i % 8]);
    r[11] = QString::fromLatin1(kLast[(i / 8) % 8]) + QString::number(i % 1000);
    r[12] = r[10].toLower() + u'.' + r[11].toLower() + u"@example.com"_qs;
    r[13] = QString::fromLatin1(kCity[i % 6]);
    r[14] = u"TX"_qs;
    // Stays in 10000..99998; i * 7919 peaks near 7.9e8 at the last row, inside int range.
    r[15] = QString::number(10000 + (i * 7919) % 89999);
    r[16] = u"(512) 555-"_qs + QString::number(1000 + i % 9000);
    r[17] = QString::number(i % 25);
    r[18] = u"3 months"_qs;
    r[19] = u"01/15/2024"_qs;
    r[21] = u"java (3), sql (1)"_qs;
    r[22] = QString::number(100 + i % 900) + u" Main Street"_qs;
    r[27] = u"/.../Resumes/"_qs + r[11] + u".doc"_qs;
    r[36] = r[11] + u".doc"_qs;
    r[37] = u"/home/recruiter/Resumes/"_qs + r[36];
    r[38] = u"0"_qs;
    r[41] = u"20240115"_qs;
    r[63] = u"/tmp/conv/"_qs + r[0] + u".txt"_qs;
    r[67] = u"0"_qs;
    for (int k = 68; k < kCols; ++k) r[k] = QString::number((i + k) % 7);
    return r;
}

// Built on first call and kept for the process, so every benchmark adds identical rows and
// generating them is never part of a timed loop.
const std::vector<QStringList>& rows()
{
    static const std::vector<QStringList> all = [] {
        std::vector<QStringList> v;
        v.reserve(kRows);
        for (int i = 0; i < kRows; ++i) v.push_back(mkRow(i));
        return v;
    }();
    return all;
}

// Each table uses the same file name in dir; BM_AddRows destroys the previous table before the
// next one is made on that path.
std::unique_ptr<CGrdDbStr> filled(const QTemporaryDir& dir)
{
    auto t = std::make_unique<CGrdDbStr>(kCols, dir.filePath(u"TlGridDB1.tmp"_qs));
    for (const QStringList& r : rows()) t->AddRw(r);
    return t;
}

void BM_AddRows(benchmark::State& state)
{
    // Forces the one-time row build here, before the first timed iteration, which would otherwise
    // absorb it.
    rows();
    QTemporaryDir dir;
    for (auto _ : state) {
        auto t = filled(dir);
        benchmark::DoNotOptimize(t->GtRwCnt());
        // Destruction is excluded, so only the 100,000 AddRw calls are measured.
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    // Iteration-invariant rate multiplies kRows by the iteration count and divides by elapsed
    // time.
    state.counters["rows/s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AddRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_ReadEveryCell(benchmark::State& state)
{
    QTemporaryDir dir;
    auto t = filled(dir);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) total += t->GtClTxt(r, c).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["cells/s"] =
        benchmark::Counter(double(kRows) * kCols, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadEveryCell)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_ChangeOneCell(benchmark::State& state)
{
    QTemporaryDir dir;
    auto t = filled(dir);
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Touches rows 0, 10, ..., 99,990 in column 3; round & 1 alternates "1" and "0", so each
        // round writes the opposite of the value the previous round left.
        for (int i = 0; i < kChanged; ++i) t->StClVal((i * 10) % kRows, 3, QString::number(round & 1));
    }
    state.counters["rows/s"] = benchmark::Counter(double(kChanged), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ChangeOneCell)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Arg: the row column; column 11 is text (last names), column 15 numeric (zip codes).
void BM_Sort(benchmark::State& state)
{
    const int col = int(state.range(0));
    // Only column 11 is sorted as text; any other argument is sorted with the numeric key type.
    const int kyTyp = col == 11 ? CGrdDbStr::kKyTypTxt : CGrdDbStr::kKyTypNum;
    QTemporaryDir dir;
    auto t = filled(dir);
    int dsc = 0;
    for (auto _ : state) {
        t->SrtRws(col, dsc, kyTyp, 0);
        // dsc alternates 0, 1, 0, ..., so no two consecutive sorts receive the same flag.
        dsc = 1 - dsc;
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Sort)->Arg(11)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

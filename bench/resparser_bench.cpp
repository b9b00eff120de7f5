// Parse and detection time of the resume parser per resume, through its entry points.
// Target: a two-page resume parses in 2 ms or less on one core.
#include "ZaRizuruDudero/ZaRizuruDudero.h"
#include "platform/DynLib.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Parser {
    DynLib lib;
    ZrdPrsTxtFn prsTxt = nullptr;
    ZrdIsRsmTxtFn isRsmTxt = nullptr;
    ZrdGtFldFn gtFld = nullptr;
};

const Parser& parser()
{
    static const Parser p = [] {
        Parser q;
        Paths::setProgramDir(QStringLiteral(TL_PROGRAM_DIR));
        if (q.lib.load(QStringLiteral("ZaRizuruDudero.dll"))) {
            q.prsTxt = q.lib.functionAt<ZrdPrsTxtFn>(8);
            q.isRsmTxt = q.lib.functionAt<ZrdIsRsmTxtFn>(9);
            q.gtFld = q.lib.functionAt<ZrdGtFldFn>(6);
        }
        return q;
    }();
    return p;
}

std::string readFixture(const QString& name)
{
    QFile f(QStringLiteral(TL_FIXTURES_DIR "/resumes/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Every plain-text resume of the corpus.
const std::vector<std::string>& corpus()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        const QDir dir(QStringLiteral(TL_FIXTURES_DIR "/resumes"));
        for (const QString& name : dir.entryList({QStringLiteral("r*.txt")}, QDir::Files, QDir::Name))
            out.push_back(readFixture(name));
        return out;
    }();
    return texts;
}

// Parse plus the seventeen field reads the processing makes.
void parseAndRead(const Parser& p, const std::string& text)
{
    p.prsTxt(text.c_str(), static_cast<int>(text.size()), 1, 0);
    char buf[256];
    for (int sel : {0, 1, 2, 3, 4, 5, 6, 17, 7, 8, 9, 10, 11, 12, 13, 14, 15}) p.gtFld(sel, buf, sizeof buf);
    benchmark::DoNotOptimize(buf);
}

void BM_ParseTwoPageResume(benchmark::State& state)
{
    const Parser& p = parser();
    if (!p.prsTxt) {
        state.SkipWithError("ZaRizuruDudero.so not found in the program folder");
        return;
    }
    const std::string text = readFixture(QStringLiteral("r20_executive_long.txt"));
    for (auto _ : state) parseAndRead(p, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseTwoPageResume)->Unit(benchmark::kMicrosecond);

// Twice the longest resume (about 8 KB, three to four pages): the bound for long resumes.
void BM_ParseDoubleLengthResume(benchmark::State& state)
{
    const Parser& p = parser();
    if (!p.prsTxt) {
        state.SkipWithError("ZaRizuruDudero.so not found in the program folder");
        return;
    }
    const std::string one = readFixture(QStringLiteral("r20_executive_long.txt"));
    const std::string text = one + "\r\n" + one;
    for (auto _ : state) parseAndRead(p, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseDoubleLengthResume)->Unit(benchmark::kMicrosecond);

void BM_DetectTwoPageResume(benchmark::State& state)
{
    const Parser& p = parser();
    if (!p.isRsmTxt) {
        state.SkipWithError("ZaRizuruDudero.so not found in the program folder");
        return;
    }
    const std::string text = readFixture(QStringLiteral("r20_executive_long.txt"));
    for (auto _ : state) benchmark::DoNotOptimize(p.isRsmTxt(text.c_str(), 16, ""));
}
BENCHMARK(BM_DetectTwoPageResume)->Unit(benchmark::kMicrosecond);

// Detection and parse of every plain-text resume of the corpus; time per resume.
void BM_DetectAndParseCorpus(benchmark::State& state)
{
    const Parser& p = parser();
    if (!p.prsTxt || !p.isRsmTxt) {
        state.SkipWithError("ZaRizuruDudero.so not found in the program folder");
        return;
    }
    const auto& texts = corpus();
    for (auto _ : state)
        for (const auto& t : texts) {
            benchmark::DoNotOptimize(p.isRsmTxt(t.c_str(), 16, ""));
            parseAndRead(p, t);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_DetectAndParseCorpus)->Unit(benchmark::kMillisecond);

// A megabyte of distinct e-mail addresses, one a line (about 55,000): the hostile text that
// once held the worker for seconds; resume test plus parse.
void BM_DetectAndParseManyAddresses(benchmark::State& state)
{
    const Parser& p = parser();
    if (!p.prsTxt || !p.isRsmTxt) {
        state.SkipWithError("ZaRizuruDudero.so not found in the program folder");
        return;
    }
    std::string text;
    for (int i = 0; text.size() < (1u << 20) - 40; ++i) {
        text += 'a';
        text += std::to_string(i);
        text += "@x.example.com\n";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.isRsmTxt(text.c_str(), 16, ""));
        parseAndRead(p, text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DetectAndParseManyAddresses)->Unit(benchmark::kMillisecond);

}  // namespace

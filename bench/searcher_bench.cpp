// Keyword searcher throughput: hit counting over a resume and match positions for snippets.
#include "core/plugins/CSearcherDll.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Includes keywords with punctuation (c++, .net, node.js) and a two-word phrase, each of which
// occurs in the resume text.
const std::vector<std::string> kKeywords = {"java",  "c++",   "project manager", "sql",    ".net",
                                            "linux", "agile", "python",          "oracle", "node.js"};

// About 20 KB of resume-like text with a few hits of each keyword.
std::string resumeText()
{
    const std::string para =
        "Senior software engineer with experience in Java, C++ and SQL on Linux servers. Led an agile "
        "team as project manager for a .NET migration; wrote Python tooling and Oracle reports. Worked "
        "on Node.js services, JavaScript front ends, continuous integration and code review.\r\n"
        "Responsibilities included design, estimation, mentoring and release planning for customers "
        "in banking, retail and logistics, with on-call support and documentation.\r\n";
    std::string text;
    while (text.size() < 20 * 1024) text += para;
    return text;
}

// Member order matters: dir and text are initialised before the constructor body, which writes
// text into dir; dir is destroyed before lib.
struct Fixture {
    CSearcherDll lib;
    QTemporaryDir dir;
    std::string text = resumeText();
    std::string path;

    Fixture()
    {
        Paths::setProgramDir(QStringLiteral(TL_PROGRAM_DIR));
        lib.Ld();
        path = dir.filePath(QStringLiteral("resume.txt")).toStdString();
        QFile f(QString::fromStdString(path));
        // A failed open is not reported here; the file is then simply missing.
        if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
    }
};

void BM_SrchKwd20KbTenKeywords(benchmark::State& state)
{
    Fixture fx;
    // The text is bound once, outside the loop, so only the SrchKwd calls are timed; any result
    // other than 1 skips the benchmark.
    if (!fx.lib.IsLdd() || fx.lib.StSrchTxt("resume.doc", fx.path.c_str()) != 1) {
        state.SkipWithError("keyword searcher not available");
        return;
    }
    QvHitBlock blk{};
    for (auto _ : state) {
        for (const std::string& k : kKeywords) {
            // Reset before every call, so each search starts from the same value whatever the
            // previous call left in blk.
            blk.size = CSearcherDll::kBlkSz;
            benchmark::DoNotOptimize(fx.lib.SrchKwd(k.c_str(), &blk));
        }
    }
    // Bytes of resume text searched for all ten keywords per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.text.size()));
}
BENCHMARK(BM_SrchKwd20KbTenKeywords)->Unit(benchmark::kMicrosecond);

void BM_FndKwdInTxt1026Matches(benchmark::State& state)
{
    Fixture fx;
    std::string text;
    // kMxPos copies of a 16-byte sentence; the keyword is lowercase while the text says "Java", so
    // the check below expects case-insensitive matching.
    for (int i = 0; i < CSearcherDll::kMxPos; ++i) text += "Java developer. ";
    const int kl = 4, tl = static_cast<int>(text.size());
    QvHitBlock blk{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx.lib.FndKwdInTxt("java", &kl, text.c_str(), &tl));
        blk.size = CSearcherDll::kBlkSz;
        benchmark::DoNotOptimize(fx.lib.GtMtchPos(&blk));
    }
    // blk holds the last iteration's positions; a count other than kMxPos marks the whole run as
    // failed.
    if (blk.count != CSearcherDll::kMxPos) state.SkipWithError("wrong match count");
}
BENCHMARK(BM_FndKwdInTxt1026Matches)->Unit(benchmark::kMicrosecond);

}  // namespace

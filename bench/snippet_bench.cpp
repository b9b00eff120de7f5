// Sentence splitting for Snippet View: paragraphs and sentences of a two-page resume and of
// three texts of the largest size the worker loads (71,859 bytes), each built to hit one of
// the splitter's costly paths: a delimiter at every byte, a delimiter at every other byte,
// and many short sentences with no colon for the address-prefix test to stop at.
#include "preview/snippet/CTxtSpltr.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kLngst = 71859;

std::string Resume()
{
    std::ifstream in(TL_FIXTURES_DIR "/snippet/TwoPageResume.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AllDots()
{
    return std::string(kLngst, '.');
}

std::string DotEveryOther()
{
    std::string t(kLngst, '.');
    for (std::size_t i = 0; i < t.size(); i += 2)
        t[i] = char('a' + (i / 2) % 26);
    return t;
}

std::string ShortSnts()
{
    const std::string_view snts[] = {"Led a team of five. ", "Wrote the build scripts! ", "Cut costs by half; ",
                                     "Was it worth it? Yes. ", "Shipped on time.\r\n"};
    std::string t;
    for (std::size_t i = 0; t.size() < kLngst; ++i)
        t += snts[i % std::size(snts)];
    t.resize(kLngst);
    return t;
}

// What a Snippet View build does with the text before it looks for keywords.
void BM_SpltTxt(benchmark::State& state, const std::string& txt)
{
    if (txt.empty()) {
        state.SkipWithError("no text");
        return;
    }
    const CTxtSpltr spl;
    std::size_t snts = 0;
    for (auto _ : state) {
        std::vector<std::string_view> paras;
        spl.SpltParas(txt, paras);
        snts = 0;
        for (const std::string_view para : paras) {
            CSntRst rst(para);
            while (!rst.Empty()) {
                benchmark::DoNotOptimize(spl.SpltNxtSnt(rst));
                ++snts;
            }
        }
    }
    state.counters["sentences"] = double(snts);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(txt.size()));
}

}  // namespace

// Targets: the resume within 0.1 ms, each long text within 5 ms.
BENCHMARK_CAPTURE(BM_SpltTxt, TwoPageResume, Resume())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpltTxt, AllDots71859, AllDots())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpltTxt, DotEveryOther71859, DotEveryOther())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpltTxt, ShortSentencesNoColon71859, ShortSnts())->Unit(benchmark::kMicrosecond);

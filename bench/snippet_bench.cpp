// Sentence splitting for Snippet View: paragraphs and sentences of a two-page resume and of
// three texts of the largest size the worker loads (71,859 bytes), each built to hit one of
// the splitter's costly paths: a delimiter at every byte, a delimiter at every other byte,
// and many short sentences with no colon for the address-prefix test to stop at.
// The snippet builder with the keyword library: Snippet View and Text View pages of the resume
// and of a text of the largest size, written to a temporary folder, and the link steps on a
// page that only counts the element changes. Then two texts far beyond what the worker loads,
// as a pasted or mailed text may be: 10 MB of the resume over and over, and 100,000 short
// sentences on their own lines in one paragraph, each with a keyword (about 2 MB); their pages,
// and More, MorePara and Less on the middle block of their Snippet View, with the bytes that
// one step sends to the page.
#include "core/plugins/CSearcherDll.h"
#include "platform/Paths.h"
#include "preview/snippet/CSnptBldr.h"
#include "preview/snippet/CTxtSpltr.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <memory>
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

// Ten keywords of the resume, in the colours the business logic hands out first.
CKwdClrs TenKwds()
{
    const char* const kwds[] = {"C++", "Java", "SQL", "Linux", "Python", "engineer", "Oracle", "agile", "team",
                                "code review"};
    CKwdClrs clrs;
    ColorRef::Value c = 0x00FFFF;
    for (const char* k : kwds)
        clrs.insert(k, c += 0x0F0F);
    return clrs;
}

std::string Lngst()
{
    const std::string r = Resume();
    std::string t;
    while (!r.empty() && t.size() < kLngst)
        t += r;
    t.resize(kLngst);
    return t;
}

std::string Big10M()
{
    const std::string r = Resume();
    std::string t;
    t.reserve(10u << 20);
    while (!r.empty() && t.size() < (10u << 20))
        t += r + "\r\n\r\n";
    t.resize(10u << 20);
    return t;
}

std::string KwdEach100k()
{
    const char* const kwds[] = {"SQL", "Java", "Linux", "team", "C++"};
    std::string t;
    t.reserve(2u << 20);
    char snt[64];
    for (int i = 0; i < 100000; ++i) {
        std::snprintf(snt, sizeof snt, "Ran %s job %05d.\r\n", kwds[i % 5], i);
        t += snt;
    }
    return t;
}

struct CCntPg : CPrvwDoc {
    int n = 0;
    std::int64_t bytes = 0;
    int ClrElmt(const QByteArray& id) override
    {
        bytes += id.size();
        return ++n;
    }
    int StElmtInnrHtml(const QByteArray& id, const QByteArray& h) override
    {
        bytes += id.size() + h.size();
        return ++n;
    }
    int StElmtInnrHtmlIfEmpt(const QByteArray& id, const QByteArray& h) override
    {
        bytes += id.size() + h.size();
        return ++n;
    }
    int StElmtAttr(const QByteArray& id, const QByteArray& nm, const QByteArray& v) override
    {
        bytes += id.size() + nm.size() + v.size();
        return ++n;
    }
};

struct CBldFx {
    CSearcherDll lib;
    QTemporaryDir dir;
    std::unique_ptr<CSnptBldr> bldr;
    std::shared_ptr<CCntPg> pg = std::make_shared<CCntPg>();

    CBldFx()
    {
        Paths::setProgramDir(QStringLiteral(TL_PROGRAM_DIR));
        lib.Ld();
        bldr = std::make_unique<CSnptBldr>(lib);
        bldr->StOutPth(dir.filePath(QStringLiteral("PreviewPane.htm")));
        bldr->StHtmlDoc(pg);
    }
    bool Ok(benchmark::State& state) const
    {
        if (!lib.IsLdd() || !dir.isValid()) {
            state.SkipWithError("no keyword library or folder");
            return false;
        }
        return true;
    }
};

const CSnptFlds kFlds = {{1, "Margaret"}, {2, "Okonkwo-Lindqvist"}, {39, "E-mail: m.lindqvist@example.net;"}};

void BM_BldVw(benchmark::State& state, const std::string& txt, bool snpt)
{
    CBldFx fx;
    if (!fx.Ok(state))
        return;
    const CKwdClrs clrs = TenKwds();
    for (auto _ : state) {
        const int r = snpt ? fx.bldr->BldSnptVw(kFlds, txt, clrs) : fx.bldr->BldTxtVw(kFlds, txt, clrs);
        if (r != 1)
            state.SkipWithError("page not written");
    }
    if (snpt)
        state.counters["blocks"] = double(fx.bldr->GtRslt()->GtBlkCnt());
    state.counters["page bytes"] = double(QFileInfo(fx.dir.filePath(QStringLiteral("PreviewPane.htm"))).size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(txt.size()));
}

// One step on the middle block of a Snippet View: 'm' More, 'p' MorePara, 'l' the Less that
// follows a MorePara. Only that step is timed; the other is undone or made outside the clock.
// "sent bytes" is the most that one timed step sent to the page.
void BM_BigStp(benchmark::State& state, const std::string& txt, char op)
{
    CBldFx fx;
    if (!fx.Ok(state) || fx.bldr->BldSnptVw(kFlds, txt, TenKwds()) != 1 || fx.bldr->GtRslt()->GtBlkCnt() == 0) {
        state.SkipWithError("no page");
        return;
    }
    const auto& blks = fx.bldr->GtRslt()->GtBlks();
    const int k = blks[blks.size() / 2].key;
    std::int64_t mx = 0;
    for (auto _ : state) {
        if (op == 'l') {
            state.PauseTiming();
            fx.bldr->ShMorePara(k);
            state.ResumeTiming();
        }
        const std::int64_t b0 = fx.pg->bytes;
        const int r = op == 'm' ? fx.bldr->ShMoreSnt(k) : op == 'p' ? fx.bldr->ShMorePara(k) : fx.bldr->ShLessSnt(k);
        mx = std::max(mx, fx.pg->bytes - b0);
        if (r != 1)
            state.SkipWithError("step not taken");
        if (op != 'l') {
            state.PauseTiming();
            fx.bldr->ShLessSnt(k);
            state.ResumeTiming();
        }
    }
    state.counters["blocks"] = double(fx.bldr->GtRslt()->GtBlkCnt());
    state.counters["sent bytes"] = double(mx);
}

// One step and the Less that undoes it on every block of the resume's Snippet View, so the
// page stays the same from one iteration to the next; the time is per step.
void BM_LnkStp(benchmark::State& state, char op)
{
    CBldFx fx;
    if (!fx.Ok(state) || fx.bldr->BldSnptVw(kFlds, Resume(), TenKwds()) != 1)
        return;
    std::vector<int> keys;
    for (const CSnptBlk& b : fx.bldr->GtRslt()->GtBlks())
        keys.push_back(b.key);
    std::int64_t stps = 0;
    for (auto _ : state) {
        for (const int k : keys) {
            if (op == 'm')
                fx.bldr->ShMoreSnt(k);
            else
                fx.bldr->ShMorePara(k);
            fx.bldr->ShLessSnt(k);
            stps += 2;
        }
    }
    state.SetItemsProcessed(stps);
    state.counters["blocks"] = double(keys.size());
    state.counters["page changes"] = double(fx.pg->n);
}

}  // namespace

// Targets: each page of the resume within 2 ms, of the longest text within 25 ms.
BENCHMARK_CAPTURE(BM_BldVw, SnippetView_TwoPageResume, Resume(), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BldVw, TextView_TwoPageResume, Resume(), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BldVw, SnippetView_71859, Lngst(), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BldVw, TextView_71859, Lngst(), false)->Unit(benchmark::kMicrosecond);
// Target: a step within 0.2 ms (items per second are steps).
BENCHMARK_CAPTURE(BM_LnkStp, MoreAndLess, 'm')->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LnkStp, MoreParaAndLess, 'p')->Unit(benchmark::kMicrosecond);

// Targets: each page within 300 ms, whatever the size of the text.
BENCHMARK_CAPTURE(BM_BldVw, SnippetView_10MB, Big10M(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BldVw, TextView_10MB, Big10M(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BldVw, SnippetView_KwdEach100k, KwdEach100k(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BldVw, TextView_KwdEach100k, KwdEach100k(), false)->Unit(benchmark::kMillisecond);
// Targets: a step within 100 ms, sending at most 2 MB to the page.
BENCHMARK_CAPTURE(BM_BigStp, More_10MB, Big10M(), 'm')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BigStp, MorePara_10MB, Big10M(), 'p')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BigStp, Less_10MB, Big10M(), 'l')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BigStp, More_KwdEach100k, KwdEach100k(), 'm')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BigStp, MorePara_KwdEach100k, KwdEach100k(), 'p')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BigStp, Less_KwdEach100k, KwdEach100k(), 'l')->Unit(benchmark::kMillisecond);

// Targets: the resume within 0.1 ms, each long text within 5 ms.
BENCHMARK_CAPTURE(BM_SpltTxt, TwoPageResume, Resume())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpltTxt, AllDots71859, AllDots())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpltTxt, DotEveryOther71859, DotEveryOther())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpltTxt, ShortSentencesNoColon71859, ShortSnts())->Unit(benchmark::kMicrosecond);

// The keyword searcher's entry points. Every calling thread keeps its own document, keyword
// list and match positions; Stop and the run's keyword list are process-wide.
#include "QvSearcher.h"

#include "KeywordMatcher.h"
#include "platform/Win1252.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// C linkage and default visibility, so each entry is exported under its plain name.
#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using QvSearch::KeywordMatcher;

// ordinal_6 increments this. Each scan compares it with the value taken when its document loaded
// (ordinal_4) or when the call began (ordinal_8). A stop issued before a document loads therefore
// does not stop that document's scans.
std::atomic<std::uint64_t> g_stopGeneration{0};

// The recruiter's keywords and the hot words of the last keyword list, folded, so the
// processing thread can tell which hits let a record go on.
struct RunKeywords {
    // Written by ordinal_1 and read by ordinal_10, which may run on different threads.
    std::mutex mutex;
    std::set<std::string> typed;
    std::set<std::string> hot;
};
RunKeywords& runKeywords()
{
    static RunKeywords k;
    return k;
}

struct ThreadState {
    void* ownerWnd = nullptr;
    std::vector<std::string> keywords;

    bool hasDocument = false;
    std::string document;  // folded
    int documentWords = 0;
    std::uint64_t documentGeneration = 0;
    bool documentStopped = false;
    // One entry per ordinal_4 call on the current document, duplicates and zero counts included;
    // ordinal_3 and ordinal_7 clear it.
    std::vector<std::pair<std::string, int>> termHits;  // folded term, hits in this document

    // Reused across ordinal_8 calls so its capacity is kept.
    std::string foldedText;  // scratch of FindKeywordInText
    std::vector<std::int32_t> matchPositions;
};
ThreadState& state()
{
    thread_local ThreadState s;
    return s;
}

QvSearch::StopToken stopTokenFrom(std::uint64_t generation) { return {&g_stopGeneration, generation}; }

// A given length is the text's whole length: a NUL byte inside it is text like any other, so the
// positions agree with the hit count of the same text read from its file.
std::string_view boundedText(const char* text, const int* length)
{
    if (!text) return {};
    // A positive length is taken as is. A zero, negative or absent length falls back to reading up
    // to the first NUL.
    if (length && *length > 0) return {text, static_cast<std::size_t>(*length)};
    return {text};
}

// Unlike UsPostal::isBlank, byte 0xA0 is not blank here, so trimmed keeps it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

void appendUnique(std::vector<std::string>& list, std::string keyword)
{
    // The duplicate check is exact and case-sensitive on the trimmed text, so "Java" and "java"
    // are both kept although they fold alike.
    if (keyword.empty() || std::find(list.begin(), list.end(), keyword) != list.end()) return;
    list.push_back(std::move(keyword));
}

}  // namespace

QV_EXPORT int ordinal_1(const char* text, int textLen, const char* const* hotWords, int hotCount, int /*reserved*/)
{
    const std::string_view typedText = boundedText(text, &textLen);
    const bool anyHot = hotWords && hotCount > 0;
    // -1 only when there is neither typed text nor any hot word. Otherwise the answer is the
    // number of distinct keywords, typed ones before hot ones.
    if (typedText.empty() && !anyHot) return -1;

    ThreadState& s = state();
    s.keywords.clear();
    std::set<std::string> typed, hot;
    std::size_t start = 0;
    // With <=, the piece after the last comma, or the whole text when there is none, is also
    // handled. Empty pieces from ",," or a trailing comma are skipped.
    while (start <= typedText.size()) {
        std::size_t comma = typedText.find(',', start);
        if (comma == std::string_view::npos) comma = typedText.size();
        std::string keyword = trimmed(typedText.substr(start, comma - start));
        if (!keyword.empty()) typed.insert(QvSearch::fold(keyword));
        appendUnique(s.keywords, std::move(keyword));
        start = comma + 1;
    }
    for (int i = 0; anyHot && i < hotCount; ++i) {
        if (!hotWords[i]) continue;
        std::string keyword = trimmed(hotWords[i]);
        if (!keyword.empty()) hot.insert(QvSearch::fold(keyword));
        appendUnique(s.keywords, std::move(keyword));
    }
    RunKeywords& run = runKeywords();
    // Both sets are replaced whole and process-wide, so the last caller from any thread wins,
    // while s.keywords belongs to this thread alone.
    const std::lock_guard lock(run.mutex);
    run.typed = std::move(typed);
    run.hot = std::move(hot);
    return static_cast<int>(s.keywords.size());
}

QV_EXPORT int ordinal_2(void* const* ownerWnd, int /*reserved*/)
{
    if (!ownerWnd || !*ownerWnd) return -1;
    state().ownerWnd = *ownerWnd;
    return 1;
}

QV_EXPORT int ordinal_3(const char* /*filePath*/, const char* textPath, int /*reserved*/)
{
    ThreadState& s = state();
    // The document is dropped before any check, so a failed load leaves none and ordinal_4 then
    // answers -1.
    s.hasDocument = false;
    s.termHits.clear();
    s.documentStopped = false;
    if (!textPath || !*textPath) return -1;
    QFile file(QFile::decodeName(textPath));  // the file system's own bytes
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return -1;
    // Offsets are 32-bit in the blocks.
    if (bytes.size() > std::numeric_limits<std::int32_t>::max()) return -1;
    // Taken before folding, so a stop issued during or after the load ends later scans of this
    // document.
    s.documentGeneration = g_stopGeneration.load();
    QvSearch::foldInto(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), s.document);
    s.documentWords = QvSearch::countWords(s.document);
    s.hasDocument = true;
    return 1;
}

QV_EXPORT int ordinal_4(const char* keyword, QvHitBlock* block, int /*reserved*/)
{
    ThreadState& s = state();
    if (!keyword || !*keyword || !block || block->size != QV_BLOCK_SIZE || !s.hasDocument) return -1;
    const KeywordMatcher matcher(keyword);
    if (!matcher.isValid()) return -1;

    std::vector<std::int32_t> positions;
    positions.reserve(QV_MAX_POSITIONS);
    const QvSearch::ScanResult r =
        matcher.scan(s.document, positions, QV_MAX_POSITIONS, stopTokenFrom(s.documentGeneration));
    // Slots past the stored matches read 0; count can exceed the positions kept.
    std::memset(block->positions, 0, sizeof block->positions);
    std::copy(positions.begin(), positions.end(), block->positions);
    block->count = r.count;
    block->score = QvSearch::relevance(r.count, r.firstPos, s.document.size(), s.documentWords);
    // The term is recorded even after a stop, with its partial count.
    s.termHits.emplace_back(QvSearch::fold(keyword), r.count);
    if (r.stopped) {
        s.documentStopped = true;
        // The block holds the partial results. documentStopped makes ordinal_10 answer 0 for this
        // document.
        return -2;
    }
    return r.count;
}

QV_EXPORT const char* ordinal_5(int index)
{
    const ThreadState& s = state();
    if (index < 0 || static_cast<std::size_t>(index) >= s.keywords.size()) return nullptr;
    // Points into this thread's list, so it is valid only until ordinal_1 rebuilds that list on
    // the same thread.
    return s.keywords[static_cast<std::size_t>(index)].c_str();
}

QV_EXPORT void ordinal_6(void) { g_stopGeneration.fetch_add(1); }

QV_EXPORT int ordinal_7(void)
{
    ThreadState& s = state();
    s.hasDocument = false;
    // Swapping with an empty string frees the folded document's memory, which clear alone would
    // keep.
    std::string().swap(s.document);
    s.termHits.clear();
    return 1;
}

QV_EXPORT int ordinal_8(const char* keyword, const int* keywordLen, const char* text, const int* textLen,
                        int /*reserved*/)
{
    ThreadState& s = state();
    s.matchPositions.clear();
    const std::string_view kw = boundedText(keyword, keywordLen);
    const std::string_view tx = boundedText(text, textLen);
    if (kw.empty() || tx.empty()) return -1;
    const KeywordMatcher matcher(kw);
    if (!matcher.isValid()) return -1;
    QvSearch::foldInto(tx, s.foldedText);
    const QvSearch::ScanResult r =
        matcher.scan(s.foldedText, s.matchPositions, QV_MAX_POSITIONS, stopTokenFrom(g_stopGeneration.load()));
    // No match also gives -1, so 0 is never returned.
    return r.count > 0 ? r.count : -1;
}

QV_EXPORT int ordinal_9(QvHitBlock* block, int /*reserved*/)
{
    if (!block || block->size != QV_BLOCK_SIZE) return -1;
    const ThreadState& s = state();
    // Zeroes everything after size, score included. count is the number of stored positions, at
    // most QV_MAX_POSITIONS, not the total hits.
    std::memset(reinterpret_cast<char*>(block) + sizeof block->size, 0, sizeof *block - sizeof block->size);
    std::copy(s.matchPositions.begin(), s.matchPositions.end(), block->positions);
    block->count = static_cast<std::int32_t>(s.matchPositions.size());
    return block->count;
}

QV_EXPORT int ordinal_10(int /*mode*/, int /*reserved*/)
{
    const ThreadState& s = state();
    if (!s.hasDocument || s.documentStopped) return 0;
    RunKeywords& run = runKeywords();
    const std::lock_guard lock(run.mutex);
    for (const auto& [term, hits] : s.termHits) {
        if (hits <= 0) continue;
        // A term with hits counts unless it is in the hot set and not in the typed set; a term in
        // neither set counts too. With no document, or after a stop, the answer is 0.
        const bool onlyHot = run.hot.count(term) && !run.typed.count(term);
        if (!onlyHot) return 1;
    }
    return 0;
}

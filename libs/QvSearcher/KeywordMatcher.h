#pragma once
// Whole-token, case-insensitive keyword matching over Windows-1252 text.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QvSearch {

// Letters (ASCII and Windows-1252), digits and '_'.
bool isWordByte(unsigned char c);
// The text with letters lower-cased and every blank, tab, line break and no-break space made
// ' ', byte for byte, so offsets in the folded text are offsets in the original.
void foldInto(std::string_view text, std::string& out);
std::string fold(std::string_view text);
// Number of word starts, for the density part of the score.
int countWords(std::string_view folded);

// Where a scan stops early: a process-wide generation that Stop advances.
struct StopToken {
    const std::atomic<std::uint64_t>* generation = nullptr;
    std::uint64_t seen = 0;
    bool stopped() const { return generation && generation->load(std::memory_order_relaxed) != seen; }
};

struct ScanResult {
    int count = 0;           // every match
    int firstPos = -1;       // offset of the first match
    bool stopped = false;
};

class KeywordMatcher {
public:
    // keyword: trimmed, folded and split at blank runs; a phrase matches any blank run.
    explicit KeywordMatcher(std::string_view keyword);
    bool isValid() const { return !m_words.empty(); }

    // Scans folded text; the offsets of the first `maxPositions` matches go to positions.
    ScanResult scan(std::string_view folded, std::vector<std::int32_t>& positions, std::size_t maxPositions,
                    const StopToken& stop) const;

private:
    // End of the match starting at p, or npos.
    std::size_t matchAt(std::string_view t, std::size_t p) const;
    bool leftOk(std::string_view t, std::size_t p) const;
    bool rightOk(std::string_view t, std::size_t q) const;

    std::vector<std::string> m_words;
    bool m_startsWithWord = false;
    bool m_endsWithWord = false;
};

// Relevance 0..100 of h hits, the first at byte f, in n bytes holding w words.
int relevance(int hits, int firstPos, std::size_t textLen, int words);

}  // namespace QvSearch

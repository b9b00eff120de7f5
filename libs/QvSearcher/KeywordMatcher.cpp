/*
 * Finds whole-token, case-insensitive occurrences of a keyword or phrase in Windows-1252 text and
 * scores them. Text is folded byte for byte through lookup tables built once, so offsets stay
 * those of the original. A matcher splits its keyword at blanks in the same way. Its scan locates
 * the first word with memmem over bounded windows, then checks the later words across blank runs
 * and the token boundaries on both sides. relevance turns the hit count, first offset, length and
 * word count into a score from 0 to 100.
 */
#include "KeywordMatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace QvSearch {
namespace {

// Three 256-entry tables indexed by byte: the lower-case mapping, the word-byte flag and the blank
// flag.
struct Tables {
    std::array<unsigned char, 256> lower{};
    std::array<bool, 256> word{};
    std::array<bool, 256> space{};
};

Tables makeTables()
{
    Tables t;
    // Every byte first maps to itself, so bytes not lowered below stay unchanged.
    for (int c = 0; c < 256; ++c) t.lower[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) t.lower[c] = static_cast<unsigned char>(c + 32);
    // Windows-1252 capitals: A-grave .. THORN except the multiplication sign, and the four in 0x80-0x9F.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) t.lower[c] = static_cast<unsigned char>(c + 32);
    t.lower[0x8A] = 0x9A;
    t.lower[0x8C] = 0x9C;
    t.lower[0x8E] = 0x9E;
    t.lower[0x9F] = 0xFF;

    for (int c = 0; c < 256; ++c) {
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        const bool latin = c >= 0xC0 && c != 0xD7 && c != 0xF7;
        const bool extra = c == 0x83 || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E ||
                           c == 0x9F || c == 0xAA || c == 0xB5 || c == 0xBA;
        t.word[c] = ascii || latin || extra;
    }
    // These seven bytes fold to ' ' in foldInto, which is what lets a phrase match across tabs and
    // line breaks.
    for (const int c : {0x20, 0x09, 0x0D, 0x0A, 0x0B, 0x0C, 0xA0}) t.space[c] = true;
    return t;
}

const Tables& tables()
{
    static const Tables t = makeTables();
    return t;
}

inline unsigned char at(std::string_view t, std::size_t i) { return static_cast<unsigned char>(t[i]); }

// memmem over bounded windows: the cost of one call stays bounded by the window even where a
// checking build inspects the whole range it is given.
const char* findFrom(std::string_view text, std::size_t from, const std::string& needle)
{
    // Each search spans the window plus needle - 1 bytes, so a match that starts inside a window
    // but runs past its end is still found. For a three-byte needle, the first search covers bytes
    // 0 to 65537 and the next starts at 65536.
    constexpr std::size_t kWindow = 1 << 16;
    // The loop ends when fewer bytes than the needle remain. The result is the first occurrence at
    // or after from.
    for (std::size_t pos = from; pos + needle.size() <= text.size(); pos += kWindow) {
        const std::size_t len = std::min(text.size() - pos, kWindow + needle.size() - 1);
        if (const void* hit = memmem(text.data() + pos, len, needle.data(), needle.size()))
            return static_cast<const char*>(hit);
    }
    return nullptr;
}

}  // namespace

bool isWordByte(unsigned char c) { return tables().word[c]; }

void foldInto(std::string_view text, std::string& out)
{
    const Tables& t = tables();
    // The output has the input's length and reuses out's capacity.
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out[i] = static_cast<char>(t.space[c] ? ' ' : t.lower[c]);
    }
}

std::string fold(std::string_view text)
{
    std::string out;
    foldInto(text, out);
    return out;
}

int countWords(std::string_view folded)
{
    const Tables& t = tables();
    int words = 0;
    bool inWord = false;
    for (const char ch : folded) {
        const bool w = t.word[static_cast<unsigned char>(ch)];
        // Counts the steps from a non-word byte into a word byte: "c++ and c#" gives 3 (c, and,
        // c).
        if (w && !inWord) ++words;
        inWord = w;
    }
    return words;
}

KeywordMatcher::KeywordMatcher(std::string_view keyword)
{
    const std::string folded = fold(keyword);
    std::size_t i = 0;
    // After folding, every blank is ' ', so splitting on ' ' splits at any blank run. A keyword
    // made only of blanks leaves m_words empty and isValid false.
    while (i < folded.size()) {
        while (i < folded.size() && folded[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < folded.size() && folded[i] != ' ') ++i;
        if (i > start) m_words.emplace_back(folded.substr(start, i - start));
    }
    if (!m_words.empty()) {
        m_startsWithWord = isWordByte(static_cast<unsigned char>(m_words.front().front()));
        m_endsWithWord = isWordByte(static_cast<unsigned char>(m_words.back().back()));
    }
}

std::size_t KeywordMatcher::matchAt(std::string_view t, std::size_t p) const
{
    // Needs the first word to be already found at p. Each later word must follow at least one
    // space, and runs of spaces are skipped. "machine learning" matches "machine   learning" but
    // not "machine-learning".
    std::size_t q = p + m_words.front().size();
    for (std::size_t w = 1; w < m_words.size(); ++w) {
        if (q >= t.size() || t[q] != ' ') return std::string_view::npos;
        while (q < t.size() && t[q] == ' ') ++q;
        const std::string& word = m_words[w];
        if (t.size() - q < word.size() || std::memcmp(t.data() + q, word.data(), word.size()) != 0)
            return std::string_view::npos;
        q += word.size();
    }
    return q;
}

// A keyword that begins with a letter or digit may not continue a token: no word byte before
// it, and no '.' that joins it to a token ("Node.js", "ASP.NET") or opens one (".NET").
bool KeywordMatcher::leftOk(std::string_view t, std::size_t p) const
{
    // A keyword that starts with a symbol skips the left check entirely.
    if (!m_startsWithWord || p == 0) return true;
    const unsigned char c = at(t, p - 1);
    if (isWordByte(c)) return false;
    // Searching "net" in "asp.net" fails because the byte before the '.' is a word byte. It also
    // fails in " .net", where the '.' opens the token. It passes in "!.net".
    if (c == '.') return !(p == 1 || at(t, p - 2) == ' ' || isWordByte(at(t, p - 2)));
    return true;
}

// After a keyword ending in a letter or digit: no word byte, no '+' or '#' ("C++", "C#") and no
// '.' that joins a following word ("Node.js"). After one ending in a symbol ("C+"): no further
// '+' or '#'.
bool KeywordMatcher::rightOk(std::string_view t, std::size_t q) const
{
    if (q >= t.size()) return true;
    const unsigned char c = at(t, q);
    // This applies to every keyword: "c" is not found in "c++", and "c+" is not found in "c++".
    if (c == '+' || c == '#') return false;
    if (!m_endsWithWord) return true;
    if (isWordByte(c)) return false;
    // "node" in "node.js" is refused, but "node. next" is accepted because a space follows the
    // '.'.
    if (c == '.' && q + 1 < t.size() && isWordByte(at(t, q + 1))) return false;
    return true;
}

ScanResult KeywordMatcher::scan(std::string_view folded, std::vector<std::int32_t>& positions,
                                std::size_t maxPositions, const StopToken& stop) const
{
    ScanResult r;
    if (m_words.empty()) return r;
    const std::string& first = m_words.front();
    const char* base = folded.data();
    std::size_t pos = 0;
    // A match moves pos to its end, so matches never overlap, and a refused candidate moves on one
    // byte. The stop token is checked once per candidate, not per byte.
    while (pos + first.size() <= folded.size()) {
        if (stop.stopped()) {
            r.stopped = true;
            break;
        }
        const char* hit = findFrom(folded, pos, first);
        if (!hit) break;
        const std::size_t p = static_cast<std::size_t>(hit - base);
        const std::size_t q = matchAt(folded, p);
        if (q != std::string_view::npos && leftOk(folded, p) && rightOk(folded, q)) {
            // firstPos stays -1 without a match. count keeps rising past maxPositions, so it can
            // exceed the offsets stored.
            if (r.count == 0) r.firstPos = static_cast<int>(p);
            if (positions.size() < maxPositions) positions.push_back(static_cast<std::int32_t>(p));
            ++r.count;
            pos = q;
        } else {
            pos = p + 1;
        }
    }
    return r;
}

int relevance(int hits, int firstPos, std::size_t textLen, int words)
{
    if (hits <= 0 || textLen == 0) return 0;
    // Up to 50 points for the count, which saturates: 1 hit gives 14.2 and 3 hits give 31.6.
    // Example: 3 hits, the first at byte 0, in 1000 bytes holding 200 words: 31.6 + 25 + 25 * 0.75
    // = 75.4, which rounds to 75.
    const double more = 50.0 * (1.0 - std::exp(-hits / 3.0));
    const double early = 25.0 * (1.0 - static_cast<double>(firstPos < 0 ? 0 : firstPos) / static_cast<double>(textLen));
    const double per100 = words > 0 ? 100.0 * hits / words : 0.0;
    // Density reaches its full 25 at 2 hits per 100 words.
    const double dense = 25.0 * std::min(1.0, per100 / 2.0);
    const long score = std::lround(more + early + dense);
    return static_cast<int>(std::clamp(score, 0L, 100L));
}

}  // namespace QvSearch

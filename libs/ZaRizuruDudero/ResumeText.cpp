/*
 * Turns raw resume bytes into one normalised text, split into trimmed lines and each line into
 * trimmed segments, and supplies the Windows-1252 character helpers that the parser uses. The
 * constructor caps the input at kMaxTextBytes and rewrites line ends and control bytes. It then
 * records where each line starts, so lineAt can map a byte offset of text() back to a line index.
 * Every Line and segment is a view into the object's own m_text, so it is only usable while that
 * object lives.
 */
#include "ResumeText.h"

#include <algorithm>

namespace zrd {

namespace {

// Bytes that layouts use to put items side by side on one line.
bool isSeparatorByte(unsigned char c)
{
    return c == '|' || c == 0x95 /* bullet */ || c == 0xB7 /* middle dot */ || c == 0xA6 /* broken bar */;
}

// Marks written between blanks to part the items of a contact line: " * ", " ~ ", " . ",
// and the dashes that a word processor makes of " - ".
bool isInlineItemMark(unsigned char c)
{
    return c == '*' || c == '~' || c == '.' || c == 0x96 || c == 0x97;
}

// A blank run of this length (or a tab) separates columns.
constexpr int kColumnGap = 3;

std::vector<std::string_view> splitSegments(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Closes the piece that began at start; trimming means the blanks around a cut never reach a
    // segment.
    auto push = [&](std::size_t end) {
        const std::string_view t = trim(line.substr(start, end - start));
        if (!t.empty()) out.push_back(t);
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        std::size_t cut = 0;
        if (c == '\t' || isSeparatorByte(c)) {
            cut = 1;
        } else if (c == ' ') {
            std::size_t j = i;
            while (j < line.size() && line[j] == ' ') ++j;
            if (j - i >= kColumnGap) cut = j - i;
            // " * ", " ~ ", " . " between items of a contact line.
            else if (j - i == 1 && j + 1 < line.size() && line[j + 1] == ' ' &&
                     isInlineItemMark(static_cast<unsigned char>(line[j])))
                cut = 3;
            // A run of one or two spaces is passed over in one step and stays inside the current
            // segment.
            if (!cut) {
                i = j;
                continue;
            }
        }
        if (cut) {
            push(i);
            i += cut;
            start = i;
            continue;
        }
        ++i;
    }
    push(line.size());
    return out;
}

}  // namespace

ResumeText::ResumeText(std::string_view raw)
{
    // Input past kMaxTextBytes is dropped before any work, so the later passes are bounded by that
    // size.
    if (raw.size() > kMaxTextBytes) raw = raw.substr(0, kMaxTextBytes);
    m_text.reserve(raw.size());
    std::size_t lineLen = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        auto c = static_cast<unsigned char>(raw[i]);
        // A CR directly before an LF is dropped and a lone CR becomes LF, so "a\r\nb" and "a\rb"
        // both become "a\nb".
        if (c == '\r') {
            if (i + 1 < raw.size() && raw[i + 1] == '\n') continue;
            c = '\n';
        }
        if (c == '\n') {
            m_text.push_back('\n');
            lineLen = 0;
            continue;
        }
        // Once a line holds kMaxLineBytes kept bytes, the rest of it is skipped until the next
        // line end; lineLen counts only kept bytes.
        if (lineLen >= kMaxLineBytes) continue;
        // These bytes and other control bytes become a space, but tab is kept so that
        // splitSegments can still use it as a column cut.
        if (c == 0xA0 || c == '\f' || c == '\v') c = ' ';
        else if (c < 0x20 && c != '\t') c = ' ';
        else if (c == 0x7F) c = ' ';
        m_text.push_back(static_cast<char>(c));
        ++lineLen;
    }

    // One pass to normalise, one to cut lines and segments.
    charge(raw.size() + 2 * m_text.size());
    // One more line than newlines: text with no newline, even empty text, still yields exactly one
    // line.
    const auto lineCount = static_cast<std::size_t>(std::count(m_text.begin(), m_text.end(), '\n')) + 1;
    m_lines.reserve(lineCount);
    m_starts.reserve(lineCount);
    std::size_t start = 0;
    const std::string_view all(m_text);
    // The <= lets a trailing newline produce a final empty line, so "a\n" gives the lines "a" and
    // "".
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        Line line;
        line.text = trim(all.substr(start, end - start));
        line.segments = splitSegments(line.text);
        // Starts are untrimmed offsets in ascending order, which the binary search in lineAt
        // needs.
        m_starts.push_back(start);
        m_lines.push_back(std::move(line));
        if (end == all.size()) break;
        start = end + 1;
    }
}

std::size_t ResumeText::lineAt(std::size_t offset) const
{
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return it == m_starts.begin() ? 0 : static_cast<std::size_t>(it - m_starts.begin() - 1);
}

// Upper case is A-Z, 0xC0 to 0xDE without 0xD7, and four single bytes; toLower maps each of these
// to its partner in isLower.
bool isUpper(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C ||
           c == 0x8E || c == 0x9F;
}

bool isLower(unsigned char c)
{
    // 0xDF counts as lower but has no upper partner, so toUpper leaves it unchanged.
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7) || c == 0x9A || c == 0x9C || c == 0x9E;
}

bool isAlpha(unsigned char c) { return isUpper(c) || isLower(c); }

// Letters move by 32 in ASCII and in the 0xC0 block and by 16 for three single bytes, and one byte
// has a mapping of its own; toUpper reverses each of these, and every other byte is returned
// unchanged.
unsigned char toLower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) return 0xFF;
    return c;
}

unsigned char toUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
    if (c == 0xFF) return 0x9F;
    return c;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (auto& ch : out) ch = static_cast<char>(toLower(static_cast<unsigned char>(ch)));
    return out;
}

// Only space, tab and newline count as blanks, which are the bytes isSpace accepts.
std::string_view trim(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isSpace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Strips only at the ends, so "- Phone: " becomes "Phone" while "e-mail" keeps its inner dash.
std::string_view trimPunct(std::string_view s)
{
    auto junk = [](unsigned char c) {
        return isSpace(c) || c == ':' || c == ',' || c == ';' || c == '-' || c == '*' || c == '|' || c == '~' ||
               c == 0x95 || c == 0x96 || c == 0x97 || c == 0xB7;
    };
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && junk(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && junk(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (toLower(static_cast<unsigned char>(a[i])) != toLower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool istartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// An empty needle matches at from if that lies within hay. Otherwise each position whose byte
// matches the needle's first byte, ignoring case, is compared in full: ifind("Email: A@B", "a@b")
// gives 7.
std::size_t ifind(std::string_view hay, std::string_view needle, std::size_t from)
{
    if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
    if (hay.size() < needle.size()) return std::string_view::npos;
    const unsigned char first = toLower(static_cast<unsigned char>(needle[0]));
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
        if (toLower(static_cast<unsigned char>(hay[i])) != first) continue;
        if (iequals(hay.substr(i, needle.size()), needle)) return i;
    }
    return std::string_view::npos;
}

// Skips bytes that are neither letter nor digit, then extends the word. An apostrophe, hyphen or
// 0x92 joins only inside a word and before a letter, and a dot after a letter is kept and ends the
// word. "Dr. Mary-Ann O'Neil, 3-4" gives "Dr.", "Mary-Ann", "O'Neil", "3" and "4", and "Ph.D."
// gives "Ph." and "D.".
std::vector<std::string_view> words(std::string_view s)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && !isAlnum(static_cast<unsigned char>(s[i]))) ++i;
        const std::size_t b = i;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (isAlnum(c)) {
                ++i;
            } else if ((c == '\'' || c == '-' || c == 0x92) && i + 1 < s.size() &&
                       isAlpha(static_cast<unsigned char>(s[i + 1])) && i > b) {
                ++i;
            } else if (c == '.' && i > b && isAlpha(static_cast<unsigned char>(s[i - 1]))) {
                ++i;
                break;
            } else {
                break;
            }
        }
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// "(555) 123-4567" gives "5551234567".
std::string digitsOf(std::string_view s)
{
    std::string out;
    for (const char ch : s)
        if (isDigit(static_cast<unsigned char>(ch))) out.push_back(ch);
    return out;
}

// Any lower-case byte returns the text unchanged. Otherwise the first letter after a space or
// hyphen stays capital and later letters are lowered.
std::string titleCaseIfUpper(std::string_view s)
{
    std::string out(s);
    if (std::any_of(out.begin(), out.end(), [](char ch) { return isLower(static_cast<unsigned char>(ch)); })) return out;
    std::size_t letters = 0;  // letters since the start of the word
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (isAlpha(c)) {
            // The letter after "O'" starts the name again (O'Connor).
            const bool afterPrefix = letters == 1 && i > 0 && (out[i - 1] == '\'' || static_cast<unsigned char>(out[i - 1]) == 0x92);
            // In "O'BRIEN", the O leaves letters at 1, and B follows an apostrophe with letters
            // still 1, so it stays capital.
            if (letters > 0 && !afterPrefix) out[i] = static_cast<char>(toLower(c));
            ++letters;
        } else if (c == ' ' || c == '-') {
            letters = 0;
        }
    }
    return out;
}

}  // namespace zrd

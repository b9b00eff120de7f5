#pragma once
// The document as the parser sees it: Windows-1252 bytes cut into trimmed lines, each line
// into segments (the pieces that layouts put side by side: columns, "|" or bullet lists).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zrd {

// Only the start of a longer document is read: contact details sit at the top and a
// resume never runs to this length, so the cut bounds the time on hostile input.
inline constexpr std::size_t kMaxTextBytes = 1 << 20;
// Longer lines are cut before the word-level work; a resume line is never this long.
inline constexpr std::size_t kMaxLineBytes = 2000;

struct Line {
    std::string_view text;                  // trimmed
    std::vector<std::string_view> segments; // trimmed, in line order
};

class ResumeText {
public:
    explicit ResumeText(std::string_view raw);

    const std::vector<Line>& lines() const { return m_lines; }
    // The whole normalised text (lines joined by '\n').
    std::string_view text() const { return m_text; }
    std::size_t lineCount() const { return m_lines.size(); }
    // Index of the line holding a byte offset of text().
    std::size_t lineAt(std::size_t offset) const;
    std::size_t lineStart(std::size_t line) const { return m_starts[line]; }

    // The work done on this text, in steps (a byte looked at, a word or table probe): every
    // finder charges what it does here, so a test can show that no step grows faster than
    // the text on hostile input without timing anything.
    void charge(std::size_t steps) const { m_work += steps; }
    std::size_t work() const { return m_work; }

private:
    std::string m_text;
    std::vector<Line> m_lines;
    std::vector<std::size_t> m_starts;
    mutable std::size_t m_work = 0;
};

// Character classes on Windows-1252 bytes.
bool isAlpha(unsigned char c);
bool isUpper(unsigned char c);
bool isLower(unsigned char c);
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isAlnum(unsigned char c) { return isAlpha(c) || isDigit(c); }
inline bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n'; }
unsigned char toLower(unsigned char c);
unsigned char toUpper(unsigned char c);
std::string lower(std::string_view s);
std::string_view trim(std::string_view s);
// Trims blanks and the punctuation that trails or leads a field (":", ",", ";", "-").
std::string_view trimPunct(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view s, std::string_view prefix);
// Case-insensitive search; npos when absent.
std::size_t ifind(std::string_view hay, std::string_view needle, std::size_t from = 0);
// Words: runs of letters, digits, "'" and "-" inside words, "." after letters.
std::vector<std::string_view> words(std::string_view s);
// Digits only.
std::string digitsOf(std::string_view s);
// "JOHN O'BRIEN-SMITH" -> "John O'Brien-Smith"; mixed-case text is kept.
std::string titleCaseIfUpper(std::string_view s);

}  // namespace zrd

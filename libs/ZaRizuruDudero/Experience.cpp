// Sections, date ranges of the work history and years of experience.
#include "ParserParts.h"

#include <algorithm>

namespace zrd {

// Builds one entry per line of the text, each holding the section of the nearest heading at or
// above that line. Lines before any heading get Section::None, so the result always has exactly
// lineCount() entries.
std::vector<Section> sectionsOf(const ResumeText& text)
{
    std::vector<Section> out;
    out.reserve(text.lineCount());
    Section current = Section::None;
    text.charge(text.text().size() + text.lineCount());
    for (const Line& line : text.lines()) {
        const Section h = lineHeading(line.text);
        if (h != Section::None) current = h;
        out.push_back(current);
    }
    return out;
}

namespace {

enum class TokKind { Word, Number, Dash, Other };
// A token's text is a view into the line it was cut from, so tokens are only valid while that
// line's text lives.
struct Tok {
    TokKind kind;
    std::string_view text;
};

bool isDashByte(unsigned char c) { return c == '-' || c == 0x96 || c == 0x97; }

// Spaces, commas, dots, tabs and apostrophes only separate tokens and are dropped, so "Jun. 2008"
// gives Word "Jun" and Number "2008". Each other unknown byte becomes its own Other token.
std::vector<Tok> tokenize(std::string_view s)
{
    std::vector<Tok> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (isAlpha(c)) {
            const std::size_t b = i;
            while (i < s.size() && isAlpha(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({TokKind::Word, s.substr(b, i - b)});
        } else if (isDigit(c)) {
            const std::size_t b = i;
            while (i < s.size() && isDigit(static_cast<unsigned char>(s[i]))) ++i;
            // "03/2015", "3/5/2004" and "03-2015" are one date.
            while (i + 1 < s.size() && (s[i] == '/' || (s[i] == '-' && i - b <= 2)) &&
                   isDigit(static_cast<unsigned char>(s[i + 1]))) {
                ++i;
                while (i < s.size() && isDigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            out.push_back({TokKind::Number, s.substr(b, i - b)});
        } else if (isDashByte(c)) {
            out.push_back({TokKind::Dash, s.substr(i, 1)});
            ++i;
        } else if (c == ' ' || c == ',' || c == '.' || c == '\t' || c == '\'') {
            ++i;
        } else {
            out.push_back({TokKind::Other, s.substr(i, 1)});
            ++i;
        }
    }
    return out;
}

// Returns -1 for an empty string, for any non-digit, or once the value passes 100000, so long
// digit runs cannot overflow an int.
int toInt(std::string_view d)
{
    int v = 0;
    for (const char ch : d) {
        if (!isDigit(static_cast<unsigned char>(ch))) return -1;
        v = v * 10 + (ch - '0');
        if (v > 100000) return -1;
    }
    return d.empty() ? -1 : v;
}

bool validYear(int y) { return y >= 1940 && y <= 2100; }

struct DatePoint {
    int year = 0;
    int month = 0;  // 0 when not written
    bool present = false;
};

// A date at token k: "June 2008", "Jun. 2008", "06/2008", "2008", "Summer 2024", "Present".
std::optional<DatePoint> readDate(const std::vector<Tok>& t, std::size_t& k)
{
    if (k >= t.size()) return std::nullopt;
    const Tok& a = t[k];
    if (a.kind == TokKind::Word) {
        static constexpr std::string_view kNow[] = {"present", "current", "now", "today", "date", "ongoing", "currently"};
        for (const auto w : kNow)
            if (iequals(a.text, w)) {
                ++k;
                return DatePoint{0, 0, true};
            }
        int m = monthNumber(a.text);
        if (!m) {
            if (iequals(a.text, "spring")) m = 4;
            else if (iequals(a.text, "summer") || iequals(a.text, "summers")) m = 7;
            else if (iequals(a.text, "fall") || iequals(a.text, "autumn")) m = 10;
            else if (iequals(a.text, "winter")) m = 1;
        }
        // A month or season word counts only when a valid four-digit-range year follows. "June 08"
        // fails because toInt("08") is 8.
        if (m && k + 1 < t.size() && t[k + 1].kind == TokKind::Number) {
            const int y = toInt(t[k + 1].text);
            if (validYear(y)) {
                k += 2;
                return DatePoint{y, m, false};
            }
        }
        return std::nullopt;
    }
    if (a.kind != TokKind::Number) return std::nullopt;
    const std::string_view d = a.text;
    // Splits at the last '/' if there is one, otherwise at the first '-'. For "3/5/2004" the year
    // is "2004" and the month is the text before the first '/', "3", so the day is ignored.
    const std::size_t slash = d.rfind('/') != std::string_view::npos ? d.rfind('/') : d.find('-');
    if (slash == std::string_view::npos) {
        const int y = toInt(d);
        if (d.size() != 4 || !validYear(y)) return std::nullopt;
        ++k;
        return DatePoint{y, 0, false};
    }
    const int y = toInt(d.substr(slash + 1));
    const std::size_t first = d.find_first_of("/-");
    const int m = toInt(d.substr(0, first));
    // The year after the separator must be exactly four characters and the month must be 1 to 12.
    // "13/2015" and "06/15" are rejected.
    if (d.size() - slash - 1 != 4 || !validYear(y) || m < 1 || m > 12) return std::nullopt;
    ++k;
    return DatePoint{y, m, false};
}

bool isRangeWord(std::string_view w)
{
    return iequals(w, "to") || iequals(w, "through") || iequals(w, "thru") || iequals(w, "until") || iequals(w, "till");
}

}  // namespace

std::vector<DateRange> findDateRanges(const ResumeText& text, YearMonth today)
{
    std::vector<DateRange> out;
    // Dates are counted in months as year*12 + month-1. An out-of-range month in today is clamped,
    // so month 0 is read as January.
    const int now = today.year * 12 + std::clamp(today.month, 1, 12) - 1;
    const auto& lines = text.lines();
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::string_view line = lines[li].text;
        bool digits = false;
        for (const char ch : line)
            if (isDigit(static_cast<unsigned char>(ch))) {
                digits = true;
                break;
            }
        text.charge(line.size() + 1);
        if (!digits) continue;
        const auto toks = tokenize(line);
        for (std::size_t k = 0; k < toks.size();) {
            std::size_t j = k;
            const auto from = readDate(toks, j);
            // A range cannot start with "Present", so the scan moves on by one token.
            if (!from || from->present) {
                ++k;
                continue;
            }
            if (j < toks.size() && (toks[j].kind == TokKind::Dash || (toks[j].kind == TokKind::Word && isRangeWord(toks[j].text)))) {
                ++j;
                // "2019 to present", "2011 to now", "2013 - to date"
                if (j < toks.size() && toks[j].kind == TokKind::Word && isRangeWord(toks[j].text)) ++j;
                const auto to = readDate(toks, j);
                if (to) {
                    // A missing month is taken as June (index 5). The end month counts inclusively
                    // only when both months are written. "06/2015 - 08/2019" spans 2015*12+5 to
                    // 2019*12+8, which is 51 months.
                    const int a = from->year * 12 + (from->month ? from->month - 1 : 5);
                    int b = to->present ? now : to->year * 12 + (to->month ? to->month - 1 : 5);
                    if (!to->present && from->month && to->month) ++b;
                    // Rejects reversed ranges, ends more than a year after today, and spans over
                    // 50 years. On success the scan resumes after the end date.
                    if (a <= b && b <= now + 12 && b - a <= 50 * 12) {
                        out.push_back({a, b, li});
                        k = j;
                        continue;
                    }
                }
            }
            // Always advances at least one token, and skips any connector and tokens already read
            // when the end date failed.
            k = std::max(k + 1, j);
        }
    }
    return out;
}

namespace {

// Finds a number from 1 to 60 followed by a year unit, with a word starting "experienc" up to six
// words after the unit or up to three words before the number. The first match wins: "12 years of
// experience" gives 12, and "Experience: 8 years" matches backwards.
int statedYears(const ResumeText& text)
{
    const auto ws = words(text.text());
    text.charge(text.text().size());
    for (std::size_t i = 0; i + 1 < ws.size(); ++i) {
        int n = toInt(ws[i]);
        if (n < 0) n = numberWord(ws[i]);
        if (n < 1 || n > 60) continue;
        const std::string_view unit = ws[i + 1];
        if (!iequals(unit, "years") && !iequals(unit, "yrs") && !iequals(unit, "year") && !iequals(unit, "yrs.")) continue;
        for (std::size_t j = i + 2; j < ws.size() && j <= i + 7; ++j)
            if (istartsWith(ws[j], "experienc")) return n;
        for (std::size_t j = i >= 3 ? i - 3 : 0; j < i; ++j)
            if (istartsWith(ws[j], "experienc")) return n;
    }
    return 0;
}

}  // namespace

// sections is indexed by each range's line, so it must come from sectionsOf on the same text. A
// stated figure overrides the dated ranges.
int yearsOfExperience(const ResumeText& text, const std::vector<Section>& sections, const std::vector<DateRange>& ranges)
{
    if (const int stated = statedYears(text)) return stated;
    const bool hasWorkSection = std::any_of(sections.begin(), sections.end(), [](Section s) { return s == Section::Experience; });
    std::vector<std::pair<int, int>> spans;
    for (const auto& r : ranges) {
        const Section s = sections[r.line];
        // When any work-history heading exists, only ranges under it count. Otherwise every range
        // outside education, credentials and other sections counts.
        const bool work = hasWorkSection ? s == Section::Experience
                                         : (s != Section::Education && s != Section::Credentials && s != Section::Other);
        if (work) spans.emplace_back(r.from, r.to);
    }
    if (spans.empty()) return 0;
    // Sorting by start lets overlapping or touching spans merge, so months are never counted
    // twice. Spans [100,148] and [130,160] merge into 60 months.
    std::sort(spans.begin(), spans.end());
    int total = 0;
    int curA = spans[0].first, curB = spans[0].second;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first <= curB) {
            curB = std::max(curB, spans[i].second);
        } else {
            total += curB - curA;
            curA = spans[i].first;
            curB = spans[i].second;
        }
    }
    total += curB - curA;
    // Rounds to the nearest year: 18 months gives (18+6)/12 = 2, and 17 months gives 1.
    return (total + 6) / 12;
}

}  // namespace zrd

// E-mail addresses, phone numbers, web addresses and the postal address.
#include "ParserParts.h"

#include <algorithm>
#include <unordered_set>

namespace zrd {

namespace {

// The c < 0x80 test keeps Windows-1252 letters above 0x7F out of addresses, whatever isAlnum
// answers for them.
bool isLocalChar(unsigned char c)
{
    return (c < 0x80 && isAlnum(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool isDomainChar(unsigned char c) { return (c < 0x80 && isAlnum(c)) || c == '.' || c == '-'; }

}  // namespace

std::vector<EmailHit> findEmails(const ResumeText& text)
{
    std::vector<EmailHit> out;
    // Addresses seen so far, in lower case: a text of many addresses is checked in one pass.
    std::unordered_set<std::string> seen;
    const std::string_view t = text.text();
    text.charge(t.size());
    // The whole text is charged once for the '@' search, and each candidate is charged for its own
    // span further on.
    std::size_t at = t.find('@');
    while (at != std::string_view::npos) {
        std::size_t b = at;
        while (b > 0 && isLocalChar(static_cast<unsigned char>(t[b - 1])) && at - b < 64) --b;
        while (b < at && (t[b] == '.' || t[b] == '-')) ++b;
        std::size_t e = at + 1;
        while (e < t.size() && isDomainChar(static_cast<unsigned char>(t[e])) && e - at < 255) ++e;
        while (e > at + 1 && (t[e - 1] == '.' || t[e - 1] == '-')) --e;
        const std::string_view local = t.substr(b, at - b);
        const std::string_view domain = t.substr(at + 1, e - at - 1);
        const std::size_t dot = domain.rfind('.');
        bool ok = !local.empty() && dot != std::string_view::npos && dot > 0 && domain.size() - dot - 1 >= 2 &&
                  domain.find("..") == std::string_view::npos && local.find("..") == std::string_view::npos;
        if (ok)
            for (std::size_t i = dot + 1; i < domain.size(); ++i)
                if (!isAlpha(static_cast<unsigned char>(domain[i]))) ok = false;
        text.charge(e - b + 1);
        if (ok) {
            std::string address(t.substr(b, e - b));
            // Duplicates are matched case-blind, and the first written form and its offset are the
            // ones kept.
            if (seen.insert(lower(address)).second) out.push_back({std::move(address), b});
        }
        // The search resumes at the domain's end; e is never below at + 1, so the loop always
        // advances.
        at = t.find('@', std::max(e, at + 1));
    }
    return out;
}

namespace {

bool isPhoneSep(char c) { return c == ' ' || c == '-' || c == '.' || c == '/' || static_cast<unsigned char>(c) == 0x96; }

struct DigitGroup {
    std::size_t begin = 0, end = 0;
};

// Reads a phone number starting at i; its end, or 0 when none starts there.
std::size_t readPhone(std::string_view t, std::size_t i, std::string& digits)
{
    std::size_t j = i;
    // The number is read as up to five digit groups of fewer than 12 digits each. A group may be
    // wrapped in parentheses, and groups are joined by one to three separators.
    const bool plus = t[j] == '+';
    if (plus) ++j;
    std::vector<DigitGroup> groups;
    std::size_t lastEnd = 0;
    while (j < t.size() && groups.size() < 5) {
        const bool paren = t[j] == '(';
        if (paren) ++j;
        const std::size_t b = j;
        while (j < t.size() && isDigit(static_cast<unsigned char>(t[j])) && j - b < 12) ++j;
        // A run of 12 or more digits ends the read, because the inner loop stops with another
        // digit still waiting.
        if (j == b || (j < t.size() && isDigit(static_cast<unsigned char>(t[j])))) break;
        if (paren) {
            if (j >= t.size() || t[j] != ')') break;
            ++j;
        }
        groups.push_back({b, j});
        lastEnd = j;
        std::size_t k = j;
        int seps = 0;
        while (k < t.size() && isPhoneSep(t[k]) && seps < 3) {
            ++k;
            ++seps;
        }
        // The next group must follow at least one separator, or come straight after ')', as in
        // "(415)555-0100".
        if (k < t.size() && (isDigit(static_cast<unsigned char>(t[k])) || t[k] == '(') && (seps > 0 || t[j - 1] == ')'))
            j = k;
        else
            break;
    }
    if (groups.empty()) return 0;
    // A run of digits that goes on is a part number, an account or a date, not a phone.
    if (lastEnd < t.size() && (isAlpha(static_cast<unsigned char>(t[lastEnd])) && t[lastEnd] != 'x' && t[lastEnd] != 'X'))
        return 0;

    std::vector<std::size_t> lens;
    std::string all;
    for (const auto& g : groups) {
        // A parenthesised group's span ends after ')', so one is subtracted to count only its
        // digits.
        lens.push_back(g.end - g.begin - (t[g.end - 1] == ')' ? 1 : 0));
        for (std::size_t p = g.begin; p < g.end; ++p)
            if (isDigit(static_cast<unsigned char>(t[p]))) all.push_back(t[p]);
    }
    // Groups beyond the number itself (a following year or count) are not part of it.
    auto accept = [&](std::size_t used, std::string d) {
        digits = std::move(d);
        return groups[used - 1].end;
    };
    // Ten digits, where neither the area code nor the exchange may begin with 0 or 1.
    auto usGood = [](std::string_view d) { return d.size() == 10 && d[0] >= '2' && d[3] >= '2'; };
    if (plus) {
        // For a +1 number, groups are taken until they sum to 11 digits and must land on exactly
        // 11. "+1 415 555 0100" has lengths 1,3,3,4, which give sums 1,4,7,11, so four groups are
        // used and the result is 4155550100.
        if (!all.empty() && all[0] == '1' && all.size() >= 11 && usGood(std::string_view(all).substr(1, 10))) {
            std::size_t used = 0, n = 0;
            while (used < groups.size() && n < 11) n += lens[used++];
            if (n == 11) return accept(used, all.substr(1, 10));
        }
        // Any other international number needs 8 to 15 digits in two or more groups; all groups
        // are used and the digits keep the '+'.
        if (all.size() >= 8 && all.size() <= 15 && groups.size() >= 2) return accept(groups.size(), "+" + all);
        return 0;
    }
    const std::size_t n = lens.size();
    // "(415) 555-0100" gives lengths 3,3,4 and uses three groups, so a fourth group such as a year
    // after it is left out.
    if (n >= 3 && lens[0] == 3 && lens[1] == 3 && lens[2] == 4 && usGood(all.substr(0, 10))) return accept(3, all.substr(0, 10));
    if (n >= 4 && lens[0] == 1 && all[0] == '1' && lens[1] == 3 && lens[2] == 3 && lens[3] == 4 &&
        usGood(all.substr(1, 10)))
        return accept(4, all.substr(1, 10));
    if (lens[0] == 10 && usGood(all.substr(0, 10))) return accept(1, all.substr(0, 10));
    if (lens[0] == 11 && all[0] == '1' && usGood(all.substr(1, 10))) return accept(1, all.substr(1, 10));
    // "415 5550100": an area code, then the seven local digits written as one run.
    if (n >= 2 && lens[0] == 3 && lens[1] == 7 && usGood(all.substr(0, 10))) return accept(2, all.substr(0, 10));
    return 0;
}

// " ext. 204", " x204"
std::size_t readExtension(std::string_view t, std::size_t j)
{
    std::size_t k = j;
    while (k < t.size() && t[k] == ' ') ++k;
    std::size_t word = 0;
    // "extension" is tried before "ext" because the shorter word is its prefix. The answer stays j
    // when no word matches or no digits follow; six digits at most are taken.
    if (istartsWith(t.substr(k), "extension")) word = 9;
    else if (istartsWith(t.substr(k), "ext")) word = 3;
    else if (k < t.size() && (t[k] == 'x' || t[k] == 'X')) word = 1;
    if (!word) return j;
    k += word;
    while (k < t.size() && (t[k] == '.' || t[k] == ' ' || t[k] == ':')) ++k;
    const std::size_t d = k;
    while (k < t.size() && isDigit(static_cast<unsigned char>(t[k])) && k - d < 6) ++k;
    return k > d ? k : j;
}

PhoneKind kindOfLabel(std::string_view w, bool adjacent)
{
    const std::string l = lower(w);
    // Single-letter labels count only when adjacent: the last word before the number, or a lone
    // letter right after '('. A letter such as "c" elsewhere in a sentence is ignored.
    if (l == "fax" || l == "facsimile" || (adjacent && l == "f")) return PhoneKind::Fax;
    if (l == "pager" || l == "beeper") return PhoneKind::Pager;
    if (l == "cell" || l == "mobile" || l == "mob" || l == "cellular" || l == "cellphone" ||
        (adjacent && (l == "c" || l == "m")))
        return PhoneKind::Mobile;
    if (l == "home" || l == "residence" || l == "evening" || (adjacent && l == "h")) return PhoneKind::Home;
    if (l == "work" || l == "office" || l == "business" || l == "day" || l == "direct" ||
        (adjacent && (l == "w" || l == "o")))
        return PhoneKind::Work;
    return PhoneKind::General;
}

bool isPhoneWord(std::string_view w)
{
    const std::string l = lower(w);
    // Generic words mark the number as labelled without naming a kind, so no label is then looked
    // for after it or on the line above.
    return l == "phone" || l == "tel" || l == "tel." || l == "telephone" || l == "ph" || l == "ph." || l == "p" || l == "t";
}

// The most telling label among the last few words before a number.
PhoneKind labelFrom(const std::vector<std::string_view>& ws, bool& labelled)
{
    PhoneKind best = PhoneKind::General;
    // Only the last three words are looked at, and only the very last one counts as adjacent.
    const std::size_t from = ws.size() > 3 ? ws.size() - 3 : 0;
    for (std::size_t i = from; i < ws.size(); ++i) {
        const PhoneKind k = kindOfLabel(ws[i], i + 1 == ws.size());
        if (k != PhoneKind::General || isPhoneWord(ws[i])) labelled = true;
        // "Cell Phone" is a mobile; the kinds are ordered by how much they say.
        if (static_cast<int>(k) > static_cast<int>(best)) best = k;
    }
    return best;
}

}  // namespace

std::vector<PhoneHit> findPhones(const ResumeText& text)
{
    std::vector<PhoneHit> out;
    const std::string_view t = text.text();
    std::size_t prevEnd = 0;
    std::size_t prevLine = static_cast<std::size_t>(-1);
    text.charge(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (!(isDigit(c) || c == '(' || c == '+')) continue;
        if (i > 0) {
            const auto p = static_cast<unsigned char>(t[i - 1]);
            // A start inside a word, after '$' or '#', after a digit followed by a period, or
            // after '/', '-' or ',' is skipped. This keeps amounts, decimals, dates and ranges
            // from being read from their middle.
            if (isAlnum(p) || p == '$' || p == '#' || (p == '.' && i > 1 && isDigit(static_cast<unsigned char>(t[i - 2]))) ||
                p == '/' || p == '-' || p == ',')
                continue;
        }
        std::string digits;
        std::size_t end = readPhone(t, i, digits);
        text.charge(std::max(end, i) - i + 1);
        if (!end) {
            // Skip the rest of this digit run so its tail is not read as a number of its own.
            while (i + 1 < t.size() && isDigit(static_cast<unsigned char>(t[i + 1]))) ++i;
            continue;
        }
        end = readExtension(t, end);

        PhoneHit hit;
        // The written form runs from the first character to the end of any extension.
        hit.written = std::string(trim(t.substr(i, end - i)));
        hit.digits = std::move(digits);
        hit.offset = i;

        const std::size_t line = text.lineAt(i);
        const std::size_t lineBegin = text.lineStart(line);
        // On a line already holding a number, labels are looked for only after that number. In
        // "Home: 555-0100 Cell: 555-0199", each label then goes to its own number.
        const std::size_t from = (line == prevLine) ? prevEnd : lineBegin;
        bool labelled = false;
        text.charge(i - from);
        hit.kind = labelFrom(words(t.substr(from, i - from)), labelled);
        if (!labelled) {
            // "(cell)", "(H)" or "cell" written after the number.
            std::size_t k = end;
            while (k < t.size() && (t[k] == ' ' || t[k] == '(' || t[k] == '[')) ++k;
            std::size_t e = k;
            while (e < t.size() && isAlpha(static_cast<unsigned char>(t[e]))) ++e;
            // A lone letter counts as adjacent only right after '(': "(H)" is home, while " H"
            // after the number is not read as a label.
            if (e > k) hit.kind = kindOfLabel(t.substr(k, e - k), e - k <= 1 && k > end && t[k - 1] == '(');
            // A label alone on the line above ("Phone:" then the number).
            if (hit.kind == PhoneKind::General && from == lineBegin && line > 0 &&
                trim(t.substr(from, i - from)).empty()) {
                text.charge(text.lines()[line - 1].text.size());
                const auto above = words(text.lines()[line - 1].text);
                if (!above.empty() && above.size() <= 2) hit.kind = labelFrom(above, labelled);
            }
        }
        out.push_back(std::move(hit));
        prevEnd = end;
        prevLine = line;
        // The loop's ++i then lands on the character just past the number.
        i = end > 0 ? end - 1 : i;
    }
    return out;
}

std::string findWeb(const ResumeText& text)
{
    const std::string_view t = text.text();
    static constexpr std::string_view kStarts[] = {"https://", "http://", "www.", "linkedin.com/", "github.com/"};
    text.charge(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i > 0) {
            const auto p = static_cast<unsigned char>(t[i - 1]);
            if (isAlnum(p) || p == '.' || p == '@' || p == '/' || p == ':' || p == '-' || p == '_') continue;
        }
        const auto c = toLower(static_cast<unsigned char>(t[i]));
        // A cheap filter: each entry in kStarts begins with one of these four letters.
        if (c != 'h' && c != 'w' && c != 'l' && c != 'g') continue;
        for (const auto s : kStarts) {
            if (!istartsWith(t.substr(i), s)) continue;
            std::size_t e = i + s.size();
            // The address ends at a blank, a bracket, a quote, a listed punctuation mark or a
            // listed byte, and is at most 255 characters long.
            while (e < t.size() && !isSpace(static_cast<unsigned char>(t[e])) && t[e] != '<' && t[e] != '>' &&
                   t[e] != '"' && t[e] != '|' && t[e] != ',' && t[e] != ';' && t[e] != ')' && t[e] != '(' &&
                   static_cast<unsigned char>(t[e]) != 0x95 && static_cast<unsigned char>(t[e]) != 0xB7 && e - i < 255)
                ++e;
            while (e > i + s.size() && (t[e - 1] == '.' || t[e - 1] == ':')) --e;
            text.charge(e - i);
            const std::string_view url = t.substr(i, e - i);
            // "www." alone, or an address that is the domain of an e-mail.
            if (url.size() <= s.size() || url.find('@') != std::string_view::npos) break;
            if (url.find('.', s == "www." ? 4 : 0) == std::string_view::npos) break;
            return std::string(url);
        }
    }
    return {};
}

namespace {

bool isColumnBreak(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\t' || c == '|' || c == 0x95 || c == 0xB7 || c == 0xA6 || c == '*' || c == '~' || c == 0x96 ||
        c == 0x97 || c == '(' || c == ')' || c == ':' || c == ';' || c == '>')
        return true;
    // Three spaces in a row also count as a gap between columns.
    return c == ' ' && i >= 2 && s[i - 1] == ' ' && s[i - 2] == ' ';
}

// Reads "12345" or "12345-6789" at i (after blanks and one comma).
std::string readZip(std::string_view s, std::size_t i, std::size_t& end)
{
    while (i < s.size() && (s[i] == ' ' || s[i] == ',')) ++i;
    std::size_t j = i;
    while (j < s.size() && isDigit(static_cast<unsigned char>(s[j]))) ++j;
    // Nine digits are a zip+4 written without its dash.
    if (j - i == 9 && (j == s.size() || !isAlnum(static_cast<unsigned char>(s[j])))) {
        end = j;
        return std::string(s.substr(i, 9));
    }
    if (j - i != 5) return {};
    std::size_t k = j;
    // The k + 5 bound makes sure a dash and four digits still fit; "58102-1234" ends after the 4.
    if (k + 5 <= s.size() && (s[k] == '-' || static_cast<unsigned char>(s[k]) == 0x96)) {
        std::size_t m = k + 1;
        while (m < s.size() && isDigit(static_cast<unsigned char>(s[m]))) ++m;
        if (m - k - 1 == 4 && (m == s.size() || !isAlnum(static_cast<unsigned char>(s[m])))) k = m;
    }
    // Five digits glued to letters, as in "58102abc", are rejected. A "-12" tail is ignored, and
    // only the five digits are taken.
    if (k == j && j < s.size() && isAlnum(static_cast<unsigned char>(s[j]))) return {};
    end = k;
    return std::string(s.substr(i, k - i));
}

bool hasDigit(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

// Walks back from `end` over the capitalised words of a city name.
std::string readCity(std::string_view line, std::size_t end, const ResumeText& meter)
{
    std::vector<std::string_view> ws;
    std::size_t i = end;
    while (true) {
        // The walk stops at a gap of three spaces, which marks the edge of a column.
        while (i > 0 && line[i - 1] == ' ') {
            --i;
            if (i >= 2 && line[i - 1] == ' ' && line[i - 2] == ' ') break;
        }
        if (i == 0 || line[i - 1] == ',' || isColumnBreak(line, i - 1)) break;
        std::size_t b = i;
        while (b > 0 && line[b - 1] != ' ' && line[b - 1] != ',' && !isColumnBreak(line, b - 1)) --b;
        const std::string_view w = line.substr(b, i - b);
        // A city word must start with a capital letter and hold no digit or '@'. More than four
        // words makes the answer empty.
        if (hasDigit(w) || w.find('@') != std::string_view::npos || !isUpper(static_cast<unsigned char>(w[0]))) break;
        ws.push_back(w);
        i = b;
        if (ws.size() > 4) break;
    }
    meter.charge(end - i + 1);
    if (ws.size() > 4 || ws.empty()) return {};
    std::reverse(ws.begin(), ws.end());
    // "Main St Springfield": the city follows the street designator.
    std::size_t first = 0;
    for (std::size_t k = 1; k < ws.size(); ++k)
        if (isStreetWord(ws[k]) || isUnitWord(ws[k])) first = k + 1;
    std::string city;
    for (std::size_t k = first; k < ws.size(); ++k) {
        if (!city.empty()) city += ' ';
        city += ws[k];
    }
    return city;
}

// Strips "Address:" and the like from the start of a segment.
std::string_view stripLabel(std::string_view s)
{
    const std::size_t colon = s.find(':');
    // A colon counts only within the first 24 characters and with no digit before it: "Address: 12
    // Elm" gives "12 Elm", but "10:30" is left as it is.
    if (colon != std::string_view::npos && colon < 24 && !hasDigit(s.substr(0, colon))) return trim(s.substr(colon + 1));
    return s;
}

bool looksLikeStreet(std::string_view s)
{
    s = trim(s);
    if (s.size() < 4 || s.size() > 90 || s.find('@') != std::string_view::npos) return false;
    const auto ws = words(s);
    if (ws.size() < 2) return false;
    // Box and route forms are accepted without the house-number test below.
    if (istartsWith(s, "P.O.") || istartsWith(s, "PO Box") || istartsWith(s, "P. O.") || istartsWith(s, "Box ") ||
        istartsWith(s, "Route ") || istartsWith(s, "RR ") || istartsWith(s, "Rural Route") || istartsWith(s, "HC "))
        return true;
    std::size_t i = 0;
    while (i < s.size() && isDigit(static_cast<unsigned char>(s[i]))) ++i;
    // The segment must start with one to six digits.
    if (i == 0 || i > 6) return false;
    // "12B Main" or "4821 Oakridge": a number, then a street name in letters. A year range or
    // a phone number has no such word.
    if (i >= s.size() || (s[i] != ' ' && !isAlpha(static_cast<unsigned char>(s[i])))) return false;
    return std::any_of(ws.begin() + 1, ws.end(), [](std::string_view w) {
        return w.size() >= 2 && std::all_of(w.begin(), w.end(), [](char ch) { return isAlpha(static_cast<unsigned char>(ch)) || ch == '.'; });
    });
}

bool looksLikeUnit(std::string_view s)
{
    s = trim(s);
    if (s.empty() || s.size() > 30) return false;
    if (s[0] == '#') return true;
    const auto ws = words(s);
    // The first of up to three words must be a unit word, and a digit must appear somewhere.
    return !ws.empty() && ws.size() <= 3 && isUnitWord(ws[0]) && hasDigit(s);
}

// The last side-by-side piece of a text: what a column gap or a bullet leaves.
std::string_view lastPiece(std::string_view s)
{
    for (std::size_t i = s.size(); i > 0; --i) {
        const auto c = static_cast<unsigned char>(s[i - 1]);
        // The scan runs back from the end and returns what follows the last separator or
        // three-space gap.
        if (c == '\t' || c == '|' || c == 0x95 || c == 0xB7 || c == 0xA6 || c == '*' || c == '~' ||
            (c == ' ' && i >= 3 && s[i - 2] == ' ' && s[i - 3] == ' '))
            return trim(s.substr(i));
    }
    return trim(s);
}

void setStreet(AddressHit& hit, std::string_view street)
{
    street = trimPunct(stripLabel(trim(street)));
    // "77 Westfield Avenue, Apt 3C": the unit goes to the second line.
    const std::size_t comma = street.rfind(',');
    // The unit part is split off only when the text after the last comma reads as a unit.
    if (comma != std::string_view::npos && looksLikeUnit(street.substr(comma + 1))) {
        hit.line1 = std::string(trimPunct(street.substr(0, comma)));
        hit.line2 = std::string(trim(street.substr(comma + 1)));
    } else {
        hit.line1 = std::string(street);
    }
}

struct Candidate {
    AddressHit hit;
    int score = 0;
};

}  // namespace

std::optional<AddressHit> findAddress(const ResumeText& text)
{
    std::optional<Candidate> best;
    const auto& lines = text.lines();
    std::size_t nonEmpty = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::string_view line = lines[li].text;
        if (line.empty()) continue;
        ++nonEmpty;
        if (line.size() > 300) continue;
        text.charge(line.size());
        // e runs over the end of each letter run. A two-letter state code there must not be
        // preceded by a letter; otherwise stateNameEndingAt gives the length of a state name.
        for (std::size_t e = 1; e <= line.size(); ++e) {
            if (!isAlpha(static_cast<unsigned char>(line[e - 1]))) continue;
            if (e < line.size() && isAlpha(static_cast<unsigned char>(line[e]))) continue;
            std::size_t len = 0;
            const std::size_t stateEnd = e;
            if (e >= 2 && isStateCodeToken(line.substr(e - 2, 2)) && (e == 2 || !isAlpha(static_cast<unsigned char>(line[e - 3]))))
                len = 2;
            else if (const std::size_t n = stateNameEndingAt(line, e)) len = n;
            if (!len) continue;
            const std::size_t sb = stateEnd - len;
            std::size_t before = sb;
            while (before > 0 && line[before - 1] == ' ') --before;
            const bool comma = before > 0 && line[before - 1] == ',';
            std::size_t zipEnd = stateEnd;
            const std::string zip = readZip(line, stateEnd, zipEnd);
            // A state is taken only with a comma before it or a zip after it, so a stray "IN" or
            // "OR" in prose does not count.
            if (!comma && zip.empty()) continue;
            if (zip.empty()) {
                // "Georgia State University": a state name that goes on into another name.
                std::size_t k = stateEnd;
                while (k < line.size() && line[k] == ' ') ++k;
                // One or two spaces and then a capital letter mean the state name goes on into a
                // longer name.
                if (k > stateEnd && k - stateEnd < 3 && k < line.size() && isUpper(static_cast<unsigned char>(line[k])))
                    continue;
            }
            // The city ends before the comma, so readCity starts at the last letter of the city.
            const std::size_t cityEnd = comma ? before - 1 : before;
            std::string city = readCity(line, cityEnd, text);
            // "Fargo" on its own line above "ND 58102".
            std::size_t cityLine = li;
            // The line above is tried only when the state begins its line.
            if (city.empty() && before == 0 && li > 0) {
                const std::string_view above = trimPunct(lines[li - 1].text);
                const auto ws = words(above);
                if (!ws.empty() && ws.size() <= 3 && !hasDigit(above) && isUpper(static_cast<unsigned char>(above[0])) &&
                    headingKind(above) == Section::None)
                    city = readCity(above, above.size(), text);
                if (!city.empty()) cityLine = li - 1;
            }

            Candidate c;
            c.hit.line = cityLine;
            c.hit.city = city;
            c.hit.state = std::string(stateCode(line.substr(sb, len)));
            c.hit.zip = zip;
            c.score = (zip.empty() ? 0 : 4) + (comma ? 1 : 0) + (city.empty() ? -3 : 2) + (nonEmpty <= 15 ? 2 : 0);
            const std::string_view rest = line.substr(zipEnd);
            // Digits after a state with no zip point to a phone number or a date rather than an
            // address.
            if (zip.empty() && hasDigit(rest)) c.score -= 2;
            if (zip.empty() && line.size() > 60) c.score -= 1;
            // The country, when it follows the zip or the state.
            std::size_t k = zipEnd;
            while (k < line.size() && (line[k] == ' ' || line[k] == ',')) ++k;
            for (const std::string_view country : {"USA", "U.S.A.", "United States", "US"}) {
                if (istartsWith(line.substr(k), country) &&
                    (k + country.size() == line.size() || !isAlpha(static_cast<unsigned char>(line[k + country.size()])))) {
                    c.hit.country = std::string(line.substr(k, country.size()));
                    break;
                }
            }
            // Only a strictly higher score replaces the best, so among equal scores the earliest
            // one is kept.
            if (!best || c.score > best->score) best = c;
        }
    }
    // A state with no zip and no city scores at most 0 + 1 - 3 + 2 = 0, which is below the
    // threshold, so it is refused.
    if (!best || best->score < 2) return std::nullopt;

    AddressHit hit = best->hit;
    if (hit.country.empty()) hit.country = "USA";
    // The street: before the city on its own line, else on the line or two above.
    const std::string_view line = lines[hit.line].text;
    // The first occurrence of the city text on the line is used.
    const std::size_t cityPos = hit.city.empty() ? std::string_view::npos : line.find(hit.city);
    if (cityPos != std::string_view::npos && cityPos > 0) {
        const std::string_view piece = lastPiece(trimPunct(line.substr(0, cityPos)));
        // "4410 Elm Grove Road, Apartment 12" keeps both parts for setStreet.
        const std::string_view street = stripLabel(piece);
        if (looksLikeStreet(street)) {
            setStreet(hit, street);
            return hit;
        }
    }
    std::size_t above = hit.line;
    std::vector<std::string_view> prev;
    // Up to two lines above are taken, stopping at an empty line; each contributes its last
    // segment when it has any.
    while (above > 0 && prev.size() < 2) {
        --above;
        const std::string_view l = lines[above].text;
        if (l.empty()) break;
        const std::string_view seg = lines[above].segments.empty() ? l : lines[above].segments.back();
        prev.push_back(stripLabel(seg));
    }
    // The nearest line above is tried first. Otherwise a unit line directly above a street line is
    // accepted, and the unit goes into line2.
    if (!prev.empty() && looksLikeStreet(prev[0])) {
        setStreet(hit, prev[0]);
    } else if (prev.size() == 2 && looksLikeUnit(prev[0]) && looksLikeStreet(prev[1])) {
        setStreet(hit, prev[1]);
        hit.line2 = std::string(trimPunct(prev[0]));
    }
    return hit;
}

}  // namespace zrd

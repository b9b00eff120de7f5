// The candidate's name: a labelled name, a name line near the top, or the e-mail address.
#include "ParserParts.h"

#include <algorithm>

namespace zrd {

namespace {

bool nameChar(unsigned char c)
{
    return isAlpha(c) || c == ' ' || c == '.' || c == '-' || c == '\'' || c == 0x92;
}

// Drops nicknames in quotes or brackets: William "Bill" Foster.
std::string withoutNicknames(std::string_view s)
{
    std::string out;
    char close = 0;
    for (const char ch : s) {
        if (close) {
            if (ch == close) close = 0;
            continue;
        }
        if (ch == '"') close = '"';
        else if (ch == '(') close = ')';
        else if (static_cast<unsigned char>(ch) == 0x93) close = static_cast<char>(0x94);
        else out.push_back(ch);
    }
    return out;
}

std::string joinWords(const std::vector<std::string_view>& ws, std::size_t b, std::size_t e)
{
    std::string out;
    for (std::size_t i = b; i < e; ++i) {
        if (!out.empty()) out += ' ';
        out += ws[i];
    }
    return out;
}

bool validNameWord(std::string_view w, bool last)
{
    if (w.empty() || w.size() > 24) return false;
    if (isNonNameWord(w)) return false;
    const auto c = static_cast<unsigned char>(w[0]);
    if (!isUpper(c)) return false;
    std::size_t letters = 0;
    for (const char ch : w)
        if (isAlpha(static_cast<unsigned char>(ch))) ++letters;
    // Initials ("J.", "Q.") stand before the family name, never as it.
    if (letters < 2) return !last;
    // A word ending in a dot ends a sentence ("... on the Strip."), unless it is a suffix.
    return w.back() != '.' || isNameSuffix(w);
}

std::string letterKey(std::string_view s)
{
    std::string out;
    for (const char ch : s)
        if (isAlpha(static_cast<unsigned char>(ch)) && static_cast<unsigned char>(ch) < 0x80)
            out.push_back(static_cast<char>(toLower(static_cast<unsigned char>(ch))));
    return out;
}

// "G R E G O R Y   B A R N E S", the letter-spaced capitals of a designed header, as
// "GREGORY BARNES"; empty when the line is not written so.
std::string collapseLetterSpacing(std::string_view line)
{
    std::string out;
    int letters = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == ' ') {
            std::size_t j = i;
            while (j < line.size() && line[j] == ' ') ++j;
            if (j - i >= 2) out.push_back(' ');
            i = j;
            continue;
        }
        // Every mark stands alone between blanks.
        if (i + 1 < line.size() && line[i + 1] != ' ') return {};
        if (isAlpha(static_cast<unsigned char>(ch))) ++letters;
        else if (ch != '.') return {};
        out.push_back(ch);
        ++i;
    }
    return letters >= 4 ? out : std::string();
}

}  // namespace

std::optional<NameHit> splitName(std::string_view raw)
{
    std::string cleaned = withoutNicknames(trim(raw));
    std::string_view s = trimPunct(cleaned);
    if (s.empty() || s.size() > 60) return std::nullopt;

    std::string_view main = s;
    std::string_view firstFromComma;
    const std::size_t comma = s.find(',');
    if (comma != std::string_view::npos) {
        main = trim(s.substr(0, comma));
        const std::string_view rest = trim(s.substr(comma + 1));
        const auto restWords = words(rest);
        const bool allSuffixes =
            !restWords.empty() && std::all_of(restWords.begin(), restWords.end(), [](auto w) { return isNameSuffix(w); });
        if (!allSuffixes) {
            // "GARCIA, ROBERTO": family name first.
            const auto mainWords = words(main);
            if (mainWords.size() != 1 || restWords.empty() || restWords.size() > 3) return std::nullopt;
            if (!std::all_of(rest.begin(), rest.end(), [](char ch) { return nameChar(static_cast<unsigned char>(ch)) || ch == ','; }))
                return std::nullopt;
            firstFromComma = restWords[0];
        }
    }
    if (!std::all_of(main.begin(), main.end(), [](char ch) { return nameChar(static_cast<unsigned char>(ch)); }))
        return std::nullopt;

    auto ws = words(main);
    while (!ws.empty() && isHonorific(ws.front())) ws.erase(ws.begin());
    while (!ws.empty() && isNameSuffix(ws.back()) && ws.size() > 2) ws.pop_back();

    if (!firstFromComma.empty()) {
        if (ws.size() != 1 || !validNameWord(ws[0], true) || !validNameWord(firstFromComma, false)) return std::nullopt;
        return NameHit{titleCaseIfUpper(firstFromComma), titleCaseIfUpper(ws[0]), 0};
    }
    if (ws.size() < 2 || ws.size() > 5) return std::nullopt;
    // The family name with the particles before it: "de la Cruz".
    std::size_t lastBegin = ws.size() - 1;
    while (lastBegin > 1 && isSurnameParticle(ws[lastBegin - 1])) --lastBegin;
    for (std::size_t i = 0; i < ws.size(); ++i) {
        if (i >= lastBegin && i < ws.size() - 1) continue;  // particles
        if (!validNameWord(ws[i], i == ws.size() - 1)) return std::nullopt;
    }
    // A line in capitals is titled; a mixed line is kept as written (McAllister).
    return NameHit{titleCaseIfUpper(ws[0]), titleCaseIfUpper(joinWords(ws, lastBegin, ws.size())), 0};
}

std::optional<NameHit> findName(const ResumeText& text, const std::vector<EmailHit>& emails)
{
    const auto& lines = text.lines();
    std::string emailKey;
    if (!emails.empty()) emailKey = letterKey(emails.front().address.substr(0, emails.front().address.find('@')));

    // "Name: Jane Doe" anywhere near the top wins.
    std::size_t seen = 0;
    for (std::size_t li = 0; li < lines.size() && seen < 30; ++li) {
        if (lines[li].text.empty()) continue;
        ++seen;
        for (const std::string_view seg : lines[li].segments) {
            if (istartsWith(seg, "name:") || istartsWith(seg, "name :") || istartsWith(seg, "full name:") ||
                istartsWith(seg, "candidate name:")) {
                if (auto hit = splitName(seg.substr(seg.find(':') + 1))) {
                    hit->line = li;
                    return hit;
                }
            }
        }
    }

    struct Scored {
        NameHit hit;
        int score;
    };
    std::optional<Scored> best;
    // Earlier lines, lines of their own and names that the e-mail address repeats score higher.
    auto consider = [&](std::string_view seg, std::size_t li, int score) {
        auto hit = splitName(seg);
        if (!hit) return;
        hit->line = li;
        const std::string lastKey = letterKey(hit->last);
        const std::string firstKey = letterKey(hit->first);
        if (!emailKey.empty()) {
            if (lastKey.size() >= 3 && emailKey.find(lastKey) != std::string::npos) score += 30;
            else if (firstKey.size() >= 3 && emailKey.find(firstKey) != std::string::npos) score += 20;
        }
        if (!best || score > best->score) best = Scored{*hit, score};
    };
    seen = 0;
    for (std::size_t li = 0; li < lines.size() && seen < 15; ++li) {
        const Line& line = lines[li];
        if (line.text.empty()) continue;
        ++seen;
        if (headingKind(line.text) != Section::None) continue;
        const int lineScore = 100 - 6 * static_cast<int>(seen);
        const std::string spaced = collapseLetterSpacing(line.text);
        if (!spaced.empty()) {
            consider(spaced, li, lineScore + 4);
            continue;
        }
        for (std::size_t si = 0; si < line.segments.size(); ++si) {
            std::string_view seg = line.segments[si];
            // "Resume of Jane Doe", "Jane Doe - Resume", "Resume: Jane Doe".
            for (const std::string_view lead : {"resume of ", "curriculum vitae of ", "cv of ", "resume: ", "resume - "})
                if (istartsWith(seg, lead)) seg = trim(seg.substr(lead.size()));
            for (const std::string_view tail : {" - resume", " resume", " - cv", " cv"})
                if (seg.size() > tail.size() && iequals(seg.substr(seg.size() - tail.size()), tail))
                    seg = trim(seg.substr(0, seg.size() - tail.size()));
            consider(seg, li, lineScore - 3 * static_cast<int>(si) + (line.segments.size() == 1 ? 4 : 0));
        }
    }
    if (best) return best->hit;

    // Last resort: "jane.doe@" or "jane_doe@".
    if (!emails.empty()) {
        const std::string& a = emails.front().address;
        const std::string local = a.substr(0, a.find('@'));
        const std::size_t sep = local.find_first_of("._");
        if (sep != std::string::npos && local.find_first_of("._", sep + 1) == std::string::npos) {
            const std::string f = local.substr(0, sep);
            const std::string l = local.substr(sep + 1);
            auto alpha = [](const std::string& w) {
                return w.size() >= 2 && std::all_of(w.begin(), w.end(), [](char ch) { return isAlpha(static_cast<unsigned char>(ch)); });
            };
            if (alpha(f) && alpha(l)) {
                auto cap = [](std::string w) {
                    w = lower(w);
                    w[0] = static_cast<char>(toUpper(static_cast<unsigned char>(w[0])));
                    return w;
                };
                return NameHit{cap(f), cap(l), 0};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zrd

// The candidate's name: a labelled name, a name line near the top, or the e-mail address.
#include "ParserParts.h"

#include <algorithm>
#include <unordered_map>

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

// The plain letter an accented Windows-1252 letter is written with in an e-mail address.
char plainLetter(unsigned char c)
{
    static constexpr std::string_view kFrom0xC0 = "aaaaaaaceeeeiiiidnooooo ouuuuyts" "aaaaaaaceeeeiiiidnooooo ouuuuyty";
    if (c < 0x80) return static_cast<char>(toLower(c));
    if (c >= 0xC0) return kFrom0xC0[c - 0xC0];
    if (c == 0x8A || c == 0x9A) return 's';
    if (c == 0x8E || c == 0x9E) return 'z';
    if (c == 0x9F) return 'y';
    return ' ';
}

// A name or local part as the letters it is spelled with: "Hern\xe1ndez" and "hernandez" agree.
std::string letterKey(std::string_view s)
{
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (!isAlpha(c)) continue;
        const char p = plainLetter(c);
        if (p != ' ') out.push_back(p);
    }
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
            // "Portland, Oregon" and "Austin, TX" are places.
            if (!stateCode(rest).empty()) return std::nullopt;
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
        return NameHit{titleCaseIfUpper(firstFromComma), titleCaseIfUpper(ws[0]), 0, {}};
    }
    if (ws.size() < 2 || ws.size() > 5) return std::nullopt;
    // "Austin TX": a city and its state.
    if (isStateCodeToken(ws.back())) return std::nullopt;
    // The family name with the particles before it: "de la Cruz".
    std::size_t lastBegin = ws.size() - 1;
    while (lastBegin > 1 && isSurnameParticle(ws[lastBegin - 1])) --lastBegin;
    for (std::size_t i = 0; i < ws.size(); ++i) {
        if (i >= lastBegin && i < ws.size() - 1) continue;  // particles
        if (!validNameWord(ws[i], i == ws.size() - 1)) return std::nullopt;
    }
    // A line in capitals is titled; a mixed line is kept as written (McAllister).
    return NameHit{titleCaseIfUpper(ws[0]), titleCaseIfUpper(joinWords(ws, lastBegin, ws.size())), 0,
                   titleCaseIfUpper(joinWords(ws, 1, lastBegin))};
}

namespace {

// Words that file names carry besides the person's name.
bool isFileWord(std::string_view key)
{
    for (const std::string_view r : {"final", "draft", "copy", "version", "ver", "updated", "update", "latest", "new",
                                     "doc", "docx", "pdf", "rtf", "txt", "htm", "html", "resumes", "cvs", "my"})
        if (key == r) return true;
    return false;
}

// Local parts that name a mailbox, not a person.
bool isRoleMailbox(std::string_view key)
{
    for (const std::string_view r : {"info", "jobs", "job", "hr", "careers", "career", "contact", "resume", "resumes",
                                     "admin", "office", "mail", "hello", "apply", "recruiting", "hiring", "sales",
                                     "support", "team", "noreply", "webmaster"})
        if (key == r) return true;
    return false;
}

// The evidence a candidate is weighed against: the e-mail addresses' local parts, the
// file's own title, the lines that carry contact details and the lines of a signature.
struct Evidence {
    std::vector<std::string> mailKeys;     // letters of the local parts, lower case
    std::vector<std::string> titleWords;   // words of the file title, lower case
    std::vector<std::size_t> contactLines; // lines holding an e-mail address or a phone number
    std::vector<std::size_t> nonEmpty;     // indexes of the non-empty lines
};

// Points for a name that the e-mail's local part or the file title repeats.
int agreement(const Evidence& ev, const NameHit& hit)
{
    const std::string firstKey = letterKey(hit.first);
    const std::string lastKey = letterKey(hit.last);
    int best = 0;
    for (const auto& key : ev.mailKeys) {
        int pts = 0;
        if (lastKey.size() >= 2 && key.find(lastKey) != std::string::npos) {
            pts = 30;
            // "jdoe", "janedoe", "doe.jane": the given name or its initial goes with it.
            if ((firstKey.size() >= 3 && key.find(firstKey) != std::string::npos) ||
                (!firstKey.empty() && (key.starts_with(firstKey.substr(0, 1) + lastKey) || key.starts_with(lastKey))))
                pts = 40;
        } else if (firstKey.size() >= 3 && key.find(firstKey) != std::string::npos) {
            pts = 20;
        }
        best = std::max(best, pts);
    }
    int title = 0;
    for (const auto& w : ev.titleWords) {
        if (lastKey.size() >= 2 && w == lastKey) title += 25;
        else if (firstKey.size() >= 2 && w == firstKey) title += 15;
    }
    return best + std::min(title, 40);
}

struct Candidate {
    NameHit hit;
    int score = 0;
};

class Chooser {
public:
    Chooser(const ResumeText& text, const Evidence& ev, const std::vector<Section>& sections)
        : m_text(text), m_ev(ev), m_sections(sections)
    {
    }

    // Weighs one candidate text standing on line li with the given base score.
    void consider(std::string_view seg, std::size_t li, int score)
    {
        m_text.charge(seg.size() + 1);
        auto hit = splitName(seg);
        if (!hit) return;
        hit->line = li;
        takeDoubleFamilyName(*hit);
        score += agreement(m_ev, *hit);
        // Near the contact details: the name heads them or signs them.
        const auto& cl = m_ev.contactLines;
        const auto it = std::lower_bound(cl.begin(), cl.end(), li);
        if ((it != cl.end() && *it - li <= 4) || (it != cl.begin() && li - *(it - 1) <= 2)) score += 6;
        // Under a heading of the body (references, work history) a name is someone else's.
        const Section s = m_sections[li];
        if (s != Section::None && s != Section::Contact && s != Section::Summary) score -= 20;
        m_found.push_back({*hit, score});
    }

    std::vector<Candidate>& found() { return m_found; }

private:
    // "Juan Carlos Hern\xe1ndez L\xf3pez" with "jchernandez@": the family name begins at the
    // middle word that the mailbox carries, when it does not carry the last word.
    void takeDoubleFamilyName(NameHit& hit) const
    {
        if (hit.middle.empty()) return;
        const auto ws = words(hit.middle);
        const std::string mid = letterKey(ws.back());
        const std::string last = letterKey(hit.last);
        if (mid.size() < 4) return;
        for (const auto& key : m_ev.mailKeys) {
            if (key.find(mid) == std::string::npos || key.find(last) != std::string::npos) continue;
            hit.last = std::string(ws.back()) + " " + hit.last;
            hit.middle = std::string(trim(hit.middle.substr(0, hit.middle.size() - ws.back().size())));
            return;
        }
    }

    const ResumeText& m_text;
    const Evidence& m_ev;
    const std::vector<Section>& m_sections;
    std::vector<Candidate> m_found;
};

// Strips "Resume of", "- CV" and the like from a candidate text.
std::string_view withoutDocumentWords(std::string_view seg)
{
    for (const std::string_view lead : {"resume of ", "curriculum vitae of ", "cv of ", "resume: ", "resume - ",
                                        "r\xe9sum\xe9 of ", "profile of "})
        if (istartsWith(seg, lead)) seg = trim(seg.substr(lead.size()));
    for (const std::string_view tail : {" - resume", " resume", " - cv", " cv", " - r\xe9sum\xe9", " r\xe9sum\xe9",
                                        " curriculum vitae"})
        if (seg.size() > tail.size() && iequals(seg.substr(seg.size() - tail.size()), tail))
            seg = trim(seg.substr(0, seg.size() - tail.size()));
    return seg;
}

// "Jane Doe - Welder", "Jane Doe, Certified Welder", "Jane Doe / Austin": the part before
// the first dash, slash or comma, when there is one.
std::string_view beforeTitle(std::string_view seg)
{
    for (const std::string_view sep : {" - ", " / ", ", ", " \x96 ", " \x97 "}) {
        const std::size_t at = seg.find(sep);
        if (at != std::string_view::npos && at > 0) return trim(seg.substr(0, at));
    }
    return {};
}

// A single word that may be half of a name split over two lines or cells.
bool loneNameWord(std::string_view seg)
{
    const auto ws = words(seg);
    if (ws.size() != 1 || ws[0].size() != seg.size()) return false;
    const std::string_view w = ws[0];
    if (w.size() < 2 || !isUpper(static_cast<unsigned char>(w[0])) || isNonNameWord(w) || isNameSuffix(w) ||
        headingKind(w) != Section::None)
        return false;
    return std::all_of(w.begin(), w.end(), [](char ch) { return nameChar(static_cast<unsigned char>(ch)); });
}

// The value after a label at the start of a segment ("First Name: Jane"); an empty value
// when the label stands alone (its value is in the next cell or line); nullopt when the
// segment does not start with one of the labels.
std::optional<std::string_view> labelled(std::string_view seg, std::initializer_list<std::string_view> labels)
{
    for (const std::string_view l : labels) {
        if (!istartsWith(seg, l)) continue;
        std::string_view rest = seg.substr(l.size());
        const std::string_view t = trim(rest);
        if (t.empty()) return std::string_view{};
        if (t[0] == ':' || t[0] == '-') return trim(t.substr(1));
        if (rest.size() > t.size()) continue;  // a longer word that starts with the label
    }
    return std::nullopt;
}

}  // namespace

std::optional<NameHit> findName(const ResumeText& text, const NameSources& src)
{
    const auto& lines = text.lines();
    const auto& emails = src.emails;
    const auto& sections = src.sections;
    const std::string_view fileTitle = src.fileTitle;
    Evidence ev;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].text.empty()) ev.nonEmpty.push_back(i);
    text.charge(lines.size());
    for (const auto& e : emails) {
        if (ev.mailKeys.size() >= 3) break;
        std::string key = letterKey(std::string_view(e.address).substr(0, e.address.find('@')));
        if (key.size() >= 2 && !isRoleMailbox(key)) ev.mailKeys.push_back(std::move(key));
    }
    {
        std::string_view title = fileTitle.substr(0, 200);
        // "Jane_Doe-Resume-2024", "DoeJane CV": the words of the title.
        std::string spaced;
        for (std::size_t i = 0; i < title.size(); ++i) {
            const auto c = static_cast<unsigned char>(title[i]);
            if (c == '_' || c == '-' || c == '.' || c == '+') spaced.push_back(' ');
            else spaced.push_back(static_cast<char>(c));
        }
        for (const auto w : words(spaced)) {
            const std::string k = letterKey(w);
            if (k.size() >= 2 && !isNonNameWord(k) && !isFileWord(k)) ev.titleWords.push_back(k);
        }
    }
    {
        std::vector<std::size_t> cl;
        for (const auto& e : emails) cl.push_back(text.lineAt(e.offset));
        for (const auto& p : src.phones) cl.push_back(text.lineAt(p.offset));
        std::sort(cl.begin(), cl.end());
        cl.erase(std::unique(cl.begin(), cl.end()), cl.end());
        ev.contactLines = std::move(cl);
    }

    // A labelled name near the top wins: "Name: Jane Doe", or first and last name apart.
    std::string labelFirst, labelLast;
    std::optional<NameHit> labelledName;
    const std::size_t labelLines = std::min<std::size_t>(ev.nonEmpty.size(), 40);
    for (std::size_t n = 0; n < labelLines && !labelledName; ++n) {
        const std::size_t li = ev.nonEmpty[n];
        const auto& segs = lines[li].segments;
        for (std::size_t si = 0; si < segs.size(); ++si) {
            const std::string_view seg = segs[si];
            text.charge(seg.size());
            // A value in the next cell, or on the next line, when the label stands alone.
            auto valueOf = [&](std::string_view v) -> std::string_view {
                if (!v.empty()) return v;
                if (si + 1 < segs.size()) return segs[si + 1];
                if (n + 1 < ev.nonEmpty.size()) return lines[ev.nonEmpty[n + 1]].text;
                return {};
            };
            if (auto v = labelled(seg, {"first name", "given name", "given names", "forename"})) {
                const auto ws = words(valueOf(*v));
                if (!ws.empty() && ws.size() <= 3 && isUpper(static_cast<unsigned char>(ws[0][0])) && !isNonNameWord(ws[0]))
                    labelFirst = titleCaseIfUpper(ws[0]);
            } else if (auto v2 = labelled(seg, {"last name", "surname", "family name"})) {
                const std::string_view val = trimPunct(valueOf(*v2));
                const auto ws = words(val);
                if (!ws.empty() && ws.size() <= 3 && isUpper(static_cast<unsigned char>(ws.back()[0])) &&
                    !isNonNameWord(ws.back()))
                    labelLast = titleCaseIfUpper(val.size() <= 40 ? val : ws.back());
            } else if (auto v3 = labelled(seg, {"name", "full name", "candidate name", "candidate", "applicant name",
                                               "applicant", "student name", "employee name"})) {
                if (auto hit = splitName(valueOf(*v3))) {
                    hit->line = li;
                    labelledName = hit;
                    break;
                }
            }
            if (!labelFirst.empty() && !labelLast.empty()) {
                labelledName = NameHit{labelFirst, labelLast, li, {}};
                break;
            }
        }
    }
    if (labelledName) return labelledName;

    Chooser chooser(text, ev, sections);
    auto lineCandidates = [&](std::size_t n, int base) {
        const std::size_t li = ev.nonEmpty[n];
        const Line& line = lines[li];
        if (headingKind(line.text) != Section::None) return;
        const std::string spaced = collapseLetterSpacing(line.text.substr(0, std::min<std::size_t>(line.text.size(), 200)));
        if (!spaced.empty()) {
            chooser.consider(spaced, li, base + 4);
            return;
        }
        const auto& segs = line.segments;
        for (std::size_t si = 0; si < segs.size() && si < 8; ++si) {
            const std::string_view seg = withoutDocumentWords(segs[si]);
            const int segScore = base - 3 * static_cast<int>(si) + (segs.size() == 1 ? 4 : 0);
            chooser.consider(seg, li, segScore);
            if (const auto head = beforeTitle(seg); !head.empty()) chooser.consider(head, li, segScore - 2);
            // A name split over two cells: "JANE" | "DOE".
            if (si + 1 < segs.size() && loneNameWord(seg) && loneNameWord(segs[si + 1]))
                chooser.consider(std::string(seg) + " " + std::string(segs[si + 1]), li, segScore - 2);
        }
        // A name split over two lines: "JANE" then "DOE".
        if (segs.size() == 1 && n + 1 < ev.nonEmpty.size()) {
            const Line& next = lines[ev.nonEmpty[n + 1]];
            if (next.segments.size() == 1 && loneNameWord(segs[0]) && loneNameWord(next.segments[0]))
                chooser.consider(std::string(segs[0]) + " " + std::string(next.segments[0]), li, base - 2);
        }
    };

    // The top of the document, where a resume names its person.
    const std::size_t top = std::min<std::size_t>(ev.nonEmpty.size(), 25);
    for (std::size_t n = 0; n < top; ++n) lineCandidates(n, 100 - 4 * static_cast<int>(n));
    // Its last lines: a signature or a footer with the contact details.
    const std::size_t bottomFrom = std::max(top, ev.nonEmpty.size() > 8 ? ev.nonEmpty.size() - 8 : 0);
    for (std::size_t n = bottomFrom; n < ev.nonEmpty.size(); ++n) lineCandidates(n, 50);
    // Elsewhere, only a name that the e-mail address or the file title repeats.
    if (!ev.mailKeys.empty() || !ev.titleWords.empty()) {
        for (std::size_t n = top; n < bottomFrom; ++n) {
            const Line& line = lines[ev.nonEmpty[n]];
            for (const std::string_view seg : line.segments) {
                if (seg.size() > 60) continue;
                text.charge(seg.size());
                auto hit = splitName(seg);
                if (hit && agreement(ev, *hit) >= 30) chooser.consider(seg, ev.nonEmpty[n], 20);
            }
        }
    }

    auto& found = chooser.found();
    if (!found.empty()) {
        // The family name written again elsewhere (a page header, a signature) backs a candidate.
        std::unordered_map<std::string, int> repeats;
        for (const auto& c : found)
            if (c.hit.last.size() >= 2) repeats.emplace(lower(c.hit.last), 0);
        for (const Line& line : lines) {
            if (line.text.empty()) continue;
            for (const auto w : words(line.text)) {
                const auto it = repeats.find(lower(w));
                if (it != repeats.end()) ++it->second;
            }
        }
        text.charge(text.text().size());
        const Candidate* best = nullptr;
        for (auto& c : found) {
            const auto it = repeats.find(lower(c.hit.last));
            if (it != repeats.end() && it->second >= 2) c.score += std::min(it->second - 1, 3) * 2;
            if (!best || c.score > best->score) best = &c;
        }
        return best->hit;
    }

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
            if (alpha(f) && alpha(l) && !isRoleMailbox(lower(f))) {
                auto cap = [](std::string w) {
                    w = lower(w);
                    w[0] = static_cast<char>(toUpper(static_cast<unsigned char>(w[0])));
                    return w;
                };
                return NameHit{cap(f), cap(l), 0, {}};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zrd

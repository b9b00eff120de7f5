/*
 * Turns the finders' hits into the fields of a ParsedResume, scores whether a text is a resume at
 * all, and reads a candidate's name out of an e-mail subject. parseResume works out each line's
 * section once and hands it to the e-mail and phone filtering and to the name and experience
 * finders. The overloads taking raw text only build a ResumeText first. detectResume runs the same
 * finders, adds points for resume traits, subtracts points for phrases and pronouns of other kinds
 * of documents, and charges the text's meter for each pass over the text.
 */
#include "ResumeParser.h"

#include "ParserParts.h"
#include "PhraseSet.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace zrd {

YearMonth currentYearMonth()
{
    const auto now = std::chrono::system_clock::now();
    // Flooring the system clock to whole days gives the UTC calendar date.
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month()))};
}

namespace {

// Drops the hits that lie in a References section (the referees' numbers and addresses)
// unless nothing else is left.
template <class Hit>
std::vector<Hit> candidatesOwn(std::vector<Hit> hits, const ResumeText& text, const std::vector<Section>& sections)
{
    // Order is kept. If every hit lies under References, all of them come back, so a resume whose
    // only contact details sit there still yields some. sections must hold one entry per line of
    // text.
    std::vector<Hit> own;
    for (const auto& h : hits)
        if (sections[text.lineAt(h.offset)] != Section::References) own.push_back(h);
    return own.empty() ? hits : own;
}

}  // namespace

ParsedResume parseResume(std::string_view raw, YearMonth today, std::string_view fileTitle)
{
    return parseResume(ResumeText(raw), today, fileTitle);
}

ParsedResume parseResume(const ResumeText& text, YearMonth today, std::string_view fileTitle)
{
    ParsedResume out;
    const auto sections = sectionsOf(text);

    // The first two remaining addresses in text order become Email and Email2.
    const auto emails = candidatesOwn(findEmails(text), text, sections);
    if (!emails.empty()) out[Email] = emails[0].address;
    if (emails.size() > 1) out[Email2] = emails[1].address;

    const auto phones = candidatesOwn(findPhones(text), text, sections);
    std::string phoneDigits, mobileDigits;
    // The first fax, first pager and first mobile each fill their own field. The mobile's digits
    // are kept so that Phone2 never repeats it.
    for (const auto& p : phones) {
        if (p.kind == PhoneKind::Fax) {
            if (out[Fax].empty()) out[Fax] = p.written;
        } else if (p.kind == PhoneKind::Pager) {
            if (out[Pager].empty()) out[Pager] = p.written;
        } else if (p.kind == PhoneKind::Mobile && out[Mobile].empty()) {
            out[Mobile] = p.written;
            mobileDigits = p.digits;
        }
    }
    // The phone is the first number to call; the second is the next other one.
    for (const auto& p : phones) {
        if (p.kind == PhoneKind::Fax || p.kind == PhoneKind::Pager) continue;
        if (out[Phone].empty()) {
            out[Phone] = p.written;
            phoneDigits = p.digits;
        } else if (out[Phone2].empty() && p.digits != phoneDigits && p.digits != mobileDigits) {
            out[Phone2] = p.written;
        }
    }

    // Web is assigned even when the finder returns nothing.
    out[Web] = findWeb(text);

    if (const auto addr = findAddress(text)) {
        out[Address1] = addr->line1;
        out[Address2] = addr->line2;
        out[City] = addr->city;
        out[State] = addr->state;
        out[Zip] = addr->zip;
        out[Country] = addr->country;
    }

    // The name finder weighs its candidates against the filtered e-mails and phones, not the raw
    // hits.
    if (const auto name = findName(text, {emails, phones, sections, fileTitle})) {
        out[FirstName] = name->first;
        out[LastName] = name->last;
    }

    const auto ranges = findDateRanges(text, today);
    // Experience stays empty unless the finder returns a positive count of years.
    if (const int years = yearsOfExperience(text, sections, ranges); years > 0) out[Experience] = std::to_string(years);
    return out;
}

namespace {

// Phrases that documents of each kind are made of.
enum Group { JobAd, Letter, Invoice, Bulletin, Report, ResumeWords, kGroups };

const PhraseSet& documentPhrases()
{
    // Built once, on the first call. Groups are matched by substring, so "dear " keeps its space
    // and "skills" also hits inside longer words.
    static const PhraseSet set{
        {"we are looking", JobAd}, {"we are seeking", JobAd}, {"is seeking", JobAd}, {"is looking for", JobAd},
        {"you will", JobAd}, {"you'll", JobAd}, {"ideal candidate", JobAd}, {"successful candidate", JobAd},
        {"equal opportunity", JobAd}, {"how to apply", JobAd}, {"to apply", JobAd}, {"apply online", JobAd},
        {"apply now", JobAd}, {"apply today", JobAd}, {"apply at", JobAd}, {"job description", JobAd},
        {"job title", JobAd}, {"reports to", JobAd}, {"sign-on bonus", JobAd}, {"now hiring", JobAd},
        {"salary", JobAd}, {"what we offer", JobAd}, {"we offer", JobAd}, {"job type", JobAd},
        {"nice to have", JobAd}, {"what you'll do", JobAd}, {"about the role", JobAd}, {"about us", JobAd},
        {"position summary", JobAd}, {"essential duties", JobAd}, {"minimum qualifications", JobAd},
        {"preferred qualifications", JobAd}, {"years of age", JobAd}, {"benefits", JobAd},
        {"responsibilities", JobAd}, {"requirements", JobAd}, {"vacancy", JobAd}, {"applications close", JobAd},
        {"interested candidates", JobAd}, {"send a resume", JobAd}, {"send your resume", JobAd},
        {"submit your resume", JobAd}, {"submit a resume", JobAd}, {"direct hire", JobAd},
        {"compensation", JobAd}, {"candidates should", JobAd}, {"join our team", JobAd}, {"we're hiring", JobAd},
        {"who you are", JobAd}, {"what you bring", JobAd}, {"pay rate", JobAd}, {"qualified applicants", JobAd},
        {"application deadline", JobAd}, {"must be able to", JobAd}, {"our team", JobAd}, {"our company", JobAd},
        {"dear ", Letter}, {"sincerely", Letter}, {"yours truly", Letter}, {"best regards", Letter},
        {"kind regards", Letter}, {"respectfully yours", Letter}, {"i am writing", Letter}, {"enclosed", Letter},
        {"attached resume", Letter}, {"my resume", Letter}, {"look forward to", Letter},
        {"thank you for your time", Letter}, {"thank you for considering", Letter}, {"hiring manager", Letter},
        {"please accept", Letter}, {"i would welcome", Letter}, {"to whom it may concern", Letter},
        {"it is my pleasure", Letter}, {"without reservation", Letter}, {"do not hesitate", Letter},
        {"warm regards", Letter}, {"i recommend", Letter}, {"yours faithfully", Letter},
        {"invoice", Invoice}, {"bill to", Invoice}, {"amount due", Invoice}, {"total due", Invoice},
        {"subtotal", Invoice}, {"unit price", Invoice}, {"qty", Invoice}, {"payment terms", Invoice},
        {"terms: net", Invoice}, {"balance due", Invoice}, {"statement date", Invoice},
        {"previous balance", Invoice}, {"make checks payable", Invoice}, {"remit to", Invoice},
        {"sales tax", Invoice}, {"purchase order", Invoice},
        {"newsletter", Bulletin}, {"unsubscribe", Bulletin}, {"in this issue", Bulletin},
        {"view this email", Bulletin}, {"view in browser", Bulletin}, {"weekly bulletin", Bulletin},
        {"upcoming events", Bulletin}, {"for immediate release", Bulletin}, {"media contact", Bulletin},
        {"minutes of", Bulletin}, {"call to order", Bulletin}, {"adjournment", Bulletin},
        {"lease agreement", Bulletin}, {"landlord", Bulletin}, {"tenant", Bulletin}, {"ingredients", Bulletin},
        {"preheat", Bulletin}, {"installation and service", Bulletin}, {"troubleshooting", Bulletin},
        {"-----original message-----", Bulletin}, {"subject:", Bulletin},
        {"executive summary", Report}, {"table of contents", Report}, {"methodology", Report},
        {"findings", Report}, {"recommendations", Report}, {"appendix", Report}, {"figure 1", Report},
        {"table 1", Report}, {"prepared by", Report}, {"prepared for", Report}, {"fiscal year", Report},
        {"quarterly report", Report}, {"annual report", Report}, {"respondents", Report},
        {"next steps", Report}, {"action items", Report}, {"attendees", Report}, {"in conclusion", Report},
        {"this report", Report}, {"the purpose of this", Report}, {"background", Report},
        {"references available", ResumeWords}, {"available upon request", ResumeWords},
        {"available on request", ResumeWords}, {"work history", ResumeWords}, {"employment history", ResumeWords},
        {"professional experience", ResumeWords}, {"work experience", ResumeWords},
        {"responsible for", ResumeWords}, {"proficient in", ResumeWords}, {"high school diploma", ResumeWords},
        {"bachelor of", ResumeWords}, {"associate of", ResumeWords}, {"gpa", ResumeWords},
        {"certified in", ResumeWords}, {"license no", ResumeWords}, {"b.s.", ResumeWords},
        {"b.a.", ResumeWords}, {"valid driver", ResumeWords}, {"skills", ResumeWords},
    };
    return set;
}

// True for the words a text uses to speak to its reader or for its writer.
bool isSecondPerson(std::string_view w)
{
    // The comparison ignores case; any word matching one of the listed forms counts, including the
    // first-person plural.
    for (const std::string_view s : {"you", "your", "we", "our", "us", "you'll", "we're"})
        if (iequals(w, s)) return true;
    return false;
}
bool isFirstPerson(std::string_view w)
{
    for (const std::string_view s : {"i", "me", "my", "i'm", "i've", "i'd", "myself"})
        if (iequals(w, s)) return true;
    return false;
}

}  // namespace

Detection detectResume(std::string_view raw) { return detectResume(ResumeText(raw)); }

Detection detectResume(const ResumeText& text)
{
    Detection d;
    const auto allWords = words(text.text());
    text.charge(text.text().size());
    // With fewer than 20 words the result is score 0 and not a resume. This also keeps the
    // per-mille divisions below from dividing by zero.
    if (allWords.size() < 20) return d;

    // Headings of the kinds a resume is built from.
    const auto sections = sectionsOf(text);
    // A set, so each heading kind scores once however often it recurs. Job-ad headings are counted
    // separately and become a penalty.
    std::set<Section> kinds;
    int jobAdHeadings = 0;
    for (const Line& line : text.lines()) {
        const Section s = lineHeading(line.text);
        if (s == Section::JobAd) ++jobAdHeadings;
        else if (s == Section::Experience || s == Section::Education || s == Section::Skills ||
                 s == Section::Summary || s == Section::Credentials || s == Section::References)
            kinds.insert(s);
    }
    text.charge(text.text().size());
    const auto ranges = findDateRanges(text, currentYearMonth());
    // The employment history: date spans outside schooling and training.
    int jobSpans = 0;
    // Spans under Education, Credentials or Other are treated as schooling, so only the remaining
    // spans count as jobs.
    for (const auto& r : ranges) {
        const Section s = sections[r.line];
        if (s != Section::Education && s != Section::Credentials && s != Section::Other) ++jobSpans;
    }

    // Contact details at the top or the bottom, as resumes have them.
    const auto emails = findEmails(text);
    const auto phones = findPhones(text);
    std::vector<std::size_t> nonEmpty;
    for (std::size_t i = 0; i < text.lineCount(); ++i)
        if (!text.lines()[i].text.empty()) nonEmpty.push_back(i);
    auto rankOf = [&](std::size_t line) {
        // This is the number of non-empty lines above the given line, which is that line's
        // position among the non-empty lines when it is non-empty itself.
        return static_cast<std::size_t>(std::lower_bound(nonEmpty.begin(), nonEmpty.end(), line) - nonEmpty.begin());
    };
    auto nearEdge = [&](std::size_t offset) {
        const std::size_t pos = rankOf(text.lineAt(offset));
        // Near means among the first 12 or the last 8 non-empty lines. With 100 non-empty lines,
        // rank 92 leaves 8 and counts, while rank 91 leaves 9 and does not.
        return pos < 12 || nonEmpty.size() - pos <= 8;
    };
    const bool mailed = std::any_of(emails.begin(), emails.end(), [&](const auto& e) { return nearEdge(e.offset); });
    const bool phoned = std::any_of(phones.begin(), phones.end(), [&](const auto& p) { return nearEdge(p.offset); });
    const auto address = findAddress(text);
    // An address counts only when it has a city and starts within the first 12 non-empty lines.
    const bool placed = address && !address->city.empty() && rankOf(address->line) < 12;
    // No file title is known here, so the name rests on the text alone.
    const auto name = findName(text, {emails, phones, sections, {}});
    const bool namedAtTop = name && rankOf(name->line) < 5;

    const auto found = documentPhrases().countByGroup(text.text(), kGroups, text);

    // Positive points are capped: up to 12 for heading kinds, 4 plus 2 for job spans, 4 for
    // contacts, 2 for the name and 3 for resume phrases, 27 in all. For example, Experience,
    // Education and Skills headings (9), three job spans (3+2) and an e-mail and phone at the top
    // (3) give 17 before any penalty.
    int score = 3 * std::min<int>(static_cast<int>(kinds.size()), 4);
    // A text with no date range at all loses 2. Ranges that all fall in schooling neither add nor
    // subtract.
    score += jobSpans ? std::min(jobSpans, 4) : (ranges.empty() ? -2 : 0);
    if (jobSpans >= 2) score += 2;
    score += (mailed || phoned ? 2 : 0) + (mailed && phoned ? 1 : 0) + (placed ? 1 : 0);
    score += namedAtTop ? 2 : (name ? 1 : 0);
    score += std::min(found[ResumeWords], 3);

    const int jobAd = found[JobAd];
    const int letter = found[Letter];
    // A single stray phrase from another document kind costs nothing, except for Bulletin phrases.
    // Larger counts cost more.
    if (jobAd >= 2) score -= jobAd >= 4 ? 9 : 5;
    score -= 2 * jobAdHeadings;
    if (letter >= 2) score -= letter >= 3 ? 10 : 6;
    if (found[Invoice] >= 2) score -= 8;
    if (found[Bulletin] >= 1) score -= found[Bulletin] >= 2 ? 8 : 4;
    if (found[Report] >= 2) score -= found[Report] >= 4 ? 9 : 5;

    // Resumes speak of the candidate without "you" and "we", and mostly without "I".
    int second = 0, first = 0;
    for (const auto w : allWords) {
        if (isSecondPerson(w)) ++second;
        else if (isFirstPerson(w)) ++first;
    }
    text.charge(allWords.size());
    // For example, 400 words holding 10 of "you", "we" and the like give 25 per mille, which costs
    // 3.
    const int perMille = static_cast<int>(second * 1000 / allWords.size());
    if (perMille > 30) score -= 6;
    else if (perMille > 12) score -= 3;
    const int selfPerMille = static_cast<int>(first * 1000 / allWords.size());
    if (selfPerMille > 50) score -= 5;
    else if (selfPerMille > 30) score -= 3;

    // Texts above 200000 bytes lose 4 whatever else they score.
    if (text.text().size() > 200000) score -= 4;
    d.score = score;
    // The total must reach 10 for the text to count as a resume.
    d.resume = score >= 10;
    return d;
}

bool nameFromSubject(std::string_view subject, std::string& first, std::string& last)
{
    std::string_view s = trim(subject);
    for (const std::string_view lead : {"re:", "fw:", "fwd:"})
        while (istartsWith(s, lead)) s = trim(s.substr(lead.size()));
    for (const std::string_view marker : {" from ", " of ", " - ", ": "}) {
        // Only the first occurrence of each marker is tried. If neither side of it splits into a
        // name, the next marker is tried.
        const std::size_t at = ifind(s, marker);
        if (at == std::string_view::npos) continue;
        const std::string_view before = trim(s.substr(0, at));
        const std::string_view after = trim(s.substr(at + marker.size()));
        // "Resume - Jane Doe" names after the marker, "Jane Doe - Resume" before it.
        if (auto hit = splitName(after)) {
            first = hit->first;
            last = hit->last;
            return true;
        }
        if (auto hit = splitName(before)) {
            first = hit->first;
            last = hit->last;
            return true;
        }
    }
    // first and last are left unchanged when no marker yields a name.
    return false;
}

}  // namespace zrd

#include "ResumeParser.h"

#include "ParserParts.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace zrd {

YearMonth currentYearMonth()
{
    const auto now = std::chrono::system_clock::now();
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month()))};
}

namespace {

// Drops the hits that lie in a References section (the referees' numbers and addresses)
// unless nothing else is left.
template <class Hit>
std::vector<Hit> candidatesOwn(std::vector<Hit> hits, const ResumeText& text, const std::vector<Section>& sections)
{
    std::vector<Hit> own;
    for (const auto& h : hits)
        if (sections[text.lineAt(h.offset)] != Section::References) own.push_back(h);
    return own.empty() ? hits : own;
}

}  // namespace

ParsedResume parseResume(std::string_view raw, YearMonth today)
{
    ParsedResume out;
    const ResumeText text(raw);
    const auto sections = sectionsOf(text);

    const auto emails = candidatesOwn(findEmails(text), text, sections);
    if (!emails.empty()) out[Email] = emails[0].address;
    if (emails.size() > 1) out[Email2] = emails[1].address;

    const auto phones = candidatesOwn(findPhones(text), text, sections);
    std::string phoneDigits, mobileDigits;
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

    out[Web] = findWeb(text);

    if (const auto addr = findAddress(text)) {
        out[Address1] = addr->line1;
        out[Address2] = addr->line2;
        out[City] = addr->city;
        out[State] = addr->state;
        out[Zip] = addr->zip;
        out[Country] = addr->country;
    }

    if (const auto name = findName(text, emails)) {
        out[FirstName] = name->first;
        out[LastName] = name->last;
    }

    const auto ranges = findDateRanges(text, today);
    if (const int years = yearsOfExperience(text, sections, ranges); years > 0) out[Experience] = std::to_string(years);
    return out;
}

namespace {

// Phrases that other kinds of documents are made of, by kind.
constexpr std::string_view kJobAd[] = {
    "we are looking", "we are seeking", "is seeking", "is looking for", "you will", "you'll", "ideal candidate",
    "successful candidate", "equal opportunity", "how to apply", "to apply", "apply online", "apply now",
    "apply today", "apply at", "job description", "job title", "reports to", "sign-on bonus", "now hiring",
    "salary", "what we offer", "we offer", "job type", "nice to have", "what you'll do", "about the role",
    "about us", "position summary", "essential duties", "minimum qualifications", "preferred qualifications",
    "years of age", "benefits", "responsibilities", "requirements", "vacancy", "applications close",
    "interested candidates", "send a resume", "send your resume", "submit your resume", "submit a resume",
    "direct hire", "compensation", "candidates should"};
constexpr std::string_view kLetter[] = {
    "dear ", "sincerely", "yours truly", "best regards", "kind regards", "respectfully yours", "i am writing",
    "enclosed", "attached resume", "my resume", "look forward to", "thank you for your time",
    "thank you for considering", "hiring manager", "please accept", "i would welcome"};
constexpr std::string_view kInvoice[] = {
    "invoice", "bill to", "amount due", "total due", "subtotal", "unit price", "qty", "payment terms",
    "terms: net", "balance due", "statement date", "previous balance", "make checks payable", "remit to",
    "sales tax", "purchase order"};
constexpr std::string_view kBulletin[] = {
    "newsletter", "unsubscribe", "in this issue", "view this email", "view in browser", "weekly bulletin",
    "upcoming events", "for immediate release", "media contact", "minutes of", "call to order", "adjournment",
    "lease agreement", "landlord", "tenant", "ingredients", "preheat", "installation and service",
    "troubleshooting", "-----original message-----", "subject:"};

template <std::size_t N>
int countPhrases(std::string_view lowerText, const std::string_view (&list)[N])
{
    int hits = 0;
    for (const auto p : list)
        if (lowerText.find(p) != std::string_view::npos) ++hits;
    return hits;
}

}  // namespace

Detection detectResume(std::string_view raw)
{
    Detection d;
    const ResumeText text(raw);
    const auto allWords = words(text.text());
    if (allWords.size() < 40) return d;

    // Headings of the kinds a resume is built from.
    const auto sections = sectionsOf(text);
    std::set<Section> kinds;
    int jobAdHeadings = 0;
    for (const Line& line : text.lines()) {
        const Section s = lineHeading(line.text);
        if (s == Section::JobAd) ++jobAdHeadings;
        else if (s == Section::Experience || s == Section::Education || s == Section::Skills ||
                 s == Section::Summary || s == Section::Credentials || s == Section::References)
            kinds.insert(s);
    }
    const auto ranges = findDateRanges(text, currentYearMonth());

    // Contact details at the top or the bottom, as resumes have them.
    const auto emails = findEmails(text);
    const auto phones = findPhones(text);
    std::vector<std::size_t> nonEmpty;
    for (std::size_t i = 0; i < text.lineCount(); ++i)
        if (!text.lines()[i].text.empty()) nonEmpty.push_back(i);
    auto nearEdge = [&](std::size_t offset) {
        const std::size_t line = text.lineAt(offset);
        const auto pos = std::lower_bound(nonEmpty.begin(), nonEmpty.end(), line) - nonEmpty.begin();
        return pos < 12 || static_cast<std::size_t>(nonEmpty.end() - nonEmpty.begin() - pos) <= 8;
    };
    const bool contact = std::any_of(emails.begin(), emails.end(), [&](const auto& e) { return nearEdge(e.offset); }) ||
                         std::any_of(phones.begin(), phones.end(), [&](const auto& p) { return nearEdge(p.offset); });
    const bool named = findName(text, emails).has_value();

    // A work history without a single date span is rare in a resume.
    int score = 3 * std::min<int>(static_cast<int>(kinds.size()), 4) +
                (ranges.empty() ? -2 : std::min<int>(static_cast<int>(ranges.size()), 4)) + (contact ? 2 : 0) +
                (named ? 1 : 0);

    const std::string low = lower(text.text());
    const int jobAd = countPhrases(low, kJobAd);
    const int letter = countPhrases(low, kLetter);
    const int invoice = countPhrases(low, kInvoice);
    const int bulletin = countPhrases(low, kBulletin);
    if (jobAd >= 2) score -= jobAd >= 4 ? 9 : 5;
    score -= 2 * jobAdHeadings;
    if (letter >= 2) score -= letter >= 3 ? 10 : 6;
    if (invoice >= 2) score -= 8;
    if (bulletin >= 1) score -= bulletin >= 2 ? 8 : 4;

    // Resumes speak of the candidate without "you" and "we".
    int second = 0;
    for (const auto w : allWords)
        if (iequals(w, "you") || iequals(w, "your") || iequals(w, "we") || iequals(w, "our") || iequals(w, "us") ||
            iequals(w, "you'll") || iequals(w, "we're"))
            ++second;
    const int perMille = static_cast<int>(second * 1000 / allWords.size());
    if (perMille > 30) score -= 6;
    else if (perMille > 12) score -= 3;

    if (text.text().size() > 200000) score -= 4;
    d.score = score;
    d.resume = score >= 8;
    return d;
}

bool nameFromSubject(std::string_view subject, std::string& first, std::string& last)
{
    std::string_view s = trim(subject);
    for (const std::string_view lead : {"re:", "fw:", "fwd:"})
        while (istartsWith(s, lead)) s = trim(s.substr(lead.size()));
    for (const std::string_view marker : {" from ", " of ", " - ", ": "}) {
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
    return false;
}

}  // namespace zrd

/*
 * Holds the fixed word tables that the resume parser checks words against, and the lookups over
 * them: states and territories by code or name, words that rule out a person's name, name
 * suffixes, honorifics, surname particles, street and unit words, months, number words and section
 * headings. Lookups scan a constexpr array, mostly ignoring case through iequals. isNonNameWord
 * instead merges three tables into one lower-case hash set built on its first call. Many lookups
 * first pass the word through bare, so that "Jr.," or "Ave." match entries written without
 * punctuation. headingKind and lineHeading combine heading words, fillers and sectionRank to
 * decide whether a short line is a section heading and of which kind.
 */
#include "WordLists.h"

#include "ResumeText.h"

#include <array>
#include <string>
#include <unordered_set>

namespace zrd {

namespace {

// One state or territory as its two-letter code and its full name; stateCode hands back a view of
// code, which lives as long as the program.
struct State {
    std::string_view code;
    std::string_view name;
};

// Also lists the District of Columbia and five territories. stateNameEndingAt keeps the longest
// match whatever the order here.
constexpr auto kStates = std::to_array<State>({
    {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"}, {"CA", "California"},
    {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"}, {"DC", "District of Columbia"},
    {"FL", "Florida"}, {"GA", "Georgia"}, {"HI", "Hawaii"}, {"ID", "Idaho"}, {"IL", "Illinois"},
    {"IN", "Indiana"}, {"IA", "Iowa"}, {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"},
    {"ME", "Maine"}, {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"},
    {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"}, {"NV", "Nevada"},
    {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"}, {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"}, {"OK", "Oklahoma"}, {"OR", "Oregon"},
    {"PA", "Pennsylvania"}, {"RI", "Rhode Island"}, {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"}, {"TX", "Texas"}, {"UT", "Utah"}, {"VT", "Vermont"}, {"VA", "Virginia"},
    {"WA", "Washington"}, {"WV", "West Virginia"}, {"WI", "Wisconsin"}, {"WY", "Wyoming"},
    {"PR", "Puerto Rico"}, {"GU", "Guam"}, {"VI", "Virgin Islands"}, {"AS", "American Samoa"},
    {"MP", "Northern Mariana Islands"},
});

// Linear search ignoring case; every entry is tried until one matches, so cost grows with the list
// size.
template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view word)
{
    for (const auto w : list)
        if (iequals(w, word)) return true;
    return false;
}

// Word without a trailing dot, for lists written without one.
std::string_view bare(std::string_view w)
{
    while (!w.empty() && (w.back() == '.' || w.back() == ':' || w.back() == ',')) w.remove_suffix(1);
    // Strips any run of trailing '.', ':' and ',', so "Jr.," becomes "Jr"; leading punctuation
    // stays, and a word made only of these bytes becomes empty.
    return w;
}

// Read only in isNonNameWord, where it is merged with kOrgWords and kTitleWords into one set.
// Entries are lowered when the set is built, so their case here does not matter, and a word listed
// in two tables simply appears once in the set.
constexpr auto kNonName = std::to_array<std::string_view>({
    "resume", "curriculum", "vitae", "cv", "objective", "summary", "profile", "experience", "education",
    "skills", "contact", "information", "address", "phone", "email", "e-mail", "mobile", "cell", "telephone",
    "references", "qualifications", "career", "employment", "work", "history", "professional",
    "personal", "street", "avenue", "road", "drive", "suite", "university", "college", "school", "institute",
    "inc", "llc", "llp", "corp", "corporation", "company", "co", "group", "services", "hospital", "center",
    "centre", "engineer", "engineering", "manager", "management", "developer", "designer", "teacher",
    "nurse", "specialist", "generalist", "analyst", "assistant", "technician", "director", "officer",
    "consultant", "coordinator", "representative", "administrator", "administration", "accountant",
    "executive", "associate", "supervisor", "clerk", "driver", "operator", "mechanic", "electrician",
    "paralegal", "attorney", "lawyer", "scientist", "researcher", "professor", "editor", "writer",
    "architect", "planner", "agent", "sales", "marketing", "senior", "junior", "lead", "chief", "principal",
    "registered", "certified", "licensed", "bilingual", "elementary", "software", "mechanical", "civil",
    "electrical", "regional", "human", "resources", "accounts", "payable", "receivable", "graphic", "project",
    "program", "data", "systems", "network", "business", "financial", "finance", "medical", "dental",
    "legal", "office", "customer", "service", "operations", "product", "quality", "safety", "account",
    "backend", "frontend", "full", "stack", "web", "it", "hr", "ux", "ui", "the", "and", "of", "for", "in",
    "at", "with", "to", "available", "request", "upon", "name", "date", "birth", "updated", "confidential",
    "tel", "fax", "home", "dear", "sincerely", "invoice", "total", "memo", "minutes", "newsletter",
    "seeking", "position", "candidate", "job", "title", "department", "location", "city", "state", "zip",
    "country", "united", "states", "america", "usa", "veteran", "student", "intern", "internship", "graduate",
    "apprentice", "journeyman", "master", "owner", "president", "partner", "member", "staff", "team",
    "portfolio", "website", "linkedin", "github", "technologies", "solutions", "my", "your", "r\xe9sum\xe9",
    "chef", "barista", "cashier", "hygienist", "pharmacist", "therapist", "physician", "surgeon",
    "dentist", "counselor", "instructor", "tutor", "trainer", "recruiter", "buyer", "estimator", "inspector",
    "auditor", "bookkeeper", "receptionist", "secretary", "machinist", "welder", "plumber",
    "laborer", "technologist", "programmer", "strategist", "producer", "photographer", "artist", "pilot",
    "firefighter", "guard", "paramedic", "caregiver", "aide", "housekeeper", "janitor", "custodian",
    "foreman", "superintendent", "dispatcher", "controller", "underwriter", "adjuster", "broker", "realtor",
    "banker", "teller", "advisor", "adviser", "expert", "head", "vice", "general", "district", "store",
    "warehouse", "logistics", "supply", "chain", "construction", "retail", "hospitality", "healthcare",
    "clinical", "laboratory", "research", "technical", "support", "help", "desk",
});

// Words of organisations, departments and specialties: a line holding one names a body or a
// field of work ("Society of Women Engineers", "Emergency Medicine"), never a person. Words
// that are also common family names (Law, Church, Banks, Hall, Mason) are left out.
constexpr auto kOrgWords = std::to_array<std::string_view>({
    "association", "society", "institute", "institution", "foundation", "council", "academy", "federation",
    "league", "alliance", "bureau", "agency", "ministry", "committee", "commission", "authority", "county",
    "club", "union", "guild", "chapter", "coalition", "network", "associates", "holdings", "industries",
    "enterprises", "international", "national", "american", "global", "worldwide", "labs", "laboratories",
    "clinic", "clinics", "health", "pharmacy", "insurance", "mutual", "capital", "consulting", "electric",
    "plumbing", "transport", "transportation", "airlines", "motors", "foods", "farms", "cathedral", "parish",
    "schools", "campus", "hospice", "museum", "library", "publishing", "studios", "gallery", "theatre",
    "theater", "restaurant", "cafe", "hotel", "resort", "market", "stores", "shop", "ltd", "firm", "offices",
    "department", "dept", "division", "unit", "section", "headquarters", "partners", "systems",
    "solutions", "technologies", "software", "federal", "municipal", "public", "private", "community",
    "regional", "memorial", "medical", "dental", "veterinary", "children's", "childrens", "women's",
    "university", "college", "school", "hospital", "center", "centre", "corporation", "company", "group",
    "inc", "llc", "llp", "corp", "services", "army", "navy", "marine", "corps", "force", "guard", "reserve",
    "battalion", "regiment", "squadron", "brigade", "platoon", "fleet",
    // Fields and specialties.
    "medicine", "surgery", "pediatrics", "paediatrics", "cardiology", "oncology", "radiology", "neurology",
    "dermatology", "psychiatry", "orthopedics", "orthopaedics", "obstetrics", "gynecology", "anesthesiology",
    "anesthesia", "pathology", "emergency", "critical", "intensive", "acute", "nursing", "pharmacology",
    "dentistry", "orthodontics", "physiology", "anatomy", "biology", "chemistry", "physics", "mathematics",
    "statistics", "economics", "psychology", "sociology", "anthropology", "philosophy", "linguistics",
    "literature", "humanities", "sciences", "science", "studies", "theology", "engineering", "architecture",
    "informatics", "computing", "computer", "accounting", "nutrition", "dietetics", "kinesiology", "therapy",
    "rehabilitation", "respiratory", "forestry", "agriculture", "geology", "environmental", "aerospace",
    "biomedical", "chemical", "industrial", "petroleum", "nuclear", "structural", "geotechnical", "hvac",
    "welding", "carpentry", "masonry", "automotive", "diesel", "culinary", "cosmetology", "hospitality",
    "telecommunications", "electronics", "manufacturing", "aviation", "maritime", "pharmaceutical",
    "pharmaceuticals", "biotechnology", "journalism", "communications", "education", "administration",
    "counseling", "neonatal", "geriatrics", "urology", "ophthalmology", "optometry", "audiology",
    "podiatry", "chiropractic", "midwifery", "epidemiology", "toxicology", "immunology", "hematology",
    "gastroenterology", "endocrinology", "nephrology", "pulmonology", "rheumatology", "trauma", "perioperative",
    "outpatient", "inpatient", "ambulatory", "telemetry", "oncology", "labor", "delivery",
});

// Job, trade and resume words besides those above: a line made with one is a title or a
// heading. Trades that are common family names (Cook, Baker, Mason, Porter) are left out.
constexpr auto kTitleWords = std::to_array<std::string_view>({
    "roofer", "plasterer", "drywall", "installer", "lineman", "pipefitter", "boilermaker",
    "ironworker", "millwright", "landscaper", "groundskeeper", "server", "bartender", "hostess", "dishwasher",
    "nanny", "babysitter", "stylist", "cosmetologist", "esthetician", "phlebotomist", "sonographer",
    "radiographer", "medic", "corpsman", "sergeant", "lieutenant", "assembler", "fabricator", "picker", "loader", "courier", "trucker", "truck", "forklift", "heavy", "equipment", "rigger",
    "concrete", "finisher", "flooring", "commercial", "residential", "experienced", "skilled", "dedicated",
    "motivated", "reliable", "hardworking", "detail", "oriented", "results", "driven", "entry", "level",
    "proven", "creative", "passionate", "dynamic", "highlights", "accomplishments", "achievements",
    "languages", "certifications", "licenses", "awards", "honors", "interests", "activities", "volunteer",
    "projects", "publications", "affiliations", "memberships", "training", "coursework", "overview",
    "background", "core", "competencies", "strengths", "abilities", "expertise", "areas", "selected",
    "relevant", "additional", "technical", "specialties", "specialty", "tools", "equipment",
    "nurses", "engineers", "teachers", "technicians", "electricians", "contractors", "contractor",
    "apprenticeship", "certificate", "diploma", "degree", "bachelor", "bachelors", "masters", "associate's",
    "bachelor's", "master's", "doctorate", "high", "ged", "coursework", "class", "objective", "new", "san",
    "los", "saint", "fort", "greater", "metro", "area", "remote", "hybrid", "onsite",
    "references", "reference", "cover", "letter", "application", "applicant", "thank", "regards",
    "welder", "fitter", "machinist", "operator", "helper", "handler", "worker", "laborer", "crew",
    "cashier", "clerk", "associate", "attendant", "representative", "agent", "ambassador", "specialist",
    "paraprofessional", "aide", "caregiver", "companion", "provider", "practitioner", "hygienist",
    "assistant", "technologist", "coordinator", "administrator", "manager", "supervisor", "lead", "director",
    "officer", "analyst", "consultant", "developer", "engineer", "designer", "scientist", "nurse", "teacher",
});

// Entries with inner dots match because bare only strips the end: "Ph.D." becomes "Ph.D", which
// equals "ph.d" ignoring case. "ms" is also an honorific, so "Ms." passes both isNameSuffix and
// isHonorific.
constexpr auto kSuffixes = std::to_array<std::string_view>({
    "jr", "sr", "ii", "iii", "iv", "phd", "ph.d", "md", "m.d", "dds", "dmd", "pe", "p.e", "esq", "cpa", "cfa",
    "pmp", "rn", "bsn", "msn", "lpn", "np", "pa-c", "mba", "ms", "ma", "ba", "bs", "bsc", "msc", "eit", "csm",
    "cpht", "shrm-cp", "shrm-scp", "sphr", "phr", "cissp", "ccna", "ccnp", "cdl", "rdh", "lcsw", "lmt", "cna",
    "emt", "aia", "leed", "ap", "cma", "cpp", "mph",
});

// Matched after bare, so "Dr." and "Mrs." are found.
constexpr auto kHonorifics = std::to_array<std::string_view>({"mr", "mrs", "ms", "miss", "dr", "prof", "mister",
                                                       "sir", "madam", "rev", "capt", "sgt"});

// isSurnameParticle does not call bare, so "st." is listed with its dot to match the word as
// written.
constexpr auto kParticles = std::to_array<std::string_view>({"de", "la", "del", "della", "van", "von", "der",
                                                      "den", "da", "di", "du", "le", "st", "st.", "dos", "das"});

// Matched after bare, so "Ave." and "Blvd," are found. "dr" and "st" are here as well as in
// kHonorifics and kParticles, so a lookup here alone cannot tell those uses apart.
constexpr auto kStreet = std::to_array<std::string_view>({
    "street", "st", "avenue", "ave", "av", "road", "rd", "drive", "dr", "boulevard", "blvd", "lane", "ln",
    "way", "court", "ct", "place", "pl", "parkway", "pkwy", "highway", "hwy", "terrace", "ter", "circle",
    "cir", "trail", "trl", "square", "sq", "plaza", "pike", "turnpike", "route", "rte", "loop", "row",
    "crossing", "alley", "real",
});

// "#" matches only a word that is exactly "#".
constexpr auto kUnit = std::to_array<std::string_view>({"apt", "apartment", "suite", "ste", "unit", "#", "room",
                                                 "rm", "floor", "fl", "bldg", "building"});

// Calendar order: an index plus one is the month number that monthNumber returns.
constexpr auto kMonths = std::to_array<std::string_view>({"january", "february", "march", "april", "may", "june",
                                                   "july", "august", "september", "october", "november",
                                                   "december"});

// Index equals value, from "zero" at 0 to "twenty" at 20, which numberWord relies on.
constexpr auto kNumbers = std::to_array<std::string_view>({
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
    "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"});

// Maps one heading key word to the section it names.
struct HeadingWord {
    std::string_view word;
    Section kind;
};

// A short line made of these words (and joiners) is a section heading.
constexpr auto kHeadingWords = std::to_array<HeadingWord>({
    {"experience", Section::Experience}, {"experiences", Section::Experience},
    {"employment", Section::Experience}, {"worked", Section::Experience},
    {"history", Section::Experience}, {"positions", Section::Experience},
    {"appointments", Section::Experience},
    {"education", Section::Education}, {"academic", Section::Education}, {"schooling", Section::Education},
    {"coursework", Section::Education}, {"degrees", Section::Education},
    {"skills", Section::Skills}, {"competencies", Section::Skills}, {"expertise", Section::Skills},
    {"software", Section::Skills}, {"methods", Section::Skills}, {"technologies", Section::Skills},
    {"languages", Section::Skills}, {"strengths", Section::Skills}, {"abilities", Section::Skills},
    {"summary", Section::Summary}, {"profile", Section::Summary}, {"objective", Section::Summary},
    {"qualifications", Section::Summary}, {"overview", Section::Summary}, {"interests", Section::Summary},
    {"accomplishments", Section::Summary}, {"achievements", Section::Summary}, {"highlights", Section::Summary},
    {"certifications", Section::Credentials}, {"certification", Section::Credentials},
    {"certificates", Section::Credentials}, {"licenses", Section::Credentials}, {"license", Section::Credentials},
    {"licensure", Section::Credentials}, {"training", Section::Credentials}, {"clearance", Section::Credentials},
    {"awards", Section::Credentials}, {"honors", Section::Credentials},
    {"references", Section::References}, {"publications", Section::Other}, {"projects", Section::Other},
    {"affiliations", Section::Other}, {"activities", Section::Other}, {"volunteer", Section::Other},
    {"memberships", Section::Other}, {"teaching", Section::Other}, {"research", Section::Other},
    {"service", Section::Other}, {"leadership", Section::Other}, {"do", Section::Summary},
    {"contact", Section::Contact}, {"information", Section::Contact}, {"details", Section::Contact},
    {"responsibilities", Section::JobAd}, {"requirements", Section::JobAd}, {"benefits", Section::JobAd},
    {"duties", Section::JobAd}, {"compensation", Section::JobAd}, {"apply", Section::JobAd},
    {"description", Section::JobAd}, {"hiring", Section::JobAd}, {"vacancy", Section::JobAd},
    {"ingredients", Section::Other}, {"directions", Section::Other}, {"installation", Section::Other},
    {"troubleshooting", Section::Other}, {"agenda", Section::Other}, {"featured", Section::Other},
    {"events", Section::Other},
});

// Words a heading may hold besides its key words ("PROFESSIONAL EXPERIENCE", "WHERE I HAVE WORKED").
constexpr auto kHeadingFillers = std::to_array<std::string_view>({
    "professional", "relevant", "work", "and", "&", "of", "summary", "related", "selected", "additional",
    "technical", "core", "key", "other", "personal", "career", "employment", "clinical", "teaching",
    "editorial", "sales", "design", "where", "i", "have", "what", "my", "areas", "functional", "board",
    "executive", "academic", "military", "community", "job", "history"});

// Picks a kind when a heading holds words of several kinds: the higher rank wins. In "Teaching
// Experience", teaching is Other (2) and experience is Experience (8), so Experience wins. The
// final return covers a value that the switch does not list.
int sectionRank(Section s)
{
    switch (s) {
    case Section::JobAd: return 9;
    case Section::Experience: return 8;
    case Section::Education: return 7;
    case Section::Skills: return 6;
    case Section::Credentials: return 5;
    case Section::Summary: return 4;
    case Section::References: return 3;
    case Section::Other: return 2;
    case Section::Contact: return 1;
    case Section::None: return 0;
    }
    return 0;
}

}  // namespace

// Matches the trimmed, bared text against a code or a full name ignoring case: " texas " gives
// "TX", "NY." gives "NY" and "new york" gives "NY". A multi-word name must match as a whole. On no
// match the result is an empty view.
std::string_view stateCode(std::string_view codeOrName)
{
    const std::string_view t = bare(trim(codeOrName));
    for (const auto& s : kStates)
        if (iequals(s.code, t) || iequals(s.name, t)) return s.code;
    return {};
}

// Needs exactly two capital letters and compares them byte for byte, so "Ca" and "ca" fail. An
// accented capital passes the first check but then matches no code.
bool isStateCodeToken(std::string_view token)
{
    if (token.size() != 2 || !isUpper(static_cast<unsigned char>(token[0])) || !isUpper(static_cast<unsigned char>(token[1])))
        return false;
    for (const auto& s : kStates)
        if (s.code == token) return true;
    return false;
}

// Returns the length of the longest state name ending exactly at end, or 0. The byte at end must
// not be a letter, so a match cannot stop mid-word. For "Austin, Texas" with end 13, "Texas"
// starts at 8 after a space and has a capital T, giving 5.
std::size_t stateNameEndingAt(std::string_view text, std::size_t end)
{
    if (end > text.size()) return 0;
    if (end < text.size() && isAlpha(static_cast<unsigned char>(text[end]))) return 0;
    std::size_t best = 0;
    for (const auto& s : kStates) {
        const std::size_t n = s.name.size();
        // Only names longer than the best so far are tried. In "Charleston, West Virginia",
        // "Virginia" matches first with 8, then "West Virginia" replaces it with 13.
        if (n > end || n <= best) continue;
        const std::size_t b = end - n;
        // The name must start a word: at the end of "Arkansas", "Kansas" is skipped because a
        // letter precedes it, and "Arkansas" gives 8.
        if (b > 0 && isAlpha(static_cast<unsigned char>(text[b - 1]))) continue;
        // Names are written with a capital first letter.
        if (!isUpper(static_cast<unsigned char>(text[b]))) continue;
        if (iequals(text.substr(b, n), s.name)) best = n;
    }
    return best;
}

// Rejects lines over 48 bytes after trimPunct, and any line with a digit, '@', ',' or '(', bytes
// that mark contact data or prose. Then it needs one to six words, each capitalised or a filler.
Section headingKind(std::string_view line)
{
    line = trimPunct(line);
    if (line.empty() || line.size() > 48) return Section::None;
    for (const char ch : line)
        if (isDigit(static_cast<unsigned char>(ch)) || ch == '@' || ch == ',' || ch == '(') return Section::None;
    const auto ws = words(line);
    if (ws.empty() || ws.size() > 6) return Section::None;
    // Headings stand out: capitals, or every word capitalised.
    for (const auto w : ws)
        if (!isUpper(static_cast<unsigned char>(w[0])) && !inList(kHeadingFillers, w) && !iequals(w, "and") &&
            !iequals(w, "of") && !iequals(w, "i"))
            return Section::None;
    // Each bared word must be a key word or a filler, or the whole line is no heading: "Experience
    // Matters" fails on "Matters". A line made only of fillers, such as "Professional", keeps
    // None.
    Section kind = Section::None;
    for (const auto w : ws) {
        const std::string_view b = bare(w);
        bool known = false;
        for (const auto& h : kHeadingWords) {
            if (iequals(h.word, b)) {
                known = true;
                // "Teaching Experience" is experience, "Education and Training" education.
                if (sectionRank(h.kind) > sectionRank(kind)) kind = h.kind;
                break;
            }
        }
        // The filler check uses the bared word, so a trailing colon or comma does not hide a
        // filler.
        if (!known && !inList(kHeadingFillers, b)) return Section::None;
    }
    return kind;
}

// Tries the whole line, then only the text before a colon in the first 41 bytes. "Skills: Java,
// SQL" fails as a whole because of the commas, but "Skills" alone gives Skills.
Section lineHeading(std::string_view line)
{
    const Section whole = headingKind(line);
    if (whole != Section::None) return whole;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon > 40) return Section::None;
    return headingKind(line.substr(0, colon));
}

// True when the word, lowered with or without trailing punctuation, is in the merged set, or is a
// long plural of a set word. The function-local static is built once, and C++ makes that first
// initialisation thread-safe.
bool isNonNameWord(std::string_view word)
{
    // One table of every word, in lower case, built on first use and only read after.
    static const std::unordered_set<std::string> table = [] {
        std::unordered_set<std::string> t;
        for (const auto w : kNonName) t.insert(lower(w));
        for (const auto w : kOrgWords) t.insert(lower(w));
        for (const auto w : kTitleWords) t.insert(lower(w));
        return t;
    }();
    // A word over 40 bytes returns false before any lowering or lookup.
    if (word.size() > 40) return false;
    const std::string full = lower(word);
    const std::string b = lower(bare(word));
    // Both forms are tried: "Inc." misses as "inc." but hits as "inc".
    if (table.count(full) || table.count(b)) return true;
    // Plurals of the words ("Engineers", "Nurses"), never of a short one (Banks, Mills).
    if (b.size() >= 6 && b.back() == 's') {
        if (table.count(b.substr(0, b.size() - 1))) return true;
        if (b.size() >= 7 && b.ends_with("es") && table.count(b.substr(0, b.size() - 2))) return true;
    }
    return false;
}
// Matched after bare, so "Jr.," and "PhD." are found.
bool isNameSuffix(std::string_view word) { return inList(kSuffixes, bare(word)); }
bool isHonorific(std::string_view word) { return inList(kHonorifics, bare(word)); }
// The first byte must be lower case, so "van" in "Ludwig van Beethoven" matches but "Van" does
// not. The word is not passed through bare.
bool isSurnameParticle(std::string_view word)
{
    if (word.empty() || !isLower(static_cast<unsigned char>(word[0]))) return false;
    return inList(kParticles, word);
}
// Matched after bare, so "St." and "Rd," are found.
bool isStreetWord(std::string_view word) { return inList(kStreet, bare(word)); }
bool isUnitWord(std::string_view word) { return inList(kUnit, bare(word)); }

// Returns 1 to 12, or 0 when there is no match. Under three bytes after bare always gives 0, so
// "Ma" and "Ju" are never guessed.
int monthNumber(std::string_view word)
{
    const std::string_view w = bare(word);
    if (w.size() < 3) return 0;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        const std::string_view m = kMonths[i];
        if (iequals(w, m)) return static_cast<int>(i) + 1;
        // Three- and four-letter abbreviations: "Jan", "Sept".
        if (w.size() <= 4 && istartsWith(m, w)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Returns the value of "zero" to "twenty", "thirty" or "forty", ignoring case. Any other word
// gives -1, which keeps "zero" distinct from no match.
int numberWord(std::string_view word)
{
    for (std::size_t i = 0; i < kNumbers.size(); ++i)
        if (iequals(kNumbers[i], word)) return static_cast<int>(i);
    if (iequals(word, "thirty")) return 30;
    if (iequals(word, "forty")) return 40;
    return -1;
}

}  // namespace zrd

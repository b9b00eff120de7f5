/*
 * Resolves US state and territory codes from a code or a name, checks ZIP codes against a built-in
 * table of three-digit prefix ranges, and normalises ZIP text. The table from states() is built
 * once and read by byCode, inRanges and stateOfZip. namesToCodes builds a lower-cased name map on
 * first use, from that table and from an Abbr.txt file in the loaded library's folder. The blank
 * and case helpers are used for name keys here and by callers.
 */
#include "UsPostal.h"

#include <algorithm>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <vector>

namespace UsPostal {
namespace {

// A prefix is the first three ZIP digits read as a number, so leading zeros drop out: "00501"
// gives 5, which only New York's {5, 5} holds.
struct ZipRange {
    int from, to;  // three-digit prefixes, inclusive
};
struct StateInfo {
    const char* code;
    const char* name;
    std::vector<ZipRange> zips;
};

// Built on the first call and returned by reference, so pointers from byCode stay valid for the
// program's life. A prefix may sit in more than one entry: 967 is in both Hawaii and American
// Samoa, and 969 in both Guam and the Northern Mariana Islands.
const std::vector<StateInfo>& states()
{
    static const std::vector<StateInfo> table = {
        {"AL", "Alabama", {{350, 369}}},
        {"AK", "Alaska", {{995, 999}}},
        {"AZ", "Arizona", {{850, 865}}},
        {"AR", "Arkansas", {{716, 729}}},
        {"CA", "California", {{900, 961}}},
        {"CO", "Colorado", {{800, 816}}},
        {"CT", "Connecticut", {{60, 69}}},
        {"DE", "Delaware", {{197, 199}}},
        {"DC", "District of Columbia", {{200, 200}, {202, 205}, {569, 569}}},
        {"FL", "Florida", {{320, 339}, {341, 349}}},
        {"GA", "Georgia", {{300, 319}, {398, 399}}},
        {"HI", "Hawaii", {{967, 968}}},
        {"ID", "Idaho", {{832, 838}}},
        {"IL", "Illinois", {{600, 629}}},
        {"IN", "Indiana", {{460, 479}}},
        {"IA", "Iowa", {{500, 528}}},
        {"KS", "Kansas", {{660, 679}}},
        {"KY", "Kentucky", {{400, 427}}},
        {"LA", "Louisiana", {{700, 714}}},
        {"ME", "Maine", {{39, 49}}},
        {"MD", "Maryland", {{206, 219}}},
        {"MA", "Massachusetts", {{10, 27}, {55, 55}}},
        {"MI", "Michigan", {{480, 499}}},
        {"MN", "Minnesota", {{550, 567}}},
        {"MS", "Mississippi", {{386, 397}}},
        {"MO", "Missouri", {{630, 658}}},
        {"MT", "Montana", {{590, 599}}},
        {"NE", "Nebraska", {{680, 693}}},
        {"NV", "Nevada", {{889, 898}}},
        {"NH", "New Hampshire", {{30, 38}}},
        {"NJ", "New Jersey", {{70, 89}}},
        {"NM", "New Mexico", {{870, 884}}},
        {"NY", "New York", {{5, 5}, {100, 149}}},
        {"NC", "North Carolina", {{270, 289}}},
        {"ND", "North Dakota", {{580, 588}}},
        {"OH", "Ohio", {{430, 459}}},
        {"OK", "Oklahoma", {{730, 731}, {734, 749}}},
        {"OR", "Oregon", {{970, 979}}},
        {"PA", "Pennsylvania", {{150, 196}}},
        {"RI", "Rhode Island", {{28, 29}}},
        {"SC", "South Carolina", {{290, 299}}},
        {"SD", "South Dakota", {{570, 577}}},
        {"TN", "Tennessee", {{370, 385}}},
        {"TX", "Texas", {{733, 733}, {750, 799}, {885, 885}}},
        {"UT", "Utah", {{840, 847}}},
        {"VT", "Vermont", {{50, 54}, {56, 59}}},
        {"VA", "Virginia", {{201, 201}, {220, 246}}},
        {"WA", "Washington", {{980, 994}}},
        {"WV", "West Virginia", {{247, 268}}},
        {"WI", "Wisconsin", {{530, 549}}},
        {"WY", "Wyoming", {{820, 831}}},
        {"PR", "Puerto Rico", {{6, 7}, {9, 9}}},
        {"VI", "Virgin Islands", {{8, 8}}},
        {"GU", "Guam", {{969, 969}}},
        {"AS", "American Samoa", {{967, 967}}},
        {"MP", "Northern Mariana Islands", {{969, 969}}},
        {"AA", "Armed Forces Americas", {{340, 340}}},
        {"AE", "Armed Forces Europe", {{90, 99}}},
        {"AP", "Armed Forces Pacific", {{962, 966}}},
    };
    return table;
}

// Exact, case-sensitive linear search, so callers upper-case first; nullptr when nothing matches.
const StateInfo* byCode(std::string_view code)
{
    for (const StateInfo& s : states())
        if (code == s.code) return &s;
    return nullptr;
}

// Squeezes blanks and lower-cases ASCII only, so "  New   YORK " and "new york" share the key "new
// york"; bytes outside ASCII keep their case.
std::string nameKey(std::string_view text)
{
    std::string key = squeezeBlanks(text);
    for (char& c : key) c = lowerAscii(c);
    return key;
}

std::string libraryFolder()
{
    Dl_info info{};
    // dladdr on this function's own address gives the path of the shared object that holds it. The
    // result is empty when that fails or the path has no '/', and then no file is opened.
    if (!dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Lower-cased name -> code: the built-in names, then the lines "name" 0xBB "code" of Abbr.txt.
const std::map<std::string, std::string>& namesToCodes()
{
    // Built-in names go in first, so a file line with the same key replaces the built-in code. An
    // empty path or a missing file leaves the stream failed, the loop never runs, and only the
    // built-ins remain.
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> m;
        for (const StateInfo& s : states()) m[nameKey(s.name)] = s.code;
        const std::string folder = libraryFolder();
        std::ifstream in(folder.empty() ? std::string() : folder + "/Abbr.txt", std::ios::binary);
        std::string line;
        while (in && std::getline(in, line)) {
            // Only the first separator splits a line; lines without one are skipped.
            const std::size_t sep = line.find('\xBB');
            if (sep == std::string::npos) continue;
            std::string code = squeezeBlanks(line.substr(sep + 1));
            for (char& c : code) c = upperAscii(c);
            const std::string key = nameKey(line.substr(0, sep));
            // The code must already be in the table, so the file can add new names for existing
            // codes but no new codes.
            if (!key.empty() && code.size() == 2 && byCode(code)) m[key] = code;
        }
        return m;
    }();
    return table;
}

int zipPrefix(std::string_view zip)
{
    // Only the first five bytes are checked, so "12345-6789" and "12345abc" both give 123; a
    // shorter or non-digit start gives -1.
    if (zip.size() < 5 || !std::all_of(zip.begin(), zip.begin() + 5, [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return (zip[0] - '0') * 100 + (zip[1] - '0') * 10 + (zip[2] - '0');
}

bool inRanges(const StateInfo& s, int prefix)
{
    return std::any_of(s.zips.begin(), s.zips.end(), [&](const ZipRange& r) { return prefix >= r.from && prefix <= r.to; });
}

}  // namespace

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\xA0'; }
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// pending is set only when some output already exists, and a space is written only before the next
// non-blank. Leading and trailing blanks therefore vanish: "  a \t b  " gives "a b".
std::string squeezeBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (const char c : text) {
        if (isBlank(c)) {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

std::string stateCode(std::string_view text)
{
    // The text is first tried as a code, with dots dropped: "n.y." gives "NY". "N. Y." becomes "N
    // Y", which is three bytes and not a code. The name lookup below keeps the dots, so it also
    // fails and "" is returned.
    std::string compact;
    for (const char c : squeezeBlanks(text))
        if (c != '.') compact += upperAscii(c);
    if (compact.size() == 2 && byCode(compact)) return compact;
    const auto& names = namesToCodes();
    const auto it = names.find(nameKey(text));
    return it == names.end() ? std::string() : it->second;
}

bool zipFitsState(std::string_view zip, std::string_view code)
{
    const StateInfo* s = byCode(code);
    const int prefix = zipPrefix(zip);
    // False for an unknown code or for a ZIP that does not start with five digits.
    return s && prefix >= 0 && inRanges(*s, prefix);
}

std::string stateOfZip(std::string_view zip)
{
    const int prefix = zipPrefix(zip);
    if (prefix < 0) return {};
    std::string found;
    for (const StateInfo& s : states()) {
        if (!inRanges(s, prefix)) continue;
        // A second matching entry returns "" at once: "96799" has prefix 967, which both HI and AS
        // hold, so it gives "". "10001" gives 100, which only NY holds.
        if (!found.empty()) return {};
        found = s.code;
    }
    return found;
}

std::string normaliseZip(std::string_view text)
{
    std::string digits;
    // Records how many digits came before the first hyphen. Blanks are skipped anywhere, and a
    // second hyphen or any other byte returns "".
    int hyphenAt = -1;
    for (const char c : text) {
        if (isBlank(c)) continue;
        if (c == '-' && hyphenAt < 0) {
            hyphenAt = static_cast<int>(digits.size());
            continue;
        }
        if (c < '0' || c > '9') return {};
        digits += c;
    }
    // "12345 - 6789" has nine digits with the hyphen at 5 and passes. "1234-56789" (hyphen at 4)
    // and "12345-" (five digits) both give "".
    if (hyphenAt >= 0 && (hyphenAt != 5 || digits.size() != 9)) return {};
    if (digits.size() == 5) return digits;
    if (digits.size() == 9) return digits.substr(0, 5) + '-' + digits.substr(5);
    return {};
}

}  // namespace UsPostal

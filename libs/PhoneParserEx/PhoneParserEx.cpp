/*
 * Implements the phone library's five C entry points over PhoneFormat. A process-wide default
 * region, guarded by a mutex, is used by each call that takes no state. phParsePhoneWrtState
 * instead picks "CA" for a Canadian province, "US" for anything UsPostal::stateCode accepts, and
 * the default otherwise. put copies each answer into the caller's buffer, cut to size - 1 bytes
 * and NUL-terminated.
 */
#include "PhoneParserEx.h"

#include "Domicor/UsPostal.h"
#include "PhoneFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct DefaultCountry {
    std::mutex mutex;
    // This starts as "US" and changes only through phSetDefaultCountry, and only to a region the
    // phone library supports.
    std::string region = "US";
};
DefaultCountry& defaultCountry()
{
    static DefaultCountry d;
    return d;
}
std::string currentRegion()
{
    DefaultCountry& d = defaultCountry();
    const std::lock_guard lock(d.mutex);
    // Returns a copy taken under the lock, so a concurrent phSetDefaultCountry cannot tear the
    // read.
    return d.region;
}

bool validBuffer(char* buffer, int size) { return buffer && size > 0; }

void put(const std::string& text, char* buffer, int size)
{
    // Needs validBuffer to hold. A size of 1 gives an empty string, and size 5 with "+12015550123"
    // gives "+120".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

constexpr std::array<const char*, 13> kProvinces = {"AB", "BC", "MB", "NB", "NL", "NS", "NT",
                                                    "NU", "ON", "PE", "QC", "SK", "YT"};
constexpr std::array<std::pair<const char*, const char*>, 13> kProvinceNames = {{
    {"alberta", "AB"}, {"british columbia", "BC"}, {"manitoba", "MB"}, {"new brunswick", "NB"},
    {"newfoundland and labrador", "NL"}, {"nova scotia", "NS"}, {"northwest territories", "NT"},
    {"nunavut", "NU"}, {"ontario", "ON"}, {"prince edward island", "PE"}, {"quebec", "QC"},
    {"saskatchewan", "SK"}, {"yukon", "YT"},
}};

bool isProvince(const std::string& state)
{
    // Both forms are tried: "on" upper-cases to "ON", and "Nova  Scotia" becomes the key "nova
    // scotia". Dots are kept, so "N.S." matches neither form.
    std::string key = UsPostal::squeezeBlanks(state);
    std::string upper = key;
    for (char& c : key) c = UsPostal::lowerAscii(c);
    for (char& c : upper) c = UsPostal::upperAscii(c);
    if (std::find_if(kProvinces.begin(), kProvinces.end(), [&](const char* p) { return upper == p; }) != kProvinces.end())
        return true;
    return std::any_of(kProvinceNames.begin(), kProvinceNames.end(), [&](const auto& p) { return key == p.first; });
}

// Provinces first: their codes do not clash with any state code, but reading "ON" or "NS"
// as a state must not happen.
std::string regionForState(const char* state)
{
    const std::string s = state ? state : "";
    if (isProvince(s)) return "CA";
    if (!UsPostal::stateCode(s).empty()) return "US";
    return currentRegion();
}

int parseInto(const char* text, const std::string& region, char* buffer, int size)
{
    // -1 for null text or an unusable buffer. Otherwise the Quality values 0, 1 and 2 equal
    // PH_NOT_A_NUMBER, PH_VALID and PH_POSSIBLE, and the buffer gets e164, which is empty when
    // nothing parsed.
    if (!text || !validBuffer(buffer, size)) return PH_BAD_ARGUMENT;
    const PhoneFormat::Parsed p = PhoneFormat::parse(text, region);
    put(p.e164, buffer, size);
    return static_cast<int>(p.quality);
}

}  // namespace

extern "C" int phParsePhone(const char* text, char* buffer, int size) { return parseInto(text, currentRegion(), buffer, size); }

extern "C" int phParsePhoneWrtState(const char* text, const char* state, char* buffer, int size)
{
    return parseInto(text, regionForState(state), buffer, size);
}

extern "C" int phSetDefaultCountry(const char* region)
{
    const std::string code = PhoneFormat::regionCode(region ? region : "");
    if (code.empty()) return 0;
    DefaultCountry& d = defaultCountry();
    const std::lock_guard lock(d.mutex);
    d.region = code;
    return 1;
}

extern "C" int phExtractExtn(const char* text, char* buffer, int size)
{
    if (!text || !validBuffer(buffer, size)) return 0;
    // parse leaves the extension empty unless the number is valid or possible, so an extension on
    // unparseable text still answers 0.
    const PhoneFormat::Parsed p = PhoneFormat::parse(text, currentRegion());
    put(p.extension, buffer, size);
    return p.extension.empty() ? 0 : 1;
}

extern "C" int phFormatPhoneNumber(const char* text, char* buffer, int size, int style)
{
    if (!text || !validBuffer(buffer, size)) return 0;
    // Any style value other than 1 or 2 is treated as national.
    const auto st = style == PH_INTERNATIONAL ? PhoneFormat::Style::International
                    : style == PH_E164        ? PhoneFormat::Style::E164
                                              : PhoneFormat::Style::National;
    const std::string formatted = PhoneFormat::format(text, currentRegion(), st);
    // On failure the buffer holds the input with its blanks squeezed and the answer is 0.
    put(formatted.empty() ? UsPostal::squeezeBlanks(text) : formatted, buffer, size);
    return formatted.empty() ? 0 : 1;
}

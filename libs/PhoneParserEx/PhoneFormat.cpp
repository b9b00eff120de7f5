/*
 * Wraps libphonenumber's shared PhoneNumberUtil to check region codes, parse numbers into E.164
 * with a quality grade and an extension, and format them in three styles. parse and format both go
 * through parseNumber, which turns non-ASCII bytes into spaces and refuses text without digits
 * before the library sees it.
 */
#include "PhoneFormat.h"

#include <phonenumbers/logger.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>

namespace PhoneFormat {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& util()
{
    // The logger is set once, on first use, before any parse can run.
    static PhoneNumberUtil* u = [] {
        PhoneNumberUtil* p = PhoneNumberUtil::GetInstance();
        // Unparseable text is an ordinary answer here, not something to print.
        p->SetLogger(new i18n::phonenumbers::NullLogger());
        return p;
    }();
    return *u;
}

std::string asciiOnly(std::string_view text)
{
    std::string out(text);
    // Every byte at or above 0x80 becomes a space, so only ASCII reaches the parser.
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80) c = ' ';
    return out;
}

bool parseNumber(std::string_view text, std::string_view region, PhoneNumber& number)
{
    const std::string input = asciiOnly(text);
    // Text with no ASCII digit is refused without calling the parser.
    if (input.find_first_of("0123456789") == std::string::npos) return false;
    return util().Parse(input, std::string(region), &number) == PhoneNumberUtil::NO_PARSING_ERROR;
}

}  // namespace

std::string regionCode(std::string_view text)
{
    std::string code;
    for (const char c : text)
        if (c != ' ') code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    std::set<std::string> regions;
    util().GetSupportedRegions(&regions);
    return regions.count(code) ? code : std::string();
}

Parsed parse(std::string_view text, std::string_view region)
{
    Parsed p;
    PhoneNumber number;
    if (!parseNumber(text, region, number)) return p;
    // Valid is checked before possible. When the number is neither, quality stays None and e164
    // and extension stay empty.
    if (util().IsValidNumber(number))
        p.quality = Quality::Valid;
    else if (util().IsPossibleNumber(number))
        p.quality = Quality::Possible;
    else
        return p;
    p.extension = number.extension();
    // The extension is moved to its own field and cleared, so the E.164 text carries none.
    number.clear_extension();
    util().Format(number, PhoneNumberUtil::E164, &p.e164);
    return p;
}

std::string format(std::string_view text, std::string_view region, Style style)
{
    PhoneNumber number;
    // Only possibility is required, not validity. The extension is not cleared, so the formatted
    // text keeps it.
    if (!parseNumber(text, region, number) || !util().IsPossibleNumber(number)) return {};
    std::string out;
    switch (style) {
    case Style::International: util().Format(number, PhoneNumberUtil::INTERNATIONAL, &out); break;
    case Style::E164: util().Format(number, PhoneNumberUtil::E164, &out); break;
    case Style::National: util().Format(number, PhoneNumberUtil::NATIONAL, &out); break;
    }
    return out;
}

}  // namespace PhoneFormat

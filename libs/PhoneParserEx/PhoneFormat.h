#pragma once
// Phone numbers through libphonenumber: shared by the phone library and the address-format
// library (compiled into each). Texts are Windows-1252; bytes outside ASCII count as blanks.
#include <string>
#include <string_view>

namespace PhoneFormat {

enum class Style { National = 0, International = 1, E164 = 2 };

// How sure the parse is.
enum class Quality { None = 0, Valid = 1, Possible = 2 };

// A region code the library has data for ("US", "GB"), upper-cased; "" when unknown.
std::string regionCode(std::string_view text);

struct Parsed {
    Quality quality = Quality::None;
    std::string e164;       // "+12015550123"
    std::string extension;  // digits only
};
// Parses a number written for the region (a leading '+' overrides it).
Parsed parse(std::string_view text, std::string_view region);
// The number in the style, with its extension; "" when it is not a possible number.
std::string format(std::string_view text, std::string_view region, Style style);

}  // namespace PhoneFormat

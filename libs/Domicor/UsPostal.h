#pragma once
// United States states, their two-letter codes and ZIP ranges, and the ZIP forms. Shared by the
// address-verification and the address-format libraries (compiled into each).
#include <string>
#include <string_view>

namespace UsPostal {

// The two-letter code of a state given by code ("ny", "N.Y.") or name ("new  york"), with the
// names of "Abbr.txt" beside the library added to the built-in ones; "" when unknown.
std::string stateCode(std::string_view text);
// The first five digits of the ZIP fall in one of the state's ranges.
bool zipFitsState(std::string_view zip, std::string_view code);
// The one state whose ranges hold the ZIP; "" when none or several.
std::string stateOfZip(std::string_view zip);
// "12345" or "12345-6789" from a text of five or nine digits with optional blanks and one
// hyphen after the fifth digit; "" for any other text.
std::string normaliseZip(std::string_view text);

// Blanks trimmed at both ends and inner runs made one space.
std::string squeezeBlanks(std::string_view text);
bool isBlank(char c);
char upperAscii(char c);
char lowerAscii(char c);

}  // namespace UsPostal

#pragma once
// The fixed vocabulary the parser knows: US states, section headings, and the words that
// mark a line as something other than a person's name.
#include <string_view>

namespace zrd {

// Two-letter postal code of a state, district or territory given by its code or its name
// (any case); "" when the text names none.
std::string_view stateCode(std::string_view codeOrName);
// True when the text is a postal code written in capitals ("OH", not "Oh").
bool isStateCodeToken(std::string_view token);
// The longest state name that ends exactly at `end` of `text` (case-insensitive, on a word
// boundary); its length, or 0.
std::size_t stateNameEndingAt(std::string_view text, std::size_t end);

enum class Section { None, Contact, Summary, Experience, Education, Skills, Credentials, References, Other, JobAd };

// What a heading line announces; None when the line is no heading.
Section headingKind(std::string_view line);
// As headingKind, and also for a line that starts with its heading ("Skills: Java, SQL").
Section lineHeading(std::string_view line);

// Words that do not occur in a person's name (titles, trades, document words, places).
bool isNonNameWord(std::string_view word);
// Degrees, licences and suffixes written after a name ("PMP", "RN", "Jr.").
bool isNameSuffix(std::string_view word);
// Courtesy titles written before a name ("Dr.", "Ms.").
bool isHonorific(std::string_view word);
// Lower-case words that belong to a family name ("de", "van").
bool isSurnameParticle(std::string_view word);
// Street designators ("Street", "Ave", "Blvd").
bool isStreetWord(std::string_view word);
// Unit designators of a second address line ("Apt", "Suite", "#").
bool isUnitWord(std::string_view word);
// Month names and their abbreviations: 1-12, or 0.
int monthNumber(std::string_view word);
// "one" .. "forty": the number, or -1.
int numberWord(std::string_view word);

}  // namespace zrd

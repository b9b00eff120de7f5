/* Phone library "PhoneParserEx.dll" (PhoneParserEx.so): five named cdecl entry points over
 * libphonenumber. Texts are Windows-1252, answers are ASCII; every output buffer of `size`
 * bytes is cut and NUL-terminated. Numbers without a country prefix are read for the default
 * country, "US" until phSetDefaultCountry changes it (process-wide). */
#ifndef PHONEPARSEREX_H
#define PHONEPARSEREX_H

#ifdef __cplusplus
extern "C" {
#endif

/* Parse answers. */
enum { PH_NOT_A_NUMBER = 0, PH_VALID = 1, PH_POSSIBLE = 2, PH_BAD_ARGUMENT = -1 };
/* Format styles: "(201) 555-0123", "+1 201-555-0123", "+12015550123". */
enum { PH_NATIONAL = 0, PH_INTERNATIONAL = 1, PH_E164 = 2 };

/* Writes the number as "+<country><number>" (its extension left out); PH_VALID when the number
 * is valid for its region, PH_POSSIBLE when only its length fits, else PH_NOT_A_NUMBER with an
 * empty buffer. */
typedef int (*PhParsePhoneFn)(const char* text, char* buffer, int size);
/* As phParsePhone, read for the country of a US state or territory or a Canadian province
 * (code or name); any other state falls back to the default country. */
typedef int (*PhParsePhoneWrtStateFn)(const char* text, const char* state, char* buffer, int size);
/* Sets the default country by its two-letter code; 1, or 0 for an unknown code (kept as was). */
typedef int (*PhSetDefaultCountryFn)(const char* region);
/* Writes the extension's digits ("x12", "ext. 12", "extension 12"); 1 when there is one, else 0
 * with an empty buffer. */
typedef int (*PhExtractExtnFn)(const char* text, char* buffer, int size);
/* Writes the number in the style, with its extension; 1, or 0 when the text is not a possible
 * number (the buffer then holds the text with its blanks squeezed). */
typedef int (*PhFormatPhoneNumberFn)(const char* text, char* buffer, int size, int style);

#ifdef PHX_BUILDING
__attribute__((visibility("default"))) int phParsePhone(const char* text, char* buffer, int size);
__attribute__((visibility("default"))) int phParsePhoneWrtState(const char* text, const char* state, char* buffer,
                                                                int size);
__attribute__((visibility("default"))) int phSetDefaultCountry(const char* region);
__attribute__((visibility("default"))) int phExtractExtn(const char* text, char* buffer, int size);
__attribute__((visibility("default"))) int phFormatPhoneNumber(const char* text, char* buffer, int size, int style);
#endif

#ifdef __cplusplus
}
#endif

#endif

/* Address-format library "AddressFormat.dll" (AddressFormat.so): named cdecl entry points that
 * format the fields of a grid row and supply an options page. Texts are Windows-1252; every
 * in/out buffer of `size` bytes is cut and NUL-terminated.
 *
 * Field formats (each can be switched off on the options page):
 *   names (1, 2)            words capitalised: "o'brien" -> "O'Brien", "MCDONALD" -> "McDonald",
 *                           "macdonald" -> "MacDonald", "smith-jones" -> "Smith-Jones",
 *                           particles after the first word lower-cased ("van", "de", ...), "iii"
 *                           -> "III"; a word typed in mixed case ("DeShawn") is left as typed
 *   address, city (9, 10, 13) words capitalised; N, NE, ... and PO upper-case; "1ST" -> "1st"
 *   country (16)            three letters or fewer upper-cased ("usa" -> "USA"), else capitalised
 *   state (14)              the two-letter code of a US state name or code
 *   zip (15)                "12345" or "12345-6789" from five or nine digits
 *   phones (26 27 28 29 31 119 120)  national format of the default country, "(201) 555-0123"
 *   web address (35)        scheme and host lower-cased
 *   e-mail (39 112 118)     see FrFormatEmail
 * A text the rules cannot read (a foreign ZIP, an unknown state, a text without a phone number)
 * comes back trimmed.
 *
 * The options live in "AddressFormat.ini" (section "Format") in the program's working folder:
 * the folder set with FrSetDirectory, else the one the working-folder library names for the
 * product of "Product.ini", else the program folder.
 */
#ifndef ADDRESSFORMAT_H
#define ADDRESSFORMAT_H

#ifdef __cplusplus
extern "C" {
#endif

#define AFM_BUF_SIZE 260

/* Call modes of FrSetCallMode. */
enum { AFM_MODE_FORMAT = 0, AFM_MODE_OPTIONS = 8 };
/* FrFormatEmail answers. */
enum { AFM_EMAIL_INVALID = 0, AFM_EMAIL_VALID = 1, AFM_EMAIL_NAMES_CANDIDATE = 2 };

/* Reads the options; 1. */
typedef int (*FrInitFn)(int reserved);
/* *page receives the options page (a QWidget owned by the library, freed with FrFreePage); 1,
 * or 0 without a page (no page pointer, or no widget application). */
typedef int (*FrGetPageFn)(void** page, int reserved);
/* Formats the field in place; 1 when the field id is one the library formats, else 0 (text
 * unchanged). */
typedef int (*FrFormatFieldFn)(int fieldId, char* buffer, int size, int reserved);
/* Trims the e-mail, drops "mailto:" and enclosing "<>", lower-cases it; AFM_EMAIL_INVALID when
 * it is not a well-formed address, AFM_EMAIL_NAMES_CANDIDATE when its local part holds the
 * first or the last name, else AFM_EMAIL_VALID. */
typedef int (*FrFormatEmailFn)(int fieldId, char* email, const char* firstName, const char* lastName, int size,
                               int reserved);
/* AFM_MODE_OPTIONS before the options sheet opens, AFM_MODE_FORMAT before a row is formatted
 * (the options are read again then); 1. */
typedef int (*FrSetCallModeFn)(int mode, int reserved);
/* Deletes the page FrGetPage made and nulls *page; 1, or 0 for a page it did not make. */
typedef int (*FrFreePageFn)(void** page, int reserved);
/* Sets the folder of the options file; 1, or 0 for an empty folder. */
typedef int (*FrSetDirectoryFn)(const char* folder, int reserved);

#ifdef AFM_BUILDING
#define AFM_EXPORT __attribute__((visibility("default")))
AFM_EXPORT int FrInit(int reserved);
AFM_EXPORT int FrGetPage(void** page, int reserved);
AFM_EXPORT int FrFormatField(int fieldId, char* buffer, int size, int reserved);
AFM_EXPORT int FrFormatEmail(int fieldId, char* email, const char* firstName, const char* lastName, int size,
                             int reserved);
AFM_EXPORT int FrSetCallMode(int mode, int reserved);
AFM_EXPORT int FrFreePage(void** page, int reserved);
AFM_EXPORT int FrSetDirectory(const char* folder, int reserved);
#endif

#ifdef __cplusplus
}
#endif

#endif

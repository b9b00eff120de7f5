/* Address verification "Domicor.dll" (Domicor.so), bound into the program when it loads. Its
 * three entry points are exported as ordinal_1 .. ordinal_3. Texts are Windows-1252.
 *
 * What it verifies (no postal database is available, so street and city are not looked up):
 *   - every component is trimmed and its inner blank runs become one space; the street keeps
 *     the 0xC4 byte between its two lines, each line squeezed on its own;
 *   - the state, as a code ("ny", "N.Y.") or a name ("New York", also the names of "Abbr.txt"
 *     beside the library), becomes its two-letter code;
 *   - the ZIP becomes "12345" or "12345-6789" (five or nine digits);
 *   - the ZIP must lie in the state's ZIP ranges; a missing state is taken from the ZIP when
 *     exactly one state owns it.
 * Verification answers 1 when the address was accepted (the components may have been
 * corrected) and 0 when it cannot be: an unknown state, a malformed ZIP, a ZIP outside the
 * state, or neither state nor ZIP given. Each calling thread has its own address.
 */
#ifndef DOMICOR_H
#define DOMICOR_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define DMC_EXPORT __attribute__((visibility("default")))
#else
#define DMC_EXPORT
#endif

/* Component indexes. */
enum { DMC_THIRD = 0, DMC_STREET = 2, DMC_CITY = 3, DMC_STATE = 4, DMC_ZIP = 5, DMC_COMPONENTS = 6 };
/* Verification answers. */
enum { DMC_REJECTED = 0, DMC_ACCEPTED = 1 };
/* Between the two street lines. */
#define DMC_STREET_SEPARATOR '\xC4'
/* The buffer size the program reads components with. */
#define DMC_BUF_SIZE 260

/* ordinal 1: sets one component (null means empty); 1, or 0 for an unknown index. */
typedef int (*DmcSetComponentFn)(int component, const char* text);
/* ordinal 2: verifies the components set so far (see above). */
typedef int (*DmcVerifyFn)(void);
/* ordinal 3: copies one component into buffer (size bytes, cut and NUL-terminated); 1, or 0
 * for an unknown index or no buffer. */
typedef int (*DmcGetComponentFn)(int component, char* buffer, int size);

DMC_EXPORT int ordinal_1(int component, const char* text);
DMC_EXPORT int ordinal_2(void);
DMC_EXPORT int ordinal_3(int component, char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif

#ifndef ZARIZURUDUDERO_H
#define ZARIZURUDUDERO_H
/* The resume parser "ZaRizuruDudero.dll" (file ZaRizuruDudero.so in the program folder).
   Every entry point is exported as the C symbol "ordinal_N" and uses the caller-pops (cdecl)
   convention. Texts are single-byte Windows-1252 strings ending in NUL; paths are absolute,
   in the file system's own bytes (as QFile::encodeName gives them). Ordinal 10's text is a
   text, so a path handed there is Windows-1252 like any other.
   The program calls them from one worker thread at a time.

   Results: 2 from the two resume tests means "a resume"; any other value means "not a
   resume". The parse calls answer 1 (or more) on success and below 1 on failure. The program
   substitutes -1 for every entry the library does not export. */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ZRD_EXPORT __attribute__((visibility("default")))
#else
#define ZRD_EXPORT
#endif

/* Ordinal 1: parse a text file (the converted resume). mode: 1 from the processing.
   extra: always "". */
typedef int (*ZrdPrsFlFn)(const char* path, int mode, const char* extra);
/* Ordinal 2: parse an e-mail with its mail template: (source path, converted text path,
   subject, 2, 3, ""). */
typedef int (*ZrdPrsEmlFn)(const char* sourcePath, const char* textPath, const char* subject,
                           int kindA, int kindB, const char* extra);
/* Ordinals 3, 4 and 5: looked up by the program and never called; exported with no
   arguments, each answers 0. */
typedef int (*ZrdRsrvdFn)(void);
/* Ordinal 6: copy one parsed field, chosen by selector, into buf (size bytes including the
   NUL; always terminated, "" when the field was not found). Answers 1 when the field was
   found, 0 otherwise. Reads the fields of the last parse call. Selectors (and the result
   column the program puts them in):
     0 first name, 1 last name, 2 address line 1, 3 address line 2, 4 city, 5 state,
     6 zip code, 17 country, 7 phone, 8 second phone, 9 fax, 12 e-mail, 15 years of
     experience (a number); 10, 11, 13 and 14 fill the further contact columns 42, 43, 44
     and 46, whose content the parser chooses. */
typedef int (*ZrdGtFldFn)(int selector, char* buf, int size);
/* Ordinal 7: is the text file at path a resume? kind: the file kind code of the source
   (2 doc, 4 rtf, 8 pdf, 16 txt, 32 html). extra: always "". Answers 2 for a resume. */
typedef int (*ZrdIsRsmFlFn)(const char* path, int kind, const char* extra);
/* Ordinal 8: parse a text held in memory (length bytes, NUL-terminated). mode: 1 from the
   processing. reserved: 0. */
typedef int (*ZrdPrsTxtFn)(const char* text, int length, int mode, int reserved);
/* Ordinal 9: is this text a resume? As ordinal 7 for a text held in memory. */
typedef int (*ZrdIsRsmTxtFn)(const char* text, int kind, const char* extra);
/* Ordinal 10: hand over the record's source text (the processing passes the record's file
   path and its length). reserved: 0. The result is not used. When it is a path, the file's
   name (a file is often named after its candidate) backs the name that the following text
   parses (ordinals 1 and 8) find; ordinal 2 weighs its source path's name the same way. */
typedef int (*ZrdStTxtFn)(const char* text, int length, int reserved);

/* The exported definitions. Declared only inside the library (its sources define ZRD_BUILDING):
   the converter and the resume parser both export ordinal_1.. with different shapes, and the
   program includes both headers, using only the typedefs above. "Fieldex.dll" is bound into
   the program and exports ordinals of the same names too, so the library never calls its own
   ordinal_N from inside (the loader would resolve such a call to the program's copy). */
#ifdef ZRD_BUILDING
ZRD_EXPORT int ordinal_1(const char* path, int mode, const char* extra);
ZRD_EXPORT int ordinal_2(const char* sourcePath, const char* textPath, const char* subject,
                         int kindA, int kindB, const char* extra);
ZRD_EXPORT int ordinal_3(void);
ZRD_EXPORT int ordinal_4(void);
ZRD_EXPORT int ordinal_5(void);
ZRD_EXPORT int ordinal_6(int selector, char* buf, int size);
ZRD_EXPORT int ordinal_7(const char* path, int kind, const char* extra);
ZRD_EXPORT int ordinal_8(const char* text, int length, int mode, int reserved);
ZRD_EXPORT int ordinal_9(const char* text, int kind, const char* extra);
ZRD_EXPORT int ordinal_10(const char* text, int length, int reserved);
#endif

#ifdef __cplusplus
}
#endif

#endif

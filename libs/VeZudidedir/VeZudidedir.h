#ifndef VEZUDIDEDIR_H
#define VEZUDIDEDIR_H
/* The document converter "VeZudidedir.dll" (file VeZudidedir.so in the program folder).
   Entry points are exported as the C symbols "ordinal_N", caller-pops (cdecl). Paths are
   the file system's own bytes (as QFile::encodeName gives them) ending in NUL; converted
   text is Windows-1252. The program calls them from one thread
   at a time. */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VZD_EXPORT __attribute__((visibility("default")))
#else
#define VZD_EXPORT
#endif

/* Ordinal 1: initialise, once at start-up. Answers 1. */
typedef int (*VzdInitFn)(void);
/* Ordinal 2: looked up by the program, never called. Answers the library version. */
typedef int (*VzdVrsnFn)(void);
/* Ordinal 3: convert the document at source into target. The source format is found from
   the file's content (Word 97-2003, RTF, PDF, HTML; anything else is taken as plain text
   only when it has a .txt extension). The output format follows target's extension:
   ".rtf" rich text, ".html"/".htm" HTML, anything else plain Windows-1252 text with CR LF
   line ends. flags: 0. Answers 1 on success; below 1 on failure: -1 bad arguments,
   -2 source unreadable, -3 unsupported or damaged source, -4 target not writable. When a
   companion path was set with mode 2 (ordinal 5) and the source is HTML, the plain-text
   form is also written there; the companion path is used once and then cleared. */
typedef int (*VzdCnvrtFn)(const char* source, const char* target, int flags);
/* Ordinal 4: terminate, once at shut-down. Answers 1. */
typedef int (*VzdTermFn)(void);
/* Ordinal 5: set the companion path for the next conversion. mode 2: write the plain text
   of an HTML source there. An empty or null path clears it. Answers 1, or -1 for an
   unknown mode. */
typedef int (*VzdStTmpPthFn)(const char* path, int mode);

/* Work counters of the last conversion, for tests and diagnostics (the program does not
   use them): the source's size, the bytes copied out of a Word file's container, the
   memory the converted text held and its paragraphs. */
typedef struct VzdStats {
    unsigned long long inputBytes;
    unsigned long long containerBytes;
    unsigned long long textBytes;
    unsigned long long paragraphs;
} VzdStats;
/* Exported by name ("vzd_stats"). Copies the counters into out; answers 1, or -1 for null. */
typedef int (*VzdStatsFn)(VzdStats* out);

/* The exported definitions. Declared only inside the library (its sources define VZD_BUILDING):
   the converter and the resume parser both export ordinal_1.. with different shapes, and the
   program includes both headers, using only the typedefs above. "Fieldex.dll" is bound into
   the program and exports ordinals of the same names too, so the library never calls its own
   ordinal_N from inside (the loader would resolve such a call to the program's copy). */
#ifdef VZD_BUILDING
VZD_EXPORT int ordinal_1(void);
VZD_EXPORT int ordinal_2(void);
VZD_EXPORT int ordinal_3(const char* source, const char* target, int flags);
VZD_EXPORT int ordinal_4(void);
VZD_EXPORT int ordinal_5(const char* path, int mode);
VZD_EXPORT int vzd_stats(VzdStats* out);
#endif

/* Result codes of ordinal 3. */
enum {
    VZD_OK = 1,
    VZD_ERR_ARGS = -1,
    VZD_ERR_READ = -2,
    VZD_ERR_FORMAT = -3,
    VZD_ERR_WRITE = -4
};

#ifdef __cplusplus
}
#endif

#endif

/* Keyword searcher: entry points (exported as ordinal_1 .. ordinal_10) and the one block it
 * exchanges with the program. Texts are Windows-1252 bytes.
 *
 * Matching
 *   A keyword matches case-insensitively (ASCII and the Windows-1252 letters) and only as a
 *   whole token. A blank inside a keyword (a phrase) matches any run of blanks, tabs and line
 *   breaks in the text. Tokens such as "C++", "C#", ".NET", "Node.js" and "SQL/PLSQL" stay whole:
 *   a keyword that begins with a letter or digit may not follow a letter, digit or '_', nor a
 *   '.' that joins it to a token or opens one; a keyword that ends with one may not be followed
 *   by a letter, digit, '_', '+', '#', or a '.' joined to a following letter or digit; no match
 *   may be followed by '+' or '#'. '/' and '-' separate list items ("C/C++", "full-time").
 *   So "C" finds neither "C++" nor "C#", "js" does not find "Node.js", "Java" does not find
 *   "JavaScript" but finds "Java." at the end of a sentence, and ".NET" finds "ASP.NET".
 *
 * Relevance score (0..100) of one keyword in one document, h hits, first hit at byte f of a
 * text of n bytes holding w words:
 *   0 when h = 0, else round(50 * (1 - e^(-h/3))            -- more hits
 *                          + 25 * (1 - f/n)                  -- earlier first hit
 *                          + 25 * min(1, 100 * h / w / 2))   -- hits per 100 words, capped at 2
 *   cut to 0..100.
 *
 * State
 *   Each calling thread has its own document, keyword list and match positions; Stop (ordinal
 *   6) is process-wide and makes every search of a document loaded before it return at once.
 *   The keyword list last made by ordinal 1 is also kept process-wide so that ordinal 10 on
 *   the processing thread can tell the recruiter's keywords from hot words.
 */
#ifndef QVSEARCHER_H
#define QVSEARCHER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QV_BLOCK_SIZE 4380
#define QV_MAX_POSITIONS 1026
#define QV_TERM_SIZE 260

/* Hit block (one per search term, filled by ordinal 4) and match block (filled by
 * ordinal 9) share one layout. */
typedef struct QvHitBlock {
    int32_t size;                        /* QV_BLOCK_SIZE, set by the caller */
    int32_t positions[QV_MAX_POSITIONS]; /* byte offsets of the first 1026 matches */
    int32_t count;                       /* hit block: all hits; match block: positions filled */
    int32_t score;                       /* hit block: relevance 0..100; match block: 0 */
    int32_t termCount;                   /* hit block: set by the caller; match block: 0 */
    char term[QV_TERM_SIZE];             /* hit block: lower-cased term from the caller */
} QvHitBlock;

#ifdef __cplusplus
#define QV_STATIC_ASSERT static_assert
#else
#define QV_STATIC_ASSERT _Static_assert
#endif
QV_STATIC_ASSERT(sizeof(QvHitBlock) == QV_BLOCK_SIZE, "hit block is 4380 bytes");
QV_STATIC_ASSERT(offsetof(QvHitBlock, positions) == 4, "positions at 4");
QV_STATIC_ASSERT(offsetof(QvHitBlock, count) == 4108, "count at 4108");
QV_STATIC_ASSERT(offsetof(QvHitBlock, score) == 4112, "score at 4112");
QV_STATIC_ASSERT(offsetof(QvHitBlock, termCount) == 4116, "term count at 4116");
QV_STATIC_ASSERT(offsetof(QvHitBlock, term) == 4120, "term at 4120");

/* ordinal 1: makes the keyword list from the comma-separated text (phrases allowed, blanks
 * trimmed, empty entries dropped) followed by the hot words; keywords equal with case appear
 * once, keywords that differ in case stay apart. textLen <= 0 means NUL-terminated. Returns
 * the number of keywords, -1 for no text and no hot words. */
typedef int (*QvFindKeywordsFn)(const char* text, int textLen, const char* const* hotWords, int hotCount,
                                int reserved);
/* ordinal 2: keeps the owner window handle (*ownerWnd); 1, or -1 for none. */
typedef int (*QvSetOwnerWindowFn)(void* const* ownerWnd, int reserved);
/* ordinal 3: reads the document text from textPath (filePath names the record, for the
 * caller's benefit only); both paths are the file system's own bytes. 1, or -1 when the
 * file cannot be read. */
typedef int (*QvSetSearchTextFn)(const char* filePath, const char* textPath, int reserved);
/* ordinal 4: counts the keyword in the document and fills the block; returns the hit count,
 * -1 for bad arguments or no document, -2 when stopped (the block then holds what was found). */
typedef int (*QvSearchKeywordFn)(const char* keyword, QvHitBlock* block, int reserved);
/* ordinal 5: keyword `index` of the last ordinal 1 call on this thread; null when out of range. */
typedef const char* (*QvGetFoundKeywordFn)(int index);
/* ordinal 6: stops every running search at once; callable from any thread. */
typedef void (*QvStopFn)(void);
/* ordinal 7: releases this thread's document; 1. */
typedef int (*QvClearSearchFn)(void);
/* ordinal 8: finds the keyword in the text and keeps the positions for ordinal 9.
 * *keywordLen and *textLen give the byte lengths, NUL bytes within them included (null or
 * <= 0: up to the first NUL). Returns the
 * number of matches, -1 when none or bad arguments. */
typedef int (*QvFindKeywordInTextFn)(const char* keyword, const int* keywordLen, const char* text,
                                     const int* textLen, int reserved);
/* ordinal 9: copies the positions of the last ordinal 8 call on this thread into the
 * block; the number copied, -1 for a bad block. */
typedef int (*QvGetMatchPositionsFn)(QvHitBlock* block, int reserved);
/* ordinal 10: 1 when the document searched since the last ordinal 3 call may go on: at least
 * one of the recruiter's keywords (hot words alone do not count) was found, and the search
 * was not stopped; else 0. mode: 1 in a grab, 0 in a search within results (same rule). */
typedef int (*QvRunSearchFn)(int mode, int reserved);

#ifdef __cplusplus
}
#endif

#endif /* QVSEARCHER_H */

#ifndef FIELDEX_H
#define FIELDEX_H
/* The field-extraction library "Fieldex.dll" (file Fieldex.so), bound when the program
   loads. Its sixteen entry points are exported as "ordinal_N"; on 32-bit Windows they would
   be callee-pops (stdcall), but x86-64 has one convention, so they are plain C functions.
   Each fills buf (size bytes, NUL-terminated, 256 from the program) with one field of the
   current text and answers 1 when it found one, 0 when not. */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define FLDX_EXPORT __attribute__((visibility("default")))
#else
#define FLDX_EXPORT
#endif

/* The size of the buffer the program hands every entry point. */
#define FLDX_BUF_SIZE 256

typedef int (*FldxFn2)(char* buf, int size);
typedef int (*FldxFn3)(char* buf, int size, int flag);

FLDX_EXPORT int ordinal_5(char* buf, int size);
FLDX_EXPORT int ordinal_6(char* buf, int size);
FLDX_EXPORT int ordinal_8(char* buf, int size);
FLDX_EXPORT int ordinal_9(char* buf, int size);
FLDX_EXPORT int ordinal_11(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_12(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_15(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_16(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_17(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_18(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_21(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_24(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_27(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_28(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_73(char* buf, int size, int flag);
FLDX_EXPORT int ordinal_74(char* buf, int size, int flag);

#ifdef __cplusplus
}
#endif

#endif

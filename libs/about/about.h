/* About-box library "about.dll" (about.so): the entry points shared by the program and the
   library. Texts are Windows-1252 with their length in bytes; every call is cdecl and
   returns 1 on success, 0 when refused. */
#ifndef ABOUT_H
#define ABOUT_H

#ifdef __cplusplus
extern "C" {
#endif

/* The icon of the box (a QIcon*; null for the application's own). */
typedef int (*qvSetIconFn)(const void* icon);
/* The maker's address and a further address shown as links. */
typedef int (*qvSetUrlFn)(const char* url, int len);
typedef int (*qvSetExtUrlFn)(const char* url, int len);
/* The product text shown as the box's heading. */
typedef int (*qvSetDisplayTextFn)(const char* text, int len);
/* The program file the box describes, a name beside the program. */
typedef int (*qvSetFileNameFn)(const char* name, int len);
/* Non-zero adds the system information to the box. */
typedef int (*qvShowSysInfoFn)(int flag);
/* Shows the box modally and returns when it is closed: 1, or 0 without a graphical session. */
typedef int (*qvAboutFn)(void);

#ifdef __cplusplus
}
#endif

#endif

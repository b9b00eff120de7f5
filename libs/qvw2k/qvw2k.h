/* Working-folder library "qvw2k.dll" (qvw2k.so): the entry points shared by the program and
   the library. Texts are NUL-terminated Windows-1252; every call is cdecl. */
#ifndef QVW2K_H
#define QVW2K_H

/* A buffer of this size holds every folder the system can name. */
#define QVW2K_FOLDER_SIZE 4096

#ifdef __cplusplus
extern "C" {
#endif

/* Fills buffer (size bytes) with the folder where the named product keeps its data, ending
   in '/', and creates the folder when missing. The product name is Windows-1252; the folder
   comes back as its path is spelled on disk (the system's file-name bytes), so that a user
   whose data folder has characters outside Windows-1252 still gets it. Returns 1; 0 with an
   empty buffer when no folder can be named (bad product name, no home folder, a folder the
   buffer cannot hold). */
typedef int (*QvGetWorkingDirectoryFn)(const char* productName, char* buffer, int size);
/* Non-zero on every system this program runs on. */
typedef int (*QvIsWin2kFn)(void);

#ifdef __cplusplus
}
#endif

#endif

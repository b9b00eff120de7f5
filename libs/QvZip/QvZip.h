/* Zip library "QvZip.dll" (QvZip.so): the entry points shared by the program and the library.
   Texts are NUL-terminated paths spelled as on disk (the system's file-name bytes, as the
   working-folder library hands out the folder); every call answers an int. The library keeps
   its state between calls (archive folder and name, base folder of the next file, extraction
   folder, the archive being written) under one lock, so calls from two threads never mix
   their halves. */
#ifndef QVZIP_H
#define QVZIP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Folder (len 0 or the text's length + 1) that receives or holds the archive; before an
   add, the base folder from which the added file's entry name is taken. 1, or 0 for null. */
typedef int (*qvZipSetFilePathFn)(const char* path, int len);
typedef int (*qvZipGetFilePathFn)(char* buffer, int size);
/* The archive's file name inside the archive folder. */
typedef int (*qvZipSetFileNameFn)(const char* name, int len);
typedef int (*qvZipGetFileNameFn)(char* buffer, int size);
typedef int (*qvZipSetExtnFn)(const char* extn, int len);
typedef int (*qvZipAddFolderNFilesFn)(const char* folder, int len, int flags);
/* Opens a new archive at folder + name, replacing an old one only when it is complete: 1 on
   success, 0 when it cannot be opened. The archive file is private to the user (0600). */
typedef int (*qvZipInitializeFn)(void);
/* Adds the file (a path below the base folder set just before) under its path relative to the
   base. 1 added; 0 for a missing, linked or unreadable file, a name outside the base, or no
   open archive. */
typedef int (*qvZipAddFileFn)(const char* path, int len, int flags);
/* Writes the archive and closes it: 1 when it is complete on disk, 0 otherwise (nothing is
   written then, and an older archive of the name stays). */
typedef int (*qvZipUninitializeFn)(int flags);
/* Folder (existing, ending in '/') that the next extraction writes into. */
typedef int (*qvZipSetFolderPathToExtractFn)(const char* path, int len);
/* Writes every entry of folder + name into the extraction folder: 1 when all were written.
   An archive is refused whole (0, and nothing it wrote stays) when an entry's name holds
   "..", a leading '/', a drive, a backslash or a control character, when an entry is a link
   or a device, when it has more entries than the limit, or when an entry or all of them
   together write more bytes than the limits (counted on the bytes written, not on what the
   archive declares). Files are created new, never through a link. */
typedef int (*qvZipExtractFn)(void);
typedef int (*qvZipGetFileCountFn)(void);
/* The extraction limits: entries, bytes of one entry, bytes of all; a value <= 0 keeps the
   current one. The defaults are QVZIP_MAX_ENTRIES, QVZIP_MAX_ENTRY_BYTES and
   QVZIP_MAX_TOTAL_BYTES. */
typedef int (*qvZipSetExtractLimitsFn)(long long entries, long long entryBytes, long long totalBytes);

#define QVZIP_MAX_ENTRIES 20000
#define QVZIP_MAX_ENTRY_BYTES (2LL * 1024 * 1024 * 1024)
#define QVZIP_MAX_TOTAL_BYTES (8LL * 1024 * 1024 * 1024)

#ifdef __cplusplus
}
#endif

#endif

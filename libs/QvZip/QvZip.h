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
   base, byte for byte: a name that is no UTF-8 goes as it is, without the UTF-8 mark, and an
   extraction writes it back with the same bytes. 1 added; 0 for a missing, linked or
   unreadable file, a name outside the base, a name the archive holds already as its readers
   spell names, or no open archive (qvZipGetLastError says which). */
typedef int (*qvZipAddFileFn)(const char* path, int len, int flags);
/* Writes the archive and closes it: 1 when it is complete on disk, 0 otherwise (nothing is
   written then, and an older archive of the name stays). */
typedef int (*qvZipUninitializeFn)(int flags);
/* Folder (existing, ending in '/') that the next extraction writes into. */
typedef int (*qvZipSetFolderPathToExtractFn)(const char* path, int len);
/* Writes every entry of folder + name into the extraction folder: 1 when all were written.
   An archive is refused whole (0, and nothing it wrote stays) when an entry's name holds
   "..", a leading '/', a drive, a backslash or a control character, when a name is deeper or
   longer than the shape allows, when an entry is a link, a device or encrypted, when it has
   more entries than the limit (counted from the archive's end record before its directory is
   read), when an entry or all of them together write more bytes than the limits, when the
   entries expand past the ratio (qvZipSetExtractRatio), or when the check set with
   qvZipSetExtractCheck refuses an entry. The sizes the archive declares are checked before
   anything is written (an entry without one is refused), and the bytes written are counted
   too: an entry that writes more than it declared is refused. Files are created new, never
   through a link, and are not synced to disk: a caller that keeps them syncs them. */
typedef int (*qvZipExtractFn)(void);
/* The entries of the archive being written, else of folder + name; -1 when it cannot be read. */
typedef int (*qvZipGetFileCountFn)(void);
/* The extraction limits: entries, bytes of one entry, bytes of all; a value <= 0 keeps the
   current one. The defaults are QVZIP_MAX_ENTRIES, QVZIP_MAX_ENTRY_BYTES and
   QVZIP_MAX_TOTAL_BYTES. */
typedef int (*qvZipSetExtractLimitsFn)(long long entries, long long entryBytes, long long totalBytes);

/* Entries whose names end in suffix (ASCII case ignored) may write up to bytes each, in
   place of the limit of one entry; the longest matching suffix wins. A null suffix forgets
   every such rule. 1, or 0 for an empty suffix or bytes <= 0. */
typedef int (*qvZipSetExtractEntryLimitFn)(const char* suffix, int len, long long bytes);
/* The shape of an entry's name: at most depth components (folders and the file) and
   nameBytes bytes in all, each component at most QVZIP_MAX_COMPONENT_BYTES; a value <= 0
   keeps the current one. The defaults are QVZIP_MAX_DEPTH and QVZIP_MAX_NAME_BYTES. */
typedef int (*qvZipSetExtractShapeFn)(int depth, int nameBytes);
/* Every entry may write ratio times its compressed bytes; what an entry writes beyond that
   comes out of one allowance of allowanceBytes shared by all entries of the archive, so that
   bytes that do not compress in one entry lift no other. Counted on the sizes the archive
   declares before anything is written, and on the bytes as they are written. The compressed
   bytes of all entries together must lie within the archive file. ratio <= 0 turns the rule
   off, as it is at first. */
typedef int (*qvZipSetExtractRatioFn)(long long ratio, long long allowanceBytes);
/* Entries below the folder (the name begins with folder + '/', ASCII case ignored) may write
   up to bytes each, whatever their suffix; the longest matching folder wins. A null folder
   forgets every such rule. 1, or 0 for an empty folder or bytes <= 0. */
typedef int (*qvZipSetExtractFolderLimitFn)(const char* folder, int len, long long bytes);

/* What an extraction may take of the disk it writes to: every file's bytes rounded up to whole
   blocks of block bytes, and for each file and each folder it makes entryBytes and its name's
   bytes more (its directory entry; a folder also takes one block), together no more than bytes; no more files
   and folders than files (the free inodes). Counted on the sizes the archive declares before
   anything is written. bytes <= 0 turns the rule off, as it is at first; block or files <= 0
   leave that part out. */
typedef int (*qvZipSetExtractDiskFn)(long long bytes, long long block, long long entryBytes, long long files);

/* After an extraction that succeeded: what the entry of that name (as the archive spells it)
   may still grow by within the ratio rule, in room: its ratio times its compressed bytes less
   what it wrote, where that is more than nothing, plus what the entries left of the allowance.
   1, or 0 for a name the last extraction did not write (room then 0). Without a ratio the room
   is the largest value a long long holds. */
typedef int (*qvZipGetExtractRoomFn)(const char* name, int len, long long* room);

/* Rewrites the archive at folder + name so that no entry expands past ratio times its
   compressed bytes: each that does is stored as it is, uncompressed. The number of entries
   so stored (0 leaves the file untouched), -1 when the archive could not be read or written
   (it is then as it was). */
typedef int (*qvZipStorePastRatioFn)(long long ratio);

/* The check an extraction runs on every entry it reads, from the call on, until a null check
   forgets it. It is called with the library's lock held and must not call the library. For
   each file entry, in the archive's order, with its name as the archive spells it and the
   size it declares:
   - data null, len 0 (its start, before anything of it is written): 1 writes the entry, 2
     reads it to its end without writing it (its bytes still pass the check, its size and
     checksum are still verified), 0 refuses the archive;
   - data and len > 0: the next piece of its bytes, before the piece is written: 1 goes on, 0
     refuses the archive;
   - data null, len -1 (its end, every byte read, size and checksum verified): 1 or 0.
   The checks the library makes itself (names, kinds, limits, ratio) come first: the check sees
   only archives that pass them. */
typedef int (*qvZipExtractCheckFn)(void* ctx, const char* name, long long declared, const char* data, long long len);
typedef int (*qvZipSetExtractCheckFn)(qvZipExtractCheckFn check, void* ctx);

/* The question a write of an archive (qvZipUninitialize, qvZipStorePastRatio) asks as it goes,
   between entries and between pieces of an entry, from the call on, until a null one forgets
   it: a nonzero answer stops the write, which then fails as any failed write does (nothing of
   it stays, an older archive stays as it was) with QVZIP_ERR_CANCELLED. It is called with the
   library's lock held and must not call the library. 1. */
typedef int (*qvZipCancelFn)(void* ctx);
typedef int (*qvZipSetWriteCancelFn)(qvZipCancelFn cancel, void* ctx);

/* Why the last extraction, archive write or added file failed (QVZIP_ERR_*), QVZIP_ERR_NONE after
   one that succeeded; sysErr, when not null, gets the system's error number of a failed read or
   write (ENOSPC when the disk was full), else 0. */
typedef int (*qvZipGetLastErrorFn)(int* sysErr);

/* The name of the entry the last extraction failed on, as the archive spells it, NUL-terminated
   and cut to size - 1 bytes where it is longer: its length in bytes, 0 when the failure
   concerned no one entry (or there was none). After an add refused with QVZIP_ERR_EXISTS, the
   name of the entry the archive holds already that the added one would spell the same. */
typedef int (*qvZipGetLastErrorNameFn)(char* buffer, int size);

#define QVZIP_ERR_NONE 0
#define QVZIP_ERR_READ 1       /* the archive cannot be opened or read */
#define QVZIP_ERR_ENTRIES 2    /* more entries than the limit */
#define QVZIP_ERR_NAME 3       /* a name or shape of entry that is refused */
#define QVZIP_ERR_ENTRY_SIZE 4 /* an entry that declares more than its limit */
#define QVZIP_ERR_TOTAL 5      /* all entries together declare more than the limit of all */
#define QVZIP_ERR_RATIO 6      /* an entry expands past its ratio and the allowance left */
#define QVZIP_ERR_CHECK 7      /* the caller's check refused an entry */
#define QVZIP_ERR_DATA 8       /* an entry's bytes are damaged, more than it declared, or outside the archive */
#define QVZIP_ERR_WRITE 9      /* a file could not be written */
#define QVZIP_ERR_KIND 10      /* an entry that is a link, a device or encrypted */
#define QVZIP_ERR_DISK 11      /* the entries take more blocks than the disk rule allows */
#define QVZIP_ERR_EXISTS 12    /* an added name that an entry of the archive already has once both are read as
                                  the archive's readers read them (a name that is no UTF-8 reads as CP437) */
#define QVZIP_ERR_FILES 13     /* the entries make more files and folders than the disk rule's free inodes */
#define QVZIP_ERR_CANCELLED 14 /* the write's cancel question said stop */

#define QVZIP_MAX_ENTRIES 20000
#define QVZIP_MAX_ENTRY_BYTES (2LL * 1024 * 1024 * 1024)
#define QVZIP_MAX_TOTAL_BYTES (8LL * 1024 * 1024 * 1024)
#define QVZIP_MAX_DEPTH 32
#define QVZIP_MAX_NAME_BYTES 1024
#define QVZIP_MAX_COMPONENT_BYTES 255

#ifdef __cplusplus
}
#endif

#endif

#pragma once
// Function table of the working-folder library "qvw2k.dll", loaded from the program folder for
// the life of one object. Without the library both entries are null and no folder is known.
#include "platform/DynLib.h"
#include "qvw2k/qvw2k.h"

class CWrkDirDll {
public:
    CWrkDirDll();
    virtual ~CWrkDirDll() = default;
    CWrkDirDll(const CWrkDirDll&) = delete;
    CWrkDirDll& operator=(const CWrkDirDll&) = delete;

    // Empties the buffer and lets the library fill it; the length of the buffer's text + 1,
    // 0 without a buffer. An empty buffer afterwards means no working folder is known.
    int QvGetWorkingDirectory(const char* prdNme, char* buf, int size);

    bool IsLdd() const { return m_lib.isLoaded(); }

private:
    DynLib m_lib;
    QvGetWorkingDirectoryFn m_gtWrkDir = nullptr;
    QvIsWin2kFn m_isWin2k = nullptr;  // looked up with the other entry, never called
};

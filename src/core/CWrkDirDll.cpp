/*
 * Binds the library's folder entry at construction and wraps its query so the buffer always comes
 * back terminated.
 */
#include "CWrkDirDll.h"

#include <cstring>

CWrkDirDll::CWrkDirDll()
{
    if (!m_lib.load(QStringLiteral("qvw2k.dll"))) return;
    m_gtWrkDir = m_lib.function<QvGetWorkingDirectoryFn>("QvGetWorkingDirectory");
    m_isWin2k = m_lib.function<QvIsWin2kFn>("QvIsWin2k");
}

int CWrkDirDll::QvGetWorkingDirectory(const char* prdNme, char* buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = '\0';
    if (m_gtWrkDir) {
        m_gtWrkDir(prdNme, buf, size);
        buf[size - 1] = '\0';  // a library that ignores the size never leaves us unterminated
    }
    // An empty result gives 1, a five-character folder 6.
    return static_cast<int>(std::strlen(buf)) + 1;
}

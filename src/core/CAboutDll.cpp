/*
 * Loads the about-box library from the program folder and looks up its entry points; each
 * forwarding call returns -1 when its entry is missing. Load clears every entry and unloads the
 * previous library first, so an empty path or a failed load leaves all calls answering -1.
 */
#include "CAboutDll.h"

#include "platform/Paths.h"

#include <QFileInfo>

int CAboutDll::Load(const QString& path)
{
    m_setIcon = nullptr;
    m_setUrl = nullptr;
    m_setExtUrl = nullptr;
    m_setDsplyTxt = nullptr;
    m_setFlNme = nullptr;
    m_shSysInf = nullptr;
    m_about = nullptr;
    m_lib.unload();
    if (path.isEmpty()) return 0;
    const QFileInfo fi(path);
    // Libraries load only from the program folder.
    if (QFileInfo(fi.absolutePath()).canonicalFilePath() != QFileInfo(Paths::programDir()).canonicalFilePath()) return 0;
    const QString file = DynLib::fileFor(fi.fileName(), Paths::programDir());
    if (file.isEmpty() || !m_lib.loadFile(file)) return 0;
    // Each symbol is looked up separately; a missing one stays null while Load still returns 1.
    m_setIcon = m_lib.function<qvSetIconFn>("qvSetIcon");
    m_setUrl = m_lib.function<qvSetUrlFn>("qvSetUrl");
    m_setExtUrl = m_lib.function<qvSetExtUrlFn>("qvSetExtUrl");
    m_setDsplyTxt = m_lib.function<qvSetDisplayTextFn>("qvSetDisplayText");
    m_setFlNme = m_lib.function<qvSetFileNameFn>("qvSetFileName");
    m_shSysInf = m_lib.function<qvShowSysInfoFn>("qvShowSysInfo");
    m_about = m_lib.function<qvAboutFn>("qvAbout");
    return 1;
}

int CAboutDll::qvSetFileName(const char* name, int len) { return m_setFlNme ? m_setFlNme(name, len) : -1; }
int CAboutDll::qvSetDisplayText(const char* text, int len) { return m_setDsplyTxt ? m_setDsplyTxt(text, len) : -1; }
int CAboutDll::qvShowSysInfo(int flag) { return m_shSysInf ? m_shSysInf(flag) : -1; }
int CAboutDll::qvAbout() { return m_about ? m_about() : -1; }

#pragma once
// Function table of the about-box library "about.dll", loaded by each About command and
// released with the table. A missing entry makes its call answer -1 and do nothing.
#include "about/about.h"
#include "platform/DynLib.h"

#include <QString>

class CAboutDll {
public:
    CAboutDll() = default;
    virtual ~CAboutDll() = default;
    CAboutDll(const CAboutDll&) = delete;
    CAboutDll& operator=(const CAboutDll&) = delete;

    // The library at a path in the program folder ("<program folder>/about.dll"); 0 for an
    // empty path or a library that cannot be loaded, else 1.
    int Load(const QString& path);
    bool IsLdd() const { return m_lib.isLoaded(); }

    int qvSetFileName(const char* name, int len);
    int qvSetDisplayText(const char* text, int len);
    int qvShowSysInfo(int flag);
    // Shows the modal about box; returns when it is closed.
    int qvAbout();

private:
    DynLib m_lib;
    // Looked up with the others and never called.
    qvSetIconFn m_setIcon = nullptr;
    qvSetUrlFn m_setUrl = nullptr;
    qvSetExtUrlFn m_setExtUrl = nullptr;
    qvSetDisplayTextFn m_setDsplyTxt = nullptr;
    qvSetFileNameFn m_setFlNme = nullptr;
    qvShowSysInfoFn m_shSysInf = nullptr;
    qvAboutFn m_about = nullptr;
};

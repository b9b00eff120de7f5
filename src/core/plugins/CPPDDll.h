#pragma once
// The entry-point table of one page-parser driver library. Every entry is optional: a missing
// one makes its call-through answer the documented default. Buffers a driver fills are
// terminated at their size after the call.
#include "DrvApi.h"

#include "platform/DynLib.h"

#include <QString>
#include <array>

class CPPDDll {
public:
    enum Entry : int {
#define TL_PPD_ENUM(name) e_##name,
        TL_PPD_ENTRY_POINTS(TL_PPD_ENUM)
#undef TL_PPD_ENUM
        kEntryCnt
    };
    using Ents = std::array<void*, kEntryCnt>;

    CPPDDll() = default;
    // Releases the library and clears the entries.
    virtual ~CPPDDll();
    CPPDDll(const CPPDDll&) = delete;
    CPPDDll& operator=(const CPPDDll&) = delete;

    // Loads the library, looks up the entries, asks the capability once and announces the
    // capability word to the driver (ppdSetPPDCapability, when it has it); 1, or -1 with
    // every entry cleared when the library cannot be loaded.
    int Load(const QString& path);
    // A table given by the caller in place of a library file (tests); the same load-time
    // calls; 1.
    int Load(const Ents& ents);
    // Releases the library and clears the entries.
    void Free();

    bool IsLdd() const { return m_lib.isLoaded() || m_injected; }
    bool HsEnt(Entry e) const { return m_ents[e] != nullptr; }
    static const char* EntNme(Entry e);

    // The word announced through ppdSetPPDCapability at load; the program sets none, so 0.
    int GtCapWrd() const { return m_nCapWrd; }

    // Defaults without the entry: 0, but ppdSetLastActiveWindow 1 and ppdGetCapability -1
    // (every bit set, so a library that cannot be loaded is run as a bulk parser).
    int ppdParseFile(const char* path);
    int ppdSetLastActiveWindow(TlDrvWnd window, int flag);
    int ppdSetCallbackSetAddressFunction(TlPpdAddrCb callback);
    int ppdSetCallbackStatusFunction(TlPpdStsCb callback);
    int ppdGetWebInfo(char* first, char* second, int size);
    int ppdGetTitleInfo(char* title, char* second, int titleSize, int secondSize);
    int ppdSetNSaveAddressCallbackFunction(TlPpdSvAddrCb callback);
    // The number of URL entries filled; the name buffer gets the driver's display name.
    int ppdGetUrlInfo(char* name, int nameSize, TlPpdUrlEnt* urls, int count);
    int ppdGetCapability(int flag);
    int ppdGetResume(const char** html, const char** text, int flag);
    int ppdSetNSaveBulkAddressCallbackFunction(TlPpdBlkAddrCb callback);
    int ppdAbortAll(int flag);
    int ppdSetPpdOptions(int options);
    int SetCallingAppMainWnd(TlDrvWnd window, int flag);
    // ppdGetCapability (0).
    int GtPpdCap() { return ppdGetCapability(0); }

private:
    template <class F>
    F fn(Entry e) const { return reinterpret_cast<F>(m_ents[e]); }
    int intCall(Entry e, int value, int dflt) const;
    void AftrLkup();

    Ents m_ents{};
    DynLib m_lib;
    bool m_injected = false;
    int m_nCapWrd = 0;
};

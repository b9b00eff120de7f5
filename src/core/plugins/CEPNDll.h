#pragma once
// The entry-point table of one e-mail personality driver library. Every entry is optional:
// a missing one makes its call-through answer the documented default. Buffers a driver
// fills are terminated at their size after the call.
#include "DrvApi.h"

#include "platform/DynLib.h"

#include <QString>
#include <array>

class CEPNDll {
public:
    enum Entry : int {
#define TL_EPN_ENUM(name) e_##name,
        TL_EPN_ENTRY_POINTS(TL_EPN_ENUM)
#undef TL_EPN_ENUM
        kEntryCnt
    };
    using Ents = std::array<void*, kEntryCnt>;

    CEPNDll() = default;
    // Releases the library and clears the entries.
    virtual ~CEPNDll();
    CEPNDll(const CEPNDll&) = delete;
    CEPNDll& operator=(const CEPNDll&) = delete;

    // Clears every entry, loads the library and looks up all entries; 1, or 0 when the
    // library cannot be loaded.
    int Load(const QString& path);
    // A table given by the caller in place of a library file (tests); 1.
    int Load(const Ents& ents);
    // 1, or 0 when nothing was loaded.
    int Free();

    bool IsLdd() const { return m_lib.isLoaded() || m_injected; }
    bool HsEnt(Entry e) const { return m_ents[e] != nullptr; }
    static const char* EntNme(Entry e);

    // buffer holds size bytes; 0 without the entry.
    int nvEmailGetLinkName(char* buffer, int size);
    // -1 without the entry, or when the callback or flag is 0.
    int nvEmailSetEmailCallback(TlEpnEmlCb callback, int flag);
    int nvEmailSetStatusCallback(TlEpnStsCb callback, int flag);
    // -1 without the entry.
    int nvEPNGetInfo(char* buffer, int size, int flag);
    // 0 without the entry (for IsAppInstalled: not installed).
    int nvEPNGetCapability(int flag);
    int nvEPNIsAppActive(int flag);
    int nvEPNRunApp(int flag);
    int nvEPNIsAppInstalled(int flag);
    int nvEPNGetSelectedEmails(int mode);

private:
    template <class F>
    F fn(Entry e) const { return reinterpret_cast<F>(m_ents[e]); }
    int intCall(Entry e, int value) const;

    Ents m_ents{};
    DynLib m_lib;
    bool m_injected = false;
};

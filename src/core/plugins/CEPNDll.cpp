/*
 * Implements the e-mail driver's entry table. One macro list yields both the enum and the matching
 * symbol names. Load either resolves each name from the library or copies an injected table, and
 * each call-through casts its slot to the expected signature, answering a default when the slot is
 * empty. Free clears the slots and unloads the library together, so no stale pointer outlives the
 * library.
 */
#include "CEPNDll.h"

#include <iterator>

namespace {

const char* const kEntNmes[] = {
#define TL_EPN_NAME(name) #name,
    TL_EPN_ENTRY_POINTS(TL_EPN_NAME)
#undef TL_EPN_NAME
};
// Keeps the name table and the enum, both built from the same macro list, in step.
static_assert(std::size(kEntNmes) == CEPNDll::kEntryCnt);
static_assert(CEPNDll::kEntryCnt == 33, "an e-mail driver has 33 entry points");

// A driver may fill a buffer to its end without a terminator.
void trm(char* buffer, int size)
{
    // Overwrites the last byte, so a buffer the driver filled completely loses its final character
    // to the terminator.
    if (buffer && size > 0) buffer[size - 1] = '\0';
}

}  // namespace

CEPNDll::~CEPNDll() { Free(); }

const char* CEPNDll::EntNme(Entry e) { return (e >= 0 && e < kEntryCnt) ? kEntNmes[e] : ""; }

int CEPNDll::Load(const QString& path)
{
    Free();
    // A failed load leaves every slot null, because Free has already cleared them.
    if (!m_lib.loadFile(path)) return 0;
    // Missing symbols stay null, which the call-throughs treat as absent entries; the load still
    // answers 1.
    for (int e = 0; e < kEntryCnt; ++e) m_ents[static_cast<std::size_t>(e)] = m_lib.symbol(kEntNmes[e]);
    return 1;
}

int CEPNDll::Load(const Ents& ents)
{
    Free();
    m_ents = ents;
    m_injected = true;
    return 1;
}

int CEPNDll::Free()
{
    const bool had = IsLdd();
    m_ents.fill(nullptr);
    m_lib.unload();
    m_injected = false;
    return had ? 1 : 0;
}

int CEPNDll::intCall(Entry e, int value) const
{
    const auto f = fn<TlEpnIntArg>(e);
    return f ? f(value) : 0;
}

int CEPNDll::nvEmailGetLinkName(char* buffer, int size)
{
    const auto f = fn<TlEpnGetLinkName>(e_nvEmailGetLinkName);
    if (!f) return 0;
    const int r = f(buffer, size);
    trm(buffer, size);
    return r;
}

int CEPNDll::nvEmailSetEmailCallback(TlEpnEmlCb callback, int flag)
{
    const auto f = fn<TlEpnSetEmlCb>(e_nvEmailSetEmailCallback);
    if (!f || !callback || !flag) return -1;
    return f(callback, flag);
}

int CEPNDll::nvEmailSetStatusCallback(TlEpnStsCb callback, int flag)
{
    const auto f = fn<TlEpnSetStsCb>(e_nvEmailSetStatusCallback);
    if (!f || !callback || !flag) return -1;
    return f(callback, flag);
}

int CEPNDll::nvEPNGetInfo(char* buffer, int size, int flag)
{
    const auto f = fn<TlEpnGetInfo>(e_nvEPNGetInfo);
    if (!f) return -1;
    const int r = f(buffer, size, flag);
    trm(buffer, size);
    return r;
}

int CEPNDll::nvEPNGetCapability(int flag) { return intCall(e_nvEPNGetCapability, flag); }
int CEPNDll::nvEPNIsAppActive(int flag) { return intCall(e_nvEPNIsAppActive, flag); }
int CEPNDll::nvEPNRunApp(int flag) { return intCall(e_nvEPNRunApp, flag); }
int CEPNDll::nvEPNIsAppInstalled(int flag) { return intCall(e_nvEPNIsAppInstalled, flag); }
int CEPNDll::nvEPNGetSelectedEmails(int mode) { return intCall(e_nvEPNGetSelectedEmails, mode); }

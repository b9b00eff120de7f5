/*
 * Fills a page-parser driver's entry table, either by looking up each entry's name in a loaded
 * library or from a table a caller hands in, and makes the same load-time calls either way. Each
 * call-through casts its slot to that entry's signature and answers a fixed default when the slot
 * is empty. Calls that hand the driver buffers terminate them at their size afterwards. Both Load
 * forms clear the slots first, so no slot outlives the library it came from.
 */
#include "CPPDDll.h"

#include <iterator>

namespace {

// The names expand from the same entry list as the Entry enum, so index e here names entry e.
const char* const kEntNmes[] = {
#define TL_PPD_NAME(name) #name,
    TL_PPD_ENTRY_POINTS(TL_PPD_NAME)
#undef TL_PPD_NAME
};
// A name list out of step with the enum fails to build rather than storing entries in the wrong
// slots.
static_assert(std::size(kEntNmes) == CPPDDll::kEntryCnt);
static_assert(CPPDDll::kEntryCnt == 18, "a page-parser driver has 18 entry points");

// A driver may fill a buffer to its end without a terminator.
void trm(char* buffer, int size)
{
    // With size 100 this writes index 99, so a driver that fills all 100 bytes loses its last byte
    // to the terminator.
    if (buffer && size > 0) buffer[size - 1] = '\0';
}

}  // namespace

CPPDDll::~CPPDDll() { Free(); }

// An out-of-range entry gives "" instead of reading past the list.
const char* CPPDDll::EntNme(Entry e) { return (e >= 0 && e < kEntryCnt) ? kEntNmes[e] : ""; }

int CPPDDll::Load(const QString& path)
{
    Free();
    if (!m_lib.loadFile(path)) return -1;
    // Whatever the lookup gives is stored as is; a null slot makes that entry's call-through
    // answer its default.
    for (int e = 0; e < kEntryCnt; ++e) m_ents[static_cast<std::size_t>(e)] = m_lib.symbol(kEntNmes[e]);
    AftrLkup();
    return 1;
}

int CPPDDll::Load(const Ents& ents)
{
    Free();
    m_ents = ents;
    // Marks the table as loaded although no library is held, so IsLdd answers true.
    m_injected = true;
    AftrLkup();
    return 1;
}

void CPPDDll::AftrLkup()
{
    // The answer is asked once so the driver knows it was loaded; runs ask again.
    ppdGetCapability(0);
    if (const auto f = fn<TlPpdIntArg>(e_ppdSetPPDCapability)) f(m_nCapWrd);
}

void CPPDDll::Free()
{
    // The slots are cleared before the unload, so none is left pointing into the released library.
    m_ents.fill(nullptr);
    m_lib.unload();
    m_injected = false;
}

int CPPDDll::intCall(Entry e, int value, int dflt) const
{
    const auto f = fn<TlPpdIntArg>(e);
    return f ? f(value) : dflt;
}

int CPPDDll::ppdParseFile(const char* path)
{
    const auto f = fn<TlPpdParseFile>(e_ppdParseFile);
    return f ? f(path) : 0;
}

int CPPDDll::ppdSetLastActiveWindow(TlDrvWnd window, int flag)
{
    const auto f = fn<TlPpdSetWnd>(e_ppdSetLastActiveWindow);
    return f ? f(window, flag) : 1;
}

int CPPDDll::SetCallingAppMainWnd(TlDrvWnd window, int flag)
{
    const auto f = fn<TlPpdSetWnd>(e_SetCallingAppMainWnd);
    return f ? f(window, flag) : 0;
}

int CPPDDll::ppdSetCallbackSetAddressFunction(TlPpdAddrCb callback)
{
    const auto f = fn<TlPpdSetAddrCb>(e_ppdSetCallbackSetAddressFunction);
    return f ? f(callback) : 0;
}

int CPPDDll::ppdSetCallbackStatusFunction(TlPpdStsCb callback)
{
    const auto f = fn<TlPpdSetStsCb>(e_ppdSetCallbackStatusFunction);
    return f ? f(callback) : 0;
}

int CPPDDll::ppdSetNSaveAddressCallbackFunction(TlPpdSvAddrCb callback)
{
    const auto f = fn<TlPpdSetSvAddrCb>(e_ppdSetNSaveAddressCallbackFunction);
    return f ? f(callback) : 0;
}

int CPPDDll::ppdSetNSaveBulkAddressCallbackFunction(TlPpdBlkAddrCb callback)
{
    const auto f = fn<TlPpdSetBlkAddrCb>(e_ppdSetNSaveBulkAddressCallbackFunction);
    return f ? f(callback) : 0;
}

int CPPDDll::ppdGetWebInfo(char* first, char* second, int size)
{
    const auto f = fn<TlPpdGetWebInfo>(e_ppdGetWebInfo);
    if (!f) return 0;
    const int r = f(first, second, size);
    trm(first, size);
    trm(second, size);
    return r;
}

int CPPDDll::ppdGetTitleInfo(char* title, char* second, int titleSize, int secondSize)
{
    const auto f = fn<TlPpdGetTitleInfo>(e_ppdGetTitleInfo);
    if (!f) return 0;
    const int r = f(title, second, titleSize, secondSize);
    trm(title, titleSize);
    trm(second, secondSize);
    return r;
}

int CPPDDll::ppdGetUrlInfo(char* name, int nameSize, TlPpdUrlEnt* urls, int count)
{
    const auto f = fn<TlPpdGetUrlInfo>(e_ppdGetUrlInfo);
    if (!f) return 0;
    const int r = f(name, nameSize, urls, count);
    trm(name, nameSize);
    // A null urls array skips the loop, so the name can be asked for alone with count 0.
    for (int i = 0; urls && i < count; ++i) trm(urls[i].url, TL_PPD_URL_SIZE);
    return r;
}

int CPPDDll::ppdGetCapability(int flag) { return intCall(e_ppdGetCapability, flag, -1); }

int CPPDDll::ppdGetResume(const char** html, const char** text, int flag)
{
    const auto f = fn<TlPpdGetResume>(e_ppdGetResume);
    return f ? f(html, text, flag) : 0;
}

int CPPDDll::ppdAbortAll(int flag) { return intCall(e_ppdAbortAll, flag, 0); }
int CPPDDll::ppdSetPpdOptions(int options) { return intCall(e_ppdSetPpdOptions, options, 0); }

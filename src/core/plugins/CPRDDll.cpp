/*
 * Wraps one driver library's optional exports behind typed call-throughs. The constructor loads
 * the library and looks up each entry by name. Each call-through then fetches its entry through
 * fn, casts it to the entry's function type and calls it, or returns a fixed default when the
 * entry is missing. Text the driver writes into a caller's buffer is cut at the buffer's size
 * after the call. The destructor forgets every entry before it unloads the library.
 */
#include "CPRDDll.h"

#include <utility>

namespace {

// Built from the same entry list as the Entry enum, so index e always holds the exported name of
// entry e.
const char* const kEntNmes[] = {
#define TL_PRD_NAME(name) #name,
    TL_PRD_ENTRY_POINTS(TL_PRD_NAME)
#undef TL_PRD_NAME
};
// Keeps the names and the enum the same length, so the lookup loop in the constructor cannot index
// past the table.
static_assert(std::size(kEntNmes) == CPRDDll::kEntryCnt);

// A driver may fill a buffer to its end without a terminator.
void trm(char* buffer, int size)
{
    // The terminator overwrites the last byte, so text that fills all `size` bytes loses its final
    // character. A null buffer or a size of zero or less is left untouched.
    if (buffer && size > 0) buffer[size - 1] = '\0';
}

}  // namespace

CPRDDll::CPRDDll(QString path) : m_sPth(std::move(path))
{
    // When the load fails, m_ents keeps its zero initialisation, so every call-through returns its
    // default.
    if (!m_lib.loadFile(m_sPth)) return;
    // An export the library lacks gives a null entry, which HsEnt reports and the call-throughs
    // skip.
    for (int e = 0; e < kEntryCnt; ++e) m_ents[static_cast<std::size_t>(e)] = m_lib.symbol(kEntNmes[e]);
}

CPRDDll::~CPRDDll()
{
    // Cleared before the unload, so the object never holds an address inside a library that is no
    // longer mapped.
    m_ents.fill(nullptr);
    m_lib.unload();
}

// An out-of-range value gives an empty name rather than reading past kEntNmes.
const char* CPRDDll::EntNme(Entry e) { return (e >= 0 && e < kEntryCnt) ? kEntNmes[e] : ""; }

int CPRDDll::GetData(int item, char* buffer, int size)
{
    // A missing GetData answers -1, where most other call-throughs answer 0.
    const auto f = fn<TlPrdGetData>(e_GetData);
    if (!f) return -1;
    const int r = f(item, buffer, size);
    trm(buffer, size);
    return r;
}

int CPRDDll::SetAllData(const TlPrdFldEnt* entries, int count)
{
    const auto f = fn<TlPrdSetAllData>(e_SetAllData);
    return f ? f(entries, count) : 0;
}

int CPRDDll::Start(int flag)
{
    const auto f = fn<TlPrdStart>(e_Start);
    return f ? f(flag) : 0;
}

int CPRDDll::TxEnd()
{
    const auto f = fn<TlPrdNoArg>(e_TxEnd);
    return f ? f() : 0;
}

int CPRDDll::DoSetupEx(const char* appName, int flag)
{
    // The extended entry wins. DoSetup without arguments is the fallback, and -1 means neither
    // entry exists.
    if (const auto f = fn<TlPrdDoSetupEx>(e_DoSetupEx)) return f(appName, flag);
    if (const auto f = fn<TlPrdNoArg>(e_DoSetup)) return f();
    return -1;
}

int CPRDDll::SetQueryEx(const char* appName, int flag)
{
    if (const auto f = fn<TlPrdSetQueryEx>(e_SetQueryEx)) return f(appName, flag);
    // Start itself answers 0 when Start is also missing, so a driver with neither entry gives 0.
    return Start(0);
}

int CPRDDll::IsAppActive()
{
    const auto f = fn<TlPrdNoArg>(e_IsAppActive);
    return f ? f() : 0;
}

int CPRDDll::RunApp()
{
    const auto f = fn<TlPrdNoArg>(e_RunApp);
    return f ? f() : 0;
}

int CPRDDll::BringAppToFront()
{
    const auto f = fn<TlPrdNoArg>(e_BringAppToFront);
    return f ? f() : 0;
}

int CPRDDll::CreateNewRecord()
{
    const auto f = fn<TlPrdNoArg>(e_CreateNewRecord);
    return f ? f() : 0;
}

int CPRDDll::UpdateNewRecord()
{
    const auto f = fn<TlPrdNoArg>(e_UpdateNewRecord);
    return f ? f() : 0;
}

int CPRDDll::GetLinkName(char* buffer)
{
    const auto f = fn<TlPrdGetLinkName>(e_GetLinkName);
    if (!f) return 0;
    const int r = f(buffer);
    // The size is fixed, so the caller's buffer must hold TL_DRV_TEXT_SIZE bytes.
    trm(buffer, TL_DRV_TEXT_SIZE);
    return r;
}

int CPRDDll::IsSource()
{
    const auto f = fn<TlPrdNoArg>(e_IsSource);
    return f ? f() : 0;
}

int CPRDDll::IsDestination()
{
    const auto f = fn<TlPrdNoArg>(e_IsDestination);
    return f ? f() : 0;
}

int CPRDDll::IsInstalled()
{
    const auto f = fn<TlPrdNoArg>(e_IsInstalled);
    return f ? f() : 0;
}

int CPRDDll::GetInfo(int type, char* buffer, int size)
{
    const auto f = fn<TlPrdGetInfo>(e_GetInfo);
    if (!f) return 0;
    const int r = f(type, buffer, size);
    trm(buffer, size);
    return r;
}

int CPRDDll::getTagDetails(int capId, char* buffer, int size)
{
    const auto f = fn<TlPrdGetTagDetails>(e_getTagDetails);
    if (!f) return 0;
    const int r = f(capId, buffer, size);
    trm(buffer, size);
    return r;
}

int CPRDDll::GetCapability()
{
    const auto f = fn<TlPrdNoArg>(e_GetCapability);
    return f ? f() : 0;
}

int CPRDDll::SetNotes(const char* text, int length)
{
    const auto f = fn<TlPrdSetText>(e_SetNotes);
    return f ? f(text, length) : 0;
}

int CPRDDll::SetAttachment(const char* path, int length)
{
    const auto f = fn<TlPrdSetText>(e_SetAttachment);
    return f ? f(path, length) : 0;
}

int CPRDDll::GetTemplateMenu(int position, char* buffer, int size)
{
    const auto f = fn<TlPrdGetTemplateMenu>(e_GetTemplateMenu);
    if (!f) return 0;
    const int r = f(position, buffer, size);
    trm(buffer, size);
    return r;
}

int CPRDDll::GetCapabilityEx()
{
    const auto f = fn<TlPrdNoArg>(e_GetCapabilityEx);
    return f ? f() : 0;
}

int CPRDDll::nvCapUnInitializeHeldPRD(int flag)
{
    const auto f = fn<TlPrdIntArg>(e_nvCapUnInitializeHeldPRD);
    return f ? f(flag) : 0;
}

int CPRDDll::nvCapSetActivity(const char* appName, int flag)
{
    const auto f = fn<TlPrdSetActivity>(e_nvCapSetActivity);
    return f ? f(appName, flag) : 0;
}

int CPRDDll::nvGetPRDSupportOptions(int flag)
{
    const auto f = fn<TlPrdIntArg>(e_nvGetPRDSupportOptions);
    return f ? f(flag) : 0;
}

int CPRDDll::nvSetExeInfo(const TlPrdExeInfo* info, int flag)
{
    const auto f = fn<TlPrdSetExeInfo>(e_nvSetExeInfo);
    // With nvSetParentHwnd, one of only two call-throughs other than GetData and DoSetupEx whose
    // missing entry answers -1.
    return f ? f(info, flag) : -1;
}

int CPRDDll::nvSetParentHwnd(TlDrvWnd window, int flag)
{
    const auto f = fn<TlPrdSetParentHwnd>(e_nvSetParentHwnd);
    return f ? f(window, flag) : -1;
}

int CPRDDll::nvShSetAction(int action, const char* appName, int flag)
{
    const auto f = fn<TlPrdShSetAction>(e_nvShSetAction);
    return f ? f(action, appName, flag) : 0;
}

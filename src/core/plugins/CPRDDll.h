#pragma once
// The entry-point table of one destination product driver library. Every entry is optional:
// a missing one makes its call-through answer the documented default. Buffers a driver
// fills are terminated at their size after the call.
#include "DrvApi.h"

#include "platform/DynLib.h"

#include <QString>
#include <array>

class CPRDDll {
public:
    enum Entry : int {
#define TL_PRD_ENUM(name) e_##name,
        TL_PRD_ENTRY_POINTS(TL_PRD_ENUM)
#undef TL_PRD_ENUM
        kEntryCnt
    };

    // Loads the library and looks up every entry; a library that cannot be loaded leaves
    // every entry empty.
    explicit CPRDDll(QString path);
    virtual ~CPRDDll();
    CPRDDll(const CPRDDll&) = delete;
    CPRDDll& operator=(const CPRDDll&) = delete;

    const QString& GtPth() const { return m_sPth; }
    bool IsLdd() const { return m_lib.isLoaded(); }
    bool HsEnt(Entry e) const { return m_ents[e] != nullptr; }
    static const char* EntNme(Entry e);

    int GetData(int item, char* buffer, int size);
    int SetAllData(const TlPrdFldEnt* entries, int count);
    int Start(int flag);
    int TxEnd();
    // DoSetup () when the driver has no DoSetupEx; -1 when it has neither.
    int DoSetupEx(const char* appName, int flag);
    // Start (0) when the driver has no SetQueryEx.
    int SetQueryEx(const char* appName, int flag);
    int IsAppActive();
    int RunApp();
    int BringAppToFront();
    int CreateNewRecord();
    int UpdateNewRecord();
    // buffer holds TL_DRV_TEXT_SIZE bytes.
    int GetLinkName(char* buffer);
    int IsSource();
    int IsDestination();
    int IsInstalled();
    int GetInfo(int type, char* buffer, int size);
    int getTagDetails(int capId, char* buffer, int size);
    int GetCapability();
    int SetNotes(const char* text, int length);
    int SetAttachment(const char* path, int length);
    int GetTemplateMenu(int position, char* buffer, int size);
    int GetCapabilityEx();
    int nvCapUnInitializeHeldPRD(int flag);
    int nvCapSetActivity(const char* appName, int flag);
    int nvGetPRDSupportOptions(int flag);
    int nvSetExeInfo(const TlPrdExeInfo* info, int flag);
    int nvSetParentHwnd(TlDrvWnd window, int flag);
    int nvShSetAction(int action, const char* appName, int flag);

private:
    template <class F>
    F fn(Entry e) const { return reinterpret_cast<F>(m_ents[e]); }

    QString m_sPth;
    std::array<void*, kEntryCnt> m_ents{};
    DynLib m_lib;
};

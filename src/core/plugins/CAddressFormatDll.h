#pragma once
// Entry-point table of the address-format library "AddressFormat.dll", loaded from the program
// folder for the life of the business logic. Each call-through answers 0 when its entry is missing.
#include "AddressFormat/AddressFormat.h"
#include "platform/DynLib.h"

// The twelve entries in lookup order; the last six are looked up and never called.
struct CAddrFmtFns {
    FrInitFn FrInit = nullptr;
    FrGetPageFn FrGetPage = nullptr;
    FrFormatFieldFn FrFormatField = nullptr;
    FrFormatEmailFn FrFormatEmail = nullptr;
    void* FrFormatCompany = nullptr;
    FrSetCallModeFn FrSetCallMode = nullptr;
    FrFreePageFn FrFreePage = nullptr;
    void* FrSetDirectory = nullptr;
    void* FrSetFunctionPtr = nullptr;
    void* FrEndParse = nullptr;
    void* FrSetPhoneSetting = nullptr;
    void* FrStartParse = nullptr;
};

class CAddressFormatDll {
public:
    static constexpr int kBufSz = AFM_BUF_SIZE;

    CAddressFormatDll();  // loads the library; without it every entry stays null
    explicit CAddressFormatDll(const CAddrFmtFns& fns);  // tests
    virtual ~CAddressFormatDll();
    CAddressFormatDll(const CAddressFormatDll&) = delete;
    CAddressFormatDll& operator=(const CAddressFormatDll&) = delete;

    bool IsLdd() const { return m_lib.isLoaded(); }
    const CAddrFmtFns& GtFns() const { return m_fns; }

    int FrInit(int rsv);
    // *page receives the library's options page (owned by the library) when it has one.
    int FrGetPage(void** page, int rsv);
    int FrSetCallMode(int mode, int rsv);
    int FrFreePage(void** page, int rsv);
    int FrFormatField(int fldId, char* buf, int size, int rsv = 0);
    int FrFormatEmail(int fldId, char* eml, const char* frstNme, const char* lstNme, int size, int rsv = 0);

private:
    DynLib m_lib;
    CAddrFmtFns m_fns;
};

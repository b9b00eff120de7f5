#pragma once
// Entry-point table of the phone library "PhoneParserEx.dll", held by the snippet builder for
// its lifetime. The program makes no call through it; a missing library leaves every entry null.
#include "PhoneParserEx/PhoneParserEx.h"
#include "platform/DynLib.h"

struct CPhnPrsrFns {
    PhParsePhoneFn phParsePhone = nullptr;
    PhParsePhoneWrtStateFn phParsePhoneWrtState = nullptr;
    PhSetDefaultCountryFn phSetDefaultCountry = nullptr;
    PhExtractExtnFn phExtractExtn = nullptr;
    PhFormatPhoneNumberFn phFormatPhoneNumber = nullptr;
};

class CPhoneParserDll {
public:
    CPhoneParserDll();  // loads the library from the program folder
    explicit CPhoneParserDll(const CPhnPrsrFns& fns);  // tests
    virtual ~CPhoneParserDll();
    CPhoneParserDll(const CPhoneParserDll&) = delete;
    CPhoneParserDll& operator=(const CPhoneParserDll&) = delete;

    bool IsLdd() const { return m_lib.isLoaded(); }
    const CPhnPrsrFns& GtFns() const { return m_fns; }

private:
    DynLib m_lib;
    CPhnPrsrFns m_fns;
};

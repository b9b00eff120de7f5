/*
 * Loads the phone library by bare file name and looks up five exports by name. A missing export
 * leaves its entry null.
 */
#include "CPhoneParserDll.h"

CPhoneParserDll::CPhoneParserDll()
{
    if (!m_lib.load(QStringLiteral("PhoneParserEx.dll"))) return;
    m_fns.phParsePhone = m_lib.function<PhParsePhoneFn>("phParsePhone");
    m_fns.phParsePhoneWrtState = m_lib.function<PhParsePhoneWrtStateFn>("phParsePhoneWrtState");
    m_fns.phSetDefaultCountry = m_lib.function<PhSetDefaultCountryFn>("phSetDefaultCountry");
    m_fns.phExtractExtn = m_lib.function<PhExtractExtnFn>("phExtractExtn");
    m_fns.phFormatPhoneNumber = m_lib.function<PhFormatPhoneNumberFn>("phFormatPhoneNumber");
}

// Copies a given table without loading anything, so IsLdd answers false.
CPhoneParserDll::CPhoneParserDll(const CPhnPrsrFns& fns) : m_fns(fns) {}

CPhoneParserDll::~CPhoneParserDll()
{
    // The table is cleared before the unload, so no pointer into the released library remains.
    m_fns = {};
    m_lib.unload();
}

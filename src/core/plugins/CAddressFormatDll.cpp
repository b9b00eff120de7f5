/*
 * Wraps a dynamically loaded library: the default constructor loads it and looks up twelve entries
 * by name, six typed and six as raw symbols, while the other constructor takes a ready table and
 * loads nothing. Each call-through forwards its arguments unchanged and returns 0 when its entry
 * is null.
 */
#include "CAddressFormatDll.h"

CAddressFormatDll::CAddressFormatDll()
{
    // A failed load returns with every entry still null, so each call-through answers 0.
    if (!m_lib.load(QStringLiteral("AddressFormat.dll"))) return;
    m_fns.FrInit = m_lib.function<FrInitFn>("FrInit");
    m_fns.FrGetPage = m_lib.function<FrGetPageFn>("FrGetPage");
    m_fns.FrFormatField = m_lib.function<FrFormatFieldFn>("FrFormatField");
    m_fns.FrFormatEmail = m_lib.function<FrFormatEmailFn>("FrFormatEmail");
    m_fns.FrFormatCompany = m_lib.symbol("FrFormatCompany");
    m_fns.FrSetCallMode = m_lib.function<FrSetCallModeFn>("FrSetCallMode");
    m_fns.FrFreePage = m_lib.function<FrFreePageFn>("FrFreePage");
    m_fns.FrSetDirectory = m_lib.symbol("FrSetDirectory");
    m_fns.FrSetFunctionPtr = m_lib.symbol("FrSetFunctionPtr");
    m_fns.FrEndParse = m_lib.symbol("FrEndParse");
    m_fns.FrSetPhoneSetting = m_lib.symbol("FrSetPhoneSetting");
    m_fns.FrStartParse = m_lib.symbol("FrStartParse");
}

CAddressFormatDll::CAddressFormatDll(const CAddrFmtFns& fns) : m_fns(fns) {}

CAddressFormatDll::~CAddressFormatDll()
{
    // The table is cleared before the library its entries point into is unloaded.
    m_fns = {};
    m_lib.unload();
}

int CAddressFormatDll::FrInit(int rsv) { return m_fns.FrInit ? m_fns.FrInit(rsv) : 0; }

int CAddressFormatDll::FrGetPage(void** page, int rsv) { return m_fns.FrGetPage ? m_fns.FrGetPage(page, rsv) : 0; }

int CAddressFormatDll::FrSetCallMode(int mode, int rsv)
{
    return m_fns.FrSetCallMode ? m_fns.FrSetCallMode(mode, rsv) : 0;
}

int CAddressFormatDll::FrFreePage(void** page, int rsv) { return m_fns.FrFreePage ? m_fns.FrFreePage(page, rsv) : 0; }

int CAddressFormatDll::FrFormatField(int fldId, char* buf, int size, int rsv)
{
    return m_fns.FrFormatField ? m_fns.FrFormatField(fldId, buf, size, rsv) : 0;
}

int CAddressFormatDll::FrFormatEmail(int fldId, char* eml, const char* frstNme, const char* lstNme, int size, int rsv)
{
    return m_fns.FrFormatEmail ? m_fns.FrFormatEmail(fldId, eml, frstNme, lstNme, size, rsv) : 0;
}

#include "CResParserDll.h"

bool CResParserDll::LdLib(const QString& name)
{
    FreeLib();
    if (!m_lib.load(name)) return false;
    m_tbl.prsFl = m_lib.functionAt<ZrdPrsFlFn>(1);
    m_tbl.prsEml = m_lib.functionAt<ZrdPrsEmlFn>(2);
    m_tbl.rsrvd3 = m_lib.functionAt<ZrdRsrvdFn>(3);
    m_tbl.rsrvd4 = m_lib.functionAt<ZrdRsrvdFn>(4);
    m_tbl.rsrvd5 = m_lib.functionAt<ZrdRsrvdFn>(5);
    m_tbl.gtFld = m_lib.functionAt<ZrdGtFldFn>(6);
    m_tbl.isRsmFl = m_lib.functionAt<ZrdIsRsmFlFn>(7);
    m_tbl.prsTxt = m_lib.functionAt<ZrdPrsTxtFn>(8);
    m_tbl.isRsmTxt = m_lib.functionAt<ZrdIsRsmTxtFn>(9);
    m_tbl.stTxt = m_lib.functionAt<ZrdStTxtFn>(10);
    return true;
}

void CResParserDll::FreeLib()
{
    m_tbl = Tbl{};
    m_lib.unload();
    m_injected = false;
}

void CResParserDll::StTbl(const Tbl& tbl)
{
    FreeLib();
    m_tbl = tbl;
    m_injected = true;
}

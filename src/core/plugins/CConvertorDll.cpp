#include "CConvertorDll.h"

bool CConvertorDll::LdLib(const QString& name)
{
    FreeLib();
    if (!m_lib.load(name)) return false;
    m_tbl.init = m_lib.functionAt<VzdInitFn>(1);
    m_tbl.vrsn = m_lib.functionAt<VzdVrsnFn>(2);
    m_tbl.cnvrt = m_lib.functionAt<VzdCnvrtFn>(3);
    m_tbl.term = m_lib.functionAt<VzdTermFn>(4);
    m_tbl.stTmpPth = m_lib.functionAt<VzdStTmpPthFn>(5);
    return true;
}

void CConvertorDll::FreeLib()
{
    m_tbl = Tbl{};
    m_lib.unload();
    m_injected = false;
}

void CConvertorDll::StTbl(const Tbl& tbl)
{
    FreeLib();
    m_tbl = tbl;
    m_injected = true;
}

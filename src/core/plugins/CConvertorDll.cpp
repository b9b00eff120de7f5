/*
 * Fills the converter table by looking up ordinals 1 to 5 of the named library through the base
 * loader LdWith.
 */
#include "CConvertorDll.h"

bool CConvertorDll::LdLib(const QString& name)
{
    return LdWith(name, [](const DynLib& lib, Tbl& t) {
        t.init = lib.functionAt<VzdInitFn>(1);
        t.vrsn = lib.functionAt<VzdVrsnFn>(2);
        t.cnvrt = lib.functionAt<VzdCnvrtFn>(3);
        t.term = lib.functionAt<VzdTermFn>(4);
        t.stTmpPth = lib.functionAt<VzdStTmpPthFn>(5);
    });
}

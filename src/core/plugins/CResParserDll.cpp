/*
 * Fills the resume-parser table from exports looked up by ordinal, one through ten, inside LdWith.
 */
#include "CResParserDll.h"

bool CResParserDll::LdLib(const QString& name)
{
    return LdWith(name, [](const DynLib& lib, Tbl& t) {
        // Each ordinal goes to the field of the matching type; an ordinal the library lacks leaves
        // that field null.
        t.prsFl = lib.functionAt<ZrdPrsFlFn>(1);
        t.prsEml = lib.functionAt<ZrdPrsEmlFn>(2);
        t.rsrvd3 = lib.functionAt<ZrdRsrvdFn>(3);
        t.rsrvd4 = lib.functionAt<ZrdRsrvdFn>(4);
        t.rsrvd5 = lib.functionAt<ZrdRsrvdFn>(5);
        t.gtFld = lib.functionAt<ZrdGtFldFn>(6);
        t.isRsmFl = lib.functionAt<ZrdIsRsmFlFn>(7);
        t.prsTxt = lib.functionAt<ZrdPrsTxtFn>(8);
        t.isRsmTxt = lib.functionAt<ZrdIsRsmTxtFn>(9);
        t.stTxt = lib.functionAt<ZrdStTxtFn>(10);
    });
}

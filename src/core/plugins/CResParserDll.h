#pragma once
// The entry points of the resume-parser library, looked up by ordinal.
#include "ZaRizuruDudero/ZaRizuruDudero.h"
#include "CLibTbl.h"

#include <QString>

struct CResParserDllTbl {
    ZrdPrsFlFn prsFl = nullptr;        // ordinal 1
    ZrdPrsEmlFn prsEml = nullptr;      // ordinal 2
    ZrdRsrvdFn rsrvd3 = nullptr;       // ordinals 3, 4, 5: looked up, never called
    ZrdRsrvdFn rsrvd4 = nullptr;
    ZrdRsrvdFn rsrvd5 = nullptr;
    ZrdGtFldFn gtFld = nullptr;        // ordinal 6
    ZrdIsRsmFlFn isRsmFl = nullptr;    // ordinal 7
    ZrdPrsTxtFn prsTxt = nullptr;      // ordinal 8
    ZrdIsRsmTxtFn isRsmTxt = nullptr;  // ordinal 9
    ZrdStTxtFn stTxt = nullptr;        // ordinal 10
};

class CResParserDll : public CLibTbl<CResParserDllTbl> {
public:
    using Tbl = CResParserDllTbl;

    CResParserDll() = default;
    ~CResParserDll() override = default;

    // Loads the library from the program folder and looks up its entries; false leaves the
    // table cleared.
    bool LdLib(const QString& name);
};

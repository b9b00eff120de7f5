#pragma once
// The entry points of the resume-parser library, looked up by ordinal.
#include "ZaRizuruDudero/ZaRizuruDudero.h"
#include "platform/DynLib.h"

#include <QString>

class CResParserDll {
public:
    struct Tbl {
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

    CResParserDll() = default;
    virtual ~CResParserDll() = default;

    // Loads the library from the program folder and looks up its entries; false leaves the
    // table cleared.
    bool LdLib(const QString& name);
    void FreeLib();
    bool IsLdd() const { return m_lib.isLoaded() || m_injected; }
    const Tbl& GtTbl() const { return m_tbl; }

protected:
    void StTbl(const Tbl& tbl);

    Tbl m_tbl;

private:
    DynLib m_lib;
    bool m_injected = false;
};

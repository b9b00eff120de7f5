#pragma once
// The entry points of the converter library, looked up by ordinal.
#include "VeZudidedir/VeZudidedir.h"
#include "CLibTbl.h"

#include <QString>

struct CConvertorDllTbl {
    VzdInitFn init = nullptr;          // ordinal 1
    VzdVrsnFn vrsn = nullptr;          // ordinal 2 (looked up, never called)
    VzdCnvrtFn cnvrt = nullptr;        // ordinal 3
    VzdTermFn term = nullptr;          // ordinal 4
    VzdStTmpPthFn stTmpPth = nullptr;  // ordinal 5
};

class CConvertorDll : public CLibTbl<CConvertorDllTbl> {
public:
    using Tbl = CConvertorDllTbl;

    CConvertorDll() = default;
    ~CConvertorDll() override = default;

    // Loads the library from the program folder and looks up its entries; false leaves the
    // table cleared.
    bool LdLib(const QString& name);
};

#pragma once
// The entry points of the converter library, looked up by ordinal.
#include "VeZudidedir/VeZudidedir.h"
#include "platform/DynLib.h"

#include <QString>

class CConvertorDll {
public:
    struct Tbl {
        VzdInitFn init = nullptr;          // ordinal 1
        VzdVrsnFn vrsn = nullptr;          // ordinal 2 (looked up, never called)
        VzdCnvrtFn cnvrt = nullptr;        // ordinal 3
        VzdTermFn term = nullptr;          // ordinal 4
        VzdStTmpPthFn stTmpPth = nullptr;  // ordinal 5
    };

    CConvertorDll() = default;
    virtual ~CConvertorDll() = default;

    // Loads the library from the program folder and looks up its entries; false leaves the
    // table cleared.
    bool LdLib(const QString& name);
    // Drops the library and clears the table.
    void FreeLib();
    bool IsLdd() const { return m_lib.isLoaded() || m_injected; }
    const Tbl& GtTbl() const { return m_tbl; }

protected:
    // A table given by the caller in place of a library file.
    void StTbl(const Tbl& tbl);

    Tbl m_tbl;

private:
    DynLib m_lib;
    bool m_injected = false;
};

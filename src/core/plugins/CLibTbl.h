#pragma once
// The entry-point table of one of our libraries: filled from the library file in the program
// folder, or handed in whole by a test in place of a file. Clearing the table with the
// library means nothing can call into a library that is gone.
#include "platform/DynLib.h"

#include <QString>

template <class Tbl>
class CLibTbl {
public:
    virtual ~CLibTbl() = default;

    bool IsLdd() const { return m_lib.isLoaded() || m_injected; }
    const Tbl& GtTbl() const { return m_tbl; }

    // Drops the library and clears the table.
    void FreeLib()
    {
        m_tbl = Tbl{};
        m_lib.unload();
        m_injected = false;
    }

protected:
    // Loads the library and has fill(lib, table) look up the entries; false leaves the table clear.
    template <class Fill>
    bool LdWith(const QString& name, Fill&& fill)
    {
        FreeLib();
        if (!m_lib.load(name)) return false;
        fill(m_lib, m_tbl);
        return true;
    }

    // A table given by the caller in place of a library file.
    void StTbl(const Tbl& tbl)
    {
        FreeLib();
        m_tbl = tbl;
        m_injected = true;
    }

    Tbl m_tbl;

private:
    DynLib m_lib;
    bool m_injected = false;
};

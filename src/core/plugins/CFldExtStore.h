#pragma once
// The field-extraction store (type 0). Its library is bound when the program loads; no part
// of the program asks the factory for this store, so its field calls never run in the
// program, but they keep the library's contract.
#include "CStore.h"
#include "Fieldex/Fieldex.h"

#include <array>

class CFldExtStore : public CStore {
public:
    // Entries by ordinal: two-argument ones in fn2, three-argument ones in fn3.
    struct Tbl {
        std::array<FldxFn2, 75> fn2{};
        std::array<FldxFn3, 75> fn3{};
    };

    // Binds the entries of the library the program was linked with.
    CFldExtStore();
    explicit CFldExtStore(const Tbl& tbl);

    int Init() override { return 1; }
    int Term() override { return 1; }
    // -1 for a type above 19; 1 otherwise, with at most size bytes of the field copied into
    // buf, always terminated.
    int GtFld(int fldTyp, char* buf, int size) override;

    const Tbl& GtTbl() const { return m_tbl; }

private:
    Tbl m_tbl;
};

#pragma once
// The converter store (type 2): documents to text, rich text or HTML files.
#include "CConvertorDll.h"
#include "CStore.h"

#include <optional>

class CConvertorStore : public CStore, public CConvertorDll {
public:
    // Loads the library named (from the program folder) at once.
    explicit CConvertorStore(const QString& libNme);
    // Uses the given table in place of a library file.
    explicit CConvertorStore(const Tbl& tbl);
    ~CConvertorStore() override;

    int Init() override;
    int Term() override;
    int GtFld(int fldTyp, char* buf, int size) override;

    // Converts source into target (format by target's extension): the converter's answer,
    // -1 without a convert entry.
    int Cnvrt(const QString& src, const QString& trgt);
    // Sets the companion path of the next conversion: -1 for an empty path or a missing
    // entry, else 1.
    int StTmpPth(const QString& pth, int mode);

private:
    QString m_libNme;
    std::optional<Tbl> m_injTbl;
};

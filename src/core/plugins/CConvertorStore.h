#pragma once
// The converter store (type 2): documents to text, rich text or HTML files.
#include "CConvertorDll.h"
#include "CStore.h"

#include <mutex>
#include <optional>

class CConvertorStore : public CStore, public CConvertorDll {
public:
    static constexpr int kCmpnPlnMd = 2;  // companion mode: the plain text of an HTML source
    // Loads the library named (from the program folder) at once.
    explicit CConvertorStore(const QString& libNme);
    // Uses the given table in place of a library file.
    explicit CConvertorStore(const Tbl& tbl);
    ~CConvertorStore() override;

    int Init() override;
    int Term() override;
    int GtFld(int fldTyp, char* buf, int size) override;

    // Converts source into target (format by target's extension), with no companion file:
    // the converter's answer, -1 without a convert entry.
    int Cnvrt(const QString& src, const QString& trgt);
    // Sets the companion path and converts, as one step: the library keeps one companion
    // path for whichever conversion comes next, so the worker's HTML record and a window's
    // conversion (Transfer, Original View) must not come between each other's two calls.
    // cmpn: where an HTML source's plain text goes (mode 2), empty for none. The converter's
    // answer, -1 without a convert entry.
    int CnvrtWthCmpn(const QString& src, const QString& trgt, const QString& cmpn, int mode);
    // Sets the companion path of the next conversion: -1 for an empty path or a missing
    // entry, else 1. Whoever converts next takes it: prefer CnvrtWthCmpn.
    int StTmpPth(const QString& pth, int mode);

private:
    std::mutex m_CnvMtx;  // one conversion, with its companion path, at a time
    QString m_libNme;
    std::optional<Tbl> m_injTbl;
};

#pragma once
// The converter store (type 2): documents to text, rich text or HTML files.
#include "CConvertorDll.h"
#include "CStore.h"

#include <mutex>
#include <optional>

class CConvertorStore : public CStore, public CConvertorDll {
public:
    // The companion mode: the plain text of an HTML source.
    static constexpr int kPlnCmpnMd = 2;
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
    // Sets the companion path of the next conversion: -1 for an empty path or a missing
    // entry, else 1. Whoever converts next takes it: prefer CnvrtWthTmpPth.
    int StTmpPth(const QString& pth, int mode);
    // The companion path (an empty one clears it) and the conversion as one step under the
    // store's lock: the library keeps the path for whichever conversion comes next, so a
    // conversion of another thread in between would take it (and an HTML resume's plain text
    // would be lost). Paths cross as the file system's bytes. The converter's answer, -1
    // without a convert entry.
    int CnvrtWthTmpPth(const QString& src, const QString& trgt, const QString& tmpPth, int mode);

private:
    std::mutex m_CnvMtx;  // one conversion, with its companion path, at a time
    QString m_libNme;
    std::optional<Tbl> m_injTbl;
};

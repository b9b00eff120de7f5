#pragma once
// The resume-parser store (type 1): tells resumes from other texts and extracts contact
// fields. Every call answers -1 when its entry is missing.
#include "CResParserDll.h"
#include "CStore.h"

#include <optional>

class CResParserStore : public CStore, public CResParserDll {
public:
    // The answer of the two resume tests for a resume.
    static constexpr int RSM_YES = 2;

    explicit CResParserStore(const QString& libNme);
    explicit CResParserStore(const Tbl& tbl);
    ~CResParserStore() override;

    int Init() override;
    int Term() override;
    // Maps the program's field type to the parser's selector and reads that field: 1, or -1
    // for a type above 19. buf is always terminated.
    int GtFld(int fldTyp, char* buf, int size) override;

    int IsRsmFl(const QString& pth, int flKnd);
    // text: the record's Windows-1252 text (null is taken as empty).
    int IsRsmTxt(const char* text, int flKnd);
    // Hands over a text and its length (cut to the text's own length).
    int StTxt(const QString& text, int len);
    int PrsFl(const QString& pth, int mode);
    // first and second are paths (the source and its converted text), third the subject.
    int PrsEml(const QString& first, const QString& second, const QString& third, int kndA, int kndB,
               const QString& extra);
    int PrsTxt(const char* text, int mode);

    // The parser's selector for a field type; -1 for none (no call).
    static int GtSlctr(int fldTyp);

private:
    QString m_libNme;
    std::optional<Tbl> m_injTbl;
};

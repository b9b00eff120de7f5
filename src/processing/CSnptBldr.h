#pragma once
// The preview's page document and the builder of the Snippet View and Text View pages. Both
// belong to the preview; the business logic keeps one counted reference to the document and
// owns the builder, which the preview hands over when the business logic is made.
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>

// The page the preview shows, as the snippet builder writes into it.
class CPrvwDoc {
public:
    virtual ~CPrvwDoc() = default;
};
using CPrvwDocPtr = std::shared_ptr<CPrvwDoc>;

// Contact fields of a row by destination field id, for the contact block of the pages.
using CFrmDtaMap = QMap<int, QString>;
// Highlight colour (0x00BBGGRR) of each keyword with hits.
using CKwdClrMap = QMap<QString, std::uint32_t>;

class CSnptBldr {
public:
    virtual ~CSnptBldr() = default;
    // -1 for none; otherwise keeps the document (dropping the one kept before) and 1.
    virtual int StHtmlDoc(CPrvwDocPtr doc) = 0;
    virtual void StOutPth(const QString& pth) = 0;
    // Write the pages to the kept path through the kept document; the answer goes back to
    // the preview unchanged.
    virtual int BldSnptVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b) = 0;
    virtual int BldTxtVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b) = 0;
};

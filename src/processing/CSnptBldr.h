#pragma once
// The preview's page document and the builder of the Snippet View and Text View pages. Both
// belong to the preview; the business logic keeps one counted reference to the document and
// owns the builder, which the application object makes and hands over when the business logic
// is made.
#include "platform/BucketOrderMap.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The page the preview shows, as the snippet builder changes it in place after a More, MorePara
// or Less step. Ids, HTML and values are Windows-1252 bytes, as the builder makes them. The
// changes reach the page asynchronously, in the order given; each answers 1 once queued, -1 for
// an empty id (or attribute name) or when the page is gone. An element that is not there is
// left alone.
class CPrvwDoc {
public:
    virtual ~CPrvwDoc() = default;
    // The element's content emptied.
    virtual int ClrElmt(const QByteArray& id) = 0;
    virtual int StElmtInnrHtml(const QByteArray& id, const QByteArray& html) = 0;
    // The content set only while the element is empty.
    virtual int StElmtInnrHtmlIfEmpt(const QByteArray& id, const QByteArray& html) = 0;
    // An attribute set (an input's "value" is its current value).
    virtual int StElmtAttr(const QByteArray& id, const QByteArray& nme, const QByteArray& val) = 0;
};
using CPrvwDocPtr = std::shared_ptr<CPrvwDoc>;

// Contact fields of a row by destination field id, for the contact block of the pages.
using CFrmDtaMap = QMap<int, QString>;
// Highlight colour (0x00BBGGRR) of each keyword with hits, keyed by its Windows-1252 bytes. It
// walks in the order that decides which keyword wins a position two keywords share.
using CKwdClrMap = BucketOrderMap<std::string, std::uint32_t>;

// The snippet builder as the business logic drives it.
class CSnptBldrSvc {
public:
    virtual ~CSnptBldrSvc() = default;
    // -1 for none (the document kept before is dropped); otherwise keeps the document
    // (dropping the one kept before) and 1.
    virtual int StHtmlDoc(CPrvwDocPtr doc) = 0;
    virtual void StOutPth(const QString& pth) = 0;
    // Write the pages to the kept path through the kept document; the answer goes back to
    // the preview unchanged: 1, -1 for an empty text or a page that could not be written.
    virtual int BldSnptVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b) = 0;
    virtual int BldTxtVw(const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b) = 0;
    // The page of the sentences holding one keyword, from what the last build left; 1 or -1.
    virtual int BldKwdSnpt(const QString& kwd) = 0;
    // The link steps of a snippet page on line n, the live page changed through the kept
    // document; 1, or -1 when nothing changed.
    virtual int ShMoreSnt(int n) = 0;
    virtual int ShMorePara(int n) = 0;
    virtual int ShLessSnt(int n) = 0;
};

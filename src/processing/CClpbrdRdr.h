#pragma once
// Reads the clipboard as plain text, HTML, rich text or a list of files. The data are kept as
// text only: nothing read here is ever run or shown as a page.
#include "platform/Desktop.h"

#include <QStringList>

class CClpbrdRdr {
public:
    static constexpr const char* kRtfFmt = "Rich Text Format";
    static constexpr const char* kHtmlFmt = "HTML Format";

    // Holds the clipboard when the desktop offers one.
    explicit CClpbrdRdr(Desktop& dsk);
    virtual ~CClpbrdRdr() { ClsClpbrd(); }
    CClpbrdRdr(const CClpbrdRdr&) = delete;
    CClpbrdRdr& operator=(const CClpbrdRdr&) = delete;

    // The data up to the first zero byte; "" when the reader does not hold the clipboard or
    // the format is absent.
    QString GtTxt();
    QString GtHtml();
    QString GtRtf();
    // The local files of a copied file list (text/uri-list or the file managers' own form).
    QStringList GtFls();
    void ClsClpbrd() { m_bOpn = 0; }
    int IsOpn() const { return m_bOpn; }

private:
    // The first format of the list the clipboard offers, its data.
    QByteArray GtFrst(std::initializer_list<const char*> fmts);

    Desktop& m_dsk;
    QStringList m_fmts;
    int m_bOpn = 0;
};

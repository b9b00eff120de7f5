#pragma once
// The grab-data record of the main window: the page another program handed over (its HTML,
// plain text, the title and handle of the window it came from), read from a small tagged
// text file, and the checks that file must pass before it is read.
#include "platform/Desktop.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class CGrbDta {
public:
    CGrbDta() = default;
    virtual ~CGrbDta();
    CGrbDta(const CGrbDta&) = delete;
    CGrbDta& operator=(const CGrbDta&) = delete;

    QString GtHtmlTxt() const { return m_HtmlTxt; }
    QString GtPlnTxt() const { return m_PlnTxt; }
    QString GtWndTtl() const { return m_WndTtl; }
    void StHtmlTxt(const QString& t) { m_HtmlTxt = t; }
    void StPlnTxt(const QString& t) { m_PlnTxt = t; }
    void StWndTtl(const QString& t) { m_WndTtl = t; }
    // Every text empty, no buffer, handle 0.
    void Clr();

    // The window the page came from (set by the parser).
    std::int32_t m_hWnd = 0;

private:
    QString m_HtmlTxt;
    QString m_PlnTxt;
    QString m_WndTtl;
    QString m_Txt4;
    std::unique_ptr<QByteArray> m_pBuf;
};

namespace GrbDtaFl {
// Files larger than this are refused unread.
inline constexpr qint64 kMaxSz = 32 * 1024 * 1024;
inline constexpr const char* kDirNme = "TalentraPro HandOver";

// The folder other programs put grab-data files in: inside the user's private runtime folder,
// made with mode 0700 when missing; "" when no private folder can be had.
QString Dir();
// True for a bare file name: no separators, no "." or "..", no control characters.
bool IsBrNme(const QString& nme);
// Reads a grab-data file of the folder: opened without following a symbolic link, a regular
// file of this user no larger than the cap. "" on success, else why it was refused.
QString Rd(const QString& dir, const QString& nme, QByteArray& out);
}  // namespace GrbDtaFl

namespace GrbDtaFl {
// The text between the first start tag and the first end tag of txt (tags exact and
// case-sensitive, both searched from the beginning); "" when either is missing or the end
// comes first. 0 only for an empty text, else 1.
int GtTgTxt(const QString& txt, const QString& strt, const QString& end, QString& out);
// Fills the record from a file's text: each section that is there and not empty replaces its
// field; the handle reads as a decimal number (leading blanks, a sign, digits; 0 for none).
// Sections are read in file order, each after the one before, so tags inside the page's own
// text are content. 0 for an empty text, else 1.
int Prs(CGrbDta& dta, const QString& txt);
// The handle text as the C library's atoi reads it, kept within 32 bits.
std::int32_t RdHndl(const QString& txt);
}  // namespace GrbDtaFl

#pragma once
// Reader of one e-mail header block (lines "Name: value" ending in CR LF, continuation lines
// beginning with a tab): sender, recipients, subject, message id, a short normalised date,
// priority, and the private "WTL-EPNPerson:" line naming the e-mail driver that delivered it.
#include <QString>
#include <QStringList>

class CMailHdr {
public:
    CMailHdr() = default;
    explicit CMailHdr(const QString& text) : m_Txt(text) {}
    virtual ~CMailHdr() = default;

    void StTxt(const QString& text) { m_Txt = text; }

    QString GtFrm() const;
    QString GtSbj() const;
    QString GtMsgId() const;
    QString GtTo() const;
    QString GtCc() const;
    QString GtEpnPrsn() const;
    // The recipient block after "To:" with its continuation lines, CR LF removed.
    QString GtToBlk() const;
    // The date of the first Received line, else of the Date line, as "12 Dec 2006 10:11:12".
    QString GtDt() const;
    int IsHghPrty() const;

    // Value of a header field (name with its colon, any letter case) at the start of a line.
    QString GtFld(const QString& name) const;

    static QString NrmlzDt(const QString& date);
    static QString CutTrlngWrd(const QString& text);

    // The header with every "WTL-EPNPerson:" line (and its continuations) that came from
    // outside removed and the program's own line naming the driver appended.
    static QString StEpnPrsn(const QString& header, const QString& person);

private:
    QString m_Txt;
};

// Text between the first start marker and the first end marker (both searched from the
// beginning); the whole text when either is missing, "" when the end comes first.
QString GtStrBtwn(const QString& text, const QString& start, const QString& end);
// Every such text, each search going on behind the previous end marker; the count.
int GtAllStrBtwn(const QString& text, const QString& start, const QString& end, QStringList& out);

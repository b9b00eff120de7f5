#pragma once
// One message of a mail store: the mail header (or, for a resume that did not come by mail,
// its plain text), the body, the recruiter's notes and the attachment paths.
#include <QString>
#include <QStringList>

class CMlMsg {
public:
    CMlMsg() = default;
    virtual ~CMlMsg() = default;

    void Rst();

    void StHdr(const QString& text) { m_Hdr = text; }
    void StBdy(const QString& text) { m_Bdy = text; }
    void StNts(const QString& text) { m_Nts = text; }
    const QString& GtHdr() const { return m_Hdr; }
    const QString& GtBdy() const { return m_Bdy; }
    const QString& GtNts() const { return m_Nts; }

    // The first integer: the stored block length, set when the message is read from a store.
    int GtStrdLen() const { return m_nStrdLen; }
    void StStrdLen(int len) { m_nStrdLen = len; }
    // The second integer, kept in the store's index record; the third is never stored.
    int GtInt2() const { return m_nInt2; }
    void StInt2(int val) { m_nInt2 = val; }
    int GtInt3() const { return m_nInt3; }
    void StInt3(int val) { m_nInt3 = val; }

    const QStringList& GtAttchs() const { return m_Attchs; }
    void StAttchs(const QStringList& paths) { m_Attchs = paths; }
    void AdAttch(const QString& path) { m_Attchs.append(path); }

private:
    QString m_Hdr;
    QString m_Bdy;
    QString m_Nts;
    int m_nStrdLen = 0;
    int m_nInt2 = 0;
    int m_nInt3 = 0;
    QStringList m_Attchs;
};

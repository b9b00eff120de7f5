#pragma once
// The transfer data of one grid row handed to a destination product driver: field entries
// {cap id, byte length, text} over texts the wrapper owns, the add-activity flag, the notes
// and the attachment paths (the driver sends the first). The entries and texts stay valid
// for the wrapper's lifetime.
#include "DrvApi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class CTrnDtaWrp {
public:
    CTrnDtaWrp() = default;
    CTrnDtaWrp(const CTrnDtaWrp&) = delete;
    CTrnDtaWrp& operator=(const CTrnDtaWrp&) = delete;

    // Adds one entry with a Windows-1252 copy of the text; 1. The entries grow as needed: a
    // row that names a field twice is not cut short.
    int AdDtaEnt(int capId, const QString& text);
    // Frees every text copy and empties the entries.
    void ClrEnts();

    const TlPrdFldEnt* GtEnts() const { return m_ents.empty() ? nullptr : m_ents.data(); }
    int GtCnt() const { return static_cast<int>(m_ents.size()); }

    int m_nRsv1 = 0;
    int m_nRsv2 = 0;
    int m_nRsv3 = 0;
    int m_nAddActvty = 0;
    QString m_sNts;
    QStringList m_aAttchs;

private:
    std::vector<TlPrdFldEnt> m_ents;
    // A deque keeps each copy's bytes in place while more are added.
    std::deque<QByteArray> m_txts;
};

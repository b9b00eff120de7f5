#pragma once
// The transfer data of one grid row handed to a destination product driver: field entries
// {cap id, byte length, text} over texts the wrapper owns, the add-activity flag, the notes
// and the attachment paths (the driver sends the first). The entries and texts stay valid
// for the wrapper's lifetime.
#include "DrvApi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>

class CTrnDtaWrp {
public:
    CTrnDtaWrp() = default;
    CTrnDtaWrp(const CTrnDtaWrp&) = delete;
    CTrnDtaWrp& operator=(const CTrnDtaWrp&) = delete;

    // Adds one entry with a Windows-1252 copy of the text; 0 when all 628 entries are used.
    int AdDtaEnt(int capId, const QString& text);
    // Frees every text copy and empties the entries.
    void ClrEnts();

    const TlPrdFldEnt* GtEnts() const { return m_nCnt > 0 ? m_ents.data() : nullptr; }
    int GtCnt() const { return m_nCnt; }

    int m_nRsv1 = 0;
    int m_nRsv2 = 0;
    int m_nRsv3 = 0;
    int m_nAddActvty = 0;
    QString m_sNts;
    QStringList m_aAttchs;

private:
    std::array<TlPrdFldEnt, TL_PRD_MAX_FIELDS> m_ents{};
    // A deque keeps each copy's bytes in place while more are added.
    std::deque<QByteArray> m_txts;
    int m_nCnt = 0;
};

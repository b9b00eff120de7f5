#pragma once
// The page-data record a page-parser callback sends to the data window with 0x811: the
// driver's page entries (per-page callbacks) or its first bulk block (bulk callback), valid
// only while the receiver handles the message.
#include "DrvApi.h"

#include <QList>
#include <QString>
#include <QStringList>

// One page entry read out of the driver's data.
struct CPpdEnt {
    int m_nTyp = 0;
    QString m_sTxt;
    friend bool operator==(const CPpdEnt&, const CPpdEnt&) = default;
};

struct CPpdDta {
    const TlPpdEnt* m_pEnts = nullptr;  // set-address and save-address callbacks
    int m_nCnt = 0;
    const TlPpdBlk* m_pBlk = nullptr;   // bulk callback
    int m_nThrd = 0;                    // the save-address callback's third value
    int m_nFfth = 0;                    // the save-address callback's fifth value
    int m_nRsrvd = 0;
    QString m_sTxt;
    QStringList m_aTxts;

    // The record's page entries, their texts decoded; none for a negative count.
    QList<CPpdEnt> GtEnts() const;
    // The entries of each bulk block, following the chain. A block met again ends the
    // walk: a driver's looping chain must not hold the user-interface thread for ever.
    QList<QList<CPpdEnt>> GtBlks() const;
};

// The entries of a driver's array of `count` entries.
QList<CPpdEnt> GtPpdEnts(const TlPpdEnt* ents, int count);

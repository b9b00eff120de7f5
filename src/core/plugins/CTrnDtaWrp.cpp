/*
 * Each entry points into its own Windows-1252 copy, held in the deque, and the entries and copies
 * are emptied together.
 */
#include "CTrnDtaWrp.h"

#include "platform/Win1252.h"

int CTrnDtaWrp::AdDtaEnt(int capId, const QString& text)
{
    const QByteArray& copy = m_txts.emplace_back(Win1252::fromUnicode(text));
    TlPrdFldEnt& ent = m_ents.emplace_back();
    ent.capId = capId;
    ent.length = static_cast<int32_t>(copy.size());
    // The pointer stays valid as more copies are added, because a deque never moves its existing
    // elements.
    ent.text = copy.constData();
    return 1;
}

void CTrnDtaWrp::ClrEnts()
{
    m_ents.clear();
    m_txts.clear();
}

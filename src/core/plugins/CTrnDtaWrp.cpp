#include "CTrnDtaWrp.h"

#include "platform/Win1252.h"

int CTrnDtaWrp::AdDtaEnt(int capId, const QString& text)
{
    if (m_nCnt >= TL_PRD_MAX_FIELDS) return 0;
    const QByteArray& copy = m_txts.emplace_back(Win1252::fromUnicode(text));
    TlPrdFldEnt& ent = m_ents[static_cast<std::size_t>(m_nCnt++)];
    ent.capId = capId;
    ent.length = static_cast<int32_t>(copy.size());
    ent.text = copy.constData();
    return 1;
}

void CTrnDtaWrp::ClrEnts()
{
    m_ents.fill(TlPrdFldEnt{});
    m_txts.clear();
    m_nCnt = 0;
}

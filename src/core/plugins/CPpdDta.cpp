/*
 * Converts a driver's page entries into decoded lists, for one array or for each block of a linked
 * chain.
 */
#include "CPpdDta.h"

#include "platform/Win1252.h"

#include <unordered_set>

QList<CPpdEnt> GtPpdEnts(const TlPpdEnt* ents, int count)
{
    QList<CPpdEnt> out;
    // A null array or a count of zero or less gives an empty list.
    if (!ents || count <= 0) return out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.append({ents[i].type, Win1252::fromCString(ents[i].text)});
    return out;
}

QList<CPpdEnt> CPpdDta::GtEnts() const { return GtPpdEnts(m_pEnts, m_nCnt); }

QList<QList<CPpdEnt>> CPpdDta::GtBlks() const
{
    QList<QList<CPpdEnt>> out;
    std::unordered_set<const TlPpdBlk*> seen;
    // seen.insert(b).second is false for a block already visited, which ends the walk. For a chain
    // A, B, A the result is two lists.
    for (const TlPpdBlk* b = m_pBlk; b && seen.insert(b).second; b = b->next) out.append(GtPpdEnts(b->entries, b->count));
    return out;
}

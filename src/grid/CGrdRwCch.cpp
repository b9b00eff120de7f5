/*
 * Keeps decoded rows for one row table. Every call first syncs, which empties the cache when the
 * table or its generation differs from the one it was filled under. A hit moves to the list's
 * front; a miss reads the table and is stored, and the back entry is dropped once the capacity is
 * passed. StVal patches a cached cell only when its own write moved the generation by exactly one.
 */
#include "CGrdRwCch.h"

#include "stores/CGrdRwTbl.h"

void CGrdRwCch::Flsh()
{
    m_lru.clear();
    m_idx.clear();
}

void CGrdRwCch::Sync(const CGrdRwTbl& tbl)
{
    const quint64 gen = tbl.GtGen();
    if (m_tbl == &tbl && m_gen == gen) return;
    Flsh();
    m_tbl = &tbl;
    m_gen = gen;
}

int CGrdRwCch::GtRw(const CGrdRwTbl& tbl, int row, QStringList& vals)
{
    Sync(tbl);
    if (const auto it = m_idx.find(row); it != m_idx.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        vals = it->second->vals;
        return 1;
    }
    if (tbl.GtRw(row, vals) != 1) return 0;
    // A write from another thread between the generation read and the row read would leave
    // this row stale under the old generation: keep it only when nothing moved meanwhile.
    if (tbl.GtGen() != m_gen) return 1;
    m_lru.push_front(Ent{row, vals});
    m_idx[row] = m_lru.begin();
    if (m_idx.size() > m_cap) {
        m_idx.erase(m_lru.back().row);
        m_lru.pop_back();
    }
    return 1;
}

QString CGrdRwCch::GtVal(const CGrdRwTbl& tbl, int row, int col)
{
    QStringList vals;
    if (GtRw(tbl, row, vals) != 1 || col < 0 || col >= vals.size()) return QString("");
    return vals.at(col);
}

int CGrdRwCch::StVal(CGrdRwTbl& tbl, int row, int col, const QString& val)
{
    Sync(tbl);
    const quint64 before = m_gen;
    const int res = tbl.StClVal(row, col, val);
    const quint64 after = tbl.GtGen();
    // Any other step means another write happened as well, so every cached row may be stale.
    if (res == 1 && after == before + 1) {
        m_gen = after;
        if (const auto it = m_idx.find(row); it != m_idx.end() && col >= 0 && col < it->second->vals.size())
            it->second->vals[col] = val;
    } else {
        Flsh();
        m_gen = after;
    }
    return res;
}

#pragma once
// The result grid's decoded rows: one row table read per row however many of its cells are
// painted, least recently used rows dropped first. The cache belongs to one table at one
// generation; any other change of the table empties it. The grid's own writes keep it when
// the generation moved by exactly that write.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <list>
#include <unordered_map>

class CGrdRwTbl;

class CGrdRwCch {
public:
    explicit CGrdRwCch(std::size_t cap = 256) : m_cap(cap ? cap : 1) {}

    // 1 and the row's cells, 0 when the table cannot read the row.
    int GtRw(const CGrdRwTbl& tbl, int row, QStringList& vals);
    // One cell of the row, "" when the row cannot be read.
    QString GtVal(const CGrdRwTbl& tbl, int row, int col);
    // Writes one cell through the table; the table's answer.
    int StVal(CGrdRwTbl& tbl, int row, int col, const QString& val);
    void Flsh();
    std::size_t GtSz() const { return m_idx.size(); }

private:
    void Sync(const CGrdRwTbl& tbl);

    struct Ent {
        int row;
        QStringList vals;
    };
    std::size_t m_cap;
    const CGrdRwTbl* m_tbl = nullptr;
    quint64 m_gen = 0;
    std::list<Ent> m_lru;  // most recently used first
    std::unordered_map<int, std::list<Ent>::iterator> m_idx;
};

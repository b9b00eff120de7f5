#pragma once
// A row's keyword-search blocks: one hit block per search term of the run, as the keyword
// searcher filled them for the row's document. The row table owns them as the row's data.
#include "CGrdDbStr.h"
#include "QvSearcher/QvSearcher.h"

#include <vector>

class CSrchBlks : public CRwDta {
public:
    CSrchBlks() = default;
    // n cleared blocks, each with its size field set.
    explicit CSrchBlks(int n) : m_Blks(std::size_t(n > 0 ? n : 0), QvHitBlock{})
    {
        for (QvHitBlock& b : m_Blks) b.size = QV_BLOCK_SIZE;
    }

    int GtCnt() const { return int(m_Blks.size()); }
    // Null outside the array.
    QvHitBlock* GtBlk(int i) { return (i >= 0 && i < GtCnt()) ? &m_Blks[std::size_t(i)] : nullptr; }
    const QvHitBlock* GtBlk(int i) const { return (i >= 0 && i < GtCnt()) ? &m_Blks[std::size_t(i)] : nullptr; }

private:
    std::vector<QvHitBlock> m_Blks;
};

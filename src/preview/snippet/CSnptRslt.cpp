/*
 * Keeps the blocks in a vector sorted by key line and finds, inserts and removes them by binary
 * search on the key, so vector order is page order and a key has at most one block. The int
 * setters go through StFld, which writes one field by member pointer; the range setters each check
 * only their own side against the key.
 */
#include "preview/snippet/CSnptRslt.h"

#include <algorithm>

namespace {

constexpr auto KeyLess = [](const CSnptBlk& b, int key) { return b.key < key; };

}  // namespace

void CSnptRslt::StMoreKnd(int more)
{
    m_more = more != 0 ? 1 : 0;
    // Exactly one flag is 1: more 0 selects MorePara.
    m_morePara = more != 0 ? 0 : 1;
}

int CSnptRslt::AddBlk(std::string html, int frst, int lst, std::string kwdNm, int key)
{
    // Rejects a range that misses the key, e.g. key 5 with frst 6 or lst 4.
    if (key < 0 || frst < 0 || frst > key || lst < key)
        return -1;
    const auto at = std::lower_bound(m_blks.begin(), m_blks.end(), key, KeyLess);
    if (at != m_blks.end() && at->key == key)
        return -1;
    // The drawn range starts equal to the shown range.
    m_blks.insert(at, CSnptBlk{key, frst, lst, frst, lst, std::move(html), std::move(kwdNm)});
    return 1;
}

int CSnptRslt::AddEmptBlk(std::string kwdNm, int frst, int lst, int key)
{
    return AddBlk({}, frst, lst, std::move(kwdNm), key);
}

int CSnptRslt::RmvBlk(int key)
{
    const auto at = std::lower_bound(m_blks.begin(), m_blks.end(), key, KeyLess);
    if (at == m_blks.end() || at->key != key)
        return -1;
    m_blks.erase(at);
    return 1;
}

CSnptBlk* CSnptRslt::Blk(int key)
{
    // Shares the const lookup; the cast only restores the constness this non-const call already
    // had.
    return const_cast<CSnptBlk*>(std::as_const(*this).Blk(key));
}

const CSnptBlk* CSnptRslt::Blk(int key) const
{
    const auto at = std::lower_bound(m_blks.begin(), m_blks.end(), key, KeyLess);
    return at != m_blks.end() && at->key == key ? &*at : nullptr;
}

std::string CSnptRslt::GtHtml() const
{
    std::size_t size = 0;
    for (const CSnptBlk& b : m_blks)
        size += b.html.size();
    std::string out;
    // Reserving the summed size lets the concatenation allocate once.
    out.reserve(size);
    for (const CSnptBlk& b : m_blks)
        out += b.html;
    return out;
}

std::string CSnptRslt::GtBlkHtml(int key) const
{
    const CSnptBlk* const b = Blk(key);
    return b ? b->html : std::string();
}

int CSnptRslt::StBlkHtml(int key, std::string html)
{
    CSnptBlk* const b = Blk(key);
    if (!b)
        return -1;
    b->html = std::move(html);
    return 1;
}

std::string CSnptRslt::GtBlkKwdNm(int key) const
{
    const CSnptBlk* const b = Blk(key);
    return b ? b->kwdNm : std::string();
}

int CSnptRslt::GtBlkFrst(int key) const
{
    const CSnptBlk* const b = Blk(key);
    return b ? b->frst : -1;
}

int CSnptRslt::GtBlkLast(int key) const
{
    const CSnptBlk* const b = Blk(key);
    return b ? b->lst : -1;
}

int CSnptRslt::StBlkFrst(int key, int frst)
{
    return frst < 0 || frst > key ? -1 : StFld(key, &CSnptBlk::frst, frst);
}

int CSnptRslt::StBlkLast(int key, int lst)
{
    return lst < key ? -1 : StFld(key, &CSnptBlk::lst, lst);
}

std::pair<int, int> CSnptRslt::GtBlkDrwn(int key) const
{
    const CSnptBlk* const b = Blk(key);
    return b ? std::pair{b->drwnFrst, b->drwnLst} : std::pair{-1, -1};
}

int CSnptRslt::StBlkDrwnFrst(int key, int frst)
{
    // Drawn values are stored without any range check.
    return StFld(key, &CSnptBlk::drwnFrst, frst);
}

int CSnptRslt::StBlkDrwnLast(int key, int lst)
{
    return StFld(key, &CSnptBlk::drwnLst, lst);
}

int CSnptRslt::StFld(int key, int CSnptBlk::*fld, int val)
{
    CSnptBlk* const b = Blk(key);
    if (!b)
        return -1;
    b->*fld = val;
    return 1;
}

int CSnptRslt::IsBlkKey(int ln) const
{
    // A negative line answers 1 without a lookup.
    return ln < 0 || Blk(ln) ? 1 : 0;
}

int CSnptRslt::GtHddnLns(int lnCnt, std::vector<int>& hddn) const
{
    // A negative lnCnt gives an empty list.
    hddn.resize(std::size_t(std::max(lnCnt, 0)));
    for (std::size_t i = 0; i < hddn.size(); ++i)
        hddn[i] = int(i);
    for (const CSnptBlk& b : m_blks)
        if (b.key < lnCnt)
            hddn[std::size_t(b.key)] = -1;
    return GtBlkCnt();
}

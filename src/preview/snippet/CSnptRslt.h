#pragma once
// The blocks a snippet page shows: one per sentence with a keyword hit (its key line), each
// covering a range of lines that More, MorePara and Less change. Blocks stay in increasing
// key order, which is the page's order, and a key line has at most one block.
#include <string>
#include <utility>
#include <vector>

struct CSnptBlk {
    int key = 0;
    int frst = 0, lst = 0;          // the lines shown; first <= key <= last
    int drwnFrst = 0, drwnLst = 0;  // the range as last drawn on the live page
    std::string html;
    std::string kwdNm;  // "All", or the one keyword of a single-keyword build
};

class CSnptRslt {
public:
    // The kind of the expansion under way: More (one sentence) for a flag other than 0,
    // else MorePara (paragraph).
    void StMoreKnd(int more);
    int IsMore() const { return m_more; }
    int IsMorePara() const { return m_morePara; }

    // Adds a block in key order, drawn as [first, last]: 1; -1 (nothing added) when the key
    // already has a block or the range does not hold the key.
    int AddBlk(std::string html, int frst, int lst, std::string kwdNm, int key);
    int AddEmptBlk(std::string kwdNm, int frst, int lst, int key);
    // 1; -1 when the key has no block.
    int RmvBlk(int key);

    // The page body: every block's HTML in page order.
    std::string GtHtml() const;
    // Empty when the key has no block.
    std::string GtBlkHtml(int key) const;
    int StBlkHtml(int key, std::string html);
    std::string GtBlkKwdNm(int key) const;

    // -1 when the key has no block.
    int GtBlkFrst(int key) const;
    int GtBlkLast(int key) const;
    // 1; -1 when the key has no block or the range would no longer hold the key.
    int StBlkFrst(int key, int frst);
    int StBlkLast(int key, int lst);
    // (-1, -1) when the key has no block.
    std::pair<int, int> GtBlkDrwn(int key) const;
    int StBlkDrwnFrst(int key, int frst);
    int StBlkDrwnLast(int key, int lst);

    // 1 when a block has this key line (and for a negative line), else 0.
    int IsBlkKey(int ln) const;
    int GtBlkCnt() const { return int(m_blks.size()); }
    const std::vector<CSnptBlk>& GtBlks() const { return m_blks; }
    // Entry i is -1 when line i is a block's key line, else i; the answer is the block count.
    int GtHddnLns(int lnCnt, std::vector<int>& hddn) const;
    void ClrBlks() { m_blks.clear(); }

private:
    CSnptBlk* Blk(int key);
    const CSnptBlk* Blk(int key) const;
    int StFld(int key, int CSnptBlk::*fld, int val);

    int m_more = 0;
    int m_morePara = 0;
    std::vector<CSnptBlk> m_blks;
};

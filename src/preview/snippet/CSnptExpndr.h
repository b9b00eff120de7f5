#pragma once
// More, MorePara and Less on the blocks of a snippet page. More reveals the nearest hidden
// sentence on each side of a block, MorePara the rest of its paragraphs, and a block that meets
// another one takes it in; Less undoes the last growth of a block and brings back the blocks it
// had taken in. The history keeps, per key line, the ranges before each step.
#include "preview/snippet/CSnptHtml.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CSnptDoc;
class CSnptRslt;

class CSnptHstry {
public:
    // A new entry (ranges [ln, ln], depth 0); nothing for a negative line or one with an entry.
    void AddHstry(int ln);
    // 1; -1 when the line has no entry.
    int PushStp(int ln, int frst, int lst);
    // The range before the last step ([ln, ln] at depth 0): 1; -1 when the line has no entry.
    int GtTopStp(int ln, int& frst, int& lst) const;
    // 1; -1 when the depth is 0 or there is no entry.
    int PopStp(int ln);
    int HasHstry(int ln) const;
    // Steps pushed; -1 without an entry.
    int GtDpth(int ln) const;
    int GtCnt() const { return int(m_ents.size()); }
    // The key lines with an entry, in the order added.
    std::vector<int> GtKeys() const;

    // Key lines whose blocks the live page must redraw after a Less; a line is added once.
    void AddRfrshLn(int ln);
    void GtRfrshLns(std::vector<int>& lns) const { lns = m_rfrsh; }
    void RmvRfrshLn(int ln);
    void ClrRfrshLns() { m_rfrsh.clear(); }

    void Clr();

private:
    struct CEnt {
        int key = 0;
        std::vector<int> frsts, lsts;
        int dpth = 0;
    };
    CEnt* Ent(int ln);
    const CEnt* Ent(int ln) const;

    std::vector<CEnt> m_ents;
    std::unordered_map<int, std::size_t> m_idx;
    std::vector<int> m_rfrsh;
};

class CSnptExpndr {
public:
    // Empties and rebuilds the hidden table from the result's key lines: the block count.
    int InitLns(const CSnptDoc& doc, const CSnptRslt& rslt);
    // More (the result's request kind) or MorePara on the block of line n: 1; -1 for a line
    // outside the model or one that keys no block.
    int ExpndLn(CSnptDoc& doc, CSnptRslt& rslt, CSnptHstry& hst, int n);
    // Less on the block of line n: 1; -1 for a line outside the model or one that keys no block.
    int CllpsLn(CSnptDoc& doc, CSnptRslt& rslt, CSnptHstry& hst, int n);
    // 1 when the line is hidden, 0 when shown in a block, -1 outside the table.
    int IsHddn(int ln) const;

private:
    struct CCtx;
    int More(CCtx& c, int n);
    int MorePara(CCtx& c, int n);
    // Takes the block of line k into the block of line n: 1; -1 when k is hidden, keys no block
    // or is in n's block already.
    int Mrg(CCtx& c, int n, int k, bool para);
    // Reveals hidden line h into the block of line n.
    void Rvl(CCtx& c, int n, int h);
    // The block's HTML made anew from the model; `less` after a Less.
    void Rbld(CCtx& c, int n, bool less);
    // The model's lines [frst, lst] as block n shows them, before its tick and links.
    std::string MdlHtml(CCtx& c, int n, int frst, int lst, bool less) const;
    // Block n's HTML without its tick, links and frames, line breaks as "<br>".
    void Strp(std::string& html, int n) const;
    // Ends a step: block n's HTML from what the step's walk joined, when it joined anything.
    void EndWlk(CCtx& c, int n);
    // The links of block n over [frst, lst].
    void AddLnks(CCtx& c, std::string& html, int n, int frst, int lst) const;
    // Steps 5 and 6 of an expansion: the refresh list and the single Less link.
    void AftrStp(CCtx& c, int n);
    bool InOthrBlk(const CCtx& c, int n, int ln) const;

    std::vector<int> m_hddn;  // per line: the line number when hidden, -1 when shown
    std::vector<int> m_mrgdKeys;
    CSnptHtml m_wrt;
};

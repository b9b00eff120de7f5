/*
 * Carries out the More, MorePara and Less commands of a snippet page on the model's lines and the
 * result's blocks, with CSnptHstry keeping per key line the block ranges before each step so that
 * Less can restore them. ExpndLn binds doc, result and history in a CCtx; More or MorePara then
 * reveals hidden lines through Rvl and takes neighbouring blocks in through Mrg. EndWlk writes
 * block n's HTML once, and AftrStp trims the refresh list. InitLns must run for the current model
 * first: both entry points refuse to act while the hidden table's size differs from the line
 * count. CllpsLn pops the history, rebuilds the block, hides the lines it gave up and recreates
 * the blocks it had absorbed, listing them for refresh.
 */
#include "preview/snippet/CSnptExpndr.h"

#include "preview/snippet/CSnptDoc.h"
#include "preview/snippet/CSnptRslt.h"
#include "preview/snippet/SnptHghlt.h"
#include "preview/snippet/SnptMrkp.h"

#include <algorithm>
#include <unordered_set>

// ---- History -------------------------------------------------------------------------------

CSnptHstry::CEnt* CSnptHstry::Ent(int ln)
{
    // m_idx maps a key line to its index in m_ents, so entries keep the order added for GtKeys
    // while lookup stays a hash find.
    const auto it = m_idx.find(ln);
    return it == m_idx.end() ? nullptr : &m_ents[it->second];
}

const CSnptHstry::CEnt* CSnptHstry::Ent(int ln) const
{
    const auto it = m_idx.find(ln);
    return it == m_idx.end() ? nullptr : &m_ents[it->second];
}

void CSnptHstry::AddHstry(int ln)
{
    if (ln < 0 || m_idx.contains(ln))
        return;
    m_idx.emplace(ln, m_ents.size());
    // Both stacks start with the key line itself, so depth 0 still has a top [ln, ln]; PopStp
    // never removes it, and GtTopStp never reads an empty stack.
    m_ents.push_back({ln, {ln}, {ln}, 0});
}

int CSnptHstry::PushStp(int ln, int frst, int lst)
{
    CEnt* const e = Ent(ln);
    if (!e)
        return -1;
    e->frsts.push_back(frst);
    e->lsts.push_back(lst);
    ++e->dpth;
    return 1;
}

int CSnptHstry::GtTopStp(int ln, int& frst, int& lst) const
{
    const CEnt* const e = Ent(ln);
    if (!e)
        return -1;
    frst = e->frsts.back();
    lst = e->lsts.back();
    return 1;
}

int CSnptHstry::PopStp(int ln)
{
    CEnt* const e = Ent(ln);
    // Refusing at depth 0 keeps the base [ln, ln] element in place.
    if (!e || e->dpth == 0)
        return -1;
    e->frsts.pop_back();
    e->lsts.pop_back();
    --e->dpth;
    return 1;
}

int CSnptHstry::HasHstry(int ln) const
{
    return Ent(ln) ? 1 : 0;
}

int CSnptHstry::GtDpth(int ln) const
{
    const CEnt* const e = Ent(ln);
    return e ? e->dpth : -1;
}

std::vector<int> CSnptHstry::GtKeys() const
{
    std::vector<int> keys;
    keys.reserve(m_ents.size());
    for (const CEnt& e : m_ents)
        keys.push_back(e.key);
    return keys;
}

void CSnptHstry::AddRfrshLn(int ln)
{
    // A linear search keeps each line in the list once.
    if (std::find(m_rfrsh.begin(), m_rfrsh.end(), ln) == m_rfrsh.end())
        m_rfrsh.push_back(ln);
}

void CSnptHstry::RmvRfrshLn(int ln)
{
    // std::erase removes every copy of the line.
    std::erase(m_rfrsh, ln);
}

void CSnptHstry::Clr()
{
    m_ents.clear();
    m_idx.clear();
    m_rfrsh.clear();
}

// ---- Expansion -----------------------------------------------------------------------------

struct CSnptExpndr::CCtx {
    CSnptDoc& doc;
    CSnptRslt& rs;
    CSnptHstry& hst;
    // The model's line count taken at entry; every line index in the step is checked against it.
    int z = 0;
    // A reveal changes the range at once and the HTML when it is next read: a paragraph
    // walk reveals many lines and rebuilds the block once.
    bool dirty = false;
    // What a walk joins into the block, kept apart until the step ends: a walk that takes in
    // a whole paragraph of blocks joins each once instead of rewriting the grown block at
    // every one. The block is the pieces before the middle (the nearest first), the middle
    // (the model's lines [a, b] when `mdl`), and the pieces after it, all without the tick,
    // links and frames that the block gets when the step ends.
    struct CJnd {
        bool has = false;  // the block's content is held here
        bool chg = false;  // and differs from its HTML
        std::vector<std::string> pre;
        std::string mid;
        bool mdl = false;
        int a = 0, b = -1;
        std::vector<std::string> post;
        // The block ids that the pieces and an explicit middle hold.
        std::unordered_set<int> ids;

        // With the middle at lines [4, 9], k = 6 is held; `ids` covers blocks whose ids appear in
        // the joined HTML pieces.
        bool Hlds(int k) const { return (mdl && a <= k && k <= b) || ids.contains(k); }
    };
    CJnd jnd{};

    // Lines outside [0, z) never end a paragraph, so callers pass k - 1 or fk - 1 without their
    // own bounds checks.
    bool Lst(int ln) const { return ln >= 0 && ln < z && doc.IsLstInPara(ln) == 1; }
};


int CSnptExpndr::InitLns(const CSnptDoc& doc, const CSnptRslt& rslt)
{
    m_hddn.clear();
    m_mrgdKeys.clear();
    return rslt.GtHddnLns(doc.GtLnCnt(), m_hddn);
}

int CSnptExpndr::IsHddn(int ln) const
{
    if (ln < 0 || std::size_t(ln) >= m_hddn.size())
        return -1;
    // The table holds the line number for a hidden line and -1 for a shown one.
    return m_hddn[std::size_t(ln)] != -1 ? 1 : 0;
}

int CSnptExpndr::ExpndLn(CSnptDoc& doc, CSnptRslt& rslt, CSnptHstry& hst, int n)
{
    CCtx c{doc, rslt, hst, doc.GtLnCnt()};
    if (n < 0 || n >= c.z || std::size_t(c.z) != m_hddn.size() || !rslt.IsBlkKey(n))
        return -1;
    return rslt.IsMore() ? More(c, n) : MorePara(c, n);
}

void CSnptExpndr::Rvl(CCtx& c, int n, int h)
{
    // Only widens the range: a line revealed inside it leaves both ends as they are.
    if (h < c.rs.GtBlkFrst(n))
        c.rs.StBlkFrst(n, h);
    if (h > c.rs.GtBlkLast(n))
        c.rs.StBlkLast(n, h);
    m_hddn[std::size_t(h)] = -1;
    c.dirty = true;
}

int CSnptExpndr::More(CCtx& c, int n)
{
    const int f0 = c.rs.GtBlkFrst(n);
    const int l0 = c.rs.GtBlkLast(n);
    // The nearest hidden line on one side joins the block; a block met first is taken in.
    const auto walk = [&](int from, int stp) {
        for (int y = from; y >= 0 && y < c.z; y += stp) {
            if (m_hddn[std::size_t(y)] != -1) {
                Rvl(c, n, y);
                return;
            }
            if (Mrg(c, n, y, false) == 1)
                return;
        }
    };
    // A key on the first line can only grow downward, and one on the last line only upward.
    if (n == 0) {
        walk(1, 1);
    } else if (n == c.z - 1) {
        walk(n - 1, -1);
    } else {
        walk(n - 1, -1);
        walk(n + 1, 1);
    }
    EndWlk(c, n);
    // Pushed after the walk, but with the range read before it, so Less returns to [f0, l0].
    c.hst.PushStp(n, f0, l0);
    AftrStp(c, n);
    return 1;
}

bool CSnptExpndr::InOthrBlk(const CCtx& c, int n, int ln) const
{
    // The comparison is strict: a paragraph end on another block's own first or last line still
    // parts paragraphs.
    return std::any_of(c.rs.GtBlks().begin(), c.rs.GtBlks().end(),
                       [&](const CSnptBlk& b) { return b.key != n && b.frst < ln && ln < b.lst; });
}

int CSnptExpndr::MorePara(CCtx& c, int n)
{
    const int f = c.rs.GtBlkFrst(n);
    const int l = c.rs.GtBlkLast(n);
    // A paragraph end inside another block's range does not part paragraphs.
    const auto end = [&](int ln) { return c.Lst(ln) && !InOthrBlk(c, n, ln); };
    const auto paraStrt = [&](int ln) {
        int y = ln - 1;
        while (y >= 0 && !end(y))
            --y;
        return y + 1;
    };
    const auto paraEnd = [&](int ln) {
        int y = std::max(ln, 0);
        while (y < c.z - 1 && !end(y))
            ++y;
        return y;
    };

    int s = f;
    int e = l;
    // a: the line before the block ends a paragraph; b: the first line ends one; d: the last line
    // ends one. The branches below choose the new range [s, e] from these three flags.
    const bool a = f > 0 && end(f - 1);
    const bool b = end(f);
    const bool d = end(l);
    if (f == 0) {
        s = 0;
        e = c.z - 1;
        // When the last line ends a paragraph, the line after it is skipped. For f = 0, l = 2 and
        // d set, the search starts at 4 and stops at the first paragraph end that is hidden or
        // keys a block, or else runs to the model's last line.
        for (int y = d ? l + 2 : l + 1; y < c.z; ++y) {
            if (end(y) && (m_hddn[std::size_t(y)] != -1 || c.rs.IsBlkKey(y) == 1)) {
                e = y;
                break;
            }
        }
    } else if (!a && !b && !d) {
        // The block lies inside one paragraph, which it grows to fill.
        s = paraStrt(f);
        e = paraEnd(l);
    } else if (a && !b && !d) {
        e = paraEnd(l);
    } else if (a && d) {
        // The whole paragraph before and the whole one after.
        int y = f - 2;
        while (y >= 0 && !c.Lst(y))
            --y;
        s = y < 0 || InOthrBlk(c, n, y) ? 0 : y + 1;
        e = l + 1 < c.z ? paraEnd(l + 1) : l;
    } else if (!a && d) {
        s = paraStrt(f);
        e = l;
    } else if (a && b) {
        s = paraStrt(f - 1);
        e = paraEnd(l);
    } else {
        // The first line ends a paragraph it does not start: from the start of that paragraph
        // to the end of the last line's.
        s = paraStrt(f);
        e = paraEnd(l);
    }
    // Never shrinks the block and stays in the model: a computed s of 7 with f = 5 becomes 5.
    s = std::clamp(s, 0, f);
    e = std::clamp(e, l, c.z - 1);

    // Every other block's current range is pushed too, so a block taken in during this walk still
    // has its range on top of its own history when a later Less brings it back; PushStp skips
    // blocks without an entry.
    c.hst.PushStp(n, f, l);
    for (const CSnptBlk& blk : c.rs.GtBlks())
        if (blk.key != n)
            c.hst.PushStp(blk.key, blk.frst, blk.lst);

    // Walks outward from the range edges, nearest line first, which is the order that CJnd::pre
    // expects.
    for (int y = f - 1; y >= s; --y) {
        if (m_hddn[std::size_t(y)] != -1)
            Rvl(c, n, y);
        else
            Mrg(c, n, y, true);
    }
    for (int y = l + 1; y <= e; ++y) {
        if (m_hddn[std::size_t(y)] != -1)
            Rvl(c, n, y);
        else
            Mrg(c, n, y, true);
    }
    EndWlk(c, n);
    AftrStp(c, n);
    return 1;
}

int CSnptExpndr::Mrg(CCtx& c, int n, int k, bool para)
{
    if (k == n || k < 0 || k >= c.z || m_hddn[std::size_t(k)] != -1 || c.rs.IsBlkKey(k) != 1)
        return -1;
    CCtx::CJnd& jn = c.jnd;
    // Once lines have been revealed, the held pieces no longer match the range, so the join
    // restarts from the model range and any earlier pieces are dropped; the range already covers
    // them.
    if (c.dirty) {
        // Lines were revealed since the last join: the block is its range as the model holds it.
        c.dirty = false;
        jn = {};
        jn.has = true;
        jn.chg = true;
        jn.mdl = true;
        jn.a = c.rs.GtBlkFrst(n);
        jn.b = c.rs.GtBlkLast(n);
    } else if (!jn.has) {
        // The first join of a step reads the block's current HTML stripped to its content and
        // records the block ids in it, so blocks taken in earlier are not joined twice.
        std::string mid = c.rs.GtBlkHtml(n);
        Strp(mid, n);
        SnptMrkp::AddIdNums(mid, CSnptHtml::kBlkIdPfx, jn.ids);
        jn.mid = std::move(mid);
        jn.has = true;
    }
    if (jn.Hlds(k))
        return -1;
    jn.chg = true;
    std::string hk = c.rs.GtBlkHtml(k);
    Strp(hk, k);
    SnptMrkp::AddIdNums(hk, CSnptHtml::kBlkIdPfx, jn.ids);
    const int fk = c.rs.GtBlkFrst(k);
    const int lk = c.rs.GtBlkLast(k);
    if (k < n) {
        // The absorbed block's range becomes n's range on that side.
        c.rs.StBlkFrst(n, fk);
        // A "<BR><BR>" after k's piece marks a paragraph end between it and what follows.
        const bool brk = c.Lst(lk) || (c.Lst(k) && c.Lst(n)) || (k > 0 && c.Lst(k) && c.Lst(k - 1));
        if (brk)
            hk += "<BR><BR>";
        jn.pre.push_back(std::move(hk));
    } else {
        c.rs.StBlkLast(n, lk);
        const bool brk = (para && k > 0 && c.Lst(k) && c.Lst(k - 1)) || (c.Lst(k) && c.Lst(n) && k == n + 1)
                         || (n == 0 && c.Lst(n) && k == 1) || (c.Lst(lk) && fk >= 2 && c.Lst(fk - 1));
        jn.post.push_back(brk ? "<BR><BR>" + hk : std::move(hk));
    }
    // k's block is removed only after its HTML has been taken.
    c.rs.RmvBlk(k);
    return 1;
}

void CSnptExpndr::Strp(std::string& html, int n) const
{
    // Undoes what EndWlk and AddLnks add, so the content can be joined and decorated again.
    m_wrt.RmvTck(html);
    m_wrt.RmvArrws(html, n);
    m_wrt.RmvAlgnP(html);
    SnptMrkp::RplcAll(html, "\r\n", "<br>");
}

void CSnptExpndr::EndWlk(CCtx& c, int n)
{
    // Reveals make the model the source: the whole block is rebuilt from its range, which covers
    // any blocks joined during the step.
    if (c.dirty) {
        c.jnd = {};
        Rbld(c, n, false);
        return;
    }
    // Nothing was joined, so the block's HTML stays as it is.
    if (!c.jnd.chg) {
        c.jnd = {};
        return;
    }
    CCtx::CJnd jn = std::move(c.jnd);
    c.jnd = {};
    const std::string mid = jn.mdl ? MdlHtml(c, n, jn.a, jn.b, false) : std::move(jn.mid);
    std::size_t sz = mid.size();
    for (const std::string& p : jn.pre)
        sz += p.size();
    for (const std::string& p : jn.post)
        sz += p.size();
    std::string html;
    // The spare 1024 bytes leave room for the tick and links added below.
    html.reserve(sz + 1024);
    // Pre pieces were collected nearest first, so they are written in reverse to keep the page
    // order.
    for (auto it = jn.pre.rbegin(); it != jn.pre.rend(); ++it)
        html += *it;
    html += mid;
    for (const std::string& p : jn.post)
        html += p;
    const int f = c.rs.GtBlkFrst(n);
    m_wrt.InsTck(html, f);
    AddLnks(c, html, n, f, c.rs.GtBlkLast(n));
    c.rs.StBlkHtml(n, std::move(html));
}

std::string CSnptExpndr::MdlHtml(CCtx& c, int n, int frst, int lst, bool less) const
{
    const std::string kwdNm = c.rs.GtBlkKwdNm(n);
    std::string html;
    for (int ln = frst; ln <= lst; ++ln) {
        std::string t(c.doc.GtLnTxt(ln));
        SnptHghlt::HghltLn(c.doc, m_wrt, ln, t, kwdNm, c.doc.GtKwdClrs());
        html += t;
        // A paragraph break is put between lines, never after the last one.
        if (ln < lst && c.Lst(ln))
            html += "<BR><BR>";
    }
    // After a Less, CRLF becomes "<BR>"; otherwise it becomes "<br>".
    SnptMrkp::RplcAll(html, "\r\n", less ? "<BR>" : "<br>");
    return html;
}

void CSnptExpndr::Rbld(CCtx& c, int n, bool less)
{
    c.dirty = false;
    const int f = c.rs.GtBlkFrst(n);
    const int l = c.rs.GtBlkLast(n);
    std::string html = MdlHtml(c, n, f, l, less);
    m_wrt.InsTck(html, f);
    AddLnks(c, html, n, f, l);
    c.rs.StBlkHtml(n, std::move(html));
}

void CSnptExpndr::AddLnks(CCtx& c, std::string& html, int n, int frst, int lst) const
{
    // A single line gets only the More arrows, and the whole model gets only the Less link. For
    // example, range [3, 7] with a paragraph end at 5 gets the bottom-aligned Less arrows.
    if (frst == lst) {
        m_wrt.AddMoreArrws(html, n, n);
    } else if (frst == 0 && lst == c.z - 1) {
        m_wrt.AddLessLnk(html, n, n);
    } else {
        bool btm = false;
        for (int ln = frst; ln < lst && !btm; ++ln)
            btm = c.Lst(ln);
        if (btm)
            m_wrt.AddLessArrwsBtm(html, n, n);
        else
            m_wrt.AddLessArrws(html, n, n);
    }
}

void CSnptExpndr::AftrStp(CCtx& c, int n)
{
    const int f = c.rs.GtBlkFrst(n);
    const int l = c.rs.GtBlkLast(n);
    // Once a block spans the whole model, no other block is left to redraw.
    if (f == 0 && l == c.z - 1) {
        c.hst.ClrRfrshLns();
    } else {
        std::vector<int> rfrsh;
        c.hst.GtRfrshLns(rfrsh);
        for (const int k : rfrsh) {
            // A line listed for refresh that now lies inside any block is dropped from the list.
            const bool in = std::any_of(c.rs.GtBlks().begin(), c.rs.GtBlks().end(),
                                        [k](const CSnptBlk& b) { return b.frst <= k && k <= b.lst; });
            if (in)
                c.hst.RmvRfrshLn(k);
        }
    }
    const bool allShwn = std::all_of(m_hddn.begin(), m_hddn.end(), [](int h) { return h == -1; });
    // One block with nothing hidden can only shrink, so its arrows give way to the Less link
    // alone.
    if (c.rs.GtBlkCnt() == 1 && allShwn) {
        std::string html = c.rs.GtBlkHtml(n);
        m_wrt.RmvTck(html);
        m_wrt.RmvArrws(html, n);
        m_wrt.RmvAlgnP(html);
        m_wrt.AddLessLnk(html, n, n);
        c.rs.StBlkHtml(n, std::move(html));
    }
}

int CSnptExpndr::CllpsLn(CSnptDoc& doc, CSnptRslt& rslt, CSnptHstry& hst, int n)
{
    CCtx c{doc, rslt, hst, doc.GtLnCnt()};
    if (n < 0 || n >= c.z || std::size_t(c.z) != m_hddn.size() || !rslt.IsBlkKey(n))
        return -1;
    m_mrgdKeys.clear();
    const int f0 = rslt.GtBlkFrst(n);
    const int l0 = rslt.GtBlkLast(n);

    // A step that changed nothing is not undone: drop the tops equal to the current range.
    int tf = n;
    int tl = n;
    // Tops equal to the current range come from steps that changed nothing. For range [n, n] the
    // base top matches and PopStp fails, which ends the loop; at most 201 tops are dropped.
    for (int pops = 0; pops < 201 && hst.GtTopStp(n, tf, tl) == 1 && tf == f0 && tl == l0; ++pops)
        if (hst.PopStp(n) != 1)
            break;
    // After the pops, a missing top can only mean the key has no entry, so the block returns to
    // [n, n].
    if (hst.GtTopStp(n, tf, tl) != 1) {
        tf = n;
        tl = n;
    }

    // Blocks taken in since: keys with a history but no block whose range lies outside both
    // the range n returns to and every other block.
    if (hst.GtCnt() != rslt.GtBlkCnt()) {
        for (const int k : hst.GtKeys()) {
            if (k == n || rslt.IsBlkKey(k) == 1)
                continue;
            int kf = k;
            int kl = k;
            hst.GtTopStp(k, kf, kl);
            const bool inN = tf <= kf && kl <= tl;
            const bool inOthr = std::any_of(rslt.GtBlks().begin(), rslt.GtBlks().end(), [&](const CSnptBlk& b) {
                return b.key != n && b.frst <= kf && kl <= b.lst;
            });
            if (!inN && !inOthr)
                m_mrgdKeys.push_back(k);
        }
    }

    rslt.StBlkFrst(n, tf);
    rslt.StBlkLast(n, tl);
    Rbld(c, n, true);
    const int f = rslt.GtBlkFrst(n);
    const int l = rslt.GtBlkLast(n);
    // Lines of the old range that fall outside the new one, and do not key a block, are marked
    // hidden again with their own numbers.
    for (int y = f0; y <= l0; ++y)
        if ((y < f || y > l) && rslt.IsBlkKey(y) != 1)
            m_hddn[std::size_t(y)] = y;
    // Drops the step that has just been undone.
    hst.PopStp(n);

    const std::string kwdNm = rslt.GtBlkKwdNm(n);
    for (const int k : m_mrgdKeys) {
        int kf = k;
        int kl = k;
        // The absorbed block is recreated over the range on top of its own history, with n's
        // keyword name.
        if (hst.GtTopStp(k, kf, kl) != 1 || rslt.AddEmptBlk(kwdNm, kf, kl, k) != 1)
            continue;
        Rbld(c, k, true);
        hst.AddRfrshLn(k);
        for (int y = std::max(kf, 0); y <= kl && y < c.z; ++y)
            m_hddn[std::size_t(y)] = -1;
        // Its range was pushed by the MorePara that absorbed it, and that step is now undone.
        hst.PopStp(k);
    }
    return 1;
}

#include "preview/snippet/SnptHghlt.h"

#include "platform/Win1252.h"
#include "preview/snippet/AscCls.h"
#include "preview/snippet/CSnptHtml.h"
#include "preview/snippet/SnptMrkp.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <map>

namespace SnptHghlt {

namespace {

// Lower case of every Windows-1252 byte, as the keyword library folds them.
const std::array<char, 256>& FoldTbl()
{
    static const std::array<char, 256> tbl = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char16_t lw = QChar(Win1252::toUnicode(static_cast<unsigned char>(b))).toLower().unicode();
            const unsigned char back = Win1252::fromUnicode(lw);
            t[std::size_t(b)] = static_cast<char>(back != 0 ? back : static_cast<unsigned char>(b));
        }
        return t;
    }();
    return tbl;
}

}  // namespace

int MtchLen(std::string_view txt, std::size_t pos, std::string_view kwd)
{
    const auto& fld = FoldTbl();
    const auto fold = [&fld](char c) { return fld[static_cast<unsigned char>(c)]; };
    while (!kwd.empty() && AscCls::IsSpc(kwd.back()))
        kwd.remove_suffix(1);
    std::size_t k = 0;
    while (k < kwd.size() && AscCls::IsSpc(kwd[k]))
        ++k;
    if (k == kwd.size() || pos >= txt.size())
        return 0;
    std::size_t t = pos;
    while (k < kwd.size()) {
        const char c = kwd[k];
        if (AscCls::IsSpc(c)) {
            while (k < kwd.size() && AscCls::IsSpc(kwd[k]))
                ++k;
            const std::size_t from = t;
            while (t < txt.size() && AscCls::IsSpc(txt[t]))
                ++t;
            if (t == from)
                return 0;
            continue;
        }
        const std::string_view ent = SnptMrkp::Entity(c);
        if (!ent.empty()) {
            if (txt.substr(t, ent.size()) != ent)
                return 0;
            t += ent.size();
        } else {
            if (t >= txt.size() || fold(txt[t]) != fold(c))
                return 0;
            ++t;
        }
        ++k;
    }
    return int(t - pos);
}

std::vector<CRun> PckRuns(std::vector<CRun> runs)
{
    std::stable_sort(runs.begin(), runs.end(), [](const CRun& a, const CRun& b) {
        return a.len != b.len ? a.len > b.len : a.pos < b.pos;
    });
    // Kept runs by start: the end of each. A run overlaps a kept one when the kept run starting
    // at or before it reaches into it, or the next kept run starts inside it.
    std::map<int, int> kept;
    std::vector<CRun> out;
    for (CRun& r : runs) {
        const int end = r.pos + r.len;
        auto nxt = kept.lower_bound(r.pos);
        if (nxt != kept.end() && nxt->first < end)
            continue;
        if (nxt != kept.begin() && std::prev(nxt)->second > r.pos)
            continue;
        kept.emplace(r.pos, end);
        out.push_back(std::move(r));
    }
    std::sort(out.begin(), out.end(), [](const CRun& a, const CRun& b) { return a.pos > b.pos; });
    return out;
}

void HghltLn(CSnptDoc& doc, const CSnptHtml& wrt, int ln, std::string& txt, std::string_view kwdNm,
             const CKwdClrs& clrs, const CAddedFn& added)
{
    std::vector<CRun> runs;
    const auto add = [&](std::string kwd, int pos) {
        if (pos < 0)
            return;
        if (const int len = MtchLen(txt, std::size_t(pos), kwd); len > 0)
            runs.push_back({pos, len, std::move(kwd)});
    };
    if (kwdNm == kAll) {
        std::string kwd;
        int pos = 0;
        for (int i = 0; doc.GtLnHit(ln, kwd, pos, i, true) == 1; ++i)
            add(kwd, pos);
    } else {
        std::vector<int> pstns;
        int addedLen = 0;
        const std::string kwd(kwdNm);
        doc.GtKwdPstns(kwd, ln, pstns, addedLen);
        for (const int p : pstns)
            add(kwd, p);
    }
    const std::vector<CRun> pckd = PckRuns(std::move(runs));
    if (pckd.empty())
        return;
    // The runs lie apart within the text as it came, so the text is written once from its
    // first run to its last rather than grown in place at every run; the bytes each run added
    // are still told from the last run to the first.
    std::vector<int> grwth(pckd.size(), 0);
    std::string out;
    out.reserve(txt.size() + pckd.size() * 192);
    std::size_t at = 0;
    for (std::size_t i = pckd.size(); i-- > 0;) {
        const CRun& r = pckd[i];
        std::string spn = txt.substr(std::size_t(r.pos), std::size_t(r.len));
        grwth[i] = wrt.HghltKwd(spn, 0, r.len, clrs.value(r.kwd, 0));
        out.append(txt, at, std::size_t(r.pos) - at);
        out += spn;
        at = std::size_t(r.pos) + std::size_t(r.len);
    }
    out.append(txt, at);
    txt = std::move(out);
    if (added)
        for (std::size_t i = 0; i < pckd.size(); ++i)
            if (grwth[i] > 0)
                added(pckd[i].kwd, grwth[i]);
}

}  // namespace SnptHghlt

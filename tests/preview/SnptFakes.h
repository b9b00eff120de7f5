#pragma once
// A keyword library stand-in and a recording page for the snippet builder's tests: the fake
// finds a keyword ignoring ASCII case, as a whole word, a blank of it matching any blank run.
#include "core/plugins/CSearcherDll.h"
#include "preview/snippet/AscCls.h"
#include "processing/CSnptBldr.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <vector>

namespace SnptFakes {

// The positions of the last find, as the library keeps them per thread.
inline std::vector<int>& LstPstns()
{
    thread_local std::vector<int> p;
    return p;
}

inline int MtchEnd(std::string_view t, std::size_t i, std::string_view k)
{
    std::size_t j = 0;
    while (j < k.size()) {
        if (k[j] == ' ') {
            while (j < k.size() && k[j] == ' ')
                ++j;
            const std::size_t from = i;
            while (i < t.size() && AscCls::IsSpc(t[i]))
                ++i;
            if (i == from)
                return -1;
            continue;
        }
        if (i >= t.size() || AscCls::ToLwr(t[i]) != AscCls::ToLwr(k[j]))
            return -1;
        ++i;
        ++j;
    }
    return int(i);
}

inline int FndKwdInTxt(const char* kwd, const int* kl, const char* txt, const int* tl, int)
{
    const std::string_view k(kwd, std::size_t(*kl));
    const std::string_view t(txt, std::size_t(*tl));
    auto& out = LstPstns();
    out.clear();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i > 0 && AscCls::IsAlnm(t[i - 1]))
            continue;
        const int e = MtchEnd(t, i, k);
        if (e >= 0 && (std::size_t(e) == t.size() || !AscCls::IsAlnm(t[std::size_t(e)])))
            out.push_back(int(i));
    }
    return out.empty() ? -1 : int(out.size());
}

inline int GtMtchPos(QvHitBlock* blk, int)
{
    const auto& p = LstPstns();
    const int n = std::min(int(p.size()), QV_MAX_POSITIONS);
    std::copy_n(p.begin(), n, blk->positions);
    blk->count = n;
    return n;
}

inline void Use(CSearcherDll& s)
{
    CSrchrFns fns;
    fns.FndKwdInTxt = &FndKwdInTxt;
    fns.GtMtchPos = &GtMtchPos;
    s.StFns(fns);
}

// The page's element changes in order, one line each.
struct CFakePg : CPrvwDoc {
    QStringList calls;
    QMap<QByteArray, QByteArray> html;  // the last content set per element
    int ClrElmt(const QByteArray& id) override
    {
        calls << "Clr " + id;
        return 1;
    }
    int StElmtInnrHtml(const QByteArray& id, const QByteArray& h) override
    {
        html[id] = h;
        calls << "Html " + id;
        return 1;
    }
    int StElmtInnrHtmlIfEmpt(const QByteArray& id, const QByteArray& h) override
    {
        html[id] = h;
        calls << "IfEmpt " + id;
        return 1;
    }
    int StElmtAttr(const QByteArray& id, const QByteArray& nme, const QByteArray& val) override
    {
        calls << "Attr " + id + " " + nme + " " + val;
        return 1;
    }
};

}  // namespace SnptFakes

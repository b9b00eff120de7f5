/*
 * Keeps a snippet build's sentence lines, each with its keyword hit positions, and answers the
 * highlighter's and expander's queries about them. Lines are appended in order and addressed by
 * index, so AddKwdHits, StAddedLen and StLstInPara must come after the line's append, because they
 * ignore lines not yet in the model. Each line's hits map gives a position to the first keyword
 * recorded there. Later keywords starting at the same place go to the document-wide overlap table
 * keyed by (line, position), which GtLnHit and GtLnHitKwd consult to let a longer keyword take the
 * position. ClrLns empties lines and overlaps but keeps the keyword list and colours.
 */
#include "preview/snippet/CSnptDoc.h"

#include "platform/Diag.h"
#include "platform/TextCompare.h"
#include "platform/Win1252.h"
#include "preview/snippet/AscCls.h"

#include <algorithm>

// One model line: its text, every keyword's positions in the order added (duplicates kept), the
// added length per keyword, and its paragraph-end flag.
struct CSnptDoc::CLn {
    std::string txt;
    std::map<std::string, std::vector<int>> pstns;
    // The keyword recorded first at each position, and the same entries from the highest
    // position down, rebuilt whenever hits are added (the pages are highlighted from the
    // end, walking this order by index).
    std::map<int, std::string> hits;
    std::vector<std::map<int, std::string>::const_iterator> hitsDsc;
    // Reads through operator[] create a 0 entry for a keyword never set.
    std::map<std::string, int> addedLens;
    int lstInPara = 0;
};

namespace {

// Both byte strings are decoded from Windows-1252 before comparing, so the comparison works on
// characters rather than raw bytes.
bool EqNoCase(std::string_view a, std::string_view b)
{
    return TextCompare::equalsNoCase(Win1252::toUnicode(QByteArrayView(a.data(), qsizetype(a.size()))),
                                     Win1252::toUnicode(QByteArrayView(b.data(), qsizetype(b.size()))));
}

// A keyword of marks alone (no ASCII letter) never keeps a shared position from a longer one.
std::size_t HitLen(std::string_view kwd)
{
    // For example, "C++" gives 3 but "++" gives 0, so any overlapping keyword, even a single byte
    // long, counts as at least as long as the owner.
    return std::any_of(kwd.begin(), kwd.end(), AscCls::IsLtr) ? kwd.size() : 0;
}

}  // namespace

CSnptDoc::CSnptDoc() = default;
CSnptDoc::~CSnptDoc() = default;

CSnptDoc::CLn* CSnptDoc::Ln(int ln) const
{
    // Null for any index outside the vector; every public method uses this as its
    // outside-the-model test.
    return ln >= 0 && std::size_t(ln) < m_lns.size() ? m_lns[std::size_t(ln)].get() : nullptr;
}

void CSnptDoc::AddSntLn(std::string txt, int ln)
{
    if (txt.empty())
        return;
    // Only a soft check: the text is appended even on a mismatch, so line indices always follow
    // append order rather than `ln`.
    TL_SOFT_ASSERT(lcPreview, ln == GtLnCnt());
    AddTxtLn(std::move(txt));
}

void CSnptDoc::AddTxtLn(std::string txt)
{
    auto l = std::make_unique<CLn>();
    l->txt = std::move(txt);
    m_lns.push_back(std::move(l));
}

void CSnptDoc::AddKwdHits(const std::string& kwd, const std::vector<int>& pstns, int ln)
{
    CLn* const l = Ln(ln);
    if (kwd.empty() || !l)
        return;
    for (const int p : pstns) {
        // A keyword given twice at one position fails here the second time and is recorded as an
        // overlap of itself.
        const auto [it, added] = l->hits.try_emplace(p, kwd);
        if (!added)
            m_ovrlps[{ln, p}].push_back(kwd);
    }
    auto& lst = l->pstns[kwd];
    lst.insert(lst.end(), pstns.begin(), pstns.end());
    l->hitsDsc.clear();
    l->hitsDsc.reserve(l->hits.size());
    // Hits at 3, 10 and 25 give hitsDsc [25, 10, 3], so index 0 is the highest position.
    for (auto it = l->hits.cend(); it != l->hits.cbegin();)
        l->hitsDsc.push_back(--it);
}

int CSnptDoc::GtLnHit(int ln, std::string& kwd, int& pos, int i, bool ovrlp) const
{
    const CLn* const l = Ln(ln);
    if (!l || i < 0 || std::size_t(i) >= l->hitsDsc.size())
        return -1;
    const auto& hit = *l->hitsDsc[std::size_t(i)];
    pos = hit.first;
    kwd = hit.second;
    if (ovrlp) {
        const auto o = m_ovrlps.find({ln, pos});
        if (o != m_ovrlps.end() && !o->second.empty()) {
            std::size_t lngst = 0;
            for (const std::string& k : o->second)
                lngst = std::max(lngst, k.size());
            // With owner "C" (length 1) and overlaps {"C++"}, 3 >= 1 and "C++" is reported; the
            // keyword reported is the last one added, compared against the longest.
            if (lngst >= HitLen(hit.second))
                kwd = o->second.back();
        }
    }
    return 1;
}

int CSnptDoc::GtLnHitKwd(int ln, std::string& kwd, int& pos, int i, std::string_view wntd) const
{
    const CLn* const l = Ln(ln);
    if (!l || i < 0 || std::size_t(i) >= l->hitsDsc.size())
        return -1;
    const auto& hit = *l->hitsDsc[std::size_t(i)];
    const std::string* lngst = nullptr;
    // On equal lengths the first overlap found stays the longest.
    if (const auto o = m_ovrlps.find({ln, hit.first}); o != m_ovrlps.end()) {
        for (const std::string& k : o->second)
            if (!lngst || k.size() > lngst->size())
                lngst = &k;
    }
    // The caller's spelling is reported, not the stored one. With owner "Java", overlap
    // "JavaScript" and wntd "java", this fails and the owner test below reports "Java".
    if (lngst && lngst->size() > hit.second.size() && EqNoCase(*lngst, wntd)) {
        kwd = std::string(wntd);
        pos = hit.first;
    } else if (EqNoCase(hit.second, wntd)) {
        kwd = hit.second;
        pos = hit.first;
    } else {
        kwd.clear();
        pos = -1;
    }
    return 1;
}

int CSnptDoc::GtHitCnt(int ln) const
{
    const CLn* const l = Ln(ln);
    return l ? int(l->hits.size()) : -1;
}

void CSnptDoc::StAddedLen(const std::string& kwd, int added, int ln)
{
    if (CLn* const l = Ln(ln))
        l->addedLens[kwd] = added;
}

void CSnptDoc::FndNxtKwdLn(const std::string& kwd, int& ln, int& fnd, int& kwdCnt, int& addedLen)
{
    fnd = 0;
    kwdCnt = 0;
    addedLen = 0;
    for (std::size_t at = std::size_t(std::max(ln, 0)); at < m_lns.size(); ++at) {
        CLn& l = *m_lns[at];
        // operator[] leaves an empty list for the keyword in every line walked.
        if (l.pstns[kwd].empty())
            continue;
        ln = int(at);
        fnd = 1;
        // Counts the line's keywords whose list is not empty; keywords created empty by earlier
        // walks are not counted.
        kwdCnt = int(std::count_if(l.pstns.begin(), l.pstns.end(), [](const auto& e) { return !e.second.empty(); }));
        addedLen = l.addedLens[kwd];
        return;
    }
    ln = -1;
}

int CSnptDoc::GtKwdPstns(const std::string& kwd, int ln, std::vector<int>& pstns, int& addedLen)
{
    CLn* const l = Ln(ln);
    if (kwd.empty() || !l)
        return -1;
    const auto it = l->pstns.find(kwd);
    // A keyword never recorded in the line still succeeds, with an empty list.
    pstns = it == l->pstns.end() ? std::vector<int>() : it->second;
    addedLen = l->addedLens[kwd];
    return 1;
}

std::string_view CSnptDoc::GtLnTxt(int ln) const
{
    const CLn* const l = Ln(ln);
    // Returns a one-space text, not an empty one, for a line outside the model.
    return l ? std::string_view(l->txt) : std::string_view(" ");
}

int CSnptDoc::GtLnCnt() const
{
    return int(m_lns.size());
}

int CSnptDoc::StLstInPara(int ln, int lst)
{
    CLn* const l = Ln(ln);
    if (!l)
        return -1;
    l->lstInPara = lst;
    return 1;
}

int CSnptDoc::IsLstInPara(int ln) const
{
    const CLn* const l = Ln(ln);
    return l ? l->lstInPara : 0;
}

void CSnptDoc::StKwds(const CKwdClrs& clrs)
{
    m_kwdLst.clear();
    m_kwdLst.reserve(clrs.size());
    for (const auto& [kwd, clr] : clrs) {
        m_kwdLst.push_back(kwd);
        m_kwdClrs.insert(kwd, clr);
    }
}

int CSnptDoc::ClrLns()
{
    m_lns.clear();
    m_ovrlps.clear();
    return 1;
}

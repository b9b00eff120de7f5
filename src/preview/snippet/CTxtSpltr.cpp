#include "preview/snippet/CTxtSpltr.h"

#include "preview/snippet/AscCls.h"

#include <algorithm>
#include <cstring>

using namespace AscCls;

namespace {

constexpr std::size_t kMinSnt = 10;      // a shorter candidate never ends a sentence
constexpr std::size_t kMaxPrfx = 50;     // an address prefix is shorter
constexpr std::size_t kMaxAbbrWrd = 30;  // a word this long is no abbreviation or address

bool IsDlm(char c) { return c == '.' || c == '?' || c == '!' || c == ';'; }

std::string_view TrmRght(std::string_view s)
{
    while (!s.empty() && IsSpc(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrmLftBrks(std::string_view s)
{
    while (!s.empty() && (s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    return s;
}

bool IEq(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLwr(x) == ToLwr(y); });
}

// Where `what` first occurs in the lower-cased `s`, or npos.
std::size_t FndLwr(std::string_view s, std::string_view what)
{
    const auto it = std::search(s.begin(), s.end(), what.begin(), what.end(), [](char x, char y) { return ToLwr(x) == y; });
    return it == s.end() ? std::string_view::npos : std::size_t(it - s.begin());
}

// One question about a delimiter of a rest that nothing was cut from: `none` for a position
// outside it.
template <typename F>
int Frsh(std::string_view rst, int pos, int none, F ask)
{
    if (pos < 0 || std::size_t(pos) > rst.size())
        return none;
    CSntRst r(rst);
    return ask(r, std::size_t(pos));
}

}  // namespace

bool CSntRst::HasAlnm() const
{
    return std::any_of(m_txt.begin(), m_txt.end(), IsAlnm);
}

const char* CSntRst::Nxt(CNxt& m, char c, const char* q)
{
    const char* const end = End();
    if (!m.from || q < m.from || q > m.at) {
        const void* f = q < end ? std::memchr(q, c, std::size_t(end - q)) : nullptr;
        m = {q, f ? static_cast<const char*>(f) : end};
    }
    // The rest's end may have moved in since (trailing blanks trimmed).
    return std::min(m.at, end);
}

const char* CSntRst::LstBlnk(const char* q)
{
    const char* const begin = m_txt.data();
    const char* from = begin;
    if (m_lbTo && q >= m_lbTo && m_lbTo >= begin)
        from = m_lbTo;  // only what lies between the last question and this one is new
    else
        m_lb = nullptr;
    for (const char* p = q; p > from;) {
        if (*--p == ' ') {
            m_lb = p;
            break;
        }
    }
    m_lbTo = q;
    return m_lb && m_lb >= begin ? m_lb : nullptr;
}

int CTxtSpltr::SpltParas(std::string_view txt, std::vector<std::string_view>& paras) const
{
    if (txt.empty())
        return -1;
    constexpr std::string_view kSep = "\r\n\r\n";
    txt = TrmRght(txt);
    while (!txt.empty()) {
        txt = TrmLftBrks(txt);
        const std::size_t sep = txt.find(kSep);
        if (sep == std::string_view::npos) {
            paras.push_back(txt);
            break;
        }
        if (sep > 0)
            paras.push_back(txt.substr(0, sep));
        // Past the separator's first CR; the next pass strips the rest of its line breaks.
        txt.remove_prefix(sep + 1);
    }
    return 1;
}

std::string_view CTxtSpltr::SpltNxtSnt(CSntRst& rst) const
{
    const std::string_view r = TrmRght(rst.m_txt);
    rst.m_txt = r;
    for (std::size_t p = kMinSnt; p < r.size(); ++p) {
        if (IsDlm(r[p]) && IsSntBndry(rst, p) == 1) {
            rst.m_txt = r.substr(p + 1);
            return r.substr(0, p + 1);
        }
    }
    rst.m_txt = r.substr(r.size());
    return r;
}

std::string_view CTxtSpltr::SpltNxtSnt(std::string_view& rst) const
{
    CSntRst r(rst);
    const std::string_view snt = SpltNxtSnt(r);
    rst = r.Txt();
    return snt;
}

int CTxtSpltr::IsSntBndry(std::string_view rst, int pos) const
{
    return Frsh(rst, pos, -1, [this](CSntRst& r, std::size_t p) { return IsSntBndry(r, p); });
}

int CTxtSpltr::IsSntBndry(CSntRst& rst, std::size_t pos) const
{
    const bool end = IsInWrdPnct(rst.m_txt, int(pos)) == 0 && IsUrlPrfx(rst, pos) == 0 && IsAbbrOrAddr(rst, pos) == 0;
    return end ? 1 : -1;
}

int CTxtSpltr::IsInWrdPnct(std::string_view r, int pos) const
{
    const std::size_t len = r.size();
    if (pos <= 0 || std::size_t(pos) >= len)
        return 1;
    const std::size_t p = std::size_t(pos);
    // Where distance k leaves the rest on either side, both neighbours at k count as blanks.
    const auto out = [&](std::size_t k) { return p + k >= len || p <= k; };
    const auto m = [&](std::size_t k) { return out(k) ? ' ' : r[p - k]; };
    const auto n = [&](std::size_t k) { return out(k) ? ' ' : r[p + k]; };
    const char m1 = m(1), m2 = m(2), m3 = m(3);
    const char p1 = n(1), p2 = n(2), p3 = n(3);

    // At most one character before it and no line break or letter after it ("1. ", "..").
    if (!(p2 == '\r' || p3 == '\n' || p2 == '\n') && !IsLtr(p1) && !IsAlnm(m2))
        return 1;
    // One letter set off by marks before it ("(a).").
    if (!IsLtr(m1) && IsLtr(m2) && !IsLtr(m3) && p1 != '\r' && p1 != '\n')
        return 1;
    // Numbers: 3.5, 3. 5, 3 .5, 3 . 5.
    if ((IsDgt(m1) && IsDgt(p1)) || (IsDgt(m1) && IsSpc(p1) && IsDgt(p2)) || (IsSpc(m1) && IsDgt(p1) && IsDgt(m2))
        || (IsSpc(m1) && IsSpc(p1) && IsDgt(m2) && IsDgt(p2)))
        return 1;
    // Between marks or digits with no blank on either side ("1.2)").
    if (!IsSpc(m1) && !IsSpc(p1) && !(!IsLtr(m1) && IsLtr(p1)) && !IsLtr(p2) && !IsLtr(m2))
        return 1;
    // A word of one letter or digit: an initial or a list mark.
    if (IsAlnm(m1) && !IsAlnm(m2))
        return 1;
    if (!IsAlnm(p1)) {
        static constexpr std::string_view kFllw = ",.:?!;_=\\/()";
        return p + 1 < len && kFllw.find(r[p + 1]) != std::string_view::npos ? 1 : 0;
    }
    // Inside a word: the same case on both sides, or letters around single non-letters.
    if ((IsLwr(m1) && IsLwr(p1)) || (IsUpr(m1) && IsUpr(p1))
        || (IsLtr(m1) && IsLtr(p1) && !IsLtr(m2) && !IsLtr(p2) && IsLtr(m3) && IsLtr(p3)))
        return 1;
    return 0;
}

int CTxtSpltr::IsUrlPrfx(std::string_view rst, int pos) const
{
    return Frsh(rst, pos, 0, [this](CSntRst& r, std::size_t p) { return IsUrlPrfx(r, p); });
}

int CTxtSpltr::IsUrlPrfx(CSntRst& rst, std::size_t pos) const
{
    const std::string_view r = rst.m_txt;
    const char* const base = r.data();
    const std::size_t len = r.size();
    const char* const lb = rst.LstBlnk(base + pos);
    const std::size_t s = lb ? std::size_t(lb - base) : 0;
    const char* const nb = rst.Nxt(rst.m_blnk, ' ', base + pos);
    // The piece starts at the word's blank and is as long as the text after the next blank
    // (the whole rest when there is none), cut at the rest's end.
    const std::size_t pieceLen = nb < rst.End() ? len - std::size_t(nb - base) : len + 1;
    const std::size_t pieceEnd = std::min(len, s + pieceLen);
    const char* cut = rst.Nxt(rst.m_cln, ':', base + s);
    if (std::size_t(cut - base) >= pieceEnd) {
        cut = rst.Nxt(rst.m_dot, '.', base + s);
        if (std::size_t(cut - base) >= pieceEnd)
            return 0;
    }
    std::string_view word = r.substr(s, std::size_t(cut - base) - s);
    while (!word.empty() && IsSpc(word.front()))
        word.remove_prefix(1);
    word = TrmRght(word);
    return word.size() < kMaxPrfx && (IEq(word, "www") || IEq(word, "http") || IEq(word, "ftp")) ? 1 : 0;
}

int CTxtSpltr::IsAbbrOrAddr(std::string_view rst, int pos) const
{
    return Frsh(rst, pos, 0, [this](CSntRst& r, std::size_t p) { return IsAbbrOrAddr(r, p); });
}

int CTxtSpltr::IsAbbrOrAddr(CSntRst& rst, std::size_t pos) const
{
    const std::string_view r = rst.m_txt;
    const std::size_t len = r.size();
    if (pos + 2 < len && IsUpr(r[pos + 1]) && IsUpr(r[pos + 2]))
        return 1;
    if (pos + 2 < len && pos > 2 && IsUpr(r[pos + 1]) && IsUpr(r[pos - 1]))
        return 1;

    const char* const base = r.data();
    const char* const lb = rst.LstBlnk(base + pos);
    const char* const nb = rst.Nxt(rst.m_blnk, ' ', base + pos);
    const std::ptrdiff_t s = lb ? lb - base : -1;
    const std::ptrdiff_t b = nb < rst.End() ? nb - base : -1;
    const std::ptrdiff_t pieceLen = b - s;
    if (pieceLen <= 0)
        return 0;
    const std::string_view piece = r.substr(std::size_t(std::max<std::ptrdiff_t>(s, 0)), std::size_t(pieceLen));
    if (piece.size() >= kMaxAbbrWrd)
        return 0;
    if (piece.find('@') != std::string_view::npos)
        return 1;
    for (const std::string_view mark : {".net", "www", "org", ","}) {
        const std::size_t at = FndLwr(piece, mark);
        if (at != std::string_view::npos && at > 0)
            return 1;
    }
    return 0;
}

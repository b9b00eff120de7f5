/*
 * Escapes outside text for the snippet pages and finds markup by id. Entity gives the one
 * substitution per byte that EscHtml applies, and EscHtml can record where each raw byte landed so
 * that raw match positions map into the escaped text. FndIdTag accepts an id only as the whole
 * value of an id attribute inside an open tag. IdNums scans for numbered ids and confirms each one
 * through FndIdTag, and AddIdNums keeps just their numbers.
 */
#include "preview/snippet/SnptMrkp.h"

#include "preview/snippet/AscCls.h"

namespace SnptMrkp {

std::string_view Entity(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return {};
    }
}

bool RplcAll(std::string& s, std::string_view from, std::string_view to)
{
    // An empty `from` would match at every position without advancing the loop, so it counts as no
    // match.
    std::size_t p = from.empty() ? std::string::npos : s.find(from);
    if (p == std::string::npos)
        return false;
    std::string out;
    // Extra room is guessed at a quarter of the size only when the replacement is longer; the
    // string still grows past it when needed.
    out.reserve(s.size() + (to.size() > from.size() ? s.size() / 4 : 0));
    std::size_t at = 0;
    // Each search restarts after the match just copied, so text appended to `out` is never
    // searched again: replacing "a" by "aa" in "aa" gives "aaaa".
    for (; p != std::string::npos; p = s.find(from, at)) {
        out.append(s, at, p - at);
        out.append(to);
        at = p + from.size();
    }
    out.append(s, at);
    s = std::move(out);
    return true;
}

std::string EscHtml(std::string_view raw, std::vector<int>* offs)
{
    std::string out;
    out.reserve(raw.size() + raw.size() / 8);
    if (offs) {
        offs->clear();
        // One offset per raw byte plus the closing size.
        offs->reserve(raw.size() + 1);
    }
    for (const char c : raw) {
        if (offs)
            offs->push_back(static_cast<int>(out.size()));
        const std::string_view ent = Entity(c);
        if (ent.empty())
            out.push_back(c);
        else
            out.append(ent);
    }
    if (offs)
        offs->push_back(static_cast<int>(out.size()));
    return out;
}

CIdTag FndIdTag(std::string_view html, std::string_view id, std::size_t from)
{
    using AscCls::IsSpc;
    constexpr auto npos = std::string_view::npos;
    if (id.empty())
        return {};
    for (std::size_t i = html.find(id, from); i != npos; i = html.find(id, i + 1)) {
        const std::size_t after = i + id.size();
        // An id at the very end of the text has no closing quote or tag end after it, and any
        // later match would end there too.
        if (after >= html.size())
            break;
        // The value ends where the id ends: at its closing quote, or unquoted at a blank or
        // the tag's end.
        std::size_t j = i;
        // When a quote precedes the match, j steps onto it so the attribute name is sought left of
        // the quote, and the same quote must then follow the id.
        const char quote = (j > 0 && (html[j - 1] == '"' || html[j - 1] == '\'')) ? html[--j] : '\0';
        const char next = html[after];
        if (quote ? next != quote : !(IsSpc(next) || next == '>' || next == '/'))
            continue;
        // It is the value of an attribute named id: `id`, blanks, `=`, blanks.
        while (j > 0 && IsSpc(html[j - 1]))
            --j;
        if (j == 0 || html[j - 1] != '=')
            continue;
        --j;
        while (j > 0 && IsSpc(html[j - 1]))
            --j;
        // The name must be exactly "id", in either case, after a blank, so a name such as
        // "data-id" never qualifies.
        if (j < 3 || AscCls::ToLwr(html[j - 2]) != 'i' || AscCls::ToLwr(html[j - 1]) != 'd' || !IsSpc(html[j - 3]))
            continue;
        // Inside a tag: text between tags (escaped, so without "<" or ">") never counts.
        const std::size_t lt = html.rfind('<', j);
        const std::size_t gt = html.rfind('>', j);
        // The nearest bracket to the left must be an opening one; a later ">" puts the match in
        // text between tags.
        if (lt == npos || (gt != npos && gt > lt))
            continue;
        const std::size_t end = html.find('>', after);
        if (end == npos)
            break;
        return {i, end};
    }
    return {};
}

std::vector<std::pair<int, std::size_t>> IdNums(std::string_view html, std::string_view pfx)
{
    std::vector<std::pair<int, std::size_t>> out;
    if (pfx.empty())
        return out;
    for (std::size_t i = html.find(pfx); i != std::string_view::npos; i = html.find(pfx, i + 1)) {
        const std::size_t d = i + pfx.size();
        std::size_t e = d;
        long long n = 0;
        // Reading stops once the value passes the int range, so an over-long number cannot
        // overflow and is rejected below.
        while (e < html.size() && AscCls::IsDgt(html[e]) && n <= 0x7FFFFFFF)
            n = n * 10 + (html[e++] - '0');
        // No digits, a value above the int range, or a leading zero as in "Sentence_04" rejects
        // the candidate; a lone "0" is allowed.
        if (e == d || n > 0x7FFFFFFF || (html[d] == '0' && e - d > 1))
            continue;
        const std::size_t gt = html.find('>', e);
        // Nothing after the last ">" can lie inside a tag.
        if (gt == std::string_view::npos)
            break;
        // Only the tag itself is searched: a copy in the text finds nothing further on.
        if (FndIdTag(html.substr(0, gt + 1), html.substr(i, e - i), i).pos == i)
            out.emplace_back(int(n), i);
    }
    return out;
}

void AddIdNums(std::string_view html, std::string_view pfx, std::unordered_set<int>& nums)
{
    // A number that several tags carry ends up once in the set.
    for (const auto& [n, pos] : IdNums(html, pfx))
        nums.insert(n);
}

}  // namespace SnptMrkp

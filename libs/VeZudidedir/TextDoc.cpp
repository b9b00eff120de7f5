#include "TextDoc.h"

#include <algorithm>

namespace vzd {
namespace {
// Room for the text of a compressed format (PDF) beyond its size in bytes.
constexpr std::size_t kBudgetFloor = std::size_t{1} << 20;
constexpr std::size_t kBudgetPerInputByte = 4;
// 32 Mi characters: 128 MB of text, far beyond any resume.
constexpr std::size_t kBudgetCap = std::size_t{1} << 25;
}  // namespace

Budget Budget::forInput(std::size_t inputBytes)
{
    const std::size_t scaled = inputBytes > kBudgetCap / kBudgetPerInputByte ? kBudgetCap : inputBytes * kBudgetPerInputByte;
    return Budget(std::min(kBudgetCap, std::max(kBudgetFloor, scaled)));
}

void DocBuilder::endPara()
{
    // Trailing blanks of a line carry nothing and differ between producers.
    std::u32string& t = m_doc.text;
    while (t.size() > m_start && (t.back() == U' ' || t.back() == U'\t')) t.pop_back();
    if (t.size() == m_start && lastParaEmpty()) return;
    if (!m_budget.take(t.size() - m_start + 1)) {
        t.resize(m_start);
        return;
    }
    m_doc.ends.push_back(static_cast<std::uint32_t>(t.size()));
    m_start = t.size();
}

void DocBuilder::breakIfOpen()
{
    if (!paraEmpty()) endPara();
}

void DocBuilder::append(const TextDoc& other, bool keepEmpty)
{
    breakIfOpen();
    for (std::size_t i = 0; i < other.size(); ++i) {
        const std::u32string_view p = other.para(i);
        if (p.empty() && (!keepEmpty || lastParaEmpty())) continue;
        // Already paid for by the builder that made it.
        m_doc.text.append(p);
        m_doc.ends.push_back(static_cast<std::uint32_t>(m_doc.text.size()));
        m_start = m_doc.text.size();
    }
}

TextDoc DocBuilder::finish()
{
    breakIfOpen();
    m_start = 0;
    return std::move(m_doc);
}

}  // namespace vzd

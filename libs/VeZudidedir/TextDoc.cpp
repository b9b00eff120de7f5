#include "TextDoc.h"

namespace vzd {

void DocBuilder::endPara()
{
    // Trailing blanks of a line carry nothing and differ between producers.
    while (!m_cur.empty() && (m_cur.back() == U' ' || m_cur.back() == U'\t')) m_cur.pop_back();
    m_doc.paras.push_back(std::move(m_cur));
    m_cur.clear();
}

void DocBuilder::breakIfOpen()
{
    if (!m_cur.empty()) endPara();
}

void DocBuilder::append(TextDoc&& other)
{
    breakIfOpen();
    for (auto& p : other.paras) m_doc.paras.push_back(std::move(p));
}

TextDoc DocBuilder::finish()
{
    breakIfOpen();
    return std::move(m_doc);
}

}  // namespace vzd

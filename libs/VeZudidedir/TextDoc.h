#pragma once
// What every reader produces: the document's text as paragraphs. Table rows are paragraphs
// whose cells are separated by tabs.
#include <string>
#include <vector>

namespace vzd {

struct TextDoc {
    std::vector<std::u32string> paras;
};

// Collects characters into paragraphs.
class DocBuilder {
public:
    void put(char32_t ch) { m_cur.push_back(ch); }
    void put(const std::u32string& s) { m_cur += s; }
    void endPara();
    // Ends the open paragraph when it holds anything.
    void breakIfOpen();
    bool paraEmpty() const { return m_cur.empty(); }
    std::u32string& current() { return m_cur; }
    // Appends every paragraph of another document after this one's.
    void append(TextDoc&& other);
    TextDoc finish();

private:
    TextDoc m_doc;
    std::u32string m_cur;
};

}  // namespace vzd

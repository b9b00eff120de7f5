#pragma once
// What every reader produces: the document's text as paragraphs. Table rows are paragraphs
// whose cells are separated by tabs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vzd {

// One buffer for all the text and the end offset of each paragraph: a document of many
// short or empty paragraphs costs four bytes a paragraph, not a string object each.
struct TextDoc {
    std::u32string text;
    std::vector<std::uint32_t> ends;

    std::size_t size() const { return ends.size(); }
    std::u32string_view para(std::size_t i) const
    {
        const std::size_t from = i == 0 ? 0 : ends[i - 1];
        return std::u32string_view(text).substr(from, ends[i] - from);
    }
    // Memory held by the text, for the limits on hostile documents.
    std::size_t memoryBytes() const
    {
        return text.capacity() * sizeof(char32_t) + ends.capacity() * sizeof(std::uint32_t);
    }
};

// How much text one conversion may produce, shared by every builder of that conversion.
// Each character and each paragraph end costs one unit, paid when the paragraph ends; past
// the limit text is dropped and the conversion fails.
class Budget {
public:
    explicit Budget(std::size_t units) : m_left(units) {}
    // A few times the input, with room for compressed formats whose text is larger than
    // their bytes, and never more than a hard cap.
    static Budget forInput(std::size_t inputBytes);

    bool take(std::size_t units)
    {
        if (units > m_left) {
            m_left = 0;
            m_exceeded = true;
            return false;
        }
        m_left -= units;
        return true;
    }
    bool exceeded() const { return m_exceeded; }

private:
    std::size_t m_left;
    bool m_exceeded = false;
};

// Collects characters into paragraphs. Runs of empty paragraphs collapse into one.
class DocBuilder {
public:
    explicit DocBuilder(Budget& budget) : m_budget(budget) {}

    // A paragraph is never longer than its reader's input (a page for PDF), so paying for
    // it as a whole at its end bounds the text as well as paying per character.
    void put(char32_t ch) { m_doc.text.push_back(ch); }
    void put(std::u32string_view s) { m_doc.text.append(s); }
    void endPara();
    // Ends the open paragraph when it holds anything.
    void breakIfOpen();
    bool paraEmpty() const { return m_doc.text.size() == m_start; }
    // Appends the paragraphs of another document (made with the same budget) after this
    // one's; empty ones only when keepEmpty.
    void append(const TextDoc& other, bool keepEmpty = true);
    TextDoc finish();

private:
    bool lastParaEmpty() const
    {
        const std::size_t n = m_doc.ends.size();
        return n > 0 && m_doc.ends[n - 1] == (n > 1 ? m_doc.ends[n - 2] : 0);
    }

    Budget& m_budget;
    TextDoc m_doc;
    std::size_t m_start = 0;  // where the open paragraph begins in the text
};

}  // namespace vzd

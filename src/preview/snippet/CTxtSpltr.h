#pragma once
// Cuts a resume text into paragraphs and each paragraph into sentences for Snippet View.
// Resumes are full of dots and semicolons that end no sentence (initials, abbreviations,
// numbers, dates, e-mail and web addresses, lists), so a delimiter (".", "?", "!", ";") ends
// a sentence only when the characters around it and the word that holds it say so.
// Texts are Windows-1252 bytes; the answers are views into the text given, valid while it is.
#include <cstddef>
#include <string_view>
#include <vector>

// The rest of one paragraph while sentences are cut off it. It remembers where the next
// blank, colon and dot lie, so cutting a whole paragraph reads each byte a bounded number of
// times however long the paragraph and whatever it holds. Make one per paragraph.
class CSntRst {
public:
    explicit CSntRst(std::string_view para) : m_txt(para) {}

    std::string_view Txt() const { return m_txt; }
    bool Empty() const { return m_txt.empty(); }
    // True while the rest holds an ASCII letter or digit: the builder cuts sentences until
    // none is left, and drops a rest of stray punctuation and blanks.
    bool HasAlnm() const;

private:
    friend class CTxtSpltr;
    // The first `c` at or after `q`, or the rest's end; [from, at) holds no `c`.
    struct CNxt {
        const char* from = nullptr;
        const char* at = nullptr;
    };
    const char* Nxt(CNxt& m, char c, const char* q);
    // The last blank before `q` within the rest, or null.
    const char* LstBlnk(const char* q);
    const char* End() const { return m_txt.data() + m_txt.size(); }

    std::string_view m_txt;
    CNxt m_blnk, m_cln, m_dot;
    const char* m_lbTo = nullptr;  // m_lb is the last blank before m_lbTo
    const char* m_lb = nullptr;
};

class CTxtSpltr {
public:
    // Appends the paragraphs of the text (separated by CR LF CR LF): 1; -1 for an empty text.
    // A paragraph may still hold single line breaks and may be blanks only.
    int SpltParas(std::string_view txt, std::vector<std::string_view>& paras) const;

    // The next sentence of the rest, which loses it and its trailing white space; the whole
    // rest when no delimiter ends a sentence of at least 10 bytes.
    std::string_view SpltNxtSnt(CSntRst& rst) const;
    std::string_view SpltNxtSnt(std::string_view& rst) const;

    // The tests on the delimiter at `pos` of the rest. IsSntBndry: 1 when it ends a sentence,
    // else -1. IsInWrdPnct: not 0 when the characters around it put it inside a word, number
    // or list mark. IsUrlPrfx: 1 when the word before it is "www", "http" or "ftp" of an
    // address. IsAbbrOrAddr: 1 when it belongs to an abbreviation or an address.
    int IsSntBndry(std::string_view rst, int pos) const;
    int IsInWrdPnct(std::string_view rst, int pos) const;
    int IsUrlPrfx(std::string_view rst, int pos) const;
    int IsAbbrOrAddr(std::string_view rst, int pos) const;

private:
    int IsSntBndry(CSntRst& rst, std::size_t pos) const;
    int IsUrlPrfx(CSntRst& rst, std::size_t pos) const;
    int IsAbbrOrAddr(CSntRst& rst, std::size_t pos) const;
};

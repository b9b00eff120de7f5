#include "RtfReader.h"

#include "Cp1252.h"

#include <array>
#include <cstring>

namespace vzd {
namespace {

// Where a group's text goes: the body builder, the side builder that follows the body, or nowhere.
enum class Dest : unsigned char { Body, Side, Skip };

struct GroupState {
    Dest dest = Dest::Body;
    int uc = 1;  // characters that stand in for each \uN
};

// Destinations whose content is no document text.
constexpr std::array<std::string_view, 41> kSkipDests = {
    "fonttbl",  "colortbl", "stylesheet", "info",       "pict",        "objdata",        "themedata",
    "colorschememapping", "datastore", "latentstyles", "listtable", "listoverridetable", "rsidtbl",
    "generator", "xmlnstbl", "mmathPr",  "pgdsctbl",   "fldinst",     "bkmkstart",      "bkmkend",
    "datafield", "filetbl",  "revtbl",   "author",     "operator",    "title",          "subject",
    "keywords", "comment",   "doccomm",  "falt",       "panose",      "template",       "atnid",
    "atnauthor", "annotation", "userprops", "docvar", "sp", "nonshppict", "shprslt"};

// Destinations kept as text after the body.
constexpr std::array<std::string_view, 10> kSideDests = {"header",  "headerl", "headerr", "headerf", "footer",
                                                         "footerl", "footerr", "footerf", "footnote", "ftnalt"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view w)
{
    for (auto s : list)
        if (s == w) return true;
    return false;
}

// Symbols that Word writes as control words.
char32_t symbolWord(std::string_view w)
{
    struct Sym {
        std::string_view w;
        char32_t ch;
    };
    static constexpr std::array<Sym, 11> kSyms = {{{"emdash", 0x2014},
                                                   {"endash", 0x2013},
                                                   {"emspace", U' '},
                                                   {"enspace", U' '},
                                                   {"qmspace", U' '},
                                                   {"bullet", 0x2022},
                                                   {"lquote", 0x2018},
                                                   {"rquote", 0x2019},
                                                   {"ldblquote", 0x201C},
                                                   {"rdblquote", 0x201D},
                                                   {"zwnj", 0}}};
    // Unknown words give 0 so the caller tries other meanings; "zwnj" gives 0xFFFFFFFF, which the
    // caller takes as a known word that adds nothing.
    for (const auto& s : kSyms)
        if (s.w == w) return s.ch ? s.ch : 0xFFFFFFFF;
    return 0;
}

// -1 for any non-hex character, so a malformed \' escape is dropped and its characters are then
// read as text.
int hexVal(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class RtfParser {
public:
    RtfParser(std::string_view in, Budget& budget) : m_in(in), m_body(budget), m_side(budget) {}

    TextDoc run()
    {
        m_stack.reserve(64);
        m_st = GroupState{};
        const std::size_t n = m_in.size();
        while (m_pos < n) {
            const char c = m_in[m_pos];
            switch (c) {
            case '{':
                ++m_pos;
                // Fallback skipping and a pending \* never carry across a brace.
                m_stack.push_back(m_st);
                m_ucSkip = 0;
                m_star = false;
                continue;
            case '}':
                ++m_pos;
                flushSurrogate();
                // readRtf strips the opening brace, so the document's own '}' finds the stack
                // empty and ends parsing; anything after it is ignored.
                if (m_stack.empty()) {
                    m_pos = n;  // the document's closing brace
                    break;
                }
                m_st = m_stack.back();
                m_stack.pop_back();
                m_ucSkip = 0;
                continue;
            case '\\':
                ++m_pos;
                control();
                continue;
            case '\r':
            case '\n':
                ++m_pos;
                continue;
            default:
                ++m_pos;
                if (m_ucSkip > 0) {
                    --m_ucSkip;
                    continue;
                }
                // Plain bytes are read as Windows-1252.
                emit(cp1252ToUnicode(static_cast<unsigned char>(c)));
            }
        }
        // Side text begins a new paragraph after the body.
        flushSurrogate();
        m_side.breakIfOpen();
        m_body.append(m_side.finish());
        return m_body.finish();
    }

private:
    DocBuilder& out() { return m_st.dest == Dest::Side ? m_side : m_body; }

    void emit(char32_t ch)
    {
        if (m_st.dest == Dest::Skip) return;
        flushSurrogate();
        // Control characters other than tab are dropped; line structure comes only through
        // endPara.
        if (ch == U'\t' || ch >= 0x20) out().put(ch);
    }

    void flushSurrogate()
    {
        // A high surrogate not followed by its low half becomes U+FFFD as soon as anything else
        // arrives.
        if (m_highSurrogate && m_st.dest != Dest::Skip) out().put(0xFFFD);
        m_highSurrogate = 0;
    }

    void control()
    {
        const std::size_t n = m_in.size();
        if (m_pos >= n) return;
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const std::size_t start = m_pos;
        while (m_pos < n && isLetter(m_in[m_pos]) && m_pos - start < 32) ++m_pos;
        const std::string_view word = m_in.substr(start, m_pos - start);
        bool hasParam = false;
        bool neg = false;
        long long param = 0;
        if (m_pos < n && m_in[m_pos] == '-' && m_pos + 1 < n && isDigit(m_in[m_pos + 1])) {
            neg = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < n && isDigit(m_in[m_pos])) {
            // Only the first ten digits count, so the value stays well inside long long; any
            // further digits are consumed and ignored.
            if (digits < 10) param = param * 10 + (m_in[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasParam = true;
        }
        if (neg) param = -param;
        // One space ends a control word and belongs to it, not to the text.
        if (m_pos < n && m_in[m_pos] == ' ') ++m_pos;
        controlWord(word, hasParam, param);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        // \'hh is one byte in hex and counts as a single fallback character.
        case '\'': {
            int v = -1;
            if (m_pos + 1 < m_in.size()) {
                const int h = hexVal(m_in[m_pos]);
                const int l = hexVal(m_in[m_pos + 1]);
                if (h >= 0 && l >= 0) v = h * 16 + l;
            }
            if (v < 0) return;
            m_pos += 2;
            if (m_ucSkip > 0) {
                --m_ucSkip;
                return;
            }
            emit(cp1252ToUnicode(static_cast<unsigned char>(v)));
            return;
        }
        case '*': m_star = true; return;
        case '~': emit(0xA0); return;
        case '_': emit(U'-'); return;
        case '-': return;
        case '\r':
        // A backslash before a line break acts like \par.
        case '\n': paragraph(); return;
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes also count as fallback characters.
            if (m_ucSkip > 0) {
                --m_ucSkip;
                return;
            }
            emit(static_cast<char32_t>(c));
            return;
        default: return;
        }
    }

    void paragraph()
    {
        flushSurrogate();
        if (m_st.dest != Dest::Skip) out().endPara();
    }

    void controlWord(std::string_view w, bool hasParam, long long param)
    {
        const bool star = m_star;
        m_star = false;
        if (m_st.dest == Dest::Skip) {
            // Binary data must be skipped even in a dropped group, or its bytes could be read as
            // braces.
            if (w == "bin" && hasParam && param > 0) skipBinary(param);
            return;
        }
        if (w == "par" || w == "line" || w == "sect" || w == "page") {
            // \sect and \page end a paragraph only when it has text, so they add no blank
            // paragraphs; \par and \line always end one.
            if (w == "par" || w == "line" || !out().paraEmpty()) paragraph();
            return;
        }
        if (w == "tab") return emit(U'\t');
        if (w == "cell" || w == "nestcell") return emit(U'\t');
        if (w == "row" || w == "nestrow") {
            flushSurrogate();
            out().endPara();
            return;
        }
        if (w == "u") {
            if (!hasParam) return;
            const auto v = static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
            // Set before the surrogate branches, so the fallback after each half is skipped.
            m_ucSkip = m_st.uc;
            if (v >= 0xD800 && v <= 0xDBFF) {
                flushSurrogate();
                m_highSurrogate = v;
                return;
            }
            if (v >= 0xDC00 && v <= 0xDFFF) {
                if (m_highSurrogate) {
                    // For example, halves 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    const char32_t cp = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (v - 0xDC00);
                    m_highSurrogate = 0;
                    if (m_st.dest != Dest::Skip) out().put(cp);
                } else {
                    emit(0xFFFD);
                }
                return;
            }
            emit(v);
            return;
        }
        if (w == "uc") {
            // Held in the group state, so the count returns to the enclosing group's value at '}'.
            if (hasParam && param >= 0 && param < 16) m_st.uc = static_cast<int>(param);
            return;
        }
        if (w == "bin") {
            if (hasParam && param > 0) skipBinary(param);
            return;
        }
        if (const char32_t s = symbolWord(w)) {
            if (s != 0xFFFFFFFF) emit(s);
            return;
        }
        if (among(kSideDests, w)) {
            m_st.dest = Dest::Side;
            // Each side destination starts on a fresh paragraph of the side builder.
            m_side.breakIfOpen();
            return;
        }
        if (among(kSkipDests, w)) {
            m_st.dest = Dest::Skip;
            return;
        }
        // An ignorable destination we do not know carries no text we can show.
        // Shapes are kept for the text boxes inside them; their properties are skipped.
        if (star && w != "fldrslt" && w != "listtext" && w != "pntext" && w != "shpinst") m_st.dest = Dest::Skip;
    }

    void skipBinary(long long count)
    {
        // The skip stops at the end of the input even when the count runs past it.
        const auto left = static_cast<long long>(m_in.size() - m_pos);
        m_pos += static_cast<std::size_t>(count < left ? count : left);
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    GroupState m_st;
    std::vector<GroupState> m_stack;
    DocBuilder m_body;
    DocBuilder m_side;
    int m_ucSkip = 0;
    char32_t m_highSurrogate = 0;
    bool m_star = false;
};

}  // namespace

std::optional<TextDoc> readRtf(std::string_view bytes, Budget& budget)
{
    // Needs the exact prefix "{\rtf"; any other input gives no document, while input that has it
    // always gives one.
    if (bytes.size() < 5 || bytes.substr(0, 5) != "{\\rtf") return std::nullopt;
    // The opening brace belongs to the document group, whose closing brace ends it.
    RtfParser p(bytes.substr(1), budget);
    return p.run();
}

}  // namespace vzd

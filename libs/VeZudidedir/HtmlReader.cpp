/*
 * Converts HTML to paragraphs by driving the libxml2 HTML parser in event mode. Element names map
 * to roles through a sorted table. Walker reacts to start, end and text events by breaking blocks,
 * keeping preformatted lines, separating cells with tabs, collapsing white space and skipping the
 * content of dropped elements. The parser context's private pointer carries the Walker to the
 * plain callbacks, and the generic error handler is silenced for the parse and restored
 * afterwards.
 */
#include "HtmlReader.h"

#include "Cp1252.h"

#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace vzd {
namespace {

// Inline adds nothing and Dropped hides all content. Block and PreBlock break paragraphs around
// themselves, Break ends a line and Pre keeps white space. Cell and Row separate table cells and
// rows.
enum Role : unsigned char { Inline, Dropped, Block, Break, Pre, PreBlock, Cell, Row };

// Element roles, sorted by name for a binary search.
struct NamedRole {
    std::string_view name;
    Role role;
};
// Must stay in strict ascending byte order, or the binary search in roleOf misses names.
constexpr std::array<NamedRole, 62> kRoles = {{
    {"address", Block},  {"applet", Dropped},  {"article", Block},  {"aside", Block},     {"blockquote", Block},
    {"body", Block},     {"br", Break},        {"caption", Block},  {"center", Block},    {"dd", Block},
    {"details", Block},  {"dir", Block},       {"div", Block},      {"dl", Block},        {"dt", Block},
    {"fieldset", Block}, {"figcaption", Block}, {"figure", Block},  {"footer", Block},    {"form", Block},
    {"frameset", Dropped}, {"h1", Block},      {"h2", Block},       {"h3", Block},        {"h4", Block},
    {"h5", Block},       {"h6", Block},        {"head", Dropped},   {"header", Block},    {"hr", Block},
    {"html", Block},     {"iframe", Dropped},  {"legend", Block},   {"li", Block},        {"listing", PreBlock},
    {"main", Block},     {"math", Dropped},    {"menu", Block},     {"nav", Block},       {"noframes", Block},
    {"noscript", Dropped}, {"object", Dropped}, {"ol", Block},      {"p", Block},         {"plaintext", PreBlock},
    {"pre", PreBlock},   {"script", Dropped},  {"section", Block},  {"select", Dropped},  {"style", Dropped},
    {"summary", Block},  {"svg", Dropped},     {"table", Block},    {"tbody", Block},     {"td", Cell},
    {"template", Dropped}, {"textarea", Pre},  {"tfoot", Block},    {"th", Cell},         {"thead", Block},
    {"title", Dropped},  {"tr", Row},
}};

Role roleOf(const xmlChar* name)
{
    const std::string_view n(reinterpret_cast<const char*>(name));
    const auto it = std::lower_bound(kRoles.begin(), kRoles.end(), n,
                                     [](const NamedRole& r, std::string_view k) { return r.name < k; });
    // Matching is exact, so an unlisted name, or one in other case, is Inline.
    return it != kRoles.end() && it->name == n ? it->role : Inline;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f'; }

// Turns the parser's element and text events into paragraphs. Events, not a tree: memory
// stays flat however deep the markup nests, and text past any depth is kept.
class Walker {
public:
    explicit Walker(Budget& budget) : m_out(budget) {}

    void start(const xmlChar* name)
    {
        // Inside a dropped element every nested start deepens the count and its end undoes it, so
        // text stays hidden until the dropped element itself closes.
        if (m_dropped > 0) {
            ++m_dropped;
            return;
        }
        switch (roleOf(name)) {
        case Dropped: m_dropped = 1; break;
        case Break: lineBreak(); break;
        case Block: blockBreak(); break;
        case PreBlock:
            blockBreak();
            ++m_pre;
            break;
        case Pre: ++m_pre; break;
        case Cell:
            // A tab goes before a cell only when an earlier cell of the same row has closed and
            // there is text, so <tr><td>a</td><td>b</td></tr> gives "a", a tab, then "b". Setting
            // m_space skips white space right after the tab.
            if (m_cellOpen && !m_out.paraEmpty()) {
                m_out.put(U'\t');
                m_space = true;
            }
            break;
        case Row: blockBreak(); break;
        case Inline: break;
        }
    }

    void end(const xmlChar* name)
    {
        if (m_dropped > 0) {
            --m_dropped;
            return;
        }
        switch (roleOf(name)) {
        case PreBlock:
            if (m_pre > 0) --m_pre;
            blockBreak();
            break;
        case Pre:
            if (m_pre > 0) --m_pre;
            break;
        // Records that the row has a finished cell; blockBreak at the row's edges clears it.
        case Cell: m_cellOpen = true; break;
        case Row: blockBreak(); break;
        case Block: blockBreak(); break;
        default: break;
        }
    }

    void text(std::string_view bytes)
    {
        if (m_dropped > 0) return;
        for (std::size_t i = 0; i < bytes.size();) {
            const char32_t c = nextUtf8(bytes, i);
            // Preformatted text keeps every character: a newline ends the paragraph and a carriage
            // return is dropped.
            if (m_pre) {
                if (c == U'\n') {
                    m_out.endPara();
                } else if (c != U'\r') {
                    m_out.put(c == 0xA0 ? U' ' : c);
                }
                continue;
            }
            if (isSpace(c)) {
                // A run of white space becomes one space, and none at the start of a paragraph.
                if (!m_space && !m_out.paraEmpty()) m_out.put(U' ');
                m_space = true;
                continue;
            }
            m_out.put(c == 0xA0 ? U' ' : c);
            m_space = false;
        }
    }

    TextDoc finish() { return m_out.finish(); }

private:
    void blockBreak()
    {
        // Ends the paragraph only when it has text, so nested blocks add no empty paragraphs, and
        // makes leading white space of the next one skip.
        if (!m_out.paraEmpty()) m_out.endPara();
        m_cellOpen = false;
        m_space = true;
    }

    void lineBreak()
    {
        // Unlike blockBreak, this calls endPara even when the paragraph is empty.
        m_out.endPara();
        m_space = true;
    }

    DocBuilder m_out;
    int m_dropped = 0;  // depth inside an element whose content is no text
    int m_pre = 0;
    bool m_space = true;
    bool m_cellOpen = false;
};

// The parser passes its own context; _private holds the Walker that readHtml sets before parsing.
Walker& walkerOf(void* ctx) { return *static_cast<Walker*>(static_cast<htmlParserCtxtPtr>(ctx)->_private); }

void onStart(void* ctx, const xmlChar* name, const xmlChar**) { walkerOf(ctx).start(name); }
void onEnd(void* ctx, const xmlChar* name) { walkerOf(ctx).end(name); }
void onText(void* ctx, const xmlChar* ch, int len)
{
    walkerOf(ctx).text(std::string_view(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len)));
}

// Bytes that do not fit the declared charset make the parser's decoder complain on stderr
// through the thread's generic error channel; the converter's answer says enough.
void quietError(void*, const char*, ...) {}

class QuietErrors {
public:
    // Saves the current handler and its context and installs the silent one; the destructor puts
    // them back on every exit.
    QuietErrors() : m_fn(xmlGenericError), m_ctx(xmlGenericErrorContext) { xmlSetGenericErrorFunc(nullptr, quietError); }
    ~QuietErrors() { xmlSetGenericErrorFunc(m_ctx, m_fn); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    xmlGenericErrorFunc m_fn;
    void* m_ctx;
};

struct CtxtFree {
    void operator()(htmlParserCtxtPtr c) const { htmlFreeParserCtxt(c); }
};

}  // namespace

std::optional<TextDoc> readHtml(std::string_view bytes, Budget& budget)
{
    // The parser takes an int length, so larger inputs are refused.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    // Declared before the context, so the context is freed before the error handler is restored.
    const QuietErrors quiet;
    std::unique_ptr<htmlParserCtxt, CtxtFree> ctxt(htmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size())));
    if (!ctxt) return std::nullopt;
    // Only the events the walker needs; no tree is built.
    *ctxt->sax = htmlSAXHandler{};
    ctxt->sax->startElement = onStart;
    ctxt->sax->endElement = onEnd;
    ctxt->sax->characters = onText;
    // CDATA content is treated as text, like ordinary characters.
    ctxt->sax->cdataBlock = onText;
    // No depth limit: the parser's own limit would end the document at that depth yet
    // report success, losing the rest of the text.
    htmlCtxtUseOptions(ctxt.get(), HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                       HTML_PARSE_NODEFDTD | XML_PARSE_HUGE);
    Walker w(budget);
    ctxt->_private = &w;
    // The parse result is not checked: in recovery mode, whatever text the walker has collected is
    // returned.
    htmlParseDocument(ctxt.get());
    return w.finish();
}

}  // namespace vzd

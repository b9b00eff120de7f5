#include "HtmlReader.h"

#include "Cp1252.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace vzd {
namespace {

enum Role : unsigned char { Inline, Dropped, Block, Break, Pre, PreBlock, Cell, Row };

// Element roles, sorted by name for a binary search.
struct NamedRole {
    std::string_view name;
    Role role;
};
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
    return it != kRoles.end() && it->name == n ? it->role : Inline;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f'; }

class Walker {
public:
    TextDoc run(xmlNode* root)
    {
        // Iterative, so that deep nesting cannot exhaust the stack.
        xmlNode* n = root;
        while (n) {
            bool descend = false;
            if (n->type == XML_ELEMENT_NODE) {
                descend = enter(n);
            } else if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                text(n->content);
            }
            if (descend && n->children) {
                n = n->children;
                continue;
            }
            if (descend) leave(n);
            while (n != root && !n->next) {
                n = n->parent;
                if (n->type == XML_ELEMENT_NODE) leave(n);
            }
            if (n == root) break;
            n = n->next;
        }
        return m_out.finish();
    }

private:
    bool enter(xmlNode* n)
    {
        switch (roleOf(n->name)) {
        case Dropped: return false;
        case Break: lineBreak(); return false;
        case Block: blockBreak(); break;
        case PreBlock:
            blockBreak();
            ++m_pre;
            break;
        case Pre: ++m_pre; break;
        case Cell:
            if (m_cellOpen && !m_out.paraEmpty()) {
                m_out.put(U'\t');
                m_space = true;
            }
            break;
        case Row: blockBreak(); break;
        case Inline: break;
        }
        return true;
    }

    void leave(xmlNode* n)
    {
        switch (roleOf(n->name)) {
        case PreBlock:
            if (m_pre > 0) --m_pre;
            blockBreak();
            break;
        case Pre:
            if (m_pre > 0) --m_pre;
            break;
        case Cell: m_cellOpen = true; break;
        case Row: blockBreak(); break;
        case Block: blockBreak(); break;
        default: break;
        }
    }

    void blockBreak()
    {
        if (!m_out.paraEmpty()) m_out.endPara();
        m_cellOpen = false;
        m_space = true;
    }

    void lineBreak()
    {
        m_out.endPara();
        m_space = true;
    }

    void text(const xmlChar* content)
    {
        if (!content) return;
        const std::string_view bytes(reinterpret_cast<const char*>(content));
        for (std::size_t i = 0; i < bytes.size();) {
            const char32_t c = nextUtf8(bytes, i);
            if (m_pre) {
                if (c == U'\n') {
                    m_out.endPara();
                } else if (c != U'\r') {
                    m_out.put(c == 0xA0 ? U' ' : c);
                }
                continue;
            }
            if (isSpace(c)) {
                if (!m_space && !m_out.paraEmpty()) m_out.put(U' ');
                m_space = true;
                continue;
            }
            m_out.put(c == 0xA0 ? U' ' : c);
            m_space = false;
        }
    }

    DocBuilder m_out;
    int m_pre = 0;
    bool m_space = true;
    bool m_cellOpen = false;
};

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

}  // namespace

std::optional<TextDoc> readHtml(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    const int opts = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                     HTML_PARSE_COMPACT | HTML_PARSE_NODEFDTD;
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, opts));
    if (!doc) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return TextDoc{};
    Walker w;
    return w.run(root);
}

}  // namespace vzd

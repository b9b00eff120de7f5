#include "HtmlReader.h"

#include "Cp1252.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <array>
#include <cstring>
#include <memory>

namespace vzd {
namespace {

bool nameIn(const xmlChar* name, std::initializer_list<const char*> list)
{
    const char* n = reinterpret_cast<const char*>(name);
    for (const char* s : list)
        if (std::strcmp(n, s) == 0) return true;
    return false;
}

bool isDropped(const xmlChar* name)
{
    return nameIn(name, {"script", "style", "head", "title", "template", "noscript", "select", "object", "applet",
                         "iframe", "frameset", "svg", "math"});
}

bool isBlock(const xmlChar* name)
{
    return nameIn(name, {"p",        "div",     "li",     "ul",         "ol",      "dl",      "dt",       "dd",
                         "h1",       "h2",      "h3",     "h4",         "h5",      "h6",      "table",    "tr",
                         "blockquote", "pre",   "hr",     "address",    "center",  "section", "article",  "header",
                         "footer",   "nav",     "aside",  "form",       "fieldset", "legend", "caption",  "figure",
                         "figcaption", "main",  "body",   "html",       "tbody",   "thead",   "tfoot",    "menu",
                         "dir",      "details", "summary", "noframes"});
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
        if (isDropped(n->name)) return false;
        if (nameIn(n->name, {"br"})) {
            lineBreak();
            return false;
        }
        if (isBlock(n->name)) blockBreak();
        if (nameIn(n->name, {"pre", "textarea", "xmp", "listing", "plaintext"})) ++m_pre;
        if (nameIn(n->name, {"td", "th"}) && m_cellOpen && !m_out.paraEmpty()) {
            m_out.put(U'\t');
            m_space = true;
        }
        return true;
    }

    void leave(xmlNode* n)
    {
        if (nameIn(n->name, {"pre", "textarea", "xmp", "listing", "plaintext"}) && m_pre > 0) --m_pre;
        if (nameIn(n->name, {"td", "th"})) {
            m_cellOpen = true;
            return;
        }
        if (nameIn(n->name, {"tr"})) m_cellOpen = false;
        if (isBlock(n->name)) blockBreak();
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
        const std::u32string t = fromUtf8(reinterpret_cast<const char*>(content));
        for (char32_t c : t) {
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
    const int opts = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, opts));
    if (!doc) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return TextDoc{};
    Walker w;
    return w.run(root);
}

}  // namespace vzd

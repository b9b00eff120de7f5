/*
 * Parses a page file once into a libxml2 HTML tree that the PageDoc owns and frees, and answers
 * lookups over it. The Nodes it returns point into that tree and stay valid only while the PageDoc
 * lives. find and firstWith both go through walk, which visits elements in document order. drvText
 * stands apart: it strips control characters from a text and encodes it as Windows-1252.
 */
#include "PageDoc.h"

#include "platform/Win1252.h"

#include <QFile>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <functional>
#include <vector>

namespace {

// Every element from n on (its following siblings and all their descendants) in document
// order; without recursion, so no page is deep enough to exhaust the stack.
void walk(const xmlNode* n, const std::function<void(const xmlNode*)>& visit)
{
    std::vector<const xmlNode*> next{n};
    while (!next.empty()) {
        const xmlNode* c = next.back();
        next.pop_back();
        if (!c) continue;
        // The sibling is pushed before the children, so the children pop first and the order is
        // pre-order: for <a><b/></a><c/> the visits are a, b, c.
        next.push_back(c->next);
        if (c->type != XML_ELEMENT_NODE) continue;
        visit(c);
        next.push_back(c->children);
    }
}

}  // namespace

PageDoc::PageDoc(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    // m_size is set before the empty check, so a file that parses to nothing still reports its
    // byte count while isOpen() is false.
    m_size = bytes.size();
    if (bytes.isEmpty()) return;
    m_doc = htmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                           HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_RECOVER);
}

PageDoc::~PageDoc()
{
    if (m_doc) xmlFreeDoc(m_doc);
}

std::vector<PageDoc::Node> PageDoc::find(const char* role, Node under) const
{
    std::vector<Node> out;
    if (!m_doc) return out;
    // Starting at under's first child means under itself is never matched, only its descendants.
    const xmlNode* start = under ? under->children : xmlDocGetRootElement(m_doc);
    walk(start, [&](const xmlNode* n) {
        if (attr(n, "data-tl") == QLatin1String(role)) out.push_back(n);
    });
    return out;
}

PageDoc::Node PageDoc::first(const char* role, Node under) const
{
    // The whole subtree is searched before the front match is taken.
    const std::vector<Node> all = find(role, under);
    return all.empty() ? nullptr : all.front();
}

PageDoc::Node PageDoc::firstWith(const char* attrName) const
{
    Node found = nullptr;
    if (!m_doc) return found;
    walk(xmlDocGetRootElement(m_doc), [&](const xmlNode* n) {
        // The walk does not stop at a hit; checking found first keeps the earliest element in
        // document order.
        if (!found && xmlHasProp(n, reinterpret_cast<const xmlChar*>(attrName))) found = n;
    });
    return found;
}

QString PageDoc::attr(Node n, const char* name)
{
    if (!n) return {};
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

QString PageDoc::text(Node n, bool keepLines)
{
    if (!n) return {};
    xmlChar* v = xmlNodeGetContent(n);
    if (!v) return {};
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    if (!keepLines) return s.simplified();
    // CR LF is made LF first, so the next step does not turn it into CR CR LF.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s.trimmed();
}

QString PageDoc::innerHtml(Node n)
{
    if (!n) return {};
    xmlBufferPtr buf = xmlBufferCreate();
    // Each child is dumped on its own, so the element's own tags are left out.
    for (xmlNode* c = n->children; c; c = c->next) htmlNodeDump(buf, n->doc, c);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return s.trimmed();
}

QByteArray drvText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !(c.unicode() >= 0x80 && c.unicode() < 0xA0)) clean += c;
        else if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) clean += c;
    return Win1252::fromUnicode(clean);
}

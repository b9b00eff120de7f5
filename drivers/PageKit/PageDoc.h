#pragma once
// A saved page of our sample layout (LAYOUT.md), read with libxml2's forgiving HTML parser:
// the elements marked with a data-tl attribute, their attributes, texts and markup.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class PageDoc {
public:
    using Node = const _xmlNode*;

    // Reads the page file as UTF-8, the program's page file encoding; isOpen() false when it
    // cannot be read or holds nothing.
    explicit PageDoc(const QString& path);
    ~PageDoc();
    PageDoc(const PageDoc&) = delete;
    PageDoc& operator=(const PageDoc&) = delete;

    bool isOpen() const { return m_doc != nullptr; }
    qint64 size() const { return m_size; }

    // The elements below `under` (the whole page for null), in document order, whose data-tl
    // attribute is `role`.
    std::vector<Node> find(const char* role, Node under = nullptr) const;
    // The first of them, null when none.
    Node first(const char* role, Node under = nullptr) const;
    // The first element of the page that carries the attribute, null when none.
    Node firstWith(const char* attrName) const;

    static QString attr(Node n, const char* name);
    // The element's text with its white space runs made single blanks, trimmed; with
    // keepLines only trimmed, and its line breaks made CR LF.
    static QString text(Node n, bool keepLines = false);
    // The markup inside the element.
    static QString innerHtml(Node n);

private:
    _xmlDoc* m_doc = nullptr;
    qint64 m_size = 0;
};

// The driver's form of a text: Windows-1252, without control characters (a page's text
// never needs them, and a terminal or a file format could be tricked by them).
QByteArray drvText(const QString& text);

#pragma once
// Reading order of one PDF page from the boxes of its words. Words on one text line and
// close together form segments; a recursive cut along white-space gaps then orders them:
// a gutter that runs down a stretch of the page splits it into columns, read left then
// right, while lines that run across the gutter (a full-width header, a footer) stay
// where they are between the stretches. A stretch whose lines pair up across the gap
// line by line is a table, and a column of list marks hangs before its items: both are
// read row by row. Segments of one row are joined by a
// tab, so words of different columns or cells are never glued, not even where a line of one
// column runs up to where the next column's lines begin without a word space between (a
// sidebar's long e-mail address beside a main column's heading): such a line is cut at that
// column edge.
#include "TextDoc.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vzd {

class PageLayout {
public:
    void clear();
    // Word texts go here first; addWord names its text by where it starts.
    std::u32string& textBuffer() { return m_text; }
    // A word's box (y grows down the page) and its text from textFrom to the buffer's end.
    void addWord(double x0, double y0, double x1, double y1, std::size_t textFrom, bool spaceAfter, bool horizontal);
    // The page's text in reading order, one paragraph per line, a blank line where the
    // page has a clear vertical gap or the reading moves to another column.
    void write(DocBuilder& out);

private:
    struct Word {
        double x0, x1, y0, y1;  // y0..y1: the box without its ascender and descender room
        double h;               // full box height
        std::size_t from, to;   // text
        bool spaceAfter;
    };
    struct Seg {
        double x0, x1, y0, y1, h;
        std::size_t line;               // index of its text line
        std::size_t firstWord, endWord;  // range in m_order
    };
    struct Band {
        std::vector<std::size_t> segs;
        double y0, y1;
    };

    void buildLines();
    void splitAtColumnEdges();
    void cut(std::vector<std::size_t> segs, int depth);
    std::vector<Band> bands(std::vector<std::size_t>& segs) const;
    // The position in the most bands' gaps between segments, within a gap wide enough to
    // part columns; false when no band has one.
    bool findGutter(const std::vector<Band>& bs, double& gutter) const;
    void section(const std::vector<Band>& bs, double gutter, int depth);
    void stack(const std::vector<Band>& bs);
    void row(std::vector<std::size_t> segs);
    bool singleLine(const Band& b) const;
    bool isMarker(const Seg& s) const;
    void flowBreak() { m_breakNext = true; }

    std::u32string m_text;
    std::vector<Word> m_words;
    std::vector<std::size_t> m_rotated;  // words not written left to right, kept in their order
    std::vector<std::size_t> m_order;    // words by segment, left to right
    std::vector<Seg> m_segs;
    double m_gap = 0;  // the least gap between words that counts as white space between columns

    // Rows in reading order.
    struct Row {
        std::vector<std::size_t> segs;
        bool breakBefore;
    };
    std::vector<Row> m_rows;
    bool m_breakNext = false;
};

}  // namespace vzd

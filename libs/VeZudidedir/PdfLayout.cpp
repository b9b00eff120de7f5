#include "PdfLayout.h"

#include <algorithm>
#include <cmath>

namespace vzd {
namespace {
// Share of a box's height above and below the letters' core (ascender and descender
// room); lines whose full boxes overlap are still apart at their cores.
constexpr double kCoreTrim = 0.15;
// Cores overlapping by this share of the smaller one are on the same text line.
constexpr double kSameLine = 0.5;
// A horizontal gap of this many median word heights separates columns or cells.
constexpr double kColumnGap = 0.8;
// A gap between two words wider than this share of their height shows as a space.
constexpr double kWordSpace = 0.12;
// A vertical gap between lines of this many line heights shows as a blank line.
constexpr double kBlankLine = 0.7;
// Share of a table's labels that must have their value on the same line.
constexpr double kTableRows = 0.75;
// Lines of a stretch above its first or below its last table row (a heading, a wrapped
// value) that still leave it a table.
constexpr std::size_t kTableEdge = 2;
// Deeper structure than this is read line by line.
constexpr int kMaxDepth = 48;
// A column edge: at least this many segments begin at one position (within half a column
// gap), and no more run across it.
constexpr std::size_t kEdgeStarts = 3;
// Column edges looked at per page: the ones most segments begin at.
constexpr std::size_t kMaxEdges = 16;
}  // namespace

void PageLayout::clear()
{
    m_text.clear();
    m_words.clear();
    m_rotated.clear();
    m_order.clear();
    m_segs.clear();
    m_rows.clear();
    m_breakNext = false;
}

void PageLayout::addWord(double x0, double y0, double x1, double y1, std::size_t textFrom, bool spaceAfter, bool horizontal)
{
    if (textFrom >= m_text.size()) return;
    const double h = std::max(y1 - y0, 0.01);
    m_words.push_back({std::min(x0, x1), std::max(x0, x1), y0 + kCoreTrim * h, y1 - kCoreTrim * h, h, textFrom, m_text.size(),
                       spaceAfter});
    if (!horizontal) m_rotated.push_back(m_words.size() - 1);
}

void PageLayout::buildLines()
{
    std::vector<std::size_t> idx;
    idx.reserve(m_words.size());
    std::vector<bool> rotated(m_words.size());
    for (std::size_t r : m_rotated) rotated[r] = true;
    for (std::size_t i = 0; i < m_words.size(); ++i)
        if (!rotated[i]) idx.push_back(i);
    if (idx.empty()) return;

    std::vector<double> heights;
    heights.reserve(idx.size());
    for (std::size_t i : idx) heights.push_back(m_words[i].h);
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
    m_gap = kColumnGap * heights[heights.size() / 2];

    // Text lines: each word joins the recent line its core overlaps most.
    std::stable_sort(idx.begin(), idx.end(), [this](std::size_t a, std::size_t b) { return m_words[a].y0 < m_words[b].y0; });
    struct Line {
        double y0, y1;  // core of its tallest word
        std::vector<std::size_t> words;
    };
    std::vector<Line> lines;
    constexpr std::size_t kRecent = 12;
    for (std::size_t w : idx) {
        const Word& wd = m_words[w];
        std::size_t best = lines.size();
        double bestOverlap = 0;
        for (std::size_t k = lines.size(); k-- > 0 && lines.size() - k <= kRecent;) {
            const Line& l = lines[k];
            const double overlap = std::min(l.y1, wd.y1) - std::max(l.y0, wd.y0);
            const double need = kSameLine * std::min(l.y1 - l.y0, wd.y1 - wd.y0);
            if (overlap >= need && overlap > bestOverlap) {
                best = k;
                bestOverlap = overlap;
            }
        }
        if (best == lines.size()) {
            lines.push_back({wd.y0, wd.y1, {w}});
        } else {
            Line& l = lines[best];
            if (wd.y1 - wd.y0 > l.y1 - l.y0) {
                l.y0 = wd.y0;
                l.y1 = wd.y1;
            }
            l.words.push_back(w);
        }
    }

    // Segments: runs of a line's words without a column-wide gap between them.
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::vector<std::size_t>& ws = lines[li].words;
        std::stable_sort(ws.begin(), ws.end(), [this](std::size_t a, std::size_t b) { return m_words[a].x0 < m_words[b].x0; });
        for (std::size_t k = 0; k < ws.size(); ++k) {
            const Word& wd = m_words[ws[k]];
            if (k == 0 || wd.x0 - m_segs.back().x1 >= m_gap) {
                m_segs.push_back({wd.x0, wd.x1, wd.y0, wd.y1, wd.h, li, m_order.size(), m_order.size()});
            } else {
                Seg& s = m_segs.back();
                s.x1 = std::max(s.x1, wd.x1);
                s.y0 = std::min(s.y0, wd.y0);
                s.y1 = std::max(s.y1, wd.y1);
                s.h = std::max(s.h, wd.h);
            }
            m_order.push_back(ws[k]);
            m_segs.back().endWord = m_order.size();
        }
    }
}

void PageLayout::splitAtColumnEdges()
{
    if (m_segs.size() < kEdgeStarts + 1) return;
    const double tol = m_gap / 2;
    std::vector<double> starts;
    starts.reserve(m_segs.size());
    for (const Seg& s : m_segs) starts.push_back(s.x0);
    std::sort(starts.begin(), starts.end());
    // Runs of segment starts close together: (count, leftmost start).
    std::vector<std::pair<std::size_t, double>> edges;
    for (std::size_t i = 0; i < starts.size();) {
        std::size_t j = i + 1;
        while (j < starts.size() && starts[j] - starts[j - 1] <= tol / 2 && starts[j] - starts[i] <= tol) ++j;
        if (j - i >= kEdgeStarts) edges.emplace_back(j - i, starts[i]);
        i = j;
    }
    std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (edges.size() > kMaxEdges) edges.resize(kMaxEdges);
    for (const auto& [count, edge] : edges) {
        std::vector<std::size_t> across;
        for (std::size_t i = 0; i < m_segs.size(); ++i)
            if (m_segs[i].x0 < edge - tol && m_segs[i].x1 > edge + tol) across.push_back(i);
        // Lines that run across it (a paragraph's indent, a list's hanging text) outnumber
        // the segments that begin there: no column edge.
        if (across.empty() || across.size() > count) continue;
        for (std::size_t i : across) {
            const Seg seg = m_segs[i];
            for (std::size_t k = seg.firstWord + 1; k < seg.endWord; ++k) {
                const Word& prev = m_words[m_order[k - 1]];
                const Word& wd = m_words[m_order[k]];
                if (wd.x0 < edge - tol / 2 || wd.x0 > edge + tol || prev.x1 > wd.x0 + tol) continue;
                // Only words that would be glued: a line with a word space there may well be
                // one line across both columns (a header).
                if (prev.spaceAfter || wd.x0 - prev.x1 > kWordSpace * std::min(prev.h, wd.h)) continue;
                // A list mark hangs before its item: it is not a column of its own.
                Seg left = seg;
                left.endWord = k;
                if (k == seg.firstWord + 1 && isMarker(left)) break;
                Seg right = seg;
                right.firstWord = k;
                for (Seg* part : {&left, &right}) {
                    part->x0 = m_words[m_order[part->firstWord]].x0;
                    part->x1 = part->x0;
                    for (std::size_t w = part->firstWord; w < part->endWord; ++w) part->x1 = std::max(part->x1, m_words[m_order[w]].x1);
                }
                // For the layout the cut line ends a column gap before the edge, so the gutter
                // between the columns lies beside it rather than through it.
                left.x1 = std::max(left.x0, std::min(left.x1, edge - m_gap));
                m_segs[i] = left;
                m_segs.push_back(right);
                break;
            }
        }
    }
}

std::vector<PageLayout::Band> PageLayout::bands(std::vector<std::size_t>& segs) const
{
    std::sort(segs.begin(), segs.end(), [this](std::size_t a, std::size_t b) {
        return m_segs[a].y0 < m_segs[b].y0 || (m_segs[a].y0 == m_segs[b].y0 && m_segs[a].x0 < m_segs[b].x0);
    });
    std::vector<Band> out;
    for (std::size_t s : segs) {
        const Seg& sg = m_segs[s];
        if (out.empty() || sg.y0 >= out.back().y1) {
            out.push_back({{s}, sg.y0, sg.y1});
        } else {
            out.back().segs.push_back(s);
            out.back().y1 = std::max(out.back().y1, sg.y1);
        }
    }
    return out;
}

bool PageLayout::isMarker(const Seg& s) const
{
    if (s.endWord - s.firstWord != 1) return false;
    const Word& w = m_words[m_order[s.firstWord]];
    const std::u32string_view t = std::u32string_view(m_text).substr(w.from, w.to - w.from);
    if (t.size() > 4) return false;
    // Symbols and digits, or up to two letters closed by "." or ")".
    std::size_t letters = 0;
    for (char32_t c : t) {
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c < 0x2000);
        letters += letter ? 1 : 0;
    }
    return letters == 0 || (letters <= 2 && (t.back() == U'.' || t.back() == U')'));
}

bool PageLayout::singleLine(const Band& b) const
{
    const std::size_t line = m_segs[b.segs.front()].line;
    return std::all_of(b.segs.begin(), b.segs.end(), [&](std::size_t s) { return m_segs[s].line == line; });
}

bool PageLayout::findGutter(const std::vector<Band>& bs, double& gutter) const
{
    // A band backs a position when the position falls in a gap between its segments. The
    // gutter is where the most bands back it, within at least one gap wide enough to part
    // columns: a sweep over the gaps' edges, so a page of many cells costs n log n.
    struct Edge {
        double x;
        int all, wide;  // +1 where a gap opens, -1 where it closes
    };
    std::vector<Edge> edges;
    std::vector<std::pair<double, double>> spans;
    for (const Band& b : bs) {
        spans.clear();
        for (std::size_t s : b.segs) spans.emplace_back(m_segs[s].x0, m_segs[s].x1);
        std::sort(spans.begin(), spans.end());
        double reach = spans.front().second;
        for (std::size_t k = 1; k < spans.size(); ++k) {
            if (spans[k].first > reach) {
                const int wide = spans[k].first - reach >= m_gap ? 1 : 0;
                edges.push_back({reach, 1, wide});
                edges.push_back({spans[k].first, -1, -wide});
            }
            reach = std::max(reach, spans[k].second);
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
    int all = 0, wide = 0, best = 0;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        all += edges[k].all;
        wide += edges[k].wide;
        // Between this edge and the next, the counts hold.
        if (k + 1 < edges.size() && edges[k + 1].x > edges[k].x && wide > 0 && all > best) {
            best = all;
            gutter = (edges[k].x + edges[k + 1].x) / 2;
        }
    }
    return best > 0;
}

void PageLayout::cut(std::vector<std::size_t> segs, int depth)
{
    if (segs.empty()) return;
    std::vector<Band> bs = bands(segs);
    double gutter = 0;
    if (depth >= kMaxDepth || !findGutter(bs, gutter)) {
        stack(bs);
        return;
    }
    // Bands that reach across the gutter stand between the stretches of columns.
    std::vector<Band> stretch;
    for (Band& b : bs) {
        const bool across = std::any_of(b.segs.begin(), b.segs.end(),
                                        [&](std::size_t s) { return m_segs[s].x0 < gutter && m_segs[s].x1 > gutter; });
        if (!across) {
            stretch.push_back(std::move(b));
            continue;
        }
        section(stretch, gutter, depth);
        stretch.clear();
        cut(std::move(b.segs), depth + 1);
    }
    section(stretch, gutter, depth);
}

void PageLayout::section(const std::vector<Band>& bs, double gutter, int depth)
{
    if (bs.empty()) return;
    const auto onLeft = [&](std::size_t s) { return m_segs[s].x1 <= gutter; };
    std::vector<bool> left(bs.size()), right(bs.size());
    bool marks = true;
    std::size_t first = bs.size(), last = 0;
    for (std::size_t i = 0; i < bs.size(); ++i) {
        for (std::size_t s : bs[i].segs) {
            if (onLeft(s)) {
                left[i] = true;
                marks = marks && isMarker(m_segs[s]);
            } else {
                right[i] = true;
            }
        }
        if (left[i] && right[i]) {
            first = std::min(first, i);
            last = i;
        }
    }
    // A table: from its first to its last row every line with a label has its value beside
    // it (values may wrap), with at most a heading or a wrapped line outside. Columns that
    // happen to share their line positions differ in that one runs on far past the other.
    bool table = marks;
    if (!table && first < bs.size() && first <= kTableEdge && bs.size() - 1 - last <= kTableEdge) {
        std::size_t labelled = 0, paired = 0;
        bool single = true;
        for (std::size_t i = first; i <= last; ++i) {
            single = single && singleLine(bs[i]);
            labelled += left[i] ? 1 : 0;
            paired += left[i] && right[i] ? 1 : 0;
        }
        table = single && static_cast<double>(paired) >= kTableRows * static_cast<double>(labelled);
    }
    if (table) {
        if (marks) first = 0, last = bs.size() - 1;
        std::vector<std::size_t> before, after;
        for (std::size_t i = 0; i < first; ++i) before.insert(before.end(), bs[i].segs.begin(), bs[i].segs.end());
        for (std::size_t i = last + 1; i < bs.size(); ++i) after.insert(after.end(), bs[i].segs.begin(), bs[i].segs.end());
        cut(std::move(before), depth + 1);
        for (std::size_t i = first; i <= last; ++i) row(bs[i].segs);
        cut(std::move(after), depth + 1);
        return;
    }
    std::vector<std::size_t> l, r;
    for (const Band& b : bs)
        for (std::size_t s : b.segs) (onLeft(s) ? l : r).push_back(s);
    if (l.empty() || r.empty()) {
        // All on one side of a gutter that other stretches have: nothing to split here.
        cut(l.empty() ? std::move(r) : std::move(l), depth + 1);
        return;
    }
    flowBreak();
    cut(std::move(l), depth + 1);
    flowBreak();
    cut(std::move(r), depth + 1);
    flowBreak();
}

void PageLayout::stack(const std::vector<Band>& bs)
{
    std::vector<std::size_t> line;
    for (const Band& b : bs) {
        std::vector<std::size_t> segs = b.segs;
        std::stable_sort(segs.begin(), segs.end(), [this](std::size_t a, std::size_t z) { return m_segs[a].line < m_segs[z].line; });
        for (std::size_t k = 0; k < segs.size(); ++k) {
            if (k > 0 && m_segs[segs[k]].line != m_segs[segs[k - 1]].line) {
                row(std::move(line));
                line.clear();
            }
            line.push_back(segs[k]);
        }
        row(std::move(line));
        line.clear();
    }
}

void PageLayout::row(std::vector<std::size_t> segs)
{
    if (segs.empty()) return;
    std::sort(segs.begin(), segs.end(), [this](std::size_t a, std::size_t b) { return m_segs[a].x0 < m_segs[b].x0; });
    m_rows.push_back({std::move(segs), m_breakNext});
    m_breakNext = false;
}

void PageLayout::write(DocBuilder& out)
{
    buildLines();
    splitAtColumnEdges();
    if (!m_segs.empty()) {
        std::vector<std::size_t> all(m_segs.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        cut(std::move(all), 0);
    }
    double lastBottom = 0, lastH = 0;
    bool first = true;
    for (const Row& r : m_rows) {
        double top = m_segs[r.segs.front()].y0, bottom = m_segs[r.segs.front()].y1, h = 0;
        for (std::size_t s : r.segs) {
            top = std::min(top, m_segs[s].y0);
            bottom = std::max(bottom, m_segs[s].y1);
            h = std::max(h, m_segs[s].h);
        }
        if (!first && (r.breakBefore || top - lastBottom > kBlankLine * std::min(h, lastH))) out.endPara();
        first = false;
        for (std::size_t k = 0; k < r.segs.size(); ++k) {
            if (k > 0) out.put(U'\t');
            const Seg& sg = m_segs[r.segs[k]];
            for (std::size_t w = sg.firstWord; w < sg.endWord; ++w) {
                const Word& wd = m_words[m_order[w]];
                if (w > sg.firstWord) {
                    const Word& prev = m_words[m_order[w - 1]];
                    if (prev.spaceAfter || wd.x0 - prev.x1 > kWordSpace * std::min(prev.h, wd.h)) out.put(U' ');
                }
                out.put(std::u32string_view(m_text).substr(wd.from, wd.to - wd.from));
            }
        }
        out.endPara();
        lastBottom = bottom;
        lastH = h;
    }
    // Vertical or upside-down text: in the order the page draws it.
    for (std::size_t k = 0; k < m_rotated.size(); ++k) {
        const Word& wd = m_words[m_rotated[k]];
        if (k > 0) out.put(U' ');
        out.put(std::u32string_view(m_text).substr(wd.from, wd.to - wd.from));
    }
    out.breakIfOpen();
}

}  // namespace vzd

/*
 * Extracts the text of a Word binary document from its container. readDoc reads the main and table
 * streams and parses the header block for story lengths and table locations. readPieces turns the
 * piece table into character ranges with byte offsets, and readRowEnds scans paragraph property
 * pages for table-row marks. TextEmitter then walks the pieces story by story, hiding field
 * instructions and turning cell marks into tabs or row breaks, with one step counter shared by all
 * stories. Each story is built into a DocBuilder on the caller's budget.
 */
#include "DocReader.h"

#include "ByteOrder.h"
#include "CompoundFile.h"
#include "Cp1252.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vzd {
namespace {

constexpr std::uint16_t kWordIdent = 0xA5EC;
constexpr std::uint16_t kFirstWord97Fib = 101;
constexpr std::uint16_t kFlagEncrypted = 0x0100;
constexpr std::uint16_t kFlagTable1 = 0x0200;
constexpr std::size_t kFkpSize = 512;
// Paragraph properties that mark the end of a table row.
constexpr std::uint16_t kSprmPFTtp = 0x2417;
constexpr std::uint16_t kSprmPFInnerTtp = 0x244C;

struct Piece {
    std::uint32_t cpStart;
    std::uint32_t cpEnd;
    std::uint32_t fc;  // byte offset in the document stream
    bool compressed;
};

struct FibView {
    std::uint32_t ccp[8] = {};  // text, footnotes, headers, macros, comments, endnotes, text boxes, header text boxes
    std::uint32_t fcClx = 0, lcbClx = 0;
    std::uint32_t fcPapx = 0, lcbPapx = 0;
};

std::optional<FibView> readFib(std::string_view wd)
{
    // The identifier and a version of at least 101 are required, and an encrypted file is refused.
    if (wd.size() < 0x22 || rd16(wd, 0) != kWordIdent || rd16(wd, 2) < kFirstWord97Fib) return std::nullopt;
    if (rd16(wd, 0x0A) & kFlagEncrypted) return std::nullopt;
    FibView f;
    // Three counted arrays follow the fixed part: 16-bit values counted at 0x20, then 32-bit
    // values, then offset-length pairs, each array preceded by a 16-bit count. With 14 16-bit
    // values, the 32-bit count sits at 0x3E and its values start at 0x40.
    const std::size_t lwAt = 0x22 + 2 * static_cast<std::size_t>(rd16(wd, 0x20)) + 2;
    const std::uint16_t cslw = rd16(wd, lwAt - 2);
    // At least 11 values are needed because the eight lengths read next sit at indexes 3 to 10.
    if (cslw < 11) return std::nullopt;
    for (int i = 0; i < 8; ++i) f.ccp[i] = rd32(wd, lwAt + 12 + 4 * static_cast<std::size_t>(i));
    const std::size_t fcAt = lwAt + 4 * static_cast<std::size_t>(cslw) + 2;
    const std::uint16_t pairs = rd16(wd, fcAt - 2);
    // Pair 33, which locates the piece table, is the highest one read, so 34 pairs are needed;
    // pair 13 locates the paragraph property table.
    if (pairs < 34) return std::nullopt;
    f.fcPapx = rd32(wd, fcAt + 13 * 8);
    f.lcbPapx = rd32(wd, fcAt + 13 * 8 + 4);
    f.fcClx = rd32(wd, fcAt + 33 * 8);
    f.lcbClx = rd32(wd, fcAt + 33 * 8 + 4);
    return f;
}

std::vector<Piece> readPieces(std::string_view table, const FibView& fib)
{
    std::vector<Piece> pieces;
    if (fib.fcClx >= table.size() || fib.lcbClx > table.size() - fib.fcClx) return pieces;
    const std::string_view clx = table.substr(fib.fcClx, fib.lcbClx);
    std::size_t pos = 0;
    // The block holds property-modifier records, skipped by their 16-bit length, and then one
    // piece table; any other kind ends the scan.
    while (pos < clx.size()) {
        const std::uint8_t kind = rd8(clx, pos);
        if (kind == 1) {  // property modifiers, not needed for text
            pos += 3 + rd16(clx, pos + 1);
            continue;
        }
        if (kind != 2) break;
        const std::uint32_t lcb = rd32(clx, pos + 1);
        // The piece table must fit in what remains after its five-byte record head; the min stops
        // pos + 5 past the end from wrapping the subtraction.
        if (lcb < 4 || lcb > clx.size() - std::min(clx.size(), pos + 5)) break;
        const std::string_view plc = clx.substr(pos + 5, lcb);
        // Holds n + 1 positions of 4 bytes followed by n descriptors of 8 bytes, each with its
        // offset at byte 2. With lcb 28, n is 2, the positions lie at 0, 4 and 8, and the offsets
        // are read at 14 and 22.
        const std::size_t n = (lcb - 4) / 12;
        pieces.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t a = rd32(plc, 4 * i);
            const std::uint32_t b = rd32(plc, 4 * (i + 1));
            const std::uint32_t fcRaw = rd32(plc, 4 * (n + 1) + 8 * i + 2);
            // Empty or reversed pieces are skipped.
            if (b <= a) continue;
            const bool comp = (fcRaw & 0x40000000u) != 0;
            // Bit 30 marks single-byte text, whose stored value is twice its real offset:
            // 0x40000800 means single-byte text at 0x400.
            const std::uint32_t fc = comp ? (fcRaw & 0x3FFFFFFFu) / 2 : (fcRaw & 0x3FFFFFFFu);
            pieces.push_back({a, b, fc, comp});
        }
        break;
    }
    return pieces;
}

// Byte ranges of the document stream whose paragraphs end table rows.
std::vector<std::pair<std::uint32_t, std::uint32_t>> readRowEnds(std::string_view wd, std::string_view table,
                                                                  const FibView& fib)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    if (fib.fcPapx >= table.size() || fib.lcbPapx > table.size() - fib.fcPapx || fib.lcbPapx < 4) return ranges;
    const std::string_view plc = table.substr(fib.fcPapx, fib.lcbPapx);
    // Same layout of n + 1 positions then n four-byte values, here page numbers whose low 22 bits
    // count 512-byte pages in the main stream.
    const std::size_t n = (plc.size() - 4) / 8;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t pn = rd32(plc, 4 * (n + 1) + 4 * i) & 0x3FFFFF;
        const std::uint64_t at = static_cast<std::uint64_t>(pn) * kFkpSize;
        // A page that does not fit in the stream is skipped rather than failing the document.
        if (at + kFkpSize > wd.size()) continue;
        const std::string_view page = wd.substr(static_cast<std::size_t>(at), kFkpSize);
        const std::uint8_t crun = rd8(page, kFkpSize - 1);
        // Before its last byte, which holds the count, a page holds crun + 1 offsets and crun
        // 13-byte entries. 29 runs need 497 bytes and fit; 30 need 514 and the page is skipped.
        if (4 * (crun + 1) + 13 * static_cast<std::size_t>(crun) > kFkpSize - 1) continue;
        for (std::size_t r = 0; r < crun; ++r) {
            const std::size_t bx = 4 * (crun + 1) + 13 * r;
            // Each entry's first byte is half the offset of its properties within the page; 0
            // means the run has none.
            const std::size_t papx = 2 * static_cast<std::size_t>(rd8(page, bx));
            if (!papx) continue;
            std::size_t len = 2 * static_cast<std::size_t>(rd8(page, papx));
            std::size_t p = papx + 1;
            // A nonzero first byte gives the length as twice its value minus one; a zero first
            // byte moves the doubled length into the next byte.
            if (!len) {
                len = 2 * static_cast<std::size_t>(rd8(page, papx + 1));
                ++p;
            } else {
                len -= 1;
            }
            // Parsing never passes the page's count byte, whatever length a run claims.
            const std::size_t end = std::min(p + len, kFkpSize - 1);
            p += 2;  // style index
            bool ttp = false;
            while (p + 2 <= end) {
                const std::uint16_t sprm = rd16(page, p);
                p += 2;
                std::size_t opSize = 0;
                // The top three bits of a property code give its operand size; code 6 is variable,
                // with a length byte before its operand.
                switch (sprm >> 13) {
                case 0:
                case 1: opSize = 1; break;
                case 2:
                case 4:
                case 5: opSize = 2; break;
                case 3: opSize = 4; break;
                case 7: opSize = 3; break;
                default: opSize = 1 + rd8(page, p); break;
                }
                // Either row-end property with a nonzero first operand byte marks the whole run.
                if ((sprm == kSprmPFTtp || sprm == kSprmPFInnerTtp) && rd8(page, p)) ttp = true;
                p += opSize;
            }
            if (ttp) ranges.emplace_back(rd32(page, 4 * r), rd32(page, 4 * (r + 1)));
        }
    }
    // Sorted by start offset so isRowEnd can binary-search.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

class TextEmitter {
public:
    // The step limit is one per stream byte plus slack, and it is shared by every emit call on
    // this object, so all stories together stay within it.
    TextEmitter(std::string_view wd, std::vector<Piece> pieces, std::vector<std::pair<std::uint32_t, std::uint32_t>> rowEnds)
        : m_wd(wd), m_pieces(std::move(pieces)), m_rowEnds(std::move(rowEnds)), m_steps(wd.size() + 16)
    {
    }

    // Characters [from, to) of the document into out.
    void emit(std::uint32_t from, std::uint32_t to, DocBuilder& out)
    {
        // Field nesting and the cell-mark flag restart for each story; the step limit does not.
        m_fields.clear();
        m_hidden = 0;
        m_prevCellMark = false;
        for (const Piece& pc : m_pieces) {
            if (pc.cpEnd <= from) continue;
            // The early break relies on the pieces being in ascending position order.
            if (pc.cpStart >= to) break;
            const std::uint32_t a = std::max(from, pc.cpStart);
            const std::uint32_t b = std::min(to, pc.cpEnd);
            for (std::uint32_t cp = a; cp < b; ++cp) {
                // A document has no more characters than its stream has bytes; overlapping
                // pieces of a damaged file must not multiply the work.
                if (m_steps == 0) return;
                --m_steps;
                const std::uint64_t k = cp - pc.cpStart;
                // Single-byte pieces use one byte per character, others two. For a piece starting
                // at position 100 with offset 0x400, position 105 lies at 0x405 if single-byte and
                // at 0x40A otherwise.
                const std::uint64_t fc = pc.compressed ? pc.fc + k : pc.fc + 2 * k;
                // A character beyond the stream ends the whole story, not just this piece.
                if (fc + (pc.compressed ? 1 : 2) > m_wd.size()) return;
                const char32_t ch = pc.compressed ? cp1252ToUnicode(rd8(m_wd, static_cast<std::size_t>(fc)))
                                                  : rd16(m_wd, static_cast<std::size_t>(fc));
                put(ch, static_cast<std::uint32_t>(fc), out);
            }
        }
        // Closes any unfinished paragraph so the next story starts on its own.
        out.breakIfOpen();
    }

private:
    bool isRowEnd(std::uint32_t fc, bool prevCellMark) const
    {
        // Without row-end marks, two cell marks in a row mean the row ends, the second mark being
        // the row's own.
        if (m_rowEnds.empty()) return prevCellMark;
        // Finds the last range starting at or before fc and checks that fc lies before its end.
        // With ranges (100,120) and (200,230), 210 is a row end and 150 is not.
        auto it = std::upper_bound(m_rowEnds.begin(), m_rowEnds.end(), std::make_pair(fc, UINT32_MAX));
        return it != m_rowEnds.begin() && fc < std::prev(it)->second;
    }

    void put(char32_t ch, std::uint32_t fc, DocBuilder& out)
    {
        // The flag lives for one character only, so anything between two cell marks breaks the
        // pairing.
        const bool prevCell = std::exchange(m_prevCellMark, false);
        switch (ch) {
        case 0x13:  // field begin: its instructions are hidden until the separator
            m_fields.push_back(true);
            ++m_hidden;
            return;
        // A separator turns the innermost field from instructions to result and reveals what
        // follows: begin, PAGE, separator, 3, end gives just "3".
        case 0x14:
            if (!m_fields.empty() && m_fields.back()) {
                m_fields.back() = false;
                --m_hidden;
            }
            return;
        case 0x15:
            if (!m_fields.empty()) {
                // A field that ends without a separator still hides its content, so its hidden
                // count is released here.
                if (m_fields.back()) --m_hidden;
                m_fields.pop_back();
            }
            return;
        default: break;
        }
        // Inside any field's instructions nothing is written, breaks included.
        if (m_hidden > 0) return;
        switch (ch) {
        case 0x0D:
        case 0x0B: out.endPara(); return;
        case 0x0C: out.breakIfOpen(); return;
        case 0x07:
            if (isRowEnd(fc, prevCell)) {
                out.endPara();
            } else {
                out.put(U'\t');
                m_prevCellMark = true;
            }
            return;
        case 0x09: out.put(U'\t'); return;
        case 0x1E: out.put(U'-'); return;
        case 0xA0: out.put(U' '); return;
        default: break;
        }
        // Remaining controls, lone surrogate halves and 0xFFFF are dropped.
        if (ch < 0x20 || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFF) return;
        out.put(ch);
    }

    std::string_view m_wd;
    std::vector<Piece> m_pieces;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_rowEnds;
    std::vector<bool> m_fields;
    std::size_t m_steps;
    int m_hidden = 0;
    bool m_prevCellMark = false;
};

}  // namespace

std::optional<TextDoc> readDoc(std::string_view bytes, Budget& budget, std::uint64_t* containerBytes)
{
    const auto cf = CompoundFile::open(bytes);
    if (!cf) return std::nullopt;
    // The streams are copied out whether or not they read as a document.
    struct Report {
        const std::optional<CompoundFile>& cf;
        std::uint64_t* to;
        // Runs on every return below, including each early failure, and writes the count through
        // the optional pointer.
        ~Report()
        {
            if (to) *to = cf->bytesCopied();
        }
    } report{cf, containerBytes};
    const auto wd = cf->stream(u"WordDocument");
    if (!wd) return std::nullopt;
    const auto fib = readFib(*wd);
    if (!fib) return std::nullopt;
    // A bit of the flag word at 0x0A selects which of the two table streams holds the tables.
    const auto table = cf->stream((rd16(*wd, 0x0A) & kFlagTable1) ? u"1Table" : u"0Table");
    if (!table) return std::nullopt;
    std::vector<Piece> pieces = readPieces(*table, *fib);
    if (pieces.empty()) return std::nullopt;
    TextEmitter em(*wd, std::move(pieces), readRowEnds(*wd, *table, *fib));

    // Story start positions in the order the document keeps them.
    std::array<std::uint32_t, 9> at{};
    // Each story starts where the previous one ends, in ccp order, and sums saturate at
    // UINT32_MAX: lengths 1000, 50 and 200 give starts 0, 1000, 1050 and 1250.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint64_t next = static_cast<std::uint64_t>(at[i]) + fib->ccp[i];
        at[i + 1] = next > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(next);
    }
    DocBuilder out(budget);
    em.emit(at[0], at[1], out);
    // Text boxes, headers and footers, footnotes, endnotes after the body.
    for (int story : {6, 7, 2, 1, 5}) {
        // Each side story gets its own builder on the shared budget and is appended after the
        // body.
        DocBuilder side(budget);
        em.emit(at[static_cast<std::size_t>(story)], at[static_cast<std::size_t>(story) + 1], side);
        out.append(side.finish(), false);
    }
    return out.finish();
}

}  // namespace vzd

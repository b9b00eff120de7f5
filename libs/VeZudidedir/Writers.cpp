#include "Writers.h"

#include "Cp1252.h"

namespace vzd {
namespace {
constexpr char kHex[] = "0123456789abcdef";

// Characters that stand in for others in every output form.
char32_t plainForm(char32_t ch)
{
    if (ch == 0xFEFF || ch == 0x200B) return 0;  // invisible marks
    // Control characters other than tab become a space, so a stray CR or LF inside a paragraph
    // cannot start a new line in any output; lines come only from paragraph ends.
    if (ch < 0x20 && ch != U'\t') return U' ';
    // Symbol-font characters arrive as private-use code points (bullets of lists, mostly).
    if (ch >= 0xF020 && ch <= 0xF0FF) {
        // Only the low byte is kept: U+F0B7 gives 0xB7 and becomes U+2022, while U+F041 gives
        // 0x41, which is passed through cp1252ToUnicode.
        const auto b = static_cast<unsigned char>(ch - 0xF000);
        return b == 0xB7 || b == 0xA7 ? char32_t{0x2022} : cp1252ToUnicode(b);
    }
    return ch;
}

std::size_t sizeOf(const TextDoc& doc)
{
    // A reserve estimate of one byte per character plus CR LF per paragraph; escapes can make the
    // real output longer.
    return doc.text.size() + 2 * doc.size();
}
}  // namespace

std::string writeText(const TextDoc& doc)
{
    std::string out;
    out.reserve(sizeOf(doc));
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::u32string_view p = doc.para(i);
        for (char32_t ch : p) {
            ch = plainForm(ch);
            if (!ch) continue;
            const unsigned char b = unicodeToCp1252(ch);
            // A zero answer means no Windows-1252 byte exists; '?' keeps the character's place on
            // the line.
            out.push_back(b ? static_cast<char>(b) : '?');
        }
        out += "\r\n";
    }
    return out;
}

std::string writeRtf(const TextDoc& doc)
{
    std::string out;
    out.reserve(sizeOf(doc) + 256);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
           "\\pard\\plain\\f0\\fs20 ";
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::u32string_view p = doc.para(i);
        for (char32_t ch : p) {
            ch = plainForm(ch);
            if (!ch) continue;
            if (ch == U'\t') {
                out += "\\tab ";
            } else if (ch == U'\\' || ch == U'{' || ch == U'}') {
                out.push_back('\\');
                out.push_back(static_cast<char>(ch));
            } else if (ch < 0x80) {
                out.push_back(static_cast<char>(ch));
            } else if (const unsigned char b = unicodeToCp1252(ch)) {
                out += "\\'";
                out.push_back(kHex[b >> 4]);
                out.push_back(kHex[b & 0xF]);
            } else {
                // \uN takes a signed 16-bit value; characters beyond the BMP go as a pair.
                auto unit = [&out](unsigned v) {
                    out += "\\u" + std::to_string(static_cast<int>(static_cast<short>(v))) + "?";
                };
                if (ch > 0xFFFF) {
                    const char32_t v = ch - 0x10000;
                    unit(0xD800 + (v >> 10));
                    unit(0xDC00 + (v & 0x3FF));
                } else {
                    unit(ch);
                }
            }
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

std::string writeHtml(const TextDoc& doc)
{
    std::string out;
    out.reserve(sizeOf(doc) + 256);
    out += "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
           "</head>\r\n<body>\r\n";
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::u32string_view p = doc.para(i);
        out += "<p>";
        // Starting as true turns a leading blank into &nbsp;. "a  b" gives "a &nbsp;b", because
        // only the second blank of the run is replaced.
        bool lastBlank = true;
        for (char32_t ch : p) {
            ch = plainForm(ch);
            if (!ch) continue;
            const bool blank = ch == U' ' || ch == U'\t';
            // Runs of blanks collapse in HTML; keep them visible.
            if (blank && lastBlank) {
                out += "&nbsp;";
                continue;
            }
            lastBlank = blank;
            switch (ch) {
            case U'<': out += "&lt;"; break;
            case U'>': out += "&gt;"; break;
            case U'&': out += "&amp;"; break;
            case U'"': out += "&quot;"; break;
            case U'\t': out.push_back(' '); break;
            default:
                if (ch < 0x80) {
                    out.push_back(static_cast<char>(ch));
                } else if (const unsigned char b = unicodeToCp1252(ch)) {
                    // The raw byte is valid because the head declares the page as windows-1252.
                    out.push_back(static_cast<char>(b));
                } else {
                    out += "&#" + std::to_string(static_cast<unsigned long>(ch)) + ";";
                }
            }
        }
        out += "</p>\r\n";
    }
    out += "</body>\r\n</html>\r\n";
    return out;
}

std::string write(const TextDoc& doc, OutKind kind)
{
    switch (kind) {
    case OutKind::Rtf: return writeRtf(doc);
    case OutKind::Html: return writeHtml(doc);
    case OutKind::Text: break;
    }
    // Reached for OutKind::Text and for any value outside the enum.
    return writeText(doc);
}

}  // namespace vzd

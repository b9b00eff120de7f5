#include "Converter.h"

#include "CompoundFile.h"
#include "Cp1252.h"
#include "DocReader.h"
#include "HtmlReader.h"
#include "PdfReader.h"
#include "RtfReader.h"

#include <algorithm>
#include <cctype>

namespace vzd {
namespace {

std::string lowerExt(std::string_view fileName)
{
    const auto slash = fileName.find_last_of("/\\");
    const auto base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const auto dot = base.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(base.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::string_view skipBomAndBlanks(std::string_view b)
{
    if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
    while (!b.empty() && (b.front() == ' ' || b.front() == '\t' || b.front() == '\r' || b.front() == '\n')) b.remove_prefix(1);
    return b;
}

bool looksLikeHtml(std::string_view b)
{
    std::string head(b.substr(0, 1024));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view h = skipBomAndBlanks(head);
    if (h.empty() || h.front() != '<') return false;
    return h.find("<html") != std::string_view::npos || h.find("<!doctype html") != std::string_view::npos ||
           h.find("<body") != std::string_view::npos;
}

TextDoc readPlain(std::string_view bytes)
{
    std::u32string t;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        t = fromUtf8(bytes.substr(3));
    } else {
        t = fromUtf8(bytes);
        // Not UTF-8 after all: the program's own byte form.
        if (std::find(t.begin(), t.end(), char32_t{0xFFFD}) != t.end() && bytes.find("\xEF\xBF\xBD") == std::string_view::npos)
            t = fromCp1252(bytes);
    }
    DocBuilder out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (c == U'\r') {
            if (i + 1 < t.size() && t[i + 1] == U'\n') ++i;
            out.endPara();
        } else if (c == U'\n') {
            out.endPara();
        } else {
            out.put(c);
        }
    }
    return out.finish();
}

}  // namespace

InKind detect(std::string_view bytes, std::string_view fileName)
{
    if (CompoundFile::hasSignature(bytes)) return InKind::Doc;
    if (skipBomAndBlanks(bytes).substr(0, 5) == "{\\rtf") return InKind::Rtf;
    if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return InKind::Pdf;
    const std::string ext = lowerExt(fileName);
    if (ext == "htm" || ext == "html" || ext == "xhtml" || ext == "shtml" || looksLikeHtml(bytes)) return InKind::Html;
    if (ext == "txt" || ext == "text") return InKind::Text;
    return InKind::Unknown;
}

OutKind outKindFor(std::string_view fileName)
{
    const std::string ext = lowerExt(fileName);
    if (ext == "rtf") return OutKind::Rtf;
    if (ext == "htm" || ext == "html") return OutKind::Html;
    return OutKind::Text;
}

std::optional<TextDoc> read(std::string_view bytes, InKind kind)
{
    switch (kind) {
    case InKind::Doc: return readDoc(bytes);
    case InKind::Rtf: return readRtf(skipBomAndBlanks(bytes));
    case InKind::Pdf: return readPdf(bytes);
    case InKind::Html: return readHtml(bytes);
    case InKind::Text: return readPlain(bytes);
    case InKind::Unknown: break;
    }
    return std::nullopt;
}

}  // namespace vzd

/*
 * Chooses a reader for a document held in memory and runs it under a budget sized from the input.
 * detect tests content signatures first and only then the file name's extension. read dispatches
 * on the resulting kind, fills the optional statistics and discards any result that went over
 * budget. Plain text is decoded here, as UTF-8 when the bytes allow it and as Windows-1252
 * otherwise.
 */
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
    // Only the last path component is searched for a dot, so "a.b/readme" has no extension;
    // "Report.TXT" gives "txt" and "name." gives an empty one.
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
    // Only the first 1024 bytes are lowercased and searched, so markers further in are never seen.
    std::string head(b.substr(0, 1024));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view h = skipBomAndBlanks(head);
    // The head must open with a tag after any byte-order mark and blanks; one of the markers may
    // then appear anywhere in it.
    if (h.empty() || h.front() != '<') return false;
    return h.find("<html") != std::string_view::npos || h.find("<!doctype html") != std::string_view::npos ||
           h.find("<body") != std::string_view::npos;
}

bool isUtf8(std::string_view bytes)
{
    // A replacement character that the file itself spells is no decoding error.
    if (bytes.find("\xEF\xBF\xBD") != std::string_view::npos) return true;
    // A single malformed sequence makes the whole input Windows-1252; an empty input counts as
    // UTF-8.
    for (std::size_t i = 0; i < bytes.size();)
        if (nextUtf8(bytes, i) == 0xFFFD) return false;
    return true;
}

// Decoded as it goes: a large file is never held twice.
TextDoc readPlain(std::string_view bytes, Budget& budget)
{
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom) bytes.remove_prefix(3);
    // Not UTF-8 after all: the program's own byte form.
    const bool utf8 = bom || isUtf8(bytes);
    DocBuilder out(budget);
    bool afterCr = false;
    // CR LF counts as one break, while a lone CR or LF each ends a paragraph: CR CR LF gives two
    // breaks.
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t c = utf8 ? nextUtf8(bytes, i) : cp1252ToUnicode(static_cast<unsigned char>(bytes[i++]));
        if (c == U'\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = c == U'\r';
        if (c == U'\r' || c == U'\n') {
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
    // The order settles ambiguous input. A container signature comes first, then leading rich
    // text, then a PDF marker within the first 1024 bytes, and only then HTML by extension or
    // content. A ".txt" whose head looks like HTML is therefore read as HTML.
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
    // Any other extension, or none, writes plain text.
    return OutKind::Text;
}

std::optional<TextDoc> read(std::string_view bytes, InKind kind, ReadStats* stats)
{
    Budget budget = Budget::forInput(bytes.size());
    std::uint64_t containerBytes = 0;
    std::optional<TextDoc> doc;
    switch (kind) {
    case InKind::Doc: doc = readDoc(bytes, budget, &containerBytes); break;
    // Rich text is handed over without its byte-order mark and leading blanks, matching how detect
    // recognised it.
    case InKind::Rtf: doc = readRtf(skipBomAndBlanks(bytes), budget); break;
    case InKind::Pdf: doc = readPdf(bytes, budget); break;
    case InKind::Html: doc = readHtml(bytes, budget); break;
    case InKind::Text: doc = readPlain(bytes, budget); break;
    case InKind::Unknown: break;
    }
    // Statistics are filled even when reading failed or ran over budget; containerBytes comes from
    // readDoc whatever its outcome.
    if (stats) {
        *stats = ReadStats{};
        stats->containerBytes = containerBytes;
        if (doc) {
            stats->textBytes = doc->memoryBytes();
            stats->paragraphs = doc->size();
        }
    }
    // A document that outgrew its budget is dropped even though partial text was built.
    if (budget.exceeded()) return std::nullopt;
    return doc;
}

}  // namespace vzd

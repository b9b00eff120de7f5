#pragma once
// Format detection and conversion of a document held in memory; the file side lives in the
// library's entry points.
#include "TextDoc.h"
#include "Writers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vzd {

enum class InKind { Unknown, Doc, Rtf, Pdf, Html, Text };

// By content first (a ".doc" that holds rich text is read as rich text), then by the
// file name's extension for HTML and plain text.
InKind detect(std::string_view bytes, std::string_view fileName);
OutKind outKindFor(std::string_view fileName);

// What a conversion cost, for the limits on hostile documents.
struct ReadStats {
    std::uint64_t containerBytes = 0;  // copied out of a Word file's container
    std::uint64_t textBytes = 0;       // memory held by the converted text
    std::uint64_t paragraphs = 0;
};

// Empty for a damaged or unsupported document, or one whose text outgrows the budget for
// its size.
std::optional<TextDoc> read(std::string_view bytes, InKind kind, ReadStats* stats = nullptr);

}  // namespace vzd

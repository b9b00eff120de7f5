#pragma once
#include "TextDoc.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vzd {

// Reads a Word 97-2003 document through its piece table (fast-saved files included): the
// body, then text boxes, headers and footers, footnotes and endnotes. Fields give their
// result text; table rows become tab-separated lines. Empty for a damaged, encrypted or
// older-format file.
// containerBytes, when given, receives the bytes copied out of the container's sectors.
std::optional<TextDoc> readDoc(std::string_view bytes, Budget& budget, std::uint64_t* containerBytes = nullptr);

}  // namespace vzd

#pragma once
#include "TextDoc.h"

#include <optional>
#include <string_view>

namespace vzd {

// Reads rich text: the body, then headers, footers and footnotes. Empty when the bytes are
// not rich text.
std::optional<TextDoc> readRtf(std::string_view bytes, Budget& budget);

}  // namespace vzd

#pragma once
#include "TextDoc.h"

#include <optional>
#include <string_view>

namespace vzd {

// The text of every page in reading order, one paragraph per line. Empty for a damaged or
// password-protected file.
std::optional<TextDoc> readPdf(std::string_view bytes, Budget& budget);

}  // namespace vzd

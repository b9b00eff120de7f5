#pragma once
#include "TextDoc.h"

#include <optional>
#include <string_view>

namespace vzd {

// Reads HTML with any charset its byte-order mark or meta element declares: block elements
// become paragraphs, table cells are separated by tabs, scripts and styles are dropped.
// Text nested at any depth is kept. Empty when the parser cannot start.
std::optional<TextDoc> readHtml(std::string_view bytes, Budget& budget);

}  // namespace vzd

#pragma once
// The three output forms, all in Windows-1252 bytes.
#include "TextDoc.h"

#include <string>

namespace vzd {

enum class OutKind { Text, Rtf, Html };

// Plain text: one line per paragraph, CR LF line ends; characters Windows-1252 lacks
// become '?'.
std::string writeText(const TextDoc& doc);
// Rich text: one \par per paragraph, \tab for tabs, \'hh for bytes above 0x7F and \uN for
// characters Windows-1252 lacks.
std::string writeRtf(const TextDoc& doc);
// HTML: one <p> per paragraph, markup characters escaped, &#N; for characters
// Windows-1252 lacks.
std::string writeHtml(const TextDoc& doc);

std::string write(const TextDoc& doc, OutKind kind);

}  // namespace vzd

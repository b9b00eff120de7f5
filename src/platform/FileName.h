#pragma once
// File names as the file system measures them: in bytes of their UTF-8 form, at most 255.
#include <QString>

namespace FileName {

// The longest name one folder entry may have, in UTF-8 bytes.
inline constexpr qsizetype kMaxBytes = 255;

// The name cut to at most maxBytes UTF-8 bytes at a character boundary, its extension kept
// (an extension that alone does not fit is cut with the rest). Names that fit come back as
// they are.
QString capBytes(const QString& name, qsizetype maxBytes);

// A name from outside as a plain file name: no control characters, none of / \ : * ? " < > |,
// none of the leading dots and blanks that would make it hidden, "." or ".." (they go together
// until neither is left: " . ..cv" is still hidden after one round of each), then cut to
// maxBytes by capBytes. "" when nothing is left.
QString plain(const QString& name, qsizetype maxBytes);

}  // namespace FileName

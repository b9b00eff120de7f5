#pragma once
// Files the program keeps in text mode: on disk every line ends in CR LF, in
// memory in LF, and a Ctrl-Z byte (0x1A) ends what a read sees. Every text-mode reader and
// writer goes through here so the files stay byte-compatible.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace TextMode {

// Bytes as a text-mode read hands them over: CR LF becomes LF (a lone CR stays) and the
// first 0x1A ends the data.
QByteArray fromDisk(QByteArrayView bytes);
// Bytes as a text-mode write puts them on disk: every LF becomes CR LF.
QByteArray toDisk(QByteArrayView bytes);

// The "open for reading, create when missing, never truncate" step of the program's files: makes a
// missing file empty; true when the file exists afterwards. Binary readers use it too.
bool createIfMissing(const QString& path);

// The whole file read in text mode; nothing when it cannot be opened. With createMissing a
// missing file is first made empty (an existing file is never truncated).
std::optional<QByteArray> readFile(const QString& path, bool createMissing = false);
// The same, decoded from Windows-1252.
std::optional<QString> readText(const QString& path, bool createMissing = false);

// The lines of text read in text mode, each without its LF, as a line-by-line reader returns
// them: a last line without LF is still a line, and nothing follows a final LF.
QStringList lines(QStringView text);

// Writes the bytes in text mode through a temporary file renamed over the old one; false
// when the file cannot be written, and the previous file is then kept.
bool writeFile(const QString& path, QByteArrayView bytes);
// The same for text, encoded to Windows-1252.
bool writeText(const QString& path, QStringView text);

}  // namespace TextMode

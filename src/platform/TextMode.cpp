/*
 * Converts between text on disk, with CR LF line ends and cut at the first Ctrl-Z, and text in
 * memory with LF line ends. It wraps QFile and QSaveFile so that reads pass through fromDisk and
 * writes through toDisk. The text calls add Windows-1252 decoding and encoding on top of the byte
 * calls.
 */
#include "TextMode.h"

#include "Win1252.h"

#include <QFile>
#include <QSaveFile>

namespace TextMode {

QByteArray fromDisk(QByteArrayView bytes)
{
    const qsizetype eof = bytes.indexOf('\x1A');
    if (eof >= 0) bytes = bytes.first(eof);
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Only a CR directly before an LF is dropped: "a\rb\r\n" becomes "a\rb\n".
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out.append(c);
    }
    return out;
}

QByteArray toDisk(QByteArrayView bytes)
{
    QByteArray out;
    // This leaves room for one added CR per 16 bytes; text with more lines just grows the array.
    out.reserve(bytes.size() + bytes.size() / 16 + 1);
    for (const char c : bytes) {
        if (c == '\n') out.append('\r');
        out.append(c);
    }
    return out;
}

bool createIfMissing(const QString& path)
{
    if (path.isEmpty()) return false;
    if (QFile::exists(path)) return true;
    // NewOnly: a file that appears meanwhile is left as it is, never truncated.
    QFile made(path);
    // The call is also true when the open fails because the file exists by then.
    return made.open(QIODevice::WriteOnly | QIODevice::NewOnly) || QFile::exists(path);
}

std::optional<QByteArray> readFile(const QString& path, bool createMissing)
{
    if (path.isEmpty()) return std::nullopt;
    if (createMissing && !createIfMissing(path)) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromDisk(f.readAll());
}

std::optional<QString> readText(const QString& path, bool createMissing)
{
    const std::optional<QByteArray> bytes = readFile(path, createMissing);
    if (!bytes) return std::nullopt;
    return Win1252::toUnicode(*bytes);
}

QStringList lines(QStringView text)
{
    QStringList out;
    qsizetype from = 0;
    // Empty text gives no lines, and "a\n" gives only "a".
    while (from < text.size()) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), from);
        if (lf < 0) {
            out.append(text.mid(from).toString());
            break;
        }
        out.append(text.mid(from, lf - from).toString());
        from = lf + 1;
    }
    return out;
}

bool writeFile(const QString& path, QByteArrayView bytes)
{
    if (path.isEmpty()) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray disk = toDisk(bytes);
    // A short write cancels, so the old file stays untouched.
    if (f.write(disk) != disk.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool writeText(const QString& path, QStringView text)
{
    return writeFile(path, Win1252::fromUnicode(text));
}

}  // namespace TextMode

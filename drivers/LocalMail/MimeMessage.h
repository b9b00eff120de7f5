#pragma once
// One e-mail message as the mail folders of Linux mail clients store it (RFC 5322 with MIME),
// taken apart for the program: the header block with CR LF line ends, the readable body
// decoded to text, and the attachments decoded to bytes under cleaned file names.
#include <QByteArray>
#include <QList>
#include <QString>

struct MimeAttachment {
    QString fileName;  // cleaned: no folders, no "..", no control characters; never empty
    QByteArray data;
};

struct MimeMessage {
    QString header;  // every header line ends in CR LF
    QString body;    // text/plain preferred, else text/html; only Windows-1252 characters
    QList<MimeAttachment> attachments;

    static MimeMessage parse(const QByteArray& raw);
    // The unfolded value of a header field (first occurrence, name without regard to case).
    static QByteArray field(const QByteArray& header, const QByteArray& name);
    static QByteArray decodeQuotedPrintable(const QByteArray& in);
    // Text in a named charset; unknown charsets are read as Windows-1252.
    static QString decodeCharset(const QByteArray& bytes, const QByteArray& charset);
    // "=?charset?B|Q?...?=" words of a header value decoded.
    static QString decodeWords(const QByteArray& value);
    static QString cleanFileName(const QString& name);
};

#pragma once
// One e-mail message as the mail folders of Linux mail clients store it (RFC 5322 with MIME),
// taken apart for the program: the header block with CR LF line ends, the readable body
// decoded to text, and the attachments decoded to bytes under cleaned file names.
// The message is read over views into its one buffer: only decoded parts are copied.
#include <QByteArray>
#include <QByteArrayView>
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

    // The longest cleaned attachment name in UTF-8 bytes: room is left for the " (n)" that
    // tells same-named attachments apart within the 255 bytes of a file name.
    static constexpr qsizetype kMaxNameBytes = 230;

    static MimeMessage parse(QByteArrayView raw);
    // Where the header block ends: the offset of the first empty line (CR LF or LF ends), or
    // -1 when none was seen. bodyStart gets the offset after that empty line.
    static qsizetype headerEnd(QByteArrayView raw, qsizetype* bodyStart = nullptr);
    // The unfolded value of a header field (first occurrence, name without regard to case).
    static QByteArray field(QByteArrayView header, QByteArrayView name);
    // A parameter of a structured field value ("boundary", "charset", "filename", "name"):
    // quoted values may hold ";", and RFC 2231 values (name*=, name*0*=, name*1= ...) are
    // joined and decoded.
    static QString param(QByteArrayView value, QByteArrayView name);
    static QByteArray decodeQuotedPrintable(QByteArrayView in);
    // Text in a named charset; unknown charsets are read as Windows-1252.
    static QString decodeCharset(QByteArrayView bytes, QByteArrayView charset);
    // "=?charset?B|Q?...?=" words of a header value decoded.
    static QString decodeWords(QByteArrayView value);
    static QString cleanFileName(const QString& name);
};

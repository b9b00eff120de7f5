#pragma once
// The local mail folder the driver reads: a Maildir (a folder with "cur" and "new") or an
// mbox file, read one message at a time, and the folder each message's attachments are saved
// in. Whole folders never sit in memory: a Maildir is listed by file name and a message's
// header read only as far as its first empty line; an mbox is scanned as a stream.
#include "MimeMessage.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace MailFolder {

// Where one message lies: a Maildir file, or a stretch of an mbox file.
struct Loc {
    QString file;
    qint64 offset = 0;
    qint64 length = -1;  // -1: the whole file
    bool mbox = false;
};

// The selection file's lines: Maildir file names (the part before ":") and Message-IDs
// (without their angle brackets).
QSet<QString> readSelection(const QString& file);

bool isMaildir(const QString& path);

// The messages of the folder in delivery order; with a selection only those it names.
QList<Loc> list(const QString& folder, const QSet<QString>* selection);

// One message's bytes (an mbox message unquoted: ">From " lines lose one ">").
QByteArray read(const Loc& loc);

// The Message-ID of a header block, without angle brackets.
QString messageId(QByteArrayView header);

struct Saved {
    QStringList paths;  // the files written, in the order of the attachments
    QStringList notes;  // what the user should hear: names replaced or files not written
    bool stopped = false;
};

// Writes the attachments into dir (made when missing). Same-named attachments (without
// regard to case) keep their own files as "name (2).ext", "name (3).ext" ...; an attachment
// that cannot be written under its name is written as "attachment.bin". stop is asked before
// each attachment.
Saved save(const QString& dir, const QList<MimeAttachment>& atts, const std::function<bool()>& stop = {});

}  // namespace MailFolder

#pragma once
// The e-mail hand-over file the program writes for this companion: an XML declaration
// followed by the elements SendLogTo, SendLogAttach, SendLogSubject and SendLogBody, side by
// side without a root element. Read with a real XML parser (entities resolved, markup inside
// a value refused), and the message composed through the desktop's xdg-email.
#include <QString>
#include <QStringList>

struct MailHandOver {
    QString to;
    QString attach;
    QString subject;
    QString body;
};

// Reads the file's bytes. false, with the reason in err, for a file that is not the hand-over
// (not XML, markup inside a value, a DOCTYPE, a value given twice, too large).
bool parseMailHandOver(const QByteArray& bytes, MailHandOver& out, QString* err = nullptr);

// The arguments for xdg-email. A recipient list that could be taken for an option or a mailto
// address with its own fields (say an attachment) is refused, and so is an address holding a
// quote, an attachment that is not an existing plain file, and one whose resolved path is not
// plain (isPlainAttachPath): err says which, and the result is empty.
QStringList xdgEmailArgs(const MailHandOver& m, QString* err = nullptr);

// True when a file's path can be handed to xdg-email as it stands: every character a letter or
// a digit (of any script) or one of "/._-+" and single blanks. xdg-email passes the path on
// percent-encoded, but some of its mail-program branches decode it into a compose string
// ("to='...',attachment='...'"), where a quote, a comma, an equals sign, a percent sign or a
// backslash could end the value and add recipients or fields of the sender's choosing.
bool isPlainAttachPath(const QString& path);

// Makes m's attachment one that can be handed to xdg-email: kept when its resolved path is
// plain, else replaced by a copy under a plain name in a new private folder (mode 0700) under
// the temporary folder. The mail program may read the file only when the message is sent, so
// the copy stays; such folders of this user older than a day are removed here. false, with
// the reason in err, when no such copy can be made (the attachment is then left as it was).
bool plainAttachment(MailHandOver& m, QString* err = nullptr);

// The folders of the copies are named after this, followed by six random characters.
constexpr const char* kAttachCopyDirPrefix = "TalentraMail-";

// The largest hand-over file read: the body is a report form, never megabytes.
constexpr qint64 kMaxHandOverBytes = 4 * 1024 * 1024;

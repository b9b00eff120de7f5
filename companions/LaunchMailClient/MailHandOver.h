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
// address with its own fields (say an attachment) is refused, and so is an attachment that is
// not an existing plain file: err says which, and the result is empty.
QStringList xdgEmailArgs(const MailHandOver& m, QString* err = nullptr);

// The largest hand-over file read: the body is a report form, never megabytes.
constexpr qint64 kMaxHandOverBytes = 4 * 1024 * 1024;

// The mail library: a new message in the desktop's mail program through xdg-email, with the
// arguments the mail companion builds (its rules for attachments are compiled in).
#include "SendMail.h"

#include "MailHandOver.h"
#include "MailRun.h"
#include "platform/Win1252.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <mutex>
#include <utility>

#include <unistd.h>

#define SENDMAIL_EXPORT __attribute__((visibility("default")))

namespace {

struct Pending {
    std::mutex mtx;
    QStringList attach;
    int status = -1;  // of the mail program the last CreateMail left running, until taken

    Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    // A status nobody took goes with the library.
    ~Pending() { dropStatus(); }
    void dropStatus()
    {
        if (status >= 0) ::close(status);
        status = -1;
    }
};

Pending& pending()
{
    static Pending p;
    return p;
}

}  // namespace

extern "C" {

SENDMAIL_EXPORT int GetMailData(int kind, const char* data)
{
    if (kind != SENDMAIL_ATTACH || !data || !*data) return 0;
    std::lock_guard lk(pending().mtx);
    pending().attach << QFile::decodeName(data);
    return 1;
}

SENDMAIL_EXPORT int CreateMail(const char* subject, const char* body, int)
{
    QStringList attach;
    {
        std::lock_guard lk(pending().mtx);
        attach.swap(pending().attach);
        pending().dropStatus();
    }
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (exe.isEmpty()) return -1;
    MailHandOver m;
    m.subject = Win1252::fromCString(subject);
    m.body = Win1252::fromCString(body);
    QStringList args;
    // xdg-email takes one attachment per option: the first builds the arguments, the others
    // are checked the same way and added.
    for (int i = 0; i < qMax(1, int(attach.size())); ++i) {
        MailHandOver one = m;
        one.attach = attach.value(i);
        if (i > 0) {
            one.subject.clear();
            one.body.clear();
        }
        // A file whose path the mail program could misread goes as a copy under a plain name.
        if (!plainAttachment(one)) return -1;
        QStringList a = xdgEmailArgs(one);
        if (a.isEmpty()) return -1;
        if (i > 0) a.removeFirst();  // "--utf8" once
        args += a;
    }
    int status = -1;
    const int r = runMailProgram(exe, args, mailRefusalWaitMs(), &status);
    if (status >= 0) {
        std::lock_guard lk(pending().mtx);
        pending().dropStatus();
        pending().status = status;
    }
    return r;
}

SENDMAIL_EXPORT int TakeMailStatus()
{
    std::lock_guard lk(pending().mtx);
    return std::exchange(pending().status, -1);
}

}  // extern "C"

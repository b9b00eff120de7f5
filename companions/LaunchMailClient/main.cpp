// LaunchMailClient <hand-over file>: reads the e-mail the program prepared, deletes the file
// (it may hold a candidate's address and the recruiter's text) and opens a new message in the
// desktop's mail program through xdg-email, found on the PATH.
// Exit codes: 0 handed to the mail program, 1 wrong use, 2 unreadable or refused file,
// 3 the mail program could not be started or refused the message (a mail program still running
// after a few seconds has taken it: 0; when stdout is a UNIX socket, the descriptor that tells
// how it ends is then passed on through it, see Waiter::passStatus).
#include "MailHandOver.h"
#include "MailRun.h"
#include "platform/Waiter.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: LaunchMailClient <hand-over file>\n";
        return 1;
    }
    QFile f(args[1]);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "LaunchMailClient: cannot read " << args[1] << '\n';
        return 2;
    }
    const QByteArray bytes = f.read(kMaxHandOverBytes + 1);
    f.close();
    f.remove();
    MailHandOver m;
    QString why;
    if (!parseMailHandOver(bytes, m, &why)) {
        err << "LaunchMailClient: " << why << '\n';
        return 2;
    }
    // A file whose path the mail program could misread goes as a copy under a plain name.
    if (!plainAttachment(m, &why)) {
        err << "LaunchMailClient: " << why << '\n';
        return 2;
    }
    const QStringList xargs = xdgEmailArgs(m, &why);
    if (xargs.isEmpty()) {
        err << "LaunchMailClient: " << why << '\n';
        return 2;
    }
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (exe.isEmpty()) {
        err << "LaunchMailClient: xdg-email cannot be started\n";
        return 3;
    }
    // A mail program whose compose window runs in xdg-email's place stays open after we end.
    // How it ends is then the program's to watch: its status goes to the program through our
    // stdout when that is the program's socket (nothing happens otherwise).
    int status = -1;
    const int r = runMailProgram(exe, xargs, mailRefusalWaitMs(), &status);
    if (status >= 0) {
        Waiter::passStatus(STDOUT_FILENO, status);
        ::close(status);
    }
    return r == 1 ? 0 : 3;
}

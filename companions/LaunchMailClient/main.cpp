// LaunchMailClient <hand-over file>: reads the e-mail the program prepared, deletes the file
// (it may hold a candidate's address and the recruiter's text) and opens a new message in the
// desktop's mail program through xdg-email, found on the PATH.
// Exit codes: 0 handed to the mail program, 1 wrong use, 2 unreadable or refused file,
// 3 the mail program could not be started or failed.
#include "MailHandOver.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>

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
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("xdg-email"), xargs);
    if (!p.waitForStarted(10000)) {
        err << "LaunchMailClient: xdg-email cannot be started\n";
        return 3;
    }
    // The mail program itself runs on after xdg-email hands the message over.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return 3;
    return 0;
}

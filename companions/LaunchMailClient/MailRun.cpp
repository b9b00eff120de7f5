#include "MailRun.h"

#include "platform/Waiter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTextStream>

#include <cerrno>

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The waiter beside the file this code is part of: the mail library or the mail companion, both
// in the program folder.
QString waiterPath()
{
    Dl_info info{};
    QString dir;
    if (::dladdr(reinterpret_cast<void*>(&runMailProgram), &info) != 0 && info.dli_fname && info.dli_fname[0] == '/')
        dir = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    else if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    return dir + QLatin1Char('/') + QLatin1String(Waiter::kExe);
}

}  // namespace

int mailRefusalWaitMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TALENTRA_MAIL_WAIT_MS", &ok);
    return ok && ms >= 100 && ms <= 600000 ? ms : kMailRefusalWaitMs;
}

int runMailProgram(const QString& exe, const QStringList& args, int waitMs, int* statusFd)
{
    if (statusFd) *statusFd = -1;
    const QByteArray path = QFile::encodeName(exe);
    QList<QByteArray> rest;
    for (const QString& a : args) rest << a.toUtf8();

    // The mail program's exit status comes back through a pipe from the program folder's
    // waiter, which is no child of ours and no copy of this process either.
    // Its stdout is this process's stderr: the mail companion's stdout may be the program's
    // channel for the status (passStatus), which nothing else may write into or hold open.
    const QString wtr = waiterPath();
    const int fd = Waiter::start(wtr, Waiter::Err::Kept, path, rest, STDERR_FILENO);
    if (fd < 0) {
        // Without its waiter the message is still handed over, only not watched.
        const bool strtd = Waiter::startUnwatched(path, rest);
        QTextStream(stderr) << "The hand-over waiter " << wtr << " could not be started; "
                            << (strtd ? "the mail program was started without its watch\n" : "the mail program could not be started either\n");
        return strtd ? 1 : -1;
    }
    QElapsedTimer t;
    t.start();
    int r = 1;  // still running when the wait ends: the message is in the mail program's hands
    bool ended = false;
    for (qint64 left = waitMs; left > 0; left = waitMs - t.elapsed()) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, int(qMin<qint64>(left, 100)));
        if (n < 0 && errno != EINTR) break;
        if (n > 0) {
            // No status (the waiter was killed) is no hand-over either.
            unsigned char code = 255;
            const ssize_t got = ::read(fd, &code, 1);
            r = (got == 1 && code == 0) ? 1 : -1;
            ended = true;
            break;
        }
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The status of one still running is the caller's when asked for; a closed pipe costs the
    // waiter nothing (it ignores SIGPIPE).
    if (!ended && statusFd)
        *statusFd = fd;
    else
        ::close(fd);
    return r;
}

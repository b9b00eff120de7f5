#include "platform/Waiter.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A field of /proc/<pid>/status, "" when there is none.
QByteArray statusField(const QByteArray& status, const QByteArray& key)
{
    for (const QByteArray& ln : status.split('\n'))
        if (ln.startsWith(key + ':')) return ln.mid(key.size() + 1).trimmed();
    return {};
}

// This process ignores one signal and blocks another while it lives, as a caller may.
struct OddSignals {
    struct sigaction old {};
    sigset_t oldMask{};
    OddSignals()
    {
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        ::sigaction(SIGUSR1, &ign, &old);
        sigset_t blk;
        sigemptyset(&blk);
        sigaddset(&blk, SIGUSR2);
        ::pthread_sigmask(SIG_BLOCK, &blk, &oldMask);
    }
    ~OddSignals()
    {
        ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
        ::sigaction(SIGUSR1, &old, nullptr);
    }
    OddSignals(const OddSignals&) = delete;
    OddSignals& operator=(const OddSignals&) = delete;
};

}  // namespace

// Without the waiter the program still starts as the waiter would start it: with no signal
// ignored or blocked (an interrupt from the terminal or a quit ends it), stdin empty, none of
// the caller's other files, its arguments exactly as given (no shell reads them), and as no
// child of the caller.
TEST(Waiter, AProgramStartedWithoutTheWaiterStartsAsTheWaiterWouldStartIt)
{
    QTemporaryDir bin;
    const QString prg = bin.filePath(QStringLiteral("opener"));
    const QString out = bin.filePath(QStringLiteral("args"));
    // The stand-in keeps its signals and its stdin's target, then runs until told to stop.
    const QByteArray o = QFile::encodeName(out);
    ASSERT_TRUE(tltest::writeArgsRecorder(prg, out,
                                          tltest::recordSignals(out + QStringLiteral(".sig")) + "readlink /proc/$$/fd/0 > \"" + o +
                                              ".in\"; while [ ! -e \"" + o + ".stop\" ]; do sleep 0.05; done"));
    int open[2] = {-1, -1};
    ASSERT_EQ(::pipe(open), 0);  // inherited across exec unless the start closes it
    const QList<QByteArray> args{"a b", "\"$(touch x)\"", "-n", "'", "$0", ""};
    {
        const OddSignals odd;
        ASSERT_TRUE(Waiter::startUnwatched(QFile::encodeName(prg), args));
    }
    ASSERT_TRUE(tltest::waitUntil([&] { return !tltest::readBytes(out + QStringLiteral(".in")).isEmpty(); }));
    ASSERT_TRUE(QFile::exists(out + QStringLiteral(".sig")));
    EXPECT_EQ(tltest::readBytes(out), args.join('\0') + '\0');
    EXPECT_EQ(tltest::readBytes(out + QStringLiteral(".sig")).toStdString(), tltest::kPlainSignals) << "signals the opener ignores or blocks";
    EXPECT_EQ(tltest::readBytes(out + QStringLiteral(".in")).trimmed(), "/dev/null");
    const qint64 pid = tltest::readBytes(out + QStringLiteral(".pid")).trimmed().toLongLong();
    const QByteArray now = tltest::readBytes(QStringLiteral("/proc/%1/status").arg(pid));
    EXPECT_NE(statusField(now, "PPid").toLongLong(), qint64(::getpid())) << "the opener is our child";
    for (const int fd : open) {
        EXPECT_TRUE(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd)).isEmpty()) << "the opener holds our file " << fd;
        ::close(fd);
    }
    ASSERT_TRUE(tltest::writeBytes(out + QStringLiteral(".stop"), {}));
    EXPECT_TRUE(tltest::waitUntil([&] { return tltest::procState(pid) == 0; }));
    EXPECT_TRUE(tltest::zombieChildren().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("x"))) << "an argument was run as a command";
}

// A program that cannot be run is said to be so; nothing is left behind.
TEST(Waiter, AProgramThatCannotBeRunIsNotStartedWithoutTheWaiter)
{
    QTemporaryDir bin;
    const QString noExe = bin.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(tltest::writeBytes(noExe, "#!/bin/sh\nexit 0\n"));
    const QString badFmt = bin.filePath(QStringLiteral("bad"));
    ASSERT_TRUE(tltest::writeBytes(badFmt, "not a program"));
    ASSERT_TRUE(QFile::setPermissions(badFmt, QFile::ReadOwner | QFile::ExeOwner));
    for (const QString& p : {noExe, badFmt, bin.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_FALSE(Waiter::startUnwatched(QFile::encodeName(p), {}));
    }
    EXPECT_TRUE(tltest::zombieChildren().isEmpty());
}

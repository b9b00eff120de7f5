#include "platform/Waiter.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A field of /proc/<pid>/status, "" when there is none.
QByteArray statusField(const QByteArray& status, const QByteArray& key)
{
    for (const QByteArray& ln : status.split('\n'))
        if (ln.startsWith(key + ':')) return ln.mid(key.size() + 1).trimmed();
    return {};
}

// The C library's sigaction refuses the signals it keeps for its own threads (32 and 33 here); a
// process may still have been started with them ignored, and only the system call sets them.
long rawSigaction(int sig, const void* act, void* old)
{
    return ::syscall(SYS_rt_sigaction, sig, act, old, (NSIG - 1) / 8);
}

// The system's own sigaction record, zeroed: SIG_DFL, no flags, nothing blocked.
struct RawAction {
    unsigned long words[8]{};
};

// This process ignores one signal and blocks another while it lives, as a caller may, and
// ignores the C library's own signals, as a process started by some runners does.
struct OddSignals {
    struct sigaction old {};
    sigset_t oldMask{};
    RawAction oldOwn[2]{};
    static constexpr int kOwn[2] = {32, 33};
    OddSignals()
    {
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        ::sigaction(SIGUSR1, &ign, &old);
        RawAction rawIgn;
        rawIgn.words[0] = reinterpret_cast<unsigned long>(SIG_IGN);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(rawSigaction(kOwn[i], &rawIgn, &oldOwn[i]), 0);
        sigset_t blk;
        sigemptyset(&blk);
        sigaddset(&blk, SIGUSR2);
        ::pthread_sigmask(SIG_BLOCK, &blk, &oldMask);
    }
    ~OddSignals()
    {
        ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
        for (int i = 0; i < 2; ++i) rawSigaction(kOwn[i], &oldOwn[i], nullptr);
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

// Through the waiter the program ignores and blocks nothing either: not what the caller ignores
// or blocks, nor the C library's own signals a runner started the caller with ignored.
TEST(Waiter, AProgramStartedThroughTheWaiterIgnoresAndBlocksNothing)
{
    QTemporaryDir bin;
    const QString prg = bin.filePath(QStringLiteral("opener"));
    const QString out = bin.filePath(QStringLiteral("args"));
    ASSERT_TRUE(tltest::writeArgsRecorder(prg, out, tltest::recordSignals(out + QStringLiteral(".sig")) + "exit 4"));
    int sts = -1;
    {
        const OddSignals odd;
        sts = Waiter::start(QStringLiteral(TL_PROGRAM_DIR "/") + QLatin1String(Waiter::kExe), Waiter::Err::Kept, QFile::encodeName(prg), {"a"});
    }
    ASSERT_GE(sts, 0);
    char code = 0;
    EXPECT_EQ(::read(sts, &code, 1), 1);
    ::close(sts);
    EXPECT_EQ(code, 4) << "the program's end as the waiter tells it";
    EXPECT_EQ(tltest::readBytes(out + QStringLiteral(".sig")).toStdString(), tltest::kPlainSignals) << "signals the program ignores or blocks";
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

#include "TestSupport.h"
#include "Unprivileged.h"

#include "platform/Paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tltest {

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // Checks once more at the deadline, so a condition met during the last sleep still counts
        // as true.
        if (t.elapsed() > ms) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool letPass(int ms)
{
    QObject ctx;
    int rnds = 0;
    bool timed = false;
    // Each queued call posts the next, so rnds reaches 3 only after three rounds of the queue, and
    // events posted by earlier events get their turn first.
    std::function<void()> post = [&] {
        QMetaObject::invokeMethod(&ctx, [&] {
            if (++rnds < 3) post();
        }, Qt::QueuedConnection);
    };
    post();
    // The wait ends only once this timer and the third round have both run, within 30 s beyond ms.
    QTimer::singleShot(ms, Qt::PreciseTimer, &ctx, [&] { timed = true; });
    return QTest::qWaitFor([&] { return rnds >= 3 && timed; }, 30000 + ms);
}

// Children started while the object lives inherit the variable; destruction removes it rather than
// restoring an earlier value.
MailWait::MailWait(int ms) { qputenv("TALENTRA_MAIL_WAIT_MS", QByteArray::number(ms)); }
MailWait::~MailWait() { qunsetenv("TALENTRA_MAIL_WAIT_MS"); }

QString programDir() { return QStringLiteral(TL_PROGRAM_DIR); }
QString testBinDir() { return QStringLiteral(TL_TESTBIN_DIR); }
QString fixture(const QString& relPath) { return QStringLiteral(TL_FIXTURES_DIR "/") + relPath; }

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure.
    return f.write(bytes) == bytes.size();
}

bool writeArgsRecorder(const QString& path, const QString& out, const QByteArray& then)
{
    // The pid file is written first, so it exists by the time out does; out is written as .part
    // and renamed once all arguments are in.
    const QByteArray o = QFile::encodeName(out);
    return writeBytes(path, "#!/bin/sh\necho $$ > \"" + o + ".pid\"\nprintf '%s\\0' \"$@\" > \"" + o + ".part\" && mv \"" + o +
                                ".part\" \"" + o + "\"\n" + then + "\n") &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray recordSignals(const QString& file)
{
    // Builtins only: the shell's mask is its own while no command it waits for runs.
    const QByteArray f = QFile::encodeName(file);
    // Reading /proc/$$/status gives the shell's own masks, and the case filter passes only the
    // SigBlk and SigIgn lines.
    return "while read -r l; do case $l in SigBlk:*|SigIgn:*) printf '%s\\n' \"$l\";; esac; done < /proc/$$/status > \"" + f +
           ".part\" && mv \"" + f + ".part\" \"" + f + "\"\n";
}

namespace {
// The state letter and the parent of a process from /proc/<pid>/stat; false when it is gone.
bool procStat(const QString& pid, char& state, qint64& ppid)
{
    // For pid 42 named "a (b)", the text "42 (a (b)) S 1 ..." has its last ')' after b, so mid(end
    // + 2) starts at "S 1 ...", giving state 'S' and ppid 1.
    const QByteArray st = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // "pid (name) S ppid ...": the name may hold blanks and parentheses.
    const qsizetype end = st.lastIndexOf(')');
    if (end < 0) return false;
    const QList<QByteArray> f = st.mid(end + 2).split(' ');
    if (f.size() < 2 || f[0].isEmpty()) return false;
    state = f[0][0];
    ppid = f[1].toLongLong();
    return true;
}
}  // namespace

char procState(qint64 pid)
{
    char state = 0;
    qint64 ppid = 0;
    return procStat(QString::number(pid), state, ppid) ? state : 0;
}

QList<qint64> zombieChildren()
{
    QList<qint64> out;
    const qint64 self = ::getpid();
    // Entries that are not numbers are skipped, and so are processes that vanish between the
    // listing and the read, because procStat fails for them.
    for (const QString& e : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool num = false;
        const qint64 pid = e.toLongLong(&num);
        char state = 0;
        qint64 ppid = 0;
        if (num && procStat(e, state, ppid) && ppid == self && state == 'Z') out << pid;
    }
    return out;
}

void setUpTestEnvironment()
{
    // Each test program gets its own home, data, config and runtime folders so that
    // nothing touches the real user's files and parallel test programs never meet.
    static std::unique_ptr<QTemporaryDir> home;
    home = std::make_unique<QTemporaryDir>();
    const QString base = home->path();
    for (const char* sub : {"data", "config", "runtime", "cache"}) QDir(base).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("HOME", qPrintable(base), 1);
    setenv("XDG_DATA_HOME", qPrintable(base + QStringLiteral("/data")), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(base + QStringLiteral("/config")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(base + QStringLiteral("/runtime")), 1);
    setenv("XDG_CACHE_HOME", qPrintable(base + QStringLiteral("/cache")), 1);
    // Test mode stays off so QStandardPaths follows the XDG variables set above.
    QStandardPaths::setTestModeEnabled(false);
    Paths::setProgramDir(programDir());
}

bool ranUnprivileged()
{
    // Only root reruns; any other user goes on with the test in this process.
    if (::geteuid() != 0) return false;
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(QString::fromUtf8(t->test_suite_name()), QString::fromUtf8(t->name()));
    // The running test binary, rerun with a filter that names just the current test.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // "nobody" and "nogroup" (65534), without the superuser's supplementary groups.
    child.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                            QStringLiteral("--clear-groups"), QStringLiteral("--"), self,
                                            QStringLiteral("--gtest_filter=") + name});
    const bool ended = child.waitForStarted(10000) && child.waitForFinished(240000);
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended) << "the unprivileged run did not end: " << child.errorString().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The OK line proves the filter matched and the test passed, not merely that the process
    // exited with 0.
    EXPECT_TRUE(out.contains(QStringLiteral("[       OK ] ") + name)) << "the test did not run there:\n" << out.toStdString();
    // True even when the child failed, because its failures are already reported through the
    // EXPECTs above, so the caller returns.
    return true;
}

}  // namespace tltest

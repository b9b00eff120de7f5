// The mail library's wait for the mail program: a refusal is reported, and a mail program that
// keeps running (its compose window in xdg-email's place) holds the caller only a few seconds,
// counts as handed over and is left running under the program folder's waiter, never killed and
// reaped when it ends; its end can be watched through the status the library hands out.
#include "SendMailLib.h"
#include "RecorderCheck.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The stand-in's shell text that keeps it running until its stop file appears, then ends with end.
QByteArray runsUntilStopped(const char* end) { return "while [ ! -e \"$0.stop\" ]; do sleep 0.05; done; " + QByteArray(end); }

// Hands a message over with a stand-in xdg-email in bin first on the PATH: it records its
// arguments in bin's "args", then runs the shell text then.
int handOver(CreateMailFn crt, const QTemporaryDir& bin, const QByteArray& then)
{
    const QByteArray oldPath = qgetenv("PATH");
    if (!tltest::writeArgsRecorder(bin.filePath(QStringLiteral("xdg-email")), bin.filePath(QStringLiteral("args")), then)) return 0;
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    const int rslt = crt("Talentra Settings", "", 1);
    qputenv("PATH", oldPath);
    return rslt;
}

int openFds() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size()); }

}  // namespace

TEST_F(SendMailLib, WaitsForTheMailProgramOnlyAsLongAsARefusalNeedsAndLeavesItRunning)
{
    const struct {
        const char* what;
        QByteArray then;  // what the stand-in xdg-email does once it has recorded its arguments
        int want;
        bool staysOn;
        int waitMs;  // the wait: long where the stand-in's end must come within it
    } rows[] = {
        {"refuses at once", "exit 3", -1, false, 60000},
        {"refuses after looking for a mail program", "sleep 0.5; exit 1", -1, false, 60000},
        {"hands the message over and ends", "exit 0", 1, false, 60000},
        {"runs the compose window in its place", "echo $PPID > \"$0.waiter\"; while [ ! -e \"$0.stop\" ]; do sleep 0.05; done", 1, true, 1000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const tltest::MailWait wt(r.waitMs);
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("xdg-email"));
        const QString out = bin.filePath(QStringLiteral("args"));
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(handOver(crt, bin, r.then), r.want);
        const qint64 held = t.elapsed();
        EXPECT_LE(held, 6000) << "the caller is held only while a refusal can still come";
        if (r.staysOn) {
            EXPECT_GE(held, r.waitMs) << "held for the whole wait";
        }
        // A status only for a mail program still running.
        const int st = tk();
        EXPECT_EQ(st >= 0, r.staysOn);
        if (st >= 0) ::close(st);
        EXPECT_TRUE(tltest::zombieChildren().isEmpty());
        if (r.staysOn) {
            // What waits for it is the program folder's small waiter, no copy of the caller.
            const QByteArray waiter = tltest::readBytes(fake + QStringLiteral(".waiter")).trimmed();
            EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(waiter))).symLinkTarget(),
                      QFileInfo(QStringLiteral(TL_PROGRAM_DIR "/HandOverWaiter")).canonicalFilePath());
        }
        // A compose window stays open; whenever it ends, it is reaped.
        ASSERT_NO_FATAL_FAILURE(tltest::expectRecorderRunsThenEnds(out, r.staysOn, fake + QStringLiteral(".stop")));
        EXPECT_TRUE(tltest::zombieChildren().isEmpty());
    }
}

// The status of a mail program left running tells how it ends, once it has ended: another exit
// status than 0 is a failure the caller can still report.
TEST_F(SendMailLib, TheStatusOfAMailProgramLeftRunningTellsHowItEnds)
{
    const struct {
        const char* what;
        const char* end;
        unsigned char want;
    } rows[] = {
        {"fails after the wait", "exit 3", 3},
        {"ends well after the wait", "exit 0", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("xdg-email"));
        const QString out = bin.filePath(QStringLiteral("args"));
        EXPECT_EQ(handOver(crt, bin, runsUntilStopped(r.end)), 1);
        const int st = tk();
        ASSERT_GE(st, 0);
        EXPECT_EQ(tk(), -1) << "taken once";
        EXPECT_TRUE(::fcntl(st, F_GETFD) & FD_CLOEXEC);
        pollfd p{st, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 0), 0) << "nothing to read while it runs";
        ASSERT_TRUE(tltest::writeBytes(fake + QStringLiteral(".stop"), {}));
        p.revents = 0;
        EXPECT_EQ(::poll(&p, 1, 5000), 1) << "readable once it ends";
        unsigned char code = 0xAA;
        EXPECT_EQ(::read(st, &code, 1), 1);
        EXPECT_EQ(code, r.want);
        ::close(st);
        ASSERT_NO_FATAL_FAILURE(tltest::expectRecorderRunsThenEnds(out, false, {}));
        EXPECT_TRUE(tltest::zombieChildren().isEmpty());
    }
}

// A status nobody takes is closed by the next hand-over, which has none of its own when its
// mail program ended within the wait; the untaken program still ends and is reaped.
TEST_F(SendMailLib, AStatusNobodyTakesIsDroppedByTheNextHandOver)
{
    QTemporaryDir stays;
    QTemporaryDir ends;
    const QString fake = stays.filePath(QStringLiteral("xdg-email"));
    const QString out = stays.filePath(QStringLiteral("args"));
    EXPECT_EQ(handOver(crt, stays, runsUntilStopped("exit 3")), 1);
    const int withStatus = openFds();
    EXPECT_EQ(handOver(crt, ends, "exit 0"), 1);
    EXPECT_EQ(tk(), -1);
    EXPECT_EQ(openFds(), withStatus - 1) << "the untaken status is closed";
    ASSERT_TRUE(tltest::writeBytes(fake + QStringLiteral(".stop"), {}));
    ASSERT_NO_FATAL_FAILURE(tltest::expectRecorderRunsThenEnds(out, false, {}));
    EXPECT_TRUE(tltest::zombieChildren().isEmpty());
}

// A copy of the library without the program folder's waiter beside it still hands the message
// over, unwatched, and the mail program's signals are as the waiter would leave them.
TEST(SendMailLibAlone, AMissingWaiterStillHandsTheMessageOver)
{
    QTemporaryDir prg;
    const QString cpy = prg.filePath(QStringLiteral("SendMail.so"));
    ASSERT_TRUE(QFile::copy(DynLib::fileFor(QStringLiteral("SendMail.dll"), QStringLiteral(TL_PROGRAM_DIR)), cpy));
    DynLib lib;
    ASSERT_TRUE(lib.loadFile(cpy)) << lib.errorText().toStdString();
    const auto crt = lib.function<CreateMailFn>("CreateMail");
    const auto tk = lib.function<TakeMailStatusFn>("TakeMailStatus");
    ASSERT_TRUE(crt && tk);
    QTemporaryDir bin;
    const QString sigs = bin.filePath(QStringLiteral("signals"));
    EXPECT_EQ(handOver(crt, bin, tltest::recordSignals(sigs) + "exit 0"), 1);
    EXPECT_EQ(tk(), -1) << "nothing is watched";
    ASSERT_TRUE(tltest::waitUntil([&] { return QFile::exists(sigs); }));
    EXPECT_EQ(tltest::readBytes(sigs).toStdString(), tltest::kPlainSignals);
    EXPECT_TRUE(tltest::zombieChildren().isEmpty());
}

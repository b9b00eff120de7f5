// The mail library's wait for the mail program: a refusal is reported, and a mail program that
// keeps running (its compose window in xdg-email's place) holds the caller only a few seconds,
// counts as handed over and is left running, never killed and reaped when it ends.
#include "SendMail/SendMail.h"
#include "RecorderCheck.h"
#include "TestSupport.h"
#include "platform/DynLib.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

TEST(SendMailLib, WaitsForTheMailProgramOnlyAsLongAsARefusalNeedsAndLeavesItRunning)
{
    DynLib lib;
    ASSERT_TRUE(lib.loadFile(DynLib::fileFor(QStringLiteral("SendMail.dll"), QStringLiteral(TL_PROGRAM_DIR))))
        << lib.errorText().toStdString();
    const auto crt = lib.function<CreateMailFn>("CreateMail");
    ASSERT_TRUE(crt);

    const struct {
        const char* what;
        QByteArray then;  // what the stand-in xdg-email does once it has recorded its arguments
        int want;
        bool staysOn;
    } rows[] = {
        {"refuses at once", "exit 3", -1, false},
        {"refuses after looking for a mail program", "sleep 0.5; exit 1", -1, false},
        {"hands the message over and ends", "exit 0", 1, false},
        {"runs the compose window in its place", "while [ ! -e \"$0.stop\" ]; do sleep 0.05; done", 1, true},
    };
    const QByteArray oldPath = qgetenv("PATH");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("xdg-email"));
        const QString out = bin.filePath(QStringLiteral("args"));
        ASSERT_TRUE(tltest::writeArgsRecorder(fake, out, r.then));
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
        QElapsedTimer t;
        t.start();
        const int rslt = crt("Talentra Settings", "", 1);
        const qint64 held = t.elapsed();
        qputenv("PATH", oldPath);
        EXPECT_EQ(rslt, r.want);
        EXPECT_LE(held, 6000) << "the caller is held only while a refusal can still come";
        EXPECT_TRUE(tltest::zombieChildren().isEmpty());
        // A compose window stays open; whenever it ends, it is reaped.
        ASSERT_NO_FATAL_FAILURE(tltest::expectRecorderRunsThenEnds(out, r.staysOn, fake + QStringLiteral(".stop")));
        EXPECT_TRUE(tltest::zombieChildren().isEmpty());
    }
}

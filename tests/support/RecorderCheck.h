#pragma once
// The end of a stand-in program written by tltest::writeArgsRecorder whose shell text may keep
// it running until a file appears (a mail program whose compose window stays open).
#include "TestSupport.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tltest {

// Checks that the stand-in with the output out ran; when staysOn, that it is still running,
// and then, once the file stop tells it to end, that it ends and is gone (reaped).
inline void expectRecorderRunsThenEnds(const QString& out, bool staysOn, const QString& stop)
{
    ASSERT_TRUE(QFile::exists(out)) << "the stand-in ran";
    const qint64 pid = readBytes(out + QStringLiteral(".pid")).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    if (staysOn) {
        const char st = procState(pid);
        EXPECT_TRUE(st != 0 && st != 'Z') << "it keeps running: " << st;
        ASSERT_TRUE(writeBytes(stop, {}));
    }
    const bool gone = waitUntil([&] { return procState(pid) == 0; });
    EXPECT_TRUE(gone) << "reaped when it ends, state " << procState(pid);
}

}  // namespace tltest

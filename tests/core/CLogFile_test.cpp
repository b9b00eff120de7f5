// Test labels: threads
#include "core/CLogFile.h"
#include "core/ExcGrd.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
struct LogTest : testing::Test {
    QTemporaryDir dir;
    QString log() const { return dir.filePath("Talentra.log"); }
    void TearDown() override
    {
        DelLgPtr();
        StLgFlPth("");
    }
};
}  // namespace

TEST_F(LogTest, NoPathNoLog)
{
    StLgFlPth("");
    EXPECT_EQ(GtLgPtr(), nullptr);
    WrtLg("nothing");  // must not crash
}

TEST_F(LogTest, EntryFormatAndPrivateFile)
{
    StLgFlPth(log());
    ASSERT_NE(GtLgPtr(), nullptr);
    EXPECT_EQ(GtLgPtr(), GtLgPtr());
    EXPECT_EQ(GtLgPtr()->WrtLog(" -- Init -- "), 1);
    const QByteArray bytes = tltest::readBytes(log());
    const QRegularExpression re("^\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} (AM|PM) -  -- Init -- \r\n\r\n$");
    EXPECT_TRUE(re.match(QString::fromLatin1(bytes)).hasMatch()) << bytes.constData();
    EXPECT_EQ(QFileInfo(log()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
}

TEST_F(LogTest, AnExistingLogIsMadePrivateToo)
{
    tltest::writeBytes(log(), "old entries\r\n\r\n");
    for (const QFile::Permissions loose : {QFile::Permissions(0x6644), QFile::Permissions(0x6666), QFile::Permissions(0x6600)}) {
        ASSERT_TRUE(QFile::setPermissions(log(), loose));
        CLogFile f(log());
        ASSERT_TRUE(f.IsOpn());
        const QFile::Permissions others(0x00FF);  // every group and other bit
        EXPECT_EQ(QFileInfo(log()).permissions() & others, QFile::Permissions()) << std::hex << int(loose);
    }
    EXPECT_TRUE(tltest::readBytes(log()).startsWith("old entries"));
}

TEST_F(LogTest, RotatesPastTheLimitToTheFirstFreeNumber)
{
    // Exactly at the limit stays; the entry that passes it ends up in the backup.
    tltest::writeBytes(log(), QByteArray(CLogFile::kMaxSize, 'x'));
    tltest::writeBytes(log() + "1", "old backup");
    {
        CLogFile f(log());
        EXPECT_EQ(QFileInfo(log()).size(), CLogFile::kMaxSize);
        f.WrtLog("passes");
        EXPECT_TRUE(QFileInfo::exists(log() + "0"));
        EXPECT_TRUE(tltest::readBytes(log() + "0").endsWith("passes\r\n\r\n"));
        EXPECT_EQ(QFileInfo(log()).size(), 0);
        f.WrtLog("fresh");
        EXPECT_TRUE(tltest::readBytes(log()).endsWith("fresh\r\n\r\n"));
    }
    EXPECT_EQ(tltest::readBytes(log() + "1"), "old backup");

    // An oversized log at start is moved aside before the first entry; 0 and 1 taken gives 2.
    tltest::writeBytes(log(), QByteArray(CLogFile::kMaxSize + 1, 'y'));
    CLogFile g(log());
    EXPECT_TRUE(QFileInfo::exists(log() + "2"));
    EXPECT_EQ(QFileInfo(log()).size(), 0);
}

TEST_F(LogTest, FailedRotationKeepsLogging)
{
    // A backup name that cannot be taken (a non-empty folder of that name blocks rename).
    tltest::writeBytes(log(), QByteArray(CLogFile::kMaxSize, 'x'));
    CLogFile f(log());
    QDir(dir.path()).mkpath("Talentra.log0/blocker");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);  // rename fails unless root
    f.WrtLog("over");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(f.IsOpn());
    EXPECT_EQ(f.WrtLog("still here"), 1);
    const QByteArray all = tltest::readBytes(log()) + tltest::readBytes(log() + "0") + tltest::readBytes(log() + "1");
    EXPECT_TRUE(all.contains("still here"));
}

TEST_F(LogTest, ConcurrentWritersProduceWholeEntries)
{
    StLgFlPth(log());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) WrtLg(QString(" -- T%1 -- %2 -- ").arg(t).arg(QString(50, QChar('a' + t))));
        });
    for (auto& th : threads) th.join();
    const QStringList entries = QString::fromLatin1(tltest::readBytes(log())).split("\r\n\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 800);
    const QRegularExpression re("^[^\r\n]+ -  -- T(\\d) -- ([a-d])\\2{49} -- $");
    for (const QString& e : entries) ASSERT_TRUE(re.match(e).hasMatch()) << qPrintable(e);
}

TEST_F(LogTest, ExceptionGuardLogsAndReturnsTheFailureValue)
{
    StLgFlPth(log());
    EXPECT_EQ(RunGrd("GtRecByIdx", -1, []() -> int { throw std::runtime_error("x"); }), -1);
    EXPECT_EQ(RunGrd("Busn", "AdResDtaToGrd", 0, [] { return 7; }), 7);
    EXPECT_EQ(RunGrd("Busn", "AdResDtaToGrd", 0, []() -> int { throw 1; }), 0);
    const QByteArray bytes = tltest::readBytes(log());
    EXPECT_TRUE(bytes.contains(" -  -- GtRecByIdx -- Exception Raised -- \r\n\r\n"));
    EXPECT_TRUE(bytes.contains(" -  -- Busn -- AdResDtaToGrd -- Exception Raised -- \r\n\r\n"));
}

// The log is deleted at shut-down while other threads may still write: a write either lands
// whole in the log that was there or starts a new one, and never uses a deleted log.
TEST_F(LogTest, WritersRaceTheLogsDeletionSafely)
{
    StLgFlPth(log());
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&stop, &written, t] {
            for (int i = 0; !stop; ++i) {
                WrtLg(QString(" -- W%1 -- %2 -- ").arg(t).arg(i));
                ++written;
            }
        });
    // On a loaded machine the writers may start late: the deletions go on until they wrote.
    for (int i = 0; i < 300 || written < 300; ++i) {
        DelLgPtr();
        std::this_thread::yield();
    }
    stop = true;
    for (auto& th : writers) th.join();
    DelLgPtr();
    const QStringList entries = QString::fromLatin1(tltest::readBytes(log())).split("\r\n\r\n", Qt::SkipEmptyParts);
    EXPECT_FALSE(entries.isEmpty());
    const QRegularExpression re("^[^\r\n]+ -  -- W\\d -- \\d+ -- $");
    for (const QString& e : entries) ASSERT_TRUE(re.match(e).hasMatch()) << qPrintable(e);
}

#include "platform/InstanceChannel.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Runs a client call on another thread while this thread serves the channel.
template <class F>
auto whileServing(F&& call)
{
    auto fut = std::async(std::launch::async, std::forward<F>(call));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (fut.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready) loop.quit();
    });
    poll.start(5);
    loop.exec();
    return fut.get();
}

}  // namespace

TEST(InstanceChannel, FirstCopyOwnsTheNameAndServesOnlyItsUser)
{
    InstanceChannel first(QStringLiteral("TalentraPro Map"));
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.isOwner());
    ASSERT_TRUE(first.isServing());
    EXPECT_EQ(first.socketPath(), InstanceChannel::runtimeDir() + "/TalentraPro Map");
    const QFileInfo sock(first.socketPath());
    EXPECT_EQ(sock.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                                    QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(sock.permissions().testFlag(QFile::ReadOwner));
    EXPECT_TRUE(sock.permissions().testFlag(QFile::WriteOwner));

    QByteArray seen;
    first.setHandler([&](const QByteArray& req) {
        seen = req;
        return QByteArray("answer ") + req;
    });

    InstanceChannel second(QStringLiteral("TalentraPro Map"));
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.isOwner());
    const auto answer = whileServing([&] { return second.request("ACTIVATE TalentraToolDlgClass"); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "answer ACTIVATE TalentraToolDlgClass");
    EXPECT_EQ(seen, "ACTIVATE TalentraToolDlgClass");

    // A request is one line: line breaks and oversized texts never leave this copy.
    EXPECT_FALSE(second.request("A\nB").has_value());
    EXPECT_FALSE(second.request(QByteArray(InstanceChannel::kMaxLine + 1, 'x')).has_value());
}

TEST(InstanceChannel, TheNameIsFreeAgainOnceTheFirstCopyLetsGo)
{
    InstanceChannel other(QStringLiteral("Free Map"));
    {
        InstanceChannel first(QStringLiteral("Free Map"));
        ASSERT_TRUE(first.claim());
        EXPECT_FALSE(other.claim());
    }
    EXPECT_FALSE(QFileInfo::exists(other.lockPath()));
    EXPECT_TRUE(other.claim());
    EXPECT_TRUE(other.isServing());
}

TEST(InstanceChannel, NobodyToAskGivesNoAnswer)
{
    InstanceChannel lone(QStringLiteral("Nobody Map"));
    EXPECT_FALSE(lone.request("ACTIVATE X", 200).has_value());
}

TEST(InstanceChannel, ASocketLeftByADeadCopyIsReplaced)
{
    InstanceChannel probe(QStringLiteral("Dead Map"));
    // A dead copy leaves its socket file behind but no live lock.
    QFile stale(probe.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    InstanceChannel first(QStringLiteral("Dead Map"));
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.isServing());
    first.setHandler([](const QByteArray&) { return QByteArray("1"); });
    const auto answer = whileServing([&] { return probe.request("RAISE Talentra Pro"); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "1");
}

TEST(InstanceChannel, ANameThatCannotBeLockedCountsAsTheFirstCopy)
{
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent/talentra-runtime");
    InstanceChannel first(QStringLiteral("TalentraPro Map"));
    const bool owner = first.claim();
    const bool serving = first.isServing();
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_TRUE(owner);
    EXPECT_FALSE(serving);
}

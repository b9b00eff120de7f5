/*
 * Checks InstanceChannel, which lets the first running copy under a name own it and answer
 * one-line requests from later copies over a Unix socket. That socket lives in a runtime folder
 * private to the user. claim() decides whether this copy is First, Other or Unguarded. A First
 * copy serves through its event loop and answers with the handler from setHandler, while other
 * copies call request(). The tests also cover the choice of runtime folder, stale sockets, peer
 * user checks, the line length limit, event order and a flood of idle connections.
 */
#include "platform/InstanceChannel.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs a client call on another thread while this thread serves the channel.
template <class F>
auto whileServing(F&& call)
{
    // request() blocks until the answer comes, and the serving side only answers while this thread
    // runs its event loop. The call therefore runs on another thread while the loop below runs
    // here.
    auto fut = std::async(std::launch::async, std::forward<F>(call));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (fut.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready) loop.quit();
    });
    // Every 5 ms the loop checks whether the call has finished and quits when it has. fut.get()
    // then returns the call's result or rethrows its exception.
    poll.start(5);
    loop.exec();
    return fut.get();
}

}  // namespace

TEST(InstanceChannel, FirstCopyOwnsTheNameAndServesOnlyItsUser)
{
    InstanceChannel first(QStringLiteral("TalentraPro Map"));
    // The first claim of a name wins and starts serving right away.
    ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
    EXPECT_TRUE(first.isOwner());
    ASSERT_TRUE(first.isServing());
    // The socket path is the runtime folder plus the name exactly as given, including its space.
    EXPECT_EQ(first.socketPath(), InstanceChannel::runtimeDir() + "/TalentraPro Map");
    const QFileInfo sock(first.socketPath());
    // Only the owner may read and write the socket: no group or other bits and no execute bits at
    // all.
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
    EXPECT_EQ(second.claim(), InstanceChannel::Claim::Other);
    EXPECT_FALSE(second.isOwner());
    const auto answer = whileServing([&] { return second.request("ACTIVATE TalentraToolDlgClass"); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "answer ACTIVATE TalentraToolDlgClass");
    EXPECT_EQ(seen, "ACTIVATE TalentraToolDlgClass");

    // A request is one line: line breaks and oversized texts never leave this copy.
    EXPECT_FALSE(second.request("A\nB").has_value());
    // A request of kMaxLine + 1 bytes is refused on the client side, before any connection.
    EXPECT_FALSE(second.request(QByteArray(InstanceChannel::kMaxLine + 1, 'x')).has_value());
}

TEST(InstanceChannel, TheNameIsFreeAgainOnceTheFirstCopyLetsGo)
{
    InstanceChannel other(QStringLiteral("Free Map"));
    {
        InstanceChannel first(QStringLiteral("Free Map"));
        ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
        EXPECT_EQ(other.claim(), InstanceChannel::Claim::Other);
    }
    // Destroying the owning copy removes its lock file, so the waiting copy's next claim becomes
    // First.
    EXPECT_FALSE(QFileInfo::exists(other.lockPath()));
    EXPECT_EQ(other.claim(), InstanceChannel::Claim::First);
    EXPECT_TRUE(other.isServing());
}

// A request waits its turn: the events posted to the serving thread before it came are
// handled first, also what they post in turn (as a worker's calls post the window's updates).
TEST(InstanceChannel, ARequestIsHandledAfterTheEventsPostedBeforeIt)
{
    InstanceChannel first(QStringLiteral("Turn Map"));
    ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
    QObject ctx;
    int dn = 0;
    int atReq = -1;
    first.setHandler([&](const QByteArray&) {
        atReq = dn;
        return QByteArray("1");
    });
    InstanceChannel second(QStringLiteral("Turn Map"));
    ASSERT_EQ(second.claim(), InstanceChannel::Claim::Other);
    constexpr int kEvts = 200;
    const auto answer = whileServing([&] {
        // The calls come from the async thread to ctx, which lives on this thread, so each one is
        // queued here. Each queued call queues one more that increments dn, so 200 posts lead to
        // 400 events in all.
        for (int i = 0; i < kEvts; ++i)
            QMetaObject::invokeMethod(
                &ctx, [&] { QMetaObject::invokeMethod(&ctx, [&] { ++dn; }, Qt::QueuedConnection); }, Qt::QueuedConnection);
        return second.request("RAISE Talentra Pro");
    });
    EXPECT_EQ(answer, std::optional<QByteArray>("1"));
    // dn equals kEvts only if both rounds of events ran before the handler did.
    EXPECT_EQ(atReq, kEvts);
}

TEST(InstanceChannel, NobodyToAskGivesNoAnswer)
{
    InstanceChannel lone(QStringLiteral("Nobody Map"));
    // With no copy serving the name, the request gets no answer within its wait limit of 200.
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
    ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
    EXPECT_TRUE(first.isServing());
    first.setHandler([](const QByteArray&) { return QByteArray("1"); });
    // probe never claimed the name, so it acts only as a client of first.
    const auto answer = whileServing([&] { return probe.request("RAISE Talentra Pro"); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "1");
}

namespace {

// Points the runtime and temporary folders elsewhere for one test and back afterwards.
struct RuntimeEnv {
    QTemporaryDir tmp;
    // Both old values are read when the object is built, before TMPDIR is changed, so the
    // destructor can restore them.
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray oldTmp = qgetenv("TMPDIR");
    RuntimeEnv() { qputenv("TMPDIR", tmp.path().toUtf8()); }
    ~RuntimeEnv()
    {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (oldTmp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", oldTmp);
    }
    // The folder the program makes for itself when XDG_RUNTIME_DIR cannot be used: it sits under
    // TMPDIR and carries the user id.
    QString own() const { return tmp.path() + "/talentra-runtime-" + QString::number(::getuid()); }
    QString folder(const QString& name, QFile::Permissions perms) const
    {
        const QString dir = tmp.path() + '/' + name;
        QDir().mkpath(dir);
        QFile::setPermissions(dir, perms);
        return dir;
    }
};

const QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

}  // namespace

TEST(InstanceChannel, OnlyAFolderPrivateToTheUserServesAsTheRuntimeFolder)
{
    RuntimeEnv env;
    const QString priv = env.folder("priv", kPrivate);
    const QString link = env.tmp.path() + "/link";
    ASSERT_TRUE(QFile::link(priv, link));
    const QString foreign = env.folder("foreign", kPrivate);
    // The chown only works for a privileged user. If it fails, the "foreign" folder stays ours and
    // private, and is therefore used as given.
    const bool canGiveAway = ::chown(QFile::encodeName(foreign).constData(), 4242, 4242) == 0 && ::getuid() != 4242;
    const struct {
        const char* row;
        QString xdg;
        QString used;
    } rows[] = {
        {"private", priv, priv},
        {"readable by others", env.folder("open", kPrivate | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther), env.own()},
        {"shared", env.folder("shared", QFile::Permissions(0x7777)), env.own()},
        {"a link to a private folder", link, env.own()},
        {"missing", env.tmp.path() + "/none", env.own()},
        {"relative", "run", env.own()},
        {"unset", QString(), env.own()},
        {"another user's", foreign, canGiveAway ? env.own() : foreign},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        qputenv("XDG_RUNTIME_DIR", r.xdg.toUtf8());
        EXPECT_EQ(InstanceChannel::runtimeDir(), r.used);
        InstanceChannel ch(QStringLiteral("Private Map"));
        ASSERT_EQ(ch.claim(), InstanceChannel::Claim::First);
        EXPECT_TRUE(ch.isServing());
        EXPECT_EQ(QFileInfo(ch.socketPath()).path(), r.used);
    }
    // The folder the program makes for itself is private too, also when it was left looser.
    QFile::setPermissions(env.own(), kPrivate | QFile::ReadOther | QFile::ExeOther);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceChannel::runtimeDir(), env.own());
    EXPECT_EQ(QFileInfo(env.own()).permissions() & QFile::Permissions(0x0077), QFile::Permissions());
}

TEST(InstanceChannel, WithoutAPrivateFolderNoCopyRunsUnguarded)
{
    RuntimeEnv env;
    qunsetenv("XDG_RUNTIME_DIR");
    // Another user took the program's own folder name first (here: a link to elsewhere).
    const QString elsewhere = env.folder("elsewhere", kPrivate);
    // The program's own folder name is now a symbolic link. runtimeDir() gives up and returns an
    // empty path instead of using the link.
    ASSERT_TRUE(QFile::link(elsewhere, env.own()));
    EXPECT_EQ(InstanceChannel::runtimeDir(), QString());
    InstanceChannel first(QStringLiteral("TalentraPro Map"));
    EXPECT_EQ(first.claim(), InstanceChannel::Claim::Unguarded);
    EXPECT_FALSE(first.isOwner());
    EXPECT_FALSE(first.isServing());
    // An Unguarded claim creates nothing, not even in the folder the link points to.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_FALSE(first.request("ACTIVATE X", 200).has_value());
}

TEST(InstanceChannel, APeerOfAnotherUserIsNeitherHeardNorBelieved)
{
    InstanceChannel first(QStringLiteral("Peer Map"));
    ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
    int heard = 0;
    first.setHandler([&](const QByteArray&) {
        ++heard;
        return QByteArray("1");
    });
    const uid_t other = ::getuid() + 1;

    // A client that expects another user's program does not believe ours...
    InstanceChannel wary(QStringLiteral("Peer Map"));
    // setPeerUid on a client names the user the server must run as. Ours runs under another id, so
    // no answer is accepted and the handler is never called.
    wary.setPeerUid(other);
    EXPECT_FALSE(whileServing([&] { return wary.request("RAISE Talentra Pro", 2000); }).has_value());
    EXPECT_EQ(heard, 0);

    // ...and a server that expects another user's program does not hear ours.
    first.setPeerUid(other);
    InstanceChannel client(QStringLiteral("Peer Map"));
    EXPECT_FALSE(whileServing([&] { return client.request("RAISE Talentra Pro", 2000); }).has_value());
    EXPECT_EQ(heard, 0);

    // Once the expected id is ours again, the same client is answered and the handler counts one
    // call.
    first.setPeerUid(::getuid());
    EXPECT_EQ(whileServing([&] { return client.request("RAISE Talentra Pro", 2000); }), std::optional<QByteArray>("1"));
    EXPECT_EQ(heard, 1);
}

TEST(InstanceChannel, ALineLongerThanTheLimitIsNeitherCutNorAnswered)
{
    InstanceChannel first(QStringLiteral("Long Line Map"));
    ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
    QList<QByteArray> seen;
    first.setHandler([&](const QByteArray& req) {
        seen << req;
        return QByteArray("ok");
    });
    const QByteArray path = QFile::encodeName(first.socketPath());
    // Sends bytes over a plain socket and reads what comes back until the server closes.
    const auto exchange = [&](const QByteArray& bytes) {
        return whileServing([&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un addr {};
            addr.sun_family = AF_UNIX;
            // addr is zeroed, and at most sizeof sun_path - 1 bytes are copied, so the path always
            // ends with a zero byte.
            std::memcpy(addr.sun_path, path.constData(), std::min<std::size_t>(path.size(), sizeof addr.sun_path - 1));
            QByteArray got;
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
                ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size()) {
                char buf[256];
                for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, n);
            }
            ::close(fd);
            return got;
        });
    };
    struct Row {
        const char* name;
        qsizetype len;
        QByteArray answer;
    };
    const Row rows[] = {
        {"at the limit", InstanceChannel::kMaxLine, "ok\n"},
        {"one past the limit", InstanceChannel::kMaxLine + 1, {}},
        {"far past the limit", 3 * InstanceChannel::kMaxLine, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        seen.clear();
        // Each row sends len x's plus a newline. At exactly kMaxLine the reply is "ok\n". Past the
        // limit the connection closes with no reply.
        EXPECT_EQ(exchange(QByteArray(r.len, 'x') + '\n'), r.answer);
        EXPECT_EQ(seen.size(), r.answer.isEmpty() ? 0 : 1);
        if (!seen.isEmpty()) {
            // The handler gets the line without its newline, so its size equals len.
            EXPECT_EQ(seen[0].size(), r.len);
        }
    }
}

TEST(InstanceChannel, AFloodOfConnectionsDoesNotCloseTheChannel)
{
    InstanceChannel first(QStringLiteral("Flood Map"));
    ASSERT_EQ(first.claim(), InstanceChannel::Claim::First);
    first.setHandler([](const QByteArray&) { return QByteArray("1"); });
    const QByteArray path = QFile::encodeName(first.socketPath());

    // The same user opens connections and never speaks, until this process has no file
    // handle left (the handle limit is lowered for the test so that this comes soon).
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    // Client and server ends of every connection are in this process, so 48 handles above the
    // current count run out after about 24 connections.
    low.rlim_cur = static_cast<rlim_t>(QDir(QStringLiteral("/proc/self/fd")).count()) + 48;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> flood;
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), std::min<std::size_t>(path.size(), sizeof addr.sun_path - 1));
    // The loop tries far more connections than kMaxClients, so both the client limit and the
    // handle limit are reached. Failed sockets are closed at once so only connected ones count.
    for (int i = 0; i < 4 * InstanceChannel::kMaxClients + 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) flood.push_back(fd);
        else if (fd >= 0) ::close(fd);
        // Pumping events lets the server accept, or fail to accept, each connection as it comes.
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    for (const int fd : flood) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(flood.empty());

    // Once the flood is over, requests are answered again.
    InstanceChannel client(QStringLiteral("Flood Map"));
    const auto answer = whileServing([&] {
        std::optional<QByteArray> a;
        // The server may need some time to recover after the flood, so the client tries up to 50
        // times with 100 ms between tries.
        for (int i = 0; i < 50 && !a; ++i) {
            a = client.request("RAISE Talentra Pro", 200);
            if (!a) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return a;
    });
    EXPECT_EQ(answer, std::optional<QByteArray>("1"));
    EXPECT_TRUE(first.isServing());
}

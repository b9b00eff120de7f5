// Mail store of a result set: appending messages as a run does, reopening a store of 100,000
// messages (one walk of the index), and reading messages back.
#include "stores/CMlDbStr.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMsgs = 100000;

// Builds the deterministic message number i with an 880-character body (the 22-character phrase
// repeated 40 times); a note is set only when i % 10 == 0 and an attachment path only when i % 5
// == 0, so i = 10 gets both, i = 5 only the attachment and i = 3 neither.
CMlMsg mkMsg(int i)
{
    CMlMsg m;
    m.StHdr(QStringLiteral("From: Candidate %1 <c%1@example.com>\r\nSubject: Resume for the Java position\r\n"
                           "Date: Tue, 12 Dec 2006 10:11:12 -0800 (PST)\r\n").arg(i));
    m.StBdy(QStringLiteral("Experienced engineer. ").repeated(40));
    m.StNts(i % 10 ? QString() : QStringLiteral("Call back on Monday"));
    if (i % 5 == 0) m.AdAttch(QStringLiteral("/home/user/Resumes/c%1.doc").arg(i));
    return m;
}

// dir must stay declared before base, because base's initializer calls dir.filePath and members
// are built in declaration order.
struct Store {
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("TlMailDB1"));
};

Store& full()
{
    // Fills the 100,000-message store once, on the first call, and shares it with every later
    // caller; the writer db is closed when the lambda returns, before any timed loop opens the
    // store.
    static std::unique_ptr<Store> s = [] {
        auto st = std::make_unique<Store>();
        CMlDbStr db(st->base);
        for (int i = 0; i < kMsgs; ++i) db.AddMsg(mkMsg(i), 0);
        return st;
    }();
    return *s;
}

void BM_AddMsg(benchmark::State& state)
{
    Store s;
    CMlDbStr db(s.base);
    int i = 0;
    const CMlMsg m = mkMsg(1);
    // The second argument alternates 1, 0, 1, … (i = 1 gives 1, i = 2 gives 0), and the store
    // keeps growing across iterations.
    for (auto _ : state) benchmark::DoNotOptimize(db.AddMsg(m, ++i % 2));
}
BENCHMARK(BM_AddMsg);

void BM_OpenStore100k(benchmark::State& state)
{
    Store& s = full();
    for (auto _ : state) {
        CMlDbStr db(s.base);
        benchmark::DoNotOptimize(db.GtMsgCnt());
    }
}
BENCHMARK(BM_OpenStore100k)->Unit(benchmark::kMillisecond);

void BM_GtMsg(benchmark::State& state)
{
    CMlDbStr db(full().base);
    CMlMsg m;
    int i = 0;
    for (auto _ : state) {
        // The 7919 stride scatters reads over the store instead of walking it in order: i = 1
        // reads 7919, i = 13 reads 102947 % 100000 = 2947.
        db.GtMsg((i * 7919) % kMsgs, m);
        ++i;
    }
}
BENCHMARK(BM_GtMsg);

}  // namespace

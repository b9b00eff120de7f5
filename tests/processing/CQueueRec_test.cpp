// Test labels: threads
#include "core/CLogFile.h"
#include "processing/CLockQueue.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "stores/CSrchBlks.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Search blocks that count their deletions.
struct CntdBlks : CSrchBlks {
    // Each destruction increments the shared counter, so tests can see when and how often the
    // record frees its blocks.
    explicit CntdBlks(std::atomic<int>& n) : CSrchBlks(2), m_n(n) {}
    ~CntdBlks() override { ++m_n; }
    std::atomic<int>& m_n;
};

void fill(CQueueRec& rec, const QString& tag, int hits)
{
    // Each field i holds "tag-i", and each hit i holds 100 + i, so a mixed-up copy shows as a
    // mismatch.
    for (int i = 0; i < CQueueRec::kFldCnt; ++i) rec.StFld(i, QStringLiteral("%1-%2").arg(tag).arg(i));
    rec.SzHitArr(hits);
    for (int i = 0; i < hits; ++i) rec.StHit(i, 100 + i);
}

void expectSame(const CQueueRec& a, const CQueueRec& b)
{
    for (int i = 0; i < CQueueRec::kFldCnt; ++i) EXPECT_EQ(a.GtFld(i), b.GtFld(i)) << "field " << i;
    ASSERT_EQ(a.GtHitCnt(), b.GtHitCnt());
    for (int i = 0; i < a.GtHitCnt(); ++i) EXPECT_EQ(a.GtHit(i), b.GtHit(i)) << "hit " << i;
}

}  // namespace

TEST(CQueueRec, FieldAndHitBoundsAreRefusedWithoutEffect)
{
    CQueueRec rec;
    EXPECT_EQ(rec.GtFld(0), QString(""));
    EXPECT_FALSE(rec.GtFld(0).isNull());
    EXPECT_EQ(rec.StFld(37, QStringLiteral("/a/b.doc")), 1);
    // A null text is refused and leaves the stored path unchanged, while an empty but non-null
    // text would be a real value.
    EXPECT_EQ(rec.StFld(37, QString()), 0) << "a null text changes nothing";
    EXPECT_EQ(rec.GtFld(37), QStringLiteral("/a/b.doc"));
    EXPECT_EQ(rec.StFld(-1, QStringLiteral("x")), 0);
    // Valid field indexes are 0 to 68; -1 and 69 are refused, and GtFld returns a null string for
    // them.
    EXPECT_EQ(rec.StFld(69, QStringLiteral("x")), 0);
    EXPECT_TRUE(rec.GtFld(-1).isNull());
    EXPECT_TRUE(rec.GtFld(69).isNull());

    EXPECT_EQ(rec.GtHitCnt(), 0);
    rec.SzHitArr(3);
    rec.StHit(1, 7);
    rec.StHit(3, 9);
    rec.StHit(-1, 9);
    EXPECT_EQ(rec.GtHit(1), 7);
    // Out-of-range hit writes are ignored, and out-of-range reads return 0.
    EXPECT_EQ(rec.GtHit(3), 0);
    EXPECT_EQ(rec.GtHit(-1), 0);
    rec.SzHitArr(0xFFFF);
    // 0xFFFF is refused as a size and leaves the array unchanged, while 0xFFFE is taken.
    EXPECT_EQ(rec.GtHitCnt(), 3) << "0xFFFF leaves the array unchanged";
    rec.SzHitArr(0xFFFE);
    EXPECT_EQ(rec.GtHitCnt(), 0xFFFE);
    EXPECT_EQ(rec.GtHit(1), 0) << "resizing zeroes every entry";
}

TEST(CQueueRec, CopiesKeepFieldsHitCountsAndRunButNotBufferOrBlocks)
{
    struct Row {
        const char* name;
        int hits;
    };
    const Row rows[] = {{"no hit counts", 0}, {"one term", 1}, {"many terms", 300}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::atomic<int> freed{0};
        CQueueRec src;
        fill(src, QString::fromLatin1(r.name), r.hits);
        src.StTxtBuf(std::unique_ptr<char[]>(new char[4]{'a', 'b', 'c', 0}));
        src.StSrchBlks(std::make_unique<CntdBlks>(freed));
        auto ctx = std::make_shared<CRunCtx>();
        src.StRunCtx(ctx);

        CQueueRec dst;
        // Cpy shares the run context pointer but carries neither the text buffer nor the search
        // blocks, and the source keeps its buffer.
        dst.Cpy(src);
        expectSame(src, dst);
        EXPECT_EQ(dst.GtRunCtx(), ctx);
        EXPECT_EQ(dst.GtTxtBuf(), nullptr);
        EXPECT_EQ(dst.GtSrchBlks(), nullptr);
        EXPECT_NE(src.GtTxtBuf(), nullptr);

        // Through a queue: pushed and popped copies are whole too.
        CLockQueue q;
        q.Push(src);
        CQueueRec popped;
        ASSERT_EQ(q.Pop(popped), 1);
        expectSame(src, popped);
        EXPECT_EQ(popped.GtRunCtx(), ctx);
        // Popping from an empty queue returns -1 and leaves the output record as it was.
        EXPECT_EQ(q.Pop(popped), -1);
        expectSame(src, popped);  // a failed pop changes nothing
    }
}

TEST(CQueueRec, SearchBlocksBelongToTheRecord)
{
    std::atomic<int> freed{0};
    {
        CQueueRec rec;
        rec.StSrchBlks(std::make_unique<CntdBlks>(freed));
        // Setting new blocks frees the replaced ones at once.
        rec.StSrchBlks(std::make_unique<CntdBlks>(freed));
        EXPECT_EQ(freed, 1) << "replaced blocks are freed";
    }
    EXPECT_EQ(freed, 2) << "a record that made no row frees its blocks";

    std::unique_ptr<CSrchBlks> row;
    {
        CQueueRec rec;
        rec.StSrchBlks(std::make_unique<CntdBlks>(freed));
        // TkSrchBlks hands ownership out and leaves the record without blocks, so the record's
        // destruction frees nothing.
        row = rec.TkSrchBlks();
        EXPECT_EQ(rec.GtSrchBlks(), nullptr);
    }
    EXPECT_EQ(freed, 2) << "blocks handed to a row live on with it";
    row.reset();
    EXPECT_EQ(freed, 3);
}

TEST(CLockQueue, EverySuccessfulPopWritesOneEmptyLogEntry)
{
    QTemporaryDir dir;
    const QString lg = dir.filePath(QStringLiteral("Talentra.log"));
    StLgFlPth(lg);
    CLockQueue q;
    CQueueRec rec;
    q.Push(rec);
    q.Push(rec);
    CQueueRec out;
    EXPECT_EQ(q.Pop(out), 1);
    EXPECT_EQ(q.Pop(out), 1);
    // The failed third pop writes no entry, so two successful pops give exactly two empty entries.
    EXPECT_EQ(q.Pop(out), -1);
    DelLgPtr();
    // The log object is deleted and its path cleared before the file is read, so nothing writes to
    // this temporary file afterwards.
    StLgFlPth(QString());
    QFile f(lg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray txt = f.readAll();
    EXPECT_EQ(txt.count(" - \r\n\r\n"), 2) << txt.constData();
}

TEST(CLockQueue, MovingTheHeadTakesItToTheOtherQueueAndCopiesItOut)
{
    QTemporaryDir dir;
    const QString lg = dir.filePath(QStringLiteral("Talentra.log"));
    StLgFlPth(lg);
    CLockQueue src;
    CLockQueue dst;
    CQueueRec a;
    fill(a, QStringLiteral("a"), 2);
    CQueueRec b;
    fill(b, QStringLiteral("b"), 0);
    src.Push(a);
    src.Push(b);
    dst.Push(b);

    CQueueRec out;
    // MvHdTo takes the head of src, appends it to the tail of dst, and copies it out, returning 1.
    ASSERT_EQ(src.MvHdTo(dst, out), 1);
    expectSame(out, a);
    EXPECT_EQ(src.GtCnt(), 1);
    ASSERT_EQ(dst.GtCnt(), 2);
    CQueueRec got;
    ASSERT_EQ(dst.Pop(got), 1);
    expectSame(got, b);
    ASSERT_EQ(dst.Pop(got), 1);
    SCOPED_TRACE("the moved record joins the tail");
    expectSame(got, a);

    ASSERT_EQ(src.Pop(got), 1);
    CQueueRec keep;
    fill(keep, QStringLiteral("k"), 1);
    // On an empty source the move returns -1, leaves the record untouched and writes no log entry.
    EXPECT_EQ(src.MvHdTo(dst, keep), -1);
    EXPECT_EQ(keep.GtFld(0), QStringLiteral("k-0")) << "an empty queue leaves the record alone";
    EXPECT_EQ(dst.IsEmpty(), 1);
    DelLgPtr();
    StLgFlPth(QString());
    QFile f(lg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One move, two pops from dst and one pop from src give four entries.
    EXPECT_EQ(f.readAll().count(" - \r\n\r\n"), 4) << "one entry per move and per pop that took a record";
}

TEST(CQueueMgr, AddQueuesACopyWithoutHitCountsThatJoinsTheCurrentRun)
{
    CQueueMgr mgr;
    auto run1 = std::make_shared<CRunCtx>();
    auto own = std::make_shared<CRunCtx>();
    mgr.StRunCtx(run1);

    CQueueRec a;
    fill(a, QStringLiteral("a"), 4);
    // The queued copy loses its hit counts and takes the manager's current run context, because it
    // has none of its own.
    mgr.Add(a);
    CQueueRec b;
    b.StRunCtx(own);
    // A record that already carries a run context keeps it.
    mgr.Add(b);
    mgr.StRunCtx(std::make_shared<CRunCtx>());  // a new run does not take queued records

    EXPECT_EQ(mgr.IsAllEmpty(), 0);
    // With no worker started, IsThrdQEmpty reports 1 even though the in-queue holds records.
    EXPECT_EQ(mgr.IsThrdQEmpty(), 1) << "no worker";
    CQueueRec out;
    ASSERT_EQ(mgr.GtInQ().Pop(out), 1);
    EXPECT_EQ(out.GtFld(5), QStringLiteral("a-5"));
    EXPECT_EQ(out.GtHitCnt(), 0);
    EXPECT_EQ(out.GtRunCtx(), run1);
    ASSERT_EQ(mgr.GtInQ().Pop(out), 1);
    EXPECT_EQ(out.GtRunCtx(), own);

    mgr.GtSprQ().Push(a);
    mgr.GtInPrcQ().Push(a);
    mgr.Add(a);
    EXPECT_EQ(mgr.IsAllEmpty(), 0);
    // ClrAll empties the spare, in-process and in queues, and only then does IsAllEmpty report 1.
    mgr.ClrAll();
    EXPECT_EQ(mgr.IsAllEmpty(), 1);
}

TEST(CLockQueue, ConcurrentProducersAndConsumerLoseNothing)
{
    constexpr int kPrd = 3;
    constexpr int kPer = 400;
    CLockQueue q;
    std::atomic<int> dn{0};
    std::vector<std::thread> prds;
    for (int p = 0; p < kPrd; ++p)
        prds.emplace_back([&, p] {
            CQueueRec rec;
            for (int i = 0; i < kPer; ++i) {
                rec.StFld(37, QStringLiteral("%1/%2").arg(p).arg(i));
                q.Push(rec);
            }
            ++dn;
        });
    std::vector<int> nxt(kPrd, 0);
    int got = 0;
    CQueueRec out;
    while (got < kPrd * kPer) {
        // The consumer polls and yields instead of blocking, until all 3 × 400 = 1200 records have
        // been popped.
        if (q.IsEmpty()) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(q.Pop(out), 1);
        const QStringList parts = out.GtFld(37).split(u'/');
        const int p = parts[0].toInt();
        // Field 37 holds "producer/sequence", so each producer's numbers must arrive as 0, 1, 2
        // and so on, even though the producers' records interleave.
        EXPECT_EQ(parts[1].toInt(), nxt[std::size_t(p)]++) << "each producer's records stay in order";
        ++got;
    }
    for (auto& t : prds) t.join();
    EXPECT_EQ(q.IsEmpty(), 1);
}

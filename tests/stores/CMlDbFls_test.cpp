#include "stores/CMlDbStr.h"
#include "stores/CMlStrmChk.h"
#include "stores/CSeqRdr.h"
#include "TestSupport.h"

#include "platform/Win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include <thread>

namespace {

class MlDb : public ::testing::Test {
protected:
    QString base(const QString& name = QStringLiteral("TlMailDB1")) const { return dir.filePath(name); }
    static quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

    static CMlMsg msg(const QString& hdr, const QString& bdy = {}, const QString& nts = {})
    {
        CMlMsg m;
        m.StHdr(hdr);
        m.StBdy(bdy);
        m.StNts(nts);
        return m;
    }

    QTemporaryDir dir;
};

// Index record size with no reserved block: 120 bytes plus the From and Subject values.
constexpr int kRecFxd = 120;

}  // namespace

TEST_F(MlDb, NewStoreHasBareHeaderAndSignature)
{
    CMlDbStr st(base());
    EXPECT_EQ(st.GtMsgCnt(), 0);
    EXPECT_EQ(tltest::readBytes(base() + ".eoc"), QByteArray(25, '1') + QByteArray(52, '\0'));
    EXPECT_EQ(tltest::readBytes(base() + ".ebx"), QByteArray(25, '1'));
    EXPECT_EQ(st.GtMlDbFls().GtIdxFlNme(), base() + ".eoc");
}

TEST_F(MlDb, OneAddedMessageMatchesTheGoldenFilesAndReadsBack)
{
    CMlDbStr st(base());
    CMlMsg in = msg(Win1252::toUnicode(tltest::readBytes(tltest::fixture("mail/one-msg.hdr"))),
                    QString::fromUtf8("Resume text \xE2\x82\xAC"), "note");
    in.StStrdLen(5);
    in.StInt2(7);
    in.AdAttch("/tmp/a.doc");
    ASSERT_EQ(st.AddMsg(in, 0), 0);
    EXPECT_EQ(tltest::readBytes(base() + ".eoc"), tltest::readBytes(tltest::fixture("mail/one-msg.eoc")));
    EXPECT_EQ(tltest::readBytes(base() + ".ebx"), tltest::readBytes(tltest::fixture("mail/one-msg.ebx")));

    CMlMsg out;
    out.StInt2(99);
    ASSERT_EQ(st.GtMsg(0, out), 1);
    EXPECT_EQ(out.GtHdr(), in.GtHdr());
    EXPECT_EQ(out.GtBdy(), in.GtBdy());
    EXPECT_EQ(out.GtNts(), "note");
    EXPECT_EQ(out.GtAttchs(), QStringList{"/tmp/a.doc"});
    EXPECT_EQ(out.GtStrdLen(), tltest::readBytes(base() + ".ebx").size() - 25);
    EXPECT_EQ(out.GtInt2(), 0);
}

TEST_F(MlDb, ReadsAStoreWrittenByAnotherCopy)
{
    for (const char* ext : {".eoc", ".ebx"})
        QFile::copy(tltest::fixture(QStringLiteral("mail/one-msg") + ext), base() + ext);
    CMlDbStr st(base());
    ASSERT_EQ(st.GtMsgCnt(), 1);
    CMlMsg out;
    ASSERT_EQ(st.GtMsg(0, out), 1);
    EXPECT_EQ(out.GtNts(), "note");
    EXPECT_EQ(out.GtAttchs(), QStringList{"/tmp/a.doc"});
    EXPECT_EQ(st.AddMsg(msg("Subject: second\r\n"), 0), 1);
}

TEST_F(MlDb, RecordsAcrossTheReadChunkBoundaryAreFoundOnce)
{
    // The second record's marker starts where the table says: wholly inside the last eight
    // bytes of the first 1024-byte chunk, across its end, or just behind it.
    for (const int mrkPos : {1016, 1017, 1020, 1023, 1024}) {
        SCOPED_TRACE(mrkPos);
        const QString b = base(QStringLiteral("chunk%1").arg(mrkPos));
        {
            CMlDbStr st(b);
            const int sbjLen = mrkPos - 77 - kRecFxd - 3;  // From "a@b" is 3 bytes
            ASSERT_EQ(st.AddMsg(msg("From: a@b\r\nSubject: " + QString(sbjLen, 'x') + "\r\n", "one"), 0), 0);
            ASSERT_EQ(tltest::readBytes(b + ".eoc").size(), mrkPos);
            ASSERT_EQ(st.AddMsg(msg("From: c@d\r\n", "two"), 0), 1);
            ASSERT_EQ(st.AddMsg(msg("From: e@f\r\n", "three"), 0), 2);
        }
        CMlDbStr st(b);
        EXPECT_EQ(st.GtMsgCnt(), 3);
        for (int i = 0; i < 3; ++i) {
            CMlMsg out;
            ASSERT_EQ(st.GtMsg(i, out), 1);
            EXPECT_EQ(out.GtBdy(), QStringList({"one", "two", "three"})[i]);
        }
        EXPECT_EQ(st.AddMsg(msg("x"), 0), 3);
    }
}

TEST_F(MlDb, HeaderValuesCannotForgeRecords)
{
    const QString forged = QString(8, QChar(0xB1)) + QString(3, QChar(0)) + "spoof" + QString(200, 'z');
    {
        CMlDbStr st(base());
        st.AddMsg(msg("From: " + forged + "\r\nSubject: " + forged + "\r\n", "real"), 0);
        st.AddMsg(msg("Subject: second\r\n", "second"), 0);
    }
    CMlDbStr st(base());
    EXPECT_EQ(st.GtMsgCnt(), 2);
    CMlMsg out;
    ASSERT_EQ(st.GtMsg(1, out), 1);
    EXPECT_EQ(out.GtBdy(), "second");
}

TEST_F(MlDb, DeletedNumbersStayDeletedAndTheOthersKeepTheirNumbers)
{
    {
        CMlDbStr st(base());
        for (const char* b : {"m0", "m1", "m2", "m3"}) st.AddMsg(msg("Subject: s\r\n", b), 0);
        EXPECT_EQ(st.DelMsg(0), 1);
        EXPECT_EQ(st.DelMsg(2), 1);  // exactly the numbers asked for
        EXPECT_EQ(st.DelMsg(2), 0);
        EXPECT_EQ(st.DelMsg(4), 0);
        EXPECT_EQ(st.DelMsg(-1), 0);
        EXPECT_EQ(st.GtMsgCnt(), 2);
        CMlMsg out;
        ASSERT_EQ(st.GtMsg(1, out), 1);
        EXPECT_EQ(out.GtBdy(), "m1");
    }
    const QByteArray idx = tltest::readBytes(base() + ".eoc");
    EXPECT_EQ(u32(idx, 25), 2u);  // live messages
    EXPECT_EQ(u32(idx, 29), 2u);  // count A
    EXPECT_EQ(u32(idx, 33), 0u);  // count B

    CMlDbStr st(base());
    EXPECT_EQ(st.GtMsgCnt(), 2);
    const char* want[] = {nullptr, "m1", nullptr, "m3"};
    for (int i = 0; i < 4; ++i) {
        CMlMsg out = msg("kept", "kept");
        EXPECT_EQ(st.GtMsg(i, out), want[i] ? 1 : 0);
        EXPECT_EQ(out.GtBdy(), want[i] ? want[i] : "kept");  // a deleted message leaves the record
    }
    EXPECT_EQ(st.AddMsg(msg("Subject: s\r\n", "m4"), 0), 4);
    EXPECT_EQ(st.GtMsgCnt(), 3);
}

TEST_F(MlDb, NotesAreCutAndTagTextInsideTheTextsReadsBackIntact)
{
    CMlDbStr st(base());
    const QString tricky = QStringLiteral(
        "<nv-header>h<\\nv-header>\r\n<nv-body>b<\\nv-body>\r\n<nv-notes>n<\\nv-notes>"
        "\r\n<nv-attach>/etc/passwd<\\nv-attach>");
    CMlMsg in = msg("Subject: x <\\nv-body>\r\n", tricky, QString(2046, 'n') + "XY");
    in.StAttchs({"/a b.doc", "/c.txt"});
    const int n = st.AddMsg(in, 0);
    CMlMsg out;
    ASSERT_EQ(st.GtMsg(n, out), 1);
    EXPECT_EQ(out.GtHdr(), in.GtHdr());
    EXPECT_EQ(out.GtBdy(), tricky);
    EXPECT_EQ(out.GtNts(), QString(2046, 'n') + "X");
    EXPECT_EQ(out.GtAttchs(), QStringList({"/a b.doc", "/c.txt"}));

    ASSERT_EQ(st.GtMsg(st.AddMsg(msg("", tricky, tricky.left(40)), 0), out), 1);
    EXPECT_EQ(out.GtBdy(), tricky);
    EXPECT_EQ(out.GtNts(), tricky.left(40));
    EXPECT_TRUE(out.GtAttchs().isEmpty());
}

TEST_F(MlDb, IndexRecordCarriesDatePriorityAttachmentsAndHeaderValues)
{
    CMlDbStr st(base());
    CMlMsg m = msg("Received: by x; Tue, 12 Dec 2006 10:11:12 +0000\r\nX-Priority: 2\r\n"
                   "From: " + QString(60, 'f') + "\r\n");
    st.AddMsg(m, 0);
    st.AddMsg(msg("X-Priority: 3\r\nDate: " + QString(80, '9') + "\r\n"), 0);
    const QByteArray idx = tltest::readBytes(base() + ".eoc");
    const int r0 = 77;
    EXPECT_EQ(idx.mid(r0 + 17, 50), QByteArray("12 Dec 2006 10:11:12").leftJustified(50, '\0'));
    EXPECT_EQ(u32(idx, r0 + 71), 4u);
    EXPECT_EQ(u32(idx, r0 + 112), 60u);
    const int r1 = r0 + kRecFxd + 60;
    EXPECT_EQ(idx.mid(r1, 8), QByteArray(8, char(0xB1)));
    EXPECT_EQ(idx.mid(r1 + 17, 50), QByteArray(49, '9') + '\0');  // cut and terminated
    EXPECT_EQ(u32(idx, r1 + 71), 0u);
}

TEST_F(MlDb, UniqueIdLineIsAddedOnlyToANonEmptyHeader)
{
    CMlDbStr st(base());
    CMlMsg out;
    st.GtMsg(st.AddMsg(msg("  From: a@b  \r\n"), 1), out);
    const QString hdr = out.GtHdr();
    ASSERT_TRUE(hdr.startsWith("From: a@b\r\nWTL-UIDL:")) << qPrintable(hdr);
    const QString id = hdr.mid(20, 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(id.count('-'), 4);
    EXPECT_EQ(hdr.mid(56), "\r\n\r\n");

    st.GtMsg(st.AddMsg(msg("", "b"), 1), out);
    EXPECT_EQ(out.GtHdr(), "");
}

TEST_F(MlDb, FailuresLeaveTheStoreClosedOrTheRecordUntouched)
{
    CMlDbStr gone(dir.filePath("no/such/folder/db"));
    EXPECT_EQ(gone.OpnMlDb(), 0);
    EXPECT_EQ(gone.AddMsg(msg("x"), 0), -1);
    CMlMsg keep = msg("h", "b");
    EXPECT_EQ(gone.GtMsg(0, keep), 0);
    EXPECT_EQ(keep.GtBdy(), "b");
    EXPECT_EQ(gone.DelMsg(0), 0);

    CMlDbStr st(base());
    st.AddMsg(msg("Subject: s\r\n", "body"), 0);
    EXPECT_EQ(st.ClsMlDb(), 1);
    EXPECT_EQ(st.GtMsg(0, keep), 0);
    EXPECT_EQ(st.AddMsg(msg("x"), 0), -1);
    // A body file cut short: the record reads as an empty message of its stored length.
    QFile::resize(base() + ".ebx", 25);
    EXPECT_EQ(st.OpnMlDb(), 1);
    ASSERT_EQ(st.GtMsg(0, keep), 1);
    EXPECT_EQ(keep.GtBdy(), "");
    EXPECT_GT(keep.GtStrdLen(), 0);
}

TEST_F(MlDb, RefusesToPassTheThirtyTwoBitBodyOffsets)
{
    CMlDbStr st(base());
    st.ClsMlDb();
    ASSERT_TRUE(QFile::resize(base() + ".ebx", qint64(0xFFFFFF00)));  // sparse
    ASSERT_EQ(st.OpnMlDb(), 1);
    EXPECT_EQ(st.AddMsg(msg("", QString(300, 'b')), 0), -1);
    EXPECT_EQ(QFile(base() + ".ebx").size(), qint64(0xFFFFFF00));
    EXPECT_EQ(QFile(base() + ".eoc").size(), 77);
    EXPECT_EQ(st.AddMsg(msg("", "b"), 0), 0);
}

TEST_F(MlDb, TruncatedTailRecordKeepsItsNumberAndNothingIsCut)
{
    {
        CMlDbStr st(base());
        st.AddMsg(msg("", "one"), 0);
        st.AddMsg(msg("", "two"), 0);
    }
    const qint64 cut = QFile(base() + ".eoc").size() - 3;
    QFile::resize(base() + ".eoc", cut);
    CMlDbStr st(base());
    EXPECT_EQ(st.GtMsgCnt(), 1);
    // The torn record keeps its number: the next opening numbers the new message alike.
    EXPECT_EQ(st.AddMsg(msg("", "three"), 0), 2);
    EXPECT_GT(QFile(base() + ".eoc").size(), cut);
    CMlDbStr again(base());
    EXPECT_EQ(again.GtMsgCnt(), 2);
    CMlMsg out;
    EXPECT_EQ(again.GtMsg(1, out), 0);
    ASSERT_EQ(again.GtMsg(2, out), 1);
    EXPECT_EQ(out.GtBdy(), "three");
    EXPECT_EQ(again.AddMsg(msg("", "four"), 0), 3);
}

// The index is far larger than the reader's window: every record, its deleted flag and its
// flags come back whatever part of it lies across a window's edge.
TEST_F(MlDb, ReopeningALargeStoreGivesBackEveryMessage)
{
    constexpr int kN = 3000;
    {
        CMlDbStr st(base());
        for (int i = 0; i < kN; ++i) {
            CMlMsg m = msg("From: " + QString(i % 97, 'f') + "\r\nSubject: " + QString((i * 7) % 89, 's') +
                               (i % 3 ? "\r\nX-Priority: 1\r\n" : "\r\n"),
                           QString::number(i));
            ASSERT_EQ(st.AddMsg(m, 0), i);
        }
        for (int i = 0; i < kN; i += 5) ASSERT_EQ(st.DelMsg(i), 1);
    }
    ASSERT_GT(tltest::readBytes(base() + ".eoc").size(), 4 * CSeqRdr::kDfltChnk);
    const QByteArray idx = tltest::readBytes(base() + ".eoc");
    CMlDbStr st(base());
    EXPECT_EQ(st.GtMsgCnt(), kN - kN / 5);
    for (int i = 0; i < kN; ++i) {
        CMlMsg out;
        const bool live = i % 5 != 0;
        ASSERT_EQ(st.GtMsg(i, out), live ? 1 : 0) << i;
        if (live) {
            EXPECT_EQ(out.GtBdy(), QString::number(i));
        }
    }
    // The counts written back at opening are the ones the records give.
    EXPECT_EQ(u32(tltest::readBytes(base() + ".eoc"), 25), quint32(kN - kN / 5));
    EXPECT_EQ(tltest::readBytes(base() + ".eoc").mid(37), idx.mid(37));
    EXPECT_EQ(st.AddMsg(msg("", "last"), 0), kN);
}

// The first edge of the reader's window falls on each part of one record in turn: the
// marker, the fixed part, the reserved length, the From and Subject lengths and values.
TEST_F(MlDb, RecordsLyingAcrossTheReadersWindowEdgeReadBack)
{
    const qint64 edge = 77 + CSeqRdr::kDfltChnk;
    constexpr int kRec = kRecFxd + 3 + 1;  // From "a@b", Subject "s"
    for (const int off : {0, 3, 7, 8, 9, 60, 71, 108, 110, 112, 114, 116, 118, 119, 121, 123}) {
        SCOPED_TRACE(off);
        const QString b = base(QStringLiteral("edge%1").arg(off));
        // A first record whose Subject moves every later one to the wanted place.
        const qint64 rest = edge - 77 - (kRecFxd + 3) - off;
        const int k = int(rest / kRec);
        const int padLen = int(rest % kRec);
        {
            CMlDbStr st(b);
            ASSERT_EQ(st.AddMsg(msg("From: a@b\r\nSubject: " + QString(padLen, 'p') + "\r\n", "pad"), 0), 0);
            for (int i = 1; i <= k + 3; ++i)
                ASSERT_EQ(st.AddMsg(msg("From: a@b\r\nSubject: s\r\n", QString::number(i)), 0), i);
            // The record at the edge deleted in one pass, live in the other.
            for (int i = 1 + off % 2; i <= k + 3; i += 2) ASSERT_EQ(st.DelMsg(i), 1);
        }
        const QByteArray idx = tltest::readBytes(b + ".eoc");
        ASSERT_EQ(idx.mid(edge - off, 8), QByteArray(8, char(0xB1)));
        CMlDbStr st(b);
        for (int i = 1; i <= k + 3; ++i) {
            CMlMsg out;
            const bool live = (i - 1 - off % 2) % 2 != 0;
            ASSERT_EQ(st.GtMsg(i, out), live ? 1 : 0) << i;
            if (live) {
                EXPECT_EQ(out.GtBdy(), QString::number(i));
            }
        }
        EXPECT_EQ(st.AddMsg(msg("", "next"), 0), k + 4);
    }
}

// One damaged record in the middle of the index: only that record is lost, the others keep
// their numbers, nothing is cut, and messages added later are found after reopening.
TEST_F(MlDb, ADamagedRecordIsSkippedAndTheOthersKeepTheirNumbers)
{
    const struct {
        const char* name;
        int at;           // offset in the damaged record
        QByteArray bytes;
    } damages[] = {
        {"a marker byte", 5, QByteArray(1, 'x')},
        {"the deleted flag", 8, QByteArray(1, '\x07')},
        {"the constant 64", 75, QByteArray(1, '\x41')},
        {"a signature byte", 90, QByteArray(1, '0')},
        {"the reserved length", 108, QByteArray(4, '\x7F')},
        {"the From length", 112, QByteArray(4, '\x7F')},
        {"the Subject length", 112 + 4 + 3, QByteArray(4, '\x7F')},
    };
    // The damaged record's long Subject makes the search for the next marker cross the edge
    // of the reader's window more than once.
    const QString lng = QString(2 * CSeqRdr::kDfltChnk + 5, 'L');
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        const QString b = base(QStringLiteral("dmg%1").arg(d.at));
        qint64 recAt = 0;
        {
            CMlDbStr st(b);
            for (int i = 0; i < 6; ++i) {
                if (i == 2) recAt = QFile(b + ".eoc").size();
                const QString sbj = i == 2 ? lng : QStringLiteral("s");
                // Bytes of a marker inside a value never pass for a record.
                const QString frm = i == 2 ? QStringLiteral("a@b") : QString(8, QChar(0xB1)).left(3);
                ASSERT_EQ(st.AddMsg(msg("From: " + frm + "\r\nSubject: " + sbj + "\r\n", QString::number(i)), 0), i);
            }
        }
        {
            QFile f(b + ".eoc");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(recAt + d.at));
            ASSERT_EQ(f.write(d.bytes), d.bytes.size());
        }
        const qint64 size = QFile(b + ".eoc").size();
        auto check = [&](CMlDbStr& st, int last) {
            for (int i = 0; i <= last; ++i) {
                CMlMsg out;
                ASSERT_EQ(st.GtMsg(i, out), i == 2 ? 0 : 1) << i;
                if (i != 2) {
                    EXPECT_EQ(out.GtBdy(), QString::number(i));
                }
            }
        };
        {
            CMlDbStr st(b);
            EXPECT_EQ(st.GtMsgCnt(), 5);
            check(st, 5);
            EXPECT_EQ(st.AddMsg(msg("Subject: s\r\n", "6"), 0), 6);
            EXPECT_GT(QFile(b + ".eoc").size(), size);
        }
        CMlDbStr st(b);
        EXPECT_EQ(st.GtMsgCnt(), 6);
        check(st, 6);
    }
}

TEST_F(MlDb, ConcurrentAddsGetDistinctNumbers)
{
    CMlDbStr st(base());
    std::set<int> nums[2];
    auto add = [&](int t) {
        for (int i = 0; i < 150; ++i) nums[t].insert(st.AddMsg(msg("", QString::number(t)), 0));
    };
    std::thread a(add, 0), b(add, 1);
    a.join();
    b.join();
    std::set<int> all = nums[0];
    all.insert(nums[1].begin(), nums[1].end());
    EXPECT_EQ(all.size(), 300u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(st.GtMsgCnt(), 300);
    CMlDbStr again(base());
    EXPECT_EQ(again.GtMsgCnt(), 300);
}

TEST(CMlMsg, ResetEmptiesEverything)
{
    CMlMsg m;
    m.StHdr("h");
    m.StNts("n");
    m.StInt2(3);
    m.AdAttch("/p");
    m.Rst();
    EXPECT_EQ(m.GtHdr(), "");
    EXPECT_EQ(m.GtNts(), "");
    EXPECT_EQ(m.GtInt2(), 0);
    EXPECT_TRUE(m.GtAttchs().isEmpty());
}

// Two files from outside pass for a mail store exactly when opening reads them as one: a
// damaged stretch anywhere in the index is stepped over as opening steps over it (an append
// cut short and the store used again leaves one in the middle), and the store then reads
// back its live messages; what is no mail store, or names a message outside the body file,
// does not pass.
TEST_F(MlDb, ChkFlsPassesWhatOpeningReads)
{
    const auto add = [&](CMlDbStr& st, int i) {
        ASSERT_EQ(st.AddMsg(msg(QStringLiteral("From: a@b.c\r\nSubject: %1\r\n").arg(i), "body"), 0), i);
    };
    {
        CMlDbStr st(base());
        for (int i = 0; i < 3; ++i) add(st, i);
    }
    const QByteArray idx = tltest::readBytes(base() + ".eoc");
    const QByteArray bdy = tltest::readBytes(base() + ".ebx");
    const QByteArray mrk(8, char(0xB1));
    const qsizetype rec1 = idx.indexOf(mrk, 77 + 8);
    const qsizetype rec2 = idx.indexOf(mrk, rec1 + 8);
    ASSERT_GT(rec1, 77);
    ASSERT_GT(rec2, rec1);
    const auto withU32 = [](QByteArray b, qsizetype at, quint32 v) {
        qToLittleEndian<quint32>(v, b.data() + at);
        return b;
    };
    QByteArray damaged = idx;
    damaged[rec1 + 75] = 'x';  // the constant 64 of the second record

    // Two messages, the second one's index record cut short by keep bytes, then a third
    // message appended by the store behind the damage.
    const auto cutThenUsed = [&](const QString& nme, qsizetype keep, QByteArray& i, QByteArray& b) {
        const QString c = base(nme);
        {
            CMlDbStr st(c);
            for (int n = 0; n < 2; ++n) add(st, n);
        }
        ASSERT_TRUE(QFile::resize(c + ".eoc", rec1 + keep));
        {
            CMlDbStr st(c);
            add(st, 2);
        }
        i = tltest::readBytes(c + ".eoc");
        b = tltest::readBytes(c + ".ebx");
        ASSERT_EQ(i.mid(rec1 + keep, 8), mrk);  // the third record right behind the damage
    };
    QByteArray cutIdx, cutBdy, mrkIdx, mrkBdy;
    ASSERT_NO_FATAL_FAILURE(cutThenUsed(QStringLiteral("cut"), rec2 - rec1 - 10, cutIdx, cutBdy));
    ASSERT_NO_FATAL_FAILURE(cutThenUsed(QStringLiteral("mrk"), 3, mrkIdx, mrkBdy));

    const struct {
        const char* what;
        QByteArray idx, bdy;
        bool ok;
        int live;             // messages opening reads when it passes
        qint64 grwIdx = 0;    // the index made this long (sparse)
        qint64 grwBdy = 0;    // the body file made this long (sparse)
    } rows[] = {
        {"as written", idx, bdy, true, 3},
        {"cut short in its last record", idx.left(idx.size() - 10), bdy, true, 2},
        {"an append cut short in the middle, then used again", cutIdx, cutBdy, true, 2},
        {"an append cut short in its marker, then used again", mrkIdx, mrkBdy, true, 2},
        {"a record damaged in the middle", damaged, bdy, true, 2},
        {"zero bytes between two records", idx.left(rec1) + QByteArray(40, '\0') + idx.mid(rec1), bdy, true, 3},
        {"empty", QByteArray(), QByteArray(), false, 0},
        {"the files swapped", bdy, idx, false, 0},
        {"no index signature", QByteArray(25, '2') + idx.mid(25), bdy, false, 0},
        {"a reserved header int not 0", withU32(idx, 41, 1), bdy, false, 0},
        {"no body signature", idx, QByteArray(25, '2') + bdy.mid(25), false, 0},
        {"a message outside the body file", withU32(idx, rec1 + 9, quint32(bdy.size())), bdy, false, 0},
        {"a message in the body file's signature", withU32(idx, rec1 + 9, 0), bdy, false, 0},
        {"a message outside the body file behind a damaged record", withU32(damaged, rec2 + 9, quint32(bdy.size())), bdy, false, 0},
        {"an index past 32-bit offsets", idx, bdy, false, 0, qint64(0x100000000) + 8},
        {"a body file past 32-bit offsets", idx, bdy, false, 0, 0, qint64(0x100000000) + 8},
        {"zeros behind the index header, longer than a damaged stretch", idx.left(77), bdy, false, 0, 77 + CMlStrmChk::kMaxDmg + 1},
        {"zeros behind the blocks, longer than a block", idx, bdy, false, 0, 0, bdy.size() + CMlStrmChk::kMaxZro + 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString x = base(QStringLiteral("x"));
        ASSERT_TRUE(tltest::writeBytes(x + ".eoc", r.idx));
        ASSERT_TRUE(tltest::writeBytes(x + ".ebx", r.bdy));
        if (r.grwIdx) {
            ASSERT_TRUE(QFile::resize(x + ".eoc", r.grwIdx));
        }
        if (r.grwBdy) {
            ASSERT_TRUE(QFile::resize(x + ".ebx", r.grwBdy));
        }
        QString why;
        EXPECT_EQ(CMlDbFls::ChkFls(x + ".eoc", x + ".ebx", &why), r.ok) << why.toStdString();
        if (!r.ok) continue;
        CMlDbStr st(x);
        ASSERT_EQ(st.GtMsgCnt(), r.live);
        for (int n = 0, got = 0; got < r.live; ++n) {
            ASSERT_LT(n, 8);
            CMlMsg out;
            if (st.GtMsg(n, out) != 1) continue;
            ++got;
            EXPECT_EQ(out.GtBdy(), QStringLiteral("body")) << n;
        }
    }
}

namespace {

// A file's bytes: head, then a pattern so many times over, then tail; files longer than the
// checker's bounds without a buffer of their size.
struct CStrm {
    QByteArray head;
    QByteArray pat;
    qint64 times = 0;
    QByteArray tail;

    CStrm(QByteArray h, QByteArray p = {}, qint64 t = 0, QByteArray tl = {}) : head(std::move(h)), pat(std::move(p)), times(t), tail(std::move(tl)) {}
    qint64 Sz() const { return head.size() + pat.size() * times + tail.size(); }
    // Bytes [at, at + n).
    void Rd(qint64 at, char* out, qint64 n) const
    {
        const qint64 mid = pat.size() * times;
        for (qint64 k = 0; n > 0; at += k, out += k, n -= k) {
            if (at < head.size()) {
                k = qMin(n, head.size() - at);
                std::memcpy(out, head.constData() + at, std::size_t(k));
            } else if (at < head.size() + mid) {
                const qint64 off = (at - head.size()) % pat.size();
                k = std::min({n, pat.size() == 1 ? n : pat.size() - off, head.size() + mid - at});
                if (pat.size() == 1)
                    std::memset(out, pat[0], std::size_t(k));
                else
                    std::memcpy(out, pat.constData() + off, std::size_t(k));
            } else {
                k = n;
                std::memcpy(out, tail.constData() + (at - head.size() - mid), std::size_t(k));
            }
        }
    }
    bool Wrt(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        std::vector<char> buf(1 << 16);
        for (qint64 at = 0; at < Sz();) {
            const qint64 k = qMin(Sz() - at, qint64(buf.size()));
            Rd(at, buf.data(), k);
            if (f.write(buf.data(), k) != k) return false;
            at += k;
        }
        return true;
    }
};

struct CVrdct {
    bool ok = false;
    bool early = false;  // a piece was refused before the end
    std::string why;
};

// Feeds the bytes in pieces of the given size, stopping at the first piece refused.
CVrdct Feed(CMlStrmChk::Knd k, const CStrm& s, qint64 piece, qint64 decl = -1)
{
    CMlStrmChk chk(k, decl);
    CVrdct v;
    std::vector<char> buf(std::size_t(qMax<qint64>(1, qMin(piece, s.Sz()))));
    for (qint64 at = 0; at < s.Sz() && !v.early; at += piece) {
        const qint64 n = qMin(piece, s.Sz() - at);
        s.Rd(at, buf.data(), n);
        v.early = !chk.Fd(buf.data(), qsizetype(n));
    }
    v.ok = chk.End();
    v.why = chk.Why().toStdString();
    return v;
}

}  // namespace

// Each file of a mail store, fed in pieces of any size, gets one verdict, the one ChkFls gives
// the files on disk: every store the writer makes passes, with the damage its own failed
// appends leave; long zero or damaged stretches and wrong headers do not.
TEST_F(MlDb, StreamCheckGivesOneVerdictWhateverThePieces)
{
    using K = CMlStrmChk::Knd;
    const auto add = [&](CMlDbStr& st, const QString& frm, const QString& sbj) {
        return st.AddMsg(msg("From: " + frm + "\r\nSubject: " + sbj + "\r\n", "body"), 0);
    };
    const auto files = [&](const QString& b) {
        return std::pair{tltest::readBytes(b + ".eoc"), tltest::readBytes(b + ".ebx")};
    };
    // Three messages as the writer leaves them.
    {
        CMlDbStr st(base());
        for (int i = 0; i < 3; ++i) ASSERT_EQ(add(st, "a@b.c", QString::number(i)), i);
    }
    const auto [idx, bdy] = files(base());
    const QByteArray mrk(8, char(0xB1));
    const qsizetype rec1 = idx.indexOf(mrk, 77 + 8);
    const qsizetype rec2 = idx.indexOf(mrk, rec1 + 8);
    ASSERT_GT(rec2, rec1);
    const QByteArray hdrOnly = idx.left(77);
    const QByteArray sigOnly = bdy.left(25);

    // Two messages, the second one's append cut short after keep bytes, then the store used
    // again: the walk meets the cut record and the next one behind it.
    const auto cutThenUsed = [&](const QString& nme, qsizetype keep, int lng) {
        const QString c = base(nme);
        qsizetype at = 0;
        {
            CMlDbStr st(c);
            EXPECT_EQ(add(st, "a@b.c", "0"), 0);
            at = tltest::readBytes(c + ".eoc").size();
            EXPECT_EQ(add(st, lng ? QString(lng, 'f') : "a@b.c", lng ? QString(lng, 's') : "1"), 1);
            if (lng) {
                EXPECT_EQ(tltest::readBytes(c + ".eoc").size() - at, CMlStrmChk::kMaxRec);
            }
        }
        EXPECT_TRUE(QFile::resize(c + ".eoc", at + keep));
        {
            CMlDbStr st(c);
            EXPECT_EQ(add(st, lng ? QString(lng / 64, 'g') : "a@b.c", "2"), 2);
            EXPECT_EQ(add(st, "a@b.c", "3"), 3);
        }
        return files(c);
    };
    const auto cut = cutThenUsed(QStringLiteral("cut"), CMlStrmChk::kFxd, 0);
    const auto inMrk = cutThenUsed(QStringLiteral("mrk"), 3, 0);
    // The longest record cut three bytes short of its From value's end: the walk reads the
    // Subject length in the next record's marker and so misses that record too.
    const int cap = int(CMlStrmChk::kMaxFld);
    const auto lng = cutThenUsed(QStringLiteral("lng"), CMlStrmChk::kFxd + cap - 3, cap);

    // Many records, values longer than the checker's window, some deleted.
    {
        CMlDbStr st(base(QStringLiteral("many")));
        for (int i = 0; i < 300; ++i) ASSERT_EQ(add(st, QString((i * 37) % 700, 'f'), QString(i == 7 ? 9000 : i % 50, 's')), i);
        for (int i = 0; i < 300; i += 3) ASSERT_EQ(st.DelMsg(i), 1);
    }
    const auto many = files(base(QStringLiteral("many")));

    const auto withU32 = [](QByteArray b, qsizetype at, quint32 v) {
        qToLittleEndian<quint32>(v, b.data() + at);
        return b;
    };
    QByteArray damaged = idx;
    damaged[rec1 + 75] = 'x';  // the constant 64 of the second record
    // A record whose Subject length passes the cap: no record.
    const QByteArray noSbj = withU32(idx.mid(rec1, rec2 - rec1), 116 + 5, 0xFFFFFFFFu);
    const qint64 dmg = CMlStrmChk::kMaxDmg;
    const qint64 zro = CMlStrmChk::kMaxZro;
    const QByteArray nul(1, '\0');
    const QByteArray b1(1, char(0xB1));

    const struct {
        const char* what;
        K knd;
        CStrm bytes;
        bool ok;
        bool early = false;     // refused before the end
        QByteArray other = {};  // the store's other file; the good one when empty
    } rows[] = {
        {"index as written", K::Idx, idx, true},
        {"index of a new store", K::Idx, hdrOnly, true},
        {"index of many records", K::Idx, many.first, true, false, many.second},
        {"index cut short in its last record", K::Idx, idx.left(idx.size() - 10), true},
        {"an append cut short behind its fixed part, then used again", K::Idx, cut.first, true, false, cut.second},
        {"an append cut short in its marker, then used again", K::Idx, inMrk.first, true, false, inMrk.second},
        {"the longest append cut short, then used again", K::Idx, lng.first, true, false, lng.second},
        {"an append left as zeros by a crash, then used again", K::Idx, {idx.left(rec1), nul, rec2 - rec1, idx.mid(rec2)}, true},
        {"an append half written, then used again", K::Idx, {idx.left(rec1 + 60), nul, rec2 - rec1 - 60, idx.mid(rec2)}, true},
        {"a record damaged in the middle", K::Idx, damaged, true},
        {"a record with a Subject length past the cap", K::Idx, idx.left(rec1) + noSbj + idx.mid(rec2), true},
        {"zeros behind the header, a damaged stretch long", K::Idx, {hdrOnly, nul, dmg}, true},
        {"zeros behind the header, one more", K::Idx, {hdrOnly, nul, dmg + 1}, false, true},
        // The record behind is read only where every cut into pieces finds it.
        {"zeros between records, a damaged stretch long", K::Idx, {idx.left(rec1), nul, dmg, idx.mid(rec1)}, true},
        {"zeros between records, longer than a damaged stretch", K::Idx, {idx.left(rec1), nul, dmg + 1, idx.mid(rec1)}, false, true},
        {"zeros, then a record cut short by the end, past a damaged stretch", K::Idx, {hdrOnly, nul, dmg - 60, idx.mid(rec1, 120)}, false},
        {"markers beginning no record, longer than a damaged stretch", K::Idx, {idx.left(rec1), b1, dmg + 1, idx.mid(rec1)}, false, true},
        {"records without a Subject, longer than a damaged stretch", K::Idx, {idx.left(rec1), noSbj, dmg / noSbj.size() + 1, idx.mid(rec1)}, false, true},
        {"an empty index", K::Idx, QByteArray(), false},
        {"an index shorter than its header", K::Idx, hdrOnly.left(76), false},
        {"no index signature", K::Idx, QByteArray(25, '2') + idx.mid(25), false, true},
        {"a reserved header int not 0", K::Idx, withU32(idx, 41, 1), false, true},
        {"a body file for an index", K::Idx, bdy, false, true},
        {"body file as written", K::Bdy, bdy, true, false, hdrOnly},
        {"body file of a new store", K::Bdy, sigOnly, true, false, hdrOnly},
        {"a block's worth of zeros between blocks", K::Bdy, {bdy, nul, zro, bdy.mid(25)}, true, false, hdrOnly},
        {"one zero more", K::Bdy, {bdy, nul, zro + 1, bdy.mid(25)}, false, true, hdrOnly},
        // The bound counts every zero of the file, not each run.
        {"zero runs each a quarter of the bound, five of them", K::Bdy, {bdy, QByteArray(zro / 4, '\0') + "x", 5, bdy.mid(25)}, false, true,
         hdrOnly},
        {"no body signature", K::Bdy, QByteArray(25, '2') + bdy.mid(25), false, true, hdrOnly},
        {"a body file shorter than its signature", K::Bdy, sigOnly.left(24), false, false, hdrOnly},
    };
    const QString x = base(QStringLiteral("x"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The whole file in one piece (in pieces of 4 MiB where it is longer).
        const qint64 sz = r.bytes.Sz();
        const CVrdct whole = Feed(r.knd, r.bytes, std::clamp<qint64>(sz, 1, 1 << 22));
        EXPECT_EQ(whole.ok, r.ok) << whole.why;
        EXPECT_EQ(whole.early, r.early);
        EXPECT_EQ(whole.why.empty(), r.ok);
        for (const qint64 piece : {1, 7, 4099, 65536}) {
            if (piece == 1 && sz > (1 << 20)) continue;  // byte by byte where it is quick
            SCOPED_TRACE(piece);
            const CVrdct v = Feed(r.knd, r.bytes, piece);
            EXPECT_EQ(v.ok, whole.ok);
            EXPECT_EQ(v.early, whole.early);
            EXPECT_EQ(v.why, whole.why);
        }
        const CVrdct sized = Feed(r.knd, r.bytes, 65536, sz);
        EXPECT_EQ(sized.ok, r.ok);
        EXPECT_EQ(sized.why, whole.why);

        const bool isIdx = r.knd == K::Idx;
        const CStrm other(!r.other.isNull() ? r.other : isIdx ? bdy : idx);
        ASSERT_TRUE((isIdx ? r.bytes : other).Wrt(x + ".eoc"));
        ASSERT_TRUE((isIdx ? other : r.bytes).Wrt(x + ".ebx"));
        QString why;
        EXPECT_EQ(CMlDbFls::ChkFls(x + ".eoc", x + ".ebx", &why), r.ok) << why.toStdString();
        if (!r.ok) {
            EXPECT_EQ(why.toStdString(), whole.why);
        }
    }
}

// The archive's bomb: a real header or signature, then 4 GB of zeros, refused once a damaged
// stretch or a block's zeros are passed, whatever size the archive states.
TEST(MlStrmChk, AHeaderThenGigabytesOfZerosIsRefusedEarly)
{
    const qsizetype piece = 1 << 16;
    const QByteArray zeros(piece, '\0');
    const struct {
        CMlStrmChk::Knd knd;
        QByteArray head;
        qint64 bound;
    } rows[] = {
        {CMlStrmChk::Knd::Idx, QByteArray(25, '1') + QByteArray(52, '\0'), CMlStrmChk::kMaxDmg},
        {CMlStrmChk::Knd::Bdy, QByteArray(25, '1'), CMlStrmChk::kMaxZro},
    };
    for (const auto& r : rows) {
        for (const qint64 decl : {qint64(-1), qint64(CMlDbFls::kMaxOff)}) {
            SCOPED_TRACE(QStringLiteral("%1 bytes of head, %2 stated").arg(r.head.size()).arg(decl).toStdString());
            CMlStrmChk chk(r.knd, decl);
            ASSERT_TRUE(chk.Fd(r.head.constData(), r.head.size()));
            qint64 fed = r.head.size();
            while (fed < qint64(4) << 30 && chk.Fd(zeros.constData(), piece)) fed += piece;
            EXPECT_LE(fed, r.head.size() + r.bound + piece);
            EXPECT_FALSE(chk.End());
            EXPECT_FALSE(chk.Why().isEmpty());
        }
        // Stated as more than 32-bit offsets reach: refused before any byte.
        CMlStrmChk chk(r.knd, r.head.size() + (qint64(4) << 30));
        EXPECT_FALSE(chk.Fd(r.head.constData(), r.head.size()));
    }
}

TEST(MlStrmChk, HoldsTheStatedSize)
{
    const QByteArray sig(25, '1');
    CMlStrmChk more(CMlStrmChk::Knd::Bdy, 24);
    EXPECT_FALSE(more.Fd(sig.constData(), sig.size()));
    CMlStrmChk fewer(CMlStrmChk::Knd::Bdy, 26);
    EXPECT_TRUE(fewer.Fd(sig.constData(), sig.size()));
    EXPECT_FALSE(fewer.End());
    CMlStrmChk exact(CMlStrmChk::Knd::Bdy, 25);
    EXPECT_TRUE(exact.Fd(sig.constData(), sig.size()));
    EXPECT_TRUE(exact.End());
}

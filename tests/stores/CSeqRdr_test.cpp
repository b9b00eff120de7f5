#include "stores/CSeqRdr.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

class SeqRdr : public ::testing::Test {
protected:
    // Opens a file of the given bytes for the reader.
    QFile& fl(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1").arg(++m_n));
        EXPECT_TRUE(tltest::writeBytes(path, bytes));
        m_f.close();
        m_f.setFileName(path);
        EXPECT_TRUE(m_f.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        return m_f;
    }

    QTemporaryDir m_dir;
    QFile m_f;
    int m_n = 0;
};

QByteArray pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(i % 251);
    return b;
}

}  // namespace

// Takes, skips and jumps of every size around the window's edges, for windows from one byte
// up: every take gives the file's bytes at the reader's position, or null past the end.
TEST_F(SeqRdr, TakesAcrossEveryWindowEdgeGiveTheFilesBytes)
{
    const QByteArray data = pattern(700);
    QFile& f = fl(data);
    for (const qint64 chnk : {1, 2, 7, 8, 64, 1 << 16}) {
        SCOPED_TRACE(chnk);
        std::mt19937 rnd{unsigned(chnk)};
        CSeqRdr rdr(f, 3, chnk);
        qint64 pos = 3;
        for (int step = 0; step < 3000; ++step) {
            const int what = int(rnd() % 10);
            if (what < 6) {
                const qint64 n = qint64(rnd() % 20) + 1;
                const char* at = rdr.Tk(n);
                if (pos + n > data.size()) {
                    EXPECT_EQ(at, nullptr) << pos << "+" << n;
                    rdr.Sk(pos = qint64(rnd() % 600));
                    continue;
                }
                ASSERT_NE(at, nullptr) << pos << "+" << n;
                EXPECT_EQ(QByteArray(at, n), data.mid(pos, n)) << pos << "+" << n;
                pos += n;
            } else if (what < 8) {
                const qint64 n = qint64(rnd() % 30);
                rdr.Skp(n);
                pos += n;
            } else {
                rdr.Sk(pos = qint64(rnd() % 690));
            }
            EXPECT_EQ(rdr.Pos(), pos);
        }
    }
}

// A pattern found wherever it lies against the window: wholly inside, across an edge, in
// the last bytes of a window, just behind one, at the end of the file; none when absent.
TEST_F(SeqRdr, FindsAPatternWhereverItLiesAgainstTheWindow)
{
    const QByteArray mrk(8, char(0xB1));
    for (const qint64 chnk : {8, 9, 13, 64}) {
        for (int at = 0; at + mrk.size() <= 3 * chnk + 8; ++at) {
            SCOPED_TRACE(QStringLiteral("window %1, pattern at %2").arg(chnk).arg(at).toStdString());
            QByteArray data(int(3 * chnk + 8), 'x');
            data.replace(at, mrk.size(), mrk);
            // Seven of the pattern's bytes just before it must not make a false find.
            if (at >= 8) data[at - 8] = 'y';
            CSeqRdr rdr(fl(data), 0, chnk);
            EXPECT_EQ(rdr.Fnd(mrk), at);
            EXPECT_EQ(rdr.Pos(), at);
            const char* got = rdr.Tk(8);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(QByteArray(got, 8), mrk);
            EXPECT_EQ(rdr.Fnd(mrk), -1);
        }
    }
    // Seven bytes of it at the very end are no occurrence.
    CSeqRdr rdr(fl(QByteArray(20, 'x') + QByteArray(7, char(0xB1))), 0, 8);
    EXPECT_EQ(rdr.Fnd(mrk), -1);
}

/*
 * Checks a whole-file text writer that adds a NUL after the text and a reader that stops at the
 * first NUL, then a string list whose joined text is cached until more is added.
 */
#include "core/CTxtFlHlpr.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CTxtFlHlpr, WritesTextWithItsNulAndReadsUpToTheFirstNul)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("f.dat");
    CTxtFlHlpr h;
    ASSERT_EQ(h.WrtWhlFl(p, ""), 1);
    EXPECT_EQ(tltest::readBytes(p), QByteArray(1, '\0'));
    EXPECT_EQ(h.RdWhlFl(p), "");

    // Each non-ASCII character here becomes one byte: 4 ASCII bytes, 2 single bytes and the NUL
    // make 7.
    ASSERT_EQ(h.WrtWhlFl(p, QString::fromUtf8("C:\\a\xC2\xBB\xE2\x82\xAC")), 1);
    EXPECT_EQ(tltest::readBytes(p), QByteArray("C:\\a\xBB\x80", 7));

    tltest::writeBytes(p, QByteArray("before\0after", 12));
    EXPECT_EQ(h.RdWhlFl(p), "before");
    EXPECT_EQ(h.RdWhlFl(dir.filePath("missing")), "");
    EXPECT_EQ(h.WrtWhlFl(dir.filePath("no/such/folder/f"), "x"), 0);
}

TEST(CJndStrLst, JoinsAndCachesUntilMoreIsAdded)
{
    CJndStrLst l;
    EXPECT_EQ(l.GtJndStr(), "");
    EXPECT_EQ(l.AdStr(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(l.AdStr(""), 0);
    EXPECT_FALSE(l.IsDrty());
    EXPECT_EQ(l.AdStr("/home/"), 1);
    EXPECT_EQ(l.Ad(QString("TLDatabase")), 2);
    EXPECT_EQ(l.AdStr("/x.tmp"), 3);
    EXPECT_TRUE(l.IsDrty());
    EXPECT_EQ(l.GtJndStr(), "/home/TLDatabase/x.tmp");
    EXPECT_FALSE(l.IsDrty());
    // 22 = 6 for "/home/" + 10 for the middle piece + 6 for "/x.tmp".
    EXPECT_EQ(l.GtJndStr().size(), 22);
    l.AdStr("!");
    EXPECT_EQ(l.GtJndStr(), "/home/TLDatabase/x.tmp!");
    l.Rst();
    EXPECT_EQ(l.GtCnt(), 0);
    EXPECT_EQ(l.GtJndStr(), "");
}

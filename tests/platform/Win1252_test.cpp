/*
 * Tests Win1252's mappings between bytes and UTF-16 for single characters and whole strings, its
 * "?" for characters the codepage lacks, and its helpers that copy into a fixed C buffer or build
 * a QString from a C string.
 */
#include "platform/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, HighRangeMapsToWindowsCharactersAndBack)
{
    const struct { unsigned char byte; char16_t ch; } table[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x91, 0x2018},
        {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9F, 0x0178},
        // Undefined bytes keep their C1 value both ways.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        // The program's separators are Latin-1 there.
        {0xBB, 0x00BB}, {0xA5, 0x00A5}, {0xA3, 0x00A3}, {0xB1, 0x00B1}, {0xC4, 0x00C4}, {0xFF, 0x00FF},
    };
    for (const auto& row : table) {
        // Each row is checked both ways, so a byte and its character must map to each other.
        EXPECT_EQ(Win1252::toUnicode(row.byte), row.ch) << int(row.byte);
        EXPECT_EQ(Win1252::fromUnicode(row.ch), row.byte) << int(row.byte);
    }
    // Every byte survives a round trip.
    QByteArray all;
    for (int b = 1; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(Win1252::fromUnicode(Win1252::toUnicode(all)), all);
}

TEST(Win1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Win1252::fromUnicode(u"a\u4E2Db\U0001F600c"), QByteArray("a?b?c"));
    // U+0080 has no byte of its own because 0x80 already maps to the euro sign, so it becomes "?".
    EXPECT_EQ(Win1252::fromUnicode(u"\u0080"), QByteArray("?"));  // C1 80 is the euro byte's slot
}

TEST(Win1252, FixedBufferIsCutAndTerminated)
{
    char buf[5];
    // A 5-byte buffer holds four bytes plus the terminating NUL, so the text is cut to "Caf" and
    // 0xE9.
    Win1252::toBuffer(u"Caf\u00e9 au lait", buf, sizeof buf);
    EXPECT_STREQ(buf, "Caf\xE9");
    Win1252::toBuffer(u"", buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Win1252::fromCString(nullptr), QString());
    EXPECT_EQ(Win1252::fromCString("\x80"), QString(QChar(0x20AC)));
}

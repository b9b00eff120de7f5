/*
 * Tests TextMode's byte-level conversions between disk and memory line endings, its split of text
 * into lines, and its file helpers for Windows-1252 text with CRLF endings. fromDisk and toDisk
 * work on bytes only, and readText and writeText add the codepage step on top. readFile can create
 * a missing file first, and createIfMissing does that step alone without truncating. The failure
 * test checks that a missing folder, an empty path and a folder in the file's place are all
 * reported as failures and leave nothing created or replaced.
 */
#include "platform/TextMode.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TextMode, ReadTurnsCrLfIntoLfAndStopsAtCtrlZ)
{
    // Each row pairs the bytes on disk with what reading leaves in memory: only a CR directly
    // followed by LF is dropped, and everything from the first Ctrl-Z (0x1A) on is cut.
    const struct { QByteArray disk, mem; } table[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\rb"},             // a lone CR stays
        {"a\r\r\nb", "a\r\nb"},       // only the CR right before LF goes
        {"a\r", "a\r"},               // CR at the very end
        {"ab\x1A" "cd\r\n", "ab"},    // Ctrl-Z ends what is read
        {"x\r\x1A\n", "x\r"},         // ... also between CR and LF
        {"\x1A", ""},
        {QByteArray("n\0ul\r\n", 6), QByteArray("n\0ul\n", 5)},
        {"\xBB\r\n\xA5", "\xBB\n\xA5"},
    };
    // Hex in the failure message keeps rows with control bytes and NULs readable.
    for (const auto& row : table) EXPECT_EQ(TextMode::fromDisk(row.disk), row.mem) << row.disk.toHex().constData();
}

TEST(TextMode, WriteTurnsEveryLfIntoCrLf)
{
    EXPECT_EQ(TextMode::toDisk("a\nb\n"), QByteArray("a\r\nb\r\n"));
    // toDisk does not look at existing CRs, so toDisk(fromDisk(x)) need not give back x.
    EXPECT_EQ(TextMode::toDisk("a\r\n"), QByteArray("a\r\r\n"));  // as a Windows text-mode write puts it
    EXPECT_EQ(TextMode::toDisk(""), QByteArray());
    EXPECT_EQ(TextMode::toDisk("no line end"), QByteArray("no line end"));
}

TEST(TextMode, LinesAsALineReaderReturnsThem)
{
    const struct { QString text; QStringList lines; } table[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"\n", {""}},
    };
    // A final LF ends the last line without starting an empty one, so "\n" gives one empty line
    // and "" gives none.
    for (const auto& row : table) EXPECT_EQ(TextMode::lines(row.text), row.lines) << qPrintable(row.text);
}

TEST(TextMode, FilesRoundTripInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    ASSERT_TRUE(TextMode::writeText(path, u"Caf\u00e9 \u00bb \u20ac\nline 2\n"));
    // On disk, é and » keep their Latin-1 bytes, € becomes 0x80, and each LF gets a CR before it.
    EXPECT_EQ(tltest::readBytes(path), QByteArray("Caf\xE9 \xBB \x80\r\nline 2\r\n"));
    EXPECT_EQ(TextMode::readText(path), QStringView(u"Caf\u00e9 \u00bb \u20ac\nline 2\n").toString());
    // Overwriting replaces the whole content.
    ASSERT_TRUE(TextMode::writeText(path, u"x"));
    EXPECT_EQ(tltest::readBytes(path), QByteArray("x"));
    // Only t.txt in the folder shows that the overwrite left no side file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.txt"});  // no temporary left
}

TEST(TextMode, MissingFilesAreCreatedOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.dat");
    EXPECT_FALSE(TextMode::readFile(path).has_value());
    EXPECT_FALSE(QFile::exists(path));

    // With true, a missing file is created and the result is an empty array rather than no value.
    const auto made = TextMode::readFile(path, true);
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(made->isEmpty());
    EXPECT_TRUE(QFile::exists(path));

    // An existing file is never truncated by the create step.
    ASSERT_TRUE(tltest::writeBytes(path, "kept\r\n"));
    // readFile passes the bytes through fromDisk, so the CRLF written to disk comes back as LF.
    EXPECT_EQ(TextMode::readFile(path, true), QByteArray("kept\n"));
    EXPECT_TRUE(TextMode::createIfMissing(path));
    EXPECT_EQ(tltest::readBytes(path), QByteArray("kept\r\n"));
}

TEST(TextMode, FailuresAreReported)
{
    QTemporaryDir dir;
    const QString noFolder = dir.filePath("missing/sub/f.txt");
    EXPECT_FALSE(TextMode::readFile(noFolder, true).has_value());
    EXPECT_FALSE(TextMode::createIfMissing(noFolder));
    EXPECT_FALSE(TextMode::writeText(noFolder, u"x"));
    EXPECT_FALSE(TextMode::writeText(QString(), u"x"));
    EXPECT_FALSE(TextMode::readFile(QString(), true).has_value());
    // A folder where the file should be is neither read nor replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("adir"));
    EXPECT_FALSE(TextMode::readFile(dir.filePath("adir"), true).has_value());
    EXPECT_FALSE(TextMode::writeText(dir.filePath("adir"), u"x"));
    EXPECT_TRUE(QFileInfo(dir.filePath("adir")).isDir());
}

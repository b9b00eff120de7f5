// The mail library as the program loads it: an attachment whose name the mail program could
// misread reaches xdg-email only as a copy under a plain name.
#include "SendMailLib.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST_F(SendMailLib, AnAttachmentNameWithComposeFieldsReachesTheMailProgramAsAPlainCopy)
{
    // A stand-in xdg-email on the PATH records its arguments; copies go to a folder of the test.
    QTemporaryDir bin;
    QTemporaryDir tmp;
    QTemporaryDir rows;
    const QString out = bin.filePath(QStringLiteral("args"));
    const QString fake = bin.filePath(QStringLiteral("xdg-email"));
    ASSERT_TRUE(tltest::writeArgsRecorder(fake, out));
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString att = rows.filePath(QStringLiteral("',to='evil@example.com',subject='x.zip"));
    ASSERT_TRUE(tltest::writeBytes(att, "archive"));

    ASSERT_EQ(dta(SENDMAIL_ATTACH, QFile::encodeName(att).constData()), 1);
    const int rslt = crt("Talentra Settings", "", 1);
    const bool got = tltest::waitUntil([&] { return QFile::exists(out); });
    qputenv("PATH", oldPath);
    qputenv("TMPDIR", oldTmp);
    EXPECT_EQ(rslt, 1);
    ASSERT_TRUE(got);
    const QList<QByteArray> args = tltest::readBytes(out).split('\0');
    ASSERT_EQ(args.size(), 6);  // --utf8 --subject S --attach path, and the end
    EXPECT_EQ(args[3], "--attach");
    const QString sent = QFile::decodeName(args[4]);
    EXPECT_EQ(QFileInfo(sent).fileName(), QStringLiteral("__to__evil_example.com__subject__x.zip"));
    EXPECT_EQ(QFileInfo(QFileInfo(sent).absolutePath()).canonicalPath(), QFileInfo(tmp.path()).canonicalFilePath());
    EXPECT_EQ(tltest::readBytes(sent), "archive");
    for (const QByteArray& a : args) EXPECT_FALSE(a.contains('\'')) << a.constData();
}

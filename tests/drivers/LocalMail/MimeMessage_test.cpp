// The sample mail driver's reader and folder on hostile input: names, encodings, sizes.
#include "MailFolder.h"
#include "MimeMessage.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a multipart/mixed message with boundary "b" around the given parts and closes it with
// "--b--". The parts must already end in "\n". When eol is anything but "\n", every LF is
// replaced, including those inside the parts, so passing "\r\n" turns the whole message, headers
// and bodies alike, into CR LF lines.
QByteArray message(const QByteArray& parts, const QByteArray& eol = "\n")
{
    QByteArray m = "From: a@example.org\nMessage-ID: <m@example.org>\nContent-Type: multipart/mixed; boundary=\"b\"\n\n" + parts +
                   "--b--\n";
    if (eol != "\n") m.replace("\n", eol);
    return m;
}

// One part for boundary "b" with a PDF content type. The disposition text is pasted in verbatim,
// so each row of the parameter test reaches the parser as a real part header.
QByteArray attachment(const QByteArray& disp, const QByteArray& data = "data")
{
    return "--b\nContent-Type: application/pdf\nContent-Disposition: " + disp + "\n\n" + data + "\n";
}

TEST(MimeMessage, ParametersKeepQuotedSemicolonsAndJoinContinuations)
{
    struct Row {
        const char* name;
        QByteArray disp;
        QString want;
    };
    // Traced expectations: in "quoted semicolon" the ";" inside quotes does not end the value,
    // while "; size=4" after the closing quote is a separate parameter. In "quoted escape" the
    // escaped quotes do not appear in the name. In "continuation gap keeps the start" the *0 piece
    // is kept and the *2 piece after the missing *1 is dropped.
    const Row rows[] = {
        {"plain", "attachment; filename=cv.pdf", QStringLiteral("cv.pdf")},
        {"quoted semicolon", "attachment; filename=\"Smith; John.pdf\"; size=4", QStringLiteral("Smith; John.pdf")},
        {"quoted escape", "attachment; filename=\"a \\\"b\\\".pdf\"", QStringLiteral("a b.pdf")},
        {"extended", "attachment; filename*=utf-8''r%C3%A9sum%C3%A9.pdf", QStringLiteral("r\u00e9sum\u00e9.pdf")},
        {"continuations, extended", "attachment; filename*0*=utf-8''Jane%20Doe%20; filename*1*=r%C3%A9sum%C3%A9; filename*2=.pdf",
         QStringLiteral("Jane Doe r\u00e9sum\u00e9.pdf")},
        {"continuations out of order", "attachment;\n filename*1=\"_cv.doc\";\n filename*0=\"long\"", QStringLiteral("long_cv.doc")},
        {"extended beats plain", "attachment; filename=old.txt; filename*=utf-8''new.pdf", QStringLiteral("new.pdf")},
        {"continuation gap keeps the start", "attachment; filename*0=cv; filename*2=.pdf", QStringLiteral("cv")},
    };
    // Each row goes through the full parse, not a bare parameter reader, so header folding (the
    // "\n " continuations in one row) is exercised too.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const MimeMessage m = MimeMessage::parse(message(attachment(r.disp)));
        // ASSERT ends the row before attachments[0] is indexed when no attachment was found.
        ASSERT_EQ(m.attachments.size(), 1);
        EXPECT_EQ(m.attachments[0].fileName, r.want);
    }
}

TEST(MimeMessage, QuotedPrintableDecodesOnlyEqualsBeforeTwoHexDigits)
{
    struct Row {
        const char* name;
        QByteArray in;
        QByteArray want;
    };
    // Only "=" followed by two hex digits decodes, and either case is accepted: "=C3=a9" gives
    // bytes C3 A9. A blank, a sign, one digit, or a digit followed by a non-hex letter leaves the
    // "=" and what follows as written. A soft break ("=", optional blanks, then CR LF or LF) and a
    // trailing "=" are removed.
    const Row rows[] = {
        {"escape", "caf=C3=a9", "caf\xC3\xA9"},
        {"blank before digits", "a= 10b", "a= 10b"},
        {"sign", "x=-1y", "x=-1y"},
        {"plus sign", "x=+Fz", "x=+Fz"},
        {"one digit then end", "x=4", "x=4"},
        {"one digit then letter", "=4G", "=4G"},
        {"soft break with blanks", "one=  \r\ntwo=\nthree", "onetwothree"},
        {"equals at the end", "end=", "end"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MimeMessage::decodeQuotedPrintable(r.in), r.want);
    }
}

TEST(MimeMessage, LongNamesAreCutByBytesKeepingTheirExtension)
{
    // 150 two-byte letters: 300 bytes, 154 characters (under the old cut of 200 characters).
    const QString longName = QString(150, QChar(0xE9)) + QStringLiteral(".pdf");
    // kMaxNameBytes counts UTF-8 bytes, not characters. Here the stem alone is 300 bytes, so it
    // must be cut while the ".pdf" extension and the leading letters stay.
    const QString cleaned = MimeMessage::cleanFileName(longName);
    EXPECT_LE(cleaned.toUtf8().size(), MimeMessage::kMaxNameBytes);
    EXPECT_TRUE(cleaned.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(cleaned.startsWith(QChar(0xE9)));
    // A character outside the basic plane is never split.
    const QString emoji = QString(100, QChar(0x263A)) + QStringLiteral("\U0001F600\U0001F600.doc");
    // Each U+263A is 3 bytes in UTF-8 and each emoji is a surrogate pair in QString. A cut between
    // the two halves would turn into U+FFFD when encoded, and these are the bytes the check looks
    // for.
    const QString c2 = MimeMessage::cleanFileName(emoji);
    EXPECT_LE(c2.toUtf8().size(), MimeMessage::kMaxNameBytes);
    EXPECT_FALSE(c2.toUtf8().contains("\xEF\xBF\xBD"));
    // Leading dots and blanks together, and names that are nothing but them.
    EXPECT_EQ(MimeMessage::cleanFileName(QStringLiteral(" . . ..cv.pdf")), QStringLiteral("cv.pdf"));
    // Once the leading dots and blanks are stripped nothing is left, so the fallback name is used.
    EXPECT_EQ(MimeMessage::cleanFileName(QStringLiteral(". .")), QStringLiteral("attachment.bin"));
}

TEST(MimeMessage, PartsAreReadOverTheBufferWithTheirLineEnds)
{
    // A large message of short CR LF lines, nested, with a text body and two attachments.
    QByteArray lines;
    // 50000 numbered lines make a body far larger than a few reads. The outer message() call with
    // "\r\n" turns them into CR LF lines.
    for (int i = 0; i < 50000; ++i) lines += "line " + QByteArray::number(i) + "\n";
    const QByteArray inner = "--b\nContent-Type: multipart/alternative; boundary=\"in\"\n\n--in\nContent-Type: text/plain\n\n" + lines +
                             "--in--\n";
    const QByteArray raw = message(inner + attachment("attachment; filename=a.txt", "x=0D=0Ay") +
                                       "--b\nContent-Type: text/plain; name=b.txt\nContent-Transfer-Encoding: base64\n\nYWJj\nZGVm\n",
                                   "\r\n");
    const MimeMessage m = MimeMessage::parse(raw);
    // The raw lines are CR LF, yet the body compares equal to the LF text without its final
    // newline. The line end before the "--in--" delimiter is therefore not part of the body.
    EXPECT_EQ(m.body, QString::fromLatin1(lines.chopped(1)));
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_EQ(m.attachments[0].data, QByteArray("x=0D=0Ay"));  // no transfer encoding: as written
    // The base64 body spans two lines ending in CR LF. The decoded bytes join both lines.
    EXPECT_EQ(m.attachments[1].data, QByteArray("abcdef"));
    // The header keeps its CR LF line ends and ends at its last field line. The blank line that
    // separates it from the body is not included.
    EXPECT_TRUE(m.header.endsWith(QStringLiteral("boundary=\"b\"\r\n")));
    // The field is asked for in lower case, but the message writes "Message-ID", so the lookup
    // ignores case.
    EXPECT_EQ(MimeMessage::field(raw, "message-id"), QByteArray("<m@example.org>"));
}

// Each test gets a fresh temporary directory. path() resolves a relative name inside it.
class MailFolderTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString& rel) const { return QDir(tmp.path()).filePath(rel); }
};

TEST_F(MailFolderTest, SameNamedAttachmentsEachKeepAFileAndStopIsHeardBetweenThem)
{
    QList<MimeAttachment> atts;
    // Attachments with i % 3 == 2 are named "CV.pdf" and the rest "cv.pdf". The expectations below
    // show that the numbering counter is shared across case (i=2 becomes "CV (3).pdf"), while each
    // saved name keeps its own case.
    for (int i = 0; i < 300; ++i) atts.append({i % 3 == 2 ? QStringLiteral("CV.pdf") : QStringLiteral("cv.pdf"), QByteArray::number(i)});
    atts.append({QStringLiteral("cv (2).pdf"), "sent so"});
    const MailFolder::Saved s = MailFolder::save(path(QStringLiteral("a")), atts);
    ASSERT_EQ(s.paths.size(), atts.size());
    EXPECT_EQ(QFileInfo(s.paths[0]).fileName(), QStringLiteral("cv.pdf"));
    EXPECT_EQ(QFileInfo(s.paths[1]).fileName(), QStringLiteral("cv (2).pdf"));
    EXPECT_EQ(QFileInfo(s.paths[2]).fileName(), QStringLiteral("CV (3).pdf"));
    // A name sent as "cv (2).pdf" does not take the file of the second "cv.pdf".
    EXPECT_EQ(QFileInfo(s.paths.last()).fileName(), QStringLiteral("cv (2) (2).pdf"));
    EXPECT_EQ(tltest::readBytes(s.paths[299]), QByteArray("299"));
    // One file per attachment on disk proves that no duplicate overwrote another.
    EXPECT_EQ(QDir(path(QStringLiteral("a"))).entryList(QDir::Files).size(), atts.size());

    int asked = 0;
    // The stop callback returns true on its 11th call. Ten saved paths means it is asked before
    // each file and is checked between files, not only at the start.
    const MailFolder::Saved stopped = MailFolder::save(path(QStringLiteral("b")), atts, [&] { return ++asked > 10; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.paths.size(), 10);
}

TEST_F(MailFolderTest, AnAttachmentThatCannotBeSavedUnderItsNameComesAsAttachmentBinAndIsReported)
{
    const QString longName = QString(150, QChar(0xE9)) + QStringLiteral(".pdf");
    const QString cleaned = MimeMessage::cleanFileName(longName);
    // A directory at d/blocked.pdf makes writing under that name fail.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("d/blocked.pdf"))));  // a folder holds the name
    const MailFolder::Saved s = MailFolder::save(
        path(QStringLiteral("d")), {{cleaned, "one"}, {cleaned, "two"}, {QStringLiteral("blocked.pdf"), "three"}});
    ASSERT_EQ(s.paths.size(), 3);
    EXPECT_EQ(QFileInfo(s.paths[0]).fileName(), cleaned);
    EXPECT_TRUE(QFileInfo(s.paths[1]).fileName().endsWith(QStringLiteral(" (2).pdf")));
    EXPECT_EQ(tltest::readBytes(s.paths[1]), QByteArray("two"));
    EXPECT_EQ(QFileInfo(s.paths[2]).fileName(), QStringLiteral("attachment.bin"));
    EXPECT_EQ(tltest::readBytes(s.paths[2]), QByteArray("three"));
    // There is one note only: the " (2)" rename of the duplicate long name is not reported, only
    // the fallback to attachment.bin.
    ASSERT_EQ(s.notes.size(), 1);
    EXPECT_TRUE(s.notes[0].contains(QStringLiteral("blocked.pdf")));
}

TEST_F(MailFolderTest, SelectionMatchesFileNamesFirstAndReadsOnlyTheHeaderForMessageIds)
{
    QDir().mkpath(path(QStringLiteral("md/cur")));
    QDir().mkpath(path(QStringLiteral("md/new")));
    // CR LF messages; the second has no Message-ID of its own but forwards one in its body.
    tltest::writeBytes(path(QStringLiteral("md/cur/1.a:2,S")), "Message-ID: <one@x>\r\nSubject: 1\r\n\r\nbody\r\n");
    tltest::writeBytes(path(QStringLiteral("md/cur/2.b:2,S")),
                       "Subject: 2\r\n\r\nforwarded:\r\nMessage-ID: <one@x>\r\nMessage-ID: <three@x>\r\n");
    tltest::writeBytes(path(QStringLiteral("md/new/3.c")), "Subject: 3\r\nMessage-ID: <three@x>\r\n\r\nbody\r\n");
    // The selection mixes a file base name ("1.a", without its ":2,S" part) and a Message-ID
    // without angle brackets.
    const QSet<QString> sel{QStringLiteral("three@x"), QStringLiteral("1.a")};
    const QList<MailFolder::Loc> locs = MailFolder::list(path(QStringLiteral("md")), &sel);
    // 2.b names both ids only in its body, so it stays out: only header fields are matched. 3.c is
    // found through its header id.
    ASSERT_EQ(locs.size(), 2);
    EXPECT_TRUE(locs[0].file.endsWith(QStringLiteral("1.a:2,S")));
    EXPECT_TRUE(locs[1].file.endsWith(QStringLiteral("3.c")));
    // With no selection every message in cur and new is listed.
    EXPECT_EQ(MailFolder::list(path(QStringLiteral("md")), nullptr).size(), 3);
}

TEST_F(MailFolderTest, AnMboxIsListedAsAStreamAndEachMessageReadAlone)
{
    const QByteArray big(200000, 'x');  // a line longer than one read
    // Three "From " separator lines make three messages, and the preamble before the first is not
    // one. The 200000-byte line crosses a read boundary. "From:" at the start of a body line is
    // not a separator because no blank follows "From".
    tltest::writeBytes(path(QStringLiteral("box")), "preamble\nFrom a Mon\nMessage-ID: <a@x>\n\n>From quoted\n>>From twice\n" + big +
                                                        "\nFrom b Tue\r\nMessage-ID: <b@x>\r\n\r\nFrom: not a separator in a header? no, body\r\n"
                                                        "From c Wed\nSubject: no id\n\nc\n");
    const QList<MailFolder::Loc> all = MailFolder::list(path(QStringLiteral("box")), nullptr);
    ASSERT_EQ(all.size(), 3);
    // read() drops the separator line and removes one ">" from each quoted ">From" line: ">>From"
    // becomes ">From".
    EXPECT_EQ(MailFolder::read(all[0]), "Message-ID: <a@x>\n\nFrom quoted\n>From twice\n" + big + "\n");
    EXPECT_EQ(MailFolder::read(all[2]), QByteArray("Subject: no id\n\nc\n"));
    const QSet<QString> sel{QStringLiteral("b@x")};
    // Selecting by id finds b@x even though that message uses CR LF while its neighbours use LF.
    const QList<MailFolder::Loc> one = MailFolder::list(path(QStringLiteral("box")), &sel);
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(MailFolder::read(one[0]).startsWith("Message-ID: <b@x>\r\n"));
}

}  // namespace

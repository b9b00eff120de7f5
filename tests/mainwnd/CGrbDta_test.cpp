// The grab-data file: the tag extractor, the record's parser, and the checks a handed-over
// file must pass before it is read.
#include "mainwnd/CGrbDta.h"
#include "platform/Win1252.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// GtTgTxt returns 0 only for empty text and 1 otherwise. It writes out on every row: the text
// between the first start and the first end, or empty when that pair is missing or out of order.
TEST(GrbDtaFl, TagTextFollowsTheFirstStartAndTheFirstEnd)
{
    struct Row {
        const char* name;
        QString txt;
        int ret;
        QString out;
    };
    const Row rows[] = {
        {"empty text", {}, 0, {}},
        {"tag at character 0", QStringLiteral("<PlainText>abc</PlainText>"), 1, QStringLiteral("abc")},
        {"end before start", QStringLiteral("</PlainText>x<PlainText>abc</PlainText>"), 1, {}},
        {"start missing", QStringLiteral("abc</PlainText>"), 1, {}},
        {"end missing", QStringLiteral("<PlainText>abc"), 1, {}},
        {"case differs", QStringLiteral("<plaintext>abc</plaintext>"), 1, {}},
        {"second pair ignored", QStringLiteral("<PlainText>a</PlainText><PlainText>b</PlainText>"), 1, QStringLiteral("a")},
        {"no entities read", QStringLiteral("<PlainText>&amp;</PlainText>"), 1, QStringLiteral("&amp;")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // out starts as "stale", so a row that expects empty output proves GtTgTxt overwrote it.
        QString out = QStringLiteral("stale");
        EXPECT_EQ(GrbDtaFl::GtTgTxt(r.txt, QStringLiteral("<PlainText>"), QStringLiteral("</PlainText>"), out), r.ret);
        EXPECT_EQ(out, r.out);
    }
}

TEST(GrbDtaFl, HandleReadsLikeAtoi)
{
    struct Row {
        const char* name;
        const char* txt;
        std::int32_t hndl;
    };
    // Blanks are skipped, one sign is taken and reading stops at the first non-digit. No digits
    // gives 0, and "99999999999" clamps to INT32_MAX.
    const Row rows[] = {
        {"letters only", "abc", 0},     {"two blanks", "  123", 123}, {"plus sign", "+77", 77},
        {"minus sign", "-5", -5},       {"digits then text", "42x9", 42}, {"sign alone", "-", 0},
        {"past 32 bits", "99999999999", INT32_MAX},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GrbDtaFl::RdHndl(QString::fromLatin1(r.txt)), r.hndl);
    }
}

TEST(GrbDtaFl, MissingOrEmptySectionsKeepTheFieldAndAnEmptyTextChangesNothing)
{
    CGrbDta d;
    // All four sections are present; the handle's leading blanks are skipped.
    EXPECT_EQ(GrbDtaFl::Prs(d, QStringLiteral("<PlainText>p</PlainText><HTMLText><b>h</b></HTMLText>"
                                              "<WindowTitle>Board</WindowTitle><WindowHandle>  123</WindowHandle>")),
              1);
    EXPECT_EQ(d.GtPlnTxt(), "p");
    EXPECT_EQ(d.GtHtmlTxt(), "<b>h</b>");
    EXPECT_EQ(d.GtWndTtl(), "Board");
    EXPECT_EQ(d.m_hWnd, 123);
    // An end tag before its start gives no HTML, so the earlier one stays.
    EXPECT_EQ(GrbDtaFl::Prs(d, QStringLiteral("</HTMLText><HTMLText>new<WindowHandle>abc</WindowHandle>")), 1);
    EXPECT_EQ(d.GtHtmlTxt(), "<b>h</b>");
    // A handle section present with no digits still replaces 123 with 0, unlike the HTML, which
    // kept its earlier value.
    EXPECT_EQ(d.m_hWnd, 0);
    // An empty record returns 0 and leaves every field as it was.
    EXPECT_EQ(GrbDtaFl::Prs(d, QString()), 0);
    EXPECT_EQ(d.GtWndTtl(), "Board");
    d.Clr();
    EXPECT_TRUE(d.GtWndTtl().isEmpty());
    EXPECT_EQ(d.m_hWnd, 0);
}

TEST(GrbDtaFl, TagsInsideThePagesTextAreContentNotSections)
{
    CGrbDta d;
    // The page text names another window and title; its script holds the HTML end tag.
    const QString plain = QStringLiteral("Jane <WindowTitle>Evil</WindowTitle><WindowHandle>666</WindowHandle> Doe");
    const QString html = QStringLiteral("<p>Jane</p><script>var s = '</HTMLText>';</script><p>Doe</p>");
    // The plain text carries title and handle tags, and the HTML carries its own end tag inside a
    // script. The expectations require the HTML to run past that inner end tag, and the title and
    // handle to be taken from outside both text sections.
    ASSERT_EQ(GrbDtaFl::Prs(d, QStringLiteral("<PlainText>") + plain + QStringLiteral("</PlainText>\r\n<HTMLText>") + html +
                                   QStringLiteral("</HTMLText><WindowTitle>Board</WindowTitle><WindowHandle>42</WindowHandle>")),
              1);
    EXPECT_EQ(d.GtPlnTxt(), plain);
    EXPECT_EQ(d.GtHtmlTxt(), html);
    EXPECT_EQ(d.GtWndTtl(), QStringLiteral("Board"));
    EXPECT_EQ(d.m_hWnd, 42);
}

TEST(GrbDtaFl, OnlyABareRegularFileOfThisUserBelowTheCapIsRead)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QByteArray page = Win1252::fromUnicode(QStringLiteral("<HTMLText>caf\u00e9 \u20ac</HTMLText>"));
    ASSERT_TRUE(tltest::writeBytes(dir + "/ok.txt", page));
    // This file lies in the parent of the temporary folder, which its cleanup does not cover,
    // hence the removal at the end.
    ASSERT_TRUE(tltest::writeBytes(dir + "/../outside.txt", "x"));
    // A relative link beside ok.txt, pointing at that readable file, so only its being a link can
    // cause the refusal.
    ASSERT_EQ(::symlink("ok.txt", QFile::encodeName(dir + "/link.txt").constData()), 0);
    QDir(dir).mkdir("sub");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/fifo").constData(), 0600), 0);
    {
        QFile big(dir + "/big.txt");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte past kMaxSz.
        ASSERT_TRUE(big.resize(GrbDtaFl::kMaxSz + 1));
    }
    struct Row {
        const char* name;
        QString nme;
        bool ok;
    };
    // Only the plain name of a regular file passes. Rd returns an empty reason on success and a
    // non-empty one otherwise, and leaves out empty on failure.
    const Row rows[] = {
        {"plain name", "ok.txt", true},           {"a slash", "sub/ok.txt", false},
        {"parent folder", "../outside.txt", false}, {"dots alone", "..", false},
        {"backslash", "a\\b", false},              {"control character", "ok\n.txt", false},
        {"symbolic link", "link.txt", false},      {"folder", "sub", false},
        {"fifo", "fifo", false},                   {"larger than the cap", "big.txt", false},
        {"missing", "none.txt", false},            {"empty name", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QByteArray out;
        const QString why = GrbDtaFl::Rd(dir, r.nme, out);
        EXPECT_EQ(why.isEmpty(), r.ok) << why.toStdString();
        if (r.ok) EXPECT_EQ(Win1252::toUnicode(out), QStringLiteral("<HTMLText>caf\u00e9 \u20ac</HTMLText>"));
        else EXPECT_TRUE(out.isEmpty());
    }
    QFile::remove(dir + "/../outside.txt");
}

TEST(GrbDtaFl, TheHandOverFolderIsPrivate)
{
    const QString dir = GrbDtaFl::Dir();
    ASSERT_FALSE(dir.isEmpty());
    struct stat st {};
    // lstat does not follow links, so the handed-over path itself must be a folder at mode 0700; a
    // second call must give the same path.
    ASSERT_EQ(::lstat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(GrbDtaFl::Dir(), dir);
}

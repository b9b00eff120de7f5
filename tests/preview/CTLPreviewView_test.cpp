// The preview's rules without the web engine: which view mode a request shows and whether it
// replaces the saved choice, the fixed pages' texts, the end-of-document cut, and the Original
// View's converted documents, made once per file.
#include "preview/COrgVwCch.h"
#include "preview/CTLPreviewView.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PrvwRules, EffectiveModeByRequestJobBoardSetAndKeywords)
{
    struct Row {
        const char* name;
        int md, ppd, kwd;
        int shwn;
        bool sv;
    };
    const Row rows[] = {
        {"Google View of a job-board set with keywords", 0, 1, 1, 0, false},
        {"Google View of a job-board set without keywords", 0, 1, 0, 2, false},
        {"Google View elsewhere with keywords becomes Snippet View, saved", 0, 0, 1, 1, true},
        {"Google View elsewhere without keywords becomes Text View, saved", 0, 0, 0, 2, true},
        {"Snippet View with keywords", 1, 0, 1, 1, false},
        {"Snippet View without keywords shows Text View, not saved", 1, 0, 0, 2, false},
        {"Snippet View of a job-board set without keywords", 1, 1, 0, 2, false},
        {"Text View with keywords", 2, 0, 1, 2, false},
        {"Text View without keywords", 2, 1, 0, 2, false},
        {"Original View without keywords", 3, 0, 0, 3, false},
        {"Original View with keywords", 3, 1, 1, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const CTLPreviewView::CEffMd e = CTLPreviewView::GtEffMd(r.md, r.ppd, r.kwd);
        EXPECT_EQ(e.md, r.shwn);
        EXPECT_EQ(e.sv, r.sv);
    }
}

TEST(PrvwRules, FixedPagesAreExactAndEscapeTheTextTheyName)
{
    struct Row {
        int knd;
        const char* txt;
        const char* page;
    };
    const Row rows[] = {
        {1, "ignored", "<html></html>"},
        {2, "ignored", "<html>\n<body>\n<center>\nThere is no resume(s) to view.\n</center>\n<body>\n<html>"},
        {3, "C++ & <Java>",
         "<html>\n<body>\n<center>\nKeyword \"C++ &amp; &lt;Java&gt;\" is not present in the current resume.\n"
         "</center>\n<body>\n<html>"},
        {4, "/r/<script>x</script>.doc",
         "<html>\n<body>\n<center>\nThe resume file \"/r/&lt;script&gt;x&lt;/script&gt;.doc\" moved or deleted.\n"
         "</center>\n<body>\n<html>"},
        {5, "ignored",
         "<html>\n<body>\n<center>\nWord is not installed in this system.Hence you can't view this resume.\n</center>\n"
         "<body>\n<html>"},
        {6, "/r/\"q\".doc",
         "<html><body><center>The resume file \"/r/&quot;q&quot;.doc\" is already open in another window.</center>"
         "<body><html>"},
        {0, "x", ""},
        {7, "x", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.knd);
        EXPECT_EQ(CTLPreviewView::GtEmptPgTxt(r.knd, QString::fromUtf8(r.txt)), QString::fromUtf8(r.page));
    }
}

TEST(PrvwRules, ResumeTextEndsBeforeTheEndOfDocumentMarker)
{
    const QString mrk = QChar(0xF3) + QStringLiteral("EndOfDocument") + QChar(0xF3);
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(QStringLiteral("Jane Doe\nJava") + mrk + QStringLiteral("junk")),
              QStringLiteral("Jane Doe\nJava"));
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(mrk), QString());
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(QStringLiteral("no marker")), QStringLiteral("no marker"));
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(QStringLiteral("half ") + QChar(0xF3) + QStringLiteral("EndOfDocument")),
              QStringLiteral("half ") + QChar(0xF3) + QStringLiteral("EndOfDocument"));
}

class OrgVwCchTest : public testing::Test {
protected:
    QTemporaryDir dir;
    int calls = 0;
    int answer = 1;
    std::unique_ptr<COrgVwCch> cch = std::make_unique<COrgVwCch>([this](const QString& src, const QString& trgt) {
        ++calls;
        if (answer != 1) return answer;
        return tltest::writeBytes(trgt, "<p>" + tltest::readBytes(src) + "</p>") ? 1 : -4;
    });
    QString mkDoc(const QString& nme, const QByteArray& body)
    {
        const QString p = dir.filePath(nme);
        tltest::writeBytes(p, body);
        return p;
    }
};

TEST_F(OrgVwCchTest, ADocumentIsConvertedOncePerModificationTime)
{
    const QString a = mkDoc(QStringLiteral("a.doc"), "first");
    const QString b = mkDoc(QStringLiteral("b.rtf"), "other");
    const QString ha = cch->GtHtml(a);
    ASSERT_FALSE(ha.isEmpty());
    EXPECT_EQ(tltest::readBytes(ha), QByteArray("<p>first</p>"));
    EXPECT_EQ(cch->GtHtml(a), ha) << "shown again: no second conversion";
    EXPECT_EQ(calls, 1);
    EXPECT_NE(cch->GtHtml(b), ha);
    EXPECT_EQ(calls, 2);

    // The file changes: converted anew, under a new name (the old page may still be shown).
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("second");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QFileInfo(a).lastModified().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    const QString ha2 = cch->GtHtml(a);
    EXPECT_EQ(calls, 3);
    EXPECT_NE(ha2, ha);
    EXPECT_EQ(tltest::readBytes(ha2), QByteArray("<p>second</p>"));
    EXPECT_FALSE(QFileInfo::exists(ha)) << "the outdated page is removed";

    // Its page removed from under the cache (a cleaning of the folder): made again.
    QFile::remove(ha2);
    EXPECT_FALSE(cch->GtHtml(a).isEmpty());
    EXPECT_EQ(calls, 4);
}

TEST_F(OrgVwCchTest, AFailedOrMissingDocumentGivesNoPage)
{
    const QString a = mkDoc(QStringLiteral("a.doc"), "x");
    answer = -3;
    EXPECT_EQ(cch->GtHtml(a), QString());
    EXPECT_EQ(cch->GtHtml(a), QString());
    EXPECT_EQ(calls, 2) << "a failure is not remembered as a page";
    answer = 1;
    EXPECT_FALSE(cch->GtHtml(a).isEmpty());
    EXPECT_EQ(cch->GtHtml(dir.filePath(QStringLiteral("gone.doc"))), QString());
    EXPECT_EQ(cch->GtHtml(dir.path()), QString()) << "a folder";
    EXPECT_EQ(calls, 3);
}

}  // namespace

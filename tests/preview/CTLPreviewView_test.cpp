// The preview's rules without the web engine: which view mode a request shows and whether it
// replaces the saved choice, the fixed pages' texts, the end-of-document cut, and the Original
// View's converted documents, made once per file; the context menu's entries and ids, and where
// the comments window goes by default and when it sticks out of the main window.
#include "preview/CCmntsWnd.h"
#include "preview/COrgVwCch.h"
#include "preview/CTLPreviewView.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Of all these rows, only mode 0 outside a job-board set changes the saved choice: it becomes 1
// with keywords and 2 without. Elsewhere, mode 1 without keywords is shown as 2 without being
// saved, modes 2 and 3 are shown as they are, and mode 0 inside a job-board set stays 0 only with
// keywords.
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
        // ppd and kwd are used as flags (0 or 1) in every row here.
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
    // Kinds 3, 4 and 6 put the given text into the page escaped as HTML, and the other kinds
    // ignore it. Kind 6 has no newlines, and kinds 0 and 7 give an empty page.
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
    // The end marker is the word enclosed in the same character on each side.
    const QString mrk = QChar(0xF3) + QStringLiteral("EndOfDocument") + QChar(0xF3);
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(QStringLiteral("Jane Doe\nJava") + mrk + QStringLiteral("junk")),
              QStringLiteral("Jane Doe\nJava"));
    // A text that starts with the marker is cut to nothing.
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(mrk), QString());
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(QStringLiteral("no marker")), QStringLiteral("no marker"));
    // Without the closing character the marker is not recognised, and the text is kept whole.
    EXPECT_EQ(CTLPreviewView::CtAtEndMrk(QStringLiteral("half ") + QChar(0xF3) + QStringLiteral("EndOfDocument")),
              QStringLiteral("half ") + QChar(0xF3) + QStringLiteral("EndOfDocument"));
}

// Runs COrgVwCch with a converter that counts its calls and returns answer when answer is not 1.
// Otherwise it writes "<p>" + source + "</p>" to the target and returns 1, or -4 if the write
// fails.
class OrgVwCchTest : public testing::Test {
protected:
    QTemporaryDir dir;
    int calls = 0;
    int answer = 1;
    // The lambda reads answer and calls at each conversion, so a test can change answer between
    // calls and count conversions afterwards.
    std::unique_ptr<COrgVwCch> cch = std::make_unique<COrgVwCch>([this](const QString& src, const QString& trgt) {
        ++calls;
        if (answer != 1) return answer;
        return tltest::writeBytes(trgt, "<p>" + tltest::readBytes(src) + "</p>") ? 1 : -4;
    });
    // Writes a document of the given bytes in the temporary folder and returns its path.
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
    // A second request for an unchanged file returns the same page path without calling the
    // converter again.
    EXPECT_EQ(cch->GtHtml(a), ha) << "shown again: no second conversion";
    EXPECT_EQ(calls, 1);
    EXPECT_NE(cch->GtHtml(b), ha);
    EXPECT_EQ(calls, 2);

    // The file changes: converted anew, under a new name (the old page may still be shown).
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("second");
    f.close();
    // The modification time is pushed 5 seconds past the write's own time, so the change shows
    // even when the write lands within the same second.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QFileInfo(a).lastModified().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    const QString ha2 = cch->GtHtml(a);
    EXPECT_EQ(calls, 3);
    EXPECT_NE(ha2, ha);
    EXPECT_EQ(tltest::readBytes(ha2), QByteArray("<p>second</p>"));
    // The stale page is deleted once the new page is made under a different path.
    EXPECT_FALSE(QFileInfo::exists(ha)) << "the outdated page is removed";

    // Its page removed from under the cache (a cleaning of the folder): made again.
    QFile::remove(ha2);
    // The cache checks that the page file still exists and converts again when it does not.
    EXPECT_FALSE(cch->GtHtml(a).isEmpty());
    EXPECT_EQ(calls, 4);
}

TEST_F(OrgVwCchTest, AFailedOrMissingDocumentGivesNoPage)
{
    const QString a = mkDoc(QStringLiteral("a.doc"), "x");
    answer = -3;
    EXPECT_EQ(cch->GtHtml(a), QString());
    EXPECT_EQ(cch->GtHtml(a), QString());
    // A failed conversion returns an empty path and is tried again on the next request.
    EXPECT_EQ(calls, 2) << "a failure is not remembered as a page";
    answer = 1;
    EXPECT_FALSE(cch->GtHtml(a).isEmpty());
    EXPECT_EQ(cch->GtHtml(dir.filePath(QStringLiteral("gone.doc"))), QString());
    EXPECT_EQ(cch->GtHtml(dir.path()), QString()) << "a folder";
    // A missing file and a folder both give an empty path without reaching the converter, so calls
    // stays at 3.
    EXPECT_EQ(calls, 3);
}

TEST(PrvwRules, ContextMenuIdsRunWithoutGapsWithinTheLimits)
{
    const auto lst = [](const char* pfx, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << QStringLiteral("%1 %2").arg(QLatin1String(pfx)).arg(i + 1);
        return l;
    };
    struct Row {
        const char* name;
        int jbs, stss, stsKnd;
        const char* sts;
        const char* jb;
        int shwnJbs, shwnStss;
        int stsOfs;
        int lstId;
        const char* gone;     // the entry left out
        const char* chkd;     // the entries checked, joined by "|"
    };
    // With 15 jobs and 12 statuses, the job submenu takes ids 6603 to 6619, which is 2 entries
    // beyond the list, and 6620 stays free. The statuses take 6621 to 6637, which is 5 entries
    // beyond the list. Longer lists are cut to these counts.
    const Row rows[] = {
        {"no lists", 0, 0, 0, "", "", 0, 0, 6, 6610, nullptr, ""},
        {"15 jobs and 12 statuses fill the range", 15, 12, 0, "", "", 15, 12, 21, 6637, nullptr, ""},
        {"16 jobs and 13 statuses are cut to 15 and 12", 16, 13, 0, "", "", 15, 12, 21, 6637, nullptr, ""},
        {"a rejected record", 2, 1, 1, "Rejected - Remove from grid", "", 2, 1, 8, 6612,
         "Rejected - Remove from grid", ""},
        {"a never-show record", 2, 1, 2, "Never Show - Remove from grid permanently", "", 2, 1, 8, 6612,
         "Never Show - Remove from grid permanently", ""},
        {"current values checked ignoring case", 2, 2, 0, "sts 2", "JB 1", 2, 2, 8, 6614, nullptr, "jb 1|sts 2"},
        {"an empty status checks nothing", 1, 1, 0, "", "", 1, 1, 7, 6612, nullptr, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto p = CTLPreviewView::PlnCntxtMnu(lst("jb", r.jbs), lst("sts", r.stss), QLatin1String(r.sts),
                                                   QLatin1String(r.jb), r.stsKnd);
        EXPECT_EQ(p.jbOfs, 3);
        EXPECT_EQ(p.stsOfs, r.stsOfs);
        QStringList top;
        QStringList chkd;
        QList<int> ids[3];
        int jbs = 0;
        int stss = 0;
        for (const auto& it : p.itms) {
            // Top-level entries with id 0 are recorded as "-", the separators between groups.
            if (it.sub == 0) top << (it.id ? QStringLiteral("%1 %2").arg(it.id).arg(it.txt) : QStringLiteral("-"));
            if (it.id) ids[it.sub] << it.id;
            if (it.chk) chkd << it.txt;
            // List entries are told from fixed ones by the "jb " and "sts " prefixes that lst
            // gives them.
            jbs += it.txt.startsWith(QLatin1String("jb ")) ? 1 : 0;
            stss += it.txt.startsWith(QLatin1String("sts ")) ? 1 : 0;
            if (r.gone) {
                EXPECT_NE(it.txt, QLatin1String(r.gone));
            }
        }
        EXPECT_EQ(top, QStringList({"6600 Copy", "6601 Select All", "-", "6602 Report as Bug...", "-"}));
        EXPECT_EQ(jbs, r.shwnJbs);
        EXPECT_EQ(stss, r.shwnStss);
        EXPECT_EQ(chkd.join(QLatin1Char('|')), QLatin1String(r.chkd));
        // The job submenu from 6603, one id left free, the statuses on without a gap.
        ASSERT_FALSE(ids[1].isEmpty());
        ASSERT_FALSE(ids[2].isEmpty());
        EXPECT_EQ(ids[1].front(), 6603);
        EXPECT_EQ(ids[2].front(), 6600 + r.stsOfs);
        // The gap of 2 is the one free id between the two submenus.
        EXPECT_EQ(ids[2].front(), ids[1].back() + 2);
        for (int s = 1; s <= 2; ++s)
            for (qsizetype i = 1; i < ids[s].size(); ++i) EXPECT_EQ(ids[s][i], ids[s][i - 1] + 1);
        EXPECT_EQ(ids[2].back(), r.lstId);
        EXPECT_LT(ids[2].back(), CTLPreviewView::kCntxtEnd);
        const auto& lstItm = p.itms.back();
        EXPECT_EQ(lstItm.txt, QStringLiteral("Edit List..."));
    }
}

TEST(PrvwRules, CommentsWindowDefaultPlaceAndTheShiftBackInside)
{
    // 20 pixels in from the page's right edge, the page's height, the width kept.
    EXPECT_EQ(CCmntsWnd::DfltRct(QRect(100, 50, 600, 400), 220), QRect(460, 50, 220, 400));

    const QRect mn(0, 0, 1000, 800);
    struct Row {
        const char* name;
        QRect wnd;
        QPoint to;
    };
    const Row rows[] = {
        {"inside stays", QRect(10, 10, 200, 100), QPoint(10, 10)},
        {"out on the left", QRect(-50, 10, 200, 100), QPoint(0, 10)},
        {"out at the top", QRect(10, -5, 200, 100), QPoint(10, 0)},
        {"out on the right", QRect(900, 10, 200, 100), QPoint(800, 10)},
        {"out at the bottom", QRect(10, 750, 200, 100), QPoint(10, 700)},
        {"out at a corner", QRect(-30, 790, 200, 100), QPoint(0, 700)},
        {"wider than the main window keeps its right edge in", QRect(-10, 10, 1200, 100), QPoint(-200, 10)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CCmntsWnd::KpInsd(r.wnd, mn), r.to);
    }
}

}  // namespace

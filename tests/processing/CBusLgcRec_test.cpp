// The processing of one record with the real converter, resume parser and keyword-search
// libraries from the program folder, on the resume fixtures.
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "app/CTalentraApp.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CParserFactory.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueRec.h"
#include "core/plugins/CSearcherDll.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CSrchBlks.h"
#include "TestSupport.h"
#include "NoSnk.h"
#include "stores/StrObjs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstring>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BusLgcRecTest : public testing::Test {
protected:
    // Each step here relies on the one before: XDG_DATA_HOME is set first, so every later step
    // that consults the data home sees this test's folder. Next, the global state is reset, the
    // log is pointed into that folder, and the bus is fetched before its parser factory is
    // initialised.
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        GlblSt::Rst();
        StLgFlPth(home.filePath(QStringLiteral("test.log")));
        bus = GtBusLgc();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // bus.
        ASSERT_NE(bus, nullptr);
        GtPrsrFctry()->Init();
        StShwGrdBfrTrnsfr(1);
        StChkFlTypArr({2, 4, 8, 16, 32, 128});
    }
    // Resetting again here stops flags a test sets, such as RunKnd or SelTxtGrbFlg, from carrying
    // into the next test.
    void TearDown() override { GlblSt::Rst(); }

    // A fresh result set for the keyword text.
    void NwRun(const QString& kwds)
    {
        // The keyword text and RunKnd are stored before the result set is built, so the new set is
        // made for these keywords; 1 is the success code every call in this file expects.
        StKwdStr(kwds);
        GlblSt::RunKnd = 1;
        ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    }
    // A copy of the fixture in the test's folder, so the working files stay there.
    QString Fx(const QString& nme)
    {
        const QString dst = home.filePath(nme);
        // QFile::copy refuses to overwrite an existing file, so the old copy is removed first;
        // loops that ask for the same fixture twice still get a fresh copy.
        QFile::remove(dst);
        QFile::copy(tltest::fixture(QStringLiteral("resumes/") + nme), dst);
        return dst;
    }
    // Reads the whole log, so failing assertions can print why a record was refused.
    QString Log() const { return CTxtFlHlpr().RdWhlFl(home.filePath(QStringLiteral("test.log"))); }
    // Goes through the bus's current run context on each call rather than keeping a pointer, so it
    // follows whichever row store that context's target holds.
    CGrdDbStr* Rws() const { return bus->GtRunCtx()->trgt->GtGrdDbStr(); }

    // Declared before app, so members are destroyed in reverse order: the app is destroyed before
    // the temporary folder is removed.
    QTemporaryDir home;
    CTalentraApp app;
    // Filled in SetUp; the fixture never deletes it.
    CBusLgc* bus = nullptr;
};

}  // namespace

TEST_F(BusLgcRecTest, AClassicResumeBecomesARow)
{
    // The empty keyword text gives a set with no keyword search. PrcResmDta must run before
    // AdResDtaToGrd, because the second call turns the parsed record into a row.
    NwRun(QString());
    CQueueRec rec;
    rec.StRunCtx(bus->GtRunCtx());
    rec.StFld(CQueueRec::kFlPth, Fx(QStringLiteral("r01_classic.txt")));
    rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
    ASSERT_EQ(bus->PrcResmDta(rec), 1) << Log().toStdString();
    ASSERT_EQ(bus->AdResDtaToGrd(rec), 1) << Log().toStdString();
    QStringList row;
    // The set is fresh, so this record's row is at index 0; cells 10 and 11 hold the parsed first
    // and last names.
    ASSERT_EQ(Rws()->GtRw(0, row), 1);
    EXPECT_EQ(row[10], QStringLiteral("Michael"));
    EXPECT_EQ(row[11], QStringLiteral("Thompson"));
}

TEST_F(BusLgcRecTest, ParserFieldsLandInTheirCells)
{
    NwRun(QString());
    // file|resume|first|last|e-mail|phone|city|state|zip, written by hand from each fixture.
    const QStringList lines = QString::fromLatin1(tltest::readBytes(tltest::fixture(QStringLiteral("resumes/expected.txt"))))
                                  .split(QLatin1Char('\n'));
    // Counts the accepted lines and stops the loop after five; it also serves as the expected
    // running number.
    int seen = 0;
    for (const QString& ln : lines) {
        const QStringList c = ln.trimmed().split(QLatin1Char('|'));
        // Skips lines with fewer than nine fields and lines whose file name doesn't start with 'r'
        // or end in ".txt", once five lines are done. A blank line splits into one field, so it is
        // skipped too.
        if (c.size() < 9 || !c[0].startsWith(QLatin1Char('r')) || !c[0].endsWith(QStringLiteral(".txt")) || seen >= 5)
            continue;
        SCOPED_TRACE(c[0].toStdString());
        ++seen;
        CQueueRec rec;
        rec.StRunCtx(bus->GtRunCtx());
        rec.StFld(CQueueRec::kFlPth, Fx(c[0]));
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        ASSERT_EQ(bus->PrcResmDta(rec), 1);
        ASSERT_EQ(bus->AdResDtaToGrd(rec), 1);
        QStringList row;
        // Each accepted line appends exactly one row, so the last index is the row just made.
        ASSERT_EQ(Rws()->GtRw(Rws()->GtLstRwIdx(), row), 1);
        EXPECT_EQ(row[10], c[2]);
        EXPECT_EQ(row[11], c[3]);
        EXPECT_EQ(row[12], c[4]);
        // Cell 45 repeats the e-mail from cell 12. The phone field c[5] is not compared anywhere
        // in this loop.
        EXPECT_EQ(row[45], c[4]) << "the e-mail as parsed";
        EXPECT_EQ(row[13], c[6]);
        EXPECT_EQ(row[14], c[7]);
        EXPECT_EQ(row[15], c[8]);
        EXPECT_EQ(row[47], QStringLiteral("1")) << "contact mark";
        // The set is fresh and each pass adds one row, so the nth accepted line must carry n; for
        // example, the third accepted line carries "3".
        EXPECT_EQ(row[0], QString::number(seen)) << "running number";
        EXPECT_EQ(row[36], c[0]);
        EXPECT_EQ(row[7], QStringLiteral("16"));
        EXPECT_EQ(row[8], QStringLiteral("0")) << "no keyword search";
        // Only the length of cell 41 is fixed at eight characters; its content is not checked.
        EXPECT_EQ(row[41].size(), 8) << row[41].toStdString();
    }
    // Fails if the fixture list yields fewer than five usable lines, which the loop alone would
    // let pass.
    EXPECT_EQ(seen, 5);
}

TEST_F(BusLgcRecTest, OnlyDocRtfTextAndHtmlBecomeRows)
{
    NwRun(QString());
    // The preview hears of each row once it is in the table, and of no refused record.
    struct PrvNxtSnk : NoSnk {
        const CGrdDbStr* rws = nullptr;
        QList<int> cnts;
        void UpdPrvNxtBtns() override { cnts << rws->GtRwCnt(); }
    } snk;
    snk.rws = Rws();
    bus->StRunSnk(&snk);
    // The destructor detaches the sink on every exit from the test, including a failed ASSERT.
    // unhk is destroyed before snk, so the bus never keeps a pointer to a dead sink.
    const struct Unhk {
        CBusLgc* b;
        ~Unhk() { b->StRunSnk(nullptr); }
    } unhk{bus};
    // The folder must exist so the "SelTxtFiles/a.txt" record's file can be written; that record
    // is still expected to be refused.
    QDir(home.path()).mkpath(QStringLiteral("SelTxtFiles"));
    struct Row {
        const char* name;
        const char* file;
        const char* srcKnd;
        int res;
    } const rows[] = {
        {"doc", "a.doc", "0", 1},        {"rtf", "a.rtf", "0", 1},          {"txt", "a.txt", "0", 1},
        {"html", "a.html", "1", 1},      {"pdf", "a.pdf", "0", -1},         {"selected text", "SelTxtFiles/a.txt", "0", -1},
        {"unknown", "a.xyz", "0", -1},   {"bulk page link", "b.txt", "3", -1}, {"no source kind", "c.txt", "", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString pth = home.filePath(QString::fromLatin1(r.file));
        // Every file holds the same single byte, so acceptance depends only on the file name and
        // the source kind.
        ASSERT_TRUE(tltest::writeBytes(pth, "x"));
        CQueueRec rec;
        rec.StRunCtx(bus->GtRunCtx());
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QString::fromLatin1(r.srcKnd));
        // AdResDtaToGrd is called without PrcResmDta: it returns 1 for a row and -1 for a refusal.
        EXPECT_EQ(bus->AdResDtaToGrd(rec), r.res);
    }
    // Four of the nine records become rows: doc, rtf, txt and html.
    EXPECT_EQ(Rws()->GtRwCnt(), 4);
    EXPECT_EQ(snk.cnts, (QList<int>{1, 2, 3, 4}));
}

TEST_F(BusLgcRecTest, ContactMarkNeedsOneParsedFieldBesidesPathAndSourceKind)
{
    NwRun(QString());
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "with a first name" : "path and source kind only");
        CQueueRec rec;
        rec.StRunCtx(bus->GtRunCtx());
        // Both passes reuse one path; writeBytes writes the same byte again.
        const QString pth = home.filePath(QStringLiteral("m.txt"));
        tltest::writeBytes(pth, "x");
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        // Field 10 is set with blanks around it. The row shows it trimmed as "Ann", and that one
        // parsed field is enough to turn contact mark 47 from "0" to "1".
        if (named) rec.StFld(10, QStringLiteral("  Ann "));
        ASSERT_EQ(bus->AdResDtaToGrd(rec), 1);
        QStringList row;
        Rws()->GtRw(Rws()->GtLstRwIdx(), row);
        EXPECT_EQ(row[47], named ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(row[10], named ? QStringLiteral("Ann") : QString());
    }
}

TEST_F(BusLgcRecTest, ConvertedTextLoadsOnlyBelowTheLimit)
{
    // Tests the sizes on either side of the limit. With limit L, a file of L-1 bytes loads in
    // full, while a file of L bytes still returns 1 but leaves no buffer.
    for (const qint64 sz : {CBusLgc::kMxTxtLd - 1, CBusLgc::kMxTxtLd}) {
        SCOPED_TRACE(sz);
        const QString pth = home.filePath(QStringLiteral("big%1.txt").arg(sz));
        ASSERT_TRUE(tltest::writeBytes(pth, QByteArray(sz, 'a')));
        CQueueRec rec;
        // The path is padded with blanks, so the load only succeeds if the field is trimmed before
        // the file is opened.
        rec.StFld(CQueueRec::kCnvFl, QStringLiteral(" ") + pth + QStringLiteral(" "));
        EXPECT_EQ(bus->LdCnvTxt(rec), 1);
        if (sz < CBusLgc::kMxTxtLd) {
            ASSERT_NE(rec.GtTxtBuf(), nullptr);
            // The file holds no zero bytes, so strlen equal to the file size shows the buffer ends
            // with a terminator right after the loaded text.
            EXPECT_EQ(qint64(std::strlen(rec.GtTxtBuf())), sz);
        } else {
            EXPECT_EQ(rec.GtTxtBuf(), nullptr);
        }
    }
    CQueueRec none;
    none.StFld(CQueueRec::kCnvFl, home.filePath(QStringLiteral("missing.txt")));
    // A missing file returns 0, unlike the 1 returned for a file that is too large.
    EXPECT_EQ(bus->LdCnvTxt(none), 0);
}

TEST_F(BusLgcRecTest, DatesAreReadInTheirFixedFormatWhateverTheLocale)
{
    // QLocale() takes the current default, which is restored at the end; an EXPECT failure doesn't
    // return, so the restore always runs.
    const QLocale saved;
    // A German default would read dates day-first, so a correct month-first result shows the
    // parser ignores the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The month comes first and single digits are padded: "3/5/2004" becomes year 2004, month 03,
    // day 05.
    EXPECT_EQ(CBusLgc::GtMdfDt2Srt(QStringLiteral("3/5/2004")), QStringLiteral("20040305"));
    EXPECT_EQ(CBusLgc::GtMdfDt2Srt(QStringLiteral("12/25/2019")), QStringLiteral("20191225"));
    EXPECT_EQ(CBusLgc::GtMdfDt2Srt(QStringLiteral("03/05/2004")), QStringLiteral("20040305"));
    EXPECT_EQ(CBusLgc::GtMdfDt2Srt(QString()), QStringLiteral("-10-10-1"));
    // Read month-first, 25 is no month, so the result is the same value an empty input gives.
    EXPECT_EQ(CBusLgc::GtMdfDt2Srt(QStringLiteral("25/12/2019")), QStringLiteral("-10-10-1"));
    const QString past = QDate::currentDate().addDays(-3).toString(QStringLiteral("MM/dd/yyyy"));
    // A date three days back gives "3 days". Empty, future, unparseable and this 1969 date all
    // give an empty string.
    EXPECT_EQ(CBusLgc::GtRsmAg(past), QStringLiteral("3 days"));
    EXPECT_EQ(CBusLgc::GtRsmAg(QString()), QString());
    EXPECT_EQ(CBusLgc::GtRsmAg(QDate::currentDate().addDays(2).toString(QStringLiteral("MM/dd/yyyy"))), QString());
    EXPECT_EQ(CBusLgc::GtRsmAg(QStringLiteral("06/01/1969")), QString());
    EXPECT_EQ(CBusLgc::GtRsmAg(QStringLiteral("not a date")), QString());
    QLocale::setDefault(saved);
}

TEST_F(BusLgcRecTest, FoundCountText)
{
    // Each row gives the current pane text, the new selection text and the expected output. The
    // count is always replaced by the given 5, and the selection part is kept from the pane,
    // replaced by a non-empty new one, or dropped when it is "(0 Selected)".
    struct Row {
        const char* name;
        const char* cur;
        const char* sel;
        const char* out;
    } const rows[] = {
        {"keeps the selection part", "4 Resume(s) Found. (2 Selected)", "", "5 Resume(s) Found. (2 Selected)"},
        {"empty pane", "", "", "5 Resume(s) Found. "},
        {"zero selection counts as none", "x", "(0 Selected)", "5 Resume(s) Found. "},
        {"new selection", "x", "(3 Selected)", "5 Resume(s) Found. (3 Selected)"},
        {"dot at the start keeps nothing", ".abc", "", "5 Resume(s) Found. "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Comparing as std::string makes gtest print both texts when they differ.
        EXPECT_EQ(CBusLgc::FrmtFndCnt(5, QString::fromLatin1(r.cur), QString::fromLatin1(r.sel)).toStdString(), r.out);
    }
}

// A selected-text grab that made no row once left its mark set, and the next grab's first
// row, of any kind, was copied into SelTxtFiles. The mark now rides on the record.
TEST_F(BusLgcRecTest, OnlyASelectedTextRecordIsNamedAfterItsText)
{
    NwRun(QString());
    const QString selDir = QDir(GtUtls()->GtWrkDir()).absoluteFilePath(QStringLiteral("SelTxtFiles"));
    struct Case {
        const char* name;
        int selTxt;
        bool inSelDir;
    };
    for (const Case& c : {Case{"a file after an empty selected-text grab", 0, false}, Case{"the selected text", 1, true}}) {
        SCOPED_TRACE(c.name);
        // Set on both passes, so only the record's own selTxt can tell the two cases apart.
        GlblSt::SelTxtGrbFlg = 1;  // as an earlier selected-text grab without a row left it
        // A copy of the run context, so changing selTxt for this record leaves the bus's shared
        // context untouched.
        auto ctx = std::make_shared<CRunCtx>(*bus->GtRunCtx());
        ctx->selTxt = c.selTxt;
        CQueueRec rec;
        rec.StRunCtx(ctx);
        const QString pth = Fx(QStringLiteral("r01_classic.txt"));
        rec.StFld(CQueueRec::kFlPth, pth);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        ASSERT_EQ(bus->PrcResmDta(rec), 1);
        ASSERT_EQ(bus->AdResDtaToGrd(rec), 1);
        // Cell 37 holds the file path the row shows.
        const QString got = Rws()->GtClTxt(Rws()->GtLstRwIdx(), 37);
        if (c.inSelDir) {
            EXPECT_EQ(QFileInfo(got).absolutePath(), selDir);
            // The copy is named after the parsed first and last names joined, here "Michael" and
            // "Thompson".
            EXPECT_EQ(QFileInfo(got).fileName(), QStringLiteral("MichaelThompson.txt"));
            EXPECT_EQ(tltest::readBytes(got), tltest::readBytes(pth)) << "the grabbed text as it was";
        } else {
            // With selTxt 0 the row keeps the fixture copy's own path, even though the global flag
            // is set.
            EXPECT_EQ(got, pth);
        }
    }
}

// A record keeps at most the one working file its row shows; the plain-text companion is
// made only for HTML and read at once, and a record that becomes no row leaves nothing.
TEST_F(BusLgcRecTest, RecordsLeaveOnlyTheWorkingFileTheirRowUses)
{
    NwRun(QString());
    const QDir wrk(QDir(GtUtls()->GtWrkDir()).absoluteFilePath(QStringLiteral("TempConvPath")));
    struct Case {
        const char* name;
        const char* fixture;
        const char* srcKnd;  // "3", a bulk page link, is dropped when the row is made
        bool row;
    };
    for (const Case& c : {Case{"a text resume", "r01_classic.txt", "0", true},
                          Case{"an HTML resume", "r105_html_divs_landscaper.html", "0", true},
                          Case{"a dropped HTML resume", "r105_html_divs_landscaper.html", "3", false},
                          Case{"a dropped text resume", "r01_classic.txt", "3", false}}) {
        SCOPED_TRACE(c.name);
        // Empties the working folder before each case, so what remains afterwards comes only from
        // this record.
        for (const QString& f : wrk.entryList(QDir::Files)) QFile::remove(wrk.filePath(f));
        CQueueRec rec;
        rec.StRunCtx(bus->GtRunCtx());
        rec.StFld(CQueueRec::kFlPth, Fx(QString::fromLatin1(c.fixture)));
        rec.StFld(CQueueRec::kSrcKnd, QString::fromLatin1(c.srcKnd));
        // && stops early, so AdResDtaToGrd runs only when PrcResmDta returned 1.
        const bool made = bus->PrcResmDta(rec) == 1 && bus->AdResDtaToGrd(rec) == 1;
        EXPECT_EQ(made, c.row) << Log().toStdString();
        const QStringList left = wrk.entryList(QDir::Files);
        if (c.row) {
            ASSERT_EQ(left.size(), 1) << left.join(',').toStdString();
            // The one remaining file must be the one cell 63 of the new row names.
            EXPECT_EQ(wrk.filePath(left[0]), QFileInfo(Rws()->GtClTxt(Rws()->GtLstRwIdx(), 63)).absoluteFilePath());
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(',').toStdString();
        }
    }
    // A conversion that fails leaves nothing either.
    QString cnv, pln;
    const QString bad = home.filePath(QStringLiteral("broken.doc"));
    ASSERT_TRUE(tltest::writeBytes(bad, QByteArray("\xD0\xCF\x11\xE0 not really a document")));
    // A result below 1 means the conversion failed; the output strings are not checked.
    EXPECT_LT(bus->CnvResToTxt(bad, cnv, pln, 16), 1);
    EXPECT_TRUE(wrk.entryList(QDir::Files).isEmpty());
}

TEST_F(BusLgcRecTest, NamesFromOutsideTextStayInTheSelectedTextFolder)
{
    const QString src = Fx(QStringLiteral("r01_classic.txt"));
    // Names with parent steps, both slash kinds, a bare "..", control bytes and a blank are each
    // reduced to a file inside SelTxtFiles.
    for (const char* nme : {"../../escape.txt", "a/b\\c.txt", "..", "\x01\x02.txt", "Ann Lee.txt"}) {
        SCOPED_TRACE(nme);
        const QString out = bus->CrtFld2SvSltdTxtFls(src, QString::fromLatin1(nme));
        ASSERT_FALSE(out.isEmpty());
        EXPECT_EQ(QFileInfo(out).absolutePath(), QDir(GtUtls()->GtWrkDir()).absoluteFilePath(QStringLiteral("SelTxtFiles")));
        EXPECT_TRUE(QFileInfo(out).isFile());
    }
    // The slashes are removed and the leading dots stripped, while inner ".." stays: "../x/../y"
    // becomes "..x..y" and then "x..y".
    EXPECT_EQ(CBusLgc::ClnFlNme(QStringLiteral("../x/../y")), QStringLiteral("x..y"));
    struct Row {
        const char* name;
        QString in;
        QString out;
    };
    // Leading dots and blanks are stripped, and a name made of nothing else becomes empty. Dots
    // after the first other character stay. A long name is cut by bytes while its extension is
    // kept, so the 300-character stem comes back as 118 characters plus ".doc".
    const Row rows[] = {
        {"dots and blanks mixed", QStringLiteral(" . . ..cv.pdf"), QStringLiteral("cv.pdf")},
        {"dot blank dot", QStringLiteral(". .cv"), QStringLiteral("cv")},
        {"only dots and blanks", QStringLiteral(". . .."), QString()},
        {"dot", QStringLiteral("."), QString()},
        {"dot dot", QStringLiteral(".."), QString()},
        {"inner dots stay", QStringLiteral("Ann. Lee.doc"), QStringLiteral("Ann. Lee.doc")},
        {"cut by bytes keeping the extension", QString(300, QChar(0xE9)) + QStringLiteral(".doc"),
         QString(118, QChar(0xE9)) + QStringLiteral(".doc")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CBusLgc::ClnFlNme(r.in), r.out);
    }
}

namespace {
// A record of the current run for a fixture copy.
void StRec(CQueueRec& rec, CBusLgc* bus, const QString& pth)
{
    // These are the same three settings the earlier tests make inline, with source kind "0".
    rec.StRunCtx(bus->GtRunCtx());
    rec.StFld(CQueueRec::kFlPth, pth);
    rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
}
}  // namespace

TEST_F(BusLgcRecTest, KeywordHitsRelevanceAndHotWords)
{
    // The keyword environment is handed to the grid factory before NwRun builds the set.
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    // An empty hot-word map makes cell 6 "0" for the first row.
    GtFtrMgrPtr()->StHtWrdMp({});
    NwRun(QStringLiteral("warehouse, python"));
    // "warehouse, python" splits into two terms, and the set then has 70 columns, with cells 68
    // and 69 carrying the two terms' hit counts.
    ASSERT_EQ(bus->GtKwdSrchr().GtTrmCnt(), 2);
    ASSERT_EQ(Rws()->GtClCnt(), 70);

    CQueueRec rec;
    StRec(rec, bus, Fx(QStringLiteral("r01_classic.txt")));
    ASSERT_EQ(bus->PrcResmDta(rec), 1) << Log().toStdString();
    ASSERT_NE(rec.GtSrchBlks(), nullptr);
    EXPECT_GT(rec.GtHit(0), 0);
    EXPECT_EQ(rec.GtHit(1), 0);
    const QvHitBlock* b0 = rec.GtSrchBlks()->GtBlk(0);
    EXPECT_EQ(b0->size, QV_BLOCK_SIZE);
    // Each block carries the full term count, here 2; block 0's term is "warehouse".
    EXPECT_EQ(b0->termCount, 2);
    EXPECT_STREQ(b0->term, "warehouse");
    ASSERT_EQ(bus->AdResDtaToGrd(rec), 1);
    QStringList row;
    ASSERT_EQ(Rws()->GtRw(0, row), 1);
    EXPECT_EQ(row[68], QString::number(rec.GtHit(0)));
    EXPECT_EQ(row[69], QStringLiteral("0"));
    EXPECT_EQ(row[6], QStringLiteral("0")) << "no hot words";
    // Cell 21 lists each term with its hits in order, for example "warehouse (4), python (0)" when
    // warehouse has 4 hits.
    EXPECT_EQ(row[21], QStringLiteral("warehouse (%1), python (0)").arg(rec.GtHit(0)));
    // With 0 as its second argument, only the term that has hits is listed.
    EXPECT_EQ(bus->GtFrmKwdStrCnt(row, 0), QStringLiteral("warehouse (%1)").arg(rec.GtHit(0)));
    EXPECT_EQ(bus->GtFrmHtKwdStrCnt(row), QString());
    EXPECT_EQ(row[8].toInt() > 0 && row[8].toInt() <= 100, true) << row[8].toStdString();
    ASSERT_NE(Rws()->GtRwDta(0), nullptr) << "the row carries its hit blocks";

    // A hot word with hits marks the row.
    GtFtrMgrPtr()->StHtWrdMp({{QStringLiteral("warehouse"), 1}});
    CQueueRec hot;
    StRec(hot, bus, Fx(QStringLiteral("r01_classic.txt")));
    ASSERT_EQ(bus->PrcResmDta(hot), 1);
    ASSERT_EQ(bus->AdResDtaToGrd(hot), 1);
    EXPECT_EQ(Rws()->GtClTxt(1, 6), QStringLiteral("1"));
    QStringList hotRow;
    ASSERT_EQ(Rws()->GtRw(1, hotRow), 1);
    EXPECT_EQ(bus->GtFrmHtKwdStrCnt(hotRow), QStringLiteral("warehouse (%1)").arg(hot.GtHit(0)));

    // A resume without any keyword is no match for the search.
    CQueueRec miss;
    StRec(miss, bus, Fx(QStringLiteral("r15_pobox.txt")));
    // r15_pobox contains neither term, so PrcResmDta returns 0 and no row is attempted.
    EXPECT_EQ(bus->PrcResmDta(miss), 0);
}

TEST_F(BusLgcRecTest, RelevanceIsClampedAndBlankWithoutBlocks)
{
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    NwRun(QStringLiteral("java"));
    const QString pth = home.filePath(QStringLiteral("s.txt"));
    tltest::writeBytes(pth, "x");
    struct Row {
        const char* name;
        int blks;
        int score;
        const char* cell;
    } const rows[] = {
        {"in range", 1, 42, "42"}, {"above 100", 1, 101, "0"}, {"below 0", 1, -3, "0"},
        {"no blocks", -1, 0, ""},  {"no terms", 0, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CQueueRec rec;
        StRec(rec, bus, pth);
        // One hit slot, for the single term "java".
        rec.SzHitArr(1);
        if (r.blks >= 0) {
            auto blks = std::make_unique<CSrchBlks>(r.blks);
            if (r.blks > 0) blks->GtBlk(0)->score = r.score;
            // The record takes ownership of the blocks through the move.
            rec.StSrchBlks(std::move(blks));
        }
        ASSERT_EQ(bus->AdResDtaToGrd(rec), 1);
        EXPECT_EQ(Rws()->GtClTxt(Rws()->GtLstRwIdx(), 8).toStdString(), r.cell);
    }
}

TEST_F(BusLgcRecTest, NeverShowKeepsOnlyContactsWhoseKeptKeywordsHit)
{
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    NwRun(QStringLiteral("java, sql"));
    // Seventy cells of "0", with cell 68, the first term's hit count, set to 2.
    QStringList row(70, QStringLiteral("0"));
    row[68] = QStringLiteral("2");  // java has hits, sql none
    // Entries in the kept-keyword list end with this separator.
    const QString sep = QString(QChar(0xBB));
    // 1 means drop and -1 means keep. The contact is kept only when the list names a term that has
    // hits; empty entries before "java" don't prevent that.
    EXPECT_EQ(bus->ChkCandRej(row, QString(), QString()), 1) << "nothing kept: drop";
    EXPECT_EQ(bus->ChkCandRej(row, QStringLiteral("sql") + sep, QString()), 1);
    EXPECT_EQ(bus->ChkCandRej(row, QStringLiteral("sql") + sep + QStringLiteral("java") + sep, QString()), -1);
    EXPECT_EQ(bus->ChkCandRej(row, sep + sep + QStringLiteral("java"), QString()), -1);
}

TEST_F(BusLgcRecTest, WithoutTheKeywordLibraryRecordsHaveNoHitsButStillBecomeRows)
{
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    NwRun(QStringLiteral("warehouse"));
    // Unloads the keyword library through a const_cast so this record is processed without it.
    const_cast<CSearcherDll&>(bus->GtSrchrDll()).Free();
    CQueueRec rec;
    StRec(rec, bus, Fx(QStringLiteral("r01_classic.txt")));
    ASSERT_EQ(bus->PrcResmDta(rec), 1) << Log().toStdString();
    EXPECT_EQ(rec.GtHit(0), 0);
    ASSERT_EQ(bus->AdResDtaToGrd(rec), 1);
    EXPECT_EQ(Rws()->GtClTxt(0, 10), QStringLiteral("Michael"));
    // Loads the library again, so it is back in place once the test body has run.
    const_cast<CSearcherDll&>(bus->GtSrchrDll()).Ld();
}

TEST_F(BusLgcRecTest, TheResumeValidatorChecksTheDocumentsOfEverySource)
{
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    // Each case gives the validator setting, the keyword text, the fixture and whether PrcResmDta
    // should accept it. With the validator on, non-resumes in txt, html and rtf form are refused,
    // with or without keywords.
    const struct {
        const char* name;
        int vldtn;
        const char* kwds;
        const char* file;
        bool row;
    } cases[] = {
        {"off, no keywords, non-resume", 0, "", "n09_invoice.txt", true},
        {"on, no keywords, resume", 1, "", "r01_classic.txt", true},
        {"on, no keywords, non-resume", 1, "", "n09_invoice.txt", false},
        {"on, no keywords, html non-resume", 1, "", "n20_newsletter.html", false},
        {"on, no keywords, rtf non-resume", 1, "", "n21_cover.rtf", false},
        {"on, keywords, resume", 1, "warehouse", "r01_classic.txt", true},
        {"on, keywords, non-resume", 1, "invoice", "n09_invoice.txt", false},
        {"off, keywords, non-resume", 0, "invoice", "n09_invoice.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The validator setting is stored before NwRun builds the case's set.
        StDoVldtn(c.vldtn);
        NwRun(QString::fromLatin1(c.kwds));
        CQueueRec rec;
        StRec(rec, bus, Fx(QString::fromLatin1(c.file)));
        // Only PrcResmDta is checked; no row is added here.
        EXPECT_EQ(bus->PrcResmDta(rec) == 1, c.row) << Log().toStdString();
    }
}

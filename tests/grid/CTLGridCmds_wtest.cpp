// The grid view's row commands over a real row table in a temporary folder: which rows they
// act on, removal with its question, the status and job lists, check boxes, mail, opening the
// resume file and the transferred mark.
#include "../controls/BoxAnswrr.h"
#include "GrdFakes.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CGrdCellTypes.h"
#include "stores/CGrdDbStr.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace grdtest;

namespace {

// Count of the table's fixed columns; every row of the fixture has this many fields.
constexpr int kCols = CGrdDbStr::kFxdClCnt;

// Each test gets a fresh temporary folder, fake services, a row table stored in it and a view; the
// cases below call TearDown and SetUp by hand so each case starts over.
struct GrdCmdTest : testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FakeSvcs> f;
    std::unique_ptr<CGrdDbStr> tbl;
    std::unique_ptr<CTLGridView> vw;
    QStringList asked;   // questions of the Yes/No dialog
    int answer = 1;

    void SetUp() override
    {
        f = std::make_unique<FakeSvcs>();
        // Global state, saved search name and the do-not-show flag are reset so one case cannot
        // leak into the next.
        GlblSt::Rst();
        StSvdSrchResNme(QString());
        StDntShwInFtr(0);
        // Removed first so Log() sees only this test's lines.
        QFile::remove(dir.filePath("Talentra.log"));
        StLgFlPth(dir.filePath("Talentra.log"));
        tbl = std::make_unique<CGrdDbStr>(kCols, dir.filePath("rows.tmp"));
        f->bus.tbl = tbl.get();
        // Replaces the Yes/No dialog: checks its caption, icon and check flag and that the modal
        // flag is set while it is open, records the question and returns `answer`.
        GtUtls()->StYsNoDlgFn([this](QWidget*, const QString& txt, const QString& cptn, int icn, int chk) {
            EXPECT_EQ(cptn, "Talentra Pro v5.0");
            EXPECT_EQ(icn, 369);
            EXPECT_EQ(chk, 1);
            EXPECT_EQ(GlblSt::MdlDlgOpnFlg, 1);
            asked << txt;
            return answer;
        });
        // Built after the hooks so the view uses the fakes and this table from the start.
        vw = std::make_unique<CTLGridView>(nullptr, f->Svcs());
        vw->resize(900, 420);
    }
    void TearDown() override
    {
        // The view goes first, then the dialog hook and the log pointer are cleared.
        vw.reset();
        GtUtls()->StYsNoDlgFn({});
        DelLgPtr();
    }
    // n rows: record number 100 + r, resume path, first name.
    void Fll(int n)
    {
        for (int r = 0; r < n; ++r) {
            QStringList f(kCols, QString());
            // Field 0 is the record number 100 + r, field 10 a first name, field 37 the resume
            // path; the grid is then told the row count.
            f[0] = QString::number(100 + r);
            f[10] = QStringLiteral("First%1").arg(r);
            f[37] = QStringLiteral("/cv/%1.doc").arg(r);
            ASSERT_EQ(tbl->AddRw(f), 1);
        }
        vw->StGrdRwCnt(n);
    }
    QStringList Recs()
    {
        QStringList l;
        for (int r = 0; r < tbl->GtRwCnt(); ++r) l << tbl->GtClTxt(r, 0);
        return l;
    }
    CGrdCtl& G() { return vw->GtGrd(); }
    QString Log() const
    {
        QFile f(dir.filePath("Talentra.log"));
        // The whole log as Latin-1, empty when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // A choice in a drop list of the grid, as the list box hands it over.
    int Chs(int col, int row, const QString& txt)
    {
        // Passes the text's address as qintptr with the choice event, as a drop list does.
        return G().NfyCellTypeEvt(1, col, row, CGrdDropListType::kEvtChc, qintptr(&txt));
    }
};

}  // namespace

TEST_F(GrdCmdTest, TheRowTableCountsItsTickedRowsThroughEveryChange)
{
    Fll(4);
    EXPECT_EQ(tbl->GtChkdRwCnt(), 0);
    QStringList f(kCols, QString());
    // Field 2 holds the tick; "1" is ticked.
    f[2] = "1";
    ASSERT_EQ(tbl->AddRw(f), 1);
    EXPECT_EQ(tbl->GtChkdRwCnt(), 1) << "added ticked";
    tbl->StClVal(0, 2, "1");
    tbl->StClVal(0, 2, "1");
    // Ticking an already ticked row leaves the count as it was.
    EXPECT_EQ(tbl->GtChkdRwCnt(), 2) << "ticking a ticked row again counts once";
    tbl->RplcRw(1, f);
    // Row 1 was unticked, so replacing it with a ticked row adds one.
    EXPECT_EQ(tbl->GtChkdRwCnt(), 3) << "replaced by a ticked row";
    tbl->SrtRws(0, 1, CGrdDbStr::kKyTypNum, 0);
    EXPECT_EQ(tbl->GtChkdRwCnt(), 3) << "sorting moves rows, not ticks";
    int tck = -1;
    for (int r = 0; r < tbl->GtRwCnt(); ++r)
        if (tbl->GtClTxt(r, 2) == "1") tck = r;
    tbl->DelRw(tck);
    EXPECT_EQ(tbl->GtChkdRwCnt(), 2) << "a ticked row removed";
    // Unticking every row brings the count back to 0.
    for (int r = 0; r < tbl->GtRwCnt(); ++r) tbl->StClVal(r, 2, "0");
    EXPECT_EQ(tbl->GtChkdRwCnt(), 0);
}

TEST_F(GrdCmdTest, TickedRowsBeatHighlightedOnesAndTheSelectionCountFollows)
{
    Fll(5);
    G().ClrSel();
    G().SelRng(0, 4, 5, 4);
    QList<int> rws;
    vw->GtSelRws(rws);
    // With nothing ticked the highlighted row is the one acted on.
    EXPECT_EQ(rws, QList<int>({4})) << "nothing ticked: the highlighted row";
    tbl->StClVal(1, 2, "1");
    tbl->StClVal(3, 2, "1");
    tbl->StClVal(2, 2, "1");
    vw->GtSelRws(rws);
    // Ticked in the order 1, 3, 2 but returned in row order.
    EXPECT_EQ(rws, QList<int>({1, 2, 3})) << "the ticked rows, in row order";
    vw->UpdSelSts();
    G().ClrSel();
    vw->UnChkAllRws(0);
    vw->UpdSelSts();
    for (int r = 4; r >= 0; --r) tbl->DelRw(r);
    G().StNumRws(0, 0);
    vw->UpdSelSts();
    // The four latest counter texts: three ticks, then twice one after the ticks are cleared, then
    // none once the rows are gone.
    EXPECT_EQ(f->bus.cntrs.mid(f->bus.cntrs.size() - 4),
              QStringList({"(3 Selected)", "(1 Selected)", "(1 Selected)", "(0 Selected)"}));
}

TEST_F(GrdCmdTest, RemovalAsksActsFromTheLastRowUpOrChangesNothing)
{
    struct Case {
        const char* name;
        const char* act;
        int answer;
        int dntShw;
        QStringList left;
        const char* sts;   // field 9 written (nullptr: none)
        const char* qstn;  // nullptr: no question
    };
    const Case cases[] = {
        {"reject, yes", CTLGridView::kRjctd, 1, 0, {"100", "102"}, CTLGridView::kRjctd,
         "Are you sure you want to Reject selected candidate(s)?"},
        {"never show, yes", CTLGridView::kNvrShw, 1, 0, {"100", "102"}, CTLGridView::kNvrShw,
         "Are you sure you do not want Talentra to show selected candidate(s) in future?"},
        {"delete, yes", "delete", 1, 0, {"100", "102"}, nullptr,
         "Are you sure you want to Delete selected resume(s) from the Grid?"},
        {"reject, no", CTLGridView::kRjctd, 0, 0, {"100", "101", "102", "103"}, nullptr,
         "Are you sure you want to Reject selected candidate(s)?"},
        {"unknown action", "Hired", 1, 0, {"100", "101", "102", "103"}, nullptr, nullptr},
        {"never asked again", CTLGridView::kRjctd, 0, 1, {"100", "102"}, CTLGridView::kRjctd, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tears down and sets up again so each case has its own table, log and questions.
        TearDown();
        asked.clear();
        SetUp();
        StDntShwInFtr(c.dntShw);
        answer = c.answer;
        Fll(4);
        tbl->StClVal(1, 2, "1");
        tbl->StClVal(3, 2, "1");
        // Row 0 is highlighted while rows 1 and 3 are ticked, so records 101 and 103 go and 100,
        // 102 remain.
        G().SelRng(0, 0, 5, 0);  // highlighted, but ticked rows win
        EXPECT_EQ(vw->RejRNvrShwSelRms(c.act), 1);
        EXPECT_EQ(Recs(), c.left);
        EXPECT_EQ(asked, c.qstn ? QStringList{c.qstn} : QStringList{});
        // Two rows left means the removal went ahead; otherwise the log records the refusal and
        // the fakes saw no change.
        const bool done = c.left.size() == 2;
        EXPECT_EQ(Log().contains(" -- RejRNvrShwSelRms -- User Clicked on NO -- To reject multiple resume -- "), !done);
        EXPECT_EQ(G().GtNumRws(), int(c.left.size()));
        if (!done) {
            EXPECT_TRUE(f->bus.mdfd.isEmpty());
            EXPECT_TRUE(f->bus.hstry.isEmpty());
            continue;
        }
        // Last row first, each with its own record and path, marked removed.
        ASSERT_EQ(f->bus.mdfd.size(), 2);
        EXPECT_EQ(f->bus.mdfd[0].recNo, 103);
        EXPECT_EQ(f->bus.mdfd[0].pth, "/cv/3.doc");
        EXPECT_EQ(f->bus.mdfd[1].recNo, 101);
        EXPECT_EQ(f->bus.mdfd[1].rmvd, 1);
        // Delete leaves the status and the record history alone.
        EXPECT_EQ(f->bus.hstry, c.sts ? QList<int>({3, 1}) : QList<int>{});
        EXPECT_EQ(tbl->GtChkdRwCnt(), 0);
        // Ticks are gone and the result count is the two remaining rows.
        EXPECT_EQ(GlblSt::GrdResCnt, 2);
    }
}

TEST_F(GrdCmdTest, RowsHighlightedOutOfOrderAreAllRemovedAndTheLastRowMovesTheCurrentRowUp)
{
    answer = 1;
    Fll(6);
    G().GotoRw(5);
    // Row 5 first, then row 2: removed in that order the second would hit the wrong row.
    G().Sel(3, 5);
    G().Sel(3, 2);
    EXPECT_EQ(vw->RejRNvrShwSelRms("Delete"), 1);
    EXPECT_EQ(Recs(), QStringList({"100", "101", "103", "104"}));
    // The current row was 5, now past the end, so it moves to the new last row 3.
    EXPECT_EQ(G().GtCurRw(), 3) << "the current row is the new last row";
    ASSERT_FALSE(f->prvw.nxts.isEmpty());
    EXPECT_EQ(f->prvw.nxts.back(), 3);
    // One Previous/Next update per removed row, two in all.
    EXPECT_EQ(f->prvw.prvNxts, 2) << "the preview's Previous and Next follow each removal";
}

TEST_F(GrdCmdTest, StatusAndJobListsRecordOnlyChangesThatWereMade)
{
    struct Case {
        const char* name;
        int col;
        const char* old;
        const char* chc;
        int answer;
        int saved;
        QStringList uses;
        int rows;       // rows left
        int mdfd;       // records of the saved set's change tracking
        QList<int> shts;
    };
    const Case cases[] = {
        {"a status", 9, "Hired", "Interested", 1, 0, {"-S Hired", "+S Interested"}, 3, 0, {}},
        {"select status", 9, "Hired", "<Select Status>", 1, 0, {"-S Hired"}, 3, 0, {}},
        {"edit list", 9, "Hired", "Edit List...", 1, 1, {}, 3, 0, {0}},
        {"declined reject", 9, "Hired", CTLGridView::kRjctd, 0, 1, {}, 3, 0, {}},
        {"accepted reject", 9, "Hired", CTLGridView::kRjctd, 1, 1, {"-S Hired", "+S " + QString(CTLGridView::kRjctd)}, 2, 1, {}},
        {"a job", 20, "", "Welder", 1, 1, {"+J Welder"}, 3, 1, {}},
        {"job edit list", 20, "Welder", "Edit List...", 1, 0, {}, 3, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        answer = c.answer;
        // A non-empty saved search name makes the rows a saved set, whose changes are tracked in
        // `mdfd`.
        StSvdSrchResNme(c.saved ? "Monday" : "");
        Fll(3);
        tbl->StClVal(1, c.col, c.old);
        G().GotoRw(1);
        Chs(c.col, 1, c.chc);
        EXPECT_EQ(f->bus.uses, c.uses);
        EXPECT_EQ(tbl->GtRwCnt(), c.rows);
        EXPECT_EQ(int(f->bus.mdfd.size()), c.mdfd);
        EXPECT_EQ(f->bus.optShts, c.shts);
        // The sheet's status/job page opens on the list of the column.
        EXPECT_EQ(GlblSt::OptShwChc, !c.shts.isEmpty() && c.col == 20 ? 1 : 0);
        if (c.mdfd == 1 && c.rows == 2) {
            EXPECT_EQ(f->bus.mdfd[0].rmvd, 1);
        }
        if (c.rows == 3 && c.shts.isEmpty() && c.answer == 1) {
            // A plain choice that was accepted is written to the cell as chosen.
            EXPECT_EQ(tbl->GtClTxt(1, c.col), c.chc) << "written as chosen";
        } else if (c.rows == 3) {
            EXPECT_EQ(tbl->GtClTxt(1, c.col), c.old) << "unchanged";
        }
    }
}

TEST_F(GrdCmdTest, MailGoesToField45AndOnlyToOnePlainAddress)
{
    struct Case {
        const char* name;
        const char* fld45;
        const char* to;  // nullptr: the not-found message instead
    };
    const Case cases[] = {
        {"field 45", "jane@example.com", "jane@example.com"},
        {"only column 12", "", nullptr},
        {"second recipient", "jane@example.com,boss@example.com", nullptr},
        {"query", "jane@example.com?bcc=x@y.z", nullptr},
        {"header line", "jane@example.com\nBcc: x@y.z", nullptr},
        {"blank", "jane doe@example.com", nullptr},
        {"two at signs", "jane@@example.com", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Fll(1);
        // Column 12 also holds an address, but only field 45 is used.
        tbl->StClVal(0, 12, "shown@example.com");
        tbl->StClVal(0, 45, c.fld45);
        // Collects the message box texts shown while it lives.
        BoxAnswrr bx;
        EXPECT_EQ(vw->SndMl2Cand(0), 1);
        if (c.to) {
            ASSERT_EQ(f->bus.mls.size(), 1);
            EXPECT_EQ(f->bus.mls[0].to, c.to);
            EXPECT_EQ(f->bus.mls[0].bdy, "<Type the Content here>");
            EXPECT_TRUE(bx.txts.empty());
        } else {
            EXPECT_TRUE(f->bus.mls.isEmpty());
            // Any second recipient, query, line break, blank or doubled at sign gives the
            // not-found message and no mail.
            EXPECT_EQ(bx.txts, std::vector<QString>{CTLGridView::kNoEmlMsg});
        }
    }
}

TEST_F(GrdCmdTest, OpeningTheResumeFileReportsMissingFilesAndRefusesPrograms)
{
    const QString doc = dir.filePath("cv.txt");
    const QString exe = dir.filePath("cv.doc");
    const QString dsk = dir.filePath("cv.desktop");
    const QString sh = dir.filePath("cv.sh");
    for (const QString& p : {doc, exe, dsk, sh}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(p == sh ? "#!/bin/sh\necho hi\n" : "Jane Doe\n");
    }
    // Named like a document but executable for the owner, so it must be refused despite its name.
    QFile(exe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        const char* name;
        QString pth;
        int knd;
        int ppd;
        int rslt;
        bool opnd;
        bool box;
    };
    const Case cases[] = {
        {"a document", doc, 16, 0, 1, true, false},
        {"missing", dir.filePath("gone.doc"), 2, 0, 0, false, true},
        {"missing, job board", dir.filePath("gone.doc"), 2, 1, 0, false, false},
        {"executable", exe, 2, 0, 0, false, false},
        {"desktop entry", dsk, 16, 0, 0, false, false},
        {"script", sh, 16, 0, 0, false, false},
        {"web page", "https://jobs.example.com/cv/1", 32, 1, 1, true, false},
        {"web kind, script address", "javascript:alert(1)", 32, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // With this flag set an absent file is reported without a box.
        GlblSt::PpdGrdFlg = c.ppd;
        Fll(1);
        // Column 66 holds the resume file's path or address and column 7 its kind.
        tbl->StClVal(0, 66, c.pth);
        tbl->StClVal(0, 7, QString::number(c.knd));
        BoxAnswrr bx;
        EXPECT_EQ(vw->OpnOrgFle(0), c.rslt);
        EXPECT_EQ(f->opnd.size(), c.opnd ? 1 : 0);
        EXPECT_EQ(bx.txts.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(bx.txts[0], QString("The resume file \"%1\" moved or deleted.").arg(c.pth));
        }
        if (!c.opnd && !c.box && c.rslt == 0 && c.pth != dir.filePath("gone.doc")) {
            // Every refusal other than an absent file leaves a line in the log.
            EXPECT_TRUE(Log().contains(" -- OpnOrgFle -- Refused to open -- "));
        }
    }
}

TEST_F(GrdCmdTest, CheckAllMarksASavedSetModifiedAndWritesOnlyBoxesThatChange)
{
    StSvdSrchResNme("Monday");
    Fll(4);
    tbl->StClVal(2, 2, "1");
    const quint64 gen = tbl->GtGen();
    vw->UnChkAllRws(1);
    // Row 2 was already ticked, so ticking all writes three boxes, seen as three generation steps.
    EXPECT_EQ(tbl->GtGen() - gen, 3u) << "three boxes changed";
    EXPECT_EQ(tbl->GtChkdRwCnt(), 4);
    EXPECT_TRUE(f->bus.mdfdFlgs.contains(1));
    // All four rows are recorded as modified in the saved set, and the set itself is flagged
    // modified.
    EXPECT_EQ(f->bus.mdfd.size(), 4);
    EXPECT_EQ(f->bus.cntrs.back(), "(4 Selected)");

    // Check Selected acts on the highlighted rows, never on the ticked ones.
    G().ClrSel();
    G().SelRng(0, 1, 5, 1);
    vw->ChkRUnChkSelRws(0);
    // Check Selected with 0 unticks the highlighted row 1 even though ticks exist elsewhere.
    EXPECT_EQ(tbl->GtClTxt(1, 2), "0");
    EXPECT_EQ(tbl->GtChkdRwCnt(), 3);
}

TEST_F(GrdCmdTest, ReportTransferredMarkAndAddress)
{
    Fll(2);
    EXPECT_EQ(vw->RptAsBg(1), 1);
    ASSERT_EQ(f->bus.mls.size(), 1);
    // The report mail attaches row 1's resume path.
    EXPECT_EQ(f->bus.mls[0].att, "/cv/1.doc");
    EXPECT_EQ(f->bus.mls[0].sbj, "Talentra Pro v5.0 - Report as Bug");
    EXPECT_EQ(f->bus.mls[0].to, GtRprtBgEmlId());

    tbl->StClVal(1, 2, "1");
    EXPECT_EQ(vw->StTranStsBmp(1, "Spreadsheet", "12/01/2024"), 1);
    // The transferred mark sets field 1, clears the tick in field 2, and writes the target into 48
    // and the date into 59.
    EXPECT_EQ(tbl->GtClTxt(1, 1), "1");
    EXPECT_EQ(tbl->GtClTxt(1, 2), "0");
    EXPECT_EQ(tbl->GtClTxt(1, 48), "Spreadsheet");
    EXPECT_EQ(tbl->GtClTxt(1, 59), "12/01/2024");
    EXPECT_EQ(f->bus.hstry, QList<int>({1}));
    // Row 7 is outside two rows: still 1, but no history is added.
    EXPECT_EQ(vw->StTranStsBmp(7, "", ""), 1) << "a row outside the table changes nothing";
    EXPECT_EQ(f->bus.hstry.size(), 1);

    // A verified address lands in the row's address, city, state and zip cells, no other row's.
    EXPECT_EQ(vw->UpdVrfdAddrInGrd(1, "12 Main St", "Suite 4", "Boston", "MA", "02110-1234"), 1);
    const struct {
        int col;
        const char* txt;
    } cells[] = {{22, "12 Main St"}, {23, "Suite 4"}, {13, "Boston"}, {14, "MA"}, {15, "02110-1234"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(vw->GtGrd().QckGtTxt(c.col, 1), c.txt);
        EXPECT_NE(vw->GtGrd().QckGtTxt(c.col, 0), c.txt);
    }
    EXPECT_EQ(vw->UpdVrfdAddrInGrd(7, "x", "x", "x", "x", "x"), 1) << "a row outside the table changes nothing";
}

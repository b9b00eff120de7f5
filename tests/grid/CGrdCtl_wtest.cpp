// The result grid: cells filled from the row table, the visited marking, text-size presets,
// user-column headings and the row look-ups, over a fake row table.
#include "GrdFakes.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace grdtest;

namespace {

// Each test gets a fresh temporary folder for the log, fake services and a ten-row fake table. It
// also gets a 900 by 400 view whose grid is sized to the table's row count, so Cell() can reach
// rows 0 to 9.
struct GrdCtlTest : testing::Test {
    QTemporaryDir dir;
    FakeSvcs fk;
    FakeRwTbl tbl{10};
    std::unique_ptr<CTLGridView> vw;

    void SetUp() override
    {
        // The global state is reset before anything is built, because tests below change values
        // held in GlblSt, such as the grid text size, and a value left over would change the
        // presets and widths the next view starts with.
        GlblSt::Rst();
        StKwdStr({});
        // The log goes into the temporary folder so that Log() can read back the messages the grid
        // writes for invalid rows or a missing table.
        StLgFlPth(dir.filePath("Talentra.log"));
        // The fake bus hands this table to the grid; tests later point it at another table, an
        // empty one or nullptr to drive the set-switch and missing-table paths.
        fk.bus.tbl = &tbl;
        vw = std::make_unique<CTLGridView>(nullptr, fk.Svcs());
        vw->resize(900, 400);
        G().StNumRws(tbl.GtRwCnt(), 0);
    }
    void TearDown() override
    {
        vw.reset();
        DelLgPtr();
    }
    CGrdCtl& G() { return vw->GtGrd(); }
    // The cell is fetched through the grid's notify hook, the path a paint takes, starting from a
    // default cell so only what the grid sets shows up.
    CGrdCell Cell(int col, int row)
    {
        CGrdCell c;
        G().NfyGetCell(col, row, c);
        return c;
    }
    // If the log cannot be opened the result is an empty string, so a later contains() check fails
    // instead of throwing.
    QString Log() const
    {
        QFile f(dir.filePath("Talentra.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // BmpKey gives 0 for a cell without a bitmap, while Key gives -1 for an unknown id, so a cell
    // with no bitmap never compares equal to a missing grid bitmap.
    qint64 BmpKey(const CGrdCell& c) const { return c.GtBmp() ? c.GtBmp()->cacheKey() : 0; }
    qint64 Key(int id) { return G().GtBmp(id) ? G().GtBmp(id)->cacheKey() : -1; }
};

// One row per case: the row's fields, the column, and what the cell must show.
struct CellCase {
    const char* name;
    // Field index to text, written over the plain row before the cell is read; several entries let
    // one field override another, as with the e-mail source.
    QMap<int, QString> flds;
    int col;
    // A null QString skips the check, while an empty "" demands an empty cell, so the two must not
    // be confused when adding cases.
    QString txt;      // expected text; null: not checked
    int bmp;          // expected bitmap id; 0 none; -1 not checked
};

TEST_F(GrdCtlTest, FillsEveryKindOfCellFromItsRow)
{
    // Relevance "0" shows nothing but "00" shows "00%", so the check is on the text "0", not its
    // numeric value. Keywords show nothing because SetUp cleared the keyword string.
    const CellCase cases[] = {
        {"relevance 0 is empty", {{8, "0"}}, 8, "", -1},
        {"relevance empty shows the sign", {{8, ""}}, 8, "%", -1},
        {"relevance 55", {{8, "55"}}, 8, "55%", -1},
        {"relevance 00 is not 0", {{8, "00"}}, 8, "00%", -1},
        {"empty status placeholder", {{9, "  "}}, 9, "<Select Status>", -1},
        {"status trimmed", {{9, " Hired "}}, 9, "Hired", -1},
        {"empty job placeholder", {{20, ""}}, 20, "<Select Job>", -1},
        {"first name", {{10, "Ann"}}, 10, "Ann", -1},
        {"user column", {{30, "x@y"}}, 30, "x@y", -1},
        {"record number", {{0, "77"}}, 0, "77", -1},
        {"keywords without a search", {{68 + 1, "3"}}, 21, "", -1},
        {"e-mail source wins over kind", {{38, "1"}, {7, "2"}}, 7, QString(), CGrdCtl::kBmpEml},
        {"word file", {{7, "2"}}, 7, QString(), CGrdCtl::kBmpWrd},
        {"rtf counts as word", {{7, "4"}}, 7, QString(), CGrdCtl::kBmpWrd},
        {"text file", {{7, "16"}}, 7, QString(), CGrdCtl::kBmpTxt},
        {"web page under firefox", {{7, "32"}}, 7, QString(), CGrdCtl::kBmpWebFfx},
        {"e-mail kind", {{7, "64"}}, 7, QString(), CGrdCtl::kBmpEml},
        {"pdf has none", {{7, "8"}}, 7, QString(), 0},
        {"selected text has none", {{7, "128"}}, 7, QString(), 0},
        {"not visited", {{4, "0"}}, 4, QString(), CGrdCtl::kBmpNtVstd},
        {"visited", {{4, "1"}}, 4, QString(), 0},
        {"visited with blanks", {{4, " 1 "}}, 4, QString(), 0},
        {"comments", {{3, "1"}}, 3, QString(), CGrdCtl::kBmpCmnt},
        {"no comments", {{3, "0"}}, 3, QString(), 0},
        {"preferred", {{5, "1"}}, 5, QString(), CGrdCtl::kBmpPrfLoc},
        {"hot", {{6, "1"}}, 6, QString(), CGrdCtl::kBmpHot},
        {"transferred", {{1, "1"}, {4, "1"}}, 1, QString(), CGrdCtl::kBmpTrn},
        {"not transferred", {{1, "0"}}, 1, QString(), 0},
    };
    // Every case starts again from the plain row 0, so fields set by an earlier case cannot leak
    // into the next.
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList f = PlnRw(0);
        for (auto it = c.flds.begin(); it != c.flds.end(); ++it) f[it.key()] = it.value();
        tbl.Put(0, f);
        // Putting the row is enough for the new fields to be seen; each case reads its cell right
        // after Put.
        const CGrdCell cell = Cell(c.col, 0);
        if (!c.txt.isNull()) {
            EXPECT_EQ(cell.GtTxt(), c.txt);
        }
        if (c.bmp == 0) {
            EXPECT_EQ(cell.GtBmp(), nullptr);
        }
        // For bitmaps the cache keys are compared, which proves the cell holds the grid's own
        // pixmap for that id and not merely some pixmap.
        if (c.bmp > 0) {
            ASSERT_NE(cell.GtBmp(), nullptr);
            EXPECT_EQ(BmpKey(cell), Key(c.bmp));
        }
    }
}

TEST_F(GrdCtlTest, DropListsCheckBoxBrowserAndColours)
{
    QStringList f = PlnRw(0);
    f[2] = "1";
    f[4] = "1";
    f[7] = "32";
    tbl.Put(0, f);
    const CGrdCell sts = Cell(9, 0);
    // The status column is cell type 1, the drop list type, and its label holds the choices, each
    // ended by a line feed.
    EXPECT_EQ(sts.GtCellTyp(), 1);
    EXPECT_EQ(*sts.GtLbl(), "<Select Status>\nInterested\nRejected - Remove from grid\nNever Show - Remove from grid "
                            "permanently\nHired\nOn Hold\nEdit List...\n");
    EXPECT_EQ(*Cell(20, 0).GtLbl(), "<Select Job>\nWelder\nEdit List...\n");
    const CGrdCell chk = Cell(2, 0);
    EXPECT_EQ(chk.GtCellTyp(), 2);
    EXPECT_EQ(chk.GtCellTypPrm(), 0x1100);
    EXPECT_EQ(chk.GtBool(), 1);

    // A visited row is purple in every data cell; the side heading numbers from 1.
    EXPECT_EQ(Cell(10, 0).GtTxtClr(), CGrdCtl::kVstdTxtClr);
    // Column -1 is the side heading; data row 0 is shown as "1".
    const CGrdCell sd = Cell(-1, 0);
    EXPECT_EQ(sd.GtTxt(), "1");
    EXPECT_EQ(sd.GtBkClr(), CGrdCtl::kHdgBkClr);
    // Row 1 is a plain row, so its text colour must differ from the visited purple of row 0.
    EXPECT_NE(Cell(10, 1).GtTxtClr(), CGrdCtl::kVstdTxtClr);

    // The browser is asked as it is now, in any case.
    fk.brw = "/opt/Chromium/chrome";
    EXPECT_EQ(BmpKey(Cell(7, 0)), Key(CGrdCtl::kBmpWeb));
    fk.brw = "FireFox-ESR";
    EXPECT_EQ(BmpKey(Cell(7, 0)), Key(CGrdCtl::kBmpWebFfx));

    // Only the edited row gets the highlight background; row 0 has no background property set at
    // all.
    G().StEdtRw(1);
    EXPECT_EQ(Cell(12, 1).GtBkClr(), CGrdCtl::kHlBkClr);
    EXPECT_FALSE(Cell(12, 0).IsPrpSt(CGrdCell::kBkClr));
    // With the inactive highlight on, cells carry the inactive highlight colour as their highlight
    // colour.
    G().StInactHl(1);
    EXPECT_EQ(Cell(12, 0).GtHlBkClr(), CGrdCtl::kInactHlBkClr);
    // Heading rows are not data: nothing of a row reaches them.
    EXPECT_FALSE(Cell(10, -1).IsPrpSt(CGrdCell::kTxt));
}

TEST_F(GrdCtlTest, HintsOfTheMarkColumnsOnly)
{
    const char* hnts[] = {"Resume Transferred Status", "Check Resume", "Comments exists or not",
                          "Resume visited or not", "Preferred City State", "Hot Resume(s)", "Resume Filetype",
                          "Resume Relevance Percentage"};
    // The hint call answers 1 for every column, and only columns 1 to 8 get text, taken from hnts
    // at index column minus 1.
    for (int c = 0; c < CGrdCtl::kNumCols; ++c) {
        SCOPED_TRACE(c);
        QString t;
        EXPECT_EQ(G().NfyGetHint(c, 0, 1, t), 1);
        EXPECT_EQ(t, (c >= 1 && c <= 8) ? QString(hnts[c - 1]) : QString());
    }
}

// Painting the transferred mark of an unvisited row queues a single visited write. It runs only
// once the event loop turns, and two paints before that still give one write to row 3, field 4.
TEST_F(GrdCtlTest, TransferredRowIsMarkedVisitedOnceAfterThePaint)
{
    QStringList f = PlnRw(3);
    f[1] = "1";
    tbl.Put(3, f);
    // The counters are cleared so that only writes caused by the paints below are counted.
    tbl.RstCnts();
    Cell(1, 3);
    Cell(1, 3);
    EXPECT_TRUE(tbl.writes.empty()) << "painting never writes";
    QApplication::processEvents();
    ASSERT_EQ(tbl.writes.size(), 1u);
    EXPECT_EQ(tbl.writes[0].rw, 3);
    EXPECT_EQ(tbl.writes[0].cl, 4);
    EXPECT_EQ(tbl.GtClTxt(3, 4), "1");
    // Later paints find it visited and write nothing more.
    Cell(1, 3);
    QApplication::processEvents();
    EXPECT_EQ(tbl.writes.size(), 1u);
    // Once visited, column 4 loses its not-visited bitmap, matching the "visited" case of the
    // first test.
    EXPECT_EQ(BmpKey(Cell(4, 3)), 0);
}

// The queued mark keeps the record number, here 101, not the row. When a sort moves the record
// before the write runs, nothing is written to row 1, which by then holds another record.
TEST_F(GrdCtlTest, TransferredMarkFollowsItsRecordWhenTheRowsMoveBeforeTheWrite)
{
    QStringList f = PlnRw(1);
    f[1] = "1";
    tbl.Put(1, f);
    Cell(1, 1);
    tbl.SrtRws(0, 1, 0, 0);  // record 101 moves to row 8
    QApplication::processEvents();
    EXPECT_TRUE(tbl.writes.empty()) << "row 1 now holds another record";
}

TEST_F(GrdCtlTest, VisitedTimerMarksItsRecordEvenAfterASort)
{
    // The timer interval is cut to 20 ms so the test waits briefly; the 30 second wait is only an
    // upper bound.
    G().GtVstTmr().setInterval(20);
    G().StrtTmr4RecVst(2);  // record 102
    ASSERT_TRUE(G().IsVstTmrActv());
    // The timer holds record 102, row 2's record, which is why the mark later lands on row 7 after
    // the sort and leaves row 2 at "0".
    EXPECT_EQ(G().GtVstRecNo(), 102);
    tbl.SrtRws(10, 0, 1, 0);  // record 102 moves to row 7
    ASSERT_TRUE(QTest::qWaitFor([&] { return !G().IsVstTmrActv(); }, 30000));
    QApplication::processEvents();
    EXPECT_EQ(tbl.GtClTxt(7, 4), "1");
    EXPECT_EQ(tbl.GtClTxt(2, 4), "0");
    EXPECT_EQ(G().GtRecVstSts(7), 1);
    EXPECT_EQ(Cell(10, 7).GtTxtClr(), CGrdCtl::kVstdTxtClr);
}

// Each block starts the timer and then changes something before it fires; in each case no write
// may reach any table.
TEST_F(GrdCtlTest, VisitedTimerStopsOnASetSwitchARemovalAndForVisitedRows)
{
    G().GtVstTmr().setInterval(20);
    FakeRwTbl other(10);
    {
        SCOPED_TRACE("set switch");
        G().StrtTmr4RecVst(2);
        // Pointing the bus at another table between start and fire makes the timer's single shot
        // meet a different set, and neither table is written.
        fk.bus.tbl = &other;
        // The timer's one shot finds another set and stops.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !G().IsVstTmrActv(); }, 30000));
        QApplication::processEvents();
        EXPECT_TRUE(tbl.writes.empty());
        EXPECT_TRUE(other.writes.empty());
        // The original table is restored so the blocks that follow run against it.
        fk.bus.tbl = &tbl;
    }
    {
        SCOPED_TRACE("record removed");
        G().StrtTmr4RecVst(4);
        // Deleting the record after the start leaves the timer nothing to mark.
        tbl.Del(4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !G().IsVstTmrActv(); }, 30000));
        QApplication::processEvents();
        EXPECT_TRUE(tbl.writes.empty());
    }
    {
        SCOPED_TRACE("already visited");
        // Field 4 is set to "1" so row 5 is already visited, and starting the timer for it does
        // nothing.
        QStringList f = PlnRw(5);
        f[4] = "1";
        tbl.Put(5, f);
        G().StrtTmr4RecVst(5);
        EXPECT_FALSE(G().IsVstTmrActv());
    }
    {
        SCOPED_TRACE("the same row again starts nothing");
        G().StrtTmr4RecVst(6);
        // After a manual stop, asking again for the same row 6 starts nothing, so a row repeated
        // in a row never restarts the timer.
        G().GtVstTmr().stop();
        G().StrtTmr4RecVst(6);
        EXPECT_FALSE(G().IsVstTmrActv());
    }
    {
        SCOPED_TRACE("a view that empties its rows stops the timer");
        G().StrtTmr4RecVst(1);
        vw->DelAllGrdRws();
        EXPECT_FALSE(G().IsVstTmrActv());
    }
    // Row 99 is past the ten rows, and -1 is before them; both are logged, and the read gives 0.
    G().StRecVstSts(99);
    EXPECT_TRUE(Log().contains(" -- StRecVstSts -- Invalid Row -- "));
    EXPECT_EQ(G().GtRecVstSts(-1), 0);
    EXPECT_TRUE(Log().contains(" -- GtRecVstSts -- Invalid Row -- "));
}

TEST_F(GrdCtlTest, TextSizePresetsSetWidthsFontAndTheSetting)
{
    // Each preset lists the widths of status column 9, e-mail column 12, keyword column 21 and the
    // sheet's default width.
    struct Prst {
        int p, st, eml, kwd, dflt;
    };
    const Prst prsts[] = {{1, 120, 170, 170, 120}, {2, 110, 160, 160, 110}, {3, 100, 140, 150, 100},
                          {4, 95, 120, 120, 60},   {5, 92, 112, 110, 40}};
    // Columns 14, 25 and 31 are set by hand and must keep these widths through every preset.
    G().StColWdth(14, 33);
    G().StColWdth(25, 44);
    G().StColWdth(31, 55);
    for (const Prst& p : prsts) {
        SCOPED_TRACE(p.p);
        G().StGrdTxtSz(p.p);
        EXPECT_EQ(G().GtColWdth(9), p.st);
        EXPECT_EQ(G().GtColWdth(12), p.eml);
        EXPECT_EQ(G().GtColWdth(21), p.kwd);
        EXPECT_EQ(G().GtSht().dfltColWdth, p.dflt);
        EXPECT_EQ(G().GtColWdth(14), 33);
        EXPECT_EQ(G().GtColWdth(25), 44);
        EXPECT_EQ(G().GtColWdth(31), 55);
        // The preset is stored both in the setting and in GlblSt, and each check reads both.
        EXPECT_EQ(GtGrdTxtSz(), p.p);
        EXPECT_EQ(GlblSt::GrdTxtSz, p.p);
        ASSERT_NE(G().GtFnt(G().GtGrdFntIdx()), nullptr);
        CGrdCell h;
        G().GtCell(10, -1, h);
        ASSERT_NE(h.GtFnt(), nullptr);
        // The top heading row uses the same font object as the grid's current font index.
        EXPECT_EQ(*h.GtFnt(), *G().GtFnt(G().GtGrdFntIdx()));
    }
    // Each preset has its own font; a value outside 1-5 keeps widths and font.
    G().StGrdTxtSz(1);
    const int big = G().GtGrdFntIdx();
    G().StGrdTxtSz(5);
    EXPECT_NE(G().GtGrdFntIdx(), big);
    const int fnt = G().GtGrdFntIdx();
    // After preset 5, the values 0, 6 and -1 leave the widths at 92 and 40 and the font index
    // unchanged.
    for (int bad : {0, 6, -1}) {
        SCOPED_TRACE(bad);
        G().StGrdTxtSz(bad);
        EXPECT_EQ(G().GtColWdth(9), 92);
        EXPECT_EQ(G().GtSht().dfltColWdth, 40);
        EXPECT_EQ(G().GtGrdFntIdx(), fnt);
    }
}

TEST_F(GrdCtlTest, SetupBuildsHeadingsAndTakesTheStoredCaptions)
{
    // Columns 28 and 29 both ask for "Pager" and 30 asks for an empty caption, to show how a
    // duplicate and an empty caption are handled.
    fk.bus.cptns = {{28, "Pager"}, {29, "Pager"}, {30, ""}};
    // The preset is stored before the view is built, so the new view starts at size 4 and status
    // column 9 gets width 95.
    StGrdTxtSz(4);
    CTLGridView v(nullptr, fk.Svcs());
    CGrdCtl& g = v.GtGrd();
    EXPECT_EQ(g.GtNumCols(), 36);
    // A freshly built view has no rows, since only SetUp's view had its row count set.
    EXPECT_EQ(g.GtNumRws(), 0);
    EXPECT_EQ(g.QckGtTxt(-1, -1), "#");
    EXPECT_EQ(g.QckGtTxt(9, -1), "Status");
    EXPECT_EQ(g.QckGtTxt(17, -1), "Exp.(Yrs)");
    EXPECT_EQ(g.QckGtTxt(27, -1), "Link");
    // A caption already taken by another column is refused.
    EXPECT_EQ(g.QckGtTxt(28, -1), "Pager");
    EXPECT_EQ(g.QckGtTxt(29, -1), CGrdCtl::kUnmpd);
    EXPECT_EQ(g.QckGtTxt(30, -1), CGrdCtl::kUnmpd);
    EXPECT_EQ(g.GtTxtSz(), 4);
    EXPECT_EQ(g.GtColWdth(9), 95);
    // The view's own widths come after the preset.
    EXPECT_EQ(g.GtColWdth(0), 0);
    EXPECT_EQ(g.GtColWdth(7), 18);
    EXPECT_EQ(g.GtColWdth(20), 120);
    for (int c = 1; c <= 7; ++c) {
        SCOPED_TRACE(c);
        CGrdCell h;
        g.GtCell(c, -1, h);
        EXPECT_NE(h.GtBmp(), nullptr);
        EXPECT_EQ(h.GtBkClr(), CGrdCtl::kHdgBkClr);
    }
    // Column 8 cannot be resized while column 9 can; the grid answers 0 or 1.
    EXPECT_EQ(g.NfyCanSizeCol(8), 0);
    EXPECT_EQ(g.NfyCanSizeCol(9), 1);

    // Every bitmap of the grid is loaded at its size.
    const QPair<int, int> szs[] = {{185, 11}, {183, 11}, {347, 11}, {188, 16}, {182, 11}, {249, 11},
                                   {189, 16}, {184, 11}, {253, 9},  {395, 12}, {379, 12}, {301, 11},
                                   {388, 12}, {380, 12}, {304, 16}, {378, 12}};
    // Each bitmap id must be loaded and square, at the side length paired with it.
    for (const auto& [id, sz] : szs) {
        SCOPED_TRACE(id);
        ASSERT_NE(g.GtBmp(id), nullptr);
        EXPECT_EQ(g.GtBmp(id)->size(), QSize(sz, sz));
    }
}

TEST_F(GrdCtlTest, UserColumnHeadingsAndTheirMap)
{
    // Only columns 28 and 33 get captions; the tag ids link those captions to 119 and 35.
    fk.bus.cptns = {{28, "Pager"}, {33, "Web"}};
    fk.bus.tgIds = {{"Pager", 119}, {"Web", 35}};
    G().LdUsrClmnHdngs();
    QMap<int, QString> mp;
    G().GtUsrClmnHdngs(mp);
    // The map always covers all eight user columns, 28 to 35, and columns without a caption read
    // as unmapped.
    EXPECT_EQ(mp.size(), 8);
    EXPECT_EQ(mp[28], "Pager");
    EXPECT_EQ(mp[29], CGrdCtl::kUnmpd);
    EXPECT_EQ(mp[33], "Web");
    // "Web" already belongs to column 33, so reserving it for column 30 is refused with 1.
    EXPECT_EQ(G().RsrvUsrFldNm(30, "Web"), 1) << "already used";

    // A forced reload builds the menus once and publishes one map of column to tag id. Only mapped
    // columns appear, so column 28 goes to 119 and 33 to 35.
    G().RldGrdDbUsrFlds(1);
    EXPECT_EQ(fk.bus.mnuBlds, 1);
    ASSERT_EQ(fk.bus.mps.size(), 1);
    EXPECT_EQ(fk.bus.mps[0], (QHash<int, int>{{28, 119}, {33, 35}}));
    // Not forced with a saved set open: no map.
    StSvdSrchResNme("Saved");
    G().RldGrdDbUsrFlds(0);
    EXPECT_EQ(fk.bus.mps.size(), 1);
    StSvdSrchResNme({});

    // A partial map sets its columns and keeps the others.
    G().StUsrClmnHdngs({{29, "Fax2"}, {33, CGrdCtl::kUnmpd}});
    G().GtUsrClmnHdngs(mp);
    EXPECT_EQ(mp[28], "Pager");
    EXPECT_EQ(mp[29], "Fax2");
    EXPECT_EQ(mp[33], CGrdCtl::kUnmpd);
    EXPECT_EQ(G().RsrvUsrFldNm(31, "Web"), 0) << "freed by the new heading";
    EXPECT_EQ(G().RsrvUsrFldNm(31, "Fax2"), 1);

    // An empty map changes nothing unless the set asks to clear its user fields.
    G().StUsrClmnHdngs({});
    G().GtUsrClmnHdngs(mp);
    EXPECT_EQ(mp[28], "Pager");
    fk.clrFlg = 1;
    G().StUsrClmnHdngs({});
    G().GtUsrClmnHdngs(mp);
    for (int c = 28; c <= 35; ++c) EXPECT_EQ(mp[c], CGrdCtl::kUnmpd) << c;
    EXPECT_EQ(G().RsrvUsrFldNm(30, "Pager"), 0);
}

TEST_F(GrdCtlTest, RowLookUpsAndSelection)
{
    QStringList f = PlnRw(6);
    f[37] = "/home/r/cv.doc";
    tbl.Put(6, f);
    // A record number that is not found also gives 0, the same value as row 0, so callers cannot
    // tell the two apart from the result alone.
    EXPECT_EQ(G().FndRwOfRecNo(106), 6);
    EXPECT_EQ(G().FndRwOfRecNo(999), 0);
    QString pth;
    EXPECT_EQ(G().GtCurRcGrdDbRowNo(&pth, 6), 106);
    EXPECT_EQ(pth, "/home/r/cv.doc");
    // Selecting record 103 moves the current row to 3 and sends the preview the single index 3.
    G().SelLstSelRec(103);
    EXPECT_EQ(G().GtCurRw(), 3);
    EXPECT_EQ(fk.prvw.idxs, QList<int>{3});
    EXPECT_EQ(G().GtCurRcGrdDbRowNo(nullptr), 103);

    QStringList e = PlnRw(2);
    e[0] = "";
    tbl.Put(2, e);
    // Bumping the generation makes the emptied row 2 be read again, and an empty record number
    // gives -1.
    tbl.gen++;
    EXPECT_EQ(G().GtCurRcGrdDbRowNo(nullptr, 2), -1);

    G().ClrSel();
    G().SelRng(0, 1, 35, 1);
    // Two separate ranges give the rows 1, 4 and 5, each counted once, so the count is 3.
    G().SelRng(0, 4, 35, 5);
    QList<int> rws;
    EXPECT_EQ(G().GtSeltRws(rws), 3);
    EXPECT_EQ(rws, (QList<int>{1, 4, 5}));

    // An empty table and a missing table both give -1, but each writes its own log message.
    FakeRwTbl empty(0);
    fk.bus.tbl = &empty;
    EXPECT_EQ(G().GtCurRcGrdDbRowNo(nullptr), -1);
    EXPECT_TRUE(Log().contains(" -- GtCurRcGrdDbRowNo -- grid db is empty -- "));
    fk.bus.tbl = nullptr;
    EXPECT_EQ(G().GtCurRcGrdDbRowNo(nullptr), -1);
    EXPECT_TRUE(Log().contains(" -- GtCurRcGrdDbRowNo -- Could Not get Grid db Pointer -- "));
    CGrdCell c;
    // With no table, a data cell is left with no text.
    G().NfyGetCell(10, 0, c);
    EXPECT_FALSE(c.IsPrpSt(CGrdCell::kTxt));
}

TEST_F(GrdCtlTest, OneRowReadPerRowWhateverTheCellsAndOwnWritesKeepTheCache)
{
    tbl.RstCnts();
    // Painting every column of row 4, the side heading included, reads the row only once.
    for (int c = -1; c < CGrdCtl::kNumCols; ++c) Cell(c, 4);
    EXPECT_EQ(tbl.rwReads, 1);
    // The grid's own visited write keeps the cached row, with its new visited value, so the next
    // paint reads nothing new and still shows purple.
    G().StRecVstSts(4);
    Cell(10, 4);
    EXPECT_EQ(tbl.rwReads, 1) << "the grid's own write carried the cache on";
    EXPECT_EQ(Cell(10, 4).GtTxtClr(), CGrdCtl::kVstdTxtClr);
    // Any other change empties it.
    tbl.StClVal(4, 10, "Zoe");
    EXPECT_EQ(Cell(10, 4).GtTxt(), "Zoe");
    EXPECT_EQ(tbl.rwReads, 2);
}

}  // namespace

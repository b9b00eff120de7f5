// The sheet's own memory data source, reached through a grid for its row and column counts.
#include "grid/CGrdCell.h"
#include "grid/CGrdMemDataSrc.h"
#include "grid/CGrdWnd.h"

#include <gtest/gtest.h>

namespace {

CGrdCell TxtCell(const QString& t)
{
    CGrdCell c;
    c.StTxt(t);
    return c;
}

class MemSrc : public testing::Test {
protected:
    // grd is declared before src, so the sheet exists when the reference is bound, since members
    // are built in declaration order.
    CGrdWnd grd;
    CGrdMemDataSrc& src = grd.GtSht().memDtaSrc;

    // A failed ASSERT_EQ here returns from Put only; the calling test goes on.
    void Put(int col, int row, const QString& t)
    {
        CGrdCell c = TxtCell(t);
        ASSERT_EQ(src.StCell(col, row, c), 0);
    }
    QString Txt(int col, int row)
    {
        CGrdCell c;
        return src.GtCell(col, row, c) == 0 ? c.GtTxt() : QStringLiteral("<none>");
    }
};

TEST_F(MemSrc, WritingAHeadingAndABodyCellMakesTheRowsBetween)
{
    Put(2, -1, "head");
    Put(0, 3, "body");
    EXPECT_EQ(src.GtFrstRw(), -1);
    EXPECT_EQ(src.GtLstRw(), 3);
    // Row 1 exists but holds no cell: the given cell stays as it was.
    CGrdCell c;
    // The caller's cell has only a background colour set, and it comes back with just that flag
    // since nothing is added.
    c.StBkClr(ColorRef::rgb(9, 9, 9));
    EXPECT_EQ(src.GtCell(0, 1, c), 1);
    EXPECT_EQ(c.GtPrpFlgs(), CGrdCell::kBkClr);
    EXPECT_EQ(Txt(2, -1), "head");
    EXPECT_EQ(Txt(0, 3), "body");
    // Column nodes below the written one exist without cells.
    EXPECT_EQ(Txt(1, -1), "<none>");
    EXPECT_EQ(Txt(5, 3), "<none>");
    EXPECT_EQ(Txt(0, 9), "<none>");
}

TEST_F(MemSrc, GtCellAddsStCellReplaces)
{
    CGrdCell stored;
    stored.StTxt("a");
    stored.StBkClr(ColorRef::rgb(1, 1, 1));
    ASSERT_EQ(src.StCell(0, 0, stored), 0);

    // GtCell lays the stored properties over the given cell: the stored text arrives, while the
    // caller's text colour, which the store never set, stays.
    CGrdCell rd;
    rd.StTxtClr(ColorRef::rgb(5, 5, 5));
    ASSERT_EQ(src.GtCell(0, 0, rd), 0);
    EXPECT_EQ(rd.GtTxt(), "a");
    EXPECT_EQ(rd.GtTxtClr(), ColorRef::rgb(5, 5, 5));

    // StCell swaps the whole stored cell, so the background set earlier is gone rather than kept
    // beside the new text.
    CGrdCell onlyTxt = TxtCell("b");
    ASSERT_EQ(src.StCell(0, 0, onlyTxt), 0);
    CGrdCell again;
    ASSERT_EQ(src.GtCell(0, 0, again), 0);
    EXPECT_EQ(again.GtTxt(), "b");
    EXPECT_FALSE(again.IsPrpSt(CGrdCell::kBkClr));
}

TEST_F(MemSrc, RowsAndCellsAreDeletedAndInserted)
{
    // Rows 0 to 3 hold their own number as text, so each shift shows: after DelRw(1) row 1 reads
    // "2", and after InsRw(0) it reads "0" again.
    for (int r = 0; r < 4; ++r) Put(0, r, QString::number(r));
    EXPECT_EQ(src.DelRw(10), 0);  // not there: nothing changes
    EXPECT_EQ(src.GtLstRw(), 3);
    EXPECT_EQ(src.DelRw(1), 0);
    EXPECT_EQ(Txt(0, 1), "2");
    EXPECT_EQ(src.GtLstRw(), 2);
    EXPECT_EQ(src.InsRw(0), 0);
    EXPECT_EQ(Txt(0, 0), "<none>");
    EXPECT_EQ(Txt(0, 1), "0");
    EXPECT_EQ(src.InsRw(50), 0);
    EXPECT_EQ(src.GtLstRw(), 3);
    EXPECT_EQ(src.DelCell(0, 1), 0);
    EXPECT_EQ(Txt(0, 1), "<none>");
    EXPECT_EQ(src.DelCell(7, 1), 1);
    EXPECT_EQ(src.Empty(), -1);
    EXPECT_FALSE(src.HasRw(0));
}

TEST_F(MemSrc, InsColAndDelColRenumberTheGridsDataColumns)
{
    ASSERT_EQ(grd.StNumCols(4, 0), 0);
    for (int c = 0; c < 4; ++c) Put(c, 0, QString(QChar('a' + c)));
    Put(-1, 0, "side");
    // InsCol shifts the source's columns from 1 to the right and the grid's data-column map
    // follows, from 0,1,2,3 to 0,2,3,4, so grid column 1 still reads "b"; the side-heading column
    // -1 stays.
    ASSERT_EQ(src.InsCol(1), 0);
    EXPECT_EQ(Txt(0, 0), "a");
    EXPECT_EQ(Txt(1, 0), "<none>");
    EXPECT_EQ(Txt(2, 0), "b");
    EXPECT_EQ(Txt(-1, 0), "side");
    const int afterIns[] = {0, 2, 3, 4};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grd.GtDtaCol(c), afterIns[c]) << c;
    // Each grid column still shows its own text.
    CGrdCell cell;
    grd.StNumRws(1, 0);
    grd.GtCellIndrct(1, 0, cell);
    EXPECT_EQ(cell.GtTxt(), "b");

    ASSERT_EQ(src.DelCol(1), 0);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grd.GtDtaCol(c), c) << c;
    EXPECT_EQ(Txt(1, 0), "b");
    // The row's last node stays; only its cell goes.
    ASSERT_EQ(src.DelCol(3), 0);
    EXPECT_EQ(Txt(3, 0), "<none>");
    EXPECT_EQ(Txt(2, 0), "c");
    EXPECT_EQ(Txt(-1, 0), "side");
    CGrdMemDataSrc empty;
    EXPECT_EQ(empty.InsCol(0), 1);
    EXPECT_EQ(empty.DelCol(0), 1);
}

TEST_F(MemSrc, FindFlagsWrapAndNotFound)
{
    ASSERT_EQ(grd.StNumCols(3, 0), 0);
    ASSERT_EQ(grd.StNumRws(4, 0), 0);
    Put(0, 0, "Alpha");
    Put(1, 1, "beta");
    Put(2, 2, "alphabet");
    Put(0, 3, "ALPHA");
    // Flag values as the case names use them: 1 matches part of the text, 2 ignores case, 4
    // searches backwards, 8 searches every column. The start cell itself is skipped: "ignore case,
    // whole" from (0, 0) finds "ALPHA" at (0, 3), not "Alpha" at (0, 0).
    struct Row {
        const char* name;
        const char* txt;
        int col, row, flgs;
        int res, fCol, fRow;
    } rows[] = {
        {"whole text, exact case", "Alpha", 0, -1, 0, 0, 0, 0},
        {"whole text skips a containing cell", "alpha", 2, -1, 0, 1, 2, -1},
        {"part of the text", "alpha", 2, -1, 1, 0, 2, 2},
        {"ignore case, whole", "alpha", 0, 0, 2, 0, 0, 3},
        {"ignore case and part", "BET", 1, -1, 3, 0, 1, 1},
        {"every column from the last cell wraps to the first", "Alpha", 2, 3, 8, 0, 0, 0},
        {"every column, backwards", "beta", 0, 3, 8 | 4, 0, 1, 1},
        {"start column only, backwards wraps", "ALPHA", 0, 0, 4, 0, 0, 3},
        {"not found", "gamma", 0, 0, 8 | 2 | 1, 1, 0, 0},
        {"not found backwards", "gamma", 0, 0, 4, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int col = r.col, row = r.row;
        EXPECT_EQ(src.FndNxt(QString::fromLatin1(r.txt), col, row, r.flgs), r.res);
        if (r.res == 0) {
            EXPECT_EQ(col, r.fCol);
            EXPECT_EQ(row, r.fRow);
        }
    }
    // With col 5 and row 9 past every stored cell, FndFrst still finds (0, 3); the next call
    // starts from row 3 and finds "beta" at row 1.
    int col = 5, row = 9;
    EXPECT_EQ(src.FndFrst("ALPHA", col, row, 8), 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 3);
    col = 1;
    EXPECT_EQ(src.FndFrst("beta", col, row, 0), 0);
    EXPECT_EQ(row, 1);
}

TEST_F(MemSrc, SortKeepsTiesAndMovesOnlyBodyRows)
{
    ASSERT_EQ(grd.StNumCols(2, 0), 0);
    Put(0, -1, "heading");
    const char* keys[] = {"b", "a", "b", "a", nullptr};
    for (int r = 0; r < 5; ++r) {
        if (keys[r]) Put(0, r, QString::fromLatin1(keys[r]));
        Put(1, r, QString::number(r));
    }
    ASSERT_EQ(src.SrtByCol(0, 0), 0);
    // Row 4 has no key and sorts first; equal keys keep their order.
    const char* order[] = {"4", "1", "3", "0", "2"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Txt(1, r), order[r]) << r;
    EXPECT_EQ(Txt(0, -1), "heading");

    // Descending on column 0 then column 1: the "b" rows carry "0" and "2", so "2" leads; then the
    // "a" rows, "3" over "1"; the keyless row ends last.
    ASSERT_EQ(src.Srt({0, 1}, CGrdDataSrc::kSrtDesc), 0);
    const char* desc[] = {"2", "0", "3", "1", "4"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Txt(1, r), desc[r]) << r;
}

TEST_F(MemSrc, PreviousNonBlankColumn)
{
    Put(0, 0, "x");
    Put(2, 0, "");
    Put(3, 0, "y");
    // From column 3 the search passes the blank column 2 and the absent column 1 to land on 0;
    // from column 0 nothing lies before, so it answers 1.
    int col = 3;
    EXPECT_EQ(src.GtPrvNonBlnkCol(col, 0), 0);
    EXPECT_EQ(col, 0);
    col = 0;
    EXPECT_EQ(src.GtPrvNonBlnkCol(col, 0), 1);
    col = 9;  // past the row: starts at its last node
    EXPECT_EQ(src.GtPrvNonBlnkCol(col, 0), 0);
    EXPECT_EQ(col, 3);
    col = 2;
    // Row 5 holds no cell, so the search fails.
    EXPECT_EQ(src.GtPrvNonBlnkCol(col, 5), 1);
}

}  // namespace

#pragma once
// The walk of a find through a grid, shared by the data source (stored texts) and the grid
// (texts as shown): from (col, row) to the next cell down the column, or along the rows when
// every column is searched, wrapping at the ends. Every row is visited once and the starting
// one again. rowOk(r) tells whether row r can hold a match at all; mtch(c, r) whether that cell
// matches. On a match col and row name it and the answer is true.
template <class RowOk, class Mtch>
bool GrdFndWlk(int nRws, int nCols, bool back, bool allCols, int& col, int& row, RowOk rowOk, Mtch mtch)
{
    int c = col;
    int r = row;
    auto stepRw = [&] { r = back ? (r <= 0 ? nRws - 1 : r - 1) : (r >= nRws - 1 ? 0 : r + 1); };
    // Moves along the row; at its end goes to the other end of the next row. True at a row end.
    auto stepCol = [&] {
        c += back ? -1 : 1;
        if (c < 0 || c >= nCols) {
            c = back ? nCols - 1 : 0;
            stepRw();
            return true;
        }
        return false;
    };
    if (allCols) stepCol();
    else stepRw();
    if (r < 0 || r >= nRws) r = back ? nRws - 1 : 0;
    for (int pass = 0; pass <= nRws; ++pass) {
        if (!rowOk(r)) {
            stepRw();
            continue;
        }
        for (;;) {
            if (mtch(c, r)) {
                col = c;
                row = r;
                return true;
            }
            if (!allCols) {
                stepRw();
                break;
            }
            if (stepCol()) break;
        }
    }
    return false;
}

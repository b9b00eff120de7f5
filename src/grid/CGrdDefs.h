#pragma once
// Numbers shared by the grid's classes.

namespace CGrdDefs {

// Sections: the part a notification concerns.
constexpr int kSctnCellArea = 1;
constexpr int kSctnTopHdg = 2;
constexpr int kSctnSdHdg = 3;
constexpr int kSctnCrnr = 4;
constexpr int kSctnHScrl = 5;
constexpr int kSctnVScrl = 6;
constexpr int kSctnTabs = 7;

// Move kinds of MvTopRw, MvCurRw, MvLftCol, MvCurCol.
constexpr int kMvBack = 0;
constexpr int kMvFwd = 1;
constexpr int kMvPgBack = 2;
constexpr int kMvPgFwd = 3;
constexpr int kMvFrst = 4;
constexpr int kMvLst = 5;

// Mouse modes: what moved the drag cell.
constexpr int kMsKeys = 0;
constexpr int kMsLBtn = 1;
constexpr int kMsRBtn = 2;
constexpr int kMsDrag = 3;
constexpr int kMsScrl = 4;

// Limits.
constexpr int kMaxShts = 1024;
constexpr int kMaxCols = 32000;
constexpr int kUnfrmRwsAbove = 64000;
constexpr int kMaxSz = 1024;
constexpr int kMaxTopHdgRws = 64;

}  // namespace CGrdDefs

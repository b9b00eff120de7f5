#pragma once
// The narrow door through which the result grid and its view reach a row table: the count,
// a whole row, one value, one write, a removal, the sort, the count of ticked rows, and a generation. The generation moves with
// every change of a row that already exists (write, replace, delete, sort) and never with an
// append, so a reader that cached decoded rows knows when they went stale.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CGrdRwTbl {
public:
    virtual ~CGrdRwTbl() = default;

    virtual int GtRwCnt() const = 0;
    // 1 and the row's cells, 0 when the row cannot be read.
    virtual int GtRw(int rw, QStringList& vals) const = 0;
    // The cell, "" when it cannot be read.
    virtual QString GtClTxt(int rw, int cl) const = 0;
    // 1 written, 0 failed.
    virtual int StClVal(int rw, int cl, const QString& val) = 0;
    // Removes the row with what it carries; 1 removed, 0 no such row.
    virtual int DelRw(int rw) = 0;
    virtual int SrtRws(int srtCl, int dsc, int kyTyp, int kyMd) = 0;
    // Rows whose check-box cell (2) is "1", kept with every change so that a count of the
    // ticked rows reads no row.
    virtual int GtChkdRwCnt() const = 0;
    virtual quint64 GtGen() const = 0;
};

/*
 * Sets up a sheet's defaults and answers its size queries. Headings get a button-face background,
 * and the scroll bars take their size from the application style, or 16 when no QApplication runs.
 * Widths and heights outside the sheet are 0, and a column without its own data source uses the
 * sheet's.
 */
#include "CGrdSheet.h"

#include "platform/ColorRef.h"

#include <QApplication>
#include <QStyle>

void CGrdRwHghts::Rsz(int n, int dflt)
{
    const int old = GtSz();
    if (n <= old) {
        m_hs.resize(std::size_t(n));
        return;
    }
    m_hs.resize(std::size_t(n));
    // Growing writes only the new rows: going from 10 to 12 rows makes two writes.
    for (int r = old; r < n; ++r) St(r, dflt);
}

CGrdSheet::CGrdSheet(CGrdWnd* grd) : sel(grd), grdPn(QColor(220, 220, 220), 1, Qt::SolidLine)
{
    memDtaSrc.StGrd(grd);
    hdgDfltCell.StBkClr(ColorRef::sys(ColorRef::Sys::BtnFace));
    hdgDfltCell.StBrdr(8192);
    hdgDfltCell.StAlgn(36);
    const QStyle* st = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    vScrlWdth = hScrlHght = st ? st->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

int CGrdSheet::RwHght(int row) const
{
    if (row < 0 || row >= nRws) return 0;
    if (unfrmRwHght || row >= rwHghts.GtSz()) return dfltRwHght;
    return rwHghts.Gt(row);
}

int CGrdSheet::ColWdth(int col) const
{
    return col >= 0 && col < nCols ? cols[std::size_t(col)].wdth : 0;
}

CGrdDataSrc* CGrdSheet::ColDtaSrc(int col) const
{
    if (col >= 0 && col < nCols && cols[std::size_t(col)].dtaSrc) return cols[std::size_t(col)].dtaSrc;
    return dtaSrc;
}

/*
 * Passes drag events to the grid's notifications, with the cell under the point found by
 * GtCellFrmPt. On a drop, any nonzero answer whose data has text makes that cell current and
 * pastes the text there.
 */
#include "CGrdDropTgt.h"

#include "CGrdWnd.h"

#include <QMimeData>

Qt::DropAction CGrdDropTgt::Actn(int effct)
{
    // The copy bit is tested first, so effect 3 gives CopyAction.
    if (effct & 1) return Qt::CopyAction;
    if (effct & 2) return Qt::MoveAction;
    return Qt::IgnoreAction;
}

int CGrdDropTgt::OnDrgEntr(const QMimeData* dta) { return m_grd.NfyDragEnter(dta); }

int CGrdDropTgt::OnDrgOvr(const QMimeData* dta, const QPoint& pt)
{
    int col = -1, row = -1;
    QRect rct;
    m_grd.GtCellFrmPt(pt.x(), pt.y(), col, row, rct);
    return m_grd.NfyDragOver(dta, col, row);
}

int CGrdDropTgt::OnDrp(const QMimeData* dta, const QPoint& pt)
{
    int col = -1, row = -1;
    QRect rct;
    m_grd.GtCellFrmPt(pt.x(), pt.y(), col, row, rct);
    const int res = m_grd.NfyDrop(dta, col, row);
    // 0 refuses the drop and nothing is pasted.
    if (res == 0) return 0;
    if (dta && dta->hasText()) {
        m_grd.GotoCell(col, row);
        m_grd.Pst(dta->text());
    }
    return res;
}

#pragma once
// Dragged data over the cell area: the grid's notifications decide the effect, and an
// accepted drop pastes its text at the cell under the pointer.
#include <Qt>

class CGrdWnd;
class QMimeData;
class QPoint;

class CGrdDropTgt {
public:
    explicit CGrdDropTgt(CGrdWnd& grd) : m_grd(grd) {}
    // Drop effects as the notifications answer them: 0 none, 1 copy, 2 move.
    static Qt::DropAction Actn(int effct);
    int OnDrgEntr(const QMimeData* dta);
    int OnDrgOvr(const QMimeData* dta, const QPoint& pt);
    int OnDrp(const QMimeData* dta, const QPoint& pt);

private:
    CGrdWnd& m_grd;
};

#include "CGrdCellType.h"

#include "CGrdCell.h"

#include <QFontMetrics>

QString CGrdCellType::GtNm() const { return QStringLiteral("Normal Cell Type (default)"); }
QUuid CGrdCellType::GtGuid() const { return QUuid(QStringLiteral("{78A705C1-F3E9-11D0-9C7B-0080C83F712F}")); }
int CGrdCellType::AdjEdtRct(QRect&) { return 0; }
int CGrdCellType::OnSysClrChng() { return 0; }
int CGrdCellType::OnLClk(int, int, int, const QRect&, const QPoint&) { return 0; }
int CGrdCellType::OnRClk(int, int, int, const QRect&, const QPoint&) { return 0; }
int CGrdCellType::OnDblClk(int, int, const QRect&, const QPoint&) { return 0; }
int CGrdCellType::OnKyDn(int, int, unsigned&) { return 0; }
int CGrdCellType::OnChr(int, int, unsigned&) { return 0; }
int CGrdCellType::OnMsMv(int, int, const QPoint&, unsigned) { return 0; }
// The drawing of the normal type comes with the painted parts.
void CGrdCellType::Drw(QPainter&, const QRect&, int, int, const CGrdCell&, int, int) {}
void CGrdCellType::DrwScld(QPainter&, const QRect&, int, int, const CGrdCell&) {}
void CGrdCellType::OnStFcs(int, int, const CGrdCell&) {}
void CGrdCellType::OnKllFcs(int, int, const CGrdCell&) {}

void CGrdCellType::BstSz(const QFont& dfltFnt, QSize& sz, const CGrdCell& cell) const
{
    if (cell.GtTxtLen() == 0) {
        sz = QSize(3 + 6, 3 + 2);
        return;
    }
    const QFont* f = cell.GtFnt();
    const QFontMetrics fm(f ? *f : dfltFnt);
    sz = QSize(fm.horizontalAdvance(cell.GtTxt()) + 6, fm.height() + 2);
}

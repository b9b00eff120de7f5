#include "CGrdDropListBox.h"

#include "CGrdCellTypes.h"
#include "CGrdWnd.h"

#include <QFocusEvent>
#include <QKeyEvent>

CGrdDropListBox::CGrdDropListBox(CGrdWnd& grd, CGrdDropListType& typ, QWidget* parent)
    : QListWidget(parent), m_grd(grd), m_typ(typ)
{
    setProperty("ctrlId", 123);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
}

void CGrdDropListBox::focusInEvent(QFocusEvent* ev)
{
    QListWidget::focusInEvent(ev);
    grabMouse();
    m_opn = true;
    m_chcMd = false;
}

void CGrdDropListBox::Cls()
{
    releaseMouse();
    hide();
}

void CGrdDropListBox::focusOutEvent(QFocusEvent* ev)
{
    QListWidget::focusOutEvent(ev);
    Cls();
    m_opn = false;
    if (!m_chcMd) m_typ.m_opnCol = m_typ.m_opnRw = -2;
    m_chcMd = false;
    if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Rdrw();
}

void CGrdDropListBox::mousePressEvent(QMouseEvent* ev)
{
    // The list holds the mouse: a press outside it closes it without a choice.
    if (!rect().contains(ev->position().toPoint())) {
        if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setFocus();
        return;
    }
    QListWidget::mousePressEvent(ev);
}

void CGrdDropListBox::mouseReleaseEvent(QMouseEvent* ev)
{
    QListWidget::mouseReleaseEvent(ev);
    if (!rect().contains(ev->position().toPoint())) return;
    releaseMouse();
    if (currentItem() && currentItem()->isSelected()) MkChc();
}

void CGrdDropListBox::keyPressEvent(QKeyEvent* ev)
{
    CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea);
    if (ev->key() == Qt::Key_Escape) {
        if (ca) ca->Wdgt()->setFocus();
        return;
    }
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        if (!currentItem() || !currentItem()->isSelected()) {
            m_opn = false;
            if (ca) ca->Wdgt()->setFocus();
        } else {
            MkChc();
        }
        return;
    }
    QListWidget::keyPressEvent(ev);
}

void CGrdDropListBox::MkChc()
{
    m_chcMd = true;
    const QString txt = currentItem() ? currentItem()->text() : QString();
    const int col = m_typ.m_opnCol, row = m_typ.m_opnRw;
    if (m_grd.NfyCellTypeEvt(m_typ.GtId(), col, row, CGrdDropListType::kEvtChc, qintptr(&txt)) != 0) {
        CGrdCell cell;
        m_grd.GtCell(col, row, cell);
        cell.StTxt(txt);
        m_grd.StCell(col, row, cell);
        m_grd.RdrwCell(col, row);
    }
    m_opn = false;
    m_typ.m_opnCol = m_typ.m_opnRw = -1;
    if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setFocus();
}

/*
 * The list opens when it gains focus, and HldMs then installs an application-wide event filter so
 * a press outside it closes it and is swallowed. Losing focus hides it and, unless a choice was
 * just made, sets the type's open cell to -2. A release on a selected item or Return on one calls
 * MkChc. MkChc asks the grid through NfyCellTypeEvt, writes the text into the cell unless the
 * answer is 0, sets the open cell to -1 and gives focus back to the cell area.
 */
#include "CGrdDropListBox.h"

#include "CGrdCellTypes.h"
#include "CGrdWnd.h"

#include <QApplication>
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
    // Nothing is chosen yet: the first Down picks the first item, not the second.
    if (selectedItems().isEmpty()) setCurrentItem(nullptr);
    HldMs(true);
    m_opn = true;
    m_chcMd = false;
}

void CGrdDropListBox::HldMs(bool on)
{
    // Keeps installing and removing the filter paired; the destructor also calls HldMs(false).
    if (on == m_hldng) return;
    m_hldng = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool CGrdDropListBox::eventFilter(QObject* obj, QEvent* ev)
{
    // While open the list holds the mouse: a press anywhere but on the list (its items or its
    // scroll bar) closes it and goes no further.
    if (m_hldng && (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseButtonDblClick)) {
        auto* w = qobject_cast<QWidget*>(obj);
        // isAncestorOf lets presses on the viewport and scroll bar, which are children of the
        // list, through.
        if (w && w != this && !isAncestorOf(w)) {
            HldMs(false);
            if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setFocus();
            if (isVisible()) Cls();
            // Returning true consumes the press, so the widget under the pointer never sees it.
            return true;
        }
    }
    return QListWidget::eventFilter(obj, ev);
}

void CGrdDropListBox::Cls()
{
    HldMs(false);
    hide();
}

void CGrdDropListBox::focusOutEvent(QFocusEvent* ev)
{
    QListWidget::focusOutEvent(ev);
    Cls();
    m_opn = false;
    // m_chcMd tells a focus loss caused by MkChc, which already set -1, from any other, which sets
    // -2.
    if (!m_chcMd) m_typ.m_opnCol = m_typ.m_opnRw = -2;
    m_chcMd = false;
    if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Rdrw();
}

void CGrdDropListBox::mouseReleaseEvent(QMouseEvent* ev)
{
    QListWidget::mouseReleaseEvent(ev);
    // A release outside the viewport, for example after dragging on the scroll bar, makes no
    // choice.
    if (!viewport()->rect().contains(ev->position().toPoint())) return;
    HldMs(false);
    if (currentItem() && currentItem()->isSelected()) MkChc();
}

void CGrdDropListBox::keyPressEvent(QKeyEvent* ev)
{
    CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea);
    if (ev->key() == Qt::Key_Escape) {
        // Escape only moves the focus; focusOutEvent then closes the list.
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
    // The text goes as the address of a local, so it is valid only during this call. Any answer
    // but 0 writes the item into the cell.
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

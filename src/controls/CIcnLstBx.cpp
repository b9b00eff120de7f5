/*
 * Implements the owner-drawn icon list. The list owns one heap record per item, holding its text
 * and icon, and each list item stores only that record's address under kRecRole; the delegate
 * reads the address back to paint the item. Ids live in a separate vector that AdItmId fills,
 * indexed like the rows. Selection changes, mouse releases and StCurSel all set m_nSel, and
 * RdrwSel then repaints only the previously and newly selected items. Deleting an item must keep
 * the records, the ids and m_nSel in step with the rows.
 */
#include "CIcnLstBx.h"

#include "FltLkDrw.h"
#include "platform/ColorRef.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <new>

namespace {
QColor qc(quint32 v) { return ColorRef::toQColor(v); }
}  // namespace

CIcnLstDlgt::CIcnLstDlgt(CIcnLstBx* lst) : QStyledItemDelegate(lst), m_pLst(lst) {}

QSize CIcnLstDlgt::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {CIcnLstBx::kItmW, CIcnLstBx::kItmH};
}

void CIcnLstDlgt::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const
{
    const auto* rec = reinterpret_cast<const CIcnLstRec*>(idx.data(CIcnLstBx::kRecRole).value<quintptr>());
    // A cleared address, as DelAllItms leaves, paints nothing at all, not even the background.
    if (!rec) return;
    const QRect r = opt.rect;
    const bool sel = opt.state & QStyle::State_Selected;
    p->save();
    if (sel) {
        // Selected: a one-pixel black outline around the selection background colour.
        p->fillRect(r, Qt::black);
        p->fillRect(r.adjusted(1, 1, -1, -1), qc(m_pLst->m_clrSelBk));
    } else {
        p->fillRect(r, qc(m_pLst->m_clrBk));
    }
    if (m_pLst->m_nEdgFlg) {
        // The sunken bottom edge: the highlight line at the bottom, the light one above it.
        const QPalette& pal = m_pLst->palette();
        p->setPen(FltLk::GtSysClr(pal, FltLk::SysClr::BtnHighlight));
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->setPen(FltLk::GtSysClr(pal, FltLk::SysClr::Light3d));
        p->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
    }
    // The icon at its own size, up to 32 x 32.
    rec->icn.paint(p, QRect(r.left() + 2, r.top() + 2, 32, 32), Qt::AlignLeft | Qt::AlignTop);
    // The text area starts past the 32-pixel icon, is inset by 2 and is shifted 2 right and 10
    // down. For a 100 x 32 item at the origin it spans x 44 to 99 and y 12 to 39, 56 pixels wide.
    const QRect tr = QRect(QPoint(r.left() + 40, r.top()), r.bottomRight()).adjusted(2, 2, -2, -2).translated(2, 10);
    p->setPen(sel ? qc(m_pLst->m_clrSelTxt) : QColor(Qt::black));
    p->setFont(m_pLst->font());
    // A text wider than the item breaks at words into the item's two lines rather than being
    // cut off: the desktop's fonts run wider than the lists were laid out for.
    if (p->fontMetrics().horizontalAdvance(rec->text) > tr.width())
        p->drawText(QRect(tr.left(), r.top(), tr.width(), r.height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, rec->text);
    else
        p->drawText(tr, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, rec->text);
    p->restore();
}

CIcnLstBx::CIcnLstBx(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CIcnLstDlgt(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // The remembered selection follows whatever moved the list's selection (keys included).
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> sel = selectedItems();
        // A selection that became empty leaves the remembered index as it was.
        if (sel.isEmpty()) return;
        m_nSel = row(sel.first());
        RdrwSel();
    });
}

CIcnLstBx::~CIcnLstBx()
{
    // The items must not point at freed records while the view goes.
    DelAllItms();
}

int CIcnLstBx::AdItm(const QString& text, const QIcon& icn)
{
    try {
        auto rec = std::make_unique<CIcnLstRec>();
        // Texts longer than kMxTxt (255) characters are cut.
        rec->text = text.left(CIcnLstRec::kMxTxt);
        rec->icn = icn;
        m_recs.push_back(std::move(rec));
    } catch (const std::bad_alloc&) {
        // On allocation failure no list item is created, so records and rows stay one to one.
        return -1;
    }
    auto* it = new QListWidgetItem(this);
    // The record stays alive in m_recs until DelItm or DelAllItms, so this address stays valid for
    // the item.
    it->setData(kRecRole, QVariant::fromValue(quintptr(m_recs.back().get())));
    return row(it);
}

void CIcnLstBx::AdItmId(quint32 id) { m_ids.push_back(id); }

quint32 CIcnLstBx::GtItmId(int idx) const
{
    // Ids are not tied to rows: a negative index or one past the stored ids gives 0.
    return idx >= 0 && size_t(idx) < m_ids.size() ? m_ids[size_t(idx)] : 0;
}

const CIcnLstRec* CIcnLstBx::RecAt(int idx) const
{
    const QListWidgetItem* it = item(idx);
    return it ? reinterpret_cast<const CIcnLstRec*>(it->data(kRecRole).value<quintptr>()) : nullptr;
}

int CIcnLstBx::DelItm(int idx)
{
    if (idx < 0 || idx >= count()) return -1;
    const CIcnLstRec* rec = RecAt(idx);
    std::unique_ptr<QListWidgetItem> it;
    {
        // The remembered selection is moved below, once.
        const QSignalBlocker blk(this);
        // With signals blocked, removing the item cannot run the constructor's selection handler.
        // That handler would set m_nSel to a shifted row before the adjustment below.
        it.reset(takeItem(idx));
    }
    // The record is matched by address and freed; the taken item is deleted when `it` leaves
    // scope.
    std::erase_if(m_recs, [rec](const auto& r) { return r.get() == rec; });
    if (size_t(idx) < m_ids.size()) m_ids.erase(m_ids.begin() + idx);
    // Deleting the selected row clears the selection; a later selection moves up one, e.g. m_nSel
    // 5 with idx 2 becomes 4 and stays on the same item.
    if (m_nSel == idx) m_nSel = -1;
    else if (m_nSel > idx) --m_nSel;
    return idx;
}

void CIcnLstBx::DelAllItms()
{
    // Addresses are cleared before the records are freed, so the delegate never reads a freed
    // record.
    for (int i = 0; i < count(); ++i) item(i)->setData(kRecRole, QVariant());
    m_recs.clear();
    m_ids.clear();
    viewport()->update();
}

void CIcnLstBx::StSelBkClr(quint32 clr)
{
    m_clrSelBk = clr;
    viewport()->update();
}

void CIcnLstBx::StCurSel(int idx)
{
    // An out-of-range index is still kept in m_nSel while the view's current row is cleared.
    m_nSel = idx;
    if (idx < 0 || idx >= count())
        setCurrentRow(-1);
    else
        setCurrentRow(idx);
    RdrwSel();
}

void CIcnLstBx::RdrwSel()
{
    // The first call only records the current selection as the previous one and repaints nothing.
    if (!m_bPrvSt) {
        m_bPrvSt = true;
        m_nPrvSel = m_nSel;
    }
    if (m_nPrvSel == m_nSel) return;
    // item() gives null for -1 or an index past the end, so such rows are skipped.
    if (QListWidgetItem* it = item(m_nPrvSel)) viewport()->update(visualItemRect(it));
    if (QListWidgetItem* it = item(m_nSel)) viewport()->update(visualItemRect(it));
    m_nPrvSel = m_nSel;
}

void CIcnLstBx::mouseReleaseEvent(QMouseEvent* e)
{
    const QModelIndex ix = indexAt(e->position().toPoint());
    if (ix.isValid()) {
        // A release over an item makes it the remembered selection before the base class handles
        // the event.
        m_nSel = ix.row();
        RdrwSel();
    }
    QListWidget::mouseReleaseEvent(e);
}

/*
 * Turns a tree widget into an editable list. A left click on a blank cell opens a CLstCellEdt line
 * editor over it, which moves between cells with Tab, arrows, Ctrl+Home/End and paging, and
 * commits on each move, on Enter and on focus loss. A commit writes the trimmed text back and
 * sends WM_LST_EDTDN to the parent. The list holds at most one editor in m_pEdt, cleared through
 * OnEdtEnd as the editor closes. Rows are sorted in place by a quicksort that swaps cell contents.
 */
#include "CEdtLstCtrl.h"

#include "CIcnMnu.h"
#include "platform/WinMsg.h"
#include "res/CmdIds.h"
#include "res/CtrlIds.h"
#include "res/MsgIds.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

// ---- CLstCellEdt -----------------------------------------------------------------------------

CLstCellEdt::CLstCellEdt(CEdtLstCtrl* lst, int row, int col, const QString& text)
    : QLineEdit(lst->viewport()), m_pLst(lst), m_nRow(row), m_nCol(col), m_sInit(text)
{
    setProperty("ctrlId", CtrlIds::IDC_LST_CELLEDT);
    setFont(lst->font());
    setText(text);
}

CLstCellEdt::~CLstCellEdt() = default;

void CLstCellEdt::Dtch()
{
    // Once ended, commits and cancels do nothing and no call reaches the list.
    m_bEnded = true;
    m_pLst = nullptr;
}

void CLstCellEdt::Cls()
{
    // Marked ended first because hiding takes the focus away, and the focus-out commit must find
    // nothing left to do. deleteLater is used because this may run inside the editor's own event
    // handler.
    m_bEnded = true;
    if (m_pLst) m_pLst->OnEdtEnd(this);
    hide();
    deleteLater();
}

bool CLstCellEdt::CmmtEdt()
{
    if (m_bEnded) return false;
    const QString t = text().trimmed();
    // An editor opened on an empty cell and left empty simply closes.
    if (!t.isEmpty() && m_pLst) {
        m_pLst->WrtBck(m_nRow, m_nCol, t);
        // Ended before the parent is told, so focus changes the parent causes cannot commit twice.
        m_bEnded = true;
        m_pLst->OnEdtDn();
    }
    Cls();
    // True only when text was written; a blank entry leaves the cell as it was.
    return !t.isEmpty();
}

void CLstCellEdt::Cncl()
{
    if (m_bEnded) return;
    Cls();
    if (m_pLst) m_pLst->setFocus();
}

void CLstCellEdt::MvTo(int row, int col)
{
    // The commit notifies the parent, so the list is watched in case it is deleted, and the target
    // cell is checked afterwards.
    QPointer<CEdtLstCtrl> lst = m_pLst;
    CmmtEdt();
    if (lst && lst->IsVldItm(row) && col >= 0 && col < lst->GtClmnCnt()) lst->EdtCll(row, col);
}

bool CLstCellEdt::event(QEvent* e)
{
    // Tab moves between cells instead of between the dialog's controls.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Handled here because Tab normally moves the focus before keyPressEvent sees it.
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CLstCellEdt::keyPressEvent(QKeyEvent* e)
{
    if (!m_pLst || m_bEnded) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int cols = m_pLst->GtClmnCnt();
    const int rows = m_pLst->topLevelItemCount();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Tab:
        if (!(e->modifiers() & Qt::ShiftModifier)) {
            // Tab past the last column wraps to the next row's first column; on the last row MvTo
            // only commits, closing the editor.
            if (m_nCol + 1 < cols) MvTo(m_nRow, m_nCol + 1);
            else MvTo(m_nRow + 1, 0);
            return;
        }
        [[fallthrough]];
    case Qt::Key_Backtab:
        if (m_nCol > 0) MvTo(m_nRow, m_nCol - 1);
        else if (m_nRow > 0) MvTo(m_nRow - 1, cols - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CmmtEdt();
        if (m_pLst) m_pLst->setFocus();
        return;
    case Qt::Key_Escape:
        Cncl();
        return;
    case Qt::Key_Up:
        if (m_nRow > 0) MvTo(m_nRow - 1, m_nCol);
        return;
    case Qt::Key_Down:
        if (m_nRow + 1 < rows) MvTo(m_nRow + 1, m_nCol);
        return;
    case Qt::Key_End:
    case Qt::Key_Home:
        if (ctrl) {
            // Ctrl+End and Ctrl+Home jump to the last or first row in the same column; without
            // Ctrl the keys go to the line edit.
            MvTo(e->key() == Qt::Key_End ? rows - 1 : 0, m_nCol);
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(e);
    // After each edit the editor may widen to fit its text.
    Grw();
}

void CLstCellEdt::keyReleaseEvent(QKeyEvent* e)
{
    if (m_pLst && !m_bEnded && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp)) {
        // A page is the number of rows that fit the viewport, e.g. 200 px over 20 px rows gives
        // 10; the target row is clamped to the list.
        const int page = std::max(1, m_pLst->viewport()->height() / std::max(1, m_pLst->sizeHintForRow(0)));
        const int last = m_pLst->topLevelItemCount() - 1;
        const int row = e->key() == Qt::Key_PageDown ? std::min(last, m_nRow + page) : std::max(0, m_nRow - page);
        if (row != m_nRow) MvTo(row, m_nCol);
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void CLstCellEdt::Grw()
{
    if (!m_pLst) return;
    const int need = fontMetrics().horizontalAdvance(text()) + 5;
    if (need <= width()) return;
    // The width needed is the text plus 5, with the right edge capped at the viewport; Grw only
    // widens.
    const int right = std::min(x() + need + 5, m_pLst->viewport()->width());
    if (right - x() > width()) resize(right - x(), height());
}

void CLstCellEdt::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Leaving the editor any way, including a click elsewhere, commits it.
    CmmtEdt();
}

// ---- CEdtLstCtrl -----------------------------------------------------------------------------

CEdtLstCtrl::CEdtLstCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(32, 32));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling takes the focus, so an open editor is written back first.
    for (QScrollBar* sb : {horizontalScrollBar(), verticalScrollBar()})
        connect(sb, &QScrollBar::actionTriggered, this, [this] {
            // Taking the focus makes the editor lose it and commit before the view scrolls its
            // cell away.
            if (!hasFocus()) setFocus();
        });
}

CEdtLstCtrl::~CEdtLstCtrl()
{
    // Editors still among the children go with the list and must not call back into it.
    const auto edts = viewport()->findChildren<CLstCellEdt*>(Qt::FindDirectChildrenOnly);
    for (CLstCellEdt* e : edts) e->Dtch();
    m_pEdt = nullptr;
}

QString CEdtLstCtrl::CllTxt(int row, int col) const
{
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->text(col) : QString();
}

int CEdtLstCtrl::GtSelItm() const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected()) return i;
    return -1;
}

int CEdtLstCtrl::SelItm(int idx)
{
    if (!IsVldItm(idx)) return -1;
    topLevelItem(idx)->setSelected(true);
    setCurrentItem(topLevelItem(idx));
    return idx;
}

int CEdtLstCtrl::IsVldItm(int idx) const { return idx >= 0 && idx < topLevelItemCount() ? 1 : 0; }

int CEdtLstCtrl::HtTstCll(const QPoint& pt, int& col) const
{
    // Returns -1 with col 0 when the point hits no row or no column.
    col = 0;
    const QTreeWidgetItem* it = itemAt(pt);
    if (!it) return -1;
    const int c = header()->logicalIndexAt(pt.x());
    if (c < 0) return -1;
    col = c;
    return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it));
}

int CEdtLstCtrl::IsCrsrOnChkBx() const
{
    const QPoint pt = viewport()->mapFromGlobal(QCursor::pos());
    int col = 0;
    if (HtTstCll(pt, col) < 0) return 0;
    // Any row hit counts when the point is within the first kChkBxW pixels of the viewport.
    return pt.x() >= 0 && pt.x() <= kChkBxW ? 1 : 0;
}

int CEdtLstCtrl::GtChkAftClk(int row) const
{
    int col = 0;
    const int r = HtTstCll(viewport()->mapFromGlobal(QCursor::pos()), col);
    // 1 only when the cursor is over row `row` and its column-0 check is not Checked yet.
    return r == row && r >= 0 && topLevelItem(r)->checkState(0) != Qt::Checked ? 1 : 0;
}

CLstCellEdt* CEdtLstCtrl::EdtCll(int row, int col)
{
    // Only one editor at a time: while one is open, or for a bad cell, the call returns null.
    if (m_pEdt || !IsVldItm(row) || col < 0 || col >= columnCount()) return nullptr;
    QTreeWidgetItem* it = topLevelItem(row);
    scrollToItem(it);
    QRect rc = visualItemRect(it);
    const int left = header()->sectionViewportPosition(col);
    // A column starting off either side of the viewport is scrolled by its offset toward the left
    // edge, and the row rectangle is read again.
    if (left < 0 || left > viewport()->width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
        rc = visualItemRect(it);
    }
    const int x0 = header()->sectionViewportPosition(col);
    // The editor covers the cell, cut at the viewport's right edge, and starts after the check box
    // when m_nChkOffFlg is set.
    const int right = std::min(x0 + columnWidth(col), viewport()->width());
    QRect cell(x0, rc.top(), right - x0, rc.height());
    if (m_nChkOffFlg) cell.setLeft(cell.left() + kChkBxW);
    m_pEdt = new CLstCellEdt(this, row, col, it->text(col));
    const int al = it->textAlignment(col);
    m_pEdt->setAlignment(al & Qt::AlignRight ? Qt::AlignRight : al & Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    m_pEdt->setGeometry(cell);
    m_pEdt->show();
    m_pEdt->setFocus();
    m_pEdt->selectAll();
    return m_pEdt;
}

void CEdtLstCtrl::OnEdtEnd(CLstCellEdt* e)
{
    if (m_pEdt == e) m_pEdt = nullptr;
}

void CEdtLstCtrl::WrtBck(int row, int col, const QString& text)
{
    if (QTreeWidgetItem* it = topLevelItem(row)) it->setText(col, text.left(kMxTxt));
}

void CEdtLstCtrl::OnEdtDn()
{
    // wParam carries m_nNtfyId, so a parent with several lists can tell them apart.
    if (parentWidget()) SendMsg(parentWidget(), MsgIds::WM_LST_EDTDN, WPARAM(m_nNtfyId), 0);
}

void CEdtLstCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        // Without the popup a right-click does nothing at all.
        if (m_nPpFlg && (m_nLstKnd == 1 || m_nLstKnd == 2)) {
            ShPpMnu(e->globalPosition().toPoint());
            QTreeWidget::mousePressEvent(e);
        }
        return;
    }
    QTreeWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    int col = 0;
    const int row = HtTstCll(e->position().toPoint(), col);
    // A click edits a cell only when it holds nothing but blanks.
    if (row >= 0 && CllTxt(row, col).left(kMxTxt + 1).trimmed().isEmpty()) EdtCll(row, col);
}

void CEdtLstCtrl::ShPpMnu(const QPoint& glbl)
{
    CIcnMnu mnu;
    const bool k1 = m_nLstKnd == 1;
    // Each list kind has its own Add and Remove command ids.
    AdCmdItm(mnu.Mnu(), QStringLiteral("&Add"), k1 ? CmdIds::ID_LST1_ADD : CmdIds::ID_LST2_ADD);
    AdCmdItm(mnu.Mnu(), QStringLiteral("&Remove"), k1 ? CmdIds::ID_LST1_RMV : CmdIds::ID_LST2_RMV);
    mnu.CnvrtToOwnrDrw(mnu.Mnu());
    CIcnMnu::UpdItmsCmdUI(mnu.Mnu(), parentWidget());
    mnu.TrckPpMnu(glbl, parentWidget());
}

void CEdtLstCtrl::keyPressEvent(QKeyEvent* e)
{
    // The base moves the selection first, so the parent is told after the move.
    QTreeWidget::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (parentWidget()) SendMsg(parentWidget(), MsgIds::WM_LST_SELMVD, WPARAM(m_nNtfyId), 0);
        break;
    default:
        break;
    }
}

void CEdtLstCtrl::resizeEvent(QResizeEvent* e)
{
    QTreeWidget::resizeEvent(e);
    const int n = columnCount();
    const int w = viewport()->width();
    if (n <= 0) return;
    // Kind 1 splits the width evenly (300 px over 3 columns gives 100 each); kind 2 gives the last
    // column 30 px and the first the rest; other kinds keep their widths.
    if (m_nLstKnd == 1) {
        for (int c = 0; c < n; ++c) setColumnWidth(c, w / n);
    } else if (m_nLstKnd == 2) {
        setColumnWidth(0, w - 30);
        setColumnWidth(n - 1, 30);
    }
}

void CEdtLstCtrl::SrtItms(int col, bool asc, int type)
{
    m_nSrtCol = col;
    m_bSrtAsc = asc;
    m_nSrtTyp = type;
    // The settings are kept even for a bad column, so RsrtItms repeats them; an empty list gives
    // last -1 and nothing is sorted.
    if (col >= 0 && col < columnCount()) QckSrt(0, topLevelItemCount() - 1);
}

void CEdtLstCtrl::RsrtItms() { SrtItms(m_nSrtCol, m_bSrtAsc, m_nSrtTyp); }

int CEdtLstCtrl::CmprItms(const QString& a, const QString& b, int op) const
{
    int c = 0;
    // Type 0 compares integers, type 1 doubles, type 3 case-blind text and any other type exact
    // text; a value that does not parse counts as 0.
    switch (m_nSrtTyp) {
    case 0: {
        const int x = a.trimmed().toInt(), y = b.trimmed().toInt();
        c = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case 1: {
        const double x = a.trimmed().toDouble(), y = b.trimmed().toDouble();
        c = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case 3: c = a.toUpper().compare(b.toUpper()); break;
    default: c = a.compare(b); break;
    }
    // The comparison result as a bool: op 0 is less, 1 greater, 2 not greater, 3 not less, and any
    // other op equal.
    switch (op) {
    case 0: return c < 0;
    case 1: return c > 0;
    case 2: return c <= 0;
    case 3: return c >= 0;
    default: return c == 0;
    }
}

void CEdtLstCtrl::QckSrt(int first, int last)
{
    while (first < last) {
        const int p = PrttnItms(first, last);
        QckSrt(first, p);
        first = p + 1;
    }
}

int CEdtLstCtrl::PrttnItms(int first, int last)
{
    // A Hoare partition around the first row's text. Ascending, j stops at rows not greater than
    // the pivot and i at rows not less. Example [3,1,2]: the first swap gives [2,1,3], then i
    // passes 1 and j = 1 is returned.
    const QString pvt = CllTxt(first, m_nSrtCol);
    int i = first - 1;
    int j = last + 1;
    for (;;) {
        do --j;
        while (CmprItms(CllTxt(j, m_nSrtCol), pvt, m_bSrtAsc ? 1 : 0));
        do ++i;
        while (CmprItms(CllTxt(i, m_nSrtCol), pvt, m_bSrtAsc ? 0 : 1));
        if (i >= j) return j;
        SwpItms(i, j);
    }
}

void CEdtLstCtrl::SwpItms(int a, int b)
{
    if (a == b || !IsVldItm(a) || !IsVldItm(b)) return;
    QTreeWidgetItem* x = topLevelItem(a);
    QTreeWidgetItem* y = topLevelItem(b);
    for (int c = 0; c < columnCount(); ++c) {
        const QString t = x->text(c);
        x->setText(c, y->text(c));
        y->setText(c, t);
    }
    // The row's image, value, check and selection go with its texts.
    for (int role : {int(Qt::DecorationRole), int(Qt::UserRole), int(Qt::CheckStateRole)}) {
        const QVariant v = x->data(0, role);
        x->setData(0, role, y->data(0, role));
        y->setData(0, role, v);
    }
    const bool sx = x->isSelected();
    x->setSelected(y->isSelected());
    y->setSelected(sx);
}

CHScrlLstCtrl::CHScrlLstCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    // Every horizontal scroll step repaints the whole viewport.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
}

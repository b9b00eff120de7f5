/*
 * An in-place, word-wrapping cell editor, a child of the grid, hidden until Opn puts it over a
 * cell. Tab, Return and single-line arrows record the next cell in MvTo and move focus to the cell
 * area. The application's focusChanged signal then reaches OnFcsChg, which calls Fnsh to hand the
 * text, cancel flag and next cell to the grid's EdtFnsh. m_maxLen caps typed, pasted and otherwise
 * changed text, and with m_autoGrw the editor spreads over neighbouring cells to fit its text.
 */
#include "CGrdEdit.h"

#include "CGrdDataSrc.h"
#include "CGrdWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

CGrdEdit::CGrdEdit(CGrdWnd& grd) : QPlainTextEdit(&grd), m_grd(grd)
{
    setProperty("ctrlId", int(CGrdPrtKnd::Edt));
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    document()->setDocumentMargin(1);
    hide();
    // focusChanged covers the whole application, so any focus move away from the editor finishes
    // the edit; the destructor disconnects it.
    connect(qApp, &QApplication::focusChanged, this, &CGrdEdit::OnFcsChg);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Each change is first cut to the limit and only then measured for growing.
        Lmt();
        if (m_autoGrw) Grw();
    });
}

CGrdEdit::~CGrdEdit() { disconnect(qApp, nullptr, this, nullptr); }

void CGrdEdit::Opn(const QRect& cellRct)
{
    // m_cellRct is kept so Grw never leaves the editor smaller than its cell.
    m_cellRct = cellRct;
    m_cellH = cellRct.height();
    setGeometry(cellRct);
}

bool CGrdEdit::event(QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Tab and Backtab are taken here, before QWidget::event can use them for focus moves, and
        // sent to keyPressEvent.
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QPlainTextEdit::event(ev);
}

void CGrdEdit::focusInEvent(QFocusEvent* ev)
{
    QPlainTextEdit::focusInEvent(ev);
    // Each edit starts neither cancelled nor continuing to another cell.
    m_cncld = m_cont = 0;
    m_lstKy = 0;
    if (m_autoGrw) Grw();
    // The whole text is selected, so the first typed character replaces it.
    selectAll();
    ensureCursorVisible();
}

void CGrdEdit::MvTo(int col, int row)
{
    m_nxtCol = col;
    m_nxtRw = row;
    // m_cont 1 tells EdtFnsh to go on to m_nxtCol and m_nxtRw.
    m_cont = 1;
    if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setFocus();
    // The focus change finished this edit; the next one opens before this key's handling
    // ends, so the keys typed after it (already queued when the program lags behind the
    // typist) go into the next cell, not into the grid between two edits.
    m_grd.OpnPndEdt();
}

void CGrdEdit::keyPressEvent(QKeyEvent* ev)
{
    const CGrdSheet& s = m_grd.GtSht();
    const int col = m_grd.GtEdtCol(), row = m_grd.GtEdtRw();
    m_lstKy = ev->key();
    const bool shft = ev->modifiers() & Qt::ShiftModifier;
    switch (ev->key()) {
    case Qt::Key_Backtab:
    case Qt::Key_Tab:
        if (shft || ev->key() == Qt::Key_Backtab) {
            // Backtab from column 3 wraps to the last column with positive width on the row above.
            // If there is none, it stays at column 3. Example: nCols 10 with column 9 at width 0
            // goes to column 8 of row-1.
            if (col == 3) {
                int c = s.nCols - 1;
                while (c >= 0 && s.ColWdth(c) <= 0) --c;
                MvTo(c < 0 ? 3 : c, row - 1);
            } else {
                int c = col - 1;
                while (c > 0 && s.ColWdth(c) == 0) --c;
                MvTo(c, row);
            }
        } else {
            int c = col + 1;
            while (c < s.nCols && s.ColWdth(c) == 0) ++c;
            // Past the last shown column, Tab wraps to column 3 of the next row.
            if (c >= s.nCols) MvTo(3, row + 1);
            else MvTo(c, row);
        }
        return;
    case Qt::Key_Escape:
        // Escape undoes the last change if there is one and marks the edit cancelled, so EdtFnsh
        // gets the cancel flag.
        if (document()->isUndoAvailable()) undo();
        m_cncld = 1;
        m_cont = 0;
        if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setFocus();
        m_grd.RdrwCell(m_grd.GtCurCol(), m_grd.GtCurRw());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: MvTo(col, row + 1); return;
    case Qt::Key_Up:
        // On a single line Up and Down move to the next cell; otherwise they fall through and move
        // the caret.
        if (IsOneLn()) {
            MvTo(col, row - 1);
            return;
        }
        break;
    case Qt::Key_Down:
        if (IsOneLn()) {
            MvTo(col, row + 1);
            return;
        }
        break;
    default: break;
    }
    const QString t = ev->text();
    if (!t.isEmpty() && t[0].isPrint() && !(ev->modifiers() & Qt::ControlModifier)) {
        unsigned ch = t[0].unicode();
        CGrdDataSrc* ds = s.ColDtaSrc(col);
        // For printable keys without Ctrl, either the column's data source or the grid's
        // NfyEditKey can swallow the key by answering 0.
        if ((ds && ds->EdtKey(col, row, this, ch) == 0) || m_grd.NfyEditKey(col, row, this, ch) == 0) return;
        // The selection will be replaced, so it does not count. Example: limit 10, text 10 with 3
        // selected, one key gives 8, which is allowed.
        if (m_maxLen >= 0 && toPlainText().size() - textCursor().selectedText().size() + t.size() > m_maxLen) return;
    }
    QPlainTextEdit::keyPressEvent(ev);
}

void CGrdEdit::insertFromMimeData(const QMimeData* src)
{
    if (m_maxLen < 0 || !src->hasText()) {
        QPlainTextEdit::insertFromMimeData(src);
        return;
    }
    // Room left once the selection is replaced, and the paste is cut to fit. Example: limit 10,
    // text 8, nothing selected, so 2 characters go in.
    const qsizetype rm = m_maxLen - (toPlainText().size() - textCursor().selectedText().size());
    if (rm <= 0) return;
    textCursor().insertText(src->text().left(rm));
}

void CGrdEdit::Lmt()
{
    // m_lmtng stops re-entry, because setPlainText raises textChanged again. This catches changes
    // that came neither from keys nor from a paste.
    if (m_maxLen < 0 || m_lmtng || toPlainText().size() <= m_maxLen) return;
    m_lmtng = true;
    QTextCursor c = textCursor();
    // The caret returns to its old place, held at the limit.
    const int pos = std::min(c.position(), m_maxLen);
    setPlainText(toPlainText().left(m_maxLen));
    c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
    m_lmtng = false;
}

void CGrdEdit::OnFcsChg(QWidget* old, QWidget* now)
{
    // Acts only when this visible editor loses focus during an edit, and not while Fnsh is
    // running, when EdtFnsh may move focus itself.
    if (old != this || !isVisible() || !m_grd.IsEdtng() || m_fnshng) return;
    // Another window of the program, or another program, takes the edit's input away.
    if (m_grd.GtSht().cnclEdtOnFcsLss && (!now || (now != &m_grd && !m_grd.isAncestorOf(now)))) m_cncld = 1;
    Fnsh();
}

void CGrdEdit::Fnsh()
{
    m_fnshng = true;
    const int edCol = m_grd.GtEdtCol(), edRw = m_grd.GtEdtRw();
    const int res = m_grd.EdtFnsh(toPlainText(), m_cncld, m_cont, m_nxtCol, m_nxtRw);
    m_fnshng = false;
    if (res == 0) {
        // Refused: the edit's cell becomes current again and the edit takes the focus back.
        QTimer::singleShot(0, this, [this, edCol, edRw] {
            if (!m_grd.IsEdtng()) return;
            m_grd.GotoCell(edCol, edRw);
            setFocus();
        });
    }
}

void CGrdEdit::Grw()
{
    QWidget* prnt = parentWidget();
    if (!prnt || !isVisible()) return;
    const QFontMetrics fm(font());
    const QRect avl(x() + 2, y(), std::max(prnt->width() - x() - 2, 1), 100000);
    // The text is measured with some extra characters added, so the editor grows before the text
    // fills it.
    const QRect br = fm.boundingRect(avl, Qt::TextWordWrap, toPlainText() + QStringLiteral(" X X"));
    QRect g = geometry();
    // The cell beside or below the measured text, in whichever part the edit stands.
    CGrdPrt* part = m_grd.GtPrt(m_grd.GtEdtPrt());
    if (part && part->Wdgt() != prnt) part = nullptr;
    int c = 0, rw = 0;
    QRect cr;
    if (br.right() > g.right()) {
        int r = prnt->width() - 1;
        // The right edge goes to one pixel short of the cell past the text's end, or to the
        // parent's edge, and never moves left.
        if (part && part->CellAt(QPoint(br.right() + 1, g.top()), c, rw, cr) == 0) r = std::min(cr.right() - 1, r);
        g.setRight(std::max(r, g.right()));
    }
    // Height is measured again at the new width, since widening can reduce the number of wrapped
    // lines.
    const QRect br2 = fm.boundingRect(QRect(g.left() + 2, g.top(), std::max(g.width() - 2, 1), 100000), Qt::TextWordWrap,
                                      toPlainText() + QStringLiteral(" X X"));
    if (br2.bottom() > g.bottom()) {
        int b = prnt->height() - 2;
        if (part && part->CellAt(QPoint(g.left(), br2.bottom() + 1), c, rw, cr) == 0) b = std::min(cr.bottom() - 1, b);
        g.setBottom(std::max(b, g.bottom()));
    }
    // The union with the cell rectangle keeps the editor from ever being smaller than its cell.
    g = g.united(m_cellRct);
    if (g != geometry()) setGeometry(g);
}

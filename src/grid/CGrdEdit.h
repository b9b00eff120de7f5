#pragma once
// The in-place edit the grid shows over a cell while its text is typed: frameless, word
// wrapped, without bars; it grows over the next cells and down as the text needs. Tab,
// Enter and (while one line tall) Up and Down finish it and move on; Esc cancels; leaving
// the grid cancels.
#include "CGrdPrt.h"

#include <QPlainTextEdit>

class CGrdWnd;

class CGrdEdit : public QPlainTextEdit, public CGrdPrt {
    Q_OBJECT
public:
    explicit CGrdEdit(CGrdWnd& grd);
    ~CGrdEdit() override;
    QWidget* Wdgt() override { return this; }
    // The most characters the edit holds; below 0 no limit.
    void StMaxLen(int n) { m_maxLen = n; }
    int GtMaxLen() const { return m_maxLen; }
    // Opened over a cell of that rectangle (in the parent's coordinates).
    void Opn(const QRect& cellRct);
    bool IsOneLn() const { return height() <= m_cellH; }

protected:
    bool event(QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void focusInEvent(QFocusEvent* ev) override;
    void insertFromMimeData(const QMimeData* src) override;

private:
    void OnFcsChg(QWidget* old, QWidget* now);
    void Fnsh();
    void Grw();
    void Lmt();
    // Finish and move on to (col, row).
    void MvTo(int col, int row);

    CGrdWnd& m_grd;
    int m_cncld = 0;
    int m_cont = 0;
    int m_nxtCol = 0;
    int m_nxtRw = 0;
    int m_lstKy = 0;
    int m_autoGrw = 1;
    int m_cellH = 0;
    int m_maxLen = -1;
    bool m_fnshng = false;
    bool m_lmtng = false;
    QRect m_cellRct;
};

#pragma once
// The list a drop-list cell opens below itself, a child of the cell area. It holds the
// mouse while open; a choice writes the item into the cell when the grid agrees.
#include <QListWidget>

class CGrdDropListType;
class CGrdWnd;

class CGrdDropListBox : public QListWidget {
    Q_OBJECT
public:
    CGrdDropListBox(CGrdWnd& grd, CGrdDropListType& typ, QWidget* parent);
    bool IsOpn() const { return m_opn; }
    void Cls();

protected:
    void focusInEvent(QFocusEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void MkChc();

    CGrdWnd& m_grd;
    CGrdDropListType& m_typ;
    bool m_opn = false;
    bool m_chcMd = false;
};

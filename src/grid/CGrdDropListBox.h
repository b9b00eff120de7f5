#pragma once
// The list a drop-list cell opens below itself, a child of the cell area. It holds the
// mouse while open: a press anywhere but on the list and its scroll bar closes it and goes
// no further. That is watched from the application's event filter rather than a grab, so it
// holds for every press however it arrives. A choice writes the item into the cell when the
// grid agrees.
#include <QListWidget>

class CGrdDropListType;
class CGrdWnd;

class CGrdDropListBox : public QListWidget {
    Q_OBJECT
public:
    CGrdDropListBox(CGrdWnd& grd, CGrdDropListType& typ, QWidget* parent);
    ~CGrdDropListBox() override { HldMs(false); }
    bool IsOpn() const { return m_opn; }
    void Cls();

protected:
    void focusInEvent(QFocusEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void MkChc();
    void HldMs(bool on);

    CGrdWnd& m_grd;
    CGrdDropListType& m_typ;
    bool m_opn = false;
    bool m_chcMd = false;
    bool m_hldng = false;
};

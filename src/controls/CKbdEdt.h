#pragma once
// The usual Ctrl shortcuts of an edit box (Ctrl+A, C, V, X, Z) that reach the box even where
// the window around it binds the same keys, and Enter in the two keyword boxes: in the main
// window's box (104) it runs the search, in the tool window's box (1000) the grab; their
// owners hand those actions over. Binds to a QLineEdit, QPlainTextEdit or QTextEdit.
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

class CKbdEdt : public QObject {
    Q_OBJECT
public:
    explicit CKbdEdt(QObject* parent = nullptr);
    ~CKbdEdt() override;

    // Binds to the box; any other kind of widget stays plain.
    void SbclsCtl(QWidget* box);
    // What Enter runs in box 104 or 1000; the key still reaches the box afterwards. Without an
    // action Enter in box 1000 is an ordinary key.
    void StEntrActn(std::function<void()> fn) { m_fnEntr = std::move(fn); }
    QWidget* Box() const { return m_pBox; }

    // True when the key was handled here and the box must not see it.
    bool PrTrnsltMsg(const QKeyEvent& k);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> m_pBox;
    std::function<void()> m_fnEntr;
};

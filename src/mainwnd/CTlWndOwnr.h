#pragma once
// While the tool window stays on top, the window manager keeps it above every window that is
// not its own, dialogs included. The program's dialogs, boxes and tool windows therefore take
// the tool window as their owner (transient parent) when they show, which puts them above it
// as owned windows are above their owner. Their widget parents stay as they are (placement,
// lifetime); a window already owned by the tool window or by another window kept on top, a
// window kept on top itself, and a window-modal box (it blocks its own owner) keep their owner.
#include <QObject>

class CTlDlg;
class QWidget;

class CTlWndOwnr : public QObject {
    Q_OBJECT
public:
    explicit CTlWndOwnr(CTlDlg& tl);
    ~CTlWndOwnr() override;

    // Watches the program's windows as they show.
    void Strt();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    // Whether the window is one the user must see or answer, shown by the program over its
    // other windows.
    bool IsOwnd(const QWidget& w) const;
    void OnSh(QWidget& w);

    CTlDlg& m_tl;
};

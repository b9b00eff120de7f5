#pragma once
// While the tool window stays on top, the window manager keeps it above every window that is
// not its own, dialogs included. The program's dialogs, boxes and tool windows therefore take
// the tool window as their owner (transient parent) when they show, which puts them above it
// as owned windows are above their owner. Their widget parents stay as they are (placement,
// lifetime); a window already owned by the tool window or by another window kept on top, a
// window kept on top itself, and a window-modal box (it blocks its own owner) keep their owner.
// A window manager forgets who owns a window once the owner hides, and does not learn it again
// when the owner shows; a window shown while the tool window was not on top stays below it once
// it is. So whenever the tool window shows, is restored, made active (raised) or set on top, the
// windows it owns, and while it stays on top those it takes then, are announced to the window
// manager again and raised, the box the user must answer first last.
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
    // The tool window was shown, restored, made active or set on top (its show, state change and
    // activation come here through the filter; CTlDlg::StTpMst calls it): once the window manager
    // has seen that (posted, once however many come together), the windows the user must answer
    // are put above it again. Minimised and hidden windows stay as they are.
    void KpAbv();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    // Whether the window is one the user must see or answer, shown by the program over its
    // other windows.
    bool IsOwnd(const QWidget& w) const;
    // Whether the window is owned, directly or through its owners, by the tool window or by a
    // window kept on top.
    bool HsTpOwnr(const QWindow& win) const;
    void OnSh(QWidget& w);
    void PtAbv();

    CTlDlg& m_tl;
    bool m_bPstd = false;
};

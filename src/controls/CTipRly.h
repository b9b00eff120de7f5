#pragma once
// Tooltips of a property page. `CTipCtl` is the page's tooltip control: a text per tool window,
// shown a moment after the mouse came to rest over the tool; it watches its tools' own mouse
// messages, a disabled tool's included. `CTipRly` hands it the mouse messages the page receives
// itself, a move retargeted to the listed control under the cursor.
#include <QBasicTimer>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;

class CTipCtl : public QObject {
    Q_OBJECT
public:
    static constexpr int kInitMs = 500;  // rest before the text shows

    explicit CTipCtl(QObject* parent = nullptr);
    ~CTipCtl() override;

    // Registers a tool and watches its mouse messages.
    void AdTl(QWidget* tool, const QString& text);
    // A mouse message seen by `wnd` at `pt` (wnd's coordinates): over a tool the text is
    // scheduled, elsewhere it goes; a button press hides it.
    void RlyEvnt(QWidget* wnd, QEvent::Type msg, const QPoint& pt);
    void Actvt(bool on);

    bool IsActv() const { return m_bActv; }
    QWidget* CurTl() const { return m_pCur; }
    QPoint CurPt() const { return m_ptCur; }
    QString TxtOf(QWidget* tool) const { return m_txts.value(tool); }

protected:
    void timerEvent(QTimerEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Hd();

    QHash<QWidget*, QString> m_txts;
    QPointer<QWidget> m_pCur;
    QPoint m_ptCur;
    bool m_bActv = true;
    QBasicTimer m_tmr;
};

// A message as the relay sees it: the window it went to, its kind and its point in that
// window's coordinates.
struct TipMsg {
    QWidget* wnd = nullptr;
    QEvent::Type msg = QEvent::None;
    QPoint pt;
};

class CTipRly {
public:
    CTipRly();
    ~CTipRly();

    // Relays the message to the tooltip (a move over the page itself as a move over the first
    // of the `cnt` listed controls that holds the point) and activates the tooltip; the message
    // is left as it came and its window returned.
    QWidget* RlyEvnt(TipMsg& m, QWidget* page, const QList<QWidget*>& ctls, int cnt, CTipCtl* tip) const;
};

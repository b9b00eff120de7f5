#pragma once
// The floating copy of the header bar (dialog 146) the chevron opens below the header's right
// end: exactly the controls the header hid for lack of room, with the header's state. It closes
// when the user clicks elsewhere or switches windows.
#include "CPrevwHdrBar.h"

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>

class QWindow;

class CPrevwPopUpBar : public QWidget {
    Q_OBJECT
public:
    // The flow layout: where each shown control goes in the bar and the bar's size, from the
    // controls' sizes. Controls not shown keep an empty rectangle.
    struct CLyt {
        std::array<QRect, HdrCtl::kCnt> at{};
        QSize sz;
    };
    static CLyt Lyt(const CHdrFlgs& shw, const std::array<QSize, HdrCtl::kCnt>& szs);

    explicit CPrevwPopUpBar(CPrevwHdrBar& hdr);

    // Copies the header's state in and shows the bar with its top-left at pos.
    void Opn(const QPoint& pos);
    void HdPopUpBar();
    bool IsHddn() const { return m_bHddn; }
    // The header bar hands in only a row of the current result set.
    void StCurRecIdx(int row);
    int GtCurRecIdx() const { return m_nRw; }
    void StChkBx(int chk);
    const CHdrCtls& Ctls() const { return m_c; }
    const CHdrFlgs& GtShw() const { return m_Shw; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void timerEvent(QTimerEvent* ev) override;

private:
    void OnFcsWnd(QWindow* w);
    void CpyHdr();
    void LytOut();
    void StVwMdFrmSvd();

    CPrevwHdrBar& m_hdr;
    CHdrCtls m_c;
    CHdrFlgs m_Shw{};
    int m_nRw = 0;
    bool m_bHddn = true;
    QPoint m_Pos;
    // Keeps the bar on screen once the mouse button that opened it is released.
    QBasicTimer m_PosTmr;
    int m_nPosPhs = 0;
};

#pragma once
// The sheet-tab strip left of the horizontal bar: tabs drawn as slanted shapes after a pair
// of arrows that scroll them, a click selecting one, and a right edge the user drags to
// widen the strip. Nothing in the program adds tabs, so it shows only its arrows once
// widened; the tabs' own behaviour stands ready for a grid that adds them.
#include "CGrdPrt.h"

#include <QColor>
#include <QFont>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <vector>

class CGrdWnd;

class CGrdTabWnd : public QWidget, public CGrdPrt {
    Q_OBJECT
public:
    static constexpr int kSzEdg = 7;
    static constexpr int kMaxTabs = 64;
    // Pixels one arrow click scrolls the tabs.
    static constexpr int kArrwStp = 5;
    explicit CGrdTabWnd(CGrdWnd& grd);
    QWidget* Wdgt() override { return this; }
    // The strip's width for a pointer at x: at least 5, at most the grid's width - 15.
    static int WdthFor(int x, int grdWdth) { return std::max(5, std::min(x, grdWdth - 15)); }

    // A tab after the others; its index, or -1 when the strip holds its most already.
    int AdTab(const QString& lbl, int wdth, int id, const QColor& txtClr = Qt::black,
              const QColor& bkClr = QColor(192, 192, 192));
    int GtTabCnt() const { return int(m_tabs.size()); }
    int GtCurTab() const { return m_cur; }
    int GtOfst() const { return m_ofst; }
    int GtMaxOfst() const { return m_maxOfst; }
    int GtArrwWdth() const { return m_arrwW; }
    // The arrows' clicks: back (left) or forward (right).
    void OnArrw(bool fwd);
    // The tab under x, -1 for none; a click up to 2 pixels past a tab's right edge counts.
    int TabAt(int x) const;

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;

private:
    struct Tab {
        QString lbl;
        int wdth = 0;
        int id = 0;
        QColor txtClr;
        QColor bkClr;
    };
    void CalcMaxOfst();
    // The left edge of a tab as laid out after the arrows.
    int TabLft(int idx) const;
    void PntTab(class QPainter& dc, int idx, bool cur) const;

    CGrdWnd& m_grd;
    QScrollBar m_arrws;
    std::vector<Tab> m_tabs;
    int m_ofst = 0;
    int m_maxOfst = 0;
    int m_cur = 0;
    int m_arrwW = 0;
    QFont m_fnt;
    bool m_wdnng = false;
};

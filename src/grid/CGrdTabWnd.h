#pragma once
// The sheet-tab strip left of the horizontal bar. Nothing adds tabs, so it shows only its
// arrows, and only once the user widens it by its right edge.
#include "CGrdPrt.h"

#include <QScrollBar>
#include <algorithm>
#include <QWidget>

class CGrdWnd;

class CGrdTabWnd : public QWidget, public CGrdPrt {
    Q_OBJECT
public:
    static constexpr int kSzEdg = 7;
    explicit CGrdTabWnd(CGrdWnd& grd);
    QWidget* Wdgt() override { return this; }
    // The strip's width for a pointer at x: at least 5, at most the grid's width - 15.
    static int WdthFor(int x, int grdWdth) { return std::max(5, std::min(x, grdWdth - 15)); }

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;

private:
    CGrdWnd& m_grd;
    QScrollBar m_arrws;
    bool m_wdnng = false;
};

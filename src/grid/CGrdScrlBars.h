#pragma once
// The grid's scroll bars. Their range and position follow the sheet; a user's action
// becomes a grid move, and the bar is put back where the sheet says, so it never moves on
// its own. The vertical bar keeps its range within 0..1000 for long grids.
#include "CGrdPrt.h"

#include <QScrollBar>

class CGrdWnd;

class CGrdScrlBar : public QScrollBar, public CGrdPrt {
    Q_OBJECT
public:
    CGrdScrlBar(CGrdWnd& grd, Qt::Orientation o, CGrdPrtKnd knd);
    QWidget* Wdgt() override { return this; }
    // A range as the platform gives it (last position nMax, page nPage).
    void StRng(int nMin, int nMax, int nPage);

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    virtual void OnActn(int actn) = 0;
    virtual void OnRls() = 0;
    // Where the bar stands for the sheet's position.
    virtual int Pos() const = 0;
    void Rst() { setSliderPosition(Pos()); }

    CGrdWnd& m_grd;
};

class CGrdVScrlBar : public CGrdScrlBar {
    Q_OBJECT
public:
    static constexpr int kMaxRng = 1000;
    explicit CGrdVScrlBar(CGrdWnd& grd);
    void Upd() override;
    double GtScl() const { return m_scl; }

protected:
    void OnActn(int actn) override;
    void OnRls() override;
    int Pos() const override;

private:
    double m_scl = 1.0;
    double m_invScl = 1.0;
    int m_lstMx = -2;
    int m_lstTrk = -2;
    int m_lstLckd = -2;
    int m_lstTop = -2;
    int m_thmbRw = 0;
};

class CGrdHScrlBar : public CGrdScrlBar {
    Q_OBJECT
public:
    explicit CGrdHScrlBar(CGrdWnd& grd);
    void Upd() override;

protected:
    void OnActn(int actn) override;
    void OnRls() override;
    int Pos() const override;

private:
    int m_lstCols = -1;
    int m_lstLckd = -1;
    int m_lstLft = -2;
    int m_thmbCol = 0;
};

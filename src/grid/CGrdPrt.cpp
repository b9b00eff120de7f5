#include "CGrdPrt.h"

#include "CGrdWnd.h"

#include <QWidget>

void CGrdPrt::Rdrw()
{
    if (QWidget* w = Wdgt()) w->update();
}

void CGrdPrt::InvldtCells(int, int, int, int)
{
    if (QWidget* w = Wdgt()) w->update();
}

namespace {

class CGrdPlcPrt : public QWidget, public CGrdPrt {
public:
    CGrdPlcPrt(CGrdPrtKnd knd, CGrdWnd& grd) : QWidget(&grd), m_knd(knd), m_grd(grd)
    {
        setProperty("ctrlId", int(knd));
        if (knd == CGrdPrtKnd::CellArea) setFocusPolicy(Qt::StrongFocus);
        if (knd == CGrdPrtKnd::Hint || knd == CGrdPrtKnd::Edt) hide();
    }
    QWidget* Wdgt() override { return this; }
    void Upd() override
    {
        // The cell area's paint keeps the first row and column that no longer fit.
        if (m_knd == CGrdPrtKnd::CellArea) m_grd.CalcShwnRng();
    }

protected:
    void paintEvent(QPaintEvent*) override { Upd(); }

private:
    CGrdPrtKnd m_knd;
    CGrdWnd& m_grd;
};

class CGrdPlcPrtFctry : public CGrdPrtFctry {
public:
    std::unique_ptr<CGrdPrt> Crt(CGrdPrtKnd knd, CGrdWnd& grd) override { return std::make_unique<CGrdPlcPrt>(knd, grd); }
};

}  // namespace

std::unique_ptr<CGrdPrtFctry> MkPlcPrtFctry() { return std::make_unique<CGrdPlcPrtFctry>(); }

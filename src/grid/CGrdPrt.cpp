/*
 * Supplies the default behaviour of grid parts and the factory that builds them. By default any
 * repaint request becomes a full widget update, and both cell lookups return 1, so parts that show
 * no cells override neither. The factory maps each part kind to its concrete class, built with the
 * grid it belongs to.
 */
#include "CGrdPrt.h"

#include "CGrdCellArea.h"
#include "CGrdEdit.h"
#include "CGrdHdgs.h"
#include "CGrdHintWnd.h"
#include "CGrdScrlBars.h"
#include "CGrdTabWnd.h"
#include "CGrdWnd.h"

#include <QWidget>

void CGrdPrt::Rdrw()
{
    if (QWidget* w = Wdgt()) w->update();
}

void CGrdPrt::InvldtCells(int, int, int, int)
{
    // The block is ignored here, so the whole widget repaints.
    if (QWidget* w = Wdgt()) w->update();
}

int CGrdPrt::CellAt(const QPoint&, int&, int&, QRect&) const { return 1; }
int CGrdPrt::CellRct(int, int, QRect&) const { return 1; }

namespace {

class CGrdPrtFctryImpl : public CGrdPrtFctry {
public:
    std::unique_ptr<CGrdPrt> Crt(CGrdPrtKnd knd, CGrdWnd& grd) override
    {
        switch (knd) {
        case CGrdPrtKnd::CellArea: return std::make_unique<CGrdCellArea>(grd);
        case CGrdPrtKnd::TopHdg: return std::make_unique<CGrdTopHdg>(grd);
        case CGrdPrtKnd::SdHdg: return std::make_unique<CGrdSideHdg>(grd);
        case CGrdPrtKnd::Crnr: return std::make_unique<CGrdCornerBtn>(grd);
        case CGrdPrtKnd::Tabs: return std::make_unique<CGrdTabWnd>(grd);
        case CGrdPrtKnd::VScrl: return std::make_unique<CGrdVScrlBar>(grd);
        case CGrdPrtKnd::HScrl: return std::make_unique<CGrdHScrlBar>(grd);
        case CGrdPrtKnd::Hint: return std::make_unique<CGrdHintWnd>(grd);
        case CGrdPrtKnd::Edt: return std::make_unique<CGrdEdit>(grd);
        }
        // Reached only by a value outside the listed kinds, which a cast to the enum can produce.
        return nullptr;
    }
};

}  // namespace

std::unique_ptr<CGrdPrtFctry> MkGrdPrtFctry() { return std::make_unique<CGrdPrtFctryImpl>(); }

#include "CMnPntMgr.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

// The base is a style of the same kind as the program's, owned by the proxy, so the program
// may change its own style without this one losing its base.
CMnPntMgr::CMnPntMgr() : QProxyStyle(QApplication::style() ? QApplication::style()->name() : QString()) {}

void CMnPntMgr::PntBk(QPainter* p, const QRect& r) const
{
    FllGrdnt(*p, r, GtLghtClr(), GtDrkClr());
}

void CMnPntMgr::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    if (pe == PE_PanelMenuBar || pe == PE_PanelToolBar || pe == PE_PanelStatusBar) {
        PntBk(p, opt->rect);
        return;
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void CMnPntMgr::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    if (ce == CE_ToolBar || ce == CE_MenuBarEmptyArea) {
        PntBk(p, opt->rect);
        return;
    }
    if (ce == CE_MenuBarItem) {
        // The item's own face over the bar's gradient, never a flat panel colour.
        PntBk(p, opt->rect);
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

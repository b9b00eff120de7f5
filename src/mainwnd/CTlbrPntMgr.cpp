/*
 * Paints the tool window's command bars by overriding the proxy style's toolbar drawing and
 * metrics, keyed on the resource number Attch stores on each bar as a property; any other element,
 * metric or bar falls through to the base style.
 */
#include "CTlbrPntMgr.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

CTlbrPntMgr::CTlbrPntMgr() = default;

void CTlbrPntMgr::StFrmClrs(qint64 lght, qint64 drk)
{
    m_lght = lght;
    m_drk = drk;
}

QColor CTlbrPntMgr::GtLghtClr() const
{
    // The stored value stays -1 until StFrmClrs sets it, and any negative value selects the base
    // class colour; otherwise it is read as a colour reference.
    return m_lght < 0 ? CFrmPnt::GtLghtClr() : ColorRef::toQColor(ColorRef::Value(m_lght));
}

QColor CTlbrPntMgr::GtDrkClr() const
{
    return m_drk < 0 ? CFrmPnt::GtDrkClr() : ColorRef::toQColor(ColorRef::Value(m_drk));
}

void CTlbrPntMgr::Attch(QWidget* bar, int res)
{
    bar->setProperty(kResProp, res);
    // A style sheet would draw the bar itself: the paint manager takes its place, borders too.
    bar->setStyleSheet(QString());
    // Without this property ResOf yields 0, which matches no case, so an unattached bar is drawn
    // by the base style.
    bar->setStyle(this);
}

bool CTlbrPntMgr::IsTlBr(int res) { return res == 131 || res == 133 || res == 141 || res == 143 || res == 367; }

int CTlbrPntMgr::ResOf(const QWidget* w) { return w ? w->property(kResProp).toInt() : 0; }

void CTlbrPntMgr::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    if (ce == CE_ToolBar) {
        const int res = ResOf(w);
        const QRect r = w ? w->rect() : opt->rect;
        switch (res) {
        case 131:
        case 133:
            // The window's own gradient runs on behind the keyword row: the bar's must too.
            CFrmPnt::FllGrdnt(*p, r.adjusted(0, 0, 0, m_nFllLyt ? kFllLytDH : 0), GtLghtClr(), GtDrkClr());
            return;
        case 141:
        case 143:
        case 367:
            p->fillRect(r, GtLghtClr());
            p->fillRect(QRect(r.left(), r.top(), r.width(), 1), ColorRef::toQColor(kGry));
            return;
        default: break;
        }
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

int CTlbrPntMgr::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const
{
    const int res = ResOf(w);
    switch (pm) {
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemMargin:
        // Bars 147 and 128 lose only frame width and margin; their item spacing stays the base
        // style's.
        if (res == 147 || res == 128 || IsTlBr(res)) return 0;
        break;
    case PM_ToolBarItemSpacing:
        if (IsTlBr(res)) return 0;
        break;
    default: break;
    }
    return QProxyStyle::pixelMetric(pm, opt, w);
}

#include "CGrdTabWnd.h"

#include "CGrdWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

CGrdTabWnd::CGrdTabWnd(CGrdWnd& grd) : QWidget(&grd), m_grd(grd), m_arrws(Qt::Horizontal, this)
{
    setProperty("ctrlId", int(CGrdPrtKnd::Tabs));
    m_arrws.setProperty("ctrlId", 100);
    m_arrws.setRange(0, 0);
    setMouseTracking(true);
}

void CGrdTabWnd::resizeEvent(QResizeEvent*)
{
    const int arrW = 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_arrws.setGeometry(0, 1, std::min(arrW, width()), std::max(height() - 1, 0));
}

void CGrdTabWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnFace)));
}

void CGrdTabWnd::mousePressEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    if (ev->button() == Qt::LeftButton && pt.x() >= width() - kSzEdg) m_wdnng = true;
    else if (ev->button() == Qt::RightButton && m_sht->popupMnu)
        m_grd.StrtMnu(-1, 0, ev->globalPosition().toPoint(), CGrdDefs::kSctnTabs);
}

void CGrdTabWnd::mouseMoveEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    if (m_wdnng) {
        m_grd.StTabWdth(WdthFor(pt.x(), m_grd.width()));
        return;
    }
    setCursor(pt.x() >= width() - kSzEdg ? m_sht->weCrsr : m_sht->arrwCrsr);
}

void CGrdTabWnd::mouseReleaseEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton) m_wdnng = false;
}

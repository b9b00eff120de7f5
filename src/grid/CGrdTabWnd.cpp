/*
 * Lays out, paints and handles input for the tab strip. Tabs follow the arrow bar from left to
 * right, shifted left by the offset. CalcMaxOfst bounds that offset whenever the tabs or the width
 * change, and arrow clicks and tab clicks move it within 0..m_maxOfst. A left press near the right
 * edge starts widening: mouse moves pass the new width to the grid until the left button is
 * released. A right click opens the grid's menu for the tab under the pointer when pop-up menus
 * are on.
 */
#include "CGrdTabWnd.h"

#include "CGrdWnd.h"
#include "GrdFnt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

QColor SysClr(ColorRef::Sys s) { return ColorRef::toQColor(ColorRef::sys(s)); }

}  // namespace

CGrdTabWnd::CGrdTabWnd(CGrdWnd& grd) : QWidget(&grd), m_grd(grd), m_arrws(Qt::Horizontal, this)
{
    setProperty("ctrlId", int(CGrdPrtKnd::Tabs));
    m_arrws.setProperty("ctrlId", 100);
    // Two scroll-bar extents wide, which gives room for the bar's two arrow buttons.
    m_arrwW = 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    CGrdLogFnt lf;
    lf.hght = 14;
    lf.wght = 500;
    lf.fc = QStringLiteral("Arial");
    m_fnt = GrdFnt::ToQFont(lf);
    // The bar is only its two arrows: it keeps a range so they answer, and every click is
    // turned back into the middle position, so the bar itself never moves.
    m_arrws.setRange(0, 2);
    m_arrws.setValue(1);
    m_arrws.setFocusPolicy(Qt::NoFocus);
    connect(&m_arrws, &QAbstractSlider::actionTriggered, this, [this](int a) {
        if (a == QAbstractSlider::SliderSingleStepSub || a == QAbstractSlider::SliderPageStepSub) OnArrw(false);
        else if (a == QAbstractSlider::SliderSingleStepAdd || a == QAbstractSlider::SliderPageStepAdd) OnArrw(true);
        m_arrws.setSliderPosition(1);
    });
    setMouseTracking(true);
}

int CGrdTabWnd::AdTab(const QString& lbl, int wdth, int id, const QColor& txtClr, const QColor& bkClr)
{
    if (int(m_tabs.size()) >= kMaxTabs) return -1;
    m_tabs.push_back({lbl, std::max(wdth, 0), id, txtClr, bkClr});
    CalcMaxOfst();
    update();
    return int(m_tabs.size()) - 1;
}

void CGrdTabWnd::CalcMaxOfst()
{
    int sum = 0;
    for (const Tab& t : m_tabs) sum += t.wdth;
    const int mx = sum + m_arrwW - width();
    // Tabs 300 pixels wide after 32 pixels of arrows in a 200-pixel strip give mx 132 and a limit
    // of 152, which is 20 pixels past the last tab. When all the tabs fit, the limit is 0.
    m_maxOfst = mx <= 0 ? 0 : mx + 20;
    m_ofst = std::min(m_ofst, m_maxOfst);
}

void CGrdTabWnd::resizeEvent(QResizeEvent*)
{
    m_arrws.setGeometry(0, 1, m_arrwW, std::max(height() - 1, 0));
    CalcMaxOfst();
}

void CGrdTabWnd::OnArrw(bool fwd)
{
    if (!fwd && m_ofst > 0) m_ofst = std::max(m_ofst - kArrwStp, 0);
    else if (fwd && m_ofst < m_maxOfst - kArrwStp) m_ofst += kArrwStp;
    update();
}

int CGrdTabWnd::TabLft(int idx) const
{
    int x = m_arrwW - m_ofst;
    for (int i = 0; i < idx; ++i) x += m_tabs[std::size_t(i)].wdth;
    return x;
}

int CGrdTabWnd::TabAt(int x) const
{
    for (int i = 0, l = TabLft(0); i < int(m_tabs.size()); l += m_tabs[std::size_t(i)].wdth, ++i)
        if (x >= l && x <= l + m_tabs[std::size_t(i)].wdth + 2) return i;
    return -1;
}

void CGrdTabWnd::PntTab(QPainter& dc, int idx, bool cur) const
{
    const Tab& t = m_tabs[std::size_t(idx)];
    const int l = TabLft(idx), r = l + t.wdth, top = 0, btm = height() - 1;
    // The left edge slants from l at the top to l + 7 at the bottom, and the right edge from r + 2
    // back up to r + 9, so neighbouring tabs overlap.
    const QPoint pts[4] = {{l, top}, {l + 7, btm}, {r + 2, btm}, {r + 9, top}};
    dc.setPen(Qt::black);
    dc.setBrush(cur ? QColor(Qt::white) : t.bkClr);
    dc.drawPolygon(pts, 4);
    if (cur) {
        // The current tab stands out of the strip: white along its top, shaded edges.
        dc.setPen(Qt::white);
        dc.drawLine(l, top, r + 9, top);
        dc.setPen(SysClr(ColorRef::Sys::BtnFace));
        dc.drawLine(l + 1, top + 1, l + 7, btm - 1);
        dc.setPen(SysClr(ColorRef::Sys::BtnShadow));
        dc.drawLine(r + 2, btm - 1, r + 8, top + 1);
    }
    dc.setPen(t.txtClr);
    dc.drawText(QPoint(l + 10, top + 1 + QFontMetrics(m_fnt).ascent()), t.lbl);
}

void CGrdTabWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), SysClr(ColorRef::Sys::BtnFace));
    dc.setFont(m_fnt);
    // Tabs scrolled left of the arrows are clipped instead of being drawn over them.
    dc.setClipRect(QRect(m_arrwW, 0, std::max(width() - m_arrwW, 0), height()));
    for (int i = 0; i < int(m_tabs.size()); ++i)
        if (i != m_cur) PntTab(dc, i, false);
    // The current tab is drawn last so it lies over its neighbours; with no tabs, nothing is
    // drawn.
    if (m_cur < int(m_tabs.size())) PntTab(dc, m_cur, true);
}

void CGrdTabWnd::mousePressEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    if (ev->button() == Qt::RightButton) {
        if (m_sht->popupMnu) m_grd.StrtMnu(TabAt(pt.x()), 0, ev->globalPosition().toPoint(), CGrdDefs::kSctnTabs);
        return;
    }
    if (ev->button() != Qt::LeftButton) return;
    if (pt.x() >= width() - kSzEdg) {
        m_wdnng = true;
        return;
    }
    const int i = TabAt(pt.x());
    if (i < 0) return;
    m_cur = i;
    // Scroll the chosen tab fully into view, within the offset's limits.
    const int l = TabLft(i), r = l + m_tabs[std::size_t(i)].wdth;
    // With 32-pixel arrows, a tab starting at 20 lowers the offset by 12. A right edge closer than
    // 19 pixels to the strip's end raises the offset by the overflow, up to the limit.
    if (l - m_arrwW < 5) m_ofst = std::max(m_ofst - std::max(m_arrwW - l, 0), 0);
    else if (r + 19 > width()) m_ofst = std::min(m_ofst + (r + 19 - width()), m_maxOfst);
    update();
    m_grd.NfyTabSel(m_tabs[std::size_t(i)].id);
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

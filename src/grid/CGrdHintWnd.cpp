/*
 * Shows one line of text in a tool-tip window owned by the grid, placed next to a point given in
 * the grid's coordinates. PlcRct sizes the window from the text and font, positions it by the
 * alignment bits and clamps it to the grid. MvHntWnd maps that rectangle to screen coordinates,
 * shows the window if it is hidden and repaints. StTxt stores the text and repaints only when
 * asked.
 */
#include "CGrdHintWnd.h"

#include "CGrdWnd.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

CGrdHintWnd::CGrdHintWnd(CGrdWnd& grd)
    : QWidget(&grd, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_grd(grd)
{
    // Showing without activation leaves keyboard focus in the grid while the hint is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CGrdHintWnd::StTxt(const QString& txt, int rdrw)
{
    m_txt = txt;
    if (rdrw) repaint();
}

QRect CGrdHintWnd::PlcRct(int x, int y, int wdth) const
{
    const QFontMetrics fm(font());
    // The text gets 4 pixels of padding; a larger requested width wins.
    const int w = std::max(wdth, fm.horizontalAdvance(m_txt) + 4);
    const int h = fm.boundingRect(QStringLiteral("X")).height() + 4;
    QRect r(0, 0, w, h);
    // Example: with bit 4, x = 100 and w = 40, the left edge is 80.
    if (m_algn & 4) r.moveLeft(x - w / 2);
    else if (m_algn & 2) r.moveLeft(x - w);
    else r.moveLeft(x);
    if (m_algn & 0x20) r.moveTop(y - h / 2);
    else if (m_algn & 0x10) r.moveTop(y - h);
    else r.moveTop(y);
    const QRect own = m_grd.rect();
    // Left and top are clamped before right and bottom, so a hint larger than the grid ends up
    // aligned to the grid's right and bottom edges.
    if (r.left() < 0) r.moveLeft(0);
    if (r.top() < 0) r.moveTop(0);
    if (r.right() > own.right()) r.moveRight(own.right());
    if (r.bottom() > own.bottom()) r.moveBottom(own.bottom());
    return r;
}

void CGrdHintWnd::MvHntWnd(int x, int y, int wdth)
{
    const QRect r = PlcRct(x, y, wdth);
    // A Qt::ToolTip widget is a top-level window, so its geometry is in screen coordinates.
    setGeometry(QRect(m_grd.mapToGlobal(r.topLeft()), r.size()));
    if (!isVisible()) show();
    repaint();
}

void CGrdHintWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ColorRef::toQColor(m_bkClr));
    dc.setPen(ColorRef::toQColor(m_txtClr));
    dc.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_txt);
}

/*
 * Measures a font once and converts template coordinates to pixels by integer scaling.
 */
#include "CDlgUnts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

CDlgUnts::CDlgUnts() : CDlgUnts(QApplication::font()) {}

CDlgUnts::CDlgUnts(const QFont& fnt)
{
    const QFontMetrics fm(fnt);
    // The average width as Windows measures it for dialog units: the 52 letters, rounded.
    const int all = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Example: if the 52 letters are 312 px wide, 312/26 = 12 is twice the average width, and
    // (12+1)/2 = 6 rounds it; 1 is the floor.
    m_bsX = qMax(1, (all / 26 + 1) / 2);
    m_bsY = qMax(1, fm.height());
}

QRect CDlgUnts::Rct(int x, int y, int w, int h) const
{
    const int l = x * m_bsX / 4;
    const int t = y * m_bsY / 8;
    // The far edge comes from the end coordinate, so adjoining template rectangles stay adjoining
    // after rounding.
    return QRect(l, t, (x + w) * m_bsX / 4 - l, (y + h) * m_bsY / 8 - t);
}

QSize CDlgUnts::Sz(int w, int h) const { return QSize(w * m_bsX / 4, h * m_bsY / 8); }

void CDlgUnts::Plc(QWidget& w, int x, int y, int cx, int cy) const { w.setGeometry(Rct(x, y, cx, cy)); }

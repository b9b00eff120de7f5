/*
 * Paints the Grab button by hand in three faces chosen from the button's state: pressed, mouse
 * over, or neither. The colours come from the nearest frame paint manager, the outline is a fixed
 * grey, and the label is drawn last, unclipped, in the bold font.
 */
#include "CQvXTPControl.h"

#include "controls/CFrmPnt.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kGry(0x80, 0x80, 0x80);
}

CQvXTPControl::CQvXTPControl(QWidget* parent) : QToolButton(parent)
{
    setText(QString::fromLatin1(kTxt));
    // Hover events make the widget repaint on enter and leave, so the hot face shows without a
    // press.
    setAttribute(Qt::WA_Hover);
}

CQvXTPControl::Stt CQvXTPControl::GtStt() const
{
    // Pressed is checked first: a button held down with the mouse over it paints the pressed
    // gradient.
    if (isDown()) return Stt::Prssd;
    return underMouse() ? Stt::Hot : Stt::Nrml;
}

void CQvXTPControl::paintEvent(QPaintEvent*)
{
    const CFrmPnt& clrs = CFrmPnt::Of(this);
    const QColor l = clrs.GtLghtClr();
    const QColor d = clrs.GtDrkClr();
    QPainter p(this);

    // Outline; the rectangles below are (left, top, right, bottom) with exclusive right and bottom.
    QRect r = rect().adjusted(1, 2, -1, -2);
    p.setPen(kGry);
    p.setBrush(l);
    p.drawRoundedRect(QRectF(r).adjusted(0, 0, -1, -1), 8, 8);

    r.adjust(1, 1, -1, -1);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(r), 7.5, 7.5);
    p.setClipPath(clip);
    const int h = r.height();
    switch (GtStt()) {
    case Stt::Prssd: CFrmPnt::FllGrdnt(p, r, d, l); break;
    case Stt::Hot: p.fillRect(r, l); break;
    case Stt::Nrml: {
        p.fillRect(r, l);
        // For an inner height h of 20 at top 0, topEnd is 6, so the top band covers rows 0 to 5;
        // btmStrt is 4, so the bottom band covers rows 4 to 19 and, drawn second, overlaps the top
        // band's last two rows.
        const int topEnd = r.top() + h / 4 + 1;                    // exclusive
        const int btmStrt = r.top() + h - 3 * h / 4 - 1;
        CFrmPnt::FllGrdnt(p, QRect(r.left(), r.top(), r.width(), topEnd - r.top()), d, l);
        CFrmPnt::FllGrdnt(p, QRect(r.left(), btmStrt, r.width(), r.top() + h - btmStrt), l, d);
        break;
    }
    }

    // The label is not clipped to the rounded inside.
    p.setClipping(false);
    p.setPen(Qt::black);
    p.setFont(GtUtls()->GtBldFnt());
    p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextSingleLine, text());
}

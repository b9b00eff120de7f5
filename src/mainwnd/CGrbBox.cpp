/*
 * Draws one box of the grab bar and tracks its hot state. The setters store the caption, image,
 * text or expand flag and then repaint. UpdHot keeps the previous flags so the bar can tell
 * whether anything changed. Lyt runs on each resize: it places the drop triangle and masks the
 * widget to a rounded rectangle, and paintEvent draws from those fields.
 */
#include "CGrbBox.h"

#include "core/AppObjs.h"
#include "core/CUtls.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {
QColor rgb(int v) { return QColor(v, v, v); }
// The rim's pens from the outside in; the last one is white.
constexpr int kRim[] = {0x78, 0x82, 0x8C, 0xB4, 0xC8, 0xDC, 0xF0, 0xFF};
}  // namespace

CGrbBox::CGrbBox(int ctrlId, QObject* mnuOwnr, QWidget* parent) : QWidget(parent), m_mnu(mnuOwnr)
{
    setProperty("ctrlId", ctrlId);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
}

void CGrbBox::StImg(const QPixmap& img)
{
    m_img = img;
    update();
}

void CGrbBox::StTxt(const QString& txt)
{
    m_sTxt = txt;
    update();
}

void CGrbBox::StCptn(const QString& cptn)
{
    m_sCptn = cptn;
    update();
}

void CGrbBox::StExpnd(int on)
{
    // Any nonzero value is stored as 1, so IsExpnd returns only 0 or 1.
    m_nExpnd = on ? 1 : 0;
    update();
}

bool CGrbBox::UpdHot(const QPoint& pt)
{
    m_nPrvArrwHot = m_nArrwHot;
    m_nPrvBoxHot = m_nBoxHot;
    // The arrow is hot within 2 pixels of the triangle: at 200 x 24 its points span x 186 to 192
    // and y 12 to 18, so the hot area is x 184 to 194 and y 10 to 20.
    m_nArrwHot = m_trngl.boundingRect().adjusted(-2, -2, 2, 2).contains(pt) ? 1 : 0;
    m_nBoxHot = rect().contains(pt) ? 1 : 0;
    const bool chngd = m_nArrwHot != m_nPrvArrwHot || m_nBoxHot != m_nPrvBoxHot;
    if (chngd) update();
    return chngd;
}

void CGrbBox::ClrHot()
{
    // The previous flags also go to 0, so the next UpdHot over the box reports a change and
    // repaints.
    m_nArrwHot = m_nPrvArrwHot = m_nBoxHot = m_nPrvBoxHot = 0;
    update();
}

void CGrbBox::Lyt()
{
    const int r = width();
    const int h2 = height() / 2;
    // A 6-pixel-wide downward triangle, 8 to 14 pixels from the right edge, with its top at half
    // the height.
    m_trngl = QPolygon({QPoint(r - 14, h2), QPoint(r - 8, h2), QPoint(r - 11, h2 + 6)});
    // Round corners: the box is shaped like its rim.
    QPainterPath pth;
    pth.addRoundedRect(QRectF(rect()), kCrnr / 2.0, kCrnr / 2.0);
    setMask(QRegion(pth.toFillPolygon().toPolygon()));
}

void CGrbBox::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    Lyt();
}

void CGrbBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bx = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setBrush(Qt::white);
    p.setPen(m_nBoxHot ? rgb(0x64) : rgb(0x80));
    p.drawRoundedRect(bx, kCrnr / 2.0, kCrnr / 2.0);
    QPainterPath clip;
    clip.addRoundedRect(bx, kCrnr / 2.0, kCrnr / 2.0);
    p.setClipPath(clip);

    // The shaded rim: each ring a pixel further in and a little rounder.
    p.setBrush(Qt::NoBrush);
    QRectF rim = bx;
    // Each of the eight rings is moved one pixel right and down, and its radius shrinks from 8 to
    // 4.5. When the box is hot they all start one pixel further.
    if (m_nBoxHot) rim.translate(1, 1);
    int crnr = kCrnr;
    for (int v : kRim) {
        p.setPen(rgb(v));
        p.drawRoundedRect(rim, crnr / 2.0, crnr / 2.0);
        rim.translate(1, 1);
        --crnr;
    }

    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x80));
    p.drawPolygon(m_trngl);

    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont fnt = GtUtls()->GtNrmlFnt();
    p.setFont(fnt);
    int cptnW = 0;
    if (!m_sCptn.isEmpty()) {
        // The caption's width places the rest: the 16-pixel image goes at cptnW + 12 and the text
        // at cptnW + 32.
        cptnW = p.fontMetrics().horizontalAdvance(m_sCptn);
        p.setPen(QColor(0xFF, 0, 0));
        p.drawText(QRect(10, 3, cptnW + 2, height() - 6), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_sCptn);
    }
    if (!m_img.isNull())
        p.drawPixmap(QRect(cptnW + 12, (height() - 16) / 2 + 2, 16, 16), m_img);
    if (m_nExpnd && !m_sTxt.isEmpty()) {
        const int lft = cptnW + 32;
        // The text stops 3 pixels left of the triangle, at 183 for a 200-wide box. Before the
        // first Lyt the triangle is empty, so the text may run to the edge.
        const int rgt = m_trngl.isEmpty() ? width() : m_trngl.point(0).x() - 3;
        p.setPen(Qt::black);
        const QRect tr(lft, 3, std::max(0, rgt - lft), height() - 6);
        p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(m_sTxt, Qt::ElideRight, tr.width()));
    }
}

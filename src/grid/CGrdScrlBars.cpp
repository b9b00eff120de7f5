/*
 * Turns scroll-bar actions into grid moves and keeps each bar's range and position in step with
 * the sheet. Each action and each release runs with the sheet's mouse mode set to scrolling and
 * then back to keys. Step, page and end actions call the grid's move and reset the bar. Thumb
 * drags map the slider to a row or column, and release commits it. Upd recomputes the range only
 * when its inputs change, and it sets the value with signals blocked.
 */
#include "CGrdScrlBars.h"

#include "CGrdHintWnd.h"
#include "CGrdWnd.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

using namespace CGrdDefs;

namespace {

// The grid move of a bar action; -1 for the thumb and for nothing.
int MvKnd(int actn)
{
    switch (actn) {
    case QAbstractSlider::SliderSingleStepSub: return kMvBack;
    case QAbstractSlider::SliderSingleStepAdd: return kMvFwd;
    case QAbstractSlider::SliderPageStepSub: return kMvPgBack;
    case QAbstractSlider::SliderPageStepAdd: return kMvPgFwd;
    case QAbstractSlider::SliderToMinimum: return kMvFrst;
    case QAbstractSlider::SliderToMaximum: return kMvLst;
    default: return -1;
    }
}

}  // namespace

CGrdScrlBar::CGrdScrlBar(CGrdWnd& grd, Qt::Orientation o, CGrdPrtKnd knd) : QScrollBar(o, &grd), m_grd(grd)
{
    setProperty("ctrlId", int(knd));
    setFocusPolicy(Qt::NoFocus);
    // The cell area takes the focus first, so keys pressed after a bar click go to the grid.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int a) {
        if (CGrdPrt* ca = m_grd.GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setFocus();
        m_sht->msMd = kMsScrl;
        OnActn(a);
        m_sht->msMd = kMsKeys;
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        m_sht->msMd = kMsScrl;
        OnRls();
        m_sht->msMd = kMsKeys;
        Rst();
    });
}

void CGrdScrlBar::StRng(int nMin, int nMax, int nPage)
{
    const QSignalBlocker b(this);
    // Qt's maximum is the last thumb position, which is the start of the last page: nMin 0, nMax
    // 99 and page 10 give 0..90. A page below 1 counts as 1 here, and the maximum never falls
    // below nMin.
    setRange(nMin, std::max(nMin, nMax - std::max(nPage, 1) + 1));
    setPageStep(std::max(nPage, 0));
    update();
}

void CGrdScrlBar::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::RightButton && m_sht->popupMnu)
        m_grd.StrtMnu(0, 0, ev->globalPosition().toPoint(),
                      orientation() == Qt::Vertical ? kSctnVScrl : kSctnHScrl);
    QScrollBar::mousePressEvent(ev);
}

// Vertical.

CGrdVScrlBar::CGrdVScrlBar(CGrdWnd& grd) : CGrdScrlBar(grd, Qt::Vertical, CGrdPrtKnd::VScrl) {}

// With thumb tracking 2 the bar is a three-position range and stays in the middle. Otherwise the
// top row is scaled: row 2500 with maxTopRw 5000 stands at 500.
int CGrdVScrlBar::Pos() const { return m_sht->vThmbTrk == 2 ? 1 : int(m_sht->topRw * m_scl); }

void CGrdVScrlBar::Upd()
{
    const CGrdSheet& s = *m_sht;
    const int mx = s.maxTopRw;
    if (mx != m_lstMx || s.vThmbTrk != m_lstTrk || s.lckdRws != m_lstLckd) {
        m_lstMx = mx;
        m_lstTrk = s.vThmbTrk;
        m_lstLckd = s.lckdRws;
        if (mx > kMaxRng) {
            m_scl = double(kMaxRng) / mx;
            // For maxTopRw 5000 the scale is 0.2 and its inverse is 5, so slider position 300
            // reads back as row 1500.
            m_invScl = mx * 0.001;
            if (s.vThmbTrk == 2) {
                StRng(0, 2, 0);
                m_scl = m_invScl = 1.0;
            } else {
                StRng(s.lckdRws, kMaxRng, 1);
            }
        } else {
            m_scl = m_invScl = 1.0;
            if (s.vThmbTrk == 2) {
                StRng(0, 2, 0);
            } else {
                const int pg = s.cellAreaHght / std::max(s.dfltRwHght, 1);
                // With a 400-pixel cell area and 20 pixels a row, pg is 20 and Qt's maximum
                // becomes mx, the last top row.
                StRng(s.lckdRws, mx + pg - 1, pg);
            }
        }
        // Forces the value below to be set again for the new range.
        m_lstTop = -2;
    }
    if (s.topRw != m_lstTop) {
        m_lstTop = s.topRw;
        const QSignalBlocker b(this);
        setValue(Pos());
    }
}

void CGrdVScrlBar::OnActn(int actn)
{
    const CGrdSheet& s = *m_sht;
    const int k = MvKnd(actn);
    if (k >= 0) {
        m_grd.MvTopRw(k);
        Rst();
        return;
    }
    if (actn != QAbstractSlider::SliderMove) return;
    const int row = int(sliderPosition() * m_invScl);
    // Tracking mode 1 scrolls while the thumb is dragged; otherwise only the thumb row is kept,
    // and release commits it.
    if (s.vThmbTrk == 1) m_grd.StTopRw(row);
    m_thmbRw = row + s.lckdRws;
    if (s.vThmbHnts) {
        if (CGrdHintWnd* h = dynamic_cast<CGrdHintWnd*>(m_grd.GtPrt(CGrdPrtKnd::Hint))) {
            QString txt;
            m_grd.NfyVScrlHint(m_thmbRw, txt);
            h->StAlgn(0x22);
            h->StTxt(txt, 0);
            h->MvHntWnd(x() - 1, m_grd.mapFromGlobal(QCursor::pos()).y(), 40);
        }
    }
}

void CGrdVScrlBar::OnRls()
{
    if (m_sht->vThmbHnts)
        if (CGrdPrt* h = m_grd.GtPrt(CGrdPrtKnd::Hint)) h->Wdgt()->hide();
    m_grd.StTopRw(int(sliderPosition() * m_invScl));
}

// Horizontal.

CGrdHScrlBar::CGrdHScrlBar(CGrdWnd& grd) : CGrdScrlBar(grd, Qt::Horizontal, CGrdPrtKnd::HScrl) {}

// Position 0 is the first column after the locked ones.
int CGrdHScrlBar::Pos() const { return m_sht->lftCol - m_sht->lckdCols; }

void CGrdHScrlBar::Upd()
{
    const CGrdSheet& s = *m_sht;
    if (s.nCols != m_lstCols || s.lckdCols != m_lstLckd) {
        m_lstCols = s.nCols;
        m_lstLckd = s.lckdCols;
        const int pg = (s.cellAreaWdth - s.lckdColsWdth) / std::max(s.dfltColWdth, 1);
        StRng(0, s.nCols + pg - s.lckdCols - 1, pg);
        m_lstLft = -2;
    }
    if (s.lftCol != m_lstLft) {
        m_lstLft = s.lftCol;
        const QSignalBlocker b(this);
        setValue(Pos());
    }
    update();
}

void CGrdHScrlBar::OnActn(int actn)
{
    const CGrdSheet& s = *m_sht;
    const int k = MvKnd(actn);
    if (k >= 0) {
        m_grd.MvLftCol(k);
        Rst();
        return;
    }
    if (actn != QAbstractSlider::SliderMove) return;
    if (s.hThmbTrk == 1) m_grd.StLftCol(s.lckdCols + sliderPosition());
    // Tracking mode 1 scrolls while dragging; the hint is asked about the thumb's column, counting
    // the locked columns.
    m_thmbCol = sliderPosition() + s.lckdCols;
    if (s.hThmbHnts) {
        if (CGrdHintWnd* h = dynamic_cast<CGrdHintWnd*>(m_grd.GtPrt(CGrdPrtKnd::Hint))) {
            QString txt;
            m_grd.NfyHScrlHint(m_thmbCol, txt);
            h->StAlgn(0x14);
            h->StTxt(txt, 0);
            h->MvHntWnd(m_grd.mapFromGlobal(QCursor::pos()).x(), y() - 1, 20);
        }
    }
}

void CGrdHScrlBar::OnRls()
{
    if (m_sht->hThmbHnts)
        if (CGrdPrt* h = m_grd.GtPrt(CGrdPrtKnd::Hint)) h->Wdgt()->hide();
    m_grd.StLftCol(m_sht->lckdCols + sliderPosition());
}

#include "CPrevwHdrBar.h"

#include "CTLPreviewView.h"
#include "controls/CFrmPnt.h"
#include "core/SttngsAcc.h"
#include "processing/CBusLgc.h"
#include "res/DlgIds.h"

#include <QPainter>

CPrevwHdrBar::CPrevwHdrBar(CTLPreviewView& vw) : QWidget(&vw), m_vw(vw)
{
    setObjectName(QStringLiteral("PrevwHdrBar"));
    setProperty("dlgId", DlgIds::IDD_PRVWHDRBAR);
}

int CPrevwHdrBar::StCurRecInfo(int row, const QStringList& /*flds*/)
{
    if (m_bEmpt) ShHdrBarCtrls(1, 0);
    m_nRw = row;
    return 1;
}

void CPrevwHdrBar::StVwMdUi(int, int, int) {}

void CPrevwHdrBar::ShHdrBarCtrls(int rec, int /*knd*/) { m_bEmpt = rec == 0; }

void CPrevwHdrBar::EnblKwdCmb(int) {}

void CPrevwHdrBar::ClrKwdCmb() { m_Kwd.clear(); }

void CPrevwHdrBar::StRjctNvrShwImg(int, int) {}

void CPrevwHdrBar::StCurRecIdx(int row)
{
    CBusLgc* bus = m_vw.GtBusLgc();
    if (bus && row >= 0 && row < bus->GtCurrGridDbRecCnt()) m_nRw = row;
}

void CPrevwHdrBar::ShNxtResm()
{
    CBusLgc* bus = m_vw.GtBusLgc();
    const int cnt = bus ? bus->GtCurrGridDbRecCnt() : 0;
    if (cnt <= 0) {
        m_vw.ShEmptRes(2, QString(), 0);
        return;
    }
    if (m_nRw >= cnt) m_nRw = cnt - 1;
    m_vw.ShCurrRes(m_nRw, GtLstSvdVw(), 0);
}

void CPrevwHdrBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& fp = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), fp.GtLghtClr(), fp.GtDrkClr());
}

// The main window's destination combo on the Standard bar: the transfer actions of the current
// destination driver or the user's destination folders, built by the same list builder as the
// grab bar's menu, and kept in step with the grab bar both ways.
#include "CMainFrame.h"

#include "CLocastraBar.h"
#include "CTlDlg.h"
#include "core/AppObjs.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "processing/CBusLgc.h"
#include "processing/CDstLstBldr.h"

#include <QComboBox>
#include <QSignalBlocker>

CDstOpts* CMainFrame::DstOpts() const { return m_pDstOpts ? m_pDstOpts : m_pBus; }

void CMainFrame::IntDstCmb()
{
    if (!m_pDstCmb) return;
    m_pDstCmb->setIconSize(QSize(CDriver::kSmlIcnSz, CDriver::kSmlIcnSz));
    // The user's choice only: the grab bar's own selections come in through SlDstCmbItm.
    connect(m_pDstCmb, &QComboBox::activated, this, [this](int) { OnDstCmbSelChng(); });
}

void CMainFrame::RldDstCmb()
{
    CDrvLst* dst = GtDrvFctry() ? GtDrvFctry()->GtDstLst() : nullptr;
    CDstOpts* opts = DstOpts();
    if (!dst || !m_pDstCmb || !opts) return;
    const QSignalBlocker blk(m_pDstCmb);
    const QString prv = m_pDstCmb->currentIndex() >= 0 ? m_pDstCmb->currentText() : QString();
    m_pDstCmb->clear();
    QStringList fldrs;
    GtDstFldrLst(fldrs);
    const CDstLstBldr::Rslt r = CDstLstBldr::Bld(dst, *opts, GtLstSvdDstPrdNme(), fldrs, false);
    // Every item shows the same image: the folder icon, or the driver's small icon.
    QIcon icn;
    if (r.fldrs)
        icn = QIcon(CLocastraBar::RsImg(CDstLstBldr::kImgFldr));
    else if (r.imgDrv && !r.imgDrv->GtSmlIcn().isNull())
        icn = QIcon(QPixmap::fromImage(r.imgDrv->GtSmlIcn()));
    for (const CDstLstBldr::Itm& it : r.itms) {
        m_pDstCmb->addItem(icn, it.txt, it.id);
        if (!it.pth.isEmpty()) m_pDstCmb->setItemData(m_pDstCmb->count() - 1, it.pth, Qt::ToolTipRole);
    }
    const int pos = CDstLstBldr::SelPos(r, GtCurrDst(), prv);
    if (pos < 0) return;  // nothing to offer: the destination stays what it was
    m_pDstCmb->setCurrentIndex(pos);
    if (!r.fldrs) StCurrDst(CDstLstBldr::DstOf(r, r.itms[pos].id));
}

void CMainFrame::RldDstItmMnNTb()
{
    RunGrdVoid("RldDstItmMnNTb", [&] {
        RldDstCmb();
        CTlDlg* tl = m_pTlDlg;
        if (!tl) return;
        tl->RldGrbDstLst();
        if (m_pDstCmb && m_pDstCmb->currentIndex() >= 0)
            tl->StGrbDst(m_pDstCmb->currentData().toInt() - CDstLstBldr::kNoAct);
    });
}

void CMainFrame::SlDstCmbItm(int n)
{
    if (!m_pDstCmb) return;
    const CDrvLst* dst = GtDrvFctry() ? GtDrvFctry()->GtDstLst() : nullptr;
    const bool fldrs = GlblSt::CurDstDrvIdx.load() == (dst ? dst->GtArrCnt() : 0);
    for (int i = 0; i < m_pDstCmb->count(); ++i) {
        int k = m_pDstCmb->itemData(i).toInt() - CDstLstBldr::kNoAct;
        if (fldrs && k > CDstLstBldr::kShwGrdIdx) k -= CDstLstBldr::kFldrOff;
        if (k == n) {
            const QSignalBlocker blk(m_pDstCmb);
            m_pDstCmb->setCurrentIndex(i);
            return;
        }
    }
}

void CMainFrame::OnDstCmbSelChng()
{
    CTlDlg* tl = m_pTlDlg;
    if (tl && m_pDstCmb && m_pDstCmb->currentIndex() >= 0)
        tl->StGrbDst(m_pDstCmb->currentData().toInt() - CDstLstBldr::kNoAct);
}

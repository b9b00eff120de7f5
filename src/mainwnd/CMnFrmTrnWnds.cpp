/*
 * Forwards the transfer code's calls to two windows: progress, status text, visibility and focus
 * go to the transfer status dialog set with StStsDlg, while enabling, row status, row selection
 * and grid messages go to the main window and its grid view. Every forward checks its target
 * first, so a call made with no dialog or no main window does nothing. Message boxes and the
 * folder view are parented through Ownr, which picks the tool window or the main window.
 */
#include "CMnFrmTrnWnds.h"

#include "CAdLnkNtsDlg.h"
#include "CMainFrame.h"
#include "CTlDlg.h"
#include "CTrnStsDlg.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "grid/CTLGridView.h"
#include "platform/WinMsg.h"
#include "platform/PlnMsgBx.h"

#include <QMessageBox>
#include <QUrl>

void CMnFrmTrnWnds::StStsDlg(CTrnStsDlg* dlg) { m_pDlg = dlg; }
CTrnStsDlg* CMnFrmTrnWnds::GtStsDlg() const { return m_pDlg.data(); }
bool CMnFrmTrnWnds::HsStsDlg() { return !m_pDlg.isNull(); }

// The tool window is used only when kOwnrToolWnd is asked for and the main window has one. Every
// other case falls back to the main window, which may itself be null.
QWidget* CMnFrmTrnWnds::Ownr(int ownr) const
{
    if (ownr == kOwnrToolWnd && m_pMn && m_pMn->GtTlDlg()) return m_pMn->GtTlDlg();
    return m_pMn;
}

void CMnFrmTrnWnds::ErrBx(const QString& txt, int ownr)
{
    PlnMsgBx(QMessageBox::Critical, QString::fromLatin1(CMainFrame::kCptn), txt, QMessageBox::Ok, Ownr(ownr));
}

bool CMnFrmTrnWnds::IsStsDlgVsbl() { return m_pDlg && m_pDlg->isVisible(); }

void CMnFrmTrnWnds::RstPrgs()
{
    if (m_pDlg) m_pDlg->RstPrgs();
}

void CMnFrmTrnWnds::StDstIcn(const QImage& icn)
{
    if (m_pDlg) m_pDlg->StDstIcn(icn);
}

void CMnFrmTrnWnds::StPrgsRng(int lo, int hi)
{
    if (m_pDlg) m_pDlg->StPrgsRng(lo, hi);
}

void CMnFrmTrnWnds::StStsTxt(const QString& txt)
{
    if (m_pDlg) m_pDlg->StStsTxt(txt);
}

void CMnFrmTrnWnds::StpPrgs()
{
    if (m_pDlg) m_pDlg->StpPrgs();
}

void CMnFrmTrnWnds::StPrgsPos(int pos)
{
    if (m_pDlg) m_pDlg->StPrgsPos(pos);
}

void CMnFrmTrnWnds::ShStsDlg(bool shw)
{
    if (m_pDlg) m_pDlg->setVisible(shw);
}

// Activation comes before focus so that the focus lands in a window that is already active.
void CMnFrmTrnWnds::FcsStsDlg()
{
    if (!m_pDlg) return;
    m_pDlg->activateWindow();
    m_pDlg->setFocus();
}

void CMnFrmTrnWnds::PkPmpMsg() { ::PkPmpMsg(m_pDlg); }

void CMnFrmTrnWnds::EnblMnWnd(bool enbl)
{
    if (m_pMn) m_pMn->setEnabled(enbl);
}

void CMnFrmTrnWnds::StRowTrnSts(int rw, const QString& txt1, const QString& txt2)
{
    if (m_pMn) m_pMn->StRowTrnSts(rw, txt1, txt2);
}

void CMnFrmTrnWnds::SelCurRw()
{
    // Both the main window and its grid view may be missing; the row is then not selected.
    if (CTLGridView* v = m_pMn ? m_pMn->GtGrdVw() : nullptr) v->SelCurRw();
}

void CMnFrmTrnWnds::PstGrdVwMsg(int msg, int wPrm, int lPrm)
{
    // The message goes to the grid view only, and is dropped when there is none.
    if (CTLGridView* v = m_pMn ? m_pMn->GtGrdVw() : nullptr) PostMsg(v, unsigned(msg), WPARAM(wPrm), LPARAM(lPrm));
}

// The size flag is ignored.
void CMnFrmTrnWnds::OpnFldr(const QString& fldr, bool)
{
    // The file manager decides the size of its own window.
    // A failure's box goes over the window the user sees: the grid's, else the tool window.
    GtUtls()->OpnInDsk(QUrl::fromLocalFile(fldr), Ownr(m_pMn && m_pMn->isVisible() ? kOwnrMnWnd : kOwnrToolWnd));
}

// nwSvAs is written even when the user cancels, so callers must check the returned bool before
// using the new save-as name.
bool CMnFrmTrnWnds::RunAdLnkNtsDlg(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                                   const QString& ext, const QString& ttl, QString& nwSvAs)
{
    CAdLnkNtsDlg dlg;
    dlg.StCntctInf(frst, lst, cmpny, svAs, ext, 0, 0);
    dlg.StDlgTtl(ttl);
    const bool ok = dlg.exec() == QDialog::Accepted;
    nwSvAs = dlg.GtSvAsNme();
    return ok;
}

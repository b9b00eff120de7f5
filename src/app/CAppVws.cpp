/*
 * Implements the window access that the business logic and option pages use, through guarded
 * pointers to the main and tool windows that StWnds sets. The grid view and preview are fetched
 * from the main window on each call rather than stored. While a window or view is missing, setters
 * do nothing and getters return a fixed fallback: false, an empty string, 0, or -1 for the current
 * grid row and for GtCurRcGrdDbRowNo.
 */
#include "CAppVws.h"

#include "grid/CGrdCtl.h"
#include "grid/CTLGridView.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "options/CDstTplMnuWnd.h"
#include "preview/CPrevwHdrBar.h"
#include "preview/CTLPreviewView.h"

#include <QMenu>

void CAppVws::StWnds(CMainFrame* mn, CTlDlg* tl)
{
    m_pMn = mn;
    m_pTl = tl;
}

// Looked up on each call, so no grid view pointer is held between calls.
CTLGridView* CAppVws::Vw() const { return m_pMn ? m_pMn->GtGrdVw() : nullptr; }

bool CAppVws::HsGrdVw() const { return Vw() != nullptr; }
bool CAppVws::HsPrvw() const { return m_pMn && m_pMn->GtPrvwVw(); }
bool CAppVws::HsMnWnd() const { return m_pMn != nullptr; }
bool CAppVws::HsTlDlg() const { return m_pTl != nullptr; }

void CAppVws::StGrdRwCnt(int cnt)
{
    if (CTLGridView* v = Vw()) v->StGrdRwCnt(cnt);
}

void CAppVws::SelCurRw()
{
    if (CTLGridView* v = Vw()) v->SelCurRw();
}

int CAppVws::GtCurGrdRw() const
{
    const CTLGridView* v = Vw();
    // -1 means there is no grid view, distinct from row 0.
    return v ? v->GtCurGrdRw() : -1;
}

int CAppVws::GtCurRecNo() const
{
    CTLGridView* v = Vw();
    return v ? v->GtCurRecNo() : 0;
}

void CAppVws::GtUsrClmnHdngs(CUsrClmnMap& mp) const
{
    if (CTLGridView* v = Vw()) v->GtUsrClmnHdngs(mp);
}

void CAppVws::StUsrClmnHdngs(const CUsrClmnMap& mp)
{
    if (CTLGridView* v = Vw()) v->StUsrClmnHdngs(mp);
}

void CAppVws::LdUsrClmnHdngs()
{
    if (CTLGridView* v = Vw()) v->LdUsrClmnHdngs();
}

void CAppVws::RldGrdDbUsrFlds(int flg)
{
    if (CTLGridView* v = Vw()) v->RldGrdDbUsrFlds(flg);
}

void CAppVws::UpdSelSts()
{
    if (CTLGridView* v = Vw()) v->UpdSelSts();
}

void CAppVws::SelLstSelRec(int recNo)
{
    // Record-number operations go to the grid control the view holds, not to the view itself.
    if (CTLGridView* v = Vw()) v->GtGrd().SelLstSelRec(recNo);
}

int CAppVws::FndRwOfRecNo(int recNo) const
{
    CTLGridView* v = Vw();
    return v ? v->GtGrd().FndRwOfRecNo(recNo) : 0;
}

int CAppVws::GtCurRcGrdDbRowNo(QString* pth, int rw) const
{
    CTLGridView* v = Vw();
    return v ? v->GtGrd().GtCurRcGrdDbRowNo(pth, rw) : -1;
}

void CAppVws::ShCurrRes(int rw, int vwMd, int flg)
{
    if (CTLPreviewView* pv = m_pMn ? m_pMn->GtPrvwVw() : nullptr) pv->ShCurrRes(rw, vwMd, flg);
}

bool CAppVws::GtKwdLstSel(int& sel) const
{
    const CTLPreviewView* pv = m_pMn ? m_pMn->GtPrvwVw() : nullptr;
    // false when the preview is missing or when the header bar reports no selection; only the
    // header bar writes sel.
    return pv && pv->GtHdrBar()->GtKwdLstSel(sel);
}

void CAppVws::StSrchKwdTxt(const QString& txt)
{
    if (m_pMn) m_pMn->StSrchKwdTxt(txt);
}

void CAppVws::StMnFrmTtl(const QString& nme)
{
    if (m_pMn) m_pMn->StMnFrmTtl(nme);
}

void CAppVws::RstStsTxts(const QString& a, const QString& b)
{
    if (m_pMn) m_pMn->RstStsTxts(a, b);
}

void CAppVws::RldDstItmMnNTb()
{
    if (m_pMn) m_pMn->RldDstItmMnNTb();
}

void CAppVws::RldGrbDstLst()
{
    if (m_pTl) m_pTl->RldGrbDstLst();
}

void CAppVws::StGrbDst(int n)
{
    if (m_pTl) m_pTl->StGrbDst(n);
}

void CAppVws::RldDstCmb()
{
    if (m_pMn) m_pMn->RldDstCmb();
}

void CAppVws::SlDstCmbItm(int n)
{
    if (m_pMn) m_pMn->SlDstCmbItm(n);
}

bool CAppVws::IsAutoSrcAvl() const { return m_pMn && m_pMn->IsAutoSrcAvl(); }

void CAppVws::RstUsrHdngs()
{
    // Clears the headings by setting an empty map.
    if (CTLGridView* gv = Vw()) gv->StUsrClmnHdngs(CUsrClmnMap{});
}

void CAppVws::ActvtMnWnd()
{
    // To the front only when shown: a hidden main window stays hidden.
    if (!m_pMn || !m_pMn->isVisible()) return;
    m_pMn->raise();
    m_pMn->activateWindow();
}

// The owner window only decides where the menu belongs; Qt places a popup by itself.
int CAppVws::TrckPpMnu(std::uintptr_t mnu, void*, int x, int y)
{
    // The handle is mapped back to its QMenu, and an unknown handle gives 0. exec blocks until the
    // user picks an item or dismisses the menu, and the chosen action is mapped back to a command
    // id.
    QMenu* m = CDstTplMnuWnd::MnuOf(mnu);
    if (!m) return 0;
    return CDstTplMnuWnd::IdOf(m->exec(QPoint(x, y)));
}

void CAppVws::StKwdTxt(const QString& txt)
{
    if (m_pTl) m_pTl->StKwdTxt(txt);
}

// Empty when there is no tool window.
QString CAppVws::GtKwdTxt() const { return m_pTl ? m_pTl->GtKwdTxt() : QString(); }

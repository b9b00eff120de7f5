/*
 * Implements three adapters. CAppStrWnds answers the store's window requests through a guarded
 * main-window pointer that StMnFrm sets; while the grid view or preview is missing, those calls do
 * nothing or return 0 or false. CAppSvdRsTrk forwards change reports straight to the store.
 * CAppMnSvcs runs the saved-results dialogs over the store and forwards navigation, address and
 * transfer calls to the business logic when it exists. All yes/no prompts share one helper that
 * maps only a Yes answer to 1.
 */
#include "CAppSvdRs.h"

#include "core/CPauseDlg.h"
#include "grid/CTLGridView.h"
#include "mainwnd/CMainFrame.h"
#include "options/COpnSrchResDlg.h"
#include "options/CSrchResMntDlg.h"
#include "options/CSvSrchResDlg.h"
#include "platform/WinMsg.h"
#include "preview/CTLPreviewView.h"
#include "processing/CBusLgc.h"
#include "res/MsgIds.h"
#include "stores/CGrddbFctry.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"
#include "platform/PlnMsgBx.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Any result other than Yes gives 0.
int AskYsNo(QWidget* owner, QMessageBox::Icon icn, const QString& cptn, const QString& txt)
{
    return PlnMsgBx(icn, cptn, txt, QMessageBox::Yes | QMessageBox::No, owner) == QMessageBox::Yes ? 1 : 0;
}

}  // namespace

void CAppStrWnds::StMnFrm(CMainFrame* mn) { m_pMn = mn; }

int CAppStrWnds::AskRplc(QWidget* owner)
{
    // An explicit owner takes precedence; otherwise the main window is used, which may itself be
    // null.
    return AskYsNo(owner ? owner : m_pMn.data(), QMessageBox::Critical, QStringLiteral("Talentra Pro v5.0"),
                   QStringLiteral("The given file name already exists. Do you want to replace it with the same name."));
}

void CAppStrWnds::StMnFrmTtl(const QString& name)
{
    if (m_pMn) m_pMn->StMnFrmTtl(name);
}

int CAppStrWnds::AskSvChngs(const QString& name)
{
    // The main window is raised and activated before the question, so the box appears over it.
    if (m_pMn) {
        m_pMn->raise();
        m_pMn->activateWindow();
    }
    return AskYsNo(m_pMn, QMessageBox::Question, QStringLiteral("Talentra Pro - Save Search Results"),
                   QStringLiteral("The File \"%1\" has been modified.\nDo you want to save your changes?").arg(name));
}

void CAppStrWnds::ShSvFld(const QString& name)
{
    PlnMsgBx(QMessageBox::Warning, QStringLiteral("Talentra Pro - Save Search Results"),
             QStringLiteral("The changes to \"%1\" could not be saved.").arg(name), QMessageBox::Ok, m_pMn);
}

void CAppStrWnds::ShWtCrsr(int on)
{
    // Calls must pair: each 0 restores one override cursor set by an earlier 1.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

CTLPreviewView* CAppStrWnds::Prvw() const { return m_pMn ? m_pMn->GtPrvwVw() : nullptr; }

void CAppStrWnds::ShEmptRes(int knd)
{
    if (CTLPreviewView* pv = Prvw()) pv->ShEmptRes(knd, QString(), 0);
}

void CAppStrWnds::ClrKwdCmb(int flg)
{
    if (CTLPreviewView* pv = Prvw()) pv->ClrKwdCmb(flg);
}

// Blocks in the pause dialog's modal loop until it closes; its result is dropped.
void CAppStrWnds::RunPause() { CPauseDlg().DoModal(); }

void CAppStrWnds::ShCurrRes(int row, int vwMd, int flg)
{
    if (CTLPreviewView* pv = Prvw()) pv->ShCurrRes(row, vwMd, flg);
}

void CAppStrWnds::PstPrvwShRw(int row)
{
    // Goes through PostMsg to the preview, with 0 and the row as the two parameters, rather than
    // calling the preview directly.
    if (CTLPreviewView* pv = Prvw()) PostMsg(pv, MsgIds::WM_TL_SHWRES, 0, row);
}

void CAppStrWnds::StSrchKwdTxt(const QString& txt)
{
    if (m_pMn) m_pMn->StSrchKwdTxt(txt);
}

void CAppStrWnds::RstStsTxts()
{
    if (m_pMn) m_pMn->RstStsTxts(QString(), QString());
}

int CAppStrWnds::PrpGrd4NwRsts(int frc) { return m_pMn ? m_pMn->PrpGrd4NwRsts(frc) : 0; }

void CAppStrWnds::OnGrbStrt()
{
    if (m_pMn) m_pMn->OnGrbStrt();
}

void CAppStrWnds::OnGrbCmplt()
{
    if (m_pMn) m_pMn->OnGrbCmplt();
}

void CAppStrWnds::StStsTxt(const QString& txt, int pn)
{
    if (m_pMn) m_pMn->StStsTxt(txt, pn);
}

void CAppStrWnds::PstRfrsGrd(int cnt)
{
    if (m_pMn) PostMsg(m_pMn, MsgIds::WM_TL_RFRSGRD, 0, cnt);
}

bool CAppStrWnds::GtUsrClmnHdngs(CUsrClmnHdngs& hdngs)
{
    // false tells the caller no headings were read because there is no grid view; hdngs is then
    // left untouched.
    CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr;
    if (!gv) return false;
    gv->GtUsrClmnHdngs(hdngs);
    return true;
}

void CAppStrWnds::StUsrClmnHdngs(const CUsrClmnHdngs& hdngs)
{
    if (CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr) gv->StUsrClmnHdngs(hdngs);
}

void CAppStrWnds::StrtTmr4RecVst(int flg)
{
    if (CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr) gv->StrtTmr4RecVst(flg);
}

void CAppStrWnds::UpdSelSts()
{
    if (CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr) gv->UpdSelSts();
}

void CAppStrWnds::SelCurRw()
{
    if (CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr) gv->SelCurRw();
}

void CAppStrWnds::StGrdRwCnt(int cnt)
{
    if (CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr) gv->StGrdRwCnt(cnt);
}

int CAppStrWnds::GtCurGrdRw()
{
    CTLGridView* gv = m_pMn ? m_pMn->GtGrdVw() : nullptr;
    // Gives 0 when the grid view is missing, whereas CAppVws gives -1 in the same case.
    return gv ? gv->GtCurGrdRw() : 0;
}

void CAppSvdRsTrk::ChkNSvSvdResChngs() { GtTlStrAccPtr()->ChkNSvSvdResChngs(); }

void CAppSvdRsTrk::StMdfdRecInfo(int recNo, int rw, const QString& pth, int rmvd)
{
    GtTlStrAccPtr()->StMdfdRecInfo(recNo, rw, pth, rmvd);
}

int CAppMnSvcs::RunSvSrchResDlg(QWidget* owner)
{
    // Returns 1 only when the user accepts; the dialog works on the store directly.
    CSvSrchResDlg dlg(*GtTlStrAccPtr(), owner);
    return dlg.DoModal() == QDialog::Accepted ? 1 : 0;
}

int CAppMnSvcs::RunOpnSrchResDlg(QWidget* owner)
{
    // The lambda lets the dialog open a set by name through the business logic. It looks up
    // GtBusLgc each time it is called and gives 0 when there is none.
    COpnSrchResDlg dlg(
        *GtTlStrAccPtr(),
        [](const QString& nme) {
            CBusLgc* bus = GtBusLgc();
            return bus ? bus->Nvg2AldOpnRsts(nme) : 0;
        },
        owner);
    return dlg.DoModal() == QDialog::Accepted ? 1 : 0;
}

int CAppMnSvcs::RunSrchResMntDlg(QWidget* owner)
{
    CSrchResMntDlg dlg(*GtTlStrAccPtr(), *GtGrdDbFctryPtr(), owner);
    // The dialog's result is ignored; this always returns 0.
    dlg.DoModal();
    return 0;
}

int CAppMnSvcs::ChkNSvSvdResChngs() { return GtTlStrAccPtr()->ChkNSvSvdResChngs(); }

int CAppMnSvcs::UpdSvdSrchRes(const QString& name) { return GtTlStrAccPtr()->UpdSvdSrchRes(name); }

void CAppMnSvcs::HndBckBtn(int knd, int pos, int flg)
{
    if (CBusLgc* bus = GtBusLgc()) bus->HndBckBtn(knd, pos, flg);
}

void CAppMnSvcs::DelAllFwdGrdDbPtrs()
{
    if (CBusLgc* bus = GtBusLgc()) bus->DelAllFwdGrdDbPtrs();
}

int CAppMnSvcs::Chk4VerfAddr(int row, QString& a1, QString& a2, QString& cty, QString& st, QString& zip)
{
    CBusLgc* bus = GtBusLgc();
    // The five strings are out-parameters for the business logic to fill. With no business logic,
    // they stay as passed and 0 is returned.
    return bus ? bus->Chk4VerfAddr(row, a1, a2, cty, st, zip) : 0;
}

void CAppMnSvcs::HdTrnStsDlg()
{
    if (CBusLgc* bus = GtBusLgc()) bus->HdTrnStsDlg();
}

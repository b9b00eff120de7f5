#pragma once
// The composition root's adapters between the saved result sets of the store and the layers
// above it: the windows the store speaks to, the change tracking the business logic reports
// to, and the saved-set services of the main window.
#include "mainwnd/CMnFrmSvcs.h"
#include "processing/CSvdRsTrk.h"
#include "stores/CTlStrSvcs.h"

#include <QPointer>

class CMainFrame;
class CTLPreviewView;

// The main window, its grid view and its preview as the store sees them; each call does
// nothing while the window is missing.
class CAppStrWnds : public CTlStrWndSvc {
public:
    void StMnFrm(CMainFrame* mn);

    int AskRplc(QWidget* owner) override;
    void StMnFrmTtl(const QString& name) override;
    int AskSvChngs(const QString& name) override;
    void ShSvFld(const QString& name) override;
    void ShWtCrsr(int on) override;
    void ShEmptRes(int knd) override;
    void ClrKwdCmb(int flg) override;
    void RunPause() override;
    void ShCurrRes(int row, int vwMd, int flg) override;
    void PstPrvwShRw(int row) override;
    void StSrchKwdTxt(const QString& txt) override;
    void RstStsTxts() override;
    int PrpGrd4NwRsts(int frc) override;
    void OnGrbStrt() override;
    void OnGrbCmplt() override;
    void StStsTxt(const QString& txt, int pn) override;
    void PstRfrsGrd(int cnt) override;
    bool GtUsrClmnHdngs(CUsrClmnHdngs& hdngs) override;
    void StUsrClmnHdngs(const CUsrClmnHdngs& hdngs) override;
    void StrtTmr4RecVst(int flg) override;
    void UpdSelSts() override;
    void SelCurRw() override;
    void StGrdRwCnt(int cnt) override;
    int GtCurGrdRw() override;

private:
    CTLPreviewView* Prvw() const;

    QPointer<CMainFrame> m_pMn;
};

// The business logic reports changes of the open saved set to the store.
class CAppSvdRsTrk : public CSvdRsTrk {
public:
    void ChkNSvSvdResChngs() override;
    void StMdfdRecInfo(int recNo, int rw, const QString& pth, int rmvd) override;
};

// The main window's Save of an open saved set, its question before leaving one, the
// saved-results dialogs; and the business logic's result-set navigation, address check and
// transfer status dialog (each does nothing while there is no business logic).
class CAppMnSvcs : public CMnFrmSvcs {
public:
    int RunSvSrchResDlg(QWidget* owner) override;
    int RunOpnSrchResDlg(QWidget* owner) override;
    int RunSrchResMntDlg(QWidget* owner) override;
    int ChkNSvSvdResChngs() override;
    int UpdSvdSrchRes(const QString& name) override;
    void HndBckBtn(int knd, int pos, int flg) override;
    void DelAllFwdGrdDbPtrs() override;
    int Chk4VerfAddr(int row, QString& a1, QString& a2, QString& cty, QString& st, QString& zip) override;
    void HdTrnStsDlg() override;
};

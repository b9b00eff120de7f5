#pragma once
// The windows as the business logic's result-set navigation, row services and bookkeeping
// reach them on the user-interface thread: the main window with its grid view and preview, and
// the tool window; also as the option pages reach them. The header bar's keyword list comes
// with the header bar: until then it answers "none".
#include "options/COptWnds.h"
#include "processing/CBusVws.h"

#include <QPointer>

class CMainFrame;
class CTLGridView;
class CTlDlg;

class CAppVws : public CBusVws, public COptWnds {
public:
    void StWnds(CMainFrame* mn, CTlDlg* tl);

    bool HsGrdVw() const override;
    bool HsPrvw() const override;
    bool HsMnWnd() const override;
    bool HsTlDlg() const override;

    void StGrdRwCnt(int cnt) override;
    void SelCurRw() override;
    int GtCurGrdRw() const override;
    int GtCurRecNo() const override;
    void GtUsrClmnHdngs(CUsrClmnMap& mp) const override;
    void StUsrClmnHdngs(const CUsrClmnMap& mp) override;
    void LdUsrClmnHdngs() override;
    void RldGrdDbUsrFlds(int flg) override;
    void UpdSelSts() override;

    void SelLstSelRec(int recNo) override;
    int FndRwOfRecNo(int recNo) const override;
    int GtCurRcGrdDbRowNo(QString* pth, int rw) const override;

    void ShCurrRes(int rw, int vwMd, int flg) override;
    bool GtKwdLstSel(int& sel) const override;

    void StSrchKwdTxt(const QString& txt) override;
    void StMnFrmTtl(const QString& nme) override;
    void RstStsTxts(const QString& a, const QString& b) override;
    void RldDstItmMnNTb() override;
    bool IsAutoSrcAvl() const override;
    void RstUsrHdngs() override;
    void RldGrbDstLst() override;
    void StGrbDst(int n) override;
    void RldDstCmb() override;
    void SlDstCmbItm(int n) override;
    void ActvtMnWnd() override;
    int TrckPpMnu(std::uintptr_t mnu, void* ownr, int x, int y) override;

    void StKwdTxt(const QString& txt) override;
    QString GtKwdTxt() const override;

private:
    CTLGridView* Vw() const;

    QPointer<CMainFrame> m_pMn;
    QPointer<CTlDlg> m_pTl;
};

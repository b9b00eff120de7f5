#pragma once
// What the composition root hands the source enumeration and the business logic's run steps:
// the windows, the desktop the grab reads from, and the driver roads. It owns the desktop,
// the enumerator and the (empty) active-window detection table for the program's lifetime.
#include "processing/CActvWndDet.h"
#include "processing/CBusStps.h"
#include "processing/CSrcEnu.h"

#include <QPointer>

#include <memory>

class CMainFrame;
class CQueueMgr;
class CTlDlg;
class Desktop;

class CAppHst : public CSrcEnuHst, public CBusStps {
public:
    // dsk: the desktop of the session (the X11 desktop in the program, a fake in tests).
    CAppHst(std::unique_ptr<Desktop> dsk, CQueueMgr& queMgr);
    ~CAppHst() override;
    CAppHst(const CAppHst&) = delete;
    CAppHst& operator=(const CAppHst&) = delete;

    void StWnds(CMainFrame* mn, CTlDlg* tl);
    Desktop& GtDsk() { return *m_pDsk; }
    CSrcEnu& GtSrcEnu() { return *m_pSrcEnu; }
    CActvWndDet& GtActvWndDet() { return m_Det; }

    // ---- CSrcEnuHst ------------------------------------------------------------------------
    bool HsMnWnd() override;
    bool HsToolWnd() override;
    void BrngToolWndFrnt() override;
    void BrngMnWndFrnt() override;
    void MsgBx(const QString& txt, int own) override;
    void OnGrbCmplt() override;
    void StStsTxt(const QString& txt, int flg) override;
    int AllGrdStrGrbPrc(int wthnRes, int noAccm) override;
    int GtDstDrvCnt() override;
    QString GtDstFldrByIdx(int idx) override;
    int IsEpnFldrItm(int pos) override;
    int GtEpnDrvIdx(int pos) override;
    QString GtPpdWndNme(CDriver& drv) override;
    QObject* GtDrvDtaWnd() override;
    WndId GtMnWndHnd() override;
    void ShWtCrsr(bool on) override;
    void ShMnWndFrmTl() override;
    void ClrTlKwdNFcsMn() override;
    void ShCurGrdDb() override;
    int StrtEpnDrv(CDriver& drv) override;
    CDrvLst* GtCapSrcLst() override;

    // ---- CBusStps --------------------------------------------------------------------------
    int BgEnuPrc() override;
    int CnAccmlteRslts() override;
    int SveLstSelRwInfInGrdStr() override;
    int ShTrnStsDlg(const QImage& icn, int rng) override;
    int TrnRec(const QList<int>& rows, int usrCmd) override;
    int InvEdTrnNClsStsDlg(int rslt) override;
    int DltRcdAdd4DrtTrans(int rw) override;
    int DelCurEmptGrdDb(int flg) override;

private:
    std::unique_ptr<Desktop> m_pDsk;
    CActvWndDet m_Det;
    std::unique_ptr<CSrcEnu> m_pSrcEnu;
    QPointer<CMainFrame> m_pMn;
    QPointer<CTlDlg> m_pTl;
};

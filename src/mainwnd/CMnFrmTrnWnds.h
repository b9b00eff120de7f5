#pragma once
// The transfer's windows on the main thread: the transfer status dialog, the main window's
// row marks and enabled state, the grid view, error boxes, the file manager and the Add
// Links/Notes dialog. The worker reaches them through the application's hand-over to the
// main thread (CTrnWndsMn); every call here runs on the main thread.
#include "processing/CTrnWnds.h"

#include <QPointer>

#include "CTrnStsDlg.h"

class CMainFrame;
class CTrnStsDlg;
class QWidget;

class CMnFrmTrnWnds : public CTrnWnds {
public:
    // Without a main window the marks, the grid and the enabling do nothing.
    explicit CMnFrmTrnWnds(CMainFrame* mn) : m_pMn(mn) {}

    // The application's status dialog; null when there is none (its calls do nothing).
    void StStsDlg(CTrnStsDlg* dlg);
    CTrnStsDlg* GtStsDlg() const;

    void ErrBx(const QString& txt, int ownr) override;
    bool HsStsDlg() override;
    bool IsStsDlgVsbl() override;
    void RstPrgs() override;
    void StDstIcn(const QImage& icn) override;
    void StPrgsRng(int lo, int hi) override;
    void StStsTxt(const QString& txt) override;
    void StpPrgs() override;
    void StPrgsPos(int pos) override;
    void ShStsDlg(bool shw) override;
    void FcsStsDlg() override;
    void PkPmpMsg() override;
    void EnblMnWnd(bool enbl) override;
    void StRowTrnSts(int rw, const QString& txt1, const QString& txt2) override;
    void SelCurRw() override;
    void PstGrdVwMsg(int msg, int wPrm, int lPrm) override;
    void OpnFldr(const QString& fldr, bool mxmzd) override;
    bool RunAdLnkNtsDlg(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                        const QString& ext, const QString& ttl, QString& nwSvAs) override;

private:
    QWidget* Ownr(int ownr) const;

    CMainFrame* m_pMn;
    QPointer<CTrnStsDlg> m_pDlg;
};

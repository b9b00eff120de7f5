#pragma once
// What the main window asks of the options and saved-results dialogs, of the result-set
// navigation and of the transfer status dialog. The program hands in its implementation with
// CMainFrame::StSvcs; until then (and in tests) the window runs on CMnFrmQuietSvcs.
#include <QString>

class QWidget;

class CMnFrmSvcs {
public:
    virtual ~CMnFrmSvcs() = default;

    // ---- Dialogs: 1 when the user confirmed, 0 for Cancel -----------------------------------
    virtual int RunSvSrchResDlg(QWidget* owner) = 0;
    virtual int RunOpnSrchResDlg(QWidget* owner) = 0;
    virtual int RunSrchResMntDlg(QWidget* owner) = 0;
    // Offers to save the changes of a modified saved result set.
    virtual int ChkNSvSvdResChngs() = 0;
    // Rewrites the open saved result set from the grid.
    virtual int UpdSvdSrchRes(const QString& name) = 0;

    // ---- Result-set navigation and record services ------------------------------------------
    // Makes another result set current: kinds 3 Back, 4 Forward, 5 the one at pos.
    virtual void HndBckBtn(int knd, int pos, int flg) = 0;
    // Drops every result set after the current one.
    virtual void DelAllFwdGrdDbPtrs() = 0;
    // The corrected address of the row; 1 when there is one.
    virtual int Chk4VerfAddr(int row, QString& a1, QString& a2, QString& cty, QString& st, QString& zip) = 0;
    // Hides the transfer status dialog.
    virtual void HdTrnStsDlg() = 0;
};

// The answers of a main window that nothing is wired to: nothing is done and every dialog
// answers Cancel.
class CMnFrmQuietSvcs : public CMnFrmSvcs {
public:
    int RunSvSrchResDlg(QWidget*) override { return 0; }
    int RunOpnSrchResDlg(QWidget*) override { return 0; }
    int RunSrchResMntDlg(QWidget*) override { return 0; }
    int ChkNSvSvdResChngs() override { return 0; }
    int UpdSvdSrchRes(const QString&) override { return 0; }
    void HndBckBtn(int, int, int) override {}
    void DelAllFwdGrdDbPtrs() override {}
    int Chk4VerfAddr(int, QString&, QString&, QString&, QString&, QString&) override { return 0; }
    void HdTrnStsDlg() override {}
};

#pragma once
// What the main window asks of the options and saved-results dialogs and of the result-set
// navigation. Each answer here is the quiet one: nothing is done and every dialog answers
// Cancel. The dialogs and the navigation hand in their own implementation with
// CMainFrame::StSvcs when they exist. (The preview the main window calls itself.)
#include <QString>

class QWidget;

class CMnFrmSvcs {
public:
    virtual ~CMnFrmSvcs() = default;

    // ---- Dialogs: 1 when the user confirmed, 0 for Cancel -----------------------------------
    virtual int RunSvSrchResDlg(QWidget* /*owner*/) { return 0; }
    virtual int RunOpnSrchResDlg(QWidget* /*owner*/) { return 0; }
    virtual int RunSrchResMntDlg(QWidget* /*owner*/) { return 0; }
    // Offers to save the changes of a modified saved result set.
    virtual int ChkNSvSvdResChngs() { return 0; }
    // Rewrites the open saved result set from the grid.
    virtual int UpdSvdSrchRes(const QString& /*name*/) { return 0; }

    // ---- Result-set navigation and record services ------------------------------------------
    // Makes another result set current: kinds 3 Back, 4 Forward, 5 the one at pos.
    virtual int HndBckBtn(int /*knd*/, int /*pos*/, int /*flg*/) { return 0; }
    // Drops every result set after the current one.
    virtual void DelAllFwdGrdDbPtrs() {}
    // The corrected address of the row; 1 when there is one.
    virtual int Chk4VerfAddr(int /*row*/, QString& /*a1*/, QString& /*a2*/, QString& /*cty*/, QString& /*st*/,
                             QString& /*zip*/)
    {
        return 0;
    }
    // Hides the transfer status dialog.
    virtual void HdTrnStsDlg() {}
};

#pragma once
// "Talentra Pro  - Search Results Maintenance": deletes result sets kept in the store. Sets
// loaded in this run are refused; the first deletion of a press asks once for all. A row
// leaves the list only when its set was deleted, so a failed deletion stays visible.
// The main window raises the modal-dialog flag around this dialog.
#include "CSvdRsDlg.h"

class CGrddbFctry;

class CSrchResMntDlg : public CSvdRsLstDlg {
    Q_OBJECT
public:
    static constexpr const char* kTtl = "Talentra Pro  - Search Results Maintenance";

    // fct: the result sets of this run; mn: the owner of the question before deleting.
    CSrchResMntDlg(CTlStrAcc& st, const CGrddbFctry& fct, QWidget* mn);

    bool OnInitDialog();
    int DoModal();
    // Deletes the selected sets.
    void OnOK();

private:
    const CGrddbFctry& m_Fct;
    QWidget* m_pMn;
};

/*
 * Opens the import/export dialog modally unless another modal dialog is open; only an accepted
 * import returns 1.
 */
#include "CAppOptsDlgs.h"

#include "core/GlblSt.h"
#include "options/CImpExpDlg.h"

int CAppOptsDlgs::ShImpExp(int exp, QWidget* prnt)
{
    // Modal dialogs are not stacked.
    if (GlblSt::MdlDlgOpnFlg) return 0;
    CImpExpDlg dlg(prnt);
    dlg.StMd(exp == 1 ? 1 : 0);
    const int r = dlg.DoModal();
    return exp != 1 && r == QDialog::Accepted ? 1 : 0;
}

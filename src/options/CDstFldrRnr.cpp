/*
 * Runs the destination-folder dialog modally, owned by the tool window, and returns 1 when it was
 * saved and 0 otherwise.
 */
#include "CDstFldrRnr.h"

#include "CDstFldrDlg.h"
#include "core/ExcGrd.h"

int CDstFldrRnr::RunDstFldrDlg(CBusLgc& bus)
{
    return RunGrd("RunDstFldrDlg", 0, [&] {
        CDstFldrDlg dlg(bus, m_pTl);
        dlg.StBxFn(m_BxFn);
        return dlg.exec() == QDialog::Accepted ? 1 : 0;
    });
}

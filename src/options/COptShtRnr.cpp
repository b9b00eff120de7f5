#include "COptShtRnr.h"

#include "CSlyOptionsSheet.h"
#include "core/ExcGrd.h"

int COptShtRnr::RunSht(CBusLgc& bus, int md, const QString& cptn, QWidget* prnt, QWidget* xtrPg)
{
    return RunGrd("RunSht", -1, [&] {
        CSlyOptionsSheet sht(md, cptn, prnt, 0);
        sht.StBus(&bus);
        sht.StWnds(m_pWnds);
        sht.StBxFn(m_BxFn);
        // The library's page saves itself; the sheet gives it back unparented when it closes.
        if (xtrPg && md != 0) sht.AddPg(xtrPg, CSlyOptionsSheet::kFrmtPg);
        return sht.exec() == QDialog::Accepted ? 1 : 0;
    });
}

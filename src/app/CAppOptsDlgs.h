#pragma once
// The option dialogs the tool window opens: the settings import and export dialog (and the
// options sheet, which has no dialog yet).
#include "mainwnd/CTlDlg.h"

class CAppOptsDlgs : public CTlOptsDlgs {
public:
    void ShOptSht(QWidget* prnt) override;
    int ShImpExp(int exp, QWidget* prnt) override;
};

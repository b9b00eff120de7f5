#pragma once
// The settings import and export dialog the tool window opens.
#include "mainwnd/CTlDlg.h"

class CAppOptsDlgs : public CTlOptsDlgs {
public:
    int ShImpExp(int exp, QWidget* prnt) override;
};

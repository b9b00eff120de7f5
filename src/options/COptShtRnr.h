#pragma once
// Runs the options sheet for the business logic and the grid view: the sheet of the mode,
// with the caller's extra page as "Format Option", modal over the parent. The composition root
// hands it the windows and sets it with CBusLgc::StOptSht.
#include "COptBx.h"
#include "processing/COptSht.h"

class COptWnds;

class COptShtRnr : public COptSht {
public:
    void StWnds(COptWnds* w) { m_pWnds = w; }
    void StBxFn(COptBxFn fn) { m_BxFn = std::move(fn); }

    int RunSht(CBusLgc& bus, int md, const QString& cptn, QWidget* prnt, QWidget* xtrPg) override;

private:
    COptWnds* m_pWnds = nullptr;
    COptBxFn m_BxFn;
};

#pragma once
// Runs the destination-folder dialog for the business logic, owned by the tool window, and
// names the main window. The composition root hands it the two windows and sets it with
// CBusLgc::StLnkOptWnds.
#include "COptBx.h"
#include "processing/CLnkOptWnds.h"

#include <QPointer>
#include <QWidget>

class CDstFldrRnr : public CLnkOptWnds {
public:
    void StWnds(QWidget* mn, QWidget* tl)
    {
        m_pMn = mn;
        m_pTl = tl;
    }
    void StBxFn(COptBxFn fn) { m_BxFn = std::move(fn); }

    QWidget* GtMnWnd() const override { return m_pMn; }
    int RunDstFldrDlg(CBusLgc& bus) override;

private:
    QPointer<QWidget> m_pMn;
    QPointer<QWidget> m_pTl;
    COptBxFn m_BxFn;
};

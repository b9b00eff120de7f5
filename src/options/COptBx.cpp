/*
 * Routes the option dialogs' message boxes and folder pickers through the injected function when
 * one is set, else through a real modal QMessageBox or CFldrDlg.
 */
#include "COptBx.h"

#include "OptRes.h"
#include "controls/CFldrDlg.h"

int ShOptBx(const COptBxFn& fn, QWidget* own, QMessageBox::Icon icn, const QString& cptn, const QString& txt,
            QMessageBox::StandardButtons btns)
{
    if (fn) return fn(own, icn, cptn, txt, btns);
    QMessageBox box(icn, cptn, txt, btns, own);
    return box.exec();
}

int ShOptBrws(const COptBrwsFn& fn, QWidget* own, const QString& ttl, const QString& init, QString& pth, QString* shwn)
{
    if (fn) return fn(own, ttl, init, pth, shwn);
    CFldrDlg dlg(init, nullptr, own);
    dlg.setWindowTitle(ttl);
    // The opening folder is kept so that a cancelled dialog still reports, through shwn, a folder
    // the user moved to.
    const QString opnd = dlg.GtFldr();
    const int ok = dlg.exec() == QDialog::Accepted ? 1 : 0;
    if (shwn) *shwn = ok || dlg.GtFldr() != opnd ? OptNoTrlSep(dlg.GtFldr()) : QString();
    if (ok) pth = OptNoTrlSep(dlg.GtFldr());
    return ok;
}

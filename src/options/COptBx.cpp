#include "COptBx.h"

int ShOptBx(const COptBxFn& fn, QWidget* own, QMessageBox::Icon icn, const QString& cptn, const QString& txt,
            QMessageBox::StandardButtons btns)
{
    if (fn) return fn(own, icn, cptn, txt, btns);
    QMessageBox box(icn, cptn, txt, btns, own);
    return box.exec();
}

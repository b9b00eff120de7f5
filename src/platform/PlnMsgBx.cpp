#include "PlnMsgBx.h"

QMessageBox::StandardButton PlnMsgBx(QMessageBox::Icon icn, const QString& cptn, const QString& txt,
                                     QMessageBox::StandardButtons btns, QWidget* owner)
{
    QMessageBox bx(icn, cptn, txt, btns, owner);
    bx.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(bx.exec());
}

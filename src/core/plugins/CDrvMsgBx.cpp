#include "CDrvMsgBx.h"

#include "platform/Diag.h"
#include "platform/LockOrder.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

namespace {

QWidget* mnWnd()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("CMainFrame")) return w;
    return nullptr;
}

void shwBx(const QString& text)
{
    // Without a widget application (a console test) there is nothing to show a box on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kDrvMsgCptn), text, QMessageBox::Ok, mnWnd());
    box.setTextFormat(Qt::PlainText);  // a driver's text is never markup
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.raise();
    box.activateWindow();
    box.exec();
}

}  // namespace

void ShDrvWrnBx(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // The box waits for the user, and the main thread perhaps for a store lock held here.
    TL_SOFT_ASSERT(lcCore, LockOrder::heldCount() == 0);
    if (QThread::currentThread() == app->thread()) {
        shwBx(text);
        return;
    }
    QMetaObject::invokeMethod(app, [text] { shwBx(text); }, Qt::BlockingQueuedConnection);
}

#include "WinMsg.h"

#include "Diag.h"
#include "LockOrder.h"

#include <QCoreApplication>
#include <QThread>

QEvent::Type WinMsgEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMsg(QObject* target, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (!target) return false;
    QCoreApplication::postEvent(target, new WinMsgEvent(msg, wParam, lParam));
    return true;
}

LRESULT SendMsg(QObject* target, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (!target) return 0;
    WinMsgEvent ev(msg, wParam, lParam);
    if (target->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(target, &ev);
    } else {
        // The target's thread may be waiting for a store lock this thread holds.
        TL_SOFT_ASSERT(lcPlatform, LockOrder::heldCount() == 0);
        QMetaObject::invokeMethod(
            target, [target, &ev] { QCoreApplication::sendEvent(target, &ev); }, Qt::BlockingQueuedConnection);
    }
    return ev.result();
}

void PumpMsgs()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

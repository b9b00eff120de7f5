#include "WinMsg.h"

#include "Diag.h"
#include "LockOrder.h"
#include "TsanSync.h"

#include <QCoreApplication>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
namespace {
// Qt's event queue is not instrumented, so ThreadSanitizer cannot see that an event posted
// by another thread was fully written before the main thread reads it. Every event reaching
// a main-thread object passes this application filter first, before any receiver reads
// even its type; the poster released the event before posting it.
class TsanEvtAcq : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* ev) override
    {
        TsanAcquire(ev);
        return false;
    }
};

void InstlTsanEvtAcq()
{
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new TsanEvtAcq(app));
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(InstlTsanEvtAcq)
#endif

QEvent::Type WinMsgEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMsg(QObject* target, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (!target) return false;
    auto* ev = new WinMsgEvent(msg, wParam, lParam);
    TsanRelease(ev);
    QCoreApplication::postEvent(target, ev);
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

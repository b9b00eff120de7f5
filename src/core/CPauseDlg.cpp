#include "CPauseDlg.h"

#include "res/CtrlIds.h"

#include <QEventLoop>
#include <QTimer>

int CPauseDlg::DoModal()
{
    constexpr auto kFlgs = QEventLoop::ExcludeUserInputEvents;
    QEventLoop lp;
    bool idl = false;
    bool dn = false;
    QTimer tck;
    tck.setTimerType(Qt::PreciseTimer);
    tck.setInterval(kTckMs);
    QObject::connect(&tck, &QTimer::timeout, [&] {
        if (idl) dn = true;
    });
    tck.start();
    while (!dn) {
        // Nothing was ready: the queue has run empty once. Wait for the next event or tick.
        if (!lp.processEvents(kFlgs)) {
            idl = true;
            if (!dn) lp.processEvents(kFlgs | QEventLoop::WaitForMoreEvents);
        }
    }
    return CtrlIds::IDCANCEL;
}

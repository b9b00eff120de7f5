#pragma once
// The header a control's WM_NOTIFY carries to its parent (lParam points to it for the
// duration of the synchronous SendMsg).
#include <QObject>
#include <QtGlobal>

struct NMHDR {
    QObject* hwndFrom = nullptr;
    quintptr idFrom = 0;
    unsigned code = 0;
};

// The control id a form gave a widget ("ctrlId" property), 0 when none.
int GtCtrlId(const QObject* w);

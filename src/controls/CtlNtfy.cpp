/*
 * Gives the control id stored in a widget's "ctrlId" property; a null object or a missing property
 * gives 0.
 */
#include "CtlNtfy.h"

#include <QVariant>

int GtCtrlId(const QObject* w)
{
    return w ? w->property("ctrlId").toInt() : 0;
}

#pragma once
// The process-wide driver values read by the driver callbacks on the driver threads: the
// windows that receive the records and the status texts of a driver run, and the abort flag
// that makes every callback refuse at once.
#include <QObject>

void StDrvTrgtWnd(QObject* wnd);
QObject* GtDrvTrgtWnd();
void StDrvStsWnd(QObject* wnd);
QObject* GtDrvStsWnd();
void StDrvAbrtFlg(int flag);
int GtDrvAbrtFlg();

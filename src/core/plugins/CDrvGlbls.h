#pragma once
// The process-wide driver values read by the driver callbacks on the driver threads: the
// windows that receive the records and the status texts of a driver run, and the abort flag
// that makes every callback refuse at once. The windows are watched: once one is destroyed
// it reads as none and messages to it are not delivered.
#include <QObject>

class WndRef;

void StDrvTrgtWnd(QObject* wnd);
QObject* GtDrvTrgtWnd();
const WndRef& GtDrvTrgtRef();
void StDrvStsWnd(QObject* wnd);
QObject* GtDrvStsWnd();
const WndRef& GtDrvStsRef();
void StDrvAbrtFlg(int flag);
int GtDrvAbrtFlg();

#pragma once
// The process-wide driver values read by the driver callbacks on the driver threads: the
// windows that receive the records and the status texts of a driver run, and the abort flag
// that makes every callback refuse at once. The windows are watched: once one is destroyed
// it reads as none and messages to it are not delivered.
#include <QObject>

#include <cstdint>
#include <functional>

class WndRef;

void StDrvTrgtWnd(QObject* wnd);
QObject* GtDrvTrgtWnd();
const WndRef& GtDrvTrgtRef();
void StDrvStsWnd(QObject* wnd);
QObject* GtDrvStsWnd();
const WndRef& GtDrvStsRef();
void StDrvAbrtFlg(int flag);
int GtDrvAbrtFlg();

// Each nonzero flag set counts as one Stop asked of the drivers (Stop, Abort, shut-down): a
// Grab that waited for an earlier driver starts nothing when the count moved meanwhile.
std::uint64_t GtDrvStpCnt();

// The driver calls' share of the run state ("driver call done", "parser busy", "per-page run"
// in GlblSt). Only the driver call begun last for the open run changes them; a run's end ends
// every call under way, so a call of an ended run that returns later changes nothing.
struct CDrvCll {
    std::uint64_t tkn = 0;   // the call
    std::uint64_t epch = 0;  // the run ends counted when it began
};
// A driver call begins for the open run (user-interface thread): "driver call done" falls.
CDrvCll BgnDrvCll();
// Runs fn, under the state's lock, only while cll is the call begun last and no run has ended
// since it began (an Abort that leaves the run to end with its driver does not count); false
// (fn not run) otherwise.
bool InDrvCll(const CDrvCll& cll, const std::function<void()>& fn);
// A run ended: the calls under way belong to an ended run. The state reads as no call running,
// and those calls' callbacks are answered as after a Stop from now on, whatever runs next.
void EndDrvRuns();
// True once a run has ended (or a Stop was asked) since cll began.
bool IsDrvCllEndd(const CDrvCll& cll);

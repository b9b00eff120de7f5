#include "CDrvGlbls.h"

#include <atomic>

namespace {
std::atomic<QObject*> gTrgtWnd{nullptr};
std::atomic<QObject*> gStsWnd{nullptr};
std::atomic<int> gAbrtFlg{0};
}  // namespace

void StDrvTrgtWnd(QObject* wnd) { gTrgtWnd.store(wnd); }
QObject* GtDrvTrgtWnd() { return gTrgtWnd.load(); }
void StDrvStsWnd(QObject* wnd) { gStsWnd.store(wnd); }
QObject* GtDrvStsWnd() { return gStsWnd.load(); }
void StDrvAbrtFlg(int flag) { gAbrtFlg.store(flag); }
int GtDrvAbrtFlg() { return gAbrtFlg.load(); }

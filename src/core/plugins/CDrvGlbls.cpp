#include "CDrvGlbls.h"

#include "platform/WndRef.h"

#include <atomic>

namespace {
WndRef& trgt()
{
    static WndRef ref;
    return ref;
}
WndRef& sts()
{
    static WndRef ref;
    return ref;
}
std::atomic<int> gAbrtFlg{0};
}  // namespace

void StDrvTrgtWnd(QObject* wnd) { trgt().set(wnd); }
QObject* GtDrvTrgtWnd() { return trgt().get(); }
const WndRef& GtDrvTrgtRef() { return trgt(); }
void StDrvStsWnd(QObject* wnd) { sts().set(wnd); }
QObject* GtDrvStsWnd() { return sts().get(); }
const WndRef& GtDrvStsRef() { return sts(); }
void StDrvAbrtFlg(int flag) { gAbrtFlg.store(flag); }
int GtDrvAbrtFlg() { return gAbrtFlg.load(); }

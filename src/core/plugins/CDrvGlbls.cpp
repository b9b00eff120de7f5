#include "CDrvGlbls.h"

#include "core/GlblSt.h"
#include "platform/WndRef.h"

#include <atomic>
#include <mutex>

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
std::atomic<std::uint64_t> gStpCnt{0};

// The driver-call state: the call begun last, and the run ends (and Stops) counted so far.
std::mutex gCllMtx;
std::uint64_t gCllSeq = 0;
std::uint64_t gCurCll = 0;
std::atomic<std::uint64_t> gEndEpch{0};

// Under gCllMtx: no call of the open run runs.
void rstCllSt()
{
    gCurCll = ++gCllSeq;
    GlblSt::DrvRunDnFlg = 1;
    GlblSt::PpdThrdBsyFlg = 0;
    GlblSt::PpdSnglFlg = 0;
}
}  // namespace

void StDrvTrgtWnd(QObject* wnd) { trgt().set(wnd); }
QObject* GtDrvTrgtWnd() { return trgt().get(); }
const WndRef& GtDrvTrgtRef() { return trgt(); }
void StDrvStsWnd(QObject* wnd) { sts().set(wnd); }
QObject* GtDrvStsWnd() { return sts().get(); }
const WndRef& GtDrvStsRef() { return sts(); }
void StDrvAbrtFlg(int flag)
{
    if (flag != 0) {
        // Counted first: a driver that sees the flag cleared again still knows it was asked.
        ++gStpCnt;
        ++gEndEpch;
    }
    gAbrtFlg.store(flag);
}
int GtDrvAbrtFlg() { return gAbrtFlg.load(); }
std::uint64_t GtDrvStpCnt() { return gStpCnt.load(); }

CDrvCll BgnDrvCll()
{
    std::lock_guard lck(gCllMtx);
    gCurCll = ++gCllSeq;
    GlblSt::DrvRunDnFlg = 0;
    return CDrvCll{gCurCll, gEndEpch.load()};
}

bool InDrvCll(const CDrvCll& cll, const std::function<void()>& fn)
{
    std::lock_guard lck(gCllMtx);
    if (cll.tkn != gCurCll) return false;
    fn();
    return true;
}

void EndDrvRuns()
{
    std::lock_guard lck(gCllMtx);
    ++gEndEpch;
    rstCllSt();
}

bool IsDrvCllEndd(const CDrvCll& cll) { return gEndEpch.load() != cll.epch; }

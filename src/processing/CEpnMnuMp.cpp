/*
 * Numbers the e-mail items of the grab-source menu and keeps, behind a mutex, the map from a menu
 * position back to its driver and to whether it is that driver's "Folder" item.
 */
#include "CEpnMnuMp.h"

#include "core/plugins/CDriver.h"
#include "core/plugins/CDrvLst.h"

QList<CEpnMnuItm> CEpnMnuMp::Bld(const CDrvLst* capSrc)
{
    Clr();
    QList<CEpnMnuItm> itms;
    const int cnt = capSrc ? capSrc->GtArrCnt() : 0;
    int k = 0;
    for (int i = 0; i < cnt; ++i) {
        const CDriver* drv = capSrc->GtDrv(i);
        if (!drv || drv->GtKnd() != CDriver::kEpn) continue;
        // With e-mail drivers at indices 0 and 2, the first takes positions 0 and 1 and the second
        // takes 3 and 4 (ids 15628 and 15629); position 2 stays unused.
        const int pos = i + k;
        itms.push_back({kFrstId + pos, pos, i, 0});
        itms.push_back({kFrstId + pos + 1, pos + 1, i, 1});
        StItm(i, pos, 0);
        StItm(i, pos + 1, 1);
        ++k;
    }
    return itms;
}

void CEpnMnuMp::Clr()
{
    const std::lock_guard lk(m_mtx);
    m_drvOf.clear();
    m_fldrOf.clear();
}

void CEpnMnuMp::StItm(int drvIdx, int pos, int fldr)
{
    const std::lock_guard lk(m_mtx);
    m_drvOf.insert(pos, drvIdx);
    m_fldrOf.insert(pos, fldr ? 1 : 0);
}

int CEpnMnuMp::GtDrvIdx(int pos) const
{
    const std::lock_guard lk(m_mtx);
    return m_drvOf.value(pos, -1);
}

int CEpnMnuMp::IsFldrItm(int pos) const
{
    const std::lock_guard lk(m_mtx);
    return m_fldrOf.value(pos, 0);
}

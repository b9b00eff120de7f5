#pragma once
// An indexed list of driver pointers. The factory's main list owns its drivers through the
// factory; the filtered lists only point at them.
#include <vector>

class CDriver;

class CDrvLst {
public:
    int GtArrCnt() const { return static_cast<int>(m_drvs.size()); }
    // Null for an index outside 0..count-1.
    CDriver* GtDrv(int idx) const;
    void Ad(CDriver* drv) { m_drvs.push_back(drv); }
    void RmvAll() { m_drvs.clear(); }

private:
    std::vector<CDriver*> m_drvs;
};

#pragma once
// The one numbering of the e-mail items of the grab-source menu: every e-mail personality
// driver of the capture-source list gets an "Email" and a "Folder" item. The grab bar builds
// its menu from it and the foreground tracker and the source enumeration read the positions
// back, so the three always agree.
#include <QHash>
#include <QList>

#include <mutex>

class CDrvLst;

struct CEpnMnuItm {
    int id = 0;      // command id: kFrstId + position
    int pos = 0;     // menu position among the e-mail items
    int drvIdx = 0;  // index in the capture-source list
    int fldr = 0;    // 1 the driver's "Folder" item, 0 its "Email" item
};

class CEpnMnuMp {
public:
    static constexpr int kFrstId = 15625;

    // Numbers the e-mail drivers of the list (driver i after k e-mail drivers takes the
    // positions i + k and i + k + 1) and records them; the previous numbering is dropped.
    QList<CEpnMnuItm> Bld(const CDrvLst* capSrc);

    void Clr();
    void StItm(int drvIdx, int pos, int fldr);
    // The capture-source index of the item at the position; -1 when there is none.
    int GtDrvIdx(int pos) const;
    // 1 when the item at the position is a driver's "Folder" item, else 0.
    int IsFldrItm(int pos) const;

private:
    // Written by the user-interface thread, read by the foreground tracker's thread too.
    mutable std::mutex m_mtx;
    QHash<int, int> m_drvOf;
    QHash<int, int> m_fldrOf;
};

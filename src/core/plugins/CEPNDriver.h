#pragma once
// An e-mail personality driver (kind 2): a plug-in library that fetches e-mails from one mail
// client and hands them back one at a time through a callback while the fetch runs on a
// driver thread of its own.
#include "CThrdDrv.h"
#include "DrvApi.h"

#include <QString>
#include <functional>
#include <memory>

class CEPNDll;

class CEPNDriver : public CThrdDrv {
public:
    explicit CEPNDriver(CMnWndFn mnWnd = {});
    // Waits for the last run's thread, then unloads.
    ~CEPNDriver() override;

    int PreLoad(const QString&) override { return -1; }
    // 1 when the driver is usable; -1 (dropped) without a table, without a link name, or when
    // its mail client is not installed.
    int Load(const QString& path) override;
    int IsSrc() override { return 0; }
    int IsDst() override { return 0; }
    int IsCapSrc() override { return 1; }
    int Prpr() override { return 1; }
    // Releases the library and deletes the table; 1.
    int Unld() override;

    // The table, made and loaded from the driver's path on first use; null when none.
    CEPNDll* GtEPNDll();
    // A table given in place of the library file (tests).
    void StEPNDll(std::unique_ptr<CEPNDll> dll);

    // Starts one e-mail run on a new driver thread: 1 started (or started meanwhile by a start
    // made during this one's wait, which owns the run now), -1 without a table, 0 when the main
    // window did not open the run in time or Stop was pressed meanwhile. Called on the
    // user-interface thread after the data and status windows were set.
    int StrtPrcEmls();

    int GtInstld() const { return m_nInstld; }
    int GtCap() const { return m_nCap; }

private:
    std::unique_ptr<CEPNDll> m_pDll;
    int m_nInstld = 0;
    int m_nCap = -1;
};

// The callbacks given to every e-mail driver (on its driver thread).
// 1 taken; -1 refused: Stop was pressed (the e-mail is marked refused) or the data window is gone.
int EmlCb(TlEpnEml* eml);
// 1 shown; -1 while aborting.
int EmlStsCb(TlEpnSts* sts);

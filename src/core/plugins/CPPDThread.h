#pragma once
// The short-lived thread of one page-parser run: it receives one start message (0x806) with
// the driver's table, runs the driver's parse of the page file, reports to the main window
// and ends.
#include "CDrvThrd.h"

#include <QString>

class CPPDDll;

class CPPDThread : public CDrvThrd {
public:
    CPPDThread();
    ~CPPDThread() override;

    // Set before the start: the page file handed to the driver.
    void StPgFl(const QString& path) { m_sPgFl = path; }
    // Posts the start message 0x806 with the table; false when the thread does not run.
    bool StrtPrse(CPPDDll* dll) { return StrtNPst(reinterpret_cast<std::intptr_t>(dll)); }

    // The parse, on the driver thread.
    void OnPpdPrse(CPPDDll* dll);

private:
    QString m_sPgFl;
};

#pragma once
// The short-lived thread of one e-mail driver run: it receives one start message (0x815)
// with the driver's table, runs the driver's fetch, reports to the main window and ends.
#include "CDrvThrd.h"

class CEPNDll;

class CEPNThread : public CDrvThrd {
public:
    CEPNThread();
    ~CEPNThread() override;

    // Posts the start message 0x815 with the table; false when the thread does not run.
    bool StrtPrse(CEPNDll* dll) { return StrtNPst(reinterpret_cast<std::intptr_t>(dll)); }

    // The fetch, on the driver thread: 1 when the driver call ran, 0 on the failure paths.
    int OnEpnPrse(CEPNDll* dll);
};

// The texts of the fetch's message boxes.
inline constexpr const char* kEpnNtInstldMsg =
    "The application you have tried to run, has been moved or is not installed.";
inline constexpr const char* kEpnNtRngMsg =
    "Sorry! The source application is currently not running.\r\nTalentra will try to launch the "
    "application. Please try again.";

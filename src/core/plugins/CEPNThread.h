#pragma once
// The short-lived thread of one e-mail driver run: it receives one start message (0x815)
// with the driver's table, runs the driver's fetch, reports to the main window and ends.
#include "platform/MsgThread.h"
#include "platform/WndRef.h"

class CEPNDll;
class QObject;

class CEPNThread {
public:
    CEPNThread();
    // Waits for the thread to end.
    ~CEPNThread();
    CEPNThread(const CEPNThread&) = delete;
    CEPNThread& operator=(const CEPNThread&) = delete;

    // Both set on the user-interface thread before Strt: the data window at the time of the
    // start (it gets the end marker) and the main window (run opened, completed, call returned).
    void StTrgtWnd(QObject* wnd) { m_trgt.set(wnd); }
    void StMnWnd(QObject* wnd) { m_mn.set(wnd); }

    bool Strt();
    // Posts the start message 0x815 with the table; false when the thread does not run.
    bool PstPrse(CEPNDll* dll);
    // True once the thread has ended (or never ran).
    bool IsEndd() const { return !m_thr.isRunning(); }
    void Jn() { m_thr.join(); }

    // The fetch, on the driver thread: 1 when the driver call ran, 0 on the failure paths.
    int OnEpnPrse(CEPNDll* dll);

private:
    MsgThread m_thr;
    WndRef m_trgt;
    WndRef m_mn;
};

// The texts of the fetch's message boxes.
inline constexpr const char* kEpnNtInstldMsg =
    "The application you have tried to run, has been moved or is not installed.";
inline constexpr const char* kEpnNtRngMsg =
    "Sorry! The source application is currently not running.\r\nTalentra will try to launch the "
    "application. Please try again.";

#pragma once
// Waits on the main thread for something a driver or worker thread brings about, keeping the
// main thread's messages flowing meanwhile (the other thread may be sending to it).
#include "platform/WinMsg.h"

#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace tltest {

// True once done() holds; false after ms milliseconds.
inline bool pumpUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        PumpMsgs();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    PumpMsgs();
    return true;
}

}  // namespace tltest

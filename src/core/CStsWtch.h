#pragma once
// Watches a started program's status, a descriptor that becomes readable when the program ends
// (a waiter's answer, platform/Waiter.h), on the application's thread for as long as the
// program runs, without holding the window. The program is never ended by the watch, nor by the
// application's end: the watch then simply goes.
#include <functional>

class CStsWtch {
public:
    // Takes over fd and calls onEnd with the program's exit status (255 when it was killed), -1
    // when the status was lost (end of file alone); on the application's thread, from a frame
    // of its own, once. Not called when the application is about to quit first. Without an
    // application object fd is closed and nothing is called.
    static void Wtch(int fd, std::function<void(int)> onEnd);
};

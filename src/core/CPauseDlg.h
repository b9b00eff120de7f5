#pragma once
// A short pause that keeps the user-interface thread's events flowing: queued paints, posted
// messages and timers run, user input waits. It lasts at least one tick and ends at the first
// tick after the event queue has once run empty, so a pause started while the queue is busy
// lets all of that work through first. Modal for the thread: nothing of the user reaches any
// window meanwhile.
class CPauseDlg {
public:
    static constexpr int kTckMs = 200;

    // Runs the pause on the calling thread; the dialog's Cancel (2) afterwards.
    int DoModal();
};

#pragma once
// A thread with its own message queue, for the worker and driver threads, which are driven
// by thread messages (start a loop, run a driver call). Messages are handled in the
// order posted; stop() wakes the thread at once and join() waits for it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <atomic>

struct ThreadMsg {
    unsigned msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

class MsgThread {
public:
    using Handler = std::function<void(MsgThread&, const ThreadMsg&)>;

    MsgThread() = default;
    ~MsgThread();
    MsgThread(const MsgThread&) = delete;
    MsgThread& operator=(const MsgThread&) = delete;

    // Starts the thread; each posted message is passed to the handler on that thread.
    bool start(Handler handler);
    bool isRunning() const { return m_running.load(); }

    // False once stop was requested or the thread is not running.
    bool post(unsigned msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Asks the thread to end after the message it is handling; pending messages are dropped.
    void stop();
    void join();
    bool stopRequested() const { return m_stop.load(); }
    // Sleeps up to ms milliseconds on the thread; returns false when woken by stop().
    bool sleepFor(int ms);
    std::size_t pending() const;
    bool isCurrentThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void run();

    Handler m_handler;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<ThreadMsg> m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};

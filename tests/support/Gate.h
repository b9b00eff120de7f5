#pragma once
// A gate a worker step waits at (a long conversion, a driver call) until the test opens it.
#include <condition_variable>
#include <mutex>

namespace tltest {

class Gate {
public:
    void wait()
    {
        std::unique_lock lock(m_mtx);
        m_in = true;
        m_cv.notify_all();
        m_cv.wait(lock, [&] { return m_open; });
    }
    bool isIn()
    {
        std::lock_guard lock(m_mtx);
        return m_in;
    }
    void open()
    {
        std::lock_guard lock(m_mtx);
        m_open = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mtx;
    std::condition_variable m_cv;
    bool m_in = false;
    bool m_open = false;
};

}  // namespace tltest

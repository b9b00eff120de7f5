/*
 * Runs one thread that takes messages from a mutex-guarded queue and hands each to the handler
 * given to start. post, stop and sleepFor share the queue, the stop flag and one condition
 * variable, so stop wakes both the idle loop and a handler that is sleeping.
 */
#include "MsgThread.h"

#include <chrono>

MsgThread::~MsgThread()
{
    // Stop must come first: join alone would wait on a loop still blocked waiting for messages.
    stop();
    join();
}

bool MsgThread::start(Handler handler)
{
    // A finished thread stays joinable until join, so a restart needs join first.
    if (m_thread.joinable()) return false;
    m_handler = std::move(handler);
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

bool MsgThread::post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stop || !m_running) return false;
        m_queue.push_back({msg, wParam, lParam});
    }
    m_cv.notify_all();
    return true;
}

void MsgThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_cv.notify_all();
}

void MsgThread::join()
{
    if (m_thread.joinable() && !isCurrentThread()) m_thread.join();
}

bool MsgThread::sleepFor(int ms)
{
    std::unique_lock lock(m_mutex);
    return !m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
}

std::size_t MsgThread::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void MsgThread::run()
{
    for (;;) {
        ThreadMsg m;
        {
            std::unique_lock lock(m_mutex);
            m_cv.wait(lock, [this] { return m_stop.load() || !m_queue.empty(); });
            if (m_stop) break;
            m = m_queue.front();
            m_queue.pop_front();
        }
        if (m_handler) m_handler(*this, m);
    }
    m_running = false;
}

#pragma once
// The lock order of the shared stores, kept by each thread's own bookkeeping so that a breach
// shows as a soft assert (Diag.h) instead of a rare deadlock. See CDbAcc for the rule.
#include <array>

namespace LockOrder {

// Lower ranks are taken first.
enum Rank : int { StrDb = 1, MlStr = 2, RwTbl = 3 };

namespace detail {
inline thread_local std::array<int, 4> held{};
void reportOrder(Rank taking, Rank holding);
}  // namespace detail

// Soft-asserts that the calling thread holds no lock of a higher rank; called before waiting
// for the lock.
inline void chkTaking(Rank r)
{
    for (int h = r + 1; h < int(detail::held.size()); ++h)
        if (detail::held[std::size_t(h)] > 0) [[unlikely]]
            detail::reportOrder(r, Rank(h));
}
inline void taken(Rank r) { ++detail::held[std::size_t(r)]; }
inline void released(Rank r) { --detail::held[std::size_t(r)]; }

// How many store, mail-store and row-table locks the calling thread holds (re-entries of a
// recursive lock count). It must be 0 before a thread waits for the main thread or the user.
inline int heldCount()
{
    int n = 0;
    for (int c : detail::held) n += c;
    return n;
}

}  // namespace LockOrder

// A mutex that keeps the calling thread's lock-order bookkeeping; a drop-in for the standard
// mutex it wraps (std::lock_guard, std::unique_lock).
template <class M, LockOrder::Rank R>
class RankedMutex {
public:
    void lock()
    {
        LockOrder::chkTaking(R);
        m_mtx.lock();
        LockOrder::taken(R);
    }
    bool try_lock()
    {
        if (!m_mtx.try_lock()) return false;
        LockOrder::taken(R);
        return true;
    }
    void unlock()
    {
        LockOrder::released(R);
        m_mtx.unlock();
    }

private:
    M m_mtx;
};

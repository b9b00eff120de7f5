#pragma once
// What happened, in order, on any thread: the threading tests' event record.
#include <QString>
#include <QStringList>

#include <mutex>

namespace tltest {

class EvLog {
public:
    void add(const QString& ev)
    {
        std::lock_guard lock(m_mtx);
        m_evs << ev;
    }
    // A copy of its own, so the caller's list never shares its buffer with the next append.
    QStringList all() const
    {
        std::lock_guard lock(m_mtx);
        QStringList cpy;
        cpy.reserve(m_evs.size());
        for (const QString& e : m_evs) cpy.append(e);
        return cpy;
    }
    int count(const QString& ev) const { return int(all().count(ev)); }

private:
    mutable std::mutex m_mtx;
    QStringList m_evs;
};

}  // namespace tltest

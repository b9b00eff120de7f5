/*
 * Keeps queued records as owned copies in a deque. Each operation takes the mutex, and copying
 * happens outside it where the record allows.
 */
#include "CLockQueue.h"

#include "core/CLogFile.h"

void CLockQueue::Push(const CQueueRec& rec)
{
    auto cpy = std::make_unique<CQueueRec>();
    cpy->Cpy(rec);
    std::lock_guard lock(m_mtx);
    m_Recs.push_back(std::move(cpy));
}

int CLockQueue::Pop(CQueueRec& out)
{
    // The head leaves the queue under the lock and is copied into out after the lock is released.
    std::unique_ptr<CQueueRec> head;
    {
        std::lock_guard lock(m_mtx);
        if (m_Recs.empty()) return -1;
        head = std::move(m_Recs.front());
        m_Recs.pop_front();
    }
    out.Cpy(*head);
    WrtLg(QString());
    return 1;
}

int CLockQueue::MvHdTo(CLockQueue& dst, CQueueRec& out)
{
    {
        // scoped_lock takes both mutexes without deadlock, whatever order two threads name the
        // queues in.
        std::scoped_lock lock(m_mtx, dst.m_mtx);
        if (m_Recs.empty()) return -1;
        // Copied while dst's lock still keeps a Clr of dst from freeing it.
        out.Cpy(*m_Recs.front());
        dst.m_Recs.push_back(std::move(m_Recs.front()));
        m_Recs.pop_front();
    }
    WrtLg(QString());
    return 1;
}

void CLockQueue::Clr()
{
    std::deque<std::unique_ptr<CQueueRec>> old;
    {
        std::lock_guard lock(m_mtx);
        // The records are freed when old goes out of scope, after the lock is released.
        old.swap(m_Recs);
    }
}

int CLockQueue::IsEmpty() const
{
    std::lock_guard lock(m_mtx);
    return m_Recs.empty() ? 1 : 0;
}

int CLockQueue::GtCnt() const
{
    std::lock_guard lock(m_mtx);
    return int(m_Recs.size());
}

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

void CLockQueue::Clr()
{
    std::deque<std::unique_ptr<CQueueRec>> old;
    {
        std::lock_guard lock(m_mtx);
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

#pragma once
// A queue of records under one mutex; every operation, the emptiness test included, holds it
// for its whole length. The queue owns copies of the records pushed.
#include "CQueueRec.h"

#include <deque>
#include <memory>
#include <mutex>

class CLockQueue {
public:
    CLockQueue() = default;
    virtual ~CLockQueue() = default;
    CLockQueue(const CLockQueue&) = delete;
    CLockQueue& operator=(const CLockQueue&) = delete;

    // Appends a copy of the record.
    void Push(const CQueueRec& rec);
    // -1 when empty; else copies the head into out, removes it, writes a log entry with an
    // empty message and answers 1.
    int Pop(CQueueRec& out);
    // Pop's answer and copy, but the head goes to the tail of dst in the same step, under
    // both queues' locks: a taken record is on one queue or the other at every moment, so no
    // emptiness test of the two sees it on neither. dst is another queue.
    int MvHdTo(CLockQueue& dst, CQueueRec& out);
    void Clr();
    int IsEmpty() const;
    int GtCnt() const;

private:
    mutable std::mutex m_mtx;
    std::deque<std::unique_ptr<CQueueRec>> m_Recs;
};

#pragma once
// The business logic as the worker sees it: the two steps of one record and the hand-over of
// each new row, and the end of a direct transfer when a run completes. The record carries
// the context of its run.
#include "CRunCtx.h"

class CQueueRec;

class CRecPrcsr {
public:
    virtual ~CRecPrcsr() = default;
    // 1: the record is ready to become a row.
    virtual int PrcResmDta(CQueueRec& rec) = 0;
    // 1: a row was added.
    virtual int AdResDtaToGrd(CQueueRec& rec) = 0;
    // After each added row, with the count of results in the grid; rec carries its run.
    virtual int SndMsgToRfsGrd(int cnt, const CQueueRec& rec) = 0;
    // A run that transferred directly completes: the transfer ends and the run's result set is
    // dropped when it stayed empty.
    virtual void EndDrctTrn(const CRunCtx* ctx) = 0;
};

#pragma once
// The mail store a result set or the store database owns; CMlDbFls does the work.
#include "CMlDbFls.h"

class CMlDbStr {
public:
    // Base name without extension: the store is base + ".eoc" and base + ".ebx", opened here.
    explicit CMlDbStr(const QString& baseName) : m_Fls(baseName) {}
    virtual ~CMlDbStr() = default;
    CMlDbStr(const CMlDbStr&) = delete;
    CMlDbStr& operator=(const CMlDbStr&) = delete;

    int OpnMlDb() { return m_Fls.OpnMlDb(); }
    int ClsMlDb() { return m_Fls.ClsMlDb(); }

    int AddMsg(const CMlMsg& msg, int unqId) { return m_Fls.AddMsg(msg, unqId); }
    int GtMsg(int num, CMlMsg& msg) { return m_Fls.GtMsg(num, msg); }
    int DelMsg(int num) { return m_Fls.DelMsg(num); }
    int GtMsgCnt() const { return m_Fls.GtMsgCnt(); }

    CMlDbFls& GtMlDbFls() { return m_Fls; }

private:
    CMlDbFls m_Fls;
};

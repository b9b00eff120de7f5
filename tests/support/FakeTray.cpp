/*
 * Records every call, then fails it while a failure count lasts, or else applies Add, Modify or
 * Delete to the shown flag and current data as the desktop would.
 */
#include "FakeTray.h"

bool FakeTray::notify(Cmd cmd, const Data& data)
{
    m_calls.push_back({cmd, data});
    // A forced failure stays in calls() but leaves the shown state and current data untouched.
    if (m_fail > 0) {
        --m_fail;
        return false;
    }
    switch (cmd) {
    case Cmd::Add:
        if (m_shown) return false;  // the desktop refuses a second add of the same icon
        m_shown = true;
        m_cur = data;
        break;
    case Cmd::Modify:
        if (!m_shown) return false;
        if (data.flags & Icon) m_cur.icon = data.icon;
        if (data.flags & Tip) m_cur.tip = data.tip;
        m_cur.flags |= data.flags;
        break;
    case Cmd::Delete:
        if (!m_shown) return false;
        m_shown = false;
        m_cur = {};
        break;
    }
    return true;
}

void FakeTray::click(Click c)
{
    if (m_shown) emit clicked(c);
}

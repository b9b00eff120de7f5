#pragma once
// A parent window that records the private messages its controls send it.
#include "controls/CtlNtfy.h"
#include "platform/WinMsg.h"

#include <QWidget>
#include <vector>

struct RcvdMsg {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    unsigned ntfyCode;  // WM_NOTIFY: the code of the header lParam points to
};

class MsgRcvr : public QWidget {
public:
    std::vector<RcvdMsg> msgs;
    int Cnt(unsigned msg) const
    {
        int n = 0;
        for (const RcvdMsg& m : msgs) n += m.msg == msg;
        return n;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != WinMsgEvent::eventType()) return QWidget::event(e);
        auto* m = static_cast<WinMsgEvent*>(e);
        unsigned code = 0;
        if (m->msg() == 0x004E && m->lParam()) code = reinterpret_cast<const NMHDR*>(m->lParam())->code;
        msgs.push_back({m->msg(), m->wParam(), m->lParam(), code});
        return true;
    }
};

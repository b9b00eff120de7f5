#pragma once
// Private window messages, numbered as in MsgIds: a message is a custom event carrying
// (msg, wParam, lParam) to a QObject, which handles it in its event() override through
// one OnMsg-style dispatcher.
#include <QEvent>
#include <QObject>
#include <QtGlobal>

using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;

class WinMsgEvent : public QEvent {
public:
    static QEvent::Type eventType();

    WinMsgEvent(unsigned msg, WPARAM wParam, LPARAM lParam)
        : QEvent(eventType()), m_msg(msg), m_wParam(wParam), m_lParam(lParam) {}

    unsigned msg() const { return m_msg; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }
    LRESULT result() const { return m_result; }
    void setResult(LRESULT r) { m_result = r; }

private:
    unsigned m_msg;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

// Queues the message for the target's thread; false when there is no target.
bool PostMsg(QObject* target, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Delivers the message and returns the handler's result: directly on the target's own
// thread, otherwise blocking until the target's thread has handled it.
LRESULT SendMsg(QObject* target, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Processes pending events of the calling thread (long operations on the main thread).
void PumpMsgs();

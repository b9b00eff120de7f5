#pragma once
// A window that other threads send and post to while the user-interface thread may destroy
// it at any time. A message to a window that is gone, or that goes while the message waits
// in its queue, is not delivered and the sender is told so instead of touching freed memory.
#include "WinMsg.h"

#include <QObject>
#include <memory>

class WndRef {
public:
    WndRef();
    ~WndRef();
    WndRef(const WndRef&) = delete;
    WndRef& operator=(const WndRef&) = delete;

    // Watches wnd (null: none) from now on; called on the window's own thread.
    void set(QObject* wnd);
    // The window while it exists, else null. Only the window's thread may use the pointer.
    QObject* get() const;
    bool isAlive() const { return get() != nullptr; }

    // Delivers the message and waits for the handler as SendMsg does; false (result
    // untouched) when the window is gone before the handler ran.
    bool send(unsigned msg, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr) const;
    // Queues the message; false when there is no window.
    bool post(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    struct Slot;
    std::shared_ptr<Slot> m_slot;
};

#include "WndRef.h"

#include "TsanSync.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace {

// The answer to one sent message, given on the window's thread or by the dropped message.
struct Answer {
    std::mutex mtx;
    std::condition_variable cv;
    bool done = false;
    bool dlvrd = false;
    LRESULT result = 0;

    void give(bool delivered, LRESULT r)
    {
        {
            std::lock_guard lock(mtx);
            if (done) return;
            done = true;
            dlvrd = delivered;
            result = r;
        }
        cv.notify_all();
    }
};

// A message sent from another thread. Qt deletes a queued event unhandled when its receiver
// goes, which releases the sender with "not delivered".
class SndEvt : public QEvent {
public:
    static QEvent::Type type()
    {
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    SndEvt(unsigned msg, WPARAM w, LPARAM l, std::shared_ptr<Answer> ans)
        : QEvent(type()), m_msg(msg), m_w(w), m_l(l), m_ans(std::move(ans)) {}
    ~SndEvt() override
    {
        TsanAcquire(this);
        m_ans->give(false, 0);
    }
    void deliver(QObject* wnd)
    {
        TsanAcquire(this);
        WinMsgEvent ev(m_msg, m_w, m_l);
        QCoreApplication::sendEvent(wnd, &ev);
        m_ans->give(true, ev.result());
    }

private:
    unsigned m_msg;
    WPARAM m_w;
    LPARAM m_l;
    std::shared_ptr<Answer> m_ans;
};

// Lives as a child of the window, so it (and every message queued for it) goes with the
// window, and hands each message to the window on the window's thread.
class Relay : public QObject {
public:
    explicit Relay(QObject* wnd) : QObject(wnd) {}
    bool event(QEvent* ev) override
    {
        if (ev->type() != SndEvt::type()) return QObject::event(ev);
        static_cast<SndEvt*>(ev)->deliver(parent());
        return true;
    }
};

}  // namespace

struct WndRef::Slot {
    // Held while a message is queued for the window, and by the window's destruction when it
    // forgets the window, so nothing is queued for a window after it started to go.
    std::mutex mtx;
    QObject* wnd = nullptr;
    QObject* relay = nullptr;  // child of wnd, gone with it
    QMetaObject::Connection conn;
};

WndRef::WndRef() : m_slot(std::make_shared<Slot>()) {}

WndRef::~WndRef() { set(nullptr); }

void WndRef::set(QObject* wnd)
{
    std::lock_guard lock(m_slot->mtx);
    if (m_slot->wnd == wnd) return;
    QObject::disconnect(m_slot->conn);
    if (m_slot->wnd) delete m_slot->relay;
    m_slot->wnd = wnd;
    m_slot->relay = nullptr;
    m_slot->conn = {};
    if (!wnd) return;
    m_slot->relay = new Relay(wnd);
    std::weak_ptr<Slot> weak = m_slot;
    m_slot->conn = QObject::connect(wnd, &QObject::destroyed, [weak, wnd] {
        if (const auto s = weak.lock()) {
            std::lock_guard l(s->mtx);
            if (s->wnd == wnd) s->wnd = nullptr;
        }
    });
}

QObject* WndRef::get() const
{
    std::lock_guard lock(m_slot->mtx);
    return m_slot->wnd;
}

bool WndRef::post(unsigned msg, WPARAM wParam, LPARAM lParam) const
{
    std::lock_guard lock(m_slot->mtx);
    return PostMsg(m_slot->wnd, msg, wParam, lParam);
}

bool WndRef::send(unsigned msg, WPARAM wParam, LPARAM lParam, LRESULT* result) const
{
    auto ans = std::make_shared<Answer>();
    {
        std::unique_lock lock(m_slot->mtx);
        QObject* wnd = m_slot->wnd;
        if (!wnd) return false;
        if (wnd->thread() == QThread::currentThread()) {
            lock.unlock();
            const LRESULT r = SendMsg(wnd, msg, wParam, lParam);
            if (result) *result = r;
            return true;
        }
        auto* ev = new SndEvt(msg, wParam, lParam, ans);
        TsanRelease(ev);
        QCoreApplication::postEvent(m_slot->relay, ev);
    }
    std::unique_lock wait(ans->mtx);
    ans->cv.wait(wait, [&] { return ans->done; });
    if (ans->dlvrd && result) *result = ans->result;
    return ans->dlvrd;
}

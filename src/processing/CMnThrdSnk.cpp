/*
 * Carries run-sink calls from any thread to the user-interface thread. Each call is wrapped in an
 * event and posted to a helper object living there, which runs it against the target. Waiting
 * calls share a small flag block with the helper and sleep on the condition variable until the
 * helper marks the call done or Cncl ends the wait. A Call made on the user-interface thread
 * itself runs at once.
 */
#include "CMnThrdSnk.h"

#include "platform/TsanSync.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QThread>

struct CMnThrdSnk::Wt {
    bool dn = false;
    bool rchd = false;
};

// One call on its way to the user-interface thread.
class CMnThrdSnk::CCllEvt : public QEvent {
public:
    static QEvent::Type Typ()
    {
        // Registered once, on first use, so every event and the helper compare against the same
        // type.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    CCllEvt(std::function<void(CRunSink&)> fn, std::shared_ptr<Wt> wt)
        : QEvent(Typ()), m_fn(std::move(fn)), m_wt(std::move(wt))
    {
    }
    std::function<void(CRunSink&)> m_fn;
    std::shared_ptr<Wt> m_wt;
};

// Receives the calls on the user-interface thread; posted calls die with it.
class CMnThrdSnk::CCllObj : public QObject {
public:
    explicit CCllObj(CMnThrdSnk& snk) : m_snk(snk) {}

protected:
    bool event(QEvent* ev) override
    {
        // Even the event's type is read only after the hand-over from the posting thread.
        TsanAcquire(ev);
        if (ev->type() != CCllEvt::Typ()) return QObject::event(ev);
        m_snk.OnCll(*static_cast<CCllEvt*>(ev));
        return true;
    }

private:
    CMnThrdSnk& m_snk;
};

CMnThrdSnk::CMnThrdSnk(QObject* wnd, CRunSink* tgt) : m_ctx(std::make_unique<CCllObj>(*this)), m_wnd(wnd), m_tgt(tgt)
{
    m_alive = wnd && tgt;
    // The helper is the connection's context, so the lambda cannot run after the helper is gone.
    if (wnd) QObject::connect(wnd, &QObject::destroyed, m_ctx.get(), [this] { m_alive = false; });
}

CMnThrdSnk::~CMnThrdSnk() { Cncl(); }

void CMnThrdSnk::Cncl()
{
    {
        std::lock_guard lock(m_mtx);
        m_cncl = true;
    }
    m_cv.notify_all();
}

void CMnThrdSnk::Rsm() { m_cncl = false; }

void CMnThrdSnk::runOnMn(std::function<void(CRunSink&)> fn, const std::shared_ptr<Wt>& wt)
{
    auto* ev = new CCllEvt(std::move(fn), wt);
    TsanRelease(ev);
    QCoreApplication::postEvent(m_ctx.get(), ev);
}

void CMnThrdSnk::OnCll(CCllEvt& ev)
{
    // Checked again here because the window may have gone while the call was queued; fn is then
    // skipped, but a waiter is still woken with rchd false.
    const bool rchd = m_wnd && m_tgt;
    if (rchd) ev.m_fn(*m_tgt);
    if (!ev.m_wt) return;
    {
        std::lock_guard lock(m_mtx);
        ev.m_wt->rchd = rchd;
        ev.m_wt->dn = true;
    }
    m_cv.notify_all();
}

bool CMnThrdSnk::Call(std::function<void(CRunSink&)> fn)
{
    if (!m_alive) return false;
    if (QThread::currentThread() == m_ctx->thread()) {
        // Posting and then waiting on this thread would block the very thread that has to handle
        // the event.
        if (!m_wnd || !m_tgt) return false;
        fn(*m_tgt);
        return true;
    }
    auto wt = std::make_shared<Wt>();
    runOnMn(std::move(fn), wt);
    std::unique_lock lock(m_mtx);
    m_cv.wait(lock, [&] { return wt->dn || m_cncl.load(); });
    // A cancelled wait answers false even if the call runs later.
    return wt->dn && wt->rchd;
}

void CMnThrdSnk::Pst(std::function<void(CRunSink&)> fn)
{
    if (!m_alive) return;
    runOnMn(std::move(fn), nullptr);
}

void CMnThrdSnk::OnGrbStrt() { Call([](CRunSink& s) { s.OnGrbStrt(); }); }
void CMnThrdSnk::OnGrbCmplt() { Call([](CRunSink& s) { s.OnGrbCmplt(); }); }
void CMnThrdSnk::StPrgsFlTxt(const QString& txt) { Pst([txt](CRunSink& s) { s.StPrgsFlTxt(txt); }); }
void CMnThrdSnk::RfrshGrd(int cnt) { Pst([cnt](CRunSink& s) { s.RfrshGrd(cnt); }); }

QString CMnThrdSnk::GtFndCntTxt()
{
    // A cancelled wait returns before the call runs: the answer lives in shared storage.
    auto txt = std::make_shared<QString>();
    if (!Call([txt](CRunSink& s) { *txt = s.GtFndCntTxt(); })) return {};
    return *txt;
}

void CMnThrdSnk::StFndCntTxt(const QString& txt, int flg)
{
    Pst([txt, flg](CRunSink& s) { s.StFndCntTxt(txt, flg); });
}

void CMnThrdSnk::UpdPrvNxtBtns() { Pst([](CRunSink& s) { s.UpdPrvNxtBtns(); }); }

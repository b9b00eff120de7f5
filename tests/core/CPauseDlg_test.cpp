// The pause: at least one tick, events handled meanwhile, and never over before a busy
// queue has run empty once.
#include "core/CPauseDlg.h"

#include "res/CtrlIds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Handles one event per link of a chain; each link works a while and posts the next.
class Chain : public QObject {
public:
    explicit Chain(int links, int ms) : m_left(links), m_ms(ms) {}
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        QThread::msleep(static_cast<unsigned long>(m_ms));
        ++done;
        if (--m_left > 0) QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
    int done = 0;

private:
    int m_left;
    int m_ms;
};

}  // namespace

TEST(CPauseDlg, LastsATickAndHandlesPostedEventsAndTimers)
{
    Chain one(1, 0);
    QCoreApplication::postEvent(&one, new QEvent(QEvent::User));
    bool fired = false;
    QTimer::singleShot(50, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(CPauseDlg().DoModal(), CtrlIds::IDCANCEL);
    const qint64 ms = t.elapsed();
    EXPECT_GE(ms, CPauseDlg::kTckMs);
    EXPECT_LT(ms, 5 * CPauseDlg::kTckMs);
    EXPECT_EQ(one.done, 1);
    EXPECT_TRUE(fired);
}

TEST(CPauseDlg, ABusyQueueRunsEmptyBeforeThePauseEnds)
{
    // Longer than two ticks of work, each link posted by the one before.
    Chain chn(12, 40);
    QCoreApplication::postEvent(&chn, new QEvent(QEvent::User));
    QElapsedTimer t;
    t.start();
    CPauseDlg().DoModal();
    EXPECT_EQ(chn.done, 12);
    EXPECT_GE(t.elapsed(), 12 * 40);
    // It ends at a tick: a multiple of the tick's length.
    EXPECT_GE(t.elapsed(), 3 * CPauseDlg::kTckMs);
}

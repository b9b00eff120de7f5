// The warning boxes of a destination check are shown on the main thread, also when a
// direct transfer checks the destination from the worker thread.
#include "DrvTestKit.h"

#include "core/GlblSt.h"
#include "core/plugins/CPRDDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using drvtest::PrgDir;

namespace {

struct SeenBox {
    QString text;
    QString caption;
    bool onMainThread = false;
    bool topmost = false;
    // Records MdlDlgOpnFlg at the moment the box is open; -1 means no box was recorded.
    int modalFlag = -1;
};

// Closes every message box that opens and records what it showed.
class BoxCloser {
public:
    BoxCloser()
    {
        // The timer fires on the thread that runs the event loop, every 10 ms. It looks for an
        // open modal message box and records its text, title, thread, topmost flag and the
        // modal-dialog flag.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            m_seen.push_back({box->text(), box->windowTitle(), QThread::currentThread() == qApp->thread(),
                              box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), GlblSt::MdlDlgOpnFlg.load()});
            // Closing the box with Ok lets the check that showed it return.
            box->done(QMessageBox::Ok);
        });
        m_timer.start(10);
    }
    const std::vector<SeenBox>& seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::vector<SeenBox> m_seen;
};

int chkOnWorker(CPRDDriver& d)
{
    std::atomic<bool> done{false};
    int r = 0;
    // Runs ChkApp on its own thread while the main thread pumps events for up to 10 s. Without the
    // pumping, a box sent to the main thread could never open, and the worker would hang.
    std::thread t([&] {
        r = d.ChkApp();
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    return r;
}

}  // namespace

TEST(CDrvMsgBx, CheckFromTheWorkerThreadShowsItsBoxOnTheMainThread)
{
    PrgDir dir;
    const struct {
        const char* name;
        const char* cfg;
        const char* text;
        int modal;
    } cases[] = {{"absent.prd", "Installed=0", kPrdNtInstldMsg, 1}, {"idle.prd", "Active=0", kPrdNtRngMsg, 0}};
    for (const auto& c : cases) {
        CPRDDriver d;
        d.StPth(dir.addDrv(QStringLiteral("tlprd_full.prd"), QString::fromLatin1(c.name), {QString::fromLatin1(c.cfg)}));
        ASSERT_EQ(d.LdSeq(QStringLiteral("Talentra Pro v5.0")), 0);
        BoxCloser closer;
        EXPECT_EQ(chkOnWorker(d), -1) << c.name;
        ASSERT_EQ(closer.seen().size(), 1u) << c.name;
        const SeenBox& b = closer.seen()[0];
        EXPECT_EQ(b.text, QString::fromLatin1(c.text));
        EXPECT_EQ(b.caption, QStringLiteral("Talentra Pro v5.0"));
        EXPECT_TRUE(b.onMainThread);
        EXPECT_TRUE(b.topmost);
        EXPECT_EQ(b.modalFlag, c.modal) << c.name;
        // Once the box has closed, the modal flag is back at 0.
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
    }
}

TEST(CDrvMsgBx, CheckOnTheMainThreadShowsTheBoxDirectly)
{
    PrgDir dir;
    CPRDDriver d;
    d.StPth(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("absent.prd"), {QStringLiteral("Installed=0")}));
    ASSERT_EQ(d.LdSeq(QStringLiteral("Talentra Pro v5.0")), 0);
    BoxCloser closer;
    // On the main thread the box runs its own modal loop, and the closer's timer still fires
    // inside that loop.
    EXPECT_EQ(d.ChkApp(), -1);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, QString::fromLatin1(kPrdNtInstldMsg));
}

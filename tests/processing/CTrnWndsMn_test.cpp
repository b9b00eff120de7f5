// Test labels: threads
// The transfer's windows reached from the worker thread: every call runs on the main thread,
// answers come back, and a cancelled hand-over (shut-down) answers "nothing done" at once.
#include "NoSnk.h"
#include "processing/CMnThrdSnk.h"
#include "processing/CRunSink.h"
#include "processing/CTrnWndsMn.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Records each call with whether it ran on the main thread.
struct MnWnds : CTrnWnds {
    QStringList l;
    void rec(const QString& c) { l << c + (QThread::currentThread() == qApp->thread() ? QString() : QStringLiteral(" OFF MAIN")); }
    void ErrBx(const QString& t, int o) override { rec(QStringLiteral("box %1 %2").arg(o).arg(t)); }
    bool HsStsDlg() override { return rec(QStringLiteral("has")), true; }
    bool IsStsDlgVsbl() override { return rec(QStringLiteral("visible")), true; }
    void RstPrgs() override { rec(QStringLiteral("reset")); }
    void StDstIcn(const QImage&) override { rec(QStringLiteral("icon")); }
    void StPrgsRng(int lo, int hi) override { rec(QStringLiteral("range %1 %2").arg(lo).arg(hi)); }
    void StStsTxt(const QString& t) override { rec(QStringLiteral("text ") + t); }
    void StpPrgs() override { rec(QStringLiteral("step")); }
    void StPrgsPos(int p) override { rec(QStringLiteral("pos %1").arg(p)); }
    void ShStsDlg(bool s) override { rec(QStringLiteral("show %1").arg(s)); }
    void FcsStsDlg() override { rec(QStringLiteral("focus")); }
    void PkPmpMsg() override { rec(QStringLiteral("pump")); }
    void EnblMnWnd(bool e) override { rec(QStringLiteral("enable %1").arg(e)); }
    void StRowTrnSts(int r, const QString& a, const QString&) override { rec(QStringLiteral("mark %1 %2").arg(r).arg(a)); }
    void SelCurRw() override { rec(QStringLiteral("select")); }
    void PstGrdVwMsg(int m, int, int) override { rec(QStringLiteral("post %1").arg(m)); }
    void OpnFldr(const QString& f, bool) override { rec(QStringLiteral("open ") + f); }
    bool RunAdLnkNtsDlg(const QString& f, const QString&, const QString&, const QString& sv, const QString&,
                        const QString& ttl, QString& nw) override
    {
        rec(QStringLiteral("dialog %1 %2 %3").arg(f, sv, ttl));
        nw = sv + QStringLiteral("-new");
        return true;
    }
};

// Runs fn on a thread of its own while the main thread serves its events.
template <class F>
void onWorker(F fn)
{
    std::atomic<bool> dn{false};
    std::thread t([&] {
        fn();
        dn = true;
    });
    while (!dn) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    t.join();
}

}  // namespace

TEST(CTrnWndsMn, WorkerCallsRunOnTheMainThreadWithTheirAnswers)
{
    QObject wnd;
    NoSnk tgt;
    CMnThrdSnk snk(&wnd, &tgt);
    MnWnds w;
    CTrnWndsMn mn(snk, w);
    bool has = false;
    bool ok = false;
    QString nw;
    onWorker([&] {
        has = mn.HsStsDlg() && mn.IsStsDlgVsbl();
        mn.StPrgsRng(0, 3);
        mn.StStsTxt(QStringLiteral("Transferring resume(s) 1 of 3..."));
        mn.PkPmpMsg();  // the main loop serves itself: nothing to hand over
        mn.StRowTrnSts(0, QStringLiteral("Acme"), QString());
        mn.ErrBx(QStringLiteral("Destination folder not accessible."), 0);
        ok = mn.RunAdLnkNtsDlg(QStringLiteral("Ann"), {}, {}, QStringLiteral("cv"), QStringLiteral(".doc"),
                               QStringLiteral("Talentra - Add Links"), nw);
    });
    EXPECT_TRUE(has);
    EXPECT_TRUE(ok);
    EXPECT_EQ(nw, QStringLiteral("cv-new"));
    EXPECT_EQ(w.l, (QStringList{"has", "visible", "range 0 3", "text Transferring resume(s) 1 of 3...", "mark 0 Acme",
                                "box 0 Destination folder not accessible.", "dialog Ann cv Talentra - Add Links"}));
    // On the main thread itself the calls go straight through, pumping included.
    w.l.clear();
    mn.PkPmpMsg();
    EXPECT_EQ(w.l, (QStringList{"pump"}));
}

TEST(CTrnWndsMn, ACancelledHandOverAnswersNothingDone)
{
    QObject wnd;
    NoSnk tgt;
    CMnThrdSnk snk(&wnd, &tgt);
    MnWnds w;
    CTrnWndsMn mn(snk, w);
    snk.Cncl();
    bool has = true;
    bool ok = true;
    QString nw = QStringLiteral("kept");
    // The main thread is not serving events: only the cancel lets the worker go on.
    std::thread t([&] {
        has = mn.HsStsDlg();
        ok = mn.RunAdLnkNtsDlg({}, {}, {}, QStringLiteral("cv"), {}, {}, nw);
    });
    t.join();
    EXPECT_FALSE(has);
    EXPECT_FALSE(ok);
    EXPECT_EQ(nw, QStringLiteral("kept"));
}

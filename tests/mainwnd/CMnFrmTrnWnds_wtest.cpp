// Test labels: threads
// A direct transfer drives the status dialog from the worker thread: every call reaches the
// dialog on the main thread, in order, and Abort pressed there stops the worker's loop.
#include "../controls/BoxAnswrr.h"
#include "../processing/NoSnk.h"
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "mainwnd/CMnFrmTrnWnds.h"
#include "mainwnd/CTrnStsDlg.h"
#include "processing/CMnThrdSnk.h"
#include "processing/CRunSink.h"
#include "processing/CTrnWndsMn.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(MnFrmTrnWnds, AWorkerTransferShowsStepsAndStopsOnAbort)
{
    CTlAppBs app;
    GlblSt::Rst();
    StShwGrdBfrTrnsfr(0);
    StTrnsfrDlgTp(0);
    GlblSt::GrbBsyFlg = 1;
    QObject wnd;
    NoSnk tgt;
    CMnThrdSnk snk(&wnd, &tgt);
    CTrnStsDlg dlg;
    CMnFrmTrnWnds mn(nullptr);
    mn.StStsDlg(&dlg);
    CTrnWndsMn w(snk, mn);

    std::atomic<int> sent{0};
    std::atomic<bool> dn{false};
    std::thread t([&] {
        if (!w.HsStsDlg()) return;
        w.RstPrgs();
        w.StPrgsRng(0, 1000);
        w.ShStsDlg(true);
        // The loop of a direct transfer: one status text and one step per record.
        for (int i = 1; i <= 1000 && !GlblSt::TrnAbrtFlg; ++i) {
            if (!w.IsStsDlgVsbl()) break;
            w.StStsTxt(QStringLiteral("Transferring resume(s) %1 of 1000...").arg(i));
            w.StpPrgs();
            w.PkPmpMsg();
            sent = i;
        }
        dn = true;
    });
    // Pumps the main thread's events until done, for at most 30 s.
    const auto pump = [](const auto& done) {
        const QDeadlineTimer ddln(30000);
        while (!done() && !ddln.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    // Abort once the dialog has followed a few records.
    const bool fllwd = pump([&] { return sent >= 3 || dn; });
    EXPECT_TRUE(fllwd) << "the worker never reached the third record";
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_GE(dlg.GtPrgsPos(), 3);
    EXPECT_TRUE(dlg.GtStsTxt().startsWith(QLatin1String("Transferring resume(s) ")));
    QTest::mouseClick(dlg.GtAbrtBtn(), Qt::LeftButton);
    const bool ended = pump([&] { return dn.load(); });
    EXPECT_TRUE(ended) << "Abort did not end the worker's loop";
    const int abrtd = GlblSt::TrnAbrtFlg.load();
    if (!ended) {
        // The worker still has to end before the test can.
        GlblSt::TrnAbrtFlg = 1;
        while (!dn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    t.join();
    EXPECT_LT(sent.load(), 1000);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(abrtd, 1);
    EXPECT_EQ(dlg.GtPrgsPos(), sent.load());
    GlblSt::Rst();
}

TEST(MnFrmTrnWnds, TheErrorBoxShowsAFileNameWithMarkupAsWritten)
{
    CTlAppBs app;
    CMnFrmTrnWnds mn(nullptr);
    const QString txt = QStringLiteral("Could not transfer <b>cv</b><img src=x>.doc");
    BoxAnswrr bx;
    mn.ErrBx(txt, 0);
    ASSERT_EQ(bx.txts.size(), 1u);
    EXPECT_EQ(bx.txts[0], txt);
    EXPECT_EQ(bx.fmts[0], Qt::PlainText);
}

// Test labels: threads
// A direct transfer drives the status dialog from the worker thread: every call reaches the
// dialog on the main thread, in order, and Abort pressed there stops the worker's loop.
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
    // Abort once the dialog has followed a few records.
    while (sent < 3 && !dn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_GE(dlg.GtPrgsPos(), 3);
    EXPECT_TRUE(dlg.GtStsTxt().startsWith(QLatin1String("Transferring resume(s) ")));
    QTest::mouseClick(dlg.GtAbrtBtn(), Qt::LeftButton);
    while (!dn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    t.join();
    EXPECT_LT(sent.load(), 1000);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(GlblSt::TrnAbrtFlg.load(), 1);
    EXPECT_EQ(dlg.GtPrgsPos(), sent.load());
    GlblSt::Rst();
}

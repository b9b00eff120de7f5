// The composition root's wiring of the grab: the main window hands an e-mail a driver sends it
// (0x813) to the source enumerator, which queues it for the worker; a grab on a desktop
// without capture ends the run it opened, with the desktop's reason.
#include "app/CAppHst.h"
#include "app/CTalentraApp.h"
#include "core/GlblSt.h"
#include "core/plugins/CEmlHldr.h"
#include "mainwnd/CMainFrame.h"
#include "FakeDesktop.h"
#include "platform/WinMsg.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueMgr.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class AppHstTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        auto dsk = std::make_unique<FakeDesktop>();
        fake = dsk.get();
        hst = std::make_unique<CAppHst>(std::move(dsk), que);
        ASSERT_TRUE(mn.Crt());
        hst->StWnds(&mn, nullptr);
        mn.StSrcEnu(&hst->GtSrcEnu());
        mn.StDsk(&hst->GtDsk());
        mn.StStps(hst.get());
        mn.StQueMgr(&que);
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        bus->StStps(hst.get());
        bus->StWnds(&mn);
        mn.StBusLgc(bus);
    }
    void TearDown() override
    {
        bus->StStps(nullptr);
        bus->StWnds(nullptr);
        GlblSt::Rst();
    }
    CBusLgc* bus = nullptr;
    CTalentraApp app;
    CQueueMgr que;
    CMainFrame mn;
    FakeDesktop* fake = nullptr;
    std::unique_ptr<CAppHst> hst;
};
}  // namespace

TEST_F(AppHstTest, AnEMailFromTheDriverBecomesAQueuedRecordUnlessTheRunWasStopped)
{
    TlEpnEml eml{QStringLiteral("From: jane@example.com\r\nSubject: CV"), QStringLiteral("Jane Doe\nJava developer"),
                 {}, {}};
    CEmlHldr hld(&eml);
    EXPECT_EQ(SendMsg(&mn, MsgIds::WM_TL_EPNEML, 0, reinterpret_cast<LPARAM>(&hld)), 1);
    EXPECT_EQ(que.GtInQ().GtCnt(), 1);
    // After Stop a late e-mail is dropped before it reaches the queue.
    mn.OnStpBtnClk();
    EXPECT_EQ(que.GtInQ().GtCnt(), 0);
    EXPECT_EQ(SendMsg(&mn, MsgIds::WM_TL_EPNEML, 0, reinterpret_cast<LPARAM>(&hld)), 1);
    EXPECT_EQ(que.GtInQ().GtCnt(), 0);
}

TEST_F(AppHstTest, AGrabWithoutCaptureSaysWhyAndEndsTheRunItOpened)
{
    fake->setAvailable(false);
    StGrbSrc(15500);
    QStringList seen;
    QTimer tmr;
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    tmr.start(10);
    mn.OnGrbCmd();
    EXPECT_EQ(seen, QStringList{fake->unavailableText()});
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
    EXPECT_EQ(que.GtInQ().GtCnt(), 0);
}

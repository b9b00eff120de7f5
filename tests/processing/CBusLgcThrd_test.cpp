// Test labels: threads
// Test needs: Spreadsheet
// The business logic's services that the processing worker reaches while the windows change
// what they read: the user-field manager, the address formatting, the preferred locations,
// and the drop of an empty result set at the end of a run.
#include "BusFakes.h"

#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "processing/CQueueRec.h"
#include "stores/CFtrMgr.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cstring>
#include <thread>

using namespace bustest;

namespace {

class BusThrdTest : public BusFx {};

int FmtFld(int, char*, int, int) { return 1; }
int FmtEml(int, char* eml, const char* frst, const char* lst, int size, int)
{
    const std::string out = std::string(frst) + "." + std::string(lst);
    std::strncpy(eml, out.c_str(), std::size_t(size) - 1);
    eml[size - 1] = 0;
    return 1;
}
int CllMd(int, int) { return 1; }

}  // namespace

TEST_F(BusThrdTest, TheWorkerStoresRowsWhileTheWindowsRemapTheUserColumns)
{
    GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
    ASSERT_GT(GtDrvFctry()->GtDstLst()->GtArrCnt(), 0);
    GlblSt::CurDstDrvIdx = 0;
    ASSERT_EQ(bus->LdUsrFlds(1), 1);
    ASSERT_EQ(bus->StFldInf(8, QStringLiteral("First"), QString(), 10), 1);
    GlblSt::RunKnd = 1;
    ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    const QString pth = home.filePath(QStringLiteral("cv.txt"));
    QFile f(pth);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ann Lee\n");
    f.close();

    constexpr int kRws = 150;
    std::atomic<bool> done{false};
    std::thread wrk([&] {
        for (int i = 0; i < kRws; ++i) {
            CQueueRec rec;
            rec.StRunCtx(bus->GtRunCtx());
            rec.StFld(CQueueRec::kFlPth, pth);
            rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
            rec.StFld(10, QStringLiteral("Ann"));
            bus->AdResDtaToGrd(rec);
        }
        done = true;
    });
    int rounds = 0;
    while (!done || rounds < 20) {
        bus->StFldUiSts(28, QStringLiteral("First"), 8);
        bus->StFldInf(9, QStringLiteral("Other"), QStringLiteral("x"), -1);
        bus->RmvFldUiSts(28, QStringLiteral("First"), 8);
        if (rounds % 10 == 0) bus->LdUsrFlds(1);
        ++rounds;
    }
    wrk.join();
    const CGrdDbStr* rws = bus->GtRunCtx()->trgt->GtGrdDbStr();
    ASSERT_EQ(rws->GtRwCnt(), kRws);
    for (int r = 0; r < kRws; ++r) {
        const QString v = rws->GtClTxt(r, 28);
        EXPECT_TRUE(v.isEmpty() || v == QStringLiteral("0") || v == QStringLiteral("Ann")) << v.toStdString();
    }
}

TEST_F(BusThrdTest, EachThreadFormatsItsRowWithItsOwnNames)
{
    CAddrFmtFns fns;
    fns.FrFormatField = &FmtFld;
    fns.FrFormatEmail = &FmtEml;
    fns.FrSetCallMode = &CllMd;
    bus->StAddrFmtFns(fns);
    std::atomic<int> bad{0};
    const auto fmt = [&](const QString& frst, const QString& lst) {
        for (int i = 0; i < 300; ++i) {
            CBusLgc::CAddrFmtNms nms;
            QString a = frst;
            QString b = lst;
            QString e = QStringLiteral("x@y.org");
            bus->GtAddrFmtDta(10, a, nms);
            bus->GtAddrFmtDta(11, b, nms);
            bus->GtAddrFmtDta(12, e, nms);
            if (e != frst + QLatin1Char('.') + lst) ++bad;
        }
    };
    std::thread wrk([&] { fmt(QStringLiteral("Ann"), QStringLiteral("Lee")); });
    fmt(QStringLiteral("Bob"), QStringLiteral("Ray"));
    wrk.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(BusThrdTest, PreferredLocationsAreReadWhileTheListsReload)
{
    QStringList row(68, QString());
    row[13] = QStringLiteral("Nowhere");
    row[14] = QStringLiteral("texas");
    row[15] = QStringLiteral("02134-1234");
    std::atomic<bool> done{false};
    std::atomic<int> ans{0};
    std::thread wrk([&] {
        for (int i = 0; i < 300; ++i) ans += bus->IsPrefLctn(row);
        done = true;
    });
    int rounds = 0;
    while (!done || rounds < 3) {
        GtFtrMgrPtr()->RldAllFtrs();
        ++rounds;
    }
    wrk.join();
    EXPECT_EQ(ans.load(), -300) << "no preferred locations are listed";
}

TEST_F(BusThrdTest, TheEndOfARunDropsItsEmptySetOnTheUserInterfaceThread)
{
    ASSERT_NE(mkSet(QStringLiteral("java"), 1), nullptr);
    ASSERT_NE(mkSet(QString(), 0), nullptr);
    std::thread wrk([&] { bus->DelCurEmptGrdDb(0); });
    wrk.join();
    EXPECT_EQ(fct()->GtGrdDbCnt(), 2) << "nothing dropped on the worker";
    QCoreApplication::processEvents();
    EXPECT_EQ(fct()->GtGrdDbCnt(), 1);
    EXPECT_EQ(fct()->GtCurIdx(), 0);
}

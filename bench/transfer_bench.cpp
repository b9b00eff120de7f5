// A folder transfer of 8,000 rows whose resumes all carry the same file name into one folder:
// each copy takes the next free "Resume<n>.doc", found in a few probes of the folder.
#include "core/AppObjs.h"
#include "BenchEnv.h"
#include "app/CTalentraApp.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "platform/Paths.h"
#include "processing/CBusLgc.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kRows = 8000;

void BM_SameNamedFolderTransfer(benchmark::State& state)
{
    const BenchEnv env;
    const QTemporaryDir& home = env.home;
    auto app = std::make_unique<CTalentraApp>();
    CBusLgc* bus = GtBusLgc();
    StShwGrdBfrTrnsfr(1);
    GlblSt::RunKnd = 1;
    bus->AllGrdStrGrbPrc(1, 1);
    CGrdDbStr* rws = GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
    const QString src = home.filePath(QStringLiteral("Resume.doc"));
    {
        QFile f(src);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'r'));
    }
    QList<int> sel;
    for (int i = 0; i < kRows; ++i) {
        QStringList r(rws->GtClCnt());
        r[0] = QString::number(i + 1);
        r[36] = QStringLiteral("Resume.doc");
        r[37] = src;
        rws->AddRw(r);
        sel << i;
    }
    const QString dst = home.filePath(QStringLiteral("Resumes"));
    QDir().mkpath(dst);
    bus->ClrDstFldrs();
    bus->AddDstFldr(dst);
    GlblSt::CurDstDrvIdx = GtDrvFctry()->GtDstLst()->GtArrCnt();
    StCurrDst(1);
    StTrnsfrFldrOpt(0);
    std::int64_t copies = 0;
    int run = 0;
    for (auto _ : state) {
        bus->TrnRec(sel, 1);
        state.PauseTiming();
        copies += QDir(dst).entryList(QDir::Files).size();
        // A fresh folder for the next run; the copies stay until the end, so no run pays
        // for the file system reusing what the one before removed.
        QDir().rename(dst, dst + QString::number(++run));
        QDir().mkpath(dst);
        state.ResumeTiming();
    }
    state.counters["copies"] = double(copies) / double(state.iterations());
    app->DelAllClsPtrs();
}

// The names alone: 8,000 reservations of "Resume.doc" in one folder.
void BM_SameNamedUniqueNames(benchmark::State& state)
{
    QTemporaryDir home;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString dir = home.filePath(QStringLiteral("run%1").arg(++run));
        QDir().mkpath(dir);
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(CUtls::GtUnqFlNme(dir + QStringLiteral("/Resume.doc")));
    }
}

}  // namespace

BENCHMARK(BM_SameNamedUniqueNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SameNamedFolderTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

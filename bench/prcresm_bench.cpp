// Records per second through the processing of one record: conversion, keyword search of ten
// terms, parsing and the row with its history look-up, on the resume fixtures, one thread,
// without the worker's pacing.
#include "core/AppObjs.h"
#include "BenchEnv.h"
#include "app/CTalentraApp.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CParserFactory.h"
#include "platform/Paths.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueRec.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void BM_PrcResmDta(benchmark::State& state)
{
    // The parser factory, store and settings are set up below before AllGrdStrGrbPrc, and the run
    // context is taken only afterwards, at ctx, so that every record shares it.
    const BenchEnv env;
    auto app = std::make_unique<CTalentraApp>();
    CBusLgc* bus = GtBusLgc();
    GtPrsrFctry()->Init();
    GtTlStrAccPtr()->ChkNCrtTlStrDb();
    GtTlStrAccPtr()->OpnTlStr();
    // The ten comma-separated keywords are the ten search terms that each record is scanned for.
    StChkFlTypArr({2, 4, 16, 32});
    StShwGrdBfrTrnsfr(1);
    StKwdStr(QStringLiteral("java, sql, project manager, nurse, sales, python, excel, teacher, driver, accounting"));
    GlblSt::RunKnd = 1;
    bus->AllGrdStrGrbPrc(1, 1);
    const CRunCtxPtr ctx = bus->GtRunCtx();

    const QDir fx(QStringLiteral(TL_FIXTURES_DIR "/resumes"));
    QStringList files;
    // Sorted by name so the order is the same on every run; the loop below takes the files
    // round-robin, so with 20 files iteration 21 reads the first again.
    for (const QString& f : fx.entryList({QStringLiteral("r*.*")}, QDir::Files, QDir::Name))
        files << fx.filePath(f);
    std::size_t i = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        CQueueRec rec;
        rec.StRunCtx(ctx);
        rec.StFld(CQueueRec::kFlPth, files[qsizetype(i++ % std::size_t(files.size()))]);
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        // A row counts only when processing and the grid insert both return 1, so rows can be
        // lower than the number of iterations.
        if (bus->PrcResmDta(rec) == 1 && bus->AdResDtaToGrd(rec) == 1) ++rows;
    }
    // One item per iteration, which turns the items rate into records per second.
    state.SetItemsProcessed(state.iterations());
    state.counters["rows"] = double(rows);
    // Called while app is still alive; app itself is destroyed when the function returns.
    app->DelAllClsPtrs();
}

}  // namespace

// A three-second minimum run time, so a single pass over the files does not decide the result.
BENCHMARK(BM_PrcResmDta)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

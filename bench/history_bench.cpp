// The store database under a grown history: one contact's look-up among 50,000 contacts (each
// grabbed record runs it), and "Don't save" restoring 2,000 removed rows of a 4,000-row saved
// set. The restore converts each row again; a stand-in converter hands back ready files, so
// the figure is the restore's own work.
#include "../tests/stores/TlStrFakes.h"
#include "BenchEnv.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/Paths.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"
#include "stores/CTlStrSchm.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kCntcts = 50000;
constexpr int kSetRws = 4000;
constexpr int kRmvd = 2000;
const QString kSet = QStringLiteral("Bench Set");

QString nme(int i) { return QStringLiteral("First%1 Last%2").arg(i).arg(i * 7 % 1000); }
QString eml(int i) { return QStringLiteral("person%1@example.com").arg(i); }

// One look-up per iteration: state.range(0) 0 the visited check of a new row
// (ChkRecAlrdyVstNUpd), 1 the never-show check (ChkRecNvrShw).
void BM_HistoryLookUp(benchmark::State& state)
{
    const BenchEnv env;
    CTlStrAcc st(env.dir());
    st.ChkNCrtTlStrDb();
    st.OpnTlStr();
    {
        CDbAcc& db = st.GtDbAcc();
        CDbTrn trn(db);
        for (int i = 0; i < kCntcts; ++i)
            db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail, vRecruitmentStatus, "
                                         "nVisited, nCommentsMailDbRowNo) VALUES (?, ?, 'Interview', 1, '-1')"),
                          {nme(i), eml(i)});
        trn.Cmt();
    }
    const bool vstd = state.range(0) == 0;
    int i = 0;
    int fnd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int k = (i++ * 7919) % kCntcts;
        QStringList row(64);
        const QStringList parts = nme(k).split(QLatin1Char(' '));
        row[10] = parts[0];
        row[11] = parts[1];
        row[12] = eml(k);
        QString cmnts, kwds, pth;
        state.ResumeTiming();
        if (vstd)
            fnd += st.ChkRecAlrdyVstNUpd(row, cmnts) == 1 ? 1 : 0;
        else
            fnd += st.ChkRecNvrShw(row[10], row[11], row[12], kwds, pth) == 1 ? 1 : 0;
    }
    state.counters["found"] = fnd;
    state.SetItemsProcessed(state.iterations());
}

// Each restored row "converts" into the same two small files.
class ReadyBus : public tlstrfake::FakeBus {
public:
    using FakeBus::FakeBus;
    int CnvResToTxt(const QString&, QString& cnv, QString& pln, int) override
    {
        cnv = dir + QStringLiteral("/ready.txt");
        pln = dir + QStringLiteral("/ready-plain.txt");
        return 1;
    }
};

void BM_RestoreRemovedRows(benchmark::State& state)
{
    const BenchEnv env;
    const QString dir = env.dir();
    for (const char* f : {"/ready.txt", "/ready-plain.txt"}) {
        QFile out(dir + QLatin1String(f));
        out.open(QIODevice::WriteOnly);
        out.write("java resume text\r\n");
    }
    StKwdStr(QStringLiteral("java, c++"));
    ReadyBus bus(dir);
    tlstrfake::FakeWnd wnd;
    CTlStrAcc st(dir);
    st.StBusSvc(&bus);
    st.StWndSvc(&wnd);
    st.ChkNCrtTlStrDb();
    for (int i = 1; i <= kSetRws; ++i) {
        QStringList r(bus.rws->GtClCnt());
        r[0] = QString::number(i);
        r[10] = QStringLiteral("First%1").arg(i);
        r[11] = QStringLiteral("Last%1").arg(i);
        r[12] = eml(i);
        r[36] = QStringLiteral("cv%1.doc").arg(i);
        r[37] = dir + QStringLiteral("/cv%1.doc").arg(i);
        bus.rws->AddRw(r);
    }
    if (st.SaveSearchResultsInDB(kSet, QStringLiteral("d"), QString(), nullptr) != 1) {
        state.SkipWithError("the set could not be saved");
        return;
    }
    std::int64_t back = 0;
    for (auto _ : state) {
        state.PauseTiming();
        st.LdSrchRes(kSet, nullptr);
        CGrdDbStr& rws = *bus.CurRws();
        // Every other row leaves the grid, as Delete, Reject and Never Show record it.
        for (int k = 0; k < kRmvd; ++k) {
            const int rw = k;  // rows move up as the ones before them go
            const int no = rws.GtClTxt(rw, 0).toInt();
            const QString pth = rws.GtClTxt(rw, 37);
            rws.DelRw(rw);
            st.StMdfdRecInfo(no, rw, pth, 1);
        }
        st.StSvdResMdfdFlg(1);
        state.ResumeTiming();
        st.ReLdSrchRes(kSet);
        state.PauseTiming();
        back += bus.CurRws()->GtRwCnt();
        st.StSvdResMdfdFlg(0);
        CGrddbFctry* f = GtGrdDbFctryPtr();
        while (f->GtGrdDbCnt() > 0) f->DelGrdDbTmpFls(0);
        bus.cur = nullptr;
        state.ResumeTiming();
    }
    state.counters["rows after"] = double(back) / double(state.iterations());
    DelLgPtr();
}

}  // namespace

BENCHMARK(BM_HistoryLookUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_RestoreRemovedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

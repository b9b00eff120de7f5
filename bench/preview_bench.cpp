// The preview's answer to a row change: from message 0xBD0 to the page loaded, for a two-page
// resume in Original View (a text file, and a Word file shown as its converted HTML, made once)
// and for a fixed page. The web engine runs offscreen.
#include "GuiBench.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/plugins/CParserFactory.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/Paths.h"
#include "platform/WinMsg.h"
#include "preview/CPrevwPg.h"
#include "preview/CTLPreviewView.h"
#include "processing/CBusLgc.h"
#include "res/MsgIds.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

// Gives the web engine and the settings a private home directory and counts, in lds, every
// loadFinished the preview page emits.
struct Env {
    QTemporaryDir home;
    std::unique_ptr<CBusLgc> bus;
    std::unique_ptr<CTLPreviewView> vw;
    int lds = 0;

    Env()
    {
        // Set before the preview view and its web engine are created further down; the two XDG
        // variables point the data and configuration folders at the temporary home.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        Paths::setProgramDir(QStringLiteral(TL_PROGRAM_DIR));
        QDir().mkpath(GtUtls()->GtWrkDir());
        GtPrsrFctry()->Init();
        bus = std::make_unique<CBusLgc>();
        vw = std::make_unique<CTLPreviewView>();
        vw->StBusLgc(bus.get());
        vw->resize(800, 600);
        vw->show();
        // Counts each finished load, whether it succeeded or not; show waits on this counter.
        QObject::connect(vw->GtPg(), &QWebEnginePage::loadFinished, [this](bool) { ++lds; });
        CGrdDb* db = GtGrdDbFctryPtr()->CrtGrdDB(QString(), 0);
        // Adds two grid rows in this order: row 0 gets a copy named resume.txt (".doc.txt"
        // replaced by ".txt"), and row 1 gets resume.doc, whose name has no ".doc.txt" and stays
        // unchanged.
        for (const char* f : {"convert/resume.doc.txt", "convert/resume.doc"}) {
            const QString src = QStringLiteral(TL_FIXTURES_DIR "/") + QLatin1String(f);
            const QString dst = home.filePath(QFileInfo(src).fileName().replace(QLatin1String(".doc.txt"), QLatin1String(".txt")));
            QFile::copy(src, dst);
            CMlMsg m;
            m.StBdy(QStringLiteral("text"));
            // Every column starts as "0"; columns 37 and 61 receive the copied path and the id
            // that AddMsg returns.
            QStringList row(db->GtGrdDbStr()->GtClCnt(), QStringLiteral("0"));
            row[37] = dst;
            row[61] = QString::number(db->GtMlDbStr()->AddMsg(m, 0));
            db->GtGrdDbStr()->AddRw(row);
        }
        StLstSvdVw(3);
    }
    // ms from the message to the page loaded.
    bool show(unsigned msg, int row)
    {
        // Snapshots the load count before posting, then pumps events in slices of up to 5 ms until
        // any new load finishes, returning false after 10 s without one.
        const int n = lds;
        PostMsg(vw.get(), msg, 0, row);
        QElapsedTimer t;
        t.start();
        while (lds == n) {
            if (t.elapsed() > 10000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
};

// Made by the first benchmark, deleted before the application.
std::unique_ptr<Env>& shrdEnv()
{
    static std::unique_ptr<Env> e;
    return e;
}

Env& env()
{
    // Built lazily on the first benchmark, so every later benchmark reuses the same view, page and
    // rows.
    if (!shrdEnv()) shrdEnv() = std::make_unique<Env>();
    return *shrdEnv();
}

void showRow(benchmark::State& state, unsigned msg, int row)
{
    Env& e = env();
    // One untimed show before the loop, so the first load does not land in the measurement and a
    // page that never loads skips the benchmark at once.
    if (!e.show(msg, row)) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state)
        if (!e.show(msg, row)) state.SkipWithError("the page did not load");
}

}  // namespace

void guibench::DropShared() { shrdEnv().reset(); }

// Real time, since the wait spends its time pumping the event loop rather than computing on this
// thread; rows 0 and 1 are the text and Word rows made in Env.
BENCHMARK_CAPTURE(showRow, original_view_txt, MsgIds::WM_TL_SHWRES, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(showRow, original_view_doc, MsgIds::WM_TL_SHWRES, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The fixed page is posted with row 0.
BENCHMARK_CAPTURE(showRow, blank_page, MsgIds::WM_TL_BLNKPG, 0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Converter throughput on the word-processor fixtures: MB of input per second on one core,
// and the time for one typical two-page resume.
#include "VeZudidedir/VeZudidedir.h"
#include "platform/DynLib.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Conv {
    DynLib lib;
    VzdCnvrtFn cnvrt = nullptr;
    // Output on a memory file system where there is one: the figure is the converter's,
    // not the disk's.
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/convert_bench-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/convert_bench-XXXXXX")};

    Conv()
    {
        Paths::setProgramDir(QStringLiteral(TL_PROGRAM_DIR));
        if (lib.load(QStringLiteral("VeZudidedir.dll"))) {
            lib.functionAt<VzdInitFn>(1)();
            cnvrt = lib.functionAt<VzdCnvrtFn>(3);
        }
    }
};

Conv& conv()
{
    static Conv c;
    return c;
}

void convertFixture(benchmark::State& state, const char* ext, const char* outExt)
{
    Conv& c = conv();
    if (!c.cnvrt) {
        state.SkipWithError("VeZudidedir.so not found in the program folder");
        return;
    }
    const QByteArray src = QFile::encodeName(QStringLiteral(TL_FIXTURES_DIR "/convert/resume.%1").arg(ext));
    const QByteArray dst = QFile::encodeName(c.dir.filePath(QStringLiteral("Tempconvert.%1").arg(outExt)));
    const qint64 size = QFileInfo(QString::fromLocal8Bit(src)).size();
    for (auto _ : state) {
        if (c.cnvrt(src.constData(), dst.constData(), 0) != 1) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK_CAPTURE(convertFixture, doc_to_txt, "doc", "txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(convertFixture, rtf_to_txt, "rtf", "txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(convertFixture, html_to_txt, "html", "txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(convertFixture, pdf_to_txt, "pdf", "txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(convertFixture, doc_to_rtf, "doc", "rtf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(convertFixture, html_to_html, "html", "html")->Unit(benchmark::kMicrosecond);
// The preview's Original View of a two-page Word file.
BENCHMARK_CAPTURE(convertFixture, doc_to_html, "doc", "html")->Unit(benchmark::kMicrosecond);

// The sample mail driver's reader on the e-mails that used to hang it or run it out of
// memory: 4,000 attachments of one name, a 32 MB e-mail of short lines, and one message
// picked by its Message-ID from a 300 MB Maildir. Each iteration does what the driver does
// for a grab: list, read, parse, save the attachments. peak_MB is the growth of the
// process's peak resident memory over what it held before the iteration; process_peak_MB
// the peak of the whole process during the last iteration, the program's libraries and the
// benchmark's own copy of its input included (run one benchmark per process, with a filter).
#include "MailFolder.h"
#include "MimeMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Resident memory figures of this process in kB ("VmRSS", "VmHWM").
long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size() + 1));
    return 0;
}

// Starts a peak measurement: the kernel's peak resident figure is reset to the present one.
long peakStart()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS");
}

double peakMb(long startKb) { return double(statusKb("VmHWM") - startKb) / 1024.0; }

// What the driver does with one message once it is listed.
int grab(const MailFolder::Loc& loc, const QString& saveDir)
{
    const QByteArray raw = MailFolder::read(loc);
    const MimeMessage m = MimeMessage::parse(raw);
    const MailFolder::Saved s = MailFolder::save(saveDir, m.attachments, [] { return false; });
    return int(s.paths.size()) + int(m.body.size() > 0);
}

QByteArray headerOf(int i, const char* type)
{
    return "From: Candidate " + QByteArray::number(i) + " <c" + QByteArray::number(i) +
           "@example.com>\r\nSubject: Resume\r\nMessage-ID: <m" + QByteArray::number(i) +
           "@example.com>\r\nMIME-Version: 1.0\r\nContent-Type: " + type + "\r\n\r\n";
}

void BM_SameNamedAttachments4000(benchmark::State& state)
{
    QTemporaryDir dir;
    QByteArray raw = headerOf(1, "multipart/mixed; boundary=\"b\"") + "--b\r\nContent-Type: text/plain\r\n\r\nSee attached.\r\n";
    for (int i = 0; i < 4000; ++i)
        raw += "--b\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"cv.pdf\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQK\r\n";
    raw += "--b--\r\n";
    const QString file = dir.filePath(QStringLiteral("msg.eml"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(raw) != raw.size()) state.SkipWithError("cannot write the message");
    f.close();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.filePath(QStringLiteral("att"))).removeRecursively();
        state.ResumeTiming();
        n = grab({file, 0, -1, false}, dir.filePath(QStringLiteral("att")));
    }
    state.counters["files"] = n;
    state.counters["message_KB"] = double(raw.size()) / 1024.0;
}
BENCHMARK(BM_SameNamedAttachments4000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargeMailOfShortLines32MB(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.eml"));
    {
        // A body of 16 MB and a text attachment of 16 MB, all in lines of a few bytes.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the message");
        f.write(headerOf(2, "multipart/mixed; boundary=\"b\"") + "--b\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n");
        QByteArray block;
        for (int i = 0; i < 100000; ++i) block += "ln " + QByteArray::number(i % 1000) + "\r\n";
        for (qint64 n = 0; n < 16 << 20; n += block.size()) f.write(block);
        f.write("--b\r\nContent-Type: text/plain; name=\"notes.txt\"\r\nContent-Disposition: attachment; filename=\"notes.txt\"\r\n\r\n");
        for (qint64 n = 0; n < 16 << 20; n += block.size()) f.write(block);
        f.write("--b--\r\n");
    }
    const double size = double(QFileInfo(file).size());
    double peak = 0;
    for (auto _ : state) {
        const long start = peakStart();
        benchmark::DoNotOptimize(grab({file, 0, -1, false}, dir.filePath(QStringLiteral("att"))));
        peak = std::max(peak, peakMb(start));
    }
    state.counters["message_MB"] = size / (1 << 20);
    state.counters["peak_MB"] = peak;
    state.counters["process_peak_MB"] = double(statusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_LargeMailOfShortLines32MB)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OneMessageOfA300MBMaildir(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString md = dir.filePath(QStringLiteral("Maildir"));
    QDir().mkpath(md + QStringLiteral("/cur"));
    QDir().mkpath(md + QStringLiteral("/new"));
    // 300 CR LF messages of 1 MB each, a base64 resume in every one.
    QByteArray b64;
    const QByteArray line = QByteArray(57, 'r').toBase64() + "\r\n";
    while (b64.size() < (1 << 20)) b64 += line;
    for (int i = 0; i < 300; ++i) {
        QFile f(md + QStringLiteral("/cur/17000%1.M%1P1.host:2,S").arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the Maildir");
        f.write(headerOf(i, "multipart/mixed; boundary=\"b\"") + "--b\r\nContent-Type: text/plain\r\n\r\nHello\r\n--b\r\n"
                "Content-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"cv.pdf\"\r\n"
                "Content-Transfer-Encoding: base64\r\n\r\n" + b64 + "--b--\r\n");
    }
    const QSet<QString> sel{QStringLiteral("m150@example.com")};
    double peak = 0;
    int found = 0;
    for (auto _ : state) {
        const long start = peakStart();
        const QList<MailFolder::Loc> locs = MailFolder::list(md, &sel);
        for (const MailFolder::Loc& l : locs) benchmark::DoNotOptimize(grab(l, dir.filePath(QStringLiteral("att"))));
        found = int(locs.size());
        peak = std::max(peak, peakMb(start));
    }
    state.counters["selected"] = found;
    state.counters["peak_MB"] = peak;
    state.counters["process_peak_MB"] = double(statusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_OneMessageOfA300MBMaildir)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

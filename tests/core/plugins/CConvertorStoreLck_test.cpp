// Test labels: threads
// The companion path and the conversion as one step: the library keeps one companion path for
// whichever conversion comes next, so two threads converting at once (the worker's HTML
// record, the preview's Original View) must each convert with their own.
#include "core/plugins/CConvertorStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {
// The library's single setting and what each conversion saw of it (touched only by calls the
// store makes, so only under its lock).
std::string g_cmpn;
std::vector<std::pair<std::string, std::string>> g_seen;

int fCnvrt(const char*, const char* t, int)
{
    // A conversion takes a while: long enough for another thread to set the path meanwhile.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    g_seen.emplace_back(t, g_cmpn);
    g_cmpn.clear();
    return 1;
}
int fStTmpPth(const char* p, int mode)
{
    if (mode != CConvertorStore::kPlnCmpnMd) return -1;
    g_cmpn = p ? p : "";
    return 1;
}
}  // namespace

TEST(CConvertorStoreLck, EachConversionKeepsItsOwnCompanionPath)
{
    CConvertorDll::Tbl t;
    t.cnvrt = fCnvrt;
    t.stTmpPth = fStTmpPth;
    CConvertorStore s(t);
    constexpr int kN = 200;
    auto run = [&](const char* who, bool cmpn) {
        for (int i = 0; i < kN; ++i) {
            const QString trgt = QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i);
            EXPECT_EQ(s.CnvrtWthTmpPth(QStringLiteral("src"), trgt, cmpn ? trgt + QStringLiteral(".pln") : QString(),
                                       CConvertorStore::kPlnCmpnMd),
                      1);
        }
    };
    std::thread wrkr(run, "worker", true);
    std::thread prvw(run, "preview", false);
    wrkr.join();
    prvw.join();
    ASSERT_EQ(g_seen.size(), std::size_t(2 * kN));
    for (const auto& [trgt, cmpn] : g_seen) {
        SCOPED_TRACE(trgt);
        // The worker's HTML record has its plain text; the preview's conversion takes none.
        EXPECT_EQ(cmpn, trgt.rfind("worker", 0) == 0 ? trgt + ".pln" : std::string());
    }
}

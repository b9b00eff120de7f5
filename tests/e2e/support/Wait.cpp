#include "Wait.h"

#include <algorithm>
#include <fstream>
#include <thread>

namespace e2e {

namespace {

#ifdef TL_E2E_SANITIZED
constexpr double kSanitizerFactor = 4;
#else
constexpr double kSanitizerFactor = 1;
#endif

// Runnable processes per processor over the last minute, at least 1.
double loadFactor()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    const double cpus = std::max(1u, std::thread::hardware_concurrency());
    return std::max(1.0, load / cpus);
}

}  // namespace

milliseconds scaled(milliseconds plain)
{
    return std::chrono::duration_cast<milliseconds>(plain * kSanitizerFactor * loadFactor());
}

testing::AssertionResult waitUntil(const std::function<bool()>& cond, milliseconds timeout, const std::string& what)
{
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + timeout;
    for (;;) {
        if (cond()) return testing::AssertionSuccess();
        if (clock::now() >= end) break;
        std::this_thread::sleep_for(milliseconds(20));
    }
    // One last look: the condition may have come true while the clock ran out.
    if (cond()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "timed out after " << timeout.count() << " ms waiting for " << what;
}

}  // namespace e2e

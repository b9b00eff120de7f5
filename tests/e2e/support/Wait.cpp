#include "Wait.h"

#include <thread>

namespace e2e {

milliseconds scaled(milliseconds plain)
{
#ifdef TL_E2E_SANITIZED
    return plain * 4;
#else
    return plain;
#endif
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

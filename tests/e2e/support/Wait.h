#pragma once
// Polled waits: every wait of the end-to-end tests asks its condition again and again until
// it holds or the time is up, so a scenario is as fast as the program and never sleeps blind.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace e2e {

using std::chrono::milliseconds;

// Time limits are written for a plain build; sanitized builds start and stop several times
// slower, so every limit that is not itself the point of a check is scaled.
milliseconds scaled(milliseconds plain);

// Success as soon as cond() holds; failure naming `what` and the time waited otherwise.
testing::AssertionResult waitUntil(const std::function<bool()>& cond, milliseconds timeout, const std::string& what);

}  // namespace e2e

#pragma once
// Polled waits: every wait of the end-to-end tests asks its condition again and again until
// it holds or the time is up, so a scenario is as fast as the program and never sleeps blind.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace e2e {

using std::chrono::milliseconds;

// Time limits are written for a plain build on an idle machine. Sanitized builds start and
// stop several times slower, and on a machine busier than its processors can serve (a
// parallel test run, other builds) every process gets its share of time only: limits are
// stretched by both, so that they measure the program and not the machine.
milliseconds scaled(milliseconds plain);

// Success as soon as cond() holds; failure naming `what` and the time waited otherwise.
testing::AssertionResult waitUntil(const std::function<bool()>& cond, milliseconds timeout, const std::string& what);

}  // namespace e2e

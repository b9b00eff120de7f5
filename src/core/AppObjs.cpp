/*
 * Keeps the shared utility object under a mutex; GtUtls makes it on first request and DelUtls
 * deletes it.
 */
#include "AppObjs.h"

#include "CUtls.h"

#include <memory>
#include <mutex>

namespace {
std::mutex gUtlsMutex;
std::unique_ptr<CUtls> gUtls;
}  // namespace

CUtls* GtUtls()
{
    std::lock_guard lock(gUtlsMutex);
    if (!gUtls) gUtls = std::make_unique<CUtls>();
    return gUtls.get();
}

void DelUtls()
{
    std::lock_guard lock(gUtlsMutex);
    gUtls.reset();
}

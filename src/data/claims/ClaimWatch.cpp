/*
 * Keeps one listener for the whole process behind a mutex, and an atomic count of the living
 * ActUnderWay objects, so nested or overlapping acts count as under way until the last one ends.
 */
#include "data/claims/ClaimWatch.h"

#include <atomic>
#include <mutex>

namespace data::claims {

namespace {

std::mutex gListenerMutex;
std::function<void()> gListener;
std::atomic<int> gActsUnderWay{0};

} // namespace

void SetClaimsChangedListener(std::function<void()> listener)
{
    const std::lock_guard<std::mutex> lock(gListenerMutex);
    gListener = std::move(listener);
}

void TellClaimsChanged()
{
    // Copied under the lock but called after it is released, so a listener may itself call
    // SetClaimsChangedListener without deadlocking.
    std::function<void()> listener;
    {
        const std::lock_guard<std::mutex> lock(gListenerMutex);
        listener = gListener;
    }
    if (listener) listener();
}

ActUnderWay::ActUnderWay() { ++gActsUnderWay; }

ActUnderWay::~ActUnderWay() { --gActsUnderWay; }

bool ActsUnderWay() { return gActsUnderWay.load() > 0; }

} // namespace data::claims

#include "busywatch.h"

#include <algorithm>
#include <utility>

namespace plat {

namespace {

// How often the watch looks: the wait cursor comes at most this much after
// the delay.
constexpr std::chrono::milliseconds kLookEvery{50};

} // namespace

BusyWatch::BusyWatch(PlatDisplay& display, std::chrono::milliseconds delay) : display_(display), delay_(delay)
{
    thread_ = std::thread([this] { run(); });
}

BusyWatch::~BusyWatch()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
}

bool BusyWatch::stamp(bool waiting)
{
    std::lock_guard lock(mutex_);
    last_ = Clock::now();
    waiting_ = waiting;
    return std::exchange(shown_, false);
}

void BusyWatch::run()
{
    std::unique_lock lock(mutex_);
    const auto look = std::min<std::chrono::milliseconds>(kLookEvery, delay_);
    while (!stop_.wait_for(lock, look, [this] { return stopping_; })) {
        // Shown under the lock, so a stamp that comes meanwhile finds it
        // shown and has the program's cursor put back.
        if (!waiting_ && !shown_ && Clock::now() - last_ >= delay_) {
            display_.showBusy();
            shown_ = true;
        }
    }
}

} // namespace plat

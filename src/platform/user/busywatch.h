// The wait cursor of a step that takes no input for a while. The program's
// thread stamps each time it takes input or starts to wait for it; a thread
// of the watch's own sees a stamp grown old outside a wait and has the
// display show the wait cursor, which the next stamp takes away again. The
// display's own calls stay on the program's thread: the watch's thread only
// calls the display's showBusy.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "plat/display.h"

namespace plat {

class BusyWatch {
public:
    BusyWatch(PlatDisplay& display, std::chrono::milliseconds delay);
    ~BusyWatch();
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

    // The program took input, or ends a wait for it (waiting false), or
    // starts one (true). True when the wait cursor was shown: the caller
    // shows its own cursor again.
    bool stamp(bool waiting);

private:
    using Clock = std::chrono::steady_clock;
    void run();

    PlatDisplay& display_;
    const std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool waiting_ = false;
    bool shown_ = false;
    Clock::time_point last_ = Clock::now();
    std::thread thread_;
};

} // namespace plat

// Store memory made ready on a thread of its own while a large store is
// filled at once: the system backs each arena (finds and zeroes its pages)
// beside the filling instead of in its way.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class ArenasAhead {
public:
    // make runs on the thread and touches nothing but the memory it asks
    // the system for: null when the system refuses. unmake gives back an
    // arena made and never taken.
    using Make = uint8_t* (*)();
    using Unmake = void (*)(uint8_t*);
    using Back = void (*)(uint8_t*);

    // At most `ahead` arenas wait ready at a time, and `total` are made;
    // before them back(first) backs an arena already taken (none: null),
    // which the taker may fill meanwhile.
    ArenasAhead(Make make, Unmake unmake, size_t total, size_t ahead, uint8_t* first = nullptr, Back back = nullptr);
    // Waits for the arena being made, and gives back those not taken.
    ~ArenasAhead();
    ArenasAhead(const ArenasAhead&) = delete;
    ArenasAhead& operator=(const ArenasAhead&) = delete;

    // A ready arena, oldest first; null when none is ready (the caller
    // makes its own rather than wait).
    uint8_t* take();

private:
    void run();

    const Make make_;
    const Unmake unmake_;
    const size_t total_;
    const size_t ahead_;
    uint8_t* const first_;
    const Back back_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::deque<uint8_t*> ready_;
    bool stop_ = false;
    std::thread thread_;
};

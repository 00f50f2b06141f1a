// Store memory made ready on a thread of its own while a large store is
// filled at once: the system backs each arena (finds and zeroes its pages)
// beside the filling instead of in its way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class ArenasAhead {
public:
    // make runs on the thread and touches nothing but the memory it asks
    // the system for: a fresh arena of `bytes`, not backed yet, or null when
    // the system refuses. back backs a stretch of an arena; the pages
    // already backed (touched by the taker meanwhile) stay as they are.
    // unmake gives back an arena made and never taken.
    using Make = uint8_t* (*)();
    using Unmake = void (*)(uint8_t*);
    using Back = void (*)(uint8_t* from, size_t bytes);

    // At most `ahead` arenas wait ready at a time, and `total` are made;
    // before them the thread backs `first`, an arena already taken (none:
    // null), which the taker may fill meanwhile.
    ArenasAhead(Make make, Unmake unmake, Back back, size_t bytes, size_t total, size_t ahead,
                uint8_t* first = nullptr);
    // Stops the backing within a stretch, and gives back the arenas not taken.
    ~ArenasAhead();
    ArenasAhead(const ArenasAhead&) = delete;
    ArenasAhead& operator=(const ArenasAhead&) = delete;

    // The next arena, oldest first. An arena is ready as soon as it is
    // made, and is backed while the taker fills it, so that the taker waits
    // for no backing; when none is ready the taker waits for the next one
    // rather than make and back its own. Null once the thread makes no
    // more (all made, or the system refused).
    uint8_t* take();

    // Backed at a time: the stop waits for one stretch at most.
    static constexpr size_t STRETCH = size_t{1} << 20;

private:
    void run();
    // False when stopped on the way.
    bool backWhole(uint8_t* arena);

    const Make make_;
    const Unmake unmake_;
    const Back back_;
    const size_t bytes_;
    const size_t total_;
    const size_t ahead_;
    uint8_t* const first_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<uint8_t*> ready_;
    bool done_ = false; // no more arenas come
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

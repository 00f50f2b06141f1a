/*
 * Makes arenas on a worker thread and hands them over through a queue guarded by one mutex. Each
 * arena is queued before its pages are backed, so taker and worker can be busy in it at the same
 * time. One condition variable serves both sides: the worker waits on it for room in the queue,
 * the taker for an arena or the end. The destructor stops and joins the worker before it gives
 * back what is still queued.
 */
#include "arenasahead.h"

#include <algorithm>

ArenasAhead::ArenasAhead(Make make, Unmake unmake, Back back, size_t bytes, size_t total, size_t ahead, uint8_t* first)
    : make_(make), unmake_(unmake), back_(back), bytes_(bytes), total_(total), ahead_(ahead), first_(first),
      thread_([this] { run(); })
{
}

ArenasAhead::~ArenasAhead()
{
    {
        // The mutex is held although the flag is atomic: set between the worker's test and its
        // sleep, the flag and its notify would be missed, and join would hang.
        std::lock_guard lock(mutex_);
        stop_.store(true);
    }
    changed_.notify_all();
    thread_.join();
    for (uint8_t* arena : ready_)
        unmake_(arena);
}

uint8_t* ArenasAhead::take()
{
    uint8_t* arena = nullptr;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !ready_.empty() || done_; });
        if (ready_.empty())
            return nullptr;
        arena = ready_.front();
        ready_.pop_front();
    }
    changed_.notify_all();
    return arena;
}

bool ArenasAhead::backWhole(uint8_t* arena)
{
    for (size_t at = 0; at < bytes_; at += STRETCH) {
        if (stop_.load())
            return false;
        back_(arena + at, std::min(STRETCH, bytes_ - at));
    }
    return true;
}

void ArenasAhead::run()
{
    if (first_ == nullptr || backWhole(first_)) {
        std::unique_lock lock(mutex_);
        for (size_t made = 0; made < total_;) {
            changed_.wait(lock, [this] { return stop_.load() || ready_.size() < ahead_; });
            if (stop_.load())
                break;
            lock.unlock();
            uint8_t* arena = make_();
            lock.lock();
            // Refused: the taker makes its own, and meets the refusal itself.
            if (arena == nullptr)
                break;
            ready_.push_back(arena);
            ++made;
            // Ready before it is backed: the taker may start on it at once.
            lock.unlock();
            changed_.notify_all();
            const bool backed = backWhole(arena);
            lock.lock();
            if (!backed)
                break;
        }
    }
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
}

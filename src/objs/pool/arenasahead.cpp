#include "arenasahead.h"

ArenasAhead::ArenasAhead(Make make, Unmake unmake, size_t total, size_t ahead, uint8_t* first, Back back)
    : make_(make), unmake_(unmake), total_(total), ahead_(ahead), first_(first), back_(back), thread_([this] { run(); })
{
}

ArenasAhead::~ArenasAhead()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    room_.notify_one();
    thread_.join();
    for (uint8_t* arena : ready_)
        unmake_(arena);
}

uint8_t* ArenasAhead::take()
{
    uint8_t* arena = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (ready_.empty())
            return nullptr;
        arena = ready_.front();
        ready_.pop_front();
    }
    room_.notify_one();
    return arena;
}

void ArenasAhead::run()
{
    if (first_ != nullptr && back_ != nullptr)
        back_(first_);
    std::unique_lock lock(mutex_);
    for (size_t made = 0; made < total_;) {
        room_.wait(lock, [this] { return stop_ || ready_.size() < ahead_; });
        if (stop_)
            return;
        lock.unlock();
        uint8_t* arena = make_();
        lock.lock();
        // Refused: the caller makes its own, and meets the refusal itself.
        if (arena == nullptr)
            return;
        ready_.push_back(arena);
        ++made;
    }
}

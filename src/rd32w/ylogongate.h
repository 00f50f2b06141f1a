// Wrong passwords in a row per user id, and how long a server holds the
// answer to the next wrong one: not at all for the first five, then one
// second, doubling up to half a minute. The wrong answers of one id take
// their turns across all connections, each the wait of its count after the
// one before. An attempt whose turn would lie further off than the longest
// wait is refused at once, its password unchecked: a guesser on many
// connections gets no more checks than one in turn. Any other attempt has
// its password checked first: a right one is answered at once and forgets
// the id. Shared by the connections that a server serves at once, so
// guarded; the caller gives the time, milliseconds of one clock.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

class t_ylogongate {
public:
    static constexpr uint32_t freeFailures = 5;
    static constexpr uint32_t firstDelayMs = 1000;
    static constexpr uint32_t longestDelayMs = 30000;
    // Ids counted at most; a guesser naming ever new ids makes the ones
    // seen longest ago forgotten, not the server's memory grow.
    static constexpr size_t maxIds = 4096;

    // Whether an attempt for the id at this time is refused unchecked.
    bool refusesNow(const std::string& userId, uint64_t nowMs) const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto found = index_.find(folded(userId));
        return found != index_.end() && turnOf(*found->second, nowMs) - nowMs > longestDelayMs;
    }
    // A wrong password for the id at this time: counted, and how long its
    // answer waits for its turn.
    uint32_t failed(const std::string& userId, uint64_t nowMs)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        Entry& entry = seen(folded(userId));
        const uint64_t turn = std::min<uint64_t>(turnOf(entry, nowMs), nowMs + longestDelayMs);
        if (entry.failures < UINT32_MAX)
            ++entry.failures;
        if (turn == nowMs)
            return 0;
        entry.lastTurnMs = turn;
        return static_cast<uint32_t>(turn - nowMs);
    }
    void succeeded(const std::string& userId)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto found = index_.find(folded(userId));
        if (found == index_.end())
            return;
        order_.erase(found->second);
        index_.erase(found);
    }
    // The wrong passwords counted for the id.
    uint32_t failures(const std::string& userId) const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto found = index_.find(folded(userId));
        return found == index_.end() ? 0 : found->second->failures;
    }

private:
    struct Entry {
        std::string id;
        uint32_t failures = 0;
        uint64_t lastTurnMs = 0;
    };

    // When the id's next wrong answer would go out.
    static uint64_t turnOf(const Entry& entry, uint64_t nowMs)
    {
        if (entry.failures < freeFailures)
            return nowMs;
        const uint32_t doublings = std::min<uint32_t>(entry.failures - freeFailures, 15);
        const uint32_t delay = std::min<uint32_t>(firstDelayMs << doublings, longestDelayMs);
        return std::max(nowMs, entry.lastTurnMs) + delay;
    }

    // The id's entry, moved to the front as the one seen last; the one seen
    // longest ago goes when the ids are full.
    Entry& seen(const std::string& id)
    {
        const auto found = index_.find(id);
        if (found != index_.end()) {
            order_.splice(order_.begin(), order_, found->second);
            return order_.front();
        }
        if (index_.size() >= maxIds) {
            index_.erase(order_.back().id);
            order_.pop_back();
        }
        order_.push_front(Entry{id});
        index_[id] = order_.begin();
        return order_.front();
    }

    // User ids compare ignoring case.
    static std::string folded(std::string id)
    {
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return id;
    }

    mutable std::mutex lock_;
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

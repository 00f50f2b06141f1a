// Wrong passwords in a row per user id, and how long a server waits before
// it answers such an id again: not at all for the first five, then one
// second, doubling up to half a minute; a good logon forgets the id. Shared
// by the connections that a server serves at once, so guarded.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class t_ylogongate {
public:
    static constexpr uint32_t freeFailures = 5;
    static constexpr uint32_t firstDelayMs = 1000;
    static constexpr uint32_t longestDelayMs = 30000;
    // Ids counted at most; a guesser naming ever new ids makes the oldest
    // ones forgotten, not the server's memory grow.
    static constexpr size_t maxIds = 4096;

    // The wait before this id's next answer, milliseconds.
    uint32_t delayMs(const std::string& userId) const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto found = failures_.find(folded(userId));
        if (found == failures_.end() || found->second < freeFailures)
            return 0;
        const uint32_t doublings = std::min<uint32_t>(found->second - freeFailures, 15);
        return std::min<uint32_t>(firstDelayMs << doublings, longestDelayMs);
    }
    void failed(const std::string& userId)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::string id = folded(userId);
        if (failures_.size() >= maxIds && failures_.find(id) == failures_.end())
            failures_.erase(failures_.begin());
        uint32_t& n = failures_[id];
        if (n < UINT32_MAX)
            ++n;
    }
    void succeeded(const std::string& userId)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        failures_.erase(folded(userId));
    }

private:
    // User ids compare ignoring case.
    static std::string folded(std::string id)
    {
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return id;
    }

    mutable std::mutex lock_;
    std::map<std::string, uint32_t> failures_;
};

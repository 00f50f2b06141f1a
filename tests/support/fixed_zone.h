// A time zone of the test's choosing (a POSIX TZ text) and the virtual clock
// for one test; the previous zone and the real clock come back afterwards.
#pragma once

#include <string>

namespace kwbtest {

class FixedZone {
public:
    explicit FixedZone(const char* tz);
    ~FixedZone();
    FixedZone(const FixedZone&) = delete;
    FixedZone& operator=(const FixedZone&) = delete;

    // Switches to another zone while the test runs.
    static void set(const char* tz);

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

} // namespace kwbtest

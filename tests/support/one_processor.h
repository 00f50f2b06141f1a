// The test's thread bound to one processor of those it may run on, as a
// process on a machine of one processor is, until the binding ends; the
// threads it starts meanwhile inherit it.
#pragma once

#include <sched.h>

namespace kwbtest {

class OneProcessor {
public:
    OneProcessor();
    ~OneProcessor();
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    // False when the set could not be read or bound.
    bool bound() const { return bound_; }

private:
    cpu_set_t before_{};
    bool bound_ = false;
};

} // namespace kwbtest

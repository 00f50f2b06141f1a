/*
 * Makes one chosen file call fail on purpose. plat_failFileCall arms a kind of call with a
 * position and an error, and fileCallFails counts each call and reports the failure once. One
 * mutex guards all counts and settings.
 */
#include "plat/fault.h"

#include <array>
#include <mutex>

#include "kernel_internal.h"

namespace {

constexpr size_t kKinds = static_cast<size_t>(PlatFileCall::Delete) + 1;

struct Fault {
    uint32_t count = 0;
    uint32_t failAt = 0; // 0: none
    DWORD error = 0;
};

struct Faults {
    std::mutex lock;
    std::array<Fault, kKinds> kinds;
};

Faults& faults()
{
    static Faults f;
    return f;
}

} // namespace

void plat_failFileCall(PlatFileCall kind, uint32_t n, DWORD error)
{
    Faults& f = faults();
    std::lock_guard<std::mutex> guard(f.lock);
    // All kinds start counting again, but failures armed for other kinds stay armed.
    for (Fault& k : f.kinds)
        k.count = 0;
    Fault& k = f.kinds[static_cast<size_t>(kind)];
    k.failAt = n;
    k.error = error;
}

uint32_t plat_fileCallCount(PlatFileCall kind)
{
    Faults& f = faults();
    std::lock_guard<std::mutex> guard(f.lock);
    return f.kinds[static_cast<size_t>(kind)].count;
}

namespace plat {

bool fileCallFails(PlatFileCall kind)
{
    Faults& f = faults();
    std::lock_guard<std::mutex> guard(f.lock);
    Fault& k = f.kinds[static_cast<size_t>(kind)];
    ++k.count;
    // With failAt = 3, two calls pass and the third fails and disarms.
    if (k.failAt == 0 || k.count != k.failAt)
        return false;
    k.failAt = 0;
    SetLastError(k.error);
    return true;
}

} // namespace plat

#include "plat/fault.h"

#include <signal.h>

#include <array>
#include <mutex>

#include "kernel_internal.h"

namespace {

struct Fault {
    uint32_t count = 0;
    uint32_t failAt = 0; // 0: none
    DWORD error = 0;
    bool kill = false;
};

constexpr size_t kMaxKinds = 11;
static_assert(static_cast<size_t>(PlatFileCall::Folder) < kMaxKinds);
static_assert(static_cast<size_t>(PlatPrintCall::CreateDC) < kMaxKinds);

// The faults of one family of calls, by kind.
template <class Kind> class Faults {
public:
    void fail(Kind kind, uint32_t n, DWORD error, bool kill = false)
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (Fault& k : kinds_)
            k.count = 0;
        Fault& k = kinds_[static_cast<size_t>(kind)];
        k.failAt = n;
        k.error = error;
        k.kill = kill;
    }
    uint32_t count(Kind kind)
    {
        std::lock_guard<std::mutex> guard(lock_);
        return kinds_[static_cast<size_t>(kind)].count;
    }
    bool fails(Kind kind)
    {
        std::lock_guard<std::mutex> guard(lock_);
        Fault& k = kinds_[static_cast<size_t>(kind)];
        ++k.count;
        if (k.failAt == 0 || k.count != k.failAt)
            return false;
        k.failAt = 0;
        if (k.kill)
            ::raise(SIGKILL);
        SetLastError(k.error);
        return true;
    }

private:
    std::mutex lock_;
    std::array<Fault, kMaxKinds> kinds_;
};

Faults<PlatFileCall>& fileFaults()
{
    static Faults<PlatFileCall> f;
    return f;
}

Faults<PlatPrintCall>& printFaults()
{
    static Faults<PlatPrintCall> f;
    return f;
}

} // namespace

void plat_failFileCall(PlatFileCall kind, uint32_t n, DWORD error)
{
    fileFaults().fail(kind, n, error);
}

uint32_t plat_fileCallCount(PlatFileCall kind)
{
    return fileFaults().count(kind);
}

void plat_killAtFileCall(PlatFileCall kind, uint32_t n)
{
    fileFaults().fail(kind, n, 0, true);
}

void plat_failPrintCall(PlatPrintCall kind, uint32_t n, DWORD error)
{
    printFaults().fail(kind, n, error);
}

uint32_t plat_printCallCount(PlatPrintCall kind)
{
    return printFaults().count(kind);
}

namespace plat {

bool fileCallFails(PlatFileCall kind)
{
    return fileFaults().fails(kind);
}

bool printCallFails(PlatPrintCall kind)
{
    return printFaults().fails(kind);
}

} // namespace plat

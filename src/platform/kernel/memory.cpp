#include "plat/memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace {

// The kernel copies from the caller's memory when a pipe is written, and
// answers EFAULT for an address it cannot read: one byte per page tells.
struct ProbePipe {
    int fds[2] = {-1, -1};
    std::mutex lock;

    ProbePipe()
    {
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            fds[0] = fds[1] = -1;
    }

    bool readable(uintptr_t at)
    {
        if (::write(fds[1], reinterpret_cast<const void*>(at), 1) != 1)
            return false;
        char drained;
        return ::read(fds[0], &drained, 1) == 1;
    }
};

ProbePipe& probePipe()
{
    static ProbePipe pipe;
    return pipe;
}

} // namespace

BOOL IsBadReadPtr(LPCVOID address, UINT_PTR size)
{
    if (size == 0)
        return FALSE;
    uintptr_t first = reinterpret_cast<uintptr_t>(address);
    if (address == nullptr || first + (size - 1) < first)
        return TRUE;
    uintptr_t last = first + (size - 1);
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    ProbePipe& probe = probePipe();
    std::lock_guard<std::mutex> hold(probe.lock);
    if (probe.fds[0] < 0)
        return TRUE;
    for (uintptr_t at = first;; at = (at / page + 1) * page) {
        if (!probe.readable(at))
            return TRUE;
        if (last / page == at / page)
            return FALSE;
    }
}

#include "plat/workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int plat_workerCount(int most)
{
    // The set the process is bound to, not every processor of the machine.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::clamp(CPU_COUNT(&set), 1, std::max(most, 1));
}

void plat_shareOut(int workers, size_t count, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    // The failure of the lowest item that threw: every item below it was
    // taken before it and ran, so it is the one the calling thread alone
    // would have met first.
    std::mutex failedMutex;
    size_t failedAt = count;
    std::exception_ptr failure;
    auto take = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                next.store(count);
                const std::lock_guard lock(failedMutex);
                if (i < failedAt) {
                    failedAt = i;
                    failure = std::current_exception();
                }
            }
        }
    };
    const size_t others = std::min<size_t>(static_cast<size_t>(std::max(workers, 1)) - 1, count);
    std::vector<std::thread> threads;
    threads.reserve(others);
    // A thread the system refuses leaves its share to the others.
    try {
        for (size_t t = 0; t < others; ++t)
            threads.emplace_back(take);
    } catch (const std::system_error&) {
    }
    take();
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

#include "plat/workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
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
    auto take = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;)
            work(i);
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
}

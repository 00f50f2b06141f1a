#include "plat/workers.h"

#include <sched.h>

#include <algorithm>

int plat_workerCount(int most)
{
    // The set the process is bound to, not every processor of the machine.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::clamp(CPU_COUNT(&set), 1, std::max(most, 1));
}

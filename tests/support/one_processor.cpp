/*
 * Narrows the calling thread's affinity to the lowest-numbered processor it may use and restores
 * the saved set on destruction.
 */
#include "support/one_processor.h"

namespace kwbtest {

OneProcessor::OneProcessor()
{
    // On failure bound_ stays false, so the destructor restores nothing.
    if (sched_getaffinity(0, sizeof before_, &before_) != 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before_)) {
            CPU_SET(cpu, &one);
            break;
        }
    bound_ = sched_setaffinity(0, sizeof one, &one) == 0;
}

OneProcessor::~OneProcessor()
{
    if (bound_)
        sched_setaffinity(0, sizeof before_, &before_);
}

} // namespace kwbtest

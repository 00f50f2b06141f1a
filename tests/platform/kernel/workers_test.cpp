/*
 * Runs plat_shareOut over a table of thread counts, item counts and failing items. The callback
 * counts its calls per item and throws the index as text. Afterwards the exception that reached
 * the caller must name the lowest failing item, as a plain loop's would, and no item may have run
 * twice.
 */
#include "plat/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ShareCase {
    const char* name;
    int workers;
    size_t count;
    std::set<size_t> throwing;
};

// Each call counted; the calls in `throwing` throw their index. With
// workers, item 0 waits until item 1 has begun, so that two threads surely
// run calls, and the lowest failing item waits a little, so that a higher
// one fails first where there is one.
TEST(SharedOutWork, EveryItemRunsOnceAndAFailureReachesTheCallerAsOnOneThread)
{
    const ShareCase cases[] = {
        {"alone, the first failure ends the work", 1, 10, {3, 7}},
        {"alone, no failure", 1, 10, {}},
        {"side by side, no failure", 4, 1000, {}},
        {"more threads than items", 8, 3, {}},
        {"side by side, the first item fails", 4, 200, {0}},
        {"side by side, the second item fails", 2, 50, {1}},
        {"side by side, the lowest of several failures", 4, 200, {5, 6, 7, 120}},
        {"side by side, the last item fails", 4, 8, {7}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::atomic<int>> calls(c.count);
        std::atomic<size_t> begun{0};
        // The set is ordered, so its first element is the lowest. Without failures this is one
        // past the last item, and the checks below then ask for exactly one call of every item.
        const size_t lowest = c.throwing.empty() ? c.count : *c.throwing.begin();
        auto work = [&](size_t i) {
            ++calls[i];
            ++begun;
            // The wait ends after ten seconds at the latest, so a run that never starts a second
            // thread doesn't hang here.
            if (c.workers > 1 && i == 0)
                for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                     begun < 2 && std::chrono::steady_clock::now() < until;)
                    std::this_thread::yield();
            if (c.throwing.count(i) == 0)
                return;
            // With {5, 6, 7, 120}, items 6 and 7 get time to fail before 5, yet the caller must
            // still see "5".
            if (i == lowest && c.throwing.size() > 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            throw std::runtime_error(std::to_string(i));
        };
        std::string thrown;
        try {
            plat_shareOut(c.workers, c.count, work);
        } catch (const std::runtime_error& e) {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, c.throwing.empty() ? "" : std::to_string(lowest));
        for (size_t i = 0; i < c.count; ++i) {
            // Alone with {3, 7}, items 0 to 3 run once and 4 to 9 not at all. With more threads,
            // items after the failing one may already have begun, so one call or none is accepted.
            if (i <= lowest)
                EXPECT_EQ(calls[i].load(), 1) << "item " << i;
            else if (c.workers == 1)
                EXPECT_EQ(calls[i].load(), 0) << "item " << i;
            else
                EXPECT_LE(calls[i].load(), 1) << "item " << i;
        }
    }
}

} // namespace

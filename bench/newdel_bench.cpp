// Creating and destroying physical records through their creators and
// destroyers (subsystem trees, strings, machine trees), and the sorted joins:
// channel paths into one machine and sockets into directors in random order.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "null_unit.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

// A group is one tree of each kind, 29 + 22 + 26 = 77 records, so an iteration creates and
// destroys 1300 * 77 = 100,100 records.
constexpr int kGroups = 1300; // about 77 records each

double peakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the single division. It is the high-water mark of
    // the whole process and never falls, so a benchmark run later also reports the peak of those
    // before it.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Holds only the roots of the trees. The pointers are of use until the roots are destroyed or the
// pools are freed, whichever comes first.
struct Trees {
    std::vector<tagSUBSYSTEM*> subsystems;
    std::vector<tagHOS*> strings;
    std::vector<tagMACHINE*> machines;
    int64_t records = 0;
};

// 29 records: a subsystem with four controllers, each with a segment holding
// a channel adapter, a CU interface, a device adapter, a device interface and
// a physical control unit.
tagSUBSYSTEM* subsystemTree(tagSUBSYSTYPE* type, int64_t& records)
{
    tagSUBSYSTEM* subsystem = subsystem_saveNew(type);
    for (int c = 0; c < 4; ++c) {
        tagSEGMENT* segment = segment_createInController(controller_createInSubsystem(subsystem, "CTRL", "1"), "0");
        cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, 2);
        devInt_addToDA(DA_addToSegment(segment, "D"), "J");
        ctrlunit_createInSegment(segment);
    }
    // Counted by hand: 1 subsystem + 4 * 7 records per controller = 29. A change to the loop must
    // change this number too, or the item rate is wrong.
    records += 29;
    return subsystem;
}

// 22 records: a string with four units of four devices and an interface.
tagHOS* stringTree(tagSTRINGTYPE* type, int64_t& records)
{
    tagHOS* hos = hos_saveNew(type);
    for (int u = 0; u < 4; ++u) {
        tagUNIT* unit = unit_addToHos(hos, "U");
        for (int d = 0; d < 4; ++d)
            device_createInUnit(unit);
    }
    hosInt_addToHos(hos, "0");
    // 1 string + 4 units + 4 * 4 devices + 1 interface = 22.
    records += 22;
    return hos;
}

// 26 records: a machine with a domain of four views with a partition each,
// and sixteen channel paths.
tagMACHINE* machineTree(int64_t& records)
{
    tagMACHINE* machine = machine_saveNew(1, "PROC01");
    tagDOMAIN* domain = domain_createInMachine(machine);
    for (int v = 0; v < 4; ++v)
        lpar_joinToView(lpar_saveNew(), view_createInDomain(domain));
    // Path numbers arrive in ascending order here, unlike in the random-order benchmark below.
    for (int p = 0; p < 16; ++p)
        path_addToMachine(p, 2, machine);
    // 1 machine + 1 domain + 4 views + 4 partitions + 16 paths = 26.
    records += 26;
    return machine;
}

void BM_CreateAndDestroyTrees(benchmark::State& state)
{
    int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The pools are set up anew for each iteration, so both type records must be created again
        // too; neither they nor the pools are timed.
        op_allocPools();
        tagSUBSYSTYPE* subsystemType = subsystp_saveNew();
        auto* stringType = reinterpret_cast<tagSTRINGTYPE*>(undo_saveNew(TYPE_STRINGTYPE));
        // Declared inside the loop so that the record count starts at 0 in each iteration. The
        // growth of its vectors falls into the timed part.
        Trees trees;
        state.ResumeTiming();
        for (int g = 0; g < kGroups; ++g) {
            trees.subsystems.push_back(subsystemTree(subsystemType, trees.records));
            trees.strings.push_back(stringTree(stringType, trees.records));
            trees.machines.push_back(machineTree(trees.records));
        }
        for (tagSUBSYSTEM* s : trees.subsystems)
            subsystem_destroy(s);
        for (tagHOS* h : trees.strings)
            hos_destroy(h);
        for (tagMACHINE* m : trees.machines)
            machine_destroy(m);
        state.PauseTiming();
        // Copied out because trees ends with the iteration, while the counters are set after the
        // loop.
        records = trees.records;
        op_freePools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["records"] = static_cast<double>(records);
    state.counters["peak_rss_MB"] = peakRssMB();
}
BENCHMARK(BM_CreateAndDestroyTrees)->Unit(benchmark::kMillisecond);

void BM_JoinPathsInRandomOrder(benchmark::State& state)
{
    constexpr int kPaths = 4000;
    std::vector<int32_t> numbers(kPaths);
    std::iota(numbers.begin(), numbers.end(), 0);
    // The fixed seed repeats the same order from run to run, and the one shuffle before the loop
    // gives all iterations the same order.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        tagMACHINE* machine = machine_saveNew(1, "PROC01");
        state.ResumeTiming();
        for (int32_t n : numbers)
            path_addToMachine(n, 2, machine);
        state.PauseTiming();
        // Untimed, so the result covers the joins alone.
        machine_destroy(machine);
        op_freePools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}
BENCHMARK(BM_JoinPathsInRandomOrder)->Unit(benchmark::kMillisecond);

void BM_JoinSocketsInRandomOrder(benchmark::State& state)
{
    constexpr int kDirectors = 255;
    constexpr int kSockets = 256;
    std::vector<int32_t> ports(kSockets);
    std::iota(ports.begin(), ports.end(), 0);
    // Lives outside the loop, so each iteration draws a further shuffle; within one iteration all
    // directors get their sockets in the same order.
    std::mt19937 rng(11);
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        std::vector<tagDIR*> dirs;
        for (int d = 0; d < kDirectors; ++d)
            dirs.push_back(dir_saveNew());
        std::shuffle(ports.begin(), ports.end(), rng);
        state.ResumeTiming();
        for (tagDIR* dir : dirs) {
            for (int32_t port : ports)
                dirSoc_create(port, dir);
        }
        state.PauseTiming();
        // Directors and sockets are not destroyed one by one; they go with the pools.
        op_freePools();
        state.ResumeTiming();
    }
    // 255 * 256 = 65,280 sockets per iteration.
    state.SetItemsProcessed(state.iterations() * kDirectors * kSockets);
    state.counters["peak_rss_MB"] = peakRssMB();
}
BENCHMARK(BM_JoinSocketsInRandomOrder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The null unit must be open before the first record is created, so the benchmarks are run
    // from inside it.
    return kwbbench::runInNullUnit(argc, argv);
}

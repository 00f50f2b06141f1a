// Collecting the objects of a list: every host device of the large
// installation for the device list, and every owner of user fields, at N
// (factor 1, about 16,000 devices) and 4N (factor 4, about 64,000 devices).
// One walk of the pools each, so both should grow about four times.
#include <benchmark/benchmark.h>

#include "installation.h"
#include "main/recordtype.h"
#include "objs/op.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

template <class Collect> void collectEach(benchmark::State& state, Collect collect)
{
    kwbbench::installation(state.range(0));
    int32_t collected = 0;
    for (auto _ : state) {
        OCL list = ocl_new(0);
        collected = collect(&list);
        ocl_del(list);
    }
    state.counters["devices"] = op_countObjs(TYPE_HDEV);
    state.counters["collected"] = collected;
}

void BM_CollectDevices(benchmark::State& state)
{
    const RecordType* devices = RecordType::find("Device");
    collectEach(state, [devices](OCL* list) { return devices->collectObjects(list); });
}

void BM_CollectUserFieldObjects(benchmark::State& state)
{
    collectEach(state, [](OCL* list) { return RecordType::collectUserFieldObjects(list); });
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : {1, 4}) {
        benchmark::RegisterBenchmark("BM_CollectDevices", BM_CollectDevices)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CollectUserFieldObjects", BM_CollectUserFieldObjects)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

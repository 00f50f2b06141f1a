// The device filter's pass over the large installation's devices (16,000
// at factor 1 and 64,000 at factor 4): no criterion, a type pattern, four
// control-unit alternatives, a processor and a partition; the definitions
// of every device to one OS configuration with five column criteria; and
// the pattern "a*a*a*a*a*a*b" over descriptions of 32 a's, which must stay
// linear in the text; and the type pattern's pass with the caches emptied
// before it. Each pass revalidates, matches every candidate and
// frees, as a list's refill does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "bench_sizes.h"
#include "cold_caches.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hdev.h"
#include "hi/hopsys.h"
#include "hi/hproc.h"
#include "main/dev/devfltr.h"
#include "main/dev/devview.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

struct Installation {
    int64_t factor = 0;
    std::unique_ptr<kwbtest::HostModel> host;
    std::unique_ptr<OclTemplate<tagHDEV>> devices;
    std::unique_ptr<OclTemplate<tagHDEVOS>> definitions;
    tagHPROC* processor = nullptr;
    tagHPART* partition = nullptr;
};

Installation& installation()
{
    static Installation i;
    return i;
}

// Built once per factor: every fourth device attached to the first
// processor in view, a partition of it on every one of its CHPIDs, every
// device defined to one configuration with five parameters and described
// by 32 a's.
const Installation& installationOf(int64_t factor)
{
    Installation& in = installation();
    if (in.factor == factor)
        return in;
    in.devices.reset();
    in.definitions.reset();
    kwbtest::restartLargeInstallationPools(in.factor != 0);
    in.factor = factor;
    in.host = std::make_unique<kwbtest::HostModel>();
    subsystp_createDefault();
    stringtp_createDefault();
    kwbtest::buildLargeInstallation(*in.host, static_cast<int32_t>(factor));
    OclTemplate<tagHPROC> processors(16);
    HProc_allSet(processors.getOclRef());
    for (tagHPROC* p : processors.toVector())
        if (in.processor == nullptr && HProc_inCurrentView(p))
            in.processor = p;
    in.partition = in.host->part(in.processor, "LP1", 0, 1);
    for (int32_t c = 0; c < vla_size(in.processor->vlaHChpids); ++c)
        in.host->chpidPart(reinterpret_cast<tagHCHPID*>(vla_get(in.processor->vlaHChpids, c)), in.partition);
    tagHOPSYS* opsys = in.host->opsys("OS1");
    opsys->ulType = DEVFLTR_KIND_KRQ;
    const HDevOSAttrs attrs = kwbtest::HostModel::attrs(
        "3390", "", {{"DYNAMIC", "Y"}, {"OFFLINE", "N"}, {"SHARED", "N"}, {"ALTCTRL", "N"}, {"UIRATE", "10"}});
    in.devices = std::make_unique<OclTemplate<tagHDEV>>(70000);
    in.definitions = std::make_unique<OclTemplate<tagHDEVOS>>(70000);
    HDev_allSet(in.devices->getOclRef());
    for (int32_t d = 0; d < in.devices->size(); ++d) {
        tagHDEV* device = in.devices->at(d);
        std::memset(device->szLocation, 'a', 32);
        device->szLocation[32] = '\0';
        if (d % 4 == 0)
            in.host->devProc(device, in.processor, 0);
        in.definitions->add(in.host->devOS(device, opsys, attrs));
    }
    return in;
}

template <size_t N> void fill(char (&slot)[N], const char* text)
{
    std::memset(slot, 0, N);
    std::strncpy(slot, text, N - 1);
}

// `cold`: the caches emptied before each pass (bench_coldCaches).
void pass(benchmark::State& state, const std::function<void(DeviceFilter&, const Installation&)>& criteria,
          bool cold = false)
{
    const Installation& in = installationOf(state.range(0));
    DeviceFilter filter;
    devview_initAttributes(&filter, 0, 0);
    devfltr_setValue(&filter, 1);
    criteria(filter, in);
    const std::vector<tagHDEV*> devices = in.devices->toVector();
    int64_t passed = 0;
    for (auto _ : state) {
        if (cold)
            bench_coldCaches(state);
        passed = 0;
        devfltr_revalidate(&filter);
        for (const tagHDEV* d : devices)
            passed += devfltr_matchesDevice(&filter, d) ? 1 : 0;
        devfltr_free(&filter);
        benchmark::DoNotOptimize(passed);
    }
    state.counters["devices"] = static_cast<double>(devices.size());
    state.counters["passed"] = static_cast<double>(passed);
}

void BM_NoCriterion(benchmark::State& state)
{
    pass(state, [](DeviceFilter&, const Installation&) {});
}

void BM_TypePattern(benchmark::State& state)
{
    pass(state, [](DeviceFilter& f, const Installation&) { fill(f.typeText, "33*0"); });
}

// The type pass from memory: at factor 1 its records stay cached between
// warm passes, at factor 4 they do not.
void BM_TypePatternCold(benchmark::State& state)
{
    pass(
        state, [](DeviceFilter& f, const Installation&) { fill(f.typeText, "33*0"); }, true);
}

void BM_FourControlUnits(benchmark::State& state)
{
    pass(state, [](DeviceFilter& f, const Installation&) {
        f.cuFilter = f.cuConnected = f.specificCus = 1;
        fill(f.cuText[0], "00*");
        fill(f.cuText[1], "1*");
        fill(f.cuText[2], "2*0");
        fill(f.cuText[3], "*F");
    });
}

void BM_Processor(benchmark::State& state)
{
    pass(state, [](DeviceFilter& f, const Installation& in) {
        f.processor = in.processor;
        fill(f.processorName, in.processor->szProcId);
    });
}

void BM_Partition(benchmark::State& state)
{
    pass(state, [](DeviceFilter& f, const Installation& in) {
        f.partition = in.partition;
        fill(f.processorName, in.processor->szProcId);
        fill(f.partitionName, "LP1");
    });
}

void BM_AdversarialDescription(benchmark::State& state)
{
    pass(state, [](DeviceFilter& f, const Installation&) { fill(f.descriptionText, "a*a*a*a*a*a*b"); });
}

void BM_DefinitionsWithFiveColumns(benchmark::State& state)
{
    const Installation& in = installationOf(state.range(0));
    DeviceFilter filter;
    devview_initAttributes(&filter, 1, 0);
    devfltr_setValue(&filter, 1);
    const char* names[] = {"DYNAMIC", "OFFLINE", "SHARED", "ALTCTRL", "UIRATE"};
    const char* values[] = {"Y", "N*", "*", "N", "1*"};
    filter.columnCount[0] = 5;
    for (int c = 0; c < 5; ++c) {
        fill(filter.columnName[0][c], names[c]);
        fill(filter.columnValueText[0][c], values[c]);
    }
    const std::vector<tagHDEVOS*> definitions = in.definitions->toVector();
    int64_t passed = 0;
    for (auto _ : state) {
        passed = 0;
        devfltr_revalidate(&filter);
        for (const tagHDEVOS* d : definitions)
            passed += devfltr_matchesDeviceOsConnection(&filter, d) ? 1 : 0;
        devfltr_free(&filter);
        benchmark::DoNotOptimize(passed);
    }
    state.counters["definitions"] = static_cast<double>(definitions.size());
    state.counters["passed"] = static_cast<double>(passed);
}

BENCHMARK(BM_NoCriterion)->Apply(bench_factors);
BENCHMARK(BM_TypePattern)->Apply(bench_factors);
BENCHMARK(BM_TypePatternCold)->Apply(bench_factors);
BENCHMARK(BM_FourControlUnits)->Apply(bench_factors);
BENCHMARK(BM_Processor)->Apply(bench_factors);
BENCHMARK(BM_Partition)->Apply(bench_factors);
BENCHMARK(BM_AdversarialDescription)->Apply(bench_factors);
BENCHMARK(BM_DefinitionsWithFiveColumns)->Apply(bench_factors);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

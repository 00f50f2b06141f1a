// The units' devices of one string (UNITS_DEVICES) opened and cancelled,
// for a string of about 1,000 and of about 4,000 devices: the units of the
// large installation's strings joined under one string until it holds that
// many, each unit with its devices in number order.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_sizes.h"
#include "installation.h"
#include "main/ctrl/ctrlres.h"
#include "main/ctrl/unitdialogs.h"
#include "main/mainlib.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int64_t DEVICES_PER_STEP = 1000;

// The joined string, made once per size.
tagHOS* joined(int64_t devices)
{
    static int64_t madeFor = 0;
    static tagHOS* hos = nullptr;
    if (madeFor == devices)
        return hos;
    // A fresh installation each size: the joining changes its first string.
    kwbbench::forgetInstallation();
    kwbbench::installation(4);
    tagHOS* first = nullptr;
    int64_t held = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS)) {
        auto* string = reinterpret_cast<tagHOS*>(record);
        if (first == nullptr) {
            // The first string takes the others' units; its own count too.
            first = string;
            for (int32_t u = 0; u < vla_size(string->vlaUnits); ++u)
                held += vla_size(reinterpret_cast<tagUNIT*>(vla_get(string->vlaUnits, u))->vlaDevices);
            continue;
        }
        for (int32_t u = 0; u < vla_size(string->vlaUnits) && held < devices; ++u) {
            auto* unit = reinterpret_cast<tagUNIT*>(vla_get(string->vlaUnits, u));
            vla_append(first->vlaUnits, reinterpret_cast<intptr_t>(unit));
            held += vla_size(unit->vlaDevices);
        }
        if (held >= devices)
            break;
    }
    hos = first;
    madeFor = devices;
    return hos;
}

void BM_OpenUnitsDevices(benchmark::State& state)
{
    tagHOS* hos = joined(state.range(0) * DEVICES_PER_STEP);
    LRESULT rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(DEVCRE_UNITS_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
            rows = SendMessage(d.item(DEVCRE_IDC_UD_LIST), LB_GETCOUNT, 0, 0);
            d.cancel();
        });
        benchmark::DoNotOptimize(devcre_showUnitsDevices(nullptr, hos));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    ctrl_registerTemplates(main_getModule());
    for (int64_t thousands : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_OpenUnitsDevices", BM_OpenUnitsDevices)
            ->Arg(thousands)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The rows of a control unit's processor definitions list in its CHPID
// view, as the list fills them on opening and after every edit: a control
// unit of the large installation at factor 1 and 4 defined to 8 and 32
// further processors, each reaching it through 8 to 32 CHPIDs of its own
// (some 180 and 640 links), each link's route asked once.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_sizes.h"
#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "installation.h"
#include "main/ctrl/cuprocdefs.h"
#include "objs/obuhcp.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr uint32_t FIRST_CHPID = 0x10;

// The control unit with the further definitions, made once per factor.
tagHCU* definedUnit(kwbbench::Installation& i, int64_t factor)
{
    static int64_t madeFor = 0;
    static tagHCU* unit = nullptr;
    if (madeFor == factor && unit != nullptr)
        return unit;
    unit = const_cast<tagHCU*>(controller_firstHCu(i.model.controllers.front()));
    const int32_t processors = static_cast<int32_t>(8 * factor);
    for (int32_t p = 0; p < processors; ++p) {
        char id[16] = {};
        std::snprintf(id, sizeof id, "BP%03d", p);
        tagHPROC* proc = i.host.proc(id);
        tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
        HProc_bindToMachine(proc, machine);
        const uint32_t chpids = 8 + static_cast<uint32_t>(p * 7) % 25;
        for (uint32_t c = 0; c < chpids; ++c) {
            tagHCHPID* chpid = i.host.chpid(proc, FIRST_CHPID + c, 0);
            HChpid_bindToMachine(chpid, machine, false);
            i.host.cuChpid(unit, chpid);
        }
        tagHCUPROC* definition = i.host.cuProc(unit, proc, 0);
        definition->ulCuAddr = static_cast<uint32_t>(p) % 256;
    }
    madeFor = factor;
    return unit;
}

void BM_ProcessorDefinitionRows(benchmark::State& state)
{
    kwbbench::Installation& i = kwbbench::installation(state.range(0));
    tagHCU* unit = definedUnit(i, state.range(0));
    size_t rows = 0;
    for (auto _ : state) {
        const std::vector<CuProcRow> made = pcuhcu_processorDefinitionRows(unit, PCUPROC_VIEW_CHPIDS);
        rows = made.size();
        benchmark::DoNotOptimize(made.data());
    }
    state.counters["definitions"] = static_cast<double>(rows);
    state.counters["links"] = static_cast<double>(vla_size(unit->vlaHCuChpids));
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    for (int64_t factor : bench_sizes({1, 4}))
        benchmark::RegisterBenchmark("BM_ProcessorDefinitionRows", BM_ProcessorDefinitionRows)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

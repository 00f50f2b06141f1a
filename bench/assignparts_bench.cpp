// Assign Partitions applied to a group of N = 64 or 4N = 256 shared CHPIDs
// of one channel subsystem of an MDF machine's processor with 60
// partitions (a channel subsystem's numbers end at FF, so 256 is the most a
// group of one channel subsystem's CHPIDs can hold), each CHPID with 59 of
// them in its access list: the dialog opened on the group under the
// scripted user, the 60th partition added to the access list and OK, which
// checks the group and sends the new lists of each CHPID to the HOM server
// stand-in in-process, inside the caller's unit of work (backed out between
// iterations, outside the timing). The apply walks the group once with its
// bookkeeping sized by the group, so time(4N) over time(N) should stay near
// 4.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "main/assignparts.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "partitioned_proc.h"
#include "standin_host.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr char kUpko[] = "USER1.UPKO01.WORK";

// The host of the whole run, made by main.
kwbtest::StandInHost* g_host = nullptr;

// The groups of both processors, built once.
std::vector<tagHCHPID*>& group(int64_t scale)
{
    static std::vector<std::vector<tagHCHPID*>> built;
    if (built.empty()) {
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        chpidTypeSet_createBuiltIn();
        subsystp_createDefault();
        static kwbtest::HostModel host;
        built.push_back(buildPartitionedProcessor(host, "P1", 64).chpids);
        built.push_back(buildPartitionedProcessor(host, "P4", 256).chpids);
        uow_end("");
    }
    return built[scale == 1 ? 0 : 1];
}

void BM_ApplyAssignPartitions(benchmark::State& state)
{
    std::vector<tagHCHPID*>& chpids = group(state.range(0));
    int32_t applied = 0;
    size_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_host->server().clearLog();
        uow_start(__FILE_NAME__, __LINE__);
        kwbtest::ScriptedUser user;
        user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& d) {
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, "0.LP59");
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            d.ok();
        });
        state.ResumeTiming();
        applied = main_runDlgAssignPartitions(static_cast<int32_t>(chpids.size()), chpids.data(), 0, nullptr);
        state.PauseTiming();
        requests = g_host->server().requests().size();
        uow_backout();
        state.ResumeTiming();
    }
    state.counters["chpids"] = static_cast<double>(chpids.size());
    state.counters["applied"] = applied;
    state.counters["requests"] = static_cast<double>(requests);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    op_allocPools();
    undo_initUOW();
    assignparts_registerTemplate(main_getModule());
    kwbtest::StandInHost host;
    g_host = &host;
    rh_installHostCalls(&hi_hostCalls());
    host.server().store().define(kUpko);
    if (hiUPKOOpenSession(kUpko, nullptr) != 0)
        return 1;
    for (int64_t scale : {1, 4})
        benchmark::RegisterBenchmark("BM_ApplyAssignPartitions", BM_ApplyAssignPartitions)
            ->Arg(scale)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hiUPKO_reset();
    g_host = nullptr;
    return 0;
}

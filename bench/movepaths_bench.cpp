// Moving a parallel channel path that hangs 64 daisy-chained control-unit
// interfaces to another path of the same processor, and back, in a null
// unit of work as the copy's bulk runs.
#include <benchmark/benchmark.h>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/movepaths.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs_main.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Sets both how many interfaces buildPaths hangs on the first path and the connection count that
// path must show after the timed loop.
constexpr int kDaisyChained = 64;

struct Paths {
    tagPATH* from;
    tagPATH* to;
};

// The path is read from the CHPID only after the bind, and without a null check, so the processor
// has to be bound to its machine before this is called.
tagPATH* boundPath(kwbtest::HostModel& host, tagHPROC* proc, uint32_t number)
{
    tagHCHPID* chpid = host.chpid(proc, number, 0);
    HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
    // Matches the INTTYPE_PARALLEL of the interfaces that buildPaths connects to the path.
    chpid->lpPath->lInterfaceType = INTTYPE_PARALLEL;
    return chpid->lpPath;
}

Paths buildPaths()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    chpidTypeSet_createBuiltIn();
    // Static because the returned paths are used long after this function ends.
    static kwbtest::HostModel host;
    tagHPROC* proc = host.proc("P1");
    HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_CORVELL, "M"));
    Paths paths{boundPath(host, proc, 0x10), boundPath(host, proc, 0x20)};
    tagSUBSYSTYPE* type = subsystp_saveNew();
    for (int i = 0; i < kDaisyChained; ++i) {
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
        tagCUINT* cu =
            cuInt_addToCA(CA_addToSegment(segment_createInController(controller, "S"), "A"), "I", -1, INTTYPE_PARALLEL);
        // Every interface goes to the first path, each from a controller of its own; the second
        // starts with none.
        connectPhysically(ConnectionInterface(cu), ConnectionInterface(paths.from));
    }
    return paths;
}

void BM_ReconnectADaisyChainOf64(benchmark::State& state)
{
    // Built once: the library may call this function repeatedly while it settles the iteration
    // count, and later calls reuse the same chain.
    static const Paths paths = buildPaths();
    for (auto _ : state) {
        diReconnectPath(nullptr, paths.from, paths.to);
        // The move back leaves the chain where the next iteration expects it.
        diReconnectPath(nullptr, paths.to, paths.from);
    }
    // An item is one move of the whole chain, so 10 iterations count as 20 items, not 1,280.
    state.SetItemsProcessed(state.iterations() * 2);
    if (paths.from->lConnCount != kDaisyChained)
        state.SkipWithError("the chain did not come back whole");
}
BENCHMARK(BM_ReconnectADaisyChainOf64)->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()

// Copying a processor's 256 CHPIDs with their physical side: each path of
// the source hangs a serial CU interface through a patchport and its CHPID
// is linked to a switch port; the copy moves connection, patchport, cable
// and port link to the target's CHPID of the same position, and a second
// copy brings them back, in a null unit of work as the copy's bulk runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/copypaths.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs_main.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Also the number of patchports needed on the 16 by 16 panel of buildCopy, which gives one to each
// CHPID; a larger value needs a larger panel.
constexpr int kChpids = 256;

// Both tables are handed to the copy as a bare pointer with kChpids as the length, so each must
// hold that many entries.
struct Copy {
    tagHPROC* source;
    tagHPROC* target;
    // Source to target, and back.
    std::vector<ChpidMapEntry> forth;
    std::vector<ChpidMapEntry> back;
};

// Appends the CHPIDs in ascending order, so position i in the vector is CHPID i. The processor is
// bound to its machine first, because the loop asks each CHPID for its machine.
tagHPROC* processor(kwbtest::HostModel& host, const char* id, std::vector<tagHCHPID*>& chpids)
{
    tagHPROC* proc = host.proc(id);
    HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_CORVELL, id));
    for (int i = 0; i < kChpids; ++i) {
        tagHCHPID* chpid = host.chpid(proc, static_cast<uint32_t>(i), 0);
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
        chpids.push_back(chpid);
    }
    return proc;
}

// Pairs the CHPIDs by position; `to` must be at least as long as `from`. The source is named by
// pointer but the target just by number, so the target processor has to be passed to the copy
// separately.
std::vector<ChpidMapEntry> table(const std::vector<tagHCHPID*>& from, const std::vector<tagHCHPID*>& to)
{
    std::vector<ChpidMapEntry> entries(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        entries[i].source = from[i];
        entries[i].targetChpid = static_cast<int32_t>(to[i]->ulChpid);
    }
    return entries;
}

Copy buildCopy()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    chpidTypeSet_createBuiltIn();
    subsystp_createDefault();
    static kwbtest::HostModel host;
    std::vector<tagHCHPID*> sources;
    std::vector<tagHCHPID*> targets;
    // Braced initializers run from left to right, so P1 is built before P9. The two tables start
    // empty and are filled at the end from the CHPID vectors.
    Copy copy{processor(host, "P1", sources), processor(host, "P9", targets), {}, {}};
    tagSUBSYSTYPE* type = subsystp_saveNew();
    tagHSWITCH* hswitch = host.hswitch(0x61);
    tagCABINET* cabinet = cabinet_create("CAB", "", "", "", 1);
    tagPANEL* panel = cabinet_addPanel(cabinet, "P", 16, 16, CABINET_BUILTIN_FORMATS[0], "", true);
    for (int i = 0; i < kChpids; ++i) {
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
        tagCUINT* cu =
            cuInt_addToCA(CA_addToSegment(segment_createInController(controller, "S"), "A"), "I", -1, INTTYPE_SERIAL);
        const ConnectionInterface path(sources[i]->lpPath);
        const ConnectionInterface front(reinterpret_cast<tagPHYSOBJ*>(panel_getPatchportByIndex(panel, i)), 0);
        // The patchport goes onto the path before the CU interface is connected to that path, so
        // that the interface hangs through the patchport.
        connectPatchport(front, path);
        connectPhysically(ConnectionInterface(cu), path);
        char label[16];
        std::snprintf(label, sizeof label, "K%03d", i);
        cable_assign(cable_saveNew(label, CABLE_MM_JUMPER, ""), cu);
        HObjs_link(sources[i], host.port(hswitch, static_cast<uint32_t>(i)));
    }
    copy.forth = table(sources, targets);
    copy.back = table(targets, sources);
    return copy;
}

void BM_CopyAProcessorsChpidsWithTheirPhysicalSide(benchmark::State& state)
{
    // The library may call this function several times with growing iteration counts; the static
    // builds the installation on the first call only, outside the timed loop.
    static Copy copy = buildCopy();
    for (auto _ : state) {
        // The second copy undoes the first, so each iteration ends in the state it began with and
        // the next can repeat it. That makes 2 * 256 = 512 CHPIDs an iteration.
        diReconnectForRepeatOrUpgrade(copy.target, kChpids, copy.forth.data(), true, false, false, false, nullptr);
        diReconnectForRepeatOrUpgrade(copy.source, kChpids, copy.back.data(), true, false, false, false, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kChpids);
    // The sources of the forward table are the CHPIDs of P1, which must have both their connection
    // and their port link again after the last copy back; otherwise the result is reported as an
    // error.
    for (const ChpidMapEntry& e : copy.forth)
        if (!ConnectionInterface(e.source->lpPath).hasLogicalConnection() || e.source->lpHPort == nullptr)
            state.SkipWithError("a connection did not come back");
}
BENCHMARK(BM_CopyAProcessorsChpidsWithTheirPhysicalSide)->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()

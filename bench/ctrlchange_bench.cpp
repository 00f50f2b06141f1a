// Changing the controller type of 64 subsystems of two controllers, each
// controller one segment of 4 channel adapters of 4 CU interfaces (two of
// them connected to paths) and 2 device adapters of 4 device interfaces,
// to a type of 2 adapters of 8 interfaces and back, in a null unit of work.
#include <benchmark/benchmark.h>

#include <vector>

#include "di/cmint.h"
#include "di/connect.h"
#include "di/ctrlchange.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "objs_main.h"
#include "subsystp_builder.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kSubsystems = 64;
constexpr int kControllers = 2;

// A type of two controllers of one segment, each of `cas` adapters of
// `cuInts` interfaces and 2 device adapters of 4 device interfaces.
tagSUBSYSTYPE* typeOf(int32_t cas, int32_t cuInts)
{
    // The adapter counters `ca` and `da` run on across the controllers because aCAs and aDAs are
    // indexed over the whole type. With cas = 4 the first controller fills aCAs[0] to aCAs[3] and
    // the second aCAs[4] to aCAs[7].
    tagSUBSYSTYPE* type = subsystp_saveNew();
    kwbtest::SubsysTypeBuilder builder(type);
    int32_t ca = 0;
    int32_t da = 0;
    for (int c = 0; c < kControllers; ++c) {
        builder.controller("C").segment("S");
        for (int a = 0; a < cas; ++a, ++ca) {
            builder.ca("A");
            for (int k = 0; k < cuInts; ++k)
                builder.cuInt("I");
            type->aCAs[ca].lDefault = cuInts;
        }
        for (int a = 0; a < 2; ++a, ++da) {
            builder.da("D");
            for (int k = 0; k < 4; ++k)
                builder.devInt("V");
            type->aDAs[da].lDefault = 4;
        }
    }
    // The controller number can index aSegs only because each controller above gets exactly one
    // segment; a second segment would need a running counter like `ca`.
    for (int c = 0; c < kControllers; ++c)
        type->aSegs[c].lDefaultCAs = cas;
    return type;
}

struct Types {
    std::vector<tagSUBSYSTEM*> subsystems;
    tagSUBSYSTYPE* first;
    tagSUBSYSTYPE* second;
};

Types buildSubsystems()
{
    // The pools and the undo state must exist before the null unit starts, and the unit before the
    // first record is saved. The unit is left open, so the timed type changes run in it too.
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Both types offer 16 CU interfaces per segment, 4 x 4 and 2 x 8, so a change regroups the
    // interfaces without lowering their number.
    Types types{{}, typeOf(4, 4), typeOf(2, 8)};
    int32_t path = 0;
    for (int s = 0; s < kSubsystems; ++s) {
        tagSUBSYSTEM* subsystem = subsystem_saveNew(types.first);
        for (int c = 0; c < kControllers; ++c) {
            tagSEGMENT* segment = segment_createInController(controller_createInSubsystem(subsystem, "C", "S"), "S");
            for (int a = 0; a < 4; ++a) {
                tagCA* ca = CA_addToSegment(segment, "A");
                for (int k = 0; k < 4; ++k) {
                    tagCUINT* cu = cuInt_addToCA(ca, "I", -1, INTTYPE_SERIAL);
                    // Two interfaces of each segment get a path, one on the second adapter and one
                    // on the third. That makes 2 x 2 x 64 = 256 connections, so the path numbers
                    // run from 0 to 255 and the modulo does not wrap at these sizes.
                    if ((a == 1 && k == 1) || (a == 2 && k == 3))
                        connectPhysically(ConnectionInterface(cu),
                                          ConnectionInterface(path_saveNew(path++ % 256, INTTYPE_SERIAL)));
                }
            }
            for (int a = 0; a < 2; ++a) {
                tagDA* da = DA_addToSegment(segment, "D");
                for (int k = 0; k < 4; ++k)
                    devInt_addToDA(da, "V");
            }
        }
        types.subsystems.push_back(subsystem);
    }
    return types;
}

// An interface counts as connected when its lpSuper is set; the comparison adds 0 or 1.
int32_t connectedCuInts(const std::vector<tagSUBSYSTEM*>& subsystems)
{
    int32_t connected = 0;
    for (const tagSUBSYSTEM* subsystem : subsystems)
        for (int32_t c = 0; c < vla_size(subsystem->vlaControllers); ++c) {
            auto* controller = reinterpret_cast<tagCONTROLLER*>(vla_get(subsystem->vlaControllers, c));
            for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
                auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
                for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
                    auto* ca = reinterpret_cast<tagCA*>(vla_get(segment->vlaCAs, a));
                    for (int32_t k = 0; k < vla_size(ca->vlaCuInts); ++k)
                        connected += reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, k))->lpSuper != nullptr;
                }
            }
        }
    return connected;
}

void BM_ChangeSubsystemTypesAndBack(benchmark::State& state)
{
    // Built on the first call only and kept for later ones, outside the timed loop. Each iteration
    // ends on the first type, so the next starts from the same types.
    static const Types types = buildSubsystems();
    bool done = true;
    for (auto _ : state) {
        for (tagSUBSYSTEM* subsystem : types.subsystems)
            done = pcu_changeSubsysType(subsystem, types.second, nullptr) && done;
        for (tagSUBSYSTEM* subsystem : types.subsystems)
            done = pcu_changeSubsysType(subsystem, types.first, nullptr) && done;
    }
    // A refused change is reported first. Otherwise all 256 connections must have survived the
    // changes, whichever adapter now carries them.
    if (!done)
        state.SkipWithError("a type change hit a limit");
    else if (connectedCuInts(types.subsystems) != 2 * kControllers * kSubsystems)
        state.SkipWithError("a connected interface was lost");
    // An item is one type change of one subsystem, so an iteration counts 128.
    state.SetItemsProcessed(state.iterations() * 2 * kSubsystems);
}
BENCHMARK(BM_ChangeSubsystemTypesAndBack)->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()

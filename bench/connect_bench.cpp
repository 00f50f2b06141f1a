// The connect engine over a large installation: 8 machines of 256 serial
// paths, 255 directors of 32 sockets, and 10^4 serial CU interfaces, each
// cabled through two patchports to a path or a director socket, with the
// orphan lists kept; and the checks alone over the same pairs. The checks
// run first, then one round of connecting, then the cut positions of every
// CU interface, then one round of disconnecting every connection again,
// on one installation.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/pcu.h"
#include "di/physobj.h"
#include "di/subsystp.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int kMachines = 8;
constexpr int kPathsPerMachine = 256;
constexpr int kDirectors = 255;
constexpr int kSocketsPerDirector = 32;
constexpr int kCuInts = 10000;

struct Pair {
    ConnectionInterface cu;
    ConnectionInterface upper;
    ConnectionInterface first;  // front of the upper patchport
    ConnectionInterface second; // front of the lower patchport
};

tagPHYSOBJ* phys(void* record)
{
    return static_cast<tagPHYSOBJ*>(record);
}

std::vector<Pair> buildInstallation()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    std::vector<ConnectionInterface> uppers;
    for (int m = 0; m < kMachines; ++m) {
        tagMACHINE* machine = machine_saveNew(0, "M");
        for (int p = 0; p < kPathsPerMachine; ++p)
            uppers.emplace_back(path_addToMachine(p, INTTYPE_SERIAL, machine));
    }
    for (int d = 0; uppers.size() < static_cast<size_t>(kCuInts) && d < kDirectors; ++d) {
        tagDIR* dir = dir_saveNew();
        for (int s = 0; s < kSocketsPerDirector && uppers.size() < static_cast<size_t>(kCuInts); ++s) {
            tagDIRSOC* socket = dirSoc_create(s + 1, dir);
            reinterpret_cast<tagCMINT*>(socket->lpDirPL)->lInterfaceType = INTTYPE_SERIAL;
            uppers.emplace_back(socket);
        }
    }
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::snprintf(type->szUnitType, sizeof type->szUnitType, "3990");
    std::vector<tagPANEL*> panels;
    for (int c = 0; c < kCuInts / 50; ++c) {
        char id[16];
        std::snprintf(id, sizeof id, "C%03d", c);
        tagCABINET* cabinet = cabinet_create(id, "", "", "", 1);
        panels.push_back(cabinet_addPanel(cabinet, "P", 10, 10, CABINET_BUILTIN_FORMATS[0], "", true));
    }
    std::vector<Pair> pairs;
    for (int i = 0; i < kCuInts; i += 2) {
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
        for (int s = 0; s < 2 && i + s < kCuInts; ++s) {
            tagSEGMENT* segment = segment_createInController(controller, "S");
            tagCUINT* cu = cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, INTTYPE_SERIAL);
            const int n = i + s;
            tagPANEL* panel = panels[n / 50];
            tagCONNECTOR* upper = panel_getPatchportByIndex(panel, (n % 50) * 2);
            tagCONNECTOR* lower = panel_getPatchportByIndex(panel, (n % 50) * 2 + 1);
            pairs.push_back({ConnectionInterface(cu), uppers[n], {phys(upper), 0}, {phys(lower), 0}});
        }
    }
    return pairs;
}

const std::vector<Pair>& installation()
{
    static const std::vector<Pair> pairs = buildInstallation();
    return pairs;
}

void BM_CheckThePairsOnly(benchmark::State& state)
{
    const std::vector<Pair>& pairs = installation();
    for (auto _ : state) {
        int allowed = 0;
        for (const Pair& p : pairs)
            allowed += canConnectPatchport(p.first, p.upper, nullptr) && canConnectPhysically(p.cu, p.upper, nullptr);
        benchmark::DoNotOptimize(allowed);
    }
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_CheckThePairsOnly)->Unit(benchmark::kMillisecond);

void BM_ConnectThroughTwoPatchports(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Pair& p : installation()) {
            connectPatchport(p.first, p.upper);
            connectPatchport(p.second, p.first.getOtherSideOfPatchport());
            connectPhysically(p.cu, p.upper);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
// Connecting changes the installation: one round.
BENCHMARK(BM_ConnectThroughTwoPatchports)->Unit(benchmark::kMillisecond)->Iterations(1);

// A benchmark run alone finds the installation as the ones before it left it.
void ensureConnected()
{
    for (const Pair& p : installation()) {
        if (p.cu.hasLogicalConnection())
            continue;
        connectPatchport(p.first, p.upper);
        connectPatchport(p.second, p.first.getOtherSideOfPatchport());
        connectPhysically(p.cu, p.upper);
    }
}

void BM_DisconnectPositions(benchmark::State& state)
{
    ensureConnected();
    for (auto _ : state) {
        size_t positions = 0;
        for (const Pair& p : installation())
            positions += getDisconnectPositions(p.cu).size();
        benchmark::DoNotOptimize(positions);
    }
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_DisconnectPositions)->Unit(benchmark::kMillisecond);

// Every connection apart: the CU interface from its chain, the chain from
// its path or socket, and the two patchports from each other.
void BM_DisconnectEveryConnection(benchmark::State& state)
{
    ensureConnected();
    for (auto _ : state) {
        for (const Pair& p : installation()) {
            physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(p.cu.getObject()));
            physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(p.upper.getObject()));
            disconnectPatchport(p.second, nullptr);
        }
    }
    for (const Pair& p : installation())
        if (p.cu.isConnected() || p.upper.isConnected() || p.first.isConnected() || p.second.isConnected())
            state.SkipWithError("a connection is left");
    state.SetItemsProcessed(state.iterations() * kCuInts);
}
BENCHMARK(BM_DisconnectEveryConnection)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// The container factories of the connection dialogs over a large
// installation: 10^4 CU interfaces in 1,250 controllers, 255 directors of 64
// installed ports, 100 cabinets of 20 panels of 64 patchports, 100 crossbar
// switches of 16 ports and 16 links, and eight processors of 256 channel
// paths, two of them with four channel subsystems. Each kind is measured
// from a reset: building and sorting its containers, then listing the
// interfaces of every container, first filling the caches and then from
// them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/conntype.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "hi/hobj.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/host_model.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Two segments of four interfaces each make 1250 * 2 * 4 = 10,000 CU interfaces, so a change here
// or in the loops of buildControllers shifts that total.
constexpr int kControllers = 1250; // of 2 segments of 4 CU interfaces
constexpr int kDirectors = 255;
constexpr int kSocketsPerDirector = 64;
constexpr int kCabinets = 100;
constexpr int kPanelsPerCabinet = 20;
constexpr int kCrossbars = 100;
constexpr int kProcessors = 8;
constexpr int kPathsPerProcessor = 256;

// All the controllers hang under one subsystem of one type, and their names run from C0000 to
// C1249, so no two are alike.
void buildControllers()
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    tagSUBSYSTEM* subsystem = subsystem_saveNew(type);
    for (int c = 0; c < kControllers; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, "C%04d", c);
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem, name, "");
        for (int s = 0; s < 2; ++s) {
            tagCA* ca = CA_addToSegment(segment_createInController(controller, "S"), "A");
            for (int i = 0; i < 4; ++i)
                cuInt_addToCA(ca, "I", -1, INTTYPE_SERIAL);
        }
    }
}

// Gives every director a host switch of its own and every socket a host port. The links are
// written straight into the fields: director and switch point at each other, the port at its
// switch, and the socket at its port.
void buildDirectors()
{
    for (int d = 0; d < kDirectors; ++d) {
        tagDIR* dir = dir_saveNew();
        auto* hswitch = reinterpret_cast<tagHSWITCH*>(HObj_saveNew(TYPE_HSWITCH));
        hswitch->ulSwitchNum = static_cast<uint32_t>(d + 1);
        hswitch->lpDir = dir;
        dir->lpHSwitch = hswitch;
        for (int s = 0; s < kSocketsPerDirector; ++s) {
            // Socket and port share one number, counted from 4, so the 64 sockets of a director
            // run from 4 to 67.
            tagDIRSOC* socket = dirSoc_create(s + 4, dir);
            auto* port = reinterpret_cast<tagHPORT*>(HObj_saveNew(TYPE_HPORT));
            port->lpHSwitch = hswitch;
            port->ulPortNum = static_cast<uint32_t>(s + 4);
            port->eInstalled = 'Y';
            socket->lpHPort = port;
        }
    }
}

// Each panel is 8 by 8, which makes 100 * 20 * 64 = 128,000 patchports in all. The id buffer
// serves the cabinet first and is then overwritten with the panel names 00 to 19, which repeat in
// every cabinet.
void buildCabinets()
{
    for (int c = 0; c < kCabinets; ++c) {
        char id[16];
        std::snprintf(id, sizeof id, "CAB%03d", c);
        tagCABINET* cabinet = cabinet_create(id, "", "", "", 1);
        for (int p = 0; p < kPanelsPerCabinet; ++p) {
            std::snprintf(id, sizeof id, "%02d", p);
            cabinet_addPanel(cabinet, id, 8, 8, CABINET_BUILTIN_FORMATS[0], "", true);
        }
    }
}

// The first two processors get four channel subsystems and the other six get none. Each processor
// is bound to its machine before its channel subsystems are bound.
void buildProcessors(kwbtest::HostModel& host)
{
    for (int p = 0; p < kProcessors; ++p) {
        char id[16];
        std::snprintf(id, sizeof id, "PROC%d", p);
        const bool severalCss = p < 2;
        tagHPROC* proc = host.proc(id, severalCss);
        tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
        HProc_bindToMachine(proc, machine);
        if (severalCss) {
            for (uint32_t css = 0; css < 4; ++css)
                HCS_bindToNewPCS(host.cs(proc, css));
        }
        for (int n = 0; n < kPathsPerProcessor; ++n) {
            // Paths are created from number 255 down to 0, so the order of creation is the reverse
            // of the order by number.
            tagPATH* path = path_addToMachine(kPathsPerProcessor - 1 - n, INTTYPE_SERIAL, machine);
            // Deals the paths out in turn, 64 to each of the four channel subsystems: path 255
            // goes to 0, 254 to 1, 253 to 2, 252 to 3 and 251 to 0 again. On the other processors
            // every path has id 0.
            path->lCssId = severalCss ? n % 4 : 0;
        }
    }
}

// The pools and the null unit of work come first, since all the records after them are created
// inside that unit, which stays open while the benchmarks run.
void buildModel()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Static, so that the host model outlives this function and is still there when the benchmarks
    // use its processors.
    static kwbtest::HostModel host;
    buildControllers();
    buildDirectors();
    buildCabinets();
    for (int s = 0; s < kCrossbars; ++s)
        switch_saveNew(16, 16);
    buildProcessors(host);
}

// The benchmark argument is an index into the table of connectable types, so the table needs at
// least six entries for the registered range 0 to 5.
OBJTYPEID kindOf(const benchmark::State& state)
{
    return ConnectableObjTypeTable::getConnectableObjTypes()[static_cast<size_t>(state.range(0))];
}

// The benchmark's name shows just the index of the kind; the label puts the kind's own name beside
// it in the results.
void label(benchmark::State& state)
{
    state.SetLabel(ConnectableObjTypeTable::getName(kindOf(state)));
}

// Building and sorting the containers of a kind.
void BM_Containers(benchmark::State& state)
{
    ContainerFactory& factory = ConnectableObjTypeTable::getContainerFactory(kindOf(state));
    std::vector<InterfaceContainer*> containers;
    for (auto _ : state) {
        // The reset is timed along with the build, and without it a later round could find the
        // containers of the round before.
        factory.reset();
        // Emptied each round, so that the size read after the loop is the count of one round and
        // not a running sum.
        containers.clear();
        factory.getContainers(containers);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(containers.size()));
    label(state);
}
BENCHMARK(BM_Containers)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Building the containers of a kind and listing every container's
// interfaces, caches filled afresh.
void BM_InterfacesFromAReset(benchmark::State& state)
{
    ContainerFactory& factory = ConnectableObjTypeTable::getContainerFactory(kindOf(state));
    std::vector<InterfaceContainer*> containers;
    std::vector<ConnectionInterface*> interfaces;
    for (auto _ : state) {
        factory.reset();
        containers.clear();
        interfaces.clear();
        factory.getContainers(containers);
        // All containers list into the same vector, and the item count below relies on
        // getInterfaces adding to what is already there.
        for (InterfaceContainer* c : containers)
            c->getInterfaces(interfaces);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(interfaces.size()));
    label(state);
}
BENCHMARK(BM_InterfacesFromAReset)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Listing every container's interfaces again, from the caches.
void BM_InterfacesCached(benchmark::State& state)
{
    ContainerFactory& factory = ConnectableObjTypeTable::getContainerFactory(kindOf(state));
    // Reset and build happen once, ahead of the timed loop; every timed pass then lists the same
    // containers.
    factory.reset();
    std::vector<InterfaceContainer*> containers;
    factory.getContainers(containers);
    std::vector<ConnectionInterface*> interfaces;
    for (auto _ : state) {
        interfaces.clear();
        for (InterfaceContainer* c : containers)
            c->getInterfaces(interfaces);
        benchmark::DoNotOptimize(interfaces.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(interfaces.size()));
    label(state);
}
BENCHMARK(BM_InterfacesCached)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

// The model is built once, before the library reads its flags, and shared by all the benchmarks,
// so even a run filtered to a single kind pays for the whole installation.
int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    buildModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

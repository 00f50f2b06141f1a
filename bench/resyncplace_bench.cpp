// Placing new host CUs in resynchronisation: 256 new CUs per factor of the
// large installation (N and 4N), each placed by one of the ways a refresh
// meets: the serial of a controller somewhere in the store, a serial no
// controller has (the whole store walked, then a new subsystem), no serial
// with a device shared with a placed CU, and a Tambo CHPID shared with a
// placed CU of its own serial. The installation's controllers carry
// serials of their own. The same at an import's end, with every placed CU
// listed as a serial candidate. And placing new host devices: 4096 per factor in
// 128 ranges of 32 consecutive numbers, each range on a placed CU, every
// range's first device looked for in the units of every string. And
// discovery's serial update of every CU, a quarter of them moving. Each run
// is backed out, untimed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "di/chpidtambo.h"
#include "di/find.h"
#include "di/hcuserial.h"
#include "di/hdevstring.h"
#include "di/hiterat.h"
#include "di/import.h"
#include "di/nubo.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int32_t kNewCusPerFactor = 256;

struct Placed {
    tagHCU* cu;
    tagCONTROLLER* controller;
};

struct Installation {
    int64_t factor = 0;
    std::unique_ptr<kwbtest::HostModel> host;
    // Every placed CU of the installation with a device and a Tambo CHPID,
    // in store order.
    std::vector<Placed> placed;
    int32_t controllers = 0;
    // The new CUs, made once with their links; each run's placing is
    // backed out.
    std::unique_ptr<OclTemplate<tagHCU>> newCus;
};

OclTemplate<tagHCU>* newCus(const Installation& in);

Installation& installation()
{
    static Installation i;
    return i;
}

const Installation& installationOf(int64_t factor)
{
    Installation& in = installation();
    if (in.factor == factor)
        return in;
    kwbtest::restartLargeInstallationPools(in.factor != 0);
    in.factor = factor;
    in.host = std::make_unique<kwbtest::HostModel>();
    subsystp_createDefault();
    stringtp_createDefault();
    kwbtest::buildLargeInstallation(*in.host, static_cast<int32_t>(factor));
    in.placed.clear();
    in.controllers = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
        std::snprintf(controller->szSerial, sizeof controller->szSerial, "L%05d", in.controllers++);
        OclTemplate<tagHCU> cus(16);
        controller_HCuSet(controller, cus.getOclRef());
        for (int32_t i = 0; i < cus.size(); ++i) {
            tagHCU* cu = cus.at(i);
            std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "%.10s", controller->szSerial);
            if (cu->vlaHDevs != nullptr && vla_size(cu->vlaHDevs) > 0 && cu->vlaHCuChpids != nullptr &&
                vla_size(cu->vlaHCuChpids) > 0)
                in.placed.push_back({cu, controller});
        }
    }
    in.newCus.reset(newCus(in));
    return in;
}

// The new CUs, in the four kinds in turn, spread over the installation.
OclTemplate<tagHCU>* newCus(const Installation& in)
{
    uint32_t nextNumber = 0x20000;
    const auto count = static_cast<int32_t>(in.factor) * kNewCusPerFactor;
    auto* list = new OclTemplate<tagHCU>(count);
    for (int32_t i = 0; i < count; ++i) {
        const Placed& near = in.placed[static_cast<size_t>(i) * 7919 % in.placed.size()];
        tagHCU* cu = in.host->cu(nextNumber++);
        switch (i % 4) {
        case 0:
            std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "%.10s", near.controller->szSerial);
            break;
        case 1:
            std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "N%05u", static_cast<unsigned>(i % 100000));
            break;
        case 2:
            HObjs_link(cu, reinterpret_cast<tagHDEV*>(vla_get(near.cu->vlaHDevs, 0)));
            break;
        default: {
            std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "%.10s", near.cu->szCuSerial);
            const auto* shared = reinterpret_cast<tagHCUCHPID*>(vla_get(near.cu->vlaHCuChpids, 0));
            tagHCUCHPID* own = in.host->cuChpid(cu, shared->lpHChpid);
            own->eDLAFlg = shared->eDLAFlg;
            own->ulDLA = shared->ulDLA;
            break;
        }
        }
        list->add(cu);
    }
    return list;
}

// A run's own unit of work, the earlier one's chain search cleared first
// (else records it logged are not logged again); and its backout, untimed.
void startRun()
{
    undo_moveInProgressToMenu();
    undo_freeMenu();
    undo_chainSearchClear();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

void backOutRun()
{
    undo_redoInProgressPrivate();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

void placeNewCus(benchmark::State& state, const Installation& in)
{
    const OclTemplate<tagHCU>& list = *in.newCus;
    int64_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
        resync_placeHCus(list.getOcl(), false, 0);
        state.PauseTiming();
        for (int32_t i = 0; i < list.size(); ++i)
            placed += list.at(i)->lpCtrlunit != nullptr ? 1 : 0;
        backOutRun();
        state.ResumeTiming();
    }
    state.counters["controllers"] = in.controllers;
    state.counters["new CUs"] = static_cast<double>(in.factor * kNewCusPerFactor);
    state.counters["placed"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * in.factor * kNewCusPerFactor);
}

void BM_PlaceNewCus(benchmark::State& state)
{
    placeNewCus(state, installationOf(state.range(0)));
}

// The same placing at an import's end, where every placed CU of the
// installation is listed as one whose serial the import may have changed:
// each CU placed asks the list for itself and its device neighbours.
void BM_PlaceNewCusAfterImport(benchmark::State& state)
{
    const Installation& in = installationOf(state.range(0));
    import_init();
    for (const Placed& each : in.placed)
        import_addSerialCandidate(each.cu);
    state.counters["listed"] = resync_prepareProbableHCuSerialList();
    placeNewCus(state, in);
    resync_deallocProbableHCuSerialList();
    import_terminate();
}

constexpr int32_t kRangesPerFactor = 128;
constexpr uint32_t kDevicesPerRange = 32;

// The new devices: per factor 128 ranges of 32 consecutive numbers, each on
// a placed CU of the installation with room for them (a CU addresses at most
// 256 devices), spread over it. Made once per installation, outside every
// unit of work: the host links they take are not undo-logged.
const std::vector<tagHDEV*>& newDeviceRanges(const Installation& in)
{
    constexpr int32_t kCuDevices = 256;
    static int64_t factor = 0;
    static std::vector<tagHDEV*> devices;
    if (factor == in.factor)
        return devices;
    factor = in.factor;
    devices.clear();
    const auto ranges = static_cast<int32_t>(in.factor) * kRangesPerFactor;
    uint32_t nextNumber = 0;
    size_t pick = 0;
    for (int32_t r = 0; r < ranges; ++r) {
        const Placed* near = nullptr;
        do {
            pick += 7919;
            near = &in.placed[pick % in.placed.size()];
        } while (vla_size(near->cu->vlaHDevs) + static_cast<int32_t>(kDevicesPerRange) > kCuDevices);
        for (uint32_t d = 0; d < kDevicesPerRange; ++d) {
            // Numbers the installation uses too, seen through another
            // channel subsystem's suffix.
            tagHDEV* device = in.host->dev(nextNumber++ << 16 | 1);
            HObjs_link(near->cu, device);
            devices.push_back(device);
        }
    }
    return devices;
}

void BM_PlaceDeviceRanges(benchmark::State& state)
{
    const Installation& in = installationOf(state.range(0));
    const std::vector<tagHDEV*>& devices = newDeviceRanges(in);
    OclTemplate<tagHDEV> list(static_cast<int32_t>(devices.size()));
    for (tagHDEV* device : devices)
        list.add(device);
    int64_t placed = 0;
    int64_t strings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
        resync_assignListedHDevsToStrings(list.getOcl());
        state.PauseTiming();
        std::unordered_set<const tagHOS*> taken;
        for (const tagHDEV* device : devices) {
            placed += device->lpDevice != nullptr ? 1 : 0;
            taken.insert(HDev_findHos(device));
        }
        strings += static_cast<int64_t>(taken.size());
        backOutRun();
        state.ResumeTiming();
    }
    state.counters["strings"] = op_countObjs(TYPE_HOS);
    state.counters["new devices"] = static_cast<double>(devices.size());
    state.counters["placed"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
    state.counters["strings taken"] =
        benchmark::Counter(static_cast<double>(strings), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(devices.size()));
}

// Discovery's serial update over every CU of the installation: every fourth
// CU of each controller reports the next controller's serial, so that a
// quarter of all CUs leave their controller, each recorded once. The CUs'
// serials are set and restored around each run, untimed.
void BM_NuboSerials(benchmark::State& state)
{
    installationOf(state.range(0));
    std::vector<tagCONTROLLER*> controllers;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        controllers.push_back(reinterpret_cast<tagCONTROLLER*>(record));
    OclTemplate<tagHCU> changed(1024);
    std::vector<std::pair<tagHCU*, tagCONTROLLER*>> reporting;
    for (size_t c = 0; c < controllers.size(); ++c) {
        OclTemplate<tagHCU> cus(16);
        controller_HCuSet(controllers[c], cus.getOclRef());
        for (int32_t i = 0; i < cus.size(); ++i) {
            changed.add(cus.at(i));
            reporting.emplace_back(cus.at(i), controllers[i % 4 == 3 ? (c + 1) % controllers.size() : c]);
        }
    }
    int64_t moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> serials;
        for (auto& [cu, controller] : reporting) {
            serials.emplace_back(cu->szCuSerial);
            std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "%.10s", controller->szSerial);
        }
        startRun();
        OCL moves = nullptr;
        state.ResumeTiming();
        resync_updateNuboSerials(changed.getOcl(), &moves);
        state.PauseTiming();
        moved += Nubo_RecordDeleteEntries(moves);
        if (moves != nullptr)
            ocl_del(moves);
        backOutRun();
        for (size_t i = 0; i < reporting.size(); ++i)
            std::snprintf(reporting[i].first->szCuSerial, sizeof reporting[i].first->szCuSerial, "%s",
                          serials[i].c_str());
        state.ResumeTiming();
    }
    state.counters["CUs"] = static_cast<double>(changed.size());
    state.counters["moved"] = benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * changed.size());
}

BENCHMARK(BM_PlaceNewCus)->Apply(bench_factors);
BENCHMARK(BM_PlaceNewCusAfterImport)->Apply(bench_factors);
BENCHMARK(BM_PlaceDeviceRanges)->Apply(bench_factors);
BENCHMARK(BM_NuboSerials)->Apply(bench_factors);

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

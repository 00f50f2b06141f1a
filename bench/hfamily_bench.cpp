// Control units loaded from one reply onto the large installation's host
// side (factor 4: 8,192 CHPIDs in 32 channel subsystems): 4,000 (N) and
// 16,000 (4N) control units, each with 16 CU-CHPID links over two channel
// subsystems and an attachment to each, through the result loader with the
// key tables on, as a refresh loads; then the type filter over every
// control unit and the live CHPIDs of each. Devices likewise: 64,000 (N) and
// 256,000 (4N), each with two processor attachments, from one reply; then
// every device, and the devices of valid VOLSER, collected.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

#include "bench_sizes.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hilink.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhctxt.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "installation.h"
#include "objs/lebytes.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Times the loading of host records from one reply held in memory, and the collecting of sets from
// records already loaded. The reply builders take processor names and channel subsystems from
// CHPIDs of the installation, so the installation must exist first. The load benchmarks fill the
// key tables before a load and remove the loaded records after it, both with the timer paused. The
// collecting benchmarks keep their records loaded between calls and remember the loaded size in a
// static variable.
constexpr uint32_t LINKS = 16;
// LINKS must stay a multiple of this: each attachment gets LINKS / ATTACHMENTS links, here 8,
// while the record count in the header uses LINKS itself.
constexpr uint32_t ATTACHMENTS = 2;
// Above the four hex digits of the installation's own control units.
constexpr uint32_t FIRST_CU = 0x10000;
constexpr char CU_TYPE[] = "2107";

// Appends records to a byte vector it does not own. A pointer from begin holds only until the next
// begin on the same vector, because the resize may move the bytes; finish one record before
// starting another.
struct Writer {
    std::vector<uint8_t>& out;
    size_t at = 0;
    // The new record is zero, so fields a caller does not set stay zero. The type must supply at
    // least four characters, and the length, which counts the whole record, follows it.
    uint8_t* begin(const char* type, uint32_t length)
    {
        at = out.size();
        out.resize(at + length, 0);
        std::memcpy(out.data() + at, type, 4);
        le_put32(out.data() + at + 4, length);
        return out.data() + at;
    }
    // Pads with blanks and writes no terminator: "2107" in a width of 8 becomes the four digits
    // and four blanks. A longer value is cut at the width.
    static void text(uint8_t* r, uint32_t offset, uint32_t width, const char* value)
    {
        std::memset(r + offset, ' ', width);
        std::memcpy(r + offset, value, strnlen(value, width));
    }
};

// The CHPIDs of the installation by container, containers in pool order.
std::vector<std::vector<tagHCHPID*>> chpidsByContainer()
{
    OCL all = ocl_new(8192);
    HChpid_allSet(&all);
    std::map<tagHCP*, size_t> index;
    std::vector<std::vector<tagHCHPID*>> out;
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(all, i));
        tagHCP* container = HChpid_getHCP(chpid);
        // The current size of out is the slot a new container would get; emplace leaves an
        // existing entry alone. CHPIDs of containers A, A, B thus go to slots 0, 0, 1. The map is
        // used only for lookup, so its ordering by pointer does not reach the result.
        auto [it, added] = index.emplace(container, out.size());
        if (added)
            out.emplace_back();
        out[it->second].push_back(chpid);
    }
    ocl_del(all);
    return out;
}

// A reply of `cus` control units, each followed by its links, then every
// attachment, in the host's local form.
std::vector<uint8_t> reply(uint32_t cus)
{
    const auto containers = chpidsByContainer();
    // The front part is reserved as zeros and filled at the end, when the number and size of the
    // records are known.
    std::vector<uint8_t> out(IOBUF_RECORDS_OFFSET, 0);
    Writer w{out};
    // Attachments gather in a second vector so that they can follow all the control units. It also
    // keeps their appends from moving the bytes of the main one.
    std::vector<uint8_t> attachments;
    Writer a{attachments};
    for (uint32_t i = 0; i < cus; ++i) {
        const uint32_t number = FIRST_CU + i;
        uint8_t* cu = w.begin("CUI ", RH_CUI_SIZE);
        le_put32(cu + 8, number);
        Writer::text(cu, 12, 8, CU_TYPE);
        for (uint32_t half = 0; half < ATTACHMENTS; ++half) {
            // Neighbouring control units share a container: with 32 containers, unit 30 uses 30
            // and 31, and unit 31 uses 31 and 0.
            const auto& chpids = containers[(i + half) % containers.size()];
            for (uint32_t k = 0; k < LINKS / ATTACHMENTS; ++k) {
                // Each unit takes a window of eight CHPIDs, so the 8 has to agree with LINKS /
                // ATTACHMENTS. Unit 1 takes positions 8 to 15; in a container of 256, unit 32
                // starts at 0 again.
                const tagHCHPID* chpid = chpids[(i * 8 + k) % chpids.size()];
                uint8_t* coi = w.begin("COI ", RH_COI_SIZE);
                le_put32(coi + 8, chpid->ulChpid);
                Writer::text(coi, 12, 8, chpid->lpChpidProc->szProcId);
                le_put32(coi + 20, number);
                le_put32(coi + 36, chpid->ulCssId);
                coi[32] = 'N';
                coi[33] = 'N';
            }
            // The attachment names the processor and channel subsystem of the first CHPID in the
            // window, so it agrees with the first link written above.
            const tagHCHPID* first = chpids[(i * 8) % chpids.size()];
            uint8_t* cai = a.begin("CAI ", RH_CAI_SIZE);
            le_put32(cai + 8, number);
            Writer::text(cai, 12, 8, first->lpChpidProc->szProcId);
            le_put32(cai + 20, first->ulCssId);
            le_put32(cai + 32, 1);
            le_put32(cai + 40, 0xFF);
            cai[116] = 'N';
        }
    }
    out.insert(out.end(), attachments.begin(), attachments.end());
    rhInitHRB(out.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_PCU);
    // Each control unit accounts for 1 + 16 + 2 = 19 records, so 4000 of them give 76000. The size
    // written next leaves out the reserved front part.
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, cus * (1 + LINKS + ATTACHMENTS));
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(out.size() - IOBUF_RECORDS_OFFSET));
    return out;
}

int32_t load(const std::vector<uint8_t>& image)
{
    // The loader gets a copy, so the caller's image stays as built and can be loaded again in the
    // next iteration. The callers treat a result other than 0 as a failed load.
    auto* buffer = static_cast<uint8_t*>(op_allocMemNZ(static_cast<uint32_t>(image.size())));
    std::memcpy(buffer, image.data(), image.size());
    HIRHReplyLoader loader(rhCtxt_create(buffer, image.size()));
    return loader.load();
}

// The loaded control units with their links and attachments, gone again.
void unload()
{
    // The tables go before the records, so that no key is left leading to a record destroyed
    // below.
    hitable_destroy();
    OCL all = ocl_new(8);
    HCu_allSet(&all);
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        auto* cu = reinterpret_cast<tagHCU*>(ocl_at(all, i));
        // The installation's own control units have numbers up to 0xFFFF and stay.
        if (cu->ulCuNumber < FIRST_CU)
            continue;
        // The loop relies on each destroyed link leaving this array: entry 0 is then the next one,
        // and the size reaches zero. Counting an index upwards instead would pass over entries as
        // they move down.
        while (vla_size(cu->vlaHCuChpids) > 0)
            hiHObj_isolateLogicallyAndDestroy(reinterpret_cast<void*>(vla_get(cu->vlaHCuChpids, 0)));
        while (vla_size(cu->vlaHCuProcs) > 0)
            hiHObj_isolateLogicallyAndDestroy(reinterpret_cast<void*>(vla_get(cu->vlaHCuProcs, 0)));
        HCu_destroy(cu);
    }
    ocl_del(all);
}

void tablesOn()
{
    // Also runs when no tables exist, as after unload. Tables from an earlier load are dropped,
    // and the new ones are filled before the loader runs.
    hitable_destroy();
    hitable_create();
    hitable_fill("");
}

void BM_LoadControlUnits(benchmark::State& state)
{
    kwbbench::installation(4);
    const auto cus = static_cast<uint32_t>(state.range(0));
    // Built once, before the loop, so that writing the reply is not part of the measured time.
    const std::vector<uint8_t> image = reply(cus);
    for (auto _ : state) {
        state.PauseTiming();
        tablesOn();
        state.ResumeTiming();
        if (load(image) != 0)
            state.SkipWithError("the reply did not load");
        state.PauseTiming();
        unload();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(cus * (1 + LINKS + ATTACHMENTS));
    state.SetItemsProcessed(state.iterations() * cus);
}

// The installation with `cus` loaded control units, loaded once.
void loaded(uint32_t cus)
{
    // The benchmark library may call a benchmark function several times while it settles the
    // number of iterations. Keeping the loaded size across calls means that only a change of size
    // costs a new load.
    static uint32_t current = 0;
    kwbbench::installation(4);
    if (current == cus)
        return;
    if (current != 0)
        unload();
    tablesOn();
    load(reply(cus));
    // The tables serve the load only; the collecting benchmarks run without them.
    hitable_destroy();
    current = cus;
}

void BM_AllSetByType(benchmark::State& state)
{
    loaded(static_cast<uint32_t>(state.range(0)));
    int32_t found = 0;
    for (auto _ : state) {
        // A new set each time keeps results from piling up across iterations; its creation and
        // deletion are part of the measured time.
        OCL set = ocl_new(8);
        found = hiHCu_allSetByType(&set, CU_TYPE);
        ocl_del(set);
    }
    state.counters["found"] = found;
}

void BM_LiveChpidsOfEveryControlUnit(benchmark::State& state)
{
    loaded(static_cast<uint32_t>(state.range(0)));
    OCL all = ocl_new(8);
    // This count takes in the installation's own control units as well as the loaded ones, and the
    // item rate below is based on it.
    const int32_t cus = HCu_allSet(&all);
    int64_t found = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counter reports the sum of one pass however many iterations
        // run.
        found = 0;
        for (int32_t i = 0; i < cus; ++i) {
            OCL set = ocl_new(16);
            found += hiHCu_HChpidSet_noDels(reinterpret_cast<tagHCU*>(ocl_at(all, i)), &set);
            ocl_del(set);
        }
    }
    ocl_del(all);
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * cus);
}

// A reply of `devices` devices, then two attachments of each in two
// containers, in the host's local form. The low half of each id (1 on)
// keeps them apart from the installation's own devices.
std::vector<uint8_t> deviceReply(uint32_t devices)
{
    const auto containers = chpidsByContainer();
    std::vector<uint8_t> out(IOBUF_RECORDS_OFFSET, 0);
    Writer w{out};
    std::vector<uint8_t> attachments;
    Writer a{attachments};
    for (uint32_t i = 0; i < devices; ++i) {
        // The high half runs through 65536 values before the low half steps: i = 0 gives
        // 0x00000001, i = 65535 gives 0xFFFF0001 and i = 65536 gives 0x00000002. With 256000
        // devices the low half reaches 4.
        const uint32_t id = (i % 0x10000) << 16 | (1 + i / 0x10000);
        uint8_t* dvi = w.begin("DVI ", RH_DVI_SIZE);
        le_put32(dvi + 8, id);
        Writer::text(dvi, 20, 8, "3390");
        dvi[12] = dvi[13] = dvi[14] = 'N';
        for (uint32_t half = 0; half < ATTACHMENTS; ++half) {
            // Only the processor name and channel subsystem of this CHPID are used, so the first
            // of the container will do.
            const tagHCHPID* chpid = containers[(i + half) % containers.size()][0];
            uint8_t* dai = a.begin("DAI ", RH_DAI_SIZE);
            le_put32(dai + 8, id);
            Writer::text(dai, 12, 8, chpid->lpChpidProc->szProcId);
            le_put32(dai + 20, i & 0xFF);
            le_put32(dai + 40, chpid->ulCssId);
        }
    }
    out.insert(out.end(), attachments.begin(), attachments.end());
    rhInitHRB(out.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_DEV);
    // Three records for each device, so 64000 devices give 192000.
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, devices * (1 + ATTACHMENTS));
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(out.size() - IOBUF_RECORDS_OFFSET));
    return out;
}

// The loaded devices with their attachments, gone again.
void unloadDevices()
{
    hitable_destroy();
    OCL all = ocl_new(8);
    HDev_allSet(&all);
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(ocl_at(all, i));
        // Loaded ids have a low half of at least 1, so zero marks a device of the installation,
        // which stays.
        if ((device->ulDevId & 0xFFFF) == 0)
            continue;
        while (vla_size(device->vlaHDevProcs) > 0)
            hiHObj_isolateLogicallyAndDestroy(reinterpret_cast<void*>(vla_get(device->vlaHDevProcs, 0)));
        HDev_destroy(device);
    }
    ocl_del(all);
}

void BM_LoadDevices(benchmark::State& state)
{
    kwbbench::installation(4);
    const auto devices = static_cast<uint32_t>(state.range(0));
    const std::vector<uint8_t> image = deviceReply(devices);
    for (auto _ : state) {
        state.PauseTiming();
        tablesOn();
        state.ResumeTiming();
        if (load(image) != 0)
            state.SkipWithError("the reply did not load");
        state.PauseTiming();
        unloadDevices();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(devices * (1 + ATTACHMENTS));
    state.SetItemsProcessed(state.iterations() * devices);
}

// The installation with `devices` loaded devices, loaded once; every third
// has a valid VOLSER.
void devicesLoaded(uint32_t devices)
{
    // Separate from the size kept for control units: loading devices leaves loaded control units
    // in place, and the reverse.
    static uint32_t current = 0;
    kwbbench::installation(4);
    if (current == devices)
        return;
    if (current != 0)
        unloadDevices();
    tablesOn();
    load(deviceReply(devices));
    hitable_destroy();
    OCL all = ocl_new(8);
    HDev_allSet(&all);
    // Steps through all devices present, the installation's own included, and marks positions 0,
    // 3, 6 and so on. It has to follow the load, since the new devices exist only then.
    for (int32_t i = 0; i < ocl_size(all); i += 3)
        reinterpret_cast<tagHDEV*>(ocl_at(all, i))->wHDevFlags |= HDEV_VOLSER_VALID;
    ocl_del(all);
    current = devices;
}

void BM_DeviceAllSet(benchmark::State& state)
{
    devicesLoaded(static_cast<uint32_t>(state.range(0)));
    int32_t found = 0;
    for (auto _ : state) {
        OCL set = ocl_new(8);
        found = HDev_allSet(&set);
        ocl_del(set);
    }
    state.counters["found"] = found;
}

void BM_DevicesByVOLSERFlag(benchmark::State& state)
{
    devicesLoaded(static_cast<uint32_t>(state.range(0)));
    int32_t found = 0;
    for (auto _ : state) {
        OCL set = ocl_new(8);
        found = hiHDevs_collectSetByANDedFlags(&set, HDEV_VOLSER_VALID, 1);
        ocl_del(set);
    }
    state.counters["found"] = found;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // Loaded records are cached as the host interface's start arranges.
    lh_initCaches();
    // Registering by size puts benchmarks that share a loaded state next to each other. Grouped by
    // benchmark instead, the sizes would alternate and each change would unload and load again.
    for (int64_t cus : bench_sizes({4000, 16000})) {
        // A fixed iteration count limits how often the costly untimed steps, filling the tables
        // and unloading, are repeated.
        benchmark::RegisterBenchmark("BM_LoadControlUnits", BM_LoadControlUnits)
            ->Arg(cus)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(3));
        benchmark::RegisterBenchmark("BM_AllSetByType", BM_AllSetByType)->Arg(cus)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_LiveChpidsOfEveryControlUnit", BM_LiveChpidsOfEveryControlUnit)
            ->Arg(cus)
            ->Unit(benchmark::kMillisecond);
    }
    // Control units loaded by the benchmarks above are not removed before these run.
    for (int64_t devices : bench_sizes({64000, 256000})) {
        benchmark::RegisterBenchmark("BM_LoadDevices", BM_LoadDevices)
            ->Arg(devices)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench_iterations(2));
        benchmark::RegisterBenchmark("BM_DeviceAllSet", BM_DeviceAllSet)->Arg(devices)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DevicesByVOLSERFlag", BM_DevicesByVOLSERFlag)
            ->Arg(devices)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The caches must outlast the benchmarks, whose loads use them.
    lh_termCaches();
    return 0;
}

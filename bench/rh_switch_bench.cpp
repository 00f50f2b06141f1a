// The switch and operating-system requests over loopback (dispatcher, agent
// and HOM server stand-in) on a UPKO of 32 switches of 256 ports with 4
// switch configurations each, and 16 OS configurations of 4,000 device
// definitions each: the ports of every switch with their walk, the port
// configurations of every configuration read and sent back in ranges of 70,
// and the definitions of every OS configuration with their walk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhsession.h"
#include "hi/rhswitch.h"
#include "hom_loopback.h"
#include "objs/op.h"

namespace {

constexpr uint32_t SWITCHES = 32;
constexpr uint32_t PORTS = 256;
constexpr uint32_t CONFIGS = 4;
constexpr uint32_t OPSYSS = 16;
constexpr uint32_t DEFINITIONS = 4000;
constexpr uint32_t PARAMETERS = 2;

// The same id goes into the SCI record and the PCI records that belong to it, and comes back in
// szId for the request in portConfigs. CFG0 to CFG3 fit the eight bytes of the field.
std::string configId(uint32_t k)
{
    return "CFG" + std::to_string(k);
}

std::string opsysId(uint32_t k)
{
    char id[9];
    std::snprintf(id, sizeof id, "OS%02u", k);
    return id;
}

// The length passed on is that of the record itself, so records of fixed size and ODI records,
// whose length depends on their parameters, go through the same way.
void keep(kwbtest::UpkoBuilder& builder, const HomRecord& r)
{
    std::string error;
    HomStore::put(builder.upko(), r.data(), static_cast<uint32_t>(r.size()), error);
}

void fill(HomStore& store)
{
    using kwbtest::UpkoBuilder;
    UpkoBuilder builder(store, "SYS1.SWITCHES");
    for (uint32_t sw = 0; sw < SWITCHES; ++sw) {
        builder.switchUnit(sw);
        // Each switch brings 256 POI, 4 SCI and 4 * 256 = 1,024 PCI records, so the 32 switches
        // hold 8,192 ports and 32,768 port configurations.
        for (uint32_t port = 0; port < PORTS; ++port) {
            HomRecord poi = UpkoBuilder::record("POI ", RH_POI_SIZE);
            UpkoBuilder::number(poi, 8, port);
            UpkoBuilder::number(poi, 12, sw);
            keep(builder, poi);
        }
        for (uint32_t c = 0; c < CONFIGS; ++c) {
            HomRecord sci = UpkoBuilder::record("SCI ", RH_SCI_SIZE);
            UpkoBuilder::text(sci, 8, 8, configId(c).c_str());
            UpkoBuilder::number(sci, 16, sw);
            keep(builder, sci);
            for (uint32_t port = 0; port < PORTS; ++port) {
                HomRecord pci = UpkoBuilder::record("PCI ", RH_PCI_SIZE);
                UpkoBuilder::number(pci, 8, port);
                // A PCI record is found by switch and configuration together: every configuration
                // of every switch repeats the ports 0 to 255, and only offsets 12 and 16 tell them
                // apart.
                UpkoBuilder::number(pci, 12, sw);
                UpkoBuilder::text(pci, 16, 8, configId(c).c_str());
                keep(builder, pci);
            }
        }
    }
    for (uint32_t os = 0; os < OPSYSS; ++os) {
        builder.opsys(opsysId(os).c_str());
        for (uint32_t d = 0; d < DEFINITIONS; ++d) {
            HomRecord odi = UpkoBuilder::record("ODI ", rhODILength(PARAMETERS));
            UpkoBuilder::number(odi, 8, d << 16);
            UpkoBuilder::text(odi, 12, 8, opsysId(os).c_str());
            // The record length must allow for the count stored here: entries of 92 bytes start at
            // 112, so the two parameters are written at 112 and 204.
            UpkoBuilder::number(odi, 72, PARAMETERS);
            for (uint32_t k = 0; k < PARAMETERS; ++k)
                UpkoBuilder::text(odi, 112 + 92 * k, 10, "PARM");
            keep(builder, odi);
        }
    }
}

HomLoopback* g_host = nullptr;

// The UPKO open with a change open on it, for the range updates.
bool opened()
{
    if (!g_host)
        g_host = new HomLoopback(fill);
    if (!g_host->session())
        return false;
    std::vector<uint8_t> request(IOBUF_OVERHEAD, 0), reply(IOBUF_OVERHEAD, 0);
    uint8_t* hrb = request.data() + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, HRB_OPEN, HRB_UPKO);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), "SYS1.SWITCHES", HRB_USE_UPKO_LEN);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "rh_switch_bench", HRB_APPLICATION_LEN);
    // Only the update of the port configurations needs the change, but the flag is set for every
    // benchmark here, so the reading ones ask for it as well.
    hrb[HRB_INITCHANGE_FLAG] = 'Y';
    rhCallHOM(request.data(), 0, reply.data(), 0, 0);
    return true;
}

// The requests return unsigned codes; rh_failed judges them as signed, hence the cast in one
// place.
bool failed(uint32_t rc)
{
    return rh_failed(static_cast<int32_t>(rc));
}

void SwitchPorts(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    uint64_t ports = 0;
    for (auto _ : state) {
        for (uint32_t sw = 0; sw < SWITCHES; ++sw) {
            uint32_t count = 0;
            if (failed(rhPOI_allFromHost(sw, &count)) || count != PORTS) {
                state.SkipWithError("the get failed");
                return;
            }
            for (uint32_t i = 0; i < count; ++i) {
                LHPOI port{};
                uint32_t links = 0;
                rhPOI_nextPOI(&port, &links);
            }
            rhPOI_releaseFromHost();
            ports += count;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(ports * RH_POI_SIZE));
    state.counters["records"] = benchmark::Counter(static_cast<double>(ports), benchmark::Counter::kIsRate);
}

// Every configuration of every switch: its port configurations read, and
// with `update` sent back in ranges of 70.
void portConfigs(benchmark::State& state, bool update)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    uint64_t records = 0;
    uint64_t requests = 0;
    for (auto _ : state) {
        for (uint32_t sw = 0; sw < SWITCHES; ++sw) {
            uint32_t configs = 0;
            if (failed(rhSCI_all(sw, &configs)) || configs != CONFIGS) {
                state.SkipWithError("the configurations failed");
                return;
            }
            // The configurations are copied out and their reply released before the first
            // rhPCI_all, so the ids stay at hand while the port configurations are fetched, walked
            // and released in turn.
            std::vector<LHSCI> list(configs);
            for (LHSCI& config : list)
                rhSCI_next(&config);
            rhSCI_release();
            for (const LHSCI& config : list) {
                uint32_t count = 0;
                if (failed(rhPCI_all(sw, config.szId, &count)) || count != PORTS) {
                    state.SkipWithError("the port configurations failed");
                    return;
                }
                // Copied out because the update takes the whole vector, and by then the reply has
                // been released. The read-only run makes the same copies, so the two benchmarks
                // differ by the update alone.
                std::vector<LHPCI> pcis(count);
                for (LHPCI& pci : pcis)
                    rhPCI_next(&pci);
                rhPCI_release();
                requests += 2;
                if (update) {
                    if (failed(rhPCI_updateInChunks(pcis))) {
                        state.SkipWithError("the update failed");
                        return;
                    }
                    // Rounded up to whole ranges: 256 records in ranges of 70 give (256 + 69) / 70
                    // = 4 requests, the last with 46 records.
                    requests += (count + RH_PCI_CHUNK - 1) / RH_PCI_CHUNK;
                }
                records += count;
            }
        }
    }
    // With the update every record crosses twice, once read and once sent back, so its bytes count
    // double; the records counter counts it once.
    state.SetBytesProcessed(static_cast<int64_t>(records * RH_PCI_SIZE * (update ? 2 : 1)));
    state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["requests"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
}

void PortConfigsRead(benchmark::State& state)
{
    portConfigs(state, false);
}

void PortConfigsReadAndUpdate(benchmark::State& state)
{
    portConfigs(state, true);
}

void OpsysDefinitions(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    uint64_t definitions = 0;
    // One LHODI serves for all definitions and is passed to each rhODI_next again, so nothing may
    // be kept from it across calls. It is freed after the timed loop.
    LHODI* odi = static_cast<LHODI*>(op_allocMem(sizeof(LHODI)));
    for (auto _ : state) {
        for (uint32_t os = 0; os < OPSYSS; ++os) {
            uint32_t count = 0;
            if (failed(rhODI_allOS(opsysId(os).c_str(), &count)) || count != DEFINITIONS) {
                state.SkipWithError("the get failed");
                break;
            }
            for (uint32_t i = 0; i < count; ++i) {
                // The device list of a definition belongs to the caller and is freed on the spot;
                // starting from null carries no pointer over from the definition before.
                LHCII* devices = nullptr;
                rhODI_next(odi, &devices);
                op_freeMem(devices);
            }
            rhODI_release();
            definitions += count;
        }
    }
    op_freeMem(odi);
    // The length is the one fill gave each ODI record, so the byte rate follows the stored
    // records.
    state.SetBytesProcessed(static_cast<int64_t>(definitions * rhODILength(PARAMETERS)));
    state.counters["records"] = benchmark::Counter(static_cast<double>(definitions), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(SwitchPorts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PortConfigsRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PortConfigsReadAndUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpsysDefinitions)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}

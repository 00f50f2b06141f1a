// The diagram refresh of the device status over every device of the large
// installation at N and 4N (factor 1 and 4), made one of BASIC-mode
// processors with every device attached to the processor of its first
// control unit's first CHPID; the focus host is the image of the first
// processor. Against the fake host of the call seam, which answers the one
// request with an entry per device asked, at N and 4N; and against the HOM
// server stand-in through the real call layer at N. Per run: the time, the
// reach decisions computed (`HDev_imageAllSet` calls) and the bytes of the
// requests sent.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "di/devops.h"
#include "di/diagstat.h"
#include "di/hchpidattr.h"
#include "hi/hihostcalls.h"
#include "hi/rhhrb.h"
#include "installation.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "standin_host.h"
#include "support/fake_host.h"
#include "support/host_session.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/status_query_records.h"
#include "support/system_images.h"

namespace {

using kwbbench::Installation;

const kwbtest::PlatformRoot* g_root = nullptr;

constexpr uint32_t kBasicMode = 1;
constexpr char kFocusAppl[] = "APPLF";

std::vector<tagHDEV*> devicesOf()
{
    std::vector<tagHDEV*> out;
    for (tagHEADER* record : op_recordsOf(TYPE_HDEV))
        out.push_back(reinterpret_cast<tagHDEV*>(record));
    return out;
}

// The installation of the factor, its devices attached once.
Installation& installation(int64_t factor)
{
    Installation& i = kwbbench::installation(factor);
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC))
        reinterpret_cast<tagHPROC*>(record)->ulConfigMode = kBasicMode;
    for (tagHDEV* dev : devicesOf()) {
        if (dev->vlaHDevProcs != nullptr && vla_size(dev->vlaHDevProcs) > 0)
            continue;
        const auto* cu = reinterpret_cast<const tagHCU*>(vla_get(dev->vlaHCus, 0));
        if (cu->vlaHCuChpids == nullptr || vla_size(cu->vlaHCuChpids) == 0)
            continue;
        const tagHCHPID* chpid = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0))->lpHChpid;
        i.host.devProc(dev, chpid->lpChpidProc, chpid->ulCssId);
    }
    return i;
}

const tagHPROC* focusProcessor()
{
    return reinterpret_cast<const tagHPROC*>(op_recordsOf(TYPE_HPROC).front());
}

// The registry of one image, the focus host, on the first processor.
std::unique_ptr<kwbtest::SystemImages> focusImage()
{
    kwbtest::ImageFacts facts;
    facts.system = "SYSF";
    facts.appl = kFocusAppl;
    facts.processor = focusProcessor()->szProcId;
    facts.mode = kBasicMode;
    auto images = std::make_unique<kwbtest::SystemImages>(std::vector<kwbtest::ImageFacts>{facts});
    OSystem::setFocusHost(OSystem::findSarnetAppl(kFocusAppl));
    return images;
}

// The numbers of the devices the focus host reaches, each once.
std::set<uint32_t> reachedNumbers(const std::vector<tagHDEV*>& devices)
{
    std::set<uint32_t> numbers;
    for (const tagHDEV* dev : devices)
        for (int32_t k = 0; dev->vlaHDevProcs != nullptr && k < vla_size(dev->vlaHDevProcs); ++k)
            if (reinterpret_cast<const tagHDEVPROC*>(vla_get(dev->vlaHDevProcs, k))->lpHProc == focusProcessor())
                numbers.insert(HDev_numberKey(dev));
    return numbers;
}

void report(benchmark::State& state, const std::vector<tagHDEV*>& devices, size_t asked, int64_t decisions,
            int64_t bytes)
{
    const double runs = static_cast<double>(state.iterations());
    size_t answered = 0;
    for (const tagHDEV* dev : devices)
        answered += dev->wStatusState == 0 ? 1 : 0;
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["devices"] = static_cast<double>(devices.size());
    state.counters["asked"] = static_cast<double>(asked);
    state.counters["imageAllSet"] = static_cast<double>(decisions) / runs;
    state.counters["requestBytes"] = static_cast<double>(bytes) / runs;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(devices.size()));
}

void BM_DevSetRefreshSeam(benchmark::State& state)
{
    installation(state.range(0));
    std::vector<tagHDEV*> devices = devicesOf();
    kwbtest::FakeHost host;
    RHHostCalls* previous = rh_installHostCalls(&host);
    kwbtest::HostSession session;
    session.start(2, 7, 0x801);
    const auto images = focusImage();
    const std::set<uint32_t> reached = reachedNumbers(devices);
    std::vector<kwbtest::DeviceEntry> entries;
    for (uint32_t key : reached)
        entries.push_back({.key = key, .scpState = 1u << 26});
    const std::vector<uint8_t> record = kwbtest::iddqRecord(kFocusAppl, entries);
    int64_t decisions = 0, bytes = 0;
    for (auto _ : state) {
        host.homReplies.push_back({{record}, 0});
        host.homRequests.clear();
        const int64_t before = HDev_imageAllSetCalls();
        if (!HDevSet_refreshDiagramStatus(devices))
            state.SkipWithError("the refresh failed");
        decisions += HDev_imageAllSetCalls() - before;
        for (const std::vector<uint8_t>& request : host.homRequests)
            bytes += static_cast<int64_t>(request.size());
    }
    report(state, devices, reached.size(), decisions, bytes);
    kwbtest::HostSession::end();
    rh_installHostCalls(previous);
}

void BM_DevSetRefreshStandIn(benchmark::State& state)
{
    installation(state.range(0));
    std::vector<tagHDEV*> devices = devicesOf();
    const std::set<uint32_t> reached = reachedNumbers(devices);
    kwbtest::StandInHost stand;
    rh_installHostCalls(&hi_hostCalls());
    const auto images = focusImage();
    const std::string file = g_root->tempDir() + "/kwbhom_status_bench.txt";
    {
        std::ofstream table(file);
        for (uint32_t key : reached)
            table << "device " << kFocusAppl << " 0x" << std::hex << (key >> 16) << " 0x4000000 0\n";
    }
    stand.server().settings().statusFile = file;
    int64_t decisions = 0, bytes = 0;
    for (auto _ : state) {
        stand.server().clearLog();
        const int64_t before = HDev_imageAllSetCalls();
        if (!HDevSet_refreshDiagramStatus(devices))
            state.SkipWithError("the refresh failed");
        decisions += HDev_imageAllSetCalls() - before;
        for (const HomLoggedRequest& request : stand.server().requests())
            bytes += request.inputLength;
    }
    report(state, devices, reached.size(), decisions, bytes);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    g_root = &root;
    kwbtest::startObjs();
    diagramStatus_newToken();
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_DevSetRefreshSeam", BM_DevSetRefreshSeam)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        if (factor == 1)
            benchmark::RegisterBenchmark("BM_DevSetRefreshStandIn", BM_DevSetRefreshStandIn)
                ->Arg(factor)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

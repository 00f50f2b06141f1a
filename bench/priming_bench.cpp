// The priming wizard on the large installation at factor 1 (N: about 1,000
// control units of 16 devices) and 4 (4N: about 4,000), everything sensed:
// each serial controller reports a serial through the CHPID cabled straight
// to it, so that its control units are serial candidates, and every device
// is sensed without a VOLSER while its physical record holds one, so that
// it is a VOLSER candidate. Measured: the candidate build, "Select All" and
// "Use Sensed S/N" on the serial page (each controller marked once a
// click), and the summary's lines and text over every candidate. Goals:
// time(4N)/time(N) at most 5 and each step on 4,000 control units under 1 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "bench_sizes.h"
#include "di/hitext.h"
#include "installation.h"
#include "main/host/priming.h"
#include "main/mainlib.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

// A valid node element whose sequence number ends in the number.
void sense(uint8_t (&descriptor)[32], const char* identifier)
{
    std::memset(descriptor, 0, sizeof descriptor);
    std::memcpy(descriptor + 4, identifier, std::min<size_t>(std::strlen(identifier), 26));
}

// The installation at the factor, sensed as the head says.
void sensedInstallation(int64_t factor)
{
    kwbtest::LargeInstallationOptions options;
    options.volsers = true;
    const bool fresh = kwbbench::currentInstallation() == nullptr || kwbbench::currentInstallation()->factor != factor;
    kwbbench::installation(factor, options);
    if (!fresh)
        return;
    for (tagHEADER* h : op_recordsOf(TYPE_HCHPID))
        sense(reinterpret_cast<tagHCHPID*>(h)->abNodeDescriptor, "002105800IBM13000000099999");
    char identifier[32];
    for (tagHEADER* h : op_recordsOf(TYPE_HDEV)) {
        auto* device = reinterpret_cast<tagHDEV*>(h);
        if (device->lpDevice == nullptr || device->eCFFlag == 'Y')
            continue;
        std::snprintf(identifier, sizeof identifier, "003390000IBM13%012u", device->ulDevId >> 16);
        sense(device->abNodeDescriptor, identifier);
        device->abNodeDescriptor[0] = 0xC0;
        // The serial the UPKO has is the sensed one: the devices are VOLSER
        // candidates only.
        std::snprintf(device->szSerial, sizeof device->szSerial, "%s", HObj_getFormattedTextSensedSN(device));
        device->szVOLSER[0] = '\0';
        if (device->lpDevice->szVOLSER[0] == '\0')
            std::snprintf(device->lpDevice->szVOLSER, sizeof device->lpDevice->szVOLSER, "V%05X",
                          device->ulDevId >> 16);
    }
}

void BM_Candidates(benchmark::State& state)
{
    sensedInstallation(state.range(0));
    size_t serials = 0, volsers = 0;
    for (auto _ : state) {
        serials = prime_serialCandidates().size();
        volsers = prime_volserCandidates().size();
    }
    state.counters["serials"] = static_cast<double>(serials);
    state.counters["volsers"] = static_cast<double>(volsers);
}

void BM_SelectAllAndUseSensed(benchmark::State& state)
{
    sensedInstallation(state.range(0));
    for (auto _ : state) {
        double seconds = 0;
        kwbtest::ScriptedUser user;
        user.answerDialog(PRIMING_INTRO_PAGE, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
        user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) {
            d.click(PRIMING_IDC_USE_OLD_SN);
            const auto start = std::chrono::steady_clock::now();
            d.click(PRIMING_IDC_SN_SELECT_ALL);
            d.click(PRIMING_IDC_USE_SENSED_SN);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            d.cancel();
        });
        prime_runWizard();
        state.SetIterationTime(seconds);
    }
}

void BM_Summary(benchmark::State& state)
{
    sensedInstallation(state.range(0));
    const std::vector<tagHOBJ*> serials = prime_serialCandidates();
    const std::vector<tagHOBJ*> volsers = prime_volserCandidates();
    size_t lines = 0;
    for (auto _ : state) {
        const std::vector<std::string> summary = prime_summaryLines(serials, volsers);
        benchmark::DoNotOptimize(prime_summaryText(summary));
        lines = summary.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    priming_registerTemplates(main_getModule());
    // The first page goes on only when connected.
    setKWBMode(KWBMODE_NORMAL);
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_Candidates", BM_Candidates)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SelectAllAndUseSensed", BM_SelectAllAndUseSensed)
            ->Arg(factor)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Summary", BM_Summary)->Arg(factor)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

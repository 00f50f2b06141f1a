// The FC port conversion wizard over the large installation at factors 1
// and 4, against the HOM server stand-in in-process through the real call
// layer: the port groups (every switch's FCV ranges, a group of four from
// every sixteenth port, and the FCV CHPIDs of the channel subsystems whose
// CHPIDs sit on the groups' first ports), and the target-port page's
// proposals for every director: the used ports of the next director moved
// onto it, with the host's port ranges of their CHPID types. Counted: the
// groups listed and the targets proposed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "di/portmove.h"
#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/hihostcalls.h"
#include "main/utilities/fcmigr.h"
#include "main/utilities/gettargs.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/vla.h"
#include "objs_main.h"
#include "standin_host.h"
#include "support/host_model.h"
#include "support/large_install.h"

namespace {

constexpr int32_t kHelp = 0;
constexpr uint32_t kGroupEvery = 16;
constexpr uint32_t kGroupSize = 4;
constexpr uint32_t kPortAddresses = 256;

struct Installation {
    int64_t factor = 0;
    std::unique_ptr<kwbtest::HostModel> host;
    std::vector<tagDIR*> directors;
};

Installation& installationOf(int64_t factor)
{
    static Installation in;
    if (in.factor == factor)
        return in;
    kwbtest::restartLargeInstallationPools(in.factor != 0);
    in.factor = factor;
    in.host = std::make_unique<kwbtest::HostModel>();
    subsystp_createDefault();
    const kwbtest::LargeInstallation built = kwbtest::buildLargeInstallation(*in.host, static_cast<int32_t>(factor));
    in.directors = built.directors;
    // Every port can take a connection.
    for (tagDIR* dir : in.directors)
        for (int32_t i = 0; i < vla_size(dir->lpHSwitch->vlaHPorts); ++i)
            reinterpret_cast<tagHPORT*>(vla_get(dir->lpHSwitch->vlaHPorts, i))->eInstalled = 'Y';
    return in;
}

// Every switch's FCV groups and its port ranges of every CHPID type (all
// ports); every CHPID number FCV-eligible.
void serveRanges(kwbtest::StandInHost& stand, const Installation& in)
{
    HomSettings& settings = stand.server().settings();
    for (tagDIR* dir : in.directors) {
        const uint32_t sw = dir->lpHSwitch->ulSwitchNum;
        auto& groups = settings.portRanges[{"FCV", sw}];
        for (uint32_t first = 0; first < kPortAddresses; first += kGroupEvery)
            groups.emplace_back(first, kGroupSize);
        for (uint32_t type = 1; type < 64; ++type)
            if (const char* name = chpidtype_ultoa(type); name != nullptr && *name != '\0' && *name != '?')
                settings.portRanges[{name, sw}] = {{0, kPortAddresses}};
    }
    auto& numbers = settings.chpidNumbers["FCV"];
    for (uint32_t chpid = 0; chpid < kPortAddresses; ++chpid)
        numbers.push_back(chpid);
}

void BM_PortGroups(benchmark::State& state)
{
    Installation& in = installationOf(state.range(0));
    kwbtest::StandInHost stand;
    rh_installHostCalls(&hi_hostCalls());
    serveRanges(stand, in);
    FCMigrationState wizard;
    size_t groups = 0;
    for (auto _ : state) {
        FCMigrationDialog2 page(wizard);
        if (page.collectPortGroups() != 0) {
            state.SkipWithError("the host refused the port groups");
            break;
        }
        groups = page.groups().size();
        benchmark::DoNotOptimize(groups);
    }
    rh_installHostCalls(nullptr);
    state.counters["switches"] = static_cast<double>(in.directors.size());
    state.counters["groups"] = static_cast<double>(groups);
}

void BM_TargetProposals(benchmark::State& state)
{
    Installation& in = installationOf(state.range(0));
    kwbtest::StandInHost stand;
    rh_installHostCalls(&hi_hostCalls());
    serveRanges(stand, in);
    // Per director the used ports of the next one.
    std::vector<DirSocPairSet> pairs(in.directors.size());
    for (size_t d = 0; d < in.directors.size(); ++d) {
        const tagDIR* from = in.directors[(d + 1) % in.directors.size()];
        for (int32_t i = 0; i < vla_size(from->vlaDirSocs) && pairs[d].size() < GETTARGS_MAX_PAIRS; ++i) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(from->vlaDirSocs, i));
            if (socket->lpHPort != nullptr && gettargs_isInstalled(socket) && gettargs_isInUse(socket))
                pairs[d].add(socket, nullptr);
        }
    }
    int64_t proposed = 0;
    for (auto _ : state) {
        proposed = 0;
        for (size_t d = 0; d < in.directors.size(); ++d) {
            tagDIR* dir = in.directors[d];
            bool moveNames = true;
            GetTargetPortsDialog page(kHelp, &dir, &pairs[d], &moveNames);
            if (page.buildTypeMap() != 0) {
                state.SkipWithError("the host refused the port ranges");
                break;
            }
            page.proposeTargets();
            for (const std::string& text : page.targetTexts())
                proposed += text.empty() ? 0 : 1;
        }
        benchmark::DoNotOptimize(proposed);
    }
    rh_installHostCalls(nullptr);
    state.counters["directors"] = static_cast<double>(in.directors.size());
    state.counters["proposed"] = static_cast<double>(proposed);
}

BENCHMARK(BM_PortGroups)->Apply(bench_factors);
BENCHMARK(BM_TargetProposals)->Apply(bench_factors);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()

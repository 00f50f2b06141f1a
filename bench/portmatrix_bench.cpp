// The port matrix editor's choice of ports on a 256-port director of the
// large installation at factors 1 and 4 (CUs, CU-CHPID attachments and
// routes growing together): the axes as a rebuild makes them in the
// symmetrical view, in the channel-side view (the routes through the
// director split into entered and left sockets) and with the exceptions
// filter in the channel-side view (every pair of ports looked at), each
// sorted by connection text; and the connection matrix's computation from
// the routes that the editor's first query makes. Then the editor's toggle
// over a whole row of the matrix (every column port against the first
// port), and the set a configuration made on the switch starts with (all
// 65,536 ordered pairs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench_sizes.h"
#include "di/cmatrix.h"
#include "di/dircfg.h"
#include "di/subsystp.h"
#include "hi/portconfig.h"
#include "main/dir/dcfglist.h"
#include "main/dir/pmxaxes.h"
#include "main/dir/portmatrixdlg.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

struct Installation {
    int64_t factor = 0;
    std::unique_ptr<kwbtest::HostModel> host;
    tagDIR* dir = nullptr;
    std::unique_ptr<ConnectionMatrix> matrix;
};

// The first director with configuration CFG1 open for editing, 32 of its
// pairs prohibited explicitly.
Installation& installationOf(int64_t factor)
{
    static Installation in;
    if (in.factor == factor)
        return in;
    dircfg_cancelEdit();
    in.matrix.reset();
    kwbtest::restartLargeInstallationPools(in.factor != 0);
    in.factor = factor;
    in.host = std::make_unique<kwbtest::HostModel>();
    subsystp_createDefault();
    const kwbtest::LargeInstallation built = kwbtest::buildLargeInstallation(*in.host, static_cast<int32_t>(factor));
    in.dir = built.directors.front();
    tagHSWITCHCONFIG* config = in.host->switchConfig(in.dir->lpHSwitch, "CFG1", 'I');
    std::fill(std::begin(config->portConfigSet.alPartners), std::end(config->portConfigSet.alPartners), -1);
    portConfigSet_setDefConnectionState(&config->portConfigSet, 'A');
    dircfg_startEdit(config, nullptr);
    // Explicit states on 32 pairs give the exceptions filter something to show.
    for (int32_t port = 0; port < 32; ++port)
        dircfg_setPortConnectionState(port * 2, 255 - port * 3, 'P');
    in.matrix = std::make_unique<ConnectionMatrix>(true, true);
    in.matrix->setDir(in.dir);
    return in;
}

void rebuild(benchmark::State& state, int filter, bool channelSide)
{
    Installation& in = installationOf(state.range(0));
    size_t rows = 0;
    size_t columns = 0;
    for (auto _ : state) {
        const PortList shown = pmxaxes_filter(filter, pmxaxes_candidates(), *in.matrix);
        PortList r = shown;
        PortList c = shown;
        if (channelSide)
            pmxaxes_splitChannelSide(shown, filter == PMX_IDC_FILTER_EXCEPTIONS, *in.matrix, r, c);
        pmxaxes_sort(r, PMX_IDC_SORT_CONNECTION, false);
        pmxaxes_sort(c, PMX_IDC_SORT_CONNECTION, true);
        rows = r.size();
        columns = c.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["columns"] = static_cast<double>(columns);
}

void BM_RebuildSymmetrical(benchmark::State& state)
{
    rebuild(state, PMX_IDC_FILTER_ALL, false);
}

void BM_RebuildChannelSide(benchmark::State& state)
{
    rebuild(state, PMX_IDC_FILTER_ALL, true);
}

void BM_RebuildExceptionsChannelSide(benchmark::State& state)
{
    rebuild(state, PMX_IDC_FILTER_EXCEPTIONS, true);
}

void BM_ConnectionMatrixFromRoutes(benchmark::State& state)
{
    Installation& in = installationOf(state.range(0));
    for (auto _ : state) {
        ConnectionMatrix matrix(true, true);
        matrix.setDir(in.dir);
        benchmark::DoNotOptimize(matrix.isUsed(0, 1));
    }
}

void BM_ToggleFullRow(benchmark::State& state)
{
    Installation& in = installationOf(state.range(0));
    const PortList ports = pmxaxes_candidates();
    std::vector<intptr_t> row;
    for (const int32_t column : ports)
        row.push_back((static_cast<intptr_t>(column) << 16) | ports.front());
    for (auto _ : state)
        pmx_changePairs(row, PMX_TOGGLE, *in.matrix);
    state.counters["cells"] = static_cast<double>(row.size());
}

void BM_CreateOnSwitchSet(benchmark::State& state)
{
    installationOf(state.range(0));
    auto set = std::make_unique<tagPORTCONFIGSET>();
    for (auto _ : state) {
        *set = tagPORTCONFIGSET{};
        dcfg_fillNewSwitchSet(set.get(), true);
        benchmark::DoNotOptimize(set.get());
    }
}

BENCHMARK(BM_RebuildSymmetrical)->Apply(bench_factors);
BENCHMARK(BM_RebuildChannelSide)->Apply(bench_factors);
BENCHMARK(BM_RebuildExceptionsChannelSide)->Apply(bench_factors);
BENCHMARK(BM_ConnectionMatrixFromRoutes)->Apply(bench_factors);
BENCHMARK(BM_ToggleFullRow)->Apply(bench_factors);
BENCHMARK(BM_CreateOnSwitchSet)->Apply(bench_factors);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dircfg_cancelEdit();
    return 0;
}

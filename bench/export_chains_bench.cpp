// The connection chains of the table export on the large installation with
// patchports and daisy chains, at N and 4N (factor 1 and 4): the collection
// of every chain's start, and the export of the CONNECT and LOGLINK tables
// as the export dialog runs it (the key index filled, the chains collected,
// both files written). The frame's own share is the export of the one TITLE
// record, which fills the same key index but walks no chain.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench_sizes.h"
#include "di/export.h"
#include "di/ieerrmgr.h"
#include "di/iegen.h"
#include "di/ietableid.h"
#include "installation.h"
#include "objs/ocl.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

const kwbtest::LargeInstallationOptions kChainOptions{true, true, false, false};

kwbtest::PlatformRoot* g_root = nullptr;

// The export's messages, which the dialog would list, counted: none on the
// large installation, whose keys are unique as a real installation's are.
int32_t g_messages = 0;
void countMessage(LPCSTR)
{
    ++g_messages;
}

void BM_CollectChainStarts(benchmark::State& state)
{
    kwbbench::installation(state.range(0), kChainOptions);
    int32_t chains = 0;
    for (auto _ : state) {
        OCL starts = ocl_new(2048);
        iegen_collectChainStarts(&starts);
        chains = ocl_size(starts);
        ocl_del(starts);
    }
    state.counters["chains"] = chains;
}

void exportTables(benchmark::State& state, std::initializer_list<int32_t> tables)
{
    kwbbench::installation(state.range(0), kChainOptions);
    OCL selection = ocl_new(IETABLE_COUNT);
    for (int32_t id = 0; id < IETABLE_COUNT; ++id) {
        bool chosen = false;
        for (int32_t t : tables)
            chosen = chosen || t == id;
        selection = ocl_add(selection, chosen ? 1 : 0);
    }
    const std::string folder = g_root->tempDir();
    int32_t result = 1;
    g_messages = 0;
    ieErrMgr_setExportSink(countMessage);
    for (auto _ : state)
        result = runExport(folder.c_str(), 0, selection, 0) != 0 ? result : 0;
    ieErrMgr_setExportSink(nullptr);
    state.counters["messages"] = g_messages;
    ocl_del(selection);
    if (result == 0)
        state.SkipWithError("the export failed");
}

void BM_ExportConnectAndLogLink(benchmark::State& state)
{
    exportTables(state, {IETABLE_CONNECT, IETABLE_LOGLINK});
    state.counters["CONNECT bytes"] =
        static_cast<double>(kwbtest::PlatformRoot::readFile(g_root->tempDir() + "/CONNECT.txt").size());
    state.counters["LOGLINK bytes"] =
        static_cast<double>(kwbtest::PlatformRoot::readFile(g_root->tempDir() + "/LOGLINK.txt").size());
}

void BM_ExportFrameAlone(benchmark::State& state)
{
    exportTables(state, {IETABLE_TITLE});
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    g_root = &root;
    kwbtest::startObjs();
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_CollectChainStarts", BM_CollectChainStarts)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ExportConnectAndLogLink", BM_ExportConnectAndLogLink)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ExportFrameAlone", BM_ExportFrameAlone)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

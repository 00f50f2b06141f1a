// A UPKO exported to a file and imported from it through the two dialogs,
// over loopback against the HOM server stand-in (dispatcher, agent and
// server), at N = 50 MB and 4N = 200 MB of host records: the export's
// request, the file written beside its name in 64 KiB pieces and moved into
// place; the import's file read and sent as one request, the stand-in
// making the UPKO again. Wall time and MB/s of the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "bench_sizes.h"
#include "hi/hihostcalls.h"
#include "hi/lhcache.h"
#include "hi/rhali.h"
#include "hi/rhver.h"
#include "hom_loopback.h"
#include "main/host/upkoexp.h"
#include "main/mainlib.h"
#include "package_records.h"
#include "plat/clock.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr int64_t kMegabytes = 50;
// A package record with its header, as the store keeps it.
constexpr int64_t kRecordBytes = RH_DPI_SIZE + 8;

std::string upkoName(int64_t megabytes)
{
    return "BENCH.EXP" + std::to_string(megabytes);
}

// The name as the dialog's field takes it on this host.
std::string typed(const std::string& name)
{
    if (!rh_HostIsHollo())
        return "'" + name + "'";
    std::string parts = name;
    for (char& c : parts)
        c = c == '.' ? ' ' : c;
    return parts + " A";
}

void fill(HomStore& store)
{
    store.define("BENCH.SESSION");
    for (int64_t mb : bench_sizes({kMegabytes, 4 * kMegabytes})) {
        UpkoBuilder builder(store, upkoName(mb));
        HomUpko& upko = builder.upko();
        const int64_t records = mb * 1024 * 1024 / kRecordBytes;
        for (int64_t p = 0; p < records; ++p) {
            const HomRecord dpi = bench_packageRecord(bench_packageName(p));
            std::string error;
            HomStore::put(upko, dpi.data(), static_cast<uint32_t>(dpi.size()), error);
        }
    }
}

HomLoopback* g_host = nullptr;
kwbtest::PlatformRoot* g_root = nullptr;

double fileBytes(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0.0;
}

void BM_ExportUpko(benchmark::State& state)
{
    const int64_t mb = state.range(0);
    const std::string name = upkoName(mb);
    const std::string file = g_root->path() + "/" + std::to_string(mb) + ".expupko";
    INT_PTR result = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        // The stand-in answers in real time.
        plat_useRealClock();
        user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(UPKOEXP_IDC_FILE, file);
            d.ok();
        });
        // The replace question after the first run, then the success.
        if (fileBytes(file) > 0)
            user.answerBox(IDOK);
        user.answerBox(IDOK, {"UPKO '" + name + "' successfully exported to " + file, std::nullopt, std::nullopt});
        result = upkoexp_runExportDialog(nullptr, name.c_str());
    }
    if (result != 1)
        state.SkipWithError("the export failed");
    const double bytes = fileBytes(file);
    state.counters["MB"] = bytes / 1e6;
    state.counters["MB/s"] =
        benchmark::Counter(bytes * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_ImportUpko(benchmark::State& state)
{
    const int64_t mb = state.range(0);
    const std::string file = g_root->path() + "/" + std::to_string(mb) + ".expupko";
    if (fileBytes(file) == 0) {
        state.SkipWithError("no exported file (run BM_ExportUpko first)");
        return;
    }
    const std::string target = typed("BENCH.IMP" + std::to_string(mb));
    INT_PTR result = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        // The stand-in answers in real time.
        plat_useRealClock();
        user.answerDialog(UPKOEXP_IMPORT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(UPKOEXP_IDC_FILE, file);
            d.setText(UPKOEXP_IDC_UPKO, target);
            d.check(UPKOEXP_IDC_REPLACE, true);
            d.ok();
        });
        user.answerBox(IDOK);
        char name[64] = "";
        result = upkoexp_runImportDialog(nullptr, name);
    }
    if (result != 1)
        state.SkipWithError("the import failed");
    const double bytes = fileBytes(file);
    state.counters["MB"] = bytes / 1e6;
    state.counters["MB/s"] =
        benchmark::Counter(bytes * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv)
{
    g_host = new HomLoopback(fill);
    g_root = new kwbtest::PlatformRoot;
    lh_initCaches();
    rh_installHostCalls(&hi_hostCalls());
    if (!g_host->openUpko("BENCH.SESSION", "upkoexp_bench"))
        std::fprintf(stderr, "upkoexp_bench: no session\n");
    upkoexp_registerTemplates(main_getModule());
    for (int64_t mb : bench_sizes({kMegabytes, 4 * kMegabytes})) {
        benchmark::RegisterBenchmark("BM_ExportUpko", BM_ExportUpko)
            ->Arg(mb)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(bench_iterations(2));
        benchmark::RegisterBenchmark("BM_ImportUpko", BM_ImportUpko)
            ->Arg(mb)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(bench_iterations(2));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_root;
    delete g_host;
    return 0;
}

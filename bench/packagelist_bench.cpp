// The configuration package list opened over loopback against the HOM
// server stand-in (dispatcher, agent and server): N = 500 and 4N = 2,000
// packages of 10 members each (8 OS configurations and 2 processors of the
// model), answered at once with Cancel: the reply read and checked, the
// member maps filled and the rows listed; wall time, requests and reply
// bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_sizes.h"
#include "hi/hihostcalls.h"
#include "hi/lhcache.h"
#include "hi/rhali.h"
#include "hi/rhcallpath.h"
#include "hom_loopback.h"
#include "main/host/packagelist.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/objcatalogue.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "package_records.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr int64_t kPackages = 500;
constexpr int kOsMembers = 8;

// The name depends on the package count alone, so fill and BM_OpenPackageList reach the same UPKO
// without sharing state: 500 gives "SYS1.PKGS500".
std::string upkoName(int64_t packages)
{
    return "SYS1.PKGS" + std::to_string(packages);
}

// Numbered from 0, so the members are OS0 to OS7. fill writes these names into the records and
// buildModel creates the configurations under them; both must go through here to keep matching.
std::string osName(int k)
{
    return "OS" + std::to_string(k);
}

// Writes one UPKO per size. A package takes 11 records (itself, 8 OS and 2 processor members), so
// 500 packages make 5,500 records and 2,000 make 22,000.
void fill(HomStore& store)
{
    for (int64_t n : bench_sizes({kPackages, 4 * kPackages})) {
        UpkoBuilder builder(store, upkoName(n));
        HomUpko& upko = builder.upko();
        const auto put = [&](const HomRecord& r) {
            std::string error;
            HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error);
        };
        for (int64_t p = 0; p < n; ++p) {
            const std::string name = bench_packageName(p);
            put(bench_packageRecord(name));
            // Offset 8 holds the object's name and offset 48 the package's. The same ten objects
            // recur in every package, so only the name at 48 tells their records apart.
            const auto member = [&](const char* type, const std::string& object) {
                HomRecord r = UpkoBuilder::record(type, 80);
                UpkoBuilder::text(r, 8, 8, object.c_str());
                UpkoBuilder::text(r, 48, 8, name.c_str());
                put(r);
            };
            for (int k = 0; k < kOsMembers; ++k)
                member("DOI ", osName(k));
            member("DCI ", "PROC1");
            member("DCI ", "PROC2");
        }
    }
}

// Set in main before the benchmarks run and deleted after them; the benchmark function has no
// other way to reach the host.
HomLoopback* g_host = nullptr;

void BM_OpenPackageList(benchmark::State& state)
{
    const int64_t n = state.range(0);
    if (!g_host->openUpko(upkoName(n).c_str(), "packagelist_bench")) {
        state.SkipWithError("no session");
        return;
    }
    // Taken after the UPKO is open, so that the exchanges of opening it stay out of the
    // per-iteration figures.
    const RHExchangeCount before = rhCallPath_exchangeCount();
    size_t rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        // The answer is set up before run opens the list, and reads the row count while the dialog
        // still exists, before cancelling it.
        user.answerDialog(PACKAGELIST_DIALOG, [&](kwbtest::Dialog& d) {
            rows = static_cast<size_t>(
                dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)))->getItemCount());
            d.cancel();
        });
        ObjectListCatalogue::run(nullptr, "Configuration Package", true);
    }
    // Starting from 0, rows also fails this check if the dialog was never answered. It holds the
    // count of the last iteration only.
    if (rows != static_cast<size_t>(n))
        state.SkipWithError("not every package was listed");
    const RHExchangeCount after = rhCallPath_exchangeCount();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["requests"] = static_cast<double>(after.requests - before.requests) / iterations;
    state.counters["replyKiB"] = static_cast<double>(after.replyBytes - before.replyBytes) / iterations / 1024.0;
}

// The model the members name, in a work UPKO.
void buildModel()
{
    // Pools and undo come first, since the model's records are created inside the unit of work
    // opened here and ended below.
    op_allocPools();
    undo_initUOW();
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel model;
    for (int k = 0; k < kOsMembers; ++k)
        model.opsys(osName(k).c_str())->ulType = 1;
    model.proc("PROC1");
    model.proc("PROC2");
    objs_getHUPKOPtrWithCreate()->chType = 'W';
    uow_end("");
}

} // namespace

int main(int argc, char** argv)
{
    g_host = new HomLoopback(fill);
    lh_initCaches();
    rh_installHostCalls(&hi_hostCalls());
    buildModel();
    ListView::registerClass();
    packagelist_registerTemplates(main_getModule());
    // Registered at run time with the same size list as fill, so each argument has its UPKO. Real
    // time is used because waiting for the server's reply costs this thread little CPU time.
    for (int64_t n : bench_sizes({kPackages, 4 * kPackages}))
        benchmark::RegisterBenchmark("BM_OpenPackageList", BM_OpenPackageList)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}

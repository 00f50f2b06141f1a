// The table files of the large installation (patchports, daisy chains,
// VOLSERs, what every table takes back and remote-copy links) at factor 1
// and 4:
// - the export of all 30 tables, and of each table alone (MB/s of the
//   bytes written);
// - the reading of those files into the record stores (MB/s, records/s,
//   and the spill files' bytes over the input's), with the stores' default
//   memory budget and with one page per store;
// - the driver's application of the records to the model they came from,
//   and each generic table alone (records/s);
// - the TWILLINK step alone, over the links that stand and over a model
//   whose links were deleted, so that it makes each one again with its
//   route (records/s);
// - the whole import: the frame, the reading and the application, with
//   the time of each phase;
// - the import into a new configuration of the same host objects alone,
//   after the host additions, as it completes a configuration made from
//   the UPKO (MB/s, records/s), the configuration made outside the timing;
// - beside them, a plain scan of the same bytes: each file mapped and its
//   delimiters and line feeds counted (MB/s), the bound the text work is
//   measured against.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/root.h>
#include <plat/shell.h>

#include "di/export.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/newdel.h"
#include "di/tmgr.h"
#include "di/twillink.h"
#include "exported_tables.h"
#include "installation.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs_main.h"
#include "support/pools_fixture.h"

namespace {

namespace fs = std::filesystem;

using kwbbench::endImport;
using kwbbench::exportedTables;
using kwbbench::exportInto;
using kwbbench::folderBytes;
using kwbbench::kTablesOptions;
using kwbbench::newFolder;
using kwbbench::readStarted;
using kwbbench::readTables;
using kwbbench::selectionText;
using kwbbench::useInstallation;

int64_t spillBytes()
{
    char folder[512];
    const DWORD length = GetTempPath(sizeof folder, folder);
    std::string host;
    if (length == 0 || !plat_mapPath(folder, host))
        return 0;
    int64_t bytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(host))
        if (entry.path().filename().string().rfind("kwb", 0) == 0)
            bytes += static_cast<int64_t>(entry.file_size());
    return bytes;
}

int32_t storedRecords()
{
    int32_t records = 0;
    for (int32_t id = 0; id < IETABLE_COUNT; ++id)
        if (id != IETABLE_CUCHPID && id != IETABLE_DEVCU && id != IETABLE_DEVIMAGE)
            records += tmgr_recordCount(id);
    return records;
}

// The frame up to the records read; false when the reading terminated.
void BM_ExportAll(benchmark::State& state)
{
    useInstallation(state.range(0));
    const std::string folder = newFolder();
    int64_t bytes = 0;
    for (auto _ : state) {
        if (!exportInto(folder, -1))
            state.SkipWithError("export failed");
        state.PauseTiming();
        bytes = folderBytes(folder);
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["messages"] = kwbbench::g_exportMessages;
}
BENCHMARK(BM_ExportAll)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ExportTable(benchmark::State& state)
{
    useInstallation(state.range(0));
    const auto table = static_cast<int32_t>(state.range(1));
    // The descriptors come with the catalogue, which a first export loads.
    ieLoadCatalogue();
    state.SetLabel(ieGetTableDesc(table)->name);
    const std::string folder = newFolder();
    int64_t bytes = 0;
    for (auto _ : state) {
        exportInto(folder, table);
        state.PauseTiming();
        bytes = folderBytes(folder);
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetBytesProcessed(state.iterations() * bytes);
}
void tableCases(benchmark::internal::Benchmark* b)
{
    for (int64_t factor : {1, 4})
        for (int64_t table = 0; table < IETABLE_COUNT; ++table)
            b->Args({factor, table});
}
BENCHMARK(BM_ExportTable)->ArgNames({"factor", "table"})->Apply(tableCases)->Unit(benchmark::kMillisecond);

// With the stores' default memory budget, and with one page per store
// (budget 0), where every table of more than a page spills.
void BM_ReadTables(benchmark::State& state)
{
    const std::string& folder = exportedTables(state.range(0));
    const int64_t bytes = folderBytes(folder);
    util_setPrivateProfileString("IEMEMORYMB", state.range(1) != 0 ? nullptr : "0");
    int32_t records = 0;
    int64_t spilled = 0;
    for (auto _ : state) {
        if (!readTables(folder))
            state.SkipWithError("reading terminated");
        state.PauseTiming();
        records = storedRecords();
        spilled = spillBytes();
        endImport();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["spill/input"] = static_cast<double>(spilled) / static_cast<double>(bytes);
    util_setPrivateProfileString("IEMEMORYMB", nullptr);
}
BENCHMARK(BM_ReadTables)->ArgNames({"factor", "budget"})->ArgsProduct({{1, 4}, {1, 0}})->Unit(benchmark::kMillisecond);

// The records applied to the model they were exported from, which they
// leave as it was, so that every run applies the same work. The first
// apply, which also fills the key index, runs before the timing: counted
// in, it weighed on the few runs of the large factor more than on the
// many of the small one.
void BM_ApplyTables(benchmark::State& state)
{
    const std::string& folder = exportedTables(state.range(0));
    const int64_t bytes = folderBytes(folder);
    readTables(folder);
    const int32_t records = storedRecords();
    int32_t unplaced = 0;
    import_physical(false, &unplaced);
    ieErrMgr_term();
    ieErrMgr_init();
    int32_t messages = 0;
    for (auto _ : state) {
        import_physical(false, &unplaced);
        state.PauseTiming();
        messages = ieErrMgr_count();
        ieErrMgr_term();
        ieErrMgr_init();
        state.ResumeTiming();
    }
    endImport();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["messages"] = messages;
}
BENCHMARK(BM_ApplyTables)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// One generic table's loop alone, as the driver runs it.
void BM_ApplyTable(benchmark::State& state)
{
    const std::string& folder = exportedTables(state.range(0));
    const auto table = static_cast<int32_t>(state.range(1));
    state.SetLabel(ieGetTableDesc(table)->name);
    readTables(folder);
    // What the earlier steps file for the later ones.
    for (int32_t parent : {IETABLE_PROCESSOR, IETABLE_SWITCH, IETABLE_CONTROLLER, IETABLE_DEVICE, IETABLE_STRING,
                           IETABLE_XBAR, IETABLE_CABINET})
        ieHashTbl_populate(parent);
    const int32_t records = tmgr_recordCount(table);
    for (auto _ : state) {
        ieProgress_start("Processing records", records);
        import_applyTable(table);
        ieProgress_end();
    }
    endImport();
    state.SetItemsProcessed(state.iterations() * records);
}
void genericCases(benchmark::internal::Benchmark* b)
{
    for (int64_t factor : {1, 4})
        for (int64_t table :
             {IETABLE_PROCESSOR, IETABLE_PARTITION, IETABLE_CHPID, IETABLE_SWITCH, IETABLE_PORT, IETABLE_CONTROLLER,
              IETABLE_CUINT, IETABLE_CDI, IETABLE_CU, IETABLE_STRING, IETABLE_SI, IETABLE_UNIT, IETABLE_DEVICE,
              IETABLE_XBAR, IETABLE_CABINET, IETABLE_PANEL, IETABLE_PATCHPORT, IETABLE_CONVERTER, IETABLE_CABLE})
            b->Args({factor, table});
}
BENCHMARK(BM_ApplyTable)->ArgNames({"factor", "table"})->Apply(genericCases)->Unit(benchmark::kMillisecond);

// The TWILLINK step as the driver runs it last; with `make` every link is
// deleted before each run, outside the timing.
void BM_ApplyTwillink(benchmark::State& state)
{
    const std::string& folder = exportedTables(state.range(0));
    const bool make = state.range(1) != 0;
    readTables(folder);
    const int32_t records = tmgr_recordCount(IETABLE_TWILLINK);
    int32_t messages = 0;
    for (auto _ : state) {
        if (make) {
            state.PauseTiming();
            for (tagHEADER* link : op_recordsOf(TYPE_CUINTCU))
                cuIntCu_delete(reinterpret_cast<tagCUINTCU*>(link));
            state.ResumeTiming();
        }
        ieProgress_start("Processing TWILLINK records", records);
        import_applyTwillinkTable();
        ieProgress_end();
        state.PauseTiming();
        messages = ieErrMgr_count();
        if (make && impconn_getTwilLinksCreated() != records)
            state.SkipWithError("not every link made again");
        state.ResumeTiming();
    }
    endImport();
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["records"] = records;
    state.counters["messages"] = messages;
}
BENCHMARK(BM_ApplyTwillink)->ArgNames({"factor", "make"})->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// With the time of each of its phases per run: the import's start, the
// reading, the application (the key index filled on the way) and the end,
// which frees what the import held.
void BM_WholeImport(benchmark::State& state)
{
    const std::string& folder = exportedTables(state.range(0));
    const int64_t bytes = folderBytes(folder);
    using Clock = std::chrono::steady_clock;
    constexpr std::array<const char*, 4> kPhases = {"start ms", "read ms", "apply ms", "end ms"};
    std::array<Clock::duration, kPhases.size()> spent{};
    for (auto _ : state) {
        Clock::time_point at = Clock::now();
        const auto lap = [&](size_t phase) {
            const Clock::time_point now = Clock::now();
            spent[phase] += now - at;
            at = now;
        };
        ImportInit();
        lap(0);
        if (!readStarted(folder))
            state.SkipWithError("reading terminated");
        lap(1);
        int32_t unplaced = 0;
        import_physical(false, &unplaced);
        lap(2);
        endImport();
        lap(3);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    for (size_t phase = 0; phase < kPhases.size(); ++phase)
        state.counters[kPhases[phase]] =
            std::chrono::duration<double, std::milli>(spent[phase]).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeImport)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_EmptyImport(benchmark::State& state)
{
    const int64_t factor = state.range(0);
    const std::string& folder = exportedTables(factor);
    const int64_t bytes = folderBytes(folder);
    int32_t records = 0;
    int32_t messages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kwbtest::restartLargeInstallationPools(true);
        kwbbench::forgetInstallation();
        kwbtest::HostModel host;
        kwbtest::buildLargeInstallationHost(host, static_cast<int32_t>(factor), kTablesOptions);
        state.ResumeTiming();
        readTables(folder);
        int32_t unplaced = 0;
        import_physical(true, &unplaced);
        state.PauseTiming();
        records = storedRecords();
        messages = ieErrMgr_count();
        endImport();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["messages"] = messages;
}
BENCHMARK(BM_EmptyImport)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Each file mapped and scanned once for the delimiter and the line feed.
void BM_PlainScan(benchmark::State& state)
{
    const std::string& folder = exportedTables(state.range(0));
    const int64_t bytes = folderBytes(folder);
    int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const int fd = open(entry.path().c_str(), O_RDONLY);
            const auto size = static_cast<size_t>(entry.file_size());
            if (fd < 0 || size == 0) {
                if (fd >= 0)
                    close(fd);
                continue;
            }
            void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            close(fd);
            if (map == MAP_FAILED)
                continue;
            const auto* text = static_cast<const char*>(map);
            for (size_t i = 0; i < size; ++i)
                found += text[i] == ',' || text[i] == '\n';
            munmap(map, size);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["delimiters+LF"] = static_cast<double>(found);
}
BENCHMARK(BM_PlainScan)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()

// The save of a configuration of one million records as the program's Save
// writes the file (filmain_writeCFGFile: a temporary file beside the
// configuration, flushed, swapped in by a hard link and a rename, the folder
// synced, write access taken again), against a plain cp of the
// file it writes, in the same run and in real time (cp runs in a child
// process). For figures run it with --benchmark_min_time=2
// --benchmark_repetitions=5: the smoke run of CI takes one pass of each.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "main/filmain_files.h"
#include "main/filsave.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/test_window.h"

namespace {

constexpr int kRecords = 1000000;

struct OpenConfiguration {
    std::string folder;
    std::string path;
    std::string copy;
    int64_t bytes = 0;

    OpenConfiguration()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kwbbench-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        path = folder + "/big.kwb";
        copy = folder + "/copy.kwb";
        uow_startNull(__FILE_NAME__, __LINE__);
        rdwrt_init();
        savehdr_initNew();
        // Named cables: records that every step of the save (the feature
        // markers walk the model) takes as they are.
        PoolHdr* cables = op_getPoolHdr(TYPE_CABLE);
        for (int i = 0; i < kRecords; ++i) {
            auto* cable = reinterpret_cast<tagCABLE*>(op_allocObject(cables));
            std::memset(&cable->hdr + 1, 0, cables->recordSize - sizeof(tagHEADER));
            cable->hdr.type = TYPE_CABLE;
            wsprintf(cable->szName, "C%07d", i);
        }
        uow_end("");
        if (!filmain_openCFGFile(path.c_str()) || filmain_reopenCFGFileForUpdate() != 1)
            std::abort();
        save();
        bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    }

    ~OpenConfiguration()
    {
        fMgmt_closeCFGFile();
        std::filesystem::remove_all(folder);
    }

    void save() const
    {
        if (filmain_writeCFGFile(fMgmt_getCFGName()) != 1)
            std::abort();
    }
};

OpenConfiguration& configuration()
{
    static OpenConfiguration open;
    return open;
}

void BM_Save(benchmark::State& state)
{
    OpenConfiguration& c = configuration();
    for (auto _ : state)
        c.save();
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["file_MB"] = static_cast<double>(c.bytes) / 1e6;
}

void BM_PlainCp(benchmark::State& state)
{
    OpenConfiguration& c = configuration();
    for (auto _ : state) {
        DWORD code = 1;
        if (!plat_runProcess({"cp", c.path, c.copy}, nullptr, &code) || code != 0)
            state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}

} // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCp)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    HWND main = kwbtest::makeTestWindow();
    kwbtest::startObjs(main);
    lstrcpy(oglobals_getAppName(), "Lattimer");
    setKWBMode(KWBMODE_STANDALONE);
    main_Init(nullptr, main);
    op_allocPools();
    undo_initUOW();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

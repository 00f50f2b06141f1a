// The cache section of a production file: saving and loading N = 16k DAI
// and 1k CAI records, and 4N, beside a plain write and read of the same
// bytes through the same file layer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "hi/conslist.h"
#include "hi/hicache.h"
#include "hi/hiprod.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "objs/file.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/undo.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

constexpr int32_t kDais = 16 * 1024;
constexpr int32_t kCais = 1024;

std::string& path()
{
    // Constructed at the first call; main assigns it before the benchmarks run, and every open in
    // them reads it.
    static std::string p;
    return p;
}

// The caches filled with `scale` times N DAIs and 1k CAIs.
void fill(int32_t scale)
{
    // What an earlier benchmark left is dropped first, so the record counts depend on `scale`
    // alone.
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    // The call hands back the previous setting, which is restored once both loops are done.
    const bool enlarge = lh_setEnlargeAllowed(true);
    for (int32_t i = 0; i < kDais * scale; ++i) {
        LHDAI dai{};
        dai.ulDevId = i;
        std::strcpy(dai.szProcId, "PROC1");
        lh_addLHDAI(&dai);
    }
    // The CAIs do not grow with `scale`: at 4 there are 65,536 DAIs but still 1,024 CAIs.
    for (int32_t i = 0; i < kCais; ++i) {
        LHCAI cai{};
        cai.ulCuNumber = i;
        lh_addLHCAI(&cai);
    }
    lh_setEnlargeAllowed(enlarge);
    consList_createFromCache(nullptr, 0);
}

HFILE open(UINT mode)
{
    OFSTRUCT info{};
    return file_OpenFile(path().c_str(), &info, mode);
}

uint64_t sectionBytes()
{
    // Measures the file as last written, so a save must have run and closed it before this is
    // called.
    HFILE file = open(OF_READ);
    const LONG size = file_getFileSize(file);
    file_lclose(file);
    return static_cast<uint64_t>(size);
}

void BM_Save(benchmark::State& state)
{
    fill(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        HFILE file = open(OF_CREATE);
        benchmark::DoNotOptimize(hiCacheSave(file, 0));
        file_lclose(file);
    }
    // The size is taken after the loop, outside the timing, from the file the last pass left.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sectionBytes()));
}

void BM_Load(benchmark::State& state)
{
    fill(static_cast<int32_t>(state.range(0)));
    // One save, outside the timing, makes the file that every pass loads.
    HFILE out = open(OF_CREATE);
    hiCacheSave(out, 0);
    file_lclose(out);
    for (auto _ : state) {
        HFILE file = open(OF_READ);
        benchmark::DoNotOptimize(hiCacheLoad(file, 0, false));
        file_lclose(file);
        // With the clock stopped, what this pass loaded is released, so that the next load does
        // not start on top of it and the release is not counted.
        state.PauseTiming();
        hiReleaseProdFileResources();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sectionBytes()));
}

// The same number of bytes written, then read back, in one call each.
void BM_PlainCopy(benchmark::State& state)
{
    fill(static_cast<int32_t>(state.range(0)));
    HFILE out = open(OF_CREATE);
    hiCacheSave(out, 0);
    file_lclose(out);
    std::vector<char> bytes(sectionBytes());
    for (auto _ : state) {
        HFILE file = open(OF_CREATE);
        file_lwrite(file, bytes.data(), static_cast<UINT>(bytes.size()));
        file_lclose(file);
        file = open(OF_READ);
        benchmark::DoNotOptimize(file_lread(file, bytes.data(), static_cast<UINT>(bytes.size())));
        file_lclose(file);
    }
    // Each pass moves the bytes twice but counts them once, so this rate covers a write and a read
    // together and compares with a save plus a load, not with either alone.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_Save)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    lh_initCaches();
    setConfigIsProd(1);
    objs_getHUPKOPtrWithCreate();
    path() = root.tempDir() + "/bench.kwr";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

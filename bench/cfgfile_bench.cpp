// Writing (to a new name) and reading a configuration file of one million
// records, against a plain cp of the same file to a new name in the same
// run (and, beside it, over an existing copy), and the first read in a
// fresh process with its peak memory. All three in real time (cp runs in a
// child process) and in bytes per second of the file. For figures run
// it with --benchmark_min_time=2 --benchmark_repetitions=5: the smoke run
// of CI takes one pass of each. With --small-pages last, the process and
// its children run without huge pages.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "null_unit.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "pool_model.h"

namespace {

// The pools that a large configuration fills most.
constexpr OBJTYPEID kTypes[] = {
    TYPE_HDEV, TYPE_DEVICE,    TYPE_HDEVOS,    TYPE_HDEVPROC, TYPE_VLA,
    TYPE_CA,   TYPE_PSC____16, TYPE_PSTR___16, TYPE_CUINT,    TYPE_HCUCHPID,
};
constexpr int kRecords = 1000000;

// The program's start as the file's first reader: a fresh process, its
// pools allocated, the file read once.
void startStore()
{
    lstrcpy(oglobals_getAppName(), "Lattimer");
    setKWBMode(KWBMODE_STANDALONE);
    op_allocPools();
    rdwrt_init();
}

constexpr const char kReadOnce[] = "--read-once=";
constexpr const char kSmallPages[] = "--small-pages";

int readOnce(const char* path)
{
    startStore();
    OFSTRUCT info;
    HFILE file = OpenFile(path, &info, OF_READ);
    uint32_t read = 0;
    const bool ok = rdwrt_readFile(file, path, &read);
    _lclose(file);
    return ok ? 0 : 1;
}

struct BigFile {
    std::string folder;
    std::string path;
    std::string copy;
    int64_t bytes = 0;

    BigFile()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kwbbench-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        path = folder + "/big.kwb";
        copy = folder + "/copy.kwb";
        startStore();
        savehdr_initNew();
        kwbtest::PoolModel model(1);
        for (int i = 0; i < kRecords; ++i)
            model.create(kTypes[i % std::size(kTypes)]);
        write();
        bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    }

    ~BigFile() { std::filesystem::remove_all(folder); }

    void write() const
    {
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_CREATE);
        uint32_t written = 0;
        if (!rdwrt_writeFile(file, path.c_str(), FALSE, &written))
            std::abort();
        _lclose(file);
    }

    void read() const
    {
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_READ);
        uint32_t read = 0;
        if (!rdwrt_readFile(file, path.c_str(), &read))
            std::abort();
        _lclose(file);
    }
};

// Memory of the pools' blocks, which a read builds afresh.
double storeMB()
{
    double bytes = 0;
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const PoolHdr* pool = op_getPoolHdr(op_typeOfPoolIndex(p));
        bytes += pool->blockCount * (sizeof(PoolBlock) + static_cast<double>(pool->recordsPerBlock) * pool->recordSize);
    }
    return bytes / 1e6;
}

// The process's anonymous memory on huge pages, most of it the store's
// blocks: whether the system gave the store huge pages tells two modes of
// the same run apart.
double hugeMB()
{
    std::ifstream maps("/proc/self/smaps_rollup");
    for (std::string line; std::getline(maps, line);)
        if (line.starts_with("AnonHugePages:"))
            return std::atof(line.c_str() + std::size("AnonHugePages:")) / 1024.0;
    return 0;
}

BigFile& bigFile()
{
    static BigFile file;
    return file;
}

// To a new name, as a save writes its temporary file and as cp makes its
// copy: writing over the last pass's file would first drop its pages.
void BM_Write(benchmark::State& state)
{
    BigFile& f = bigFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(f.path);
        state.ResumeTiming();
        f.write();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["file_MB"] = static_cast<double>(f.bytes) / 1e6;
    state.counters["huge_MB"] = hugeMB();
}

void BM_Read(benchmark::State& state)
{
    BigFile& f = bigFile();
    for (auto _ : state) {
        state.PauseTiming();
        op_freePools();
        op_allocPools();
        rdwrt_init();
        state.ResumeTiming();
        f.read();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["store_MB"] = storeMB();
    state.counters["huge_MB"] = hugeMB();
}

std::string g_self;

// The first read in a fresh process, the program started anew each time
// (as cp is): its time, and the largest child's peak memory beside the
// store the read builds.
void BM_ReadFreshProcess(benchmark::State& state)
{
    BigFile& f = bigFile();
    for (auto _ : state) {
        DWORD code = 1;
        if (!plat_runProcess({g_self, kReadOnce + f.path}, nullptr, &code) || code != 0)
            state.SkipWithError("the read failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void copyOnce(benchmark::State& state, const BigFile& f)
{
    DWORD code = 1;
    if (!plat_runProcess({"cp", f.path, f.copy}, nullptr, &code) || code != 0)
        state.SkipWithError("cp failed");
}

// To a new name, as a write makes its file: the goals are set against it.
void BM_PlainCp(benchmark::State& state)
{
    BigFile& f = bigFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(f.copy);
        state.ResumeTiming();
        copyOnce(state, f);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// Over the copy of the last pass, which truncates it first and is slower.
void BM_PlainCpOverCopy(benchmark::State& state)
{
    BigFile& f = bigFile();
    copyOnce(state, f);
    for (auto _ : state)
        copyOnce(state, f);
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

} // namespace

BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFreshProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCpOverCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The mode the process lands in when the system has no huge pages to
    // give, for this process and the fresh ones it starts.
    if (argc > 1 && std::strcmp(argv[argc - 1], kSmallPages) == 0) {
        prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
        argv[--argc] = nullptr;
    }
    if (argc == 2 && std::strncmp(argv[1], kReadOnce, std::size(kReadOnce) - 1) == 0) {
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        return readOnce(argv[1] + std::size(kReadOnce) - 1);
    }
    g_self = std::filesystem::read_symlink("/proc/self/exe").string();
    return kwbbench::runInNullUnit(argc, argv);
}

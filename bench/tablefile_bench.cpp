// Reading table files: CreateTablesFromInput over a generated CABLE file
// (narrow records) and a CABINET file (20 user fields each) of 25 and 100
// MB, beside a plain scan of the same bytes in the same run (the file mapped
// and scanned for LF and the delimiter, counting both). Counters: MB/s and
// records/s of each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tools/toolstore.h"

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/tmgr.h"
#include "plat/root.h"

namespace {

// Set once by main before the benchmarks run; both benchmarks read it through tableFile, so they
// find each other's files.
std::string g_folder;

// The file of the table and size, made once; its host path.
std::string tableFile(int32_t tableId, int64_t megabytes)
{
    const std::string path = g_folder + "/" + std::to_string(tableId) + "_" + std::to_string(megabytes) + ".txt";
    // Setup runs again for each call of a benchmark function, so a file already there is reused.
    // This also gives the scan and the import the same bytes.
    if (std::filesystem::exists(path))
        return path;
    std::ofstream out(path, std::ios::binary);
    // Binary megabytes: 25 asks for 26,214,400 bytes, while the MB/s counters divide by 1e6 and so
    // are decimal.
    const int64_t bytes = megabytes << 20;
    int64_t written = 0;
    if (tableId == IETABLE_CABLE) {
        const std::string head = "CABLE,\"ID\",\"Type\",\"Length\",\"Loss A\",\"Loss B\",\"Comment\"\r\n";
        out << head;
        written += static_cast<int64_t>(head.size());
        // The size is tested before each line, so the file ends on a whole record and passes the
        // wanted size by less than one line.
        for (int64_t n = 0; written < bytes; ++n) {
            // The comment number wraps at 977 while the ID keeps counting: n = 1000 gives "C1000"
            // and "trunk 23".
            const std::string line = "CABLE,\"C" + std::to_string(n) + "\",SMJ,\"10\",1.5,0.250,\"trunk " +
                                     std::to_string(n % 977) + "\"\r\n";
            out << line;
            written += static_cast<int64_t>(line.size());
        }
    } else {
        std::string head = "CABINET,\"ID\",\"Description\",\"Model\",\"Serial number\"";
        // The column number is padded to two digits but the title is not: i = 3 gives "ufi03=Title
        // 3".
        for (int i = 1; i <= 20; ++i)
            head +=
                ",\"ufi" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=Title " + std::to_string(i) + "\"";
        head += "\r\n";
        out << head;
        written += static_cast<int64_t>(head.size());
        for (int64_t n = 0; written < bytes; ++n) {
            std::string line = "CABINET,\"K" + std::to_string(n) + "\",\"Cabinet in row " + std::to_string(n % 50) +
                               "\",\"RK-42\",\"SN" + std::to_string(n) + "\"";
            for (int i = 1; i <= 20; ++i)
                line +=
                    ",\"value of user field " + std::to_string(i) + " for cabinet number " + std::to_string(n) + "\"";
            line += "\r\n";
            out << line;
            written += static_cast<int64_t>(line.size());
        }
    }
    // The stream is closed on the way out, flushing its last buffer before the callers ask for the
    // file's size.
    return path;
}

void BM_Import(benchmark::State& state)
{
    const auto tableId = static_cast<int32_t>(state.range(0));
    const std::string path = tableFile(tableId, state.range(1));
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    int32_t records = 0;
    for (auto _ : state) {
        ImportInit();
        // The two NULs are put into the string itself and c_str() passes them on, ending first the
        // path and then the list of paths.
        const std::string selection = path + '\0' + '\0';
        IECaptureFileNames(selection.c_str());
        const int32_t result = CreateTablesFromInput(nullptr);
        // Both counts are taken before ImportTerm ends the import they belong to.
        records = tmgr_recordCount(tableId);
        // A single message fails the run even when the result is 0, so that no rate stands for a
        // partly rejected file.
        if (result != 0 || ieErrMgr_count() != 0)
            state.SkipWithError("the generated file was not read whole");
        ImportTerm();
    }
    // The value given is for one iteration; the library multiplies it by the iterations and
    // divides by the time. 26.2 MB read in 0.1 s per iteration shows as 262.
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records/s"] = benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Scan(benchmark::State& state)
{
    const std::string path = tableFile(static_cast<int32_t>(state.range(0)), state.range(1));
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<size_t>(info.st_size);
    int64_t lines = 0;
    for (auto _ : state) {
        // Mapped anew in each iteration, so the cost of mapping and touching the pages is part of
        // the scan's time.
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        const auto* p = static_cast<const unsigned char*>(mapped);
        int64_t lf = 0;
        int64_t delimiters = 0;
        for (size_t i = 0; i < size; ++i) {
            lf += p[i] == '\n';
            delimiters += p[i] == ',';
        }
        // Nothing else reads this count, and without this the compiler could drop the comparison
        // with the comma.
        benchmark::DoNotOptimize(delimiters);
        lines = lf;
        ::munmap(mapped, size);
    }
    ::close(fd);
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(size) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    // The header line has a line feed too but is no record, hence one less.
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(lines - 1), benchmark::Counter::kIsIterationInvariantRate);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"table", "MB"});
    for (int64_t table : {IETABLE_CABLE, IETABLE_CABINET})
        for (int64_t megabytes : {25, 100})
            b->Args({table, megabytes});
    b->Unit(benchmark::kMillisecond);
}
// Registered first, so in a full run the scan makes the files; either benchmark makes them outside
// its timed loop if they are missing.
BENCHMARK(BM_Scan)->Apply(sizes);
BENCHMARK(BM_Import)->Apply(sizes);

} // namespace

// The files and the spill files lie in a platform root of the benchmark's
// own, removed at the end.
int main(int argc, char** argv)
{
    std::string root = (std::filesystem::temp_directory_path() / "kwb_tablefile_XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so root holds the real directory from
    // here on.
    if (::mkdtemp(root.data()) == nullptr)
        return 1;
    plat_setRoot(root);
    g_folder = root + "/tables";
    std::filesystem::create_directories(g_folder);
    toolstore_start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return 0;
}

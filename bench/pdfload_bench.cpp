// Loading the physical description files of a large installation (1,000
// controller types and 1,000 string types over the six folders), and naming
// 10,000 controllers of one base with and without the refresh name cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "di/ctrlname.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pdfparse.h"
#include "di/subsystp.h"
#include "null_unit.h"
#include "objs/op.h"

namespace {

namespace fs = std::filesystem;

// The type count must be a multiple of the file size: tree() writes kTypes / kTypesPerFile whole
// files, 1000 / 25 = 40, and a remainder would be dropped and fail the count check after loading.
constexpr int kTypes = 1000;      // of each kind
constexpr int kTypesPerFile = 25; // 40 files of each kind
constexpr int kControllers = 10000;

// Name and ABBREVID carry the full number and stay distinct, while UNITTYPE repeats every 50
// types: 7 and 57 both give U7, so 20 types share each unit type.
void writeControllerType(std::ofstream& out, int n)
{
    out << "! Generated type " << n << "\n"
        << "SUBSYSTEM = 'Controller type " << n << "' UNITTYPE = U" << n % 50 << " CLASS = DASD ABBREVID = C" << n
        << "\n  ALLOW (1, 2) CONTROLLERS\n";
    for (int c = 0; c < 2; ++c) {
        out << "  CONTROLLER = CTL" << c << " ALLOW (1, 2) SEGMENTS\n";
        for (int s = 0; s < 2; ++s)
            out << "    SEGMENT = S" << s << "\n      ALLOW (1, 2, 4) DEFAULT 2 CAS\n"
                << "        CA = A CUINTS = (A [10], B [11]) CA = B CUINTS = (C, D)\n"
                << "        CA = C CUINTS = (E) CA = D CUINTS = (F)\n"
                << "      DAS DA = P DEVINTS = (P, Q) DA = Q DEVINTS = (R, S)\n";
    }
}

void writeStringType(std::ofstream& out, int n)
{
    out << "STRING = 'String type " << n << "' UNITTYPE = U" << n % 50 << " ABBREVID = S" << n
        << " COLUMNS = 2\n  DEFAULT 2 UNITS\n";
    for (int u = 0; u < 8; ++u)
        out << "  UNIT = U" << u << " DEVICES = 16\n";
    out << "  ALLOW (1, 2, 4) DEFAULT 2 HOSINTS = (A, B, C, D)\n";
}

// The generated tree, written once.
const std::string& tree()
{
    // The initializer runs on the first call alone, and later calls return the same path. The
    // process id in the directory name keeps runs at the same time apart.
    static const std::string root = [] {
        const fs::path dir = fs::temp_directory_path() / ("kwbpdfbench" + std::to_string(getpid()));
        const char* folders[] = {"CPDFA", "CPDFB", "CPDFC", "SPDFA", "SPDFB", "SPDFC"};
        for (const char* f : folders)
            fs::create_directories(dir / f);
        // The files rotate over three folders of each kind, and every fourth has the other
        // extension. File 5 becomes types5.PDF in CPDFC and SPDFC, file 4 types4.txt in CPDFB and
        // SPDFB. The count check passes only if both extensions are loaded.
        for (int file = 0; file < kTypes / kTypesPerFile; ++file) {
            const std::string name = "types" + std::to_string(file) + (file % 4 == 0 ? ".txt" : ".PDF");
            std::ofstream controllers(dir / folders[file % 3] / name, std::ios::binary);
            std::ofstream strings(dir / folders[3 + file % 3] / name, std::ios::binary);
            for (int t = 0; t < kTypesPerFile; ++t) {
                // The numbers run on across files, from 0 to 39 * 25 + 24 = 999, so no type is
                // written twice. Both streams close at the end of each pass, which completes the
                // files before the path is returned.
                writeControllerType(controllers, file * kTypesPerFile + t);
                writeStringType(strings, file * kTypesPerFile + t);
            }
        }
        return dir.string() + "/";
    }();
    return root;
}

void BM_LoadDescriptionTree(benchmark::State& state)
{
    // Called ahead of the loop so that writing the files is not timed.
    const std::string& folder = tree();
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        state.ResumeTiming();
        if (!pdfparse_loadControllerPDFsFrom(nullptr, folder.c_str()) ||
            !pdfparse_loadStringPDFsFrom(nullptr, folder.c_str()))
            state.SkipWithError("the generated tree did not load");
        state.PauseTiming();
        // Expects 1001 records in each pool: the 1000 generated types and one that does not come
        // from the tree. The pools are new in each iteration, so earlier loads cannot add to the
        // count.
        if (op_countObjs(TYPE_SUBSYSTYPE) != kTypes + 1 || op_countObjs(TYPE_STRINGTYPE) != kTypes + 1)
            state.SkipWithError("types missing");
        op_freePools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kTypes);
}
BENCHMARK(BM_LoadDescriptionTree)->Unit(benchmark::kMillisecond);

// Each new controller takes the next free name of one base, as a host
// refresh creating many controllers does.
void BM_NameControllers(benchmark::State& state)
{
    const bool cache = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        op_allocPools();
        // Made anew in each iteration, because the pools that held the previous one have been
        // freed.
        tagSUBSYSTEM* subsystem = subsystem_saveNew(subsystp_createDefault());
        if (cache)
            pcu_startControllerNameCache();
        state.ResumeTiming();
        char name[17];
        for (int i = 0; i < kControllers; ++i) {
            // The controller is created before the next name is chosen, so the names already taken
            // grow by one each pass, up to 9,999 at the last choice.
            pcu_chooseControllerName("CTL", name, sizeof name);
            controller_createInSubsystem(subsystem, name, "");
        }
        state.PauseTiming();
        if (cache)
            pcu_endControllerNameCache();
        op_freePools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kControllers);
}
// With the cache first: the smoke run takes the first case alone.
BENCHMARK(BM_NameControllers)->ArgName("cache")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The result is kept so that the tree can be removed after the run. If a filter left out the
    // loading benchmark, tree() writes the files here first and they are then removed.
    const int result = kwbbench::runInNullUnit(argc, argv);
    fs::remove_all(tree());
    return result;
}

// The label proposal of Create Controller as it runs on every keystroke of
// the type field: over 1,000 and 4,000 controllers labelled "6639 #1" to
// "6639 #N" (the lowest free number is the last), half as many of another
// type beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "di/join.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "main/ctrl/cudialogs.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs_main.h"

namespace {

// A fresh store for each size, built in a null unit; the last size's unit
// goes first.
void buildControllers(int64_t count)
{
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
        op_freePools();
    }
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagSUBSYSTYPE* type = subsystp_createDefault();
    for (int64_t i = 1; i <= count + count / 2; ++i) {
        const std::string name = i <= count ? "6639 #" + std::to_string(i) : "3990 #" + std::to_string(i - count);
        controller_createInSubsystem(subsystem_saveNew(type), name.c_str(), "S");
    }
}

void BM_LabelProposalPerKeystroke(benchmark::State& state)
{
    buildControllers(state.range(0));
    const std::string expected = "6639 #" + std::to_string(state.range(0) + 1);
    for (auto _ : state) {
        const std::string label = pcuhcu_proposedLabel("6639-a");
        benchmark::DoNotOptimize(label.data());
        if (label != expected) {
            state.SkipWithError(("proposed " + label).c_str());
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LabelProposalPerKeystroke)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

KWB_OBJS_BENCHMARK_MAIN()

// The link engine on its largest arrays: device-processor attachments of
// one processor, linked past the first array's limit into the continuation
// and unlinked again, newest first. Half a million attachments (the two
// arrays take 523,520) make 10^6 operations per round.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hi/hilink.h"
#include "hi/hobj.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

// Times linking and unlinking of 500000 attachments on one processor. The objects are created once
// and used again in each iteration; only their links change. Each iteration starts and ends with
// nothing linked, so linkAll and unlinkAll must be called in pairs.
constexpr int kAttachments = 500000;

struct Model {
    tagHPROC* proc = nullptr;
    std::vector<tagHDEVPROC*> attachments;
};

Model& model()
{
    static Model m;
    return m;
}

void buildModel()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    Model& m = model();
    m.proc = reinterpret_cast<tagHPROC*>(HObj_saveNew(TYPE_HPROC));
    m.proc->eMultiCSS = 'N';
    for (int k = 0; k < kAttachments; ++k)
        m.attachments.push_back(reinterpret_cast<tagHDEVPROC*>(HObj_saveNew(TYPE_HDEVPROC)));
}

// Expects no attachment to be linked yet; a second call without unlinkAll between would link the
// same objects again.
void linkAll()
{
    for (tagHDEVPROC* a : model().attachments)
        HObjs_link(model().proc, a);
}

void unlinkAll()
{
    // Going backwards undoes linkAll in reverse, so the attachments linked last, those in the
    // continuation, go first.
    auto& all = model().attachments;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        HObjs_unlink(*it, model().proc);
}

void BM_LinkAttachments(benchmark::State& state)
{
    for (auto _ : state) {
        linkAll();
        state.PauseTiming();
        // Reads the continuation's size while all are linked, with the timer paused so that
        // neither this nor the unlinking counts.
        benchmark::DoNotOptimize(vla_size(model().proc->vlaHDevProcs2));
        unlinkAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAttachments);
}

void BM_UnlinkAttachments(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the links back untimed, as the previous pass removed them all.
        linkAll();
        state.ResumeTiming();
        unlinkAll();
    }
    state.SetItemsProcessed(state.iterations() * kAttachments);
}

void BM_LinkAndUnlinkAttachments(benchmark::State& state)
{
    for (auto _ : state) {
        linkAll();
        unlinkAll();
    }
    // Each attachment counts twice, once linked and once unlinked: 2 * 500000 = 10^6 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * 2 * kAttachments);
}

BENCHMARK(BM_LinkAttachments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnlinkAttachments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkAndUnlinkAttachments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    buildModel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The target selection dialog ("SELECT_TARGETS") opened from a CU interface
// of the large installation at factor 1 (N) and 4 (4N), its cable taken
// off: the containers' rows listed, every container then expanded and every
// row drawn once, so that each path, socket and link is judged eligible or
// not; then Cancel.
// The work is linear in the interfaces: time(4N) over time(N) should stay
// near 4, and the 4N opening under a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "di/connect.h"
#include "main/connect/selectintf.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

struct Installation {
    int64_t factor = 0;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
};

tagCUINT* firstCuInterface(const tagCONTROLLER* controller)
{
    const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
    return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
}

Installation& installation(int64_t factor)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->factor == factor)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->factor = factor;
    current->model = kwbtest::buildLargeInstallation(current->host, static_cast<int32_t>(factor));
    // The source free, so that each target is judged in full.
    disconnectPhysically(ConnectionInterface(firstCuInterface(current->model.controllers.front())));
    return *current;
}

void BM_OpenSelectTargets(benchmark::State& state)
{
    Installation& in = installation(state.range(0));
    tagCUINT* source = firstCuInterface(in.model.controllers.front());
    size_t rows = 0;
    size_t grey = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            HWND list = d.item(SELECTINTF_IDC_LIST);
            // From the top, as a user opens them, each container's rows
            // going in above the few containers still closed.
            for (int32_t row = 0; row < static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++row) {
                if (explb_getItemLevel(list, row) == 0 && explb_isExpanded(list, row) == 0)
                    explb_toggle(list, row);
            }
            const std::vector<kwbtest::DrawnRow> drawn = d.drawnRows(SELECTINTF_IDC_LIST);
            rows = drawn.size();
            grey = 0;
            for (const kwbtest::DrawnRow& row : drawn)
                grey += row.grey ? 1 : 0;
            d.cancel();
        });
        SelectRegularTargetDialog dialog;
        benchmark::DoNotOptimize(dialog.run(nullptr, reinterpret_cast<tagPHYSOBJ*>(source), nullptr));
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["grey"] = static_cast<double>(grey);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    seltargets_registerTemplate(main_getModule());
    explb_setMaxItems(200000);
    for (int64_t factor : {1, 4})
        benchmark::RegisterBenchmark("BM_OpenSelectTargets", BM_OpenSelectTargets)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The reconciliation dialog over N = 12,500 and 4N = 50,000 rows with a list
// box that takes 32,767: the opening (every row's texts measured once and
// the first batch filled) and an OK on a whole batch (the batch applied by
// a list that only counts it, and the next batch filled). The widths are
// measured once per dialog, so time(4N) over time(N) should stay near 4,
// and a batch of 32,767 rows is to be shown in under a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <plat/controls.h>

#include "bench_sizes.h"
#include "discrepancylist.h"
#include "main/host/reconcile.h"
#include "main/mainlib.h"
#include "objs/fmgmt.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int kCapacity = 32767;

class CountingList : public DiscrepancyList {
public:
    bool resolve(HWND) override
    {
        advanceResolved();
        return true;
    }
};

// Rows like the VOLSER reconciliation's: device, type-model and serial.
CountingList* makeList(int64_t rows)
{
    auto* list = new CountingList;
    char text[64];
    for (int64_t k = 0; k < rows; ++k) {
        const int32_t row = list->addObject(nullptr);
        std::snprintf(text, sizeof text, "%04X\t3390-%d\tSER%05d", static_cast<unsigned>(k % 0x10000),
                      static_cast<int>(k % 9), static_cast<int>(k % 100000));
        list->setObjectText(row, text);
        std::snprintf(text, sizeof text, "V%05d", static_cast<int>(k % 100000));
        list->setColumnText(row, 0, text);
        std::snprintf(text, sizeof text, "U%05d", static_cast<int>(k % 100000));
        list->setColumnText(row, 1, text);
    }
    return list;
}

// Opens the dialog and runs `act` in it; the batch box answered.
template <class Act> void inDialog(CountingList* list, int64_t rows, Act act)
{
    kwbtest::ScriptedUser user;
    if (rows > kCapacity)
        user.answerBox(IDOK);
    user.answerDialog(RECONCILE_VOLSERS_DIALOG, [&](kwbtest::Dialog& d) { act(user, d); });
    int32_t processed = 0;
    reconcile_runDialog(nullptr, list, RECONCILE_VOLSERS_DIALOG, 5580, &processed);
}

void BM_OpenAndFill(benchmark::State& state)
{
    CountingList* list = makeList(state.range(0));
    for (auto _ : state)
        inDialog(list, state.range(0), [](kwbtest::ScriptedUser&, kwbtest::Dialog& d) { d.cancel(); });
    delete list;
}

void BM_ApplyABatchAndFillTheNext(benchmark::State& state)
{
    for (auto _ : state) {
        CountingList* list = makeList(state.range(0));
        double seconds = 0;
        inDialog(list, state.range(0), [&](kwbtest::ScriptedUser& user, kwbtest::Dialog& d) {
            d.click(RECONCILE_IDC_LEFT);
            const bool more = state.range(0) > kCapacity;
            const auto start = std::chrono::steady_clock::now();
            d.ok();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (more) {
                user.answerBox(IDYES);
                d.cancel();
            }
        });
        state.SetIterationTime(seconds);
        delete list;
    }
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    op_allocPools();
    undo_initUOW();
    // Each batch's unit of work ends on a configuration open for update.
    fMgmt_setCFGFileOpenForUpdate(TRUE);
    reconcile_registerTemplates(main_getModule());
    plat_setListBoxItemLimit(kCapacity);
    for (int64_t n : bench_sizes({12500, 50000})) {
        benchmark::RegisterBenchmark("BM_OpenAndFill", BM_OpenAndFill)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ApplyABatchAndFillTheNext", BM_ApplyABatchAndFillTheNext)
            ->Arg(n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

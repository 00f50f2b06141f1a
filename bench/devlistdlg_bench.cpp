// The device list by ranges over N = 16,000, 4N = 64,000 and 16N = 256,000
// devices in ranges of 1, 16 and 256 (the types alternate every range; past
// 65,536 devices the numbers repeat, and a repeated number starts a range):
// the reload (every device collected, sorted by number, cut into ranges,
// the ranges sorted and the expandable list filled), a resort, the update
// after one device was deleted (the ranges regrouped and the list brought
// in step), and painting 40 rows of 12 columns, each range row's cells
// compared over the range. Each walks the devices or the rows once (the
// sorts n log n), so time(4N) over time(N) should stay near 4; the
// 64,000-device reload is to stay under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "main/dev/devlistdlg.h"
#include "main/explistview.h"
#include "main/mainlib.h"
#include "main/recordtype.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/undo.h"
#include "support/host_model.h"
#include "support/memory_dc.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int kVisibleRows = 40;
constexpr int kColumns = 12;

// The devices built so far; a larger size adds to them.
std::vector<tagHDEV*>& devices(int64_t count)
{
    static std::vector<tagHDEV*> built;
    static kwbtest::HostModel host;
    if (built.empty()) {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    while (static_cast<int64_t>(built.size()) < count) {
        const auto number = static_cast<uint32_t>(built.size() % 0x10000);
        tagHDEV* d = host.dev(number << 16, "3390");
        std::snprintf(d->szLocation, sizeof d->szLocation, "Row %u", number % 7);
        built.push_back(d);
    }
    return built;
}

// Ranges of `size`: the type changes after every `size` numbers.
void cutInto(std::vector<tagHDEV*>& all, int64_t size)
{
    for (tagHDEV* d : all) {
        const uint32_t number = d->ulDevId >> 16;
        std::snprintf(d->szDevUnit, sizeof d->szDevUnit, "%s", (number / size) % 2 != 0 ? "3380" : "3390");
    }
}

bool noLocate(HWND, OCL)
{
    return false;
}

// The list open on the devices, `measure` run inside it.
template <class Measure> void inList(benchmark::State& state, Measure measure)
{
    std::vector<tagHDEV*>& all = devices(state.range(0));
    cutInto(all, state.range(1));
    DeviceListDialog dialog;
    kwbtest::ScriptedUser user;
    user.answerDialog(DEVLIST_DIALOG, [&](kwbtest::Dialog& d) {
        std::vector<int32_t> columns;
        for (int32_t c = 0; c < kColumns; ++c)
            columns.push_back(c);
        dialog.getFilterContext().setColumns(kColumns, columns.data());
        dialog.buildColumns();
        dialog.reloadObjects();
        measure(dialog, all);
        state.counters["ranges"] = dialog.getDeviceCache().getRangeCount();
        d.cancel();
    });
    dialog.setUp(nullptr, RecordType::find("Device"), "Locate One or More Devices", nullptr, noLocate);
}

void BM_Reload(benchmark::State& state)
{
    inList(state, [&](DeviceListDialog& dialog, std::vector<tagHDEV*>&) {
        for (auto _ : state)
            dialog.reloadObjects();
    });
}

void BM_Resort(benchmark::State& state)
{
    inList(state, [&](DeviceListDialog& dialog, std::vector<tagHDEV*>&) {
        for (auto _ : state)
            dialog.resort();
    });
}

void BM_UpdateAfterOneDeletion(benchmark::State& state)
{
    inList(state, [&](DeviceListDialog& dialog, std::vector<tagHDEV*>& all) {
        tagHDEV* gone = all[all.size() / 2];
        for (auto _ : state) {
            state.PauseTiming();
            dialog.reloadObjects();
            // A deleted record has its type code cleared.
            gone->hdr.type = TYPE_FREE;
            state.ResumeTiming();
            dialog.updateObjects(nullptr, nullptr);
            state.PauseTiming();
            gone->hdr.type = TYPE_HDEV;
            state.ResumeTiming();
        }
    });
}

void BM_Paint40Rows(benchmark::State& state)
{
    inList(state, [&](DeviceListDialog& dialog, std::vector<tagHDEV*>&) {
        auto* view = dynamic_cast<ExpandableListView*>(dialog.getListView());
        kwbtest::MemoryDc dc(1600, 20);
        const RECT row{0, 0, 1600, view->getRowHeight()};
        for (auto _ : state)
            for (int r = 0; r < kVisibleRows; ++r)
                view->drawRow(dc.dc(), r, row);
    });
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    ExpandableListView::registerClass();
    devlist_registerListTemplates(main_getModule());
    for (int64_t n : bench_sizes({16000, 64000, 256000})) {
        for (int64_t range : {1, 16, 256}) {
            using Run = void (*)(benchmark::State&);
            const std::pair<const char*, Run> runs[] = {{"BM_Reload", BM_Reload},
                                                        {"BM_Resort", BM_Resort},
                                                        {"BM_UpdateAfterOneDeletion", BM_UpdateAfterOneDeletion},
                                                        {"BM_Paint40Rows", BM_Paint40Rows}};
            for (const auto& [name, run] : runs)
                benchmark::RegisterBenchmark(name, run)->Args({n, range})->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Relabelling a cabinet of 100 panels of 200 patchports, all numbered
// across the cabinet, on a rename and on a panel move, each in a unit of
// work of its own; and saving, checking and restoring a matrix set over 255
// directors and 2,000 crossbar switches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "di/cabinet.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "null_unit.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

constexpr int kPanels = 100;
constexpr int kRows = 10;
constexpr int kColumns = 20;
constexpr int kDirectors = 255;
constexpr int kSwitches = 2000;

// Runs the change in a logged unit of work, then frees the unit, and goes
// back to the null unit the benchmarks run in.
template <class Change> void inUnit(Change change)
{
    undo_moveInProgressToMenu();
    undo_freeMenu();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    change();
    undo_moveInProgressToMenu();
    undo_freeMenu();
    undo_chainSearchClear();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

tagCABINET* bigCabinet()
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    for (int p = 0; p < kPanels; ++p) {
        char id[3];
        std::snprintf(id, sizeof id, "%02d", p);
        cabinet_addPanel(cabinet, id, kRows, kColumns, "%NAME%%PANEL%%4dPORT/C%", "", true);
    }
    return cabinet;
}

void BM_RelabelOnRename(benchmark::State& state)
{
    op_allocPools();
    tagCABINET* cabinet = bigCabinet();
    bool odd = false;
    for (auto _ : state) {
        inUnit([&] { cabinet_update(cabinet, odd ? "CAB1" : "CAB2", "", "", "", 1); });
        odd = !odd;
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kRows * kColumns);
    op_freePools();
}
BENCHMARK(BM_RelabelOnRename)->Unit(benchmark::kMillisecond);

void BM_RelabelOnPanelMove(benchmark::State& state)
{
    op_allocPools();
    tagCABINET* cabinet = bigCabinet();
    tagPANEL* moving = cabinet_getPanel(cabinet, kPanels / 2);
    bool up = true;
    for (auto _ : state) {
        inUnit([&] { up ? panel_moveUp(moving) : panel_moveDown(moving); });
        up = !up;
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kRows * kColumns);
    op_freePools();
}
BENCHMARK(BM_RelabelOnPanelMove)->Unit(benchmark::kMillisecond);

// Directors bound to host switches with two configurations each, one
// current; crossbar switches of four configurations showing one.
struct Switches {
    std::vector<tagDIR*> dirs;
    std::vector<tagHSWITCHCONFIG*> configs;
    std::vector<tagSWITCH*> crossbars;
};

Switches switches()
{
    Switches s;
    for (int d = 0; d < kDirectors; ++d) {
        tagDIR* dir = dir_saveNew();
        auto* host = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
        host->lpDir = dir;
        dir->lpHSwitch = host;
        for (int c = 0; c < 2; ++c) {
            auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(undo_saveNew(TYPE_HSWITCHCONFIG));
            config->lpHSwitch = host;
            s.configs.push_back(config);
        }
        dir->lpVisConfig = s.configs.back();
        dir->lpVisPortConfigSet = &s.configs.back()->portConfigSet;
        s.dirs.push_back(dir);
    }
    for (int i = 0; i < kSwitches; ++i) {
        tagSWITCH* crossbar = switch_saveNew(1, 1);
        crossbar->lConfigCount = 4;
        crossbar->lShownConfig = i % 4;
        s.crossbars.push_back(crossbar);
    }
    return s;
}

void BM_MatrixSetSave(benchmark::State& state)
{
    op_allocPools();
    Switches s = switches();
    tagMATRIXSET* set = matrixSet_saveNew("Day");
    tagSWITCH* last = s.crossbars.back();
    for (auto _ : state) {
        // A change on the last switch makes the set not current.
        last->lShownConfig = (last->lShownConfig + 1) % 4;
        matrixSet_save(set);
    }
    op_freePools();
}
BENCHMARK(BM_MatrixSetSave)->Unit(benchmark::kMillisecond);

void BM_MatrixSetIsCurrent(benchmark::State& state)
{
    op_allocPools();
    Switches s = switches();
    tagMATRIXSET* set = matrixSet_saveNew("Day");
    matrixSet_save(set);
    for (auto _ : state)
        benchmark::DoNotOptimize(matrixSet_isCurrent(set));
    op_freePools();
}
BENCHMARK(BM_MatrixSetIsCurrent)->Unit(benchmark::kMillisecond);

void BM_MatrixSetRestore(benchmark::State& state)
{
    op_allocPools();
    Switches s = switches();
    tagMATRIXSET* set = matrixSet_saveNew("Day");
    matrixSet_save(set);
    for (auto _ : state) {
        for (tagSWITCH* crossbar : s.crossbars)
            crossbar->lShownConfig = -1;
        matrixSet_restore(set);
    }
    op_freePools();
}
BENCHMARK(BM_MatrixSetRestore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kwbbench::runInNullUnit(argc, argv);
}

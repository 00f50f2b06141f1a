// The multiple connection target dialog ("SELECT_MULTIPLE") on the first
// three CU interfaces of a controller of the large installation at factor 1
// (N) and 4 (4N), their cables taken off: every container expanded, the
// second source paired with the first eligible interface, then the
// candidate list repainted (each container's rows and each interface row's
// eligibility and pair text) as the pairing asks for it.
// A repaint is linear in the rows: time(4N) over time(N) should stay near
// 4, and a repaint of 2,000 interfaces in 200 containers under 50 ms.
// And the connect of the pending pairs itself (below).
#include <benchmark/benchmark.h>

#include <vector>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "installation.h"
#include "main/connect/connectcmds.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/oclcpp.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

// The controller's first three CU interfaces, freed so that each candidate
// is judged in full.
std::vector<tagCUINT*> freeSources(const tagCONTROLLER* controller)
{
    std::vector<tagCUINT*> sources;
    for (int32_t s = 0; s < vla_size(controller->vlaSegments) && sources.size() < 3; ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t c = 0; c < vla_size(segment->vlaCAs) && sources.size() < 3; ++c) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, c));
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts) && sources.size() < 3; ++i)
                sources.push_back(reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, i)));
        }
    }
    for (tagCUINT* source : sources) {
        if (ConnectionInterface(source).isConnected())
            disconnectPhysically(ConnectionInterface(source));
    }
    return sources;
}

// The regular dialog counting its eligibility checks.
class CountingDialog : public SelectMultRegularTargetDialog {
public:
    bool isEligible(const ConnectionInterface& ci, int32_t source, HWND window) override
    {
        ++checks;
        return SelectMultRegularTargetDialog::isEligible(ci, source, window);
    }
    int64_t checks = 0;
};

void BM_RepaintMultipleTargets(benchmark::State& state)
{
    const std::vector<tagCUINT*> free = freeSources(kwbbench::installation(state.range(0)).model.controllers.front());
    OclTemplate<tagHEADER> sources(4);
    for (tagCUINT* source : free)
        sources.add(&source->cm.hdr);
    CountingDialog dialog;
    size_t rows = 0;
    size_t containers = 0;
    int64_t checks = 0;
    kwbtest::ScriptedUser user;
    user.answerDialog(SELMULT_DIALOG, [&](kwbtest::Dialog& d) {
        HWND list = d.item(SELECTINTF_IDC_LIST);
        for (int32_t row = 0; row < static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++row) {
            if (explb_getItemLevel(list, row) == 0 && explb_isExpanded(list, row) == 0)
                explb_toggle(list, row);
        }
        d.select(SELMULT_IDC_SOURCES, 1);
        const std::vector<kwbtest::DrawnRow> drawn = d.drawnRows(SELECTINTF_IDC_LIST);
        for (size_t row = 0; row < drawn.size(); ++row) {
            if (explb_getItemLevel(list, static_cast<int32_t>(row)) == 1 && !drawn[row].grey) {
                d.select(SELECTINTF_IDC_LIST, static_cast<int>(row));
                d.click(SELMULT_IDC_ASSIGN);
                break;
            }
        }
        rows = drawn.size();
        for (size_t row = 0; row < drawn.size(); ++row)
            containers += explb_getItemLevel(list, static_cast<int32_t>(row)) == 0 ? 1 : 0;
        for (auto _ : state) {
            const int64_t before = dialog.checks;
            benchmark::DoNotOptimize(d.drawnRows(SELECTINTF_IDC_LIST));
            checks = dialog.checks - before;
        }
        d.cancel();
    });
    dialog.run(nullptr, sources.getOcl(), static_cast<int32_t>(free.size()), nullptr, CONNECT_MULTIPLE_CU_INTERFACES);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["containers"] = static_cast<double>(containers);
    state.counters["checks"] = static_cast<double>(checks);
}

// Its execution: a new director's installed ports paired with as many new
// channel paths of the first machine that no CHPID uses (so that the host
// has nothing to learn and the figures are the model's connect alone),
// connected at once with anonymous cables and backed out between runs, at
// 32 and 128 pairs (4 times the pairs). Goal: time(128)/time(32) at most
// 5, 128 pairs connected in under 1 s.
class PairedDialog : public SelectMultRegularTargetDialog {
public:
    void pairAll(std::vector<ConnectionInterface>& targets)
    {
        for (size_t i = 0; i < targets.size(); ++i)
            table.at(i).pending = &targets[i];
    }
    int32_t connect() { return connectAll(true, 0); }
};

void BM_ConnectAllPairs(benchmark::State& state)
{
    kwbbench::Installation& inst = kwbbench::installation(1);
    const auto pairs = static_cast<int32_t>(state.range(0));
    // Made in the installation's own null unit.
    tagHSWITCH* sw = inst.host.hswitch(0xFE);
    tagDIR* dir = dir_saveNew();
    HSwitch_joinToDir(sw, dir);
    OclTemplate<tagHEADER> sources(pairs + 1);
    std::vector<ConnectionInterface> targets;
    for (int32_t p = 0; p < pairs; ++p) {
        tagHPORT* port = inst.host.port(sw, static_cast<uint32_t>(p));
        HPort_bindToDir(port, dir);
        port->eInstalled = 'Y';
        dirSoc_setGender(port->lpDirSoc, TYPE_DIRPORT);
        sources.add(&port->hdr);
        targets.emplace_back(path_addToMachine(0x7000 + p, INTTYPE_SERIAL, inst.model.machines.front()));
    }
    // Every connect is a unit of its own, undone before the next; no file
    // stands behind the store, which counts as open for update.
    fMgmt_setCFGFileOpenForUpdate(TRUE);
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
    PairedDialog dialog;
    int32_t connected = 0;
    kwbtest::ScriptedUser user;
    user.answerDialog(SELMULT_DIALOG, [&](kwbtest::Dialog&) {
        dialog.pairAll(targets);
        for (auto _ : state) {
            benchmark::DoNotOptimize(dialog.connect());
            state.PauseTiming();
            connected = 0;
            for (const ConnectionInterface& target : targets)
                connected += target.isConnected() ? 1 : 0;
            uow_backoutMenuUOW();
            state.ResumeTiming();
        }
    });
    dialog.run(nullptr, sources.getOcl(), pairs, nullptr, CONNECT_MULTIPLE_SWITCH_PORTS);
    state.counters["pairs"] = pairs;
    state.counters["connected"] = connected;
    // The pools go with the next installation.
    kwbbench::forgetInstallation();
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    selmult_registerTemplate(main_getModule());
    explb_setMaxItems(200000);
    for (int64_t factor : {1, 4})
        benchmark::RegisterBenchmark("BM_RepaintMultipleTargets", BM_RepaintMultipleTargets)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    for (int64_t pairs : {32, 128})
        benchmark::RegisterBenchmark("BM_ConnectAllPairs", BM_ConnectAllPairs)
            ->Arg(pairs)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

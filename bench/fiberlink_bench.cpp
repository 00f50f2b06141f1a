// Edit Fiber Link beside N = 14,400 and 4N = 57,600 patchports: the sample
// plant with 100 or 400 cabinets more, each of one 12 x 12 panel, the
// dialog opened on the link through CAB01P101 with its lower cable taken
// off and that ellipsis selected, which fills the available list with every
// cabinet's installed patchports, each checked quietly; then Cancel
// (BM_OpenFiberLink), or first CAB01 expanded and one of its free patchports
// added, its side asked (BM_OpenAndAdd). The fill is linear, so time(4N)
// over time(N) should stay near 4.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/panel.h"
#include "main/connect/tambolink.h"
#include "main/mainlib.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "sampleplant.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr int kPatchportsN = 14400;
constexpr int kPanelSide = 12;
constexpr int kEllipsisRow = 3;
// CAB01P109, a free patchport, in the expanded CAB01 (row 0).
constexpr int kFreeRow = 9;

tagTAMBOLINK* g_link = nullptr;
int64_t g_built = 0;

tagCONNECTOR* patchportLabelled(const char* label)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(record);
        if (connector->wKind == 1 && std::strcmp(patchport_szLabel(connector), label) == 0)
            return connector;
    }
    return nullptr;
}

// The sample plant and the scale's cabinets, built anew for another scale.
void build(int64_t scale)
{
    if (g_built == scale)
        return;
    kwbtest::restartLargeInstallationPools(g_built != 0);
    kwbplant::buildSamplePlant();
    const int cabinets = static_cast<int>(scale) * kPatchportsN / (kPanelSide * kPanelSide);
    for (int i = 0; i < cabinets; ++i) {
        char id[17];
        std::snprintf(id, sizeof id, "K%04d", i);
        cabinet_addPanel(cabinet_create(id, "", "", "", 1), "P1", kPanelSide, kPanelSide, CABINET_BUILTIN_FORMATS[0],
                         "", true);
    }
    tagCONNECTOR* through = patchportLabelled("CAB01P101");
    g_link = patchport_getTamboLink(through);
    cable_disconnect(reinterpret_cast<void*>(vla_getLast(g_link->vlaMembers)));
    undo_moveInProgressToMenu();
    undo_freeMenu();
    g_built = scale;
}

void BM_OpenFiberLink(benchmark::State& state)
{
    build(state.range(0));
    int rows = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(TAMBOLINK_IDC_COMPOSITION, kEllipsisRow);
            rows = static_cast<int>(SendMessage(d.item(TAMBOLINK_IDC_AVAILABLE), LB_GETCOUNT, 0, 0));
            d.cancel();
        });
        benchmark::DoNotOptimize(tambolink_runTamboLinkDialog(nullptr, g_link));
    }
    state.counters["cabinets"] = rows;
}

void BM_OpenAndAdd(benchmark::State& state)
{
    build(state.range(0));
    int composition = 0;
    for (auto _ : state) {
        kwbtest::ScriptedUser user;
        user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(TAMBOLINK_IDC_COMPOSITION, kEllipsisRow);
            d.doubleClick(TAMBOLINK_IDC_AVAILABLE, 0);
            d.select(TAMBOLINK_IDC_AVAILABLE, kFreeRow);
            user.answerDialog(TAMBOLINK_QUERY_DIALOG, [](kwbtest::Dialog& q) { q.ok(); });
            d.click(TAMBOLINK_IDC_ADD);
            composition = static_cast<int>(SendMessage(d.item(TAMBOLINK_IDC_COMPOSITION), LB_GETCOUNT, 0, 0));
            d.cancel();
        });
        benchmark::DoNotOptimize(tambolink_runTamboLinkDialog(nullptr, g_link));
    }
    state.counters["rows"] = composition;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    tambolink_registerTemplates(main_getModule());
    for (int64_t scale : {1, 4}) {
        benchmark::RegisterBenchmark("BM_OpenFiberLink", BM_OpenFiberLink)->Arg(scale)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OpenAndAdd", BM_OpenAndAdd)->Arg(scale)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

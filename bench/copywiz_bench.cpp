// The processor copy wizard over the large installation's largest
// processor (XMP, four channel subsystems of 256 CHPIDs cabled to the
// installation's directors and controllers) at factor 1 (N) and 4 (4N),
// copied into a new processor in the Repeat scenario on the HOM server
// stand-in in-process, each piece timed apart: the context set-up (the
// new processor's defaults and the CHPID map), the default connection
// choice of both connection pages (from Next on the scenario page to the
// controller page shown), and the summary page's copy and report (from
// Next on the controller page to the report shown; Cancel backs the copy
// out). The processor is as large at 4N as at N; what grows is the
// installation around it, which no piece should walk per CHPID: goals
// time(4N)/time(N) at most 5 for each, and at 4N from Next on the scenario
// page to the report shown under 2 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "bench_sizes.h"
#include "di/distart.h"
#include "hi/hchpid.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "installation.h"
#include "main/copywiz/copycontext.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/copywiz/copytargets.h"
#include "main/copywiz/copywizard.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "standin_host.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr char kUpko[] = "USER1.UPKO01.WORK";
constexpr char kType[] = "2964", kModel[] = "N30", kLevel[] = "L1";

kwbtest::StandInHost* g_host = nullptr;

struct Source {
    int64_t factor = 0;
    tagHPROC* processor = nullptr;
    int32_t chpids = 0;
    // The host holds it and the session is open.
    bool ready = false;
};

std::vector<tagHCHPID*> chpidsOf(tagHPROC* processor)
{
    OclTemplate<tagHCHPID> chpids(1100);
    HProc_HChpidSet(processor, chpids.getOclRef());
    return chpids.toVector();
}

// The host's support level of the processors' type-model: four channel
// subsystems, 60 partitions, 65280 devices in each subchannel set.
HomRecord supportLevel()
{
    HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
    kwbtest::builderText(r, 8, kType);
    kwbtest::builderText(r, 16, kModel);
    kwbtest::builderText(r, 24, kLevel, 64);
    kwbtest::builderText(r, 88, "EC1");
    r[166] = 4;
    r[167] = 2;
    le_put32(r.data() + 152, 60);
    for (uint32_t set = 0; set < 4; ++set)
        le_put32(r.data() + 808 + 12 * set, 65280);
    return r;
}

// The installation of the factor with its largest processor on the host
// and the UPKO open in a session, made once per factor.
Source& sourceAt(int64_t factor)
{
    static Source s;
    if (s.factor == factor)
        return s;
    if (s.factor != 0)
        hiUPKO_reset();
    kwbbench::installation(factor);
    // The build leaves its null unit open; the wizard's copy runs in a unit
    // of its own.
    undo_moveInProgressToMenu();
    undo_freeMenu();
    s = Source{factor, nullptr, 0, false};
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        auto* processor = reinterpret_cast<tagHPROC*>(record);
        const auto n = static_cast<int32_t>(chpidsOf(processor).size());
        if (n > s.chpids)
            s = Source{factor, processor, n, false};
    }
    tagHPROC* p = s.processor;
    std::strcpy(p->szProcUnit, kType);
    std::strcpy(p->szProcModel, kModel);
    std::strcpy(p->szSupportLevel, kLevel);
    // The host holds the processor as the model does; its records are made
    // with the session open, since making them asks the type-model's
    // support level.
    HomStore& store = g_host->server().store();
    HomUpko& upko = store.define(kUpko) = HomUpko{};
    upko.families["PRQ "][std::string(kType) + kModel + kLevel] = supportLevel();
    hiProcSupport_discard();
    if (hiUPKOOpenSession(kUpko, nullptr) != 0)
        return s;
    uow_startNull(__FILE_NAME__, __LINE__);
    lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, kUpko);
    uow_end("");
    bool stored = true;
    const auto put = [&](const char* type, uint32_t size, const std::function<void(uint8_t*)>& convert) {
        HomRecord r = kwbtest::builderRecord(type, size);
        convert(r.data());
        std::string error;
        stored = HomStore::put(upko, r.data(), size, error) && stored;
    };
    LHPRI pri{};
    HProc_toLHPRI(&pri, p);
    put("PRI ", RH_PRI_SIZE, [&](uint8_t* host) { lh2rh_PRI(&pri, host); });
    OclTemplate<tagHCS> css(8);
    HProc_HCSSet(p, css.getOclRef());
    for (const tagHCS* c : css.toVector()) {
        LHCSSI cssi{};
        HCS_toLHCSS(&cssi, c);
        lstrcpy(cssi.szProcId, p->szProcId);
        put("CSSI", RH_CSSI_SIZE, [&](uint8_t* host) { lh2rh_CSSI(&cssi, host); });
    }
    for (const tagHCHPID* chpid : chpidsOf(p)) {
        LHCPI cpi{};
        HChpid_toLHCPI(&cpi, chpid);
        lstrcpy(cpi.szProcId, p->szProcId);
        put("CPI ", RH_CPI_SIZE, [&](uint8_t* host) { lh2rh_CPI(&cpi, host); });
    }
    s.ready = stored;
    return s;
}

using Clock = std::chrono::steady_clock;

// One run of the wizard on the processor, into a new processor in Repeat:
// the seconds from Next on the scenario page to the controller page shown
// and from there to the report shown; the report's size.
struct Walk {
    double connections = 0;
    double copy = 0;
    size_t reportBytes = 0;
    bool copied = false;
};

Walk walkWizard(tagHPROC* processor)
{
    Walk walk;
    kwbtest::ScriptedUser user;
    CopyProcessorWizard wizard(&processor->hdr, COPYPROC_XMP_PAGES);
    user.answerDialog(COPYPROC_XMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_ID, "PROCNW");
        user.pump();
        sheet.click(ID_WIZNEXT);
        user.pump();
        const Clock::time_point start = Clock::now();
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        const Clock::time_point shown = Clock::now();
        sheet.click(ID_WIZNEXT);
        user.pump();
        const std::string report = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        const Clock::time_point reported = Clock::now();
        walk.connections = std::chrono::duration<double>(shown - start).count();
        walk.copy = std::chrono::duration<double>(reported - shown).count();
        walk.reportBytes = report.size();
        walk.copied = report.rfind("The processor ", 0) == 0 && report.find("copied successfully") != std::string::npos;
        sheet.cancel();
    });
    wizard.run(nullptr);
    return walk;
}

void BM_ContextSetUp(benchmark::State& state)
{
    const Source& s = sourceAt(state.range(0));
    if (!s.ready)
        state.SkipWithError("the host does not hold the processor");
    size_t entries = 0;
    for (auto _ : state) {
        CopyProcPartContext context;
        context.initForSource(&s.processor->hdr);
        entries = context.chpidMap.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["chpids"] = static_cast<double>(entries);
}

// piece 0: the connection pages' defaults; 1: the copy and its report.
void BM_WizardPiece(benchmark::State& state)
{
    const Source& s = sourceAt(state.range(0));
    if (!s.ready)
        state.SkipWithError("the host does not hold the processor");
    Walk last;
    double total = 0;
    for (auto _ : state) {
        last = walkWizard(s.processor);
        if (!last.copied) {
            state.SkipWithError("the copy failed");
            break;
        }
        state.SetIterationTime(state.range(1) == 0 ? last.connections : last.copy);
        total += last.connections + last.copy;
    }
    state.counters["chpids"] = s.chpids;
    state.counters["reportBytes"] = static_cast<double>(last.reportBytes);
    state.counters["scenarioToReport_s"] =
        state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    copyproc_registerTemplates(main_getModule());
    lh_initCaches();
    di_Init(plat_moduleHandle(nullptr), nullptr);
    kwbtest::StandInHost host;
    g_host = &host;
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_ContextSetUp", BM_ContextSetUp)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DefaultConnections", BM_WizardPiece)
            ->Args({factor, 0})
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CopyAndReport", BM_WizardPiece)
            ->Args({factor, 1})
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hiUPKO_reset();
    rh_installHostCalls(previous);
    return 0;
}

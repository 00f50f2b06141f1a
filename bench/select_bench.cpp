// Selection marking on the large installation at N and 4N (factors 4 and 16
// by default; KWB_SELECT_BENCH_FACTORS, e.g. "1,4", chooses others): one
// iteration selects, marks and unmarks, its heap allocations counted
// (allocs). The selections: a director with all its routes, a controller
// with 64 CU-CHPID links, a CHPID spanned into 8 channel subsystems, 100
// controllers and every controller (at its own factors,
// KWB_SELECT_BENCH_EVERY_FACTORS, 1 and 4 by default), also between the
// program's commands, where the marks searched once are kept. After the timed
// runs every marks word must be as before the first (counter flagsKept 1); a
// word left behind fails the benchmark. Beside it the same counts placed on
// a diagram (factor 4: 8,192 paths, 32 directors of 256 ports, 4,000
// controllers, 64,000 units): rebuilding the sorted lists, and the hit test
// at 10^5 random points of the diagram (time per point).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "bench_sizes.h"
#include "di/bind.h"
#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "di/routecollect.h"
#include "graf/dgmfield.h"
#include "graf/dgmsort.h"
#include "graf/graf.h"
#include "graf/hittest.h"
#include "graf/select.h"
#include "graf/selmarks.h"
#include "hi/hilink.h"
#include "installation.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/placed_model.h"
#include "support/platform_root.h"
#include "support/pools_fixture.h"

namespace {

constexpr int32_t kSpanCss = 8;
constexpr int32_t kSpanPort = 0xFF;
constexpr int32_t kLinkPort = 0xA0;
constexpr int32_t kControllerLinks = 64;
constexpr int32_t kBusyCus = 4;
constexpr size_t kControllerSelection = 100;
constexpr uint16_t kSelectionMarks = SELMARK_SELECTED | SELMARK_ON_CONNECTION | SELMARK_CONTAINER | SELMARK_SEGMENT |
                                     SELMARK_CROSSBAR_HOP | SELMARK_DIRECTOR_PLUG | SELMARK_PATH |
                                     SELMARK_ROUTE_PERMITTED | SELMARK_ROUTE_REFUSED;

constexpr OBJTYPEID kMarkedTypes[] = {
    TYPE_CA,      TYPE_CONNECTOR, TYPE_CONTROLLER, TYPE_CUINT,  TYPE_DA,      TYPE_DEVINT, TYPE_DIR,     TYPE_DIRLINK,
    TYPE_DIRPORT, TYPE_DIRSOC,    TYPE_HOS,        TYPE_HOSINT, TYPE_LINK,    TYPE_LPAR,   TYPE_MACHINE, TYPE_PATH,
    TYPE_PORT,    TYPE_SEGMENT,   TYPE_SWITCH,     TYPE_UNIT,   TYPE_CABINET, TYPE_PANEL};

// The selections, built once beside the installation of their factor.
struct Selections {
    Selections(int64_t f, kwbbench::Installation& base) : factor(f), host(base.host), model(base.model) { build(); }

    int64_t factor;
    kwbtest::HostModel& host;
    kwbtest::LargeInstallation& model;
    tagDIR* director = nullptr;
    tagCONTROLLER* busyController = nullptr;
    int32_t busyLinks = 0;
    tagPATH* spannedPath = nullptr;
    tagCONTROLLER* spanController = nullptr;
    uint32_t nextCu = 0x200000;
    std::vector<tagHEADER*> controllers;

    void build()
    {
        director = model.fabrics.front().front();
        buildBusyController();
        buildSpannedChpid();
        for (size_t c = 0; c < model.controllers.size() && c < kControllerSelection; ++c)
            controllers.push_back(&model.controllers[c]->hdr);
    }

    // A segment of one CU interface, hung below the director's first link
    // port, and `cus` control units addressed through that port with a
    // one-byte link address, which the Tambo search matches.
    tagSEGMENT* segmentBelow(tagCONTROLLER* controller, tagDIR* dir, int32_t cus)
    {
        tagSEGMENT* segment = segment_createInController(controller, "S");
        tagCUINT* cuInt = cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, INTTYPE_SERIAL);
        tagDIRSOC* socket = dir_findDirSoc(dir, kLinkPort);
        if (socket->lpDirPL->type != TYPE_DIRLINK)
            dirSoc_setGender(socket, TYPE_DIRLINK);
        kwbtest::hangBelow(socket->lpDirPL, cuInt);
        for (int32_t u = 0; u < cus; ++u)
            HCu_joinToSegment(host.cu(nextCu++, "3990"), segment);
        return segment;
    }
    tagHCUCHPID* attachThroughLinkPort(tagHCU* cu, tagHCHPID* chpid)
    {
        tagHCUCHPID* link = host.cuChpid(cu, chpid);
        link->eDLAFlg = 'Y';
        link->ulDLA = kLinkPort;
        link->eDLA2ByteFlg = 'N';
        return link;
    }
    std::vector<tagHCHPID*> chpidsOn(const tagDIR* dir, size_t count) const
    {
        std::vector<tagHCHPID*> found;
        for (tagPATH* path : model.directorPaths) {
            const tagDIRPORT* port = path_findFirstDirPort(path);
            if (found.size() < count && port != nullptr && port->lpDirSoc->lpDir == dir)
                found.push_back(reinterpret_cast<tagHCHPID*>(vla_get(path->vlaPathHChpids, 0)));
        }
        return found;
    }

    // A controller of 4 control units, each linked to 16 CHPIDs of the
    // director.
    void buildBusyController()
    {
        busyController = controller_createInSubsystem(model.controllers.front()->lpSubsystem, "BUSY", "");
        tagSEGMENT* segment = segmentBelow(busyController, director, kBusyCus);
        const std::vector<tagHCHPID*> chpids = chpidsOn(director, kControllerLinks / kBusyCus);
        OclTemplate<tagHCU> cus(8);
        segment_HCuSet(segment, cus.getOclRef());
        for (int32_t c = 0; c < cus.size(); ++c)
            for (tagHCHPID* chpid : chpids)
                attachThroughLinkPort(cus.at(c), chpid);
        busyLinks = cus.size() * static_cast<int32_t>(chpids.size());
    }

    void cable(tagPATH* path, tagHCHPID* chpid, tagDIR* dir)
    {
        tagHPORT* hport = host.port(dir->lpHSwitch, kSpanPort);
        hport->eInstalled = 'Y';
        tagDIRSOC* socket = HPort_bindToDir(hport, dir);
        dirSoc_setGender(socket, TYPE_DIRPORT);
        kwbtest::hangBelow(path, socket->lpDirPL);
        HObjs_link(hport, chpid);
        OclTemplate<tagHCU> cus(2);
        segment_HCuSet(segmentBelow(spanController, dir, 1), cus.getOclRef());
        attachThroughLinkPort(cus.at(0), chpid);
    }

    // CHPID F0 of a processor of 8 channel subsystems, spanned into all of
    // them; each instance's path enters a director of the Tambo fabrics at
    // a port of its own and reaches a control unit of its own through it.
    void buildSpannedChpid()
    {
        tagHPROC* proc = host.proc("SPAN8", true);
        tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "SPAN8");
        for (uint32_t css = 0; css < kSpanCss; ++css)
            HCS_bindToNewPCS(host.cs(proc, css));
        HProc_bindToMachine(proc, machine);
        spanController = controller_createInSubsystem(model.controllers.front()->lpSubsystem, "SPAN", "");
        std::vector<tagDIR*> tambo;
        for (size_t f = 0; f < model.fabrics.size(); f += 2)
            for (tagDIR* dir : model.fabrics[f])
                tambo.push_back(dir);
        for (uint32_t css = 0; css < kSpanCss; ++css) {
            tagDIR* dir = tambo[css % tambo.size()];
            tagHCHPID* chpid = host.chpid(proc, 0xF0, css, 17, 4, 0xFF, false, dir->lpHSwitch->ulSwitchNum);
            tagPATH* path = path_addToMachine(static_cast<int32_t>(css * 256 + 0xF0), INTTYPE_SERIAL, machine);
            HChpid_bindToPath(chpid, path);
            // Each director has one free port: in an installation of fewer
            // Tambo directors than subsystems the last instances stay uncabled.
            if (css < tambo.size())
                cable(path, chpid, dir);
            if (css == 0)
                spannedPath = path;
        }
    }
};

Selections& selections(int64_t factor)
{
    static std::unique_ptr<Selections> current;
    kwbbench::Installation& base = kwbbench::installation(factor);
    if (current == nullptr || current->factor != factor)
        current = std::make_unique<Selections>(factor, base);
    return *current;
}

uint64_t marksDigest()
{
    uint64_t digest = 1469598103934665603ull;
    for (OBJTYPEID type : kMarkedTypes)
        for (tagHEADER* record : op_recordsOf(type))
            digest = (digest ^ dgm_place(record)->wMarks) * 1099511628211ull;
    return digest;
}

// The records that carry any selection mark.
int64_t markedRecords()
{
    int64_t marked = 0;
    for (OBJTYPEID type : kMarkedTypes)
        for (tagHEADER* record : op_recordsOf(type))
            marked += (dgm_place(record)->wMarks & kSelectionMarks) != 0 ? 1 : 0;
    return marked;
}

// The longest association list of any director socket, which the
// association search walks.
int32_t largestAssociationList()
{
    int32_t largest = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_DIRSOC))
        if (OCL list = reinterpret_cast<tagDIRSOC*>(record)->lpAssocSet)
            largest = std::max(largest, ocl_size(list));
    return largest;
}

void markAndUnmark(benchmark::State& state, const std::vector<tagHEADER*>& selection)
{
    const uint64_t before = marksDigest();
    for (tagHEADER* record : selection)
        sel_selectObj(record);
    select_markSelections(0);
    state.counters["marked"] = static_cast<double>(markedRecords());
    state.counters["maxAssocs"] = static_cast<double>(largestAssociationList());
    select_unMarkSelections();
    int64_t kinds = 0;
    const int64_t allocations = kwbbench::heapAllocations();
    for (auto _ : state) {
        kinds |= select_markSelections(0);
        select_unMarkSelections();
    }
    state.counters["allocs"] =
        static_cast<double>(kwbbench::heapAllocations() - allocations) / static_cast<double>(state.iterations());
    sel_clearSelections();
    const bool kept = marksDigest() == before && op_countObjs(TYPE_DIRASSOC) == 0;
    state.counters["flagsKept"] = kept ? 1 : 0;
    state.counters["kinds"] = static_cast<double>(kinds);
    if (!kept)
        state.SkipWithError("a marks word was left changed");
}

void BM_Director(benchmark::State& state)
{
    Selections& i = selections(state.range(0));
    OclTemplate<tagHEADER> links(256);
    dir_collectHCuChpids(i.director, links.getOclRef(), false, false);
    state.counters["links"] = links.size();
    markAndUnmark(state, {&i.director->hdr});
}

void BM_Controller64Links(benchmark::State& state)
{
    Selections& i = selections(state.range(0));
    state.counters["links"] = i.busyLinks;
    markAndUnmark(state, {&i.busyController->hdr});
}

void BM_SpannedChpid8Css(benchmark::State& state)
{
    Selections& i = selections(state.range(0));
    markAndUnmark(state, {&i.spannedPath->hdr});
}

void BM_HundredControllers(benchmark::State& state)
{
    Selections& i = selections(state.range(0));
    state.counters["controllers"] = static_cast<double>(i.controllers.size());
    markAndUnmark(state, i.controllers);
}

std::vector<tagHEADER*> everyController(benchmark::State& state)
{
    Selections& i = selections(state.range(0));
    std::vector<tagHEADER*> every;
    for (tagCONTROLLER* controller : i.model.controllers)
        every.push_back(&controller->hdr);
    state.counters["controllers"] = static_cast<double>(every.size());
    return every;
}

void BM_EveryController(benchmark::State& state)
{
    markAndUnmark(state, everyController(state));
}

// The same between the program's commands: no unit with changes, so that
// the marks searched once are kept while the model stands (a command
// unmarks the selection, the next paint marks it again).
void BM_EveryControllerBetweenCommands(benchmark::State& state)
{
    const std::vector<tagHEADER*> every = everyController(state);
    kwbtest::PoolsTest::dropUnits();
    markAndUnmark(state, every);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

constexpr int32_t kHitPoints = 100000;

// The diagram placed beside the installation of the factor, with its
// random hit-test points.
struct Placed {
    int64_t factor = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<POINT> points;
};

Placed& placed(int64_t factor)
{
    static Placed current;
    selections(factor);
    if (current.factor == factor)
        return current;
    const int32_t scale = static_cast<int32_t>(std::max<int64_t>(factor / 4, 1));
    kwbtest::PlacedModel::closeUnit();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    {
        kwbtest::PlacedModel model(getGPaperWidth(), getGPaperLength());
        const int32_t before = getNMachines();
        model.placeLargeInstallation(8 * scale, 8192 * scale, 32 * scale, 256, 4000 * scale, 64000 * scale);
        for (int32_t m = before; m < getNMachines(); ++m)
            model.hostProcessor(getLPMachine(m), false);
        current.width = model.width();
        current.height = model.height();
    }
    kwbtest::PlacedModel::closeUnit();
    setOKToPaint(1);
    current.factor = factor;
    std::mt19937 random(89);
    std::uniform_int_distribution<int32_t> x(0, current.width - 1);
    std::uniform_int_distribution<int32_t> y(0, current.height - 1);
    current.points.clear();
    for (int32_t p = 0; p < kHitPoints; ++p)
        current.points.push_back(POINT{x(random), y(random)});
    dgmsort_build();
    return current;
}

void BM_SortBuild(benchmark::State& state)
{
    placed(state.range(0));
    for (auto _ : state)
        dgmsort_build();
    int64_t sorted = 0;
    for (uint32_t type : {TYPE_PATH, TYPE_DIR, TYPE_SWITCH, TYPE_CONTROLLER, TYPE_HOS, TYPE_CONNECTOR})
        sorted += dgmsort_count(type);
    state.counters["sorted"] = static_cast<double>(sorted);
}

void BM_IdentifyObject(benchmark::State& state)
{
    const Placed& diagram = placed(state.range(0));
    int64_t found = 0;
    for (auto _ : state)
        for (const POINT& p : diagram.points)
            found += graph_identifyObject(p.x, p.y) != nullptr ? 1 : 0;
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["perPoint"] = benchmark::Counter(static_cast<double>(state.iterations()) * kHitPoints,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<int64_t> factors(const char* variable, const char* otherwise)
{
    std::vector<int64_t> chosen;
    const char* text = std::getenv(variable);
    std::stringstream list(text != nullptr ? text : otherwise);
    for (std::string item; std::getline(list, item, ',');)
        if (const int64_t f = std::atoll(item.c_str()); f > 0)
            chosen.push_back(f);
    return chosen;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    setGbSelectCables(1);
    // Every controller is the one selection measured at factors 1 and 4
    // (KWB_SELECT_BENCH_EVERY_FACTORS), first.
    for (int64_t factor : bench_sizes(factors("KWB_SELECT_BENCH_EVERY_FACTORS", "1,4"))) {
        benchmark::RegisterBenchmark("BM_EveryController", BM_EveryController)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EveryControllerBetweenCommands", BM_EveryControllerBetweenCommands)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes(factors("KWB_SELECT_BENCH_FACTORS", "4,16"))) {
        benchmark::RegisterBenchmark("BM_Director", BM_Director)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Controller64Links", BM_Controller64Links)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SpannedChpid8Css", BM_SpannedChpid8Css)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HundredControllers", BM_HundredControllers)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SortBuild", BM_SortBuild)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_IdentifyObject", BM_IdentifyObject)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

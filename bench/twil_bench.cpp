// The remote-copy dialogs on the large installation at factor 1 and 4 (the
// argument):
// - the wizard's paths (TWILWizardData::computePaths) for one pair of
//   logical control units with remote-copy links between its DASD control
//   units: the source and target of the first link, their interfaces, and
//   every link of the installation there to be looked through;
// - the list "TWIL Connections" filled as it opens over 10^4 links, each
//   of its own pair of CUs (so 10^4 connections): the connection list and
//   the logical CUs built from the model and the rows loaded; goal under a
//   second;
// - those 10^4 links exported as TWILSPAN commands and imported in an
//   import frame of their own into the model without them, every link made
//   again (the links deleted outside the timing).
// The links stay 10^4 at both sizes; only the model around them grows, so
// time(4N) over time(N) is to stay at most 5.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench_sizes.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/ietwil.h"
#include "di/join2.h"
#include "di/lcuinfo.h"
#include "di/newdel.h"
#include "di/twilconn.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/twil/twillist.h"
#include "main/twil/twilpaths.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

constexpr size_t kLinks = 10000;

kwbtest::PlatformRoot* g_root = nullptr;

struct Installation {
    int64_t factor = 0;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
    // The remote-copy links there are: the installation's own, or the 10^4
    // made in their place.
    std::vector<tagCUINTCU*> links;
    bool tenThousand = false;
};

Installation& installation(int64_t factor)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->factor == factor)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    TWILConnectionList::deleteInstance();
    LCUInfoList::deleteInstance();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->factor = factor;
    kwbtest::LargeInstallationOptions options;
    options.remoteCopyLinks = true;
    current->model = kwbtest::buildLargeInstallation(current->host, static_cast<int32_t>(factor), options);
    current->links = current->model.remoteCopyLinks;
    return *current;
}

// A DASD CU with an interface of its segment below a director link, and
// the port that interface hangs at.
struct Hung {
    tagCUINT* cuInt;
    tagHCU* cu;
    int32_t port;
};

// Every DASD CU with each of its segment's interfaces, by director.
std::vector<std::vector<Hung>> interfacesByDirector()
{
    std::vector<tagDIR*> directors;
    std::vector<std::vector<Hung>> byDirector;
    for (tagHEADER* record : op_recordsOf(TYPE_HCU)) {
        auto* cu = reinterpret_cast<tagHCU*>(record);
        const tagSEGMENT* segment = cu->eDASDFlag == 'Y' ? HCu_findSegment(cu) : nullptr;
        if (segment == nullptr)
            continue;
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts); ++i) {
                auto* cuInt = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, i));
                const tagHEADER* upper = cmInt_logSuper(cuInt);
                if (upper == nullptr || upper->type != TYPE_DIRLINK || cuInt->lSAID < 0)
                    continue;
                const tagDIRSOC* socket = dirPL_dirSoc(upper);
                size_t d = 0;
                while (d < directors.size() && directors[d] != socket->lpDir)
                    ++d;
                if (d == directors.size()) {
                    directors.push_back(socket->lpDir);
                    byDirector.emplace_back();
                }
                byDirector[d].push_back(Hung{cuInt, cu, static_cast<int32_t>(socket->lpHPort->ulPortNum)});
            }
        }
    }
    return byDirector;
}

// The installation's links replaced by 10^4 through single directors, each
// from a CU to one of another controller, no pair of CUs nor interface and
// target CU twice.
void makeTenThousandLinks(Installation& in)
{
    if (in.tenThousand)
        return;
    for (tagCUINTCU* link : in.links)
        cuIntCu_delete(link);
    in.links.clear();
    const std::vector<std::vector<Hung>> byDirector = interfacesByDirector();
    std::set<std::pair<const tagHCU*, const tagHCU*>> pairs;
    std::set<std::pair<const tagCUINT*, const tagHCU*>> paths;
    for (size_t step = 1; in.links.size() < kLinks; ++step) {
        bool any = false;
        for (const std::vector<Hung>& hung : byDirector)
            for (size_t i = 0; i < hung.size() && in.links.size() < kLinks; ++i) {
                if (step >= hung.size())
                    continue;
                any = true;
                const Hung& from = hung[i];
                const Hung& to = hung[(i + step) % hung.size()];
                // A link is known by its interface, target and address: CUs
                // of one segment share their interfaces.
                if (HCu_findController(from.cu) == HCu_findController(to.cu) || pairs.count({from.cu, to.cu}) > 0 ||
                    !paths.emplace(from.cuInt, to.cu).second)
                    continue;
                pairs.emplace(from.cu, to.cu);
                tagCUINTCU* link = cuIntCu_create(from.cuInt, to.cu->lpCtrlunit);
                cuIntCu_joinToSourceCu(link, from.cu->lpCtrlunit);
                cuIntCu_setDLA(link, to.port);
                cuIntCu_setCUADD(link, static_cast<int32_t>(in.links.size() % 0x100));
                cuIntCu_setDEVN(link, static_cast<int32_t>(in.links.size() % 0x10000));
                cuIntCu_setDescription(link, "Copy");
                in.links.push_back(link);
            }
        if (!any)
            break;
    }
    in.tenThousand = true;
}

void BM_ComputePaths(benchmark::State& state)
{
    Installation& in = installation(state.range(0));
    if (in.links.empty()) {
        state.SkipWithError("no remote-copy links");
        return;
    }
    const tagCUINTCU* first = in.links.front();
    TWILWizardData data;
    data.source = LCUInfo(cuIntCu_getSourceHCu(first));
    data.target = LCUInfo(cuIntCu_getHCu(first));
    data.source.getCuInts(data.sourceInterfaces);
    data.target.getCuInts(data.targetInterfaces);
    for (auto _ : state) {
        data.computePaths();
        benchmark::DoNotOptimize(data.candidatePairs.data());
    }
    state.counters["links"] = static_cast<double>(in.links.size());
    state.counters["reachable"] = static_cast<double>(data.reachableSources.size());
    if (data.reachableSources.empty())
        state.SkipWithError("no source reaches the target");
}

// The installation with its 10^4 links; false (and the run skipped) when
// it has not room for them.
bool withTenThousandLinks(benchmark::State& state)
{
    Installation& in = installation(state.range(0));
    makeTenThousandLinks(in);
    if (in.links.size() < kLinks) {
        state.SkipWithError("fewer than 10^4 pairs of CUs");
        return false;
    }
    return true;
}

void BM_FillConnectionList(benchmark::State& state)
{
    if (!withTenThousandLinks(state))
        return;
    int rows = 0;
    EditTWILConnectionsDialog dialog;
    kwbtest::ScriptedUser user;
    user.answerDialog(TWILLIST_DIALOG, [&](kwbtest::Dialog& d) {
        auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
        for (auto _ : state) {
            // As the list opens: nothing built before.
            TWILConnectionList::deleteInstance();
            LCUInfoList::deleteInstance();
            dialog.reloadObjects();
        }
        rows = view->getItemCount();
        d.cancel();
    });
    dialog.run(nullptr);
    state.counters["rows"] = rows;
    state.counters["links"] = static_cast<double>(op_recordsOf(TYPE_CUINTCU).size());
    if (rows != static_cast<int>(kLinks))
        state.SkipWithError("not a row for each pair");
}

// The 10^4 links as TWILSPAN commands, written once per installation.
const std::string& exportedCommands(int64_t factor)
{
    static int64_t madeFor = 0;
    static std::string file;
    if (madeFor != factor) {
        file = g_root->tempDir() + "/twilspan.txt";
        if (!ietwil_exportTWILSPAN(file.c_str()))
            file.clear();
        madeFor = factor;
    }
    return file;
}

void BM_ImportTwilspan(benchmark::State& state)
{
    if (!withTenThousandLinks(state))
        return;
    const std::string& file = exportedCommands(state.range(0));
    if (file.empty()) {
        state.SkipWithError("export failed");
        return;
    }
    const std::string selection = file + '\0' + '\0';
    size_t made = 0;
    int32_t messages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (tagHEADER* link : op_recordsOf(TYPE_CUINTCU))
            cuIntCu_delete(reinterpret_cast<tagCUINTCU*>(link));
        IECaptureFileNames(selection.c_str());
        state.ResumeTiming();
        ImportInit();
        bool changed = false;
        if (!ietwil_importTWILSPAN(&changed) || !changed)
            state.SkipWithError("the import made nothing");
        state.PauseTiming();
        messages = ieErrMgr_count();
        state.ResumeTiming();
        ImportTerm();
        state.PauseTiming();
        ieResetFileNames();
        made = op_recordsOf(TYPE_CUINTCU).size();
        state.ResumeTiming();
    }
    // The links the other runs list are those made last.
    Installation& in = installation(state.range(0));
    in.links.clear();
    for (tagHEADER* link : op_recordsOf(TYPE_CUINTCU))
        in.links.push_back(reinterpret_cast<tagCUINTCU*>(link));
    state.counters["links"] = static_cast<double>(made);
    // The summary alone when every statement was taken.
    state.counters["messages"] = messages;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(made));
    if (made != kLinks)
        state.SkipWithError("not every link made again");
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    g_root = &root;
    kwbtest::startObjs();
    twillist_registerTemplate(main_getModule());
    // By size first, so that each installation is built once; the paths
    // before the links are replaced.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_ComputePaths", BM_ComputePaths)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FillConnectionList", BM_FillConnectionList)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ImportTwilspan", BM_ImportTwilspan)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The link address format wizard on the large installation at N and 4N
// (factor 1 and 4), driven as the user drives it: page 2's list of the
// Lurke CHPIDs that use a form, filled for one direction and then the
// other (Back, the other button, Next); and page 3's run over every CHPID
// listed for the way to two bytes, each conversion answered by the fake
// host with the CHPID's record and its connections in the new form, which
// the run loads and reports, then Back, which backs the run out.
// Goal: time(4N)/time(N) at most 5.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <plat/prsht.h>

#include "bench_sizes.h"
#include "di/find.h"
#include "hi/hchpid.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/lhcache.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "installation.h"
#include "main/connect/chgdla.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/wincontrol.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "standin_host.h"
#include "support/fake_host.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

using kwbbench::installation;

ObjectListView<tagPATH*>* chpidList(kwbtest::Dialog& sheet)
{
    return dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(sheet.item(CHGDLA_IDC_LIST)));
}

std::vector<uint8_t> cpiRecord(const tagHCHPID* chpid)
{
    LHCPI lh{};
    HChpid_toLHCPI(&lh, chpid);
    std::strcpy(lh.szProcId, chpid->lpChpidProc->szProcId);
    std::vector<uint8_t> record = kwbtest::FakeHost::homRecord("CPI ", RH_CPI_SIZE);
    lh2rh_CPI(&lh, record.data());
    return record;
}

// The connection as the host keeps it after the change to two bytes: the
// switch the CHPID enters before the port.
std::vector<uint8_t> coiRecord(const tagHCHPID* chpid, const tagHCUCHPID* link)
{
    LHCOI lh{};
    lh.ulChpid = static_cast<int32_t>(chpid->ulChpid);
    std::strcpy(lh.szProcId, chpid->lpChpidProc->szProcId);
    lh.ulCuNumber = static_cast<int32_t>(link->lpHCu->ulCuNumber);
    lh.eDLAFlg = static_cast<int32_t>(link->eDLAFlg);
    lh.ulDLA = static_cast<int32_t>(link->ulDLA);
    lh.eDLA2ByteFlg = static_cast<int32_t>(link->eDLA2ByteFlg);
    if (link->eDLAFlg == 'Y' && link->eDLA2ByteFlg != 'Y') {
        lh.ulDLA = static_cast<int32_t>((chpid->ulDynamicSwId & 0xFFu) << 8 | (link->ulDLA & 0xFFu));
        lh.eDLA2ByteFlg = 'Y';
    }
    lh.ulCssId = static_cast<int32_t>(chpid->ulCssId);
    std::vector<uint8_t> record = kwbtest::FakeHost::homRecord("COI ", RH_COI_SIZE);
    lh2rh_COI(&lh, record.data());
    return record;
}

// The host's two answers to each conversion, in the run's order: the
// CHPID's record, then it with its connections.
std::vector<kwbtest::FakeHost::HOMReply> repliesFor(const std::vector<tagPATH*>& chosen)
{
    std::vector<kwbtest::FakeHost::HOMReply> replies;
    for (tagPATH* path : chosen) {
        const tagHCHPID* chpid = path_findHChpid(path);
        kwbtest::FakeHost::HOMReply get;
        get.records.push_back(cpiRecord(chpid));
        kwbtest::FakeHost::HOMReply update = get;
        for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i)
            update.records.push_back(
                coiRecord(chpid, reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))));
        replies.push_back(std::move(get));
        replies.push_back(std::move(update));
    }
    return replies;
}

constexpr char kUpko[] = "USER1.UPKO01.WORK";

// The wizard online: the session and its units of work with the HOM server
// stand-in in-process (on an empty UPKO), the requests of the conversions
// answered by the fake host, which holds the installation.
class OnlineWizard {
public:
    explicit OnlineWizard(int64_t factor) : mode_(getKWBMode())
    {
        installation(factor).host.fillHost(fake_);
        // The wizard's runs are units of their own: the installation's null
        // unit ends first and starts again after.
        undo_moveInProgressToMenu();
        undo_freeMenu();
        standIn_ = std::make_unique<kwbtest::StandInHost>();
        rh_installHostCalls(&hi_hostCalls());
        standIn_->server().store().define(kUpko);
        opened_ = hiUPKOOpenSession(kUpko, nullptr) == 0;
        lh_initCaches();
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake_);
        user_.answerStrayBoxes(&boxes_);
    }
    ~OnlineWizard()
    {
        scope_.reset();
        lh_termCaches();
        hiUPKO_reset();
        standIn_.reset();
        setKWBMode(mode_);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    OnlineWizard(const OnlineWizard&) = delete;
    OnlineWizard& operator=(const OnlineWizard&) = delete;

    bool opened() const { return opened_; }
    kwbtest::FakeHost& host() { return fake_; }
    // Runs the wizard with the script on its first page.
    void run(const std::function<void(kwbtest::Dialog&)>& script)
    {
        user_.answerDialog(CHGDLA_DIRECTION_PAGE, script);
        chgdla_changeLinkAddressFormat(nullptr);
    }
    void pump() { user_.pump(); }

private:
    int32_t mode_;
    kwbtest::FakeHost fake_;
    std::unique_ptr<kwbtest::StandInHost> standIn_;
    bool opened_ = false;
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
    kwbtest::ScriptedUser user_;
    std::vector<std::string> boxes_;
};

void BM_ListChpids(benchmark::State& state)
{
    const kwbbench::Installation& in = installation(state.range(0));
    OnlineWizard wizard(state.range(0));
    if (!wizard.opened()) {
        state.SkipWithError("no session");
        return;
    }
    size_t toTwo = 0;
    size_t toOne = 0;
    wizard.run([&](kwbtest::Dialog& sheet) {
        for (auto _ : state) {
            sheet.check(CHGDLA_IDC_TO_TWO_BYTE, true);
            sheet.click(ID_WIZNEXT);
            toTwo = chpidList(sheet)->getAllObjects().size();
            sheet.click(ID_WIZBACK);
            sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
            sheet.click(ID_WIZNEXT);
            toOne = chpidList(sheet)->getAllObjects().size();
            sheet.click(ID_WIZBACK);
        }
        sheet.cancel();
    });
    state.counters["chpids"] = in.model.chpids;
    state.counters["1 to 2"] = static_cast<double>(toTwo);
    state.counters["2 to 1"] = static_cast<double>(toOne);
}

void BM_ConvertAll(benchmark::State& state)
{
    const kwbbench::Installation& in = installation(state.range(0));
    OnlineWizard wizard(state.range(0));
    if (!wizard.opened()) {
        state.SkipWithError("no session");
        return;
    }
    size_t chpids = 0;
    size_t report = 0;
    size_t requests = 0;
    bool done = false;
    wizard.run([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        ObjectListView<tagPATH*>* list = chpidList(sheet);
        list->selectObjects(list->getAllObjects());
        const std::vector<tagPATH*> chosen = list->getSelectedObjects();
        chpids = chosen.size();
        const std::vector<kwbtest::FakeHost::HOMReply> replies = repliesFor(chosen);
        for (auto _ : state) {
            state.PauseTiming();
            wizard.host().homReplies.assign(replies.begin(), replies.end());
            wizard.host().homRequests.clear();
            state.ResumeTiming();
            sheet.click(ID_WIZNEXT);
            wizard.pump();
            report = sheet.text(CHGDLA_IDC_REPORT).size();
            requests = wizard.host().homRequests.size();
            done = IsWindowVisible(sheet.item(CHGDLA_IDC_DONE)) != FALSE;
            sheet.click(ID_WIZBACK);
        }
        sheet.cancel();
    });
    if (!done)
        state.SkipWithError("the last conversion failed");
    state.counters["chpids"] = in.model.chpids;
    state.counters["converted"] = static_cast<double>(chpids);
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["report KB"] = static_cast<double>(report) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    chgdla_registerTemplates(main_getModule());
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_ListChpids", BM_ListChpids)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ConvertAll", BM_ConvertAll)->Arg(factor)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

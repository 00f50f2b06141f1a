// The I/O subsystem wizard's Edit run of one large storage subsystem on the
// HOM server stand-in in-process: a controller of 2 segments with N = 64
// control units and 256 strings of 16 devices (4,096 devices), and 4N = 256
// control units with 1,024 strings (16,384 devices). Timed apart: the model
// loaded from the controller with the topology check; the fills of the
// control-unit page, the strings page and the device-interface page (each
// the Next that shows it); the Finish page's showing with the save of one
// added string; and the Finish page's summary alone. Goals: time(4N)/time(N)
// at most 5; at 4N each page shown in under 0.5 s, the summary in under 1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/menu.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "bench_sizes.h"
#include "di/distart.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "main/cmdids.h"
#include "main/iosub/subsystempages.h"
#include "main/iosub/subsystemwizard.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "standin_host.h"
#include "support/host_model.h"
#include "support/large_install.h"
#include "support/main_menu.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"
#include "support/test_window.h"
#include "support/upko_builder.h"

namespace {

constexpr char kUpko[] = "USER1.UPKO01.WORK";
constexpr int32_t kSegments = 2;
constexpr int32_t kStringsPerCu = 4;
constexpr int32_t kDevicesPerString = 16;
constexpr uint32_t kFirstCu = 0x1000;
constexpr uint32_t kFirstDevice = 0x4000;
// The added string's devices, above every controller's.
constexpr char kAddedString[] = "C000";

enum class Step { controlUnits, strings, deviceInterfaces, finish, summary };

using Clock = std::chrono::steady_clock;

// The program's window and library on the stand-in host, logged on with
// the UPKO open, and the controller of N control units built anew when N
// changes.
class Bench {
public:
    Bench()
    {
        window_ = kwbtest::makeTestWindow("Main");
        HMENU bar = kwbtest::makeMainMenuBar();
        AppendMenu(GetSubMenu(bar, MAINMENU_EDIT), MF_STRING, IDM_EDIT_UNDO, "&Undo");
        SetMenu(window_, bar);
        user_ = std::make_unique<kwbtest::ScriptedUser>();
        main_Init(nullptr, window_);
        rh_installHostCalls(&hi_hostCalls());
        di_Init(plat_moduleHandle(nullptr), window_);
    }

    ~Bench()
    {
        user_.reset();
        if (cus_ != 0) {
            hiUPKO_reset();
            undo_freeMenu();
            op_freePools();
        }
    }

    HWND window() const { return window_; }
    kwbtest::StandInHost& host() { return host_; }
    // One for the whole program: its end closes every window.
    kwbtest::ScriptedUser& user() { return *user_; }

    tagCONTROLLER* controller(int32_t cus)
    {
        if (cus == cus_)
            return built_.controller;
        if (cus_ != 0) {
            hiUPKO_reset();
            undo_freeMenu();
            op_freePools();
        }
        op_allocPools();
        undo_initUOW();
        fMgmt_setCFGFileOpenForUpdate(TRUE);
        hiReinitCacheToSmallAndEmpty();
        host_.server().store().clear();
        HomStore& store = host_.server().store();
        kwbtest::UpkoBuilder upko(store, kUpko);
        uow_startNull(__FILE_NAME__, __LINE__);
        kwbtest::HostModel model;
        built_ = kwbtest::buildStorageController(model, kSegments, cus, kStringsPerCu, kDevicesPerString, kFirstCu,
                                                 kFirstDevice);
        uow_end("");
        // The host holds what the configuration holds.
        for (int32_t u = 0; u < cus; ++u) {
            const uint32_t cu = kFirstCu + static_cast<uint32_t>(u);
            const uint32_t first = kFirstDevice + static_cast<uint32_t>(u * kStringsPerCu * kDevicesPerString);
            upko.controlUnit(cu, "3990").devices(first, kStringsPerCu * kDevicesPerString);
            for (uint32_t d = 0; d < static_cast<uint32_t>(kStringsPerCu * kDevicesPerString); ++d)
                upko.deviceOnCu(first + d, cu);
        }
        hiUPKOOpenSession(kUpko, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, kUpko);
        uow_end("");
        setChanged(0);
        cus_ = cus;
        return built_.controller;
    }
    const kwbtest::StorageController& built() const { return built_; }

private:
    kwbtest::PlatformRoot root_;
    kwbtest::StandInHost host_;
    HWND window_ = nullptr;
    std::unique_ptr<kwbtest::ScriptedUser> user_;
    int32_t cus_ = 0;
    kwbtest::StorageController built_;
};

// Made and ended by main, while the libraries it uses still run.
std::unique_ptr<Bench>& current()
{
    static std::unique_ptr<Bench> b;
    return b;
}

Bench& bench()
{
    return *current();
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One Edit run of the controller to the Finish page and Cancel, with one
// string added on the strings page; the seconds the step took.
double editRun(int32_t cus, Step step, benchmark::State& state)
{
    Bench& b = bench();
    tagCONTROLLER* controller = b.controller(cus);
    kwbtest::ScriptedUser& user = b.user();
    SubsystemWizard wizard(SubsystemWizardMode::Edit, controller);
    double seconds = 0;
    bool validated = false;
    size_t summary = 0;
    auto timed = [&](Step which, const std::function<void()>& act) {
        const Clock::time_point start = Clock::now();
        act();
        if (which == step)
            seconds = since(start);
    };
    auto next = [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
    };
    user.answerDialog(SUBSYSWIZ_ATTRIBUTES_PAGE, [&](kwbtest::Dialog& sheet) {
        user.pump();
        b.host().canPrompt({"3990"});
        timed(Step::controlUnits, [&] { next(sheet); });
        next(sheet);
        b.host().canPrompt({"3390"});
        timed(Step::strings, [&] { next(sheet); });
        sheet.setText(SWSTR_IDC_TYPE, "3390");
        sheet.select(SWSTR_IDC_STRING_TYPES, "Storage string");
        sheet.setText(SWSTR_IDC_START, kAddedString);
        sheet.setText(SWSTR_IDC_DEVICES, std::to_string(kDevicesPerString));
        sheet.setText(SWSTR_IDC_OFFSET, "0");
        sheet.setText(SWSTR_IDC_REPEAT, "1");
        sheet.click(SWSTR_IDC_ADD);
        timed(Step::deviceInterfaces, [&] { next(sheet); });
        // The added string on the first device interface, then under the
        // first control unit.
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 0);
        const std::vector<std::string> connectable = sheet.items(SWDISI_IDC_CONNECTABLE);
        sheet.select(SWDISI_IDC_CONNECTABLE, static_cast<int>(connectable.size()) - 1);
        sheet.click(SWDISI_IDC_CONNECT);
        next(sheet);
        const std::vector<std::string> strings = sheet.items(SWCUSTR_IDC_STRINGS);
        for (size_t row = 0; row < strings.size(); ++row)
            if (strings[row].find(kAddedString) != std::string::npos)
                sheet.select(SWCUSTR_IDC_STRINGS, static_cast<int>(row));
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 0);
        sheet.click(SWCUSTR_IDC_CONNECT);
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        user.answerBox(IDOK);
        timed(Step::finish, [&] { next(sheet); });
        auto* finish = dynamic_cast<SubsystemWizardPage8*>(wizard.getPage(wizard.getPageCount() - 1));
        validated = finish != nullptr && finish->isValidated();
        if (finish != nullptr)
            timed(Step::summary, [&] { summary = finish->summary().size(); });
        sheet.cancel();
    });
    wizard.run(b.window());
    if (!validated)
        state.SkipWithError("the Finish page's save failed");
    state.counters["summaryBytes"] = static_cast<double>(summary);
    return seconds;
}

void BM_LoadFromController(benchmark::State& state)
{
    const auto cus = static_cast<int32_t>(state.range(0));
    tagCONTROLLER* controller = bench().controller(cus);
    int32_t strings = 0;
    for (auto _ : state) {
        SubsystemWizardContext context;
        context.mode = SubsystemWizardMode::Edit;
        context.fromDescriptionFile = false;
        context.sourceController = controller;
        const Clock::time_point start = Clock::now();
        if (!context.checkControllerTopology()) {
            state.SkipWithError("the topology check refused the controller");
            return;
        }
        context.subsystem.loadFromController(context.subsystemRead("DASD"));
        state.SetIterationTime(since(start));
        strings = 0;
        for (int32_t s = 0; s < context.subsystem.controllerAt(0).segmentCount(); ++s)
            strings += context.subsystem.controllerAt(0).segmentAt(s).getStringCount();
    }
    if (strings != bench().built().strings)
        state.SkipWithError("the model lost strings");
    state.counters["strings"] = strings;
}

void BM_EditStep(benchmark::State& state, Step step)
{
    const auto cus = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(editRun(cus, step, state));
    state.counters["devices"] = bench().built().devices;
}

} // namespace

int main(int argc, char** argv)
{
    current() = std::make_unique<Bench>();
    const std::pair<const char*, Step> steps[] = {{"BM_ControlUnitsPage", Step::controlUnits},
                                                  {"BM_StringsPage", Step::strings},
                                                  {"BM_DeviceInterfacesPage", Step::deviceInterfaces},
                                                  {"BM_FinishPageSave", Step::finish},
                                                  {"BM_FinishSummary", Step::summary}};
    for (int64_t cus : {64, 256}) {
        benchmark::RegisterBenchmark("BM_LoadFromController", BM_LoadFromController)
            ->Arg(cus)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        for (const auto& [name, step] : steps)
            benchmark::RegisterBenchmark(name, [step](benchmark::State& s) { BM_EditStep(s, step); })
                ->Arg(cus)
                ->UseManualTime()
                ->Iterations(bench_iterations(3))
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    current().reset();
    return 0;
}

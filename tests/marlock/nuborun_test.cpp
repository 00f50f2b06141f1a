// A whole autoconfiguration run in the program, logged on to the host on
// loopback with the road's production file and the fabric of the road's
// host: on the production file the controller list refuses to go on and
// says why; File > Make Work... makes a work UPKO and its file, and on that
// file the new controller is discovered, proposed, its devices proposed and
// defined, the summary accepted and the run closed: the work UPKO holds the
// controller's control units and devices.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "homstore.h"
#include "loopback_program.h"
#include "main/cmdids.h"
#include "main/filesync.h"
#include "main/headerlistview.h"
#include "main/menustate.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main/nubo/nubowizardpagesummary.h"
#include "main/upkocreate.h"
#include "main/wincontrol.h"
#include "nubo_program.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "support/assert_hook.h"

namespace nuborun {
namespace {

constexpr char WORK_UPKO[] = "ZAQWORK1";
constexpr char NEW_SERIAL[] = "NEW2107";

class NuboRunProgram : public marlocktest::NuboProgram<marlocktest::LoopbackProgramTest> {
protected:
    void SetUp() override
    {
        NuboProgram::SetUp();
        const std::string fabric = root() + "/fabric";
        const std::string command = std::string(KWB_UPKO) + " " + storeFile() + " " + fabric;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // A host that discovers (not Hollo), as the menu item asks.
        host_->config("store=" + storeFile() + "\nfabric=" + fabric + "\nhostKind=1\n");
        road_ = tempDir() + "/road.kwr";
        work_ = tempDir() + "/work.kwb";
        writeFile(road_, readFile(KWB_ROAD_FILE));
    }
    // The numbers of the UPKO's control units as the store holds them now.
    std::vector<uint32_t> hostUnits(const char* upko)
    {
        HomStore store;
        std::string error;
        EXPECT_TRUE(store.load(storeFile(), error)) << error;
        std::vector<uint32_t> out;
        if (HomUpko* u = store.find(upko))
            for (const auto& [key, cui] : u->families["CUI "])
                out.push_back(le_get32(cui.data() + 8));
        return out;
    }

    std::string road_;
    std::string work_;
};

TEST_F(NuboRunProgram, AWorkFileMadeFromTheProductionFileIsConfiguredFromDiscoveryToTheSummary)
{
    logOn();
    user.answerDialog(FILESYNC_CONFIRM_RESYNC, [](kwbtest::Dialog& d) { d.click(FILESYNC_IDC_CONTINUE); });
    // The production file: discovered, but no controller can be configured.
    std::string refused;
    bool includeOnProduction = true;
    bool nextOnProduction = true;
    openControllerList([&](kwbtest::Dialog& sheet) {
        const int row = rowOf(sheet, NEW_SERIAL);
        ASSERT_GE(row, 0) << host_->homLog();
        sheet.select(NUBOCTL_IDC_LIST, row);
        refused = sheet.text(NUBOCTL_IDC_HINT);
        includeOnProduction = sheet.enabled(NUBOCTL_IDC_INCLUDE);
        nextOnProduction = sheet.enabled(ID_WIZNEXT);
        sheet.cancel();
    });
    // File > Make Work...: the work UPKO and its file, opened again.
    makeWork(WORK_UPKO, work_);
    user.whenIdle([this] { user.command(state().mainWindow, IDM_FILE_CLOSE); });
    user.whenIdle([this] { user.command(state().mainWindow, IDM_FILE_OPEN); });
    user.answerFileDialog(kwbtest::FileAnswer::path(work_));
    std::vector<std::string> captions;
    std::string summary, closeText;
    std::optional<char> state;
    openControllerList([&](kwbtest::Dialog& sheet) {
        const int row = rowOf(sheet, NEW_SERIAL);
        ASSERT_GE(row, 0) << host_->homLog();
        s_NuboController* found = list(sheet)->getAllObjects()[static_cast<size_t>(row)];
        sheet.select(NUBOCTL_IDC_LIST, row);
        click(sheet, NUBOCTL_IDC_INCLUDE);
        EXPECT_EQ(sheet.text(NUBOCTL_IDC_HINT), "");
        for (int page = 0; page < 3; ++page) {
            click(sheet, ID_WIZNEXT);
            captions.push_back(sheet.caption());
        }
        summary = sheet.text(NUBOSUM_IDC_TEXT);
        click(sheet, ID_WIZNEXT);
        captions.push_back(sheet.caption());
        state = found->state[0];
        closeText = sheet.text(IDCANCEL);
        sheet.cancel();
    });
    user.answerBox(IDYES, {"Leave autoconfiguration wizard?", std::nullopt, std::nullopt});
    std::vector<uint32_t> units;
    size_t devices = 0;
    user.whenIdle([&] {
        for (tagHEADER* r : op_recordsOf(TYPE_HCU))
            units.push_back(reinterpret_cast<tagHCU*>(r)->ulCuNumber);
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV)) {
            const uint32_t number = reinterpret_cast<tagHDEV*>(r)->ulDevId >> 16;
            devices += number >= 0xE000 && number < 0xE080 ? 1 : 0;
        }
    });
    closeAndConfirm();
    // The run reached the host: the exit asks for the activity log's entry.
    user.answerDialog("ACT_LOGGING", [](kwbtest::Dialog& d) { d.ok(); });
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(road_); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0) << host_->log();
    EXPECT_EQ(user.pending(), 0u);

    EXPECT_EQ(refused, "Autoconfiguration not possible on a production configuration");
    EXPECT_FALSE(includeOnProduction);
    EXPECT_FALSE(nextOnProduction);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Autoconfiguration - Proposed Control Unit List",
                                        "Autoconfiguration - Proposed Device List", "Autoconfiguration - Summary",
                                        "Autoconfiguration - Discovered Controller List"}));
    EXPECT_EQ(summary.rfind("Summary of Controller NEW2107:", 0), 0u) << summary;
    EXPECT_EQ(state, 'Y');
    EXPECT_EQ(closeText, "Close");
    // The new controller's first unit, E000, in the file and on the work
    // UPKO, with its devices; the road's UPKO untouched.
    EXPECT_NE(std::find(units.begin(), units.end(), 0xE000u), units.end());
    EXPECT_EQ(devices, 128u);
    // The user's work UPKO is kept under the user's prefix.
    const std::vector<uint32_t> work = hostUnits("ZAQ.ZAQWORK1");
    EXPECT_NE(std::find(work.begin(), work.end(), 0xE000u), work.end()) << work.size() << " units";
    const std::vector<uint32_t> road = hostUnits("ROAD.UPKO01");
    EXPECT_EQ(std::find(road.begin(), road.end(), 0xE000u), road.end());
}

} // namespace
} // namespace nuborun

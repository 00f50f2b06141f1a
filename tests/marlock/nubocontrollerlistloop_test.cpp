// The discovered controller list against the host on loopback: the bundled
// sample open with the road's UPKO and the fabric that kwbupko writes (the
// sample's DASD controllers and one new controller of two logical
// subsystems of 64 devices each). Unattended Next defines the new
// controller's control units and devices in the configuration and shows
// the summary; a proposal that fails in the host's I/O supervisor leaves
// the page with the controller failed, Next refused and Back offered for a
// new discovery; a failure at the second controller keeps the first one
// configured and still shows the summary.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/msglist.h"
#include "homfabric.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "nubo_program.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "resync_program.h"

namespace nubocontrollerlistloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr char NEW_SERIAL[] = "NEW2107";

class ControllerListOnline : public marlocktest::NuboProgram<marlocktest::ResyncProgramTest> {
protected:
    std::string fabricFile() const { return root() + "/fabric"; }
    // The sample open online, the host with the road's fabric.
    void openWithFabric()
    {
        openSampleOnline(ROAD_UPKO, [this] {
            const std::string command = std::string(KWB_UPKO) + " " + storeFile() + " " + fabricFile();
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            host_->config("store=" + storeFile() + "\nfabric=" + fabricFile() + "\nhostKind=1\n");
        });
    }
    static s_NuboController* row(kwbtest::Dialog& sheet, int at)
    {
        const std::vector<s_NuboController*> all = list(sheet)->getAllObjects();
        return at >= 0 && at < static_cast<int>(all.size()) ? all[static_cast<size_t>(at)] : nullptr;
    }
    // Utilities > Autoconfiguration..., Next twice: the controller list.
    void onControllerList(std::function<void(kwbtest::Dialog&)> act, const std::function<void()>& within = {})
    {
        openControllerList(act);
        if (within)
            within();
    }
    // The host control units numbered in [from, to).
    static std::vector<uint32_t> unitsIn(uint32_t from, uint32_t to)
    {
        std::vector<uint32_t> out;
        for (tagHEADER* r : op_recordsOf(TYPE_HCU)) {
            const uint32_t number = reinterpret_cast<tagHCU*>(r)->ulCuNumber;
            if (number >= from && number < to)
                out.push_back(number);
        }
        return out;
    }
    static size_t devicesIn(uint32_t from, uint32_t to)
    {
        size_t n = 0;
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV)) {
            const uint32_t number = reinterpret_cast<tagHDEV*>(r)->ulDevId >> 16;
            n += number >= from && number < to ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ControllerListOnline, UnattendedNextDefinesTheNewControllersUnitsAndDevicesAndShowsTheSummary)
{
    openWithFabric();
    onControllerList(
        [&](kwbtest::Dialog& sheet) {
            ASSERT_EQ(list(sheet)->getAllObjects().size(), 1u);
            s_NuboController* found = row(sheet, 0);
            ASSERT_STREQ(found->serial, NEW_SERIAL);
            EXPECT_EQ(sheet.text(NUBOCTL_IDC_HINT), "To enable button Next, include at least one controller\n");
            sheet.select(NUBOCTL_IDC_LIST, 0);
            click(sheet, NUBOCTL_IDC_INCLUDE);
            sheet.check(NUBOCTL_IDC_UNATTENDED);
            const int32_t unitsBefore = op_countObjs(TYPE_HCU);
            click(sheet, ID_WIZNEXT);
            EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Summary") << host_->homLog();
            EXPECT_STREQ(found->state, "Y");
            // Both subsystems: E000 and a free number for the one the UPKO
            // had, 64 devices each from E000 on.
            EXPECT_EQ(op_countObjs(TYPE_HCU), unitsBefore + 2);
            EXPECT_EQ(unitsIn(0xE000, 0xE001).size(), 1u);
            EXPECT_EQ(devicesIn(0xE000, 0xE080), 128u);
            click(sheet, ID_WIZNEXT);
            EXPECT_EQ(sheet.text(IDCANCEL), "Close");
            sheet.cancel();
        },
        [&] {
            user.answerBox(IDYES, {"Leave autoconfiguration wizard?", std::nullopt, std::nullopt});
        });
    finishOnline();
}

TEST_F(ControllerListOnline, AVhxFailureLeavesThePageWithTheControllerFailedAndBackForANewDiscovery)
{
    setTraceSetting("NuboProposeRc", "8 58");
    openWithFabric();
    onControllerList(
        [&](kwbtest::Dialog& sheet) {
            sheet.select(NUBOCTL_IDC_LIST, 0);
            click(sheet, NUBOCTL_IDC_INCLUDE);
            click(sheet, ID_WIZNEXT);
            EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Discovered Controller List");
            EXPECT_STREQ(row(sheet, 0)->state, "F");
            EXPECT_EQ(sheet.text(NUBOCTL_IDC_HINT), "VHX error requires new fabric discovery");
            EXPECT_FALSE(sheet.enabled(ID_WIZNEXT));
            EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
            EXPECT_FALSE(sheet.enabled(NUBOCTL_IDC_INCLUDE));
            EXPECT_TRUE(unitsIn(0xE000, 0xF000).empty()) << "the unit of work backed out";
            sheet.cancel();
        },
        [&] {
            // The host's own message first, then the page's.
            user.answerBox(IDOK, {"HOM service HRB_PROPOSE returned with (rc,rs) = (8,58),\n"
                                  "but no NLT message is available.\n"
                                  "This is unexpected.\n"
                                  "Please contact your Corvell representative.",
                                  std::nullopt, std::nullopt});
            user.answerBox(IDOK, {"Autoconfiguration for controller NEW2107 failed in the VHX address space.\n"
                                  "This requires a new fabric discovery before continuing with autoconfiguration.\n"
                                  "When returning to the controller list, you can either leave the wizard (via "
                                  "Close/Cancel).\n"
                                  "Or, you can use 'Back' to restart fabric discovery from the Options page.\n"
                                  "This has the same effect as leaving and restarting the wizard: all status values "
                                  "are reset.\n"
                                  "Either way, all definitions made earlier for other controllers are saved.",
                                  std::nullopt, std::nullopt});
            user.answerBox(IDYES, {"Leave autoconfiguration wizard?", std::nullopt, std::nullopt});
        });
    finishOnline();
}

// Every controller of the fabric discovered, the new one and the sample's
// 2105 included, and the device proposal failing on the host: the new
// controller fails there, wherever it stands in the run.
class ControllerListRunStops : public ControllerListOnline {
protected:
    void SetUp() override
    {
        ControllerListOnline::SetUp();
        setSetting(NUBOWIZ_KEY_DISCOVER, "2");
        setTraceSetting("NuboRecalcDRc", "8 0");
    }
    // Include on the two, unattended Next; `act` looks at the outcome.
    // With `oldFirst` the host's message that it proposes nothing for the
    // 2105 comes first.
    void runTheTwo(bool oldFirst,
                   const std::function<void(kwbtest::Dialog&, s_NuboController*, s_NuboController*)>& act)
    {
        openWithFabric();
        onControllerList(
            [&](kwbtest::Dialog& sheet) {
                const int fresh = rowOf(sheet, NEW_SERIAL);
                const int old = rowOf(sheet, OLD_SERIAL);
                ASSERT_TRUE(fresh >= 0 && old >= 0);
                s_NuboController* created = row(sheet, fresh);
                s_NuboController* kept = row(sheet, old);
                sheet.select(NUBOCTL_IDC_LIST, fresh);
                sheet.ctrlSelect(NUBOCTL_IDC_LIST, old);
                click(sheet, NUBOCTL_IDC_INCLUDE);
                sheet.check(NUBOCTL_IDC_UNATTENDED);
                // The host's messages of the failed recalculation.
                user.answerStrayBoxes(&boxes_);
                click(sheet, ID_WIZNEXT);
                user.answerStrayBoxes(nullptr);
                act(sheet, created, kept);
                if (pageCaption(sheet) == "Autoconfiguration - Summary")
                    click(sheet, ID_WIZNEXT);
                sheet.cancel();
            },
            [&] {
                if (oldFirst)
                    user.answerDialog(DI_DLG_ONE_MESSAGE, [&](kwbtest::Dialog& d) {
                        message_ = d.text(IDC_MSG_ONE_TEXT);
                        d.ok();
                    });
                user.answerBox(IDYES, {"Leave autoconfiguration wizard?", std::nullopt, std::nullopt});
            });
        finishOnline();
    }

    std::string message_;
    static constexpr char OLD_SERIAL[] = "75-12345";
    std::vector<std::string> boxes_;
};

TEST_F(ControllerListRunStops, AFailureAtTheFirstControllerStaysOnThePageAndLeavesTheRestUntouched)
{
    // NLT's order: the new controller first.
    setTraceSetting("NLTControllerSort", "yes");
    runTheTwo(false, [&](kwbtest::Dialog& sheet, s_NuboController* created, s_NuboController* kept) {
        EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Discovered Controller List");
        EXPECT_STREQ(created->state, "F");
        EXPECT_STREQ(kept->state, "N") << "not attempted";
        EXPECT_TRUE(unitsIn(0xE000, 0xE001).empty()) << "its unit of work backed out";
        EXPECT_FALSE(boxes_.empty()) << "the host's message";
        EXPECT_EQ(sheet.text(IDCANCEL), "Cancel") << "nothing configured";
    });
}

TEST_F(ControllerListRunStops, AFailureAtALaterControllerKeepsTheEarlierConfiguredAndShowsTheSummary)
{
    // The list by type, without the New column: the 2105 before the 2107.
    setSetting("Autoconfiguration Controller columns", "(0,1,a),(1,0,a),(5,2,a)");
    runTheTwo(true, [&](kwbtest::Dialog& sheet, s_NuboController* created, s_NuboController* kept) {
        EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Summary");
        EXPECT_STREQ(kept->state, "Y");
        EXPECT_STREQ(created->state, "F");
        EXPECT_TRUE(unitsIn(0xE000, 0xE001).empty());
    });
    EXPECT_EQ(message_, "nothing is proposed for the controller");
}

} // namespace
} // namespace nubocontrollerlistloop

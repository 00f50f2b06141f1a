// The resynchronisation's steps on the sample against a UPKO the test
// builds: an added processor placed in the machines dialog while the run
// is marked; a failure at the processor assignment or a cancelled machines
// dialog backed out to the model before; the VOLSERs the user kept equal
// to the host's following its new ones.
#include "resync_program.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "di/view.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/histate.h"
#include "main/host/procmach.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

using ResyncSteps = marlocktest::ResyncProgramTest;

// The sample's two processors and one the host added since.
void addedProcessor(kwbtest::UpkoBuilder& upko)
{
    upko.processor("PROCA", "2964").processor("PROCB", "2965").processor("PROCC");
}

TEST_F(ResyncSteps, AnAddedProcessorIsPlacedInTheMachinesDialogWhileTheRunIsMarked)
{
    serveUpko(addedProcessor);
    int32_t running = -1;
    HISTATE refresh = HISTATE_IDLE;
    int machines = -1;
    Hooks hooks;
    // PROCC, new, on a machine of its own: Assign... places it on PROCA's.
    hooks.answers = [&] {
        user.answerDialog(ASSIGN_HPROCS_LOAD, [&](kwbtest::Dialog& d) {
            running = getResyncInProgress();
            refresh = hi_getHostState();
            machines = static_cast<int>(calllog_entries().size());
            // Machine, processor and status of each row.
            std::vector<std::string> rows;
            for (const std::string& row : d.items(PROCMACH_IDC_LIST)) {
                const size_t second = row.find('\t', row.find('\t') + 1);
                rows.push_back(row.substr(0, second) + row.substr(row.rfind('\t')));
            }
            EXPECT_EQ(rows, (std::vector<std::string>{"PROCA\tPROCA\t", "PROCB\tPROCB\t", "PROCC\tPROCC\tNEW"}));
            picture("ASSIGN_HPROCS_LOAD");
            d.select(PROCMACH_IDC_LIST, 2);
            d.click(PROCMACH_IDC_ASSIGN);
            d.ok();
        });
        user.answerDialog(ASSIGN_HPROC_TO_MACHINE, [](kwbtest::Dialog& a) {
            a.select(PROCMACH_IDC_LIST, "PROCA\tCorvell");
            picture("ASSIGN_HPROC_TO_MACHINE");
            a.ok();
        });
    };
    const tagMACHINE* procA = nullptr;
    const tagMACHINE* procC = nullptr;
    hooks.after = [&] {
        procA = HProc_machine(hiHProc_find("PROCA"));
        procC = HProc_machine(hiHProc_find("PROCC"));
    };
    std::vector<std::string> during;
    EXPECT_TRUE(resyncTheSample(0, &during, nullptr, hooks)) << host_->homLog();
    EXPECT_EQ(running, 1) << "the running mark is set during the run";
    EXPECT_EQ(refresh, HISTATE_REFRESH) << "the machines come after the refresh's start";
    EXPECT_EQ(procC, procA) << "placed on PROCA's machine";
    const int finish = marlocktest::indexIn(during, "resync_processDeletions: dir_clearPortPortCache");
    const int end = marlocktest::indexIn(during, "hiUOWEnd");
    EXPECT_GE(machines, 0);
    EXPECT_GE(finish, machines) << "the finish follows the machines";
    EXPECT_GT(end, finish);
    EXPECT_EQ(marlocktest::indexIn(during, "hiUOWBackout"), -1);
}

// Two devices of the direct controller whose host VOLSERs the last refresh
// gave them, the second's changed on the workstation since; the host now
// has new VOLSERs for both.
struct VolserCase {
    const char* what;
    int32_t volserSafe; // the file's enhanced-VOLSER bit
    const char* changedAfter;
};

class VolserProtection : public ResyncSteps, public ::testing::WithParamInterface<VolserCase> {};

TEST_P(VolserProtection, AVOLSERKeptEqualToTheHostsFollowsItsNewOne)
{
    serveUpko([](kwbtest::UpkoBuilder& upko) {
        upko.controlUnit(0x2000, "2105").devices(0x2000, 2).deviceOnCu(0x2000, 0x2000).deviceOnCu(0x2001, 0x2000);
    });
    std::string kept, changed;
    Hooks hooks;
    hooks.before = [&] {
        objs_setVOLSERSafe(GetParam().volserSafe);
        for (uint32_t number : {0x2000u, 0x2001u}) {
            tagHDEV* device = hiHDev_find(number << 16);
            ASSERT_NE(device, nullptr);
            ASSERT_NE(device->lpDevice, nullptr);
            std::snprintf(device->szVOLSER, sizeof device->szVOLSER, "VL%04X", number);
            device->wHDevFlags |= HDEV_VOLSER_VALID;
            ASSERT_STREQ(device->lpDevice->szVOLSER, device->szVOLSER) << "the sample's VOLSER";
        }
        std::snprintf(hiHDev_find(0x2001u << 16)->lpDevice->szVOLSER, sizeof(tagDEVICE::szVOLSER), "MINE01");
    };
    hooks.after = [&] {
        for (auto [number, out] : {std::pair{0x2000u, &kept}, std::pair{0x2001u, &changed}}) {
            tagHDEV* device = hiHDev_find(number << 16);
            ASSERT_NE(device, nullptr);
            ASSERT_NE(device->lpDevice, nullptr);
            *out = device->lpDevice->szVOLSER;
        }
    };
    std::vector<std::string> during;
    EXPECT_TRUE(resyncTheSample(0, &during, nullptr, hooks)) << host_->homLog();
    EXPECT_EQ(kept, "V02000") << "the device that agreed with the host agrees still";
    EXPECT_EQ(changed, GetParam().changedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Resync, VolserProtection,
    ::testing::Values(VolserCase{"a file before enhanced VOLSERs keeps the user's own", 0, "MINE01"},
                      VolserCase{"a file that trusts its VOLSERs takes the host's for all", 1, "V02001"}),
    [](const ::testing::TestParamInfo<VolserCase>& info) { return info.param.volserSafe ? "Trusted" : "Protected"; });

TEST_F(ResyncSteps, AtTheProcessorAssignmentWithEveryMachineTakenIsBackedOut)
{
    serveUpko(addedProcessor);
    int32_t machines = 0;
    Hooks hooks;
    // The added processor finds no machine and no room for a new one.
    hooks.before = [&] {
        uow_startNull(__FILE_NAME__, __LINE__);
        machines = getNMachines();
        for (int32_t m = machines; m < OBJS_MAX_MACHINES; ++m)
            setLPMachine(getLPMachine(0), m);
        setNMachines(OBJS_MAX_MACHINES);
        uow_end("");
    };
    hooks.after = [&] {
        uow_startNull(__FILE_NAME__, __LINE__);
        setNMachines(machines);
        uow_end("");
    };
    std::vector<std::string> during;
    int32_t compared = -1;
    EXPECT_FALSE(resyncTheSample(1, &during, &compared, hooks)) << host_->homLog();
    EXPECT_EQ(compared, COMP_OK) << "the model is as before";
    EXPECT_EQ(marlocktest::indexIn(during, "resync_processDeletions: dir_clearPortPortCache"), -1) << "no finish";
    EXPECT_GE(marlocktest::indexIn(during, "hiUOWBackout"), 0);
}

TEST_F(ResyncSteps, AtTheMachinesDialogCancelledIsBackedOut)
{
    serveUpko(addedProcessor);
    int32_t suppressed = -1;
    bool asked = false;
    Hooks hooks;
    // A file before enhanced VOLSERs: copying is suppressed during the run,
    // and allowed again after its abort too.
    hooks.before = [] { objs_setVOLSERSafe(0); };
    hooks.answers = [&] {
        user.answerDialog("ASSIGN_HPROCS_LOAD", [&](kwbtest::Dialog& d) {
            suppressed = objs_getVOLSERPropagationSuppressed();
            d.cancel();
            asked = true;
        });
        user.answerBox(IDYES, {RingString(MSGID_ABANDON_RESYNCHRONIZATION), std::nullopt, std::nullopt});
    };
    std::vector<std::string> during;
    int32_t compared = -1;
    EXPECT_FALSE(resyncTheSample(0, &during, &compared, hooks)) << host_->homLog();
    EXPECT_EQ(suppressed, 1);
    EXPECT_EQ(compared, COMP_OK) << "the model is as before";
    EXPECT_TRUE(asked) << "the machines dialog was cancelled";
    EXPECT_EQ(marlocktest::indexIn(during, "resync_processDeletions: dir_clearPortPortCache"), -1) << "no finish";
    EXPECT_EQ(marlocktest::indexIn(during, "hiUOWEnd"), -1);
    EXPECT_GE(marlocktest::indexIn(during, "hiUOWBackout"), 0);
}

} // namespace

/*
 * Marks processors as added, runs resync_assignProcessors and checks which machine each one lands
 * on. A processor may join a machine found by its serial or its names, or get a new one, and
 * partitions can forbid the join or change the machine's style. The call returns 1 on success and
 * 0 on failure, and reports the number of added processors through its argument either way.
 * Machines live in one global table, which the tests read through getNMachines and getLPMachine.
 */
#include "di/procassign.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/machine.h"
#include "di/view.h"
#include "objs/oglobals.h"
#include "plat/msgbox.h"
#include "resync_fixture.h"
#include "support/scripted_user.h"

namespace {

class ProcAssign : public kwbtest::ResyncTest {
protected:
    tagHPROC* added(const char* id, const char* serial, const char* network = "", const char* cpc = "")
    {
        tagHPROC* proc = host.proc(id);
        std::strcpy(proc->szSerial, serial);
        std::strcpy(proc->szNetwork, network);
        std::strcpy(proc->szSystem, cpc);
        markAdded(proc);
        return proc;
    }
    void partitioned(tagHPROC* proc) { host.part(proc, "LP1", 0, 1); }
};

TEST_F(ProcAssign, TwoAddedProcessorsOfOneSerialShareTheMachineTheFirstGets)
{
    tagHPROC* first = added("P1", "S1");
    tagHPROC* second = added("P2", "S1");
    // Starting from -1 shows that the call wrote the count itself.
    int32_t count = -1;
    EXPECT_EQ(resync_assignProcessors(&count), 1);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(getNMachines(), 1);
    EXPECT_EQ(HProc_machine(first), getLPMachine(0));
    EXPECT_EQ(HProc_machine(second), getLPMachine(0));
}

// Serial first, then network and CPC names together; neither gives a
// machine of its own.
TEST_F(ProcAssign, MachinesAreFoundBySerialElseByNetworkAndCpcNames)
{
    tagHPROC* bySerial = host.proc("OLD1");
    std::strcpy(bySerial->szSerial, "S9");
    tagHPROC* byNames = host.proc("OLD2");
    std::strcpy(byNames->szNetwork, "NET");
    std::strcpy(byNames->szSystem, "CPC");
    tagMACHINE* serialMachine = machine(MACHINE_STYLE_CORVELL, {bySerial});
    tagMACHINE* namesMachine = machine(MACHINE_STYLE_CORVELL, {byNames});
    struct Case {
        const char* serial;
        const char* network;
        const char* cpc;
        tagMACHINE* expected;
    } cases[] = {
        {"S9", "", "", serialMachine},
        {"S7", "NET", "CPC", namesMachine},
        {"", "NET", "CPC", namesMachine},
        {"", "NET", "OTHER", nullptr},
        {"", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serial) + "/" + c.network + "/" + c.cpc);
        // The update set is dropped and made anew for each row, so the processor of the row before
        // is no longer among those marked added.
        hiImpUpdate_drop();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
        // Taken for each row because a row without a match adds a machine. Indexes start at zero,
        // so the old count is also the index of the new machine.
        const int32_t machines = getNMachines();
        tagHPROC* proc = added("NEW", c.serial, c.network, c.cpc);
        int32_t count = 0;
        ASSERT_EQ(resync_assignProcessors(&count), 1);
        if (c.expected != nullptr) {
            EXPECT_EQ(HProc_machine(proc), c.expected);
            EXPECT_EQ(getNMachines(), machines);
        } else {
            EXPECT_EQ(getNMachines(), machines + 1);
            EXPECT_EQ(HProc_machine(proc), getLPMachine(machines));
        }
    }
}

TEST_F(ProcAssign, AProcessorWithPartitionsNeverJoinsAOneViewPerProcessorMachineBySerial)
{
    tagHPROC* old = host.proc("OLD");
    std::strcpy(old->szSerial, "S1");
    tagMACHINE* mdf = machine(MACHINE_STYLE_MDF, {old});
    tagHPROC* proc = added("NEW", "S1");
    // The partition is on the added processor here, so the equal serial is not enough: a second
    // machine is made and the old one keeps its style.
    partitioned(proc);
    int32_t count = 0;
    ASSERT_EQ(resync_assignProcessors(&count), 1);
    EXPECT_NE(HProc_machine(proc), mdf);
    EXPECT_EQ(getNMachines(), 2);
    EXPECT_EQ(mdf->wStyle, MACHINE_STYLE_MDF);
}

TEST_F(ProcAssign, AMachineHoldingAProcessorWithPartitionsTakesTheMakersStyle)
{
    tagHPROC* old = host.proc("OLD");
    std::strcpy(old->szSerial, "S1");
    tagMACHINE* mdf = machine(MACHINE_STYLE_MDF, {old});
    // Here the partition is on the processor already in the machine, so the added one may join by
    // serial, and the join changes the style.
    partitioned(old);
    tagHPROC* proc = added("NEW", "S1");
    int32_t count = 0;
    ASSERT_EQ(resync_assignProcessors(&count), 1);
    EXPECT_EQ(HProc_machine(proc), mdf);
    EXPECT_EQ(mdf->wStyle, MACHINE_STYLE_CORVELL);
    EXPECT_EQ(HProc_machine(old), mdf);
}

TEST_F(ProcAssign, AtTheMachineLimitTheCreatorTellsAndNothingIsBound)
{
    tagMACHINE* filler = machine_saveNew(MACHINE_STYLE_CORVELL, "FILL");
    // One record is put in every slot, which fills the table without building that many machines.
    for (int32_t i = 1; i < OBJS_MAX_MACHINES; ++i)
        setLPMachine(filler, i);
    setNMachines(OBJS_MAX_MACHINES);
    tagHPROC* proc = added("NEW", "S1");
    kwbtest::ScriptedUser user;
    const std::string text =
        "Attempt to create more than " + std::to_string(OBJS_MAX_MACHINES) + " machines.\r\nCannot complete request.";
    // The answer has to be scripted before the call, since the message box appears during it.
    user.answerBox(IDOK, {text, oglobals_getAppName(), MB_OK | MB_ICONERROR});
    int32_t count = 0;
    EXPECT_EQ(resync_assignProcessors(&count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(proc->lpView, nullptr);
    // The slots share one record, so the count is put back to zero before the fixture tears down.
    setNMachines(0);
}

} // namespace
